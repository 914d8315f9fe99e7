-- Small pictures that a screen draws many times a frame, each group packed into one texture
-- page when the game starts, so that code asking for a picture by its name draws from the page
-- and a screen's pictures batch instead of breaking the draw at every change of texture.
-- Only pictures drawn at their own size belong here: the pages have no padding, so a picture
-- that is scaled, turned or tiled would pick up its neighbours' edges.
pictures = {
    AsAtlas {
        name = "shop_bubbles",
        "speech/bubble_back.png",
        "speech/pink_speech_bubble.png",
        "speech/attitude.png",
        "speech/burrito.png",
        "speech/clipping.png",
        "speech/coffee.png",
        "speech/depository.png",
        "speech/dry.png",
        "speech/finishing.png",
        "speech/fluff.png",
        "speech/nails.png",
        "speech/smelly.png",
        "speech/teeth.png",
        "speech/wash.png",
    },
}
