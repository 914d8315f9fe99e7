-- Pictures that a screen draws one right after another, each group packed into one texture
-- page when the game starts, so that code asking for a picture by its name draws from the page
-- and the run of pictures goes to the device as one batch instead of one per picture.
-- A group only pays where its pictures are drawn next to each other in the frame: a picture
-- drawn between texts or fills breaks the run anyway and stays a texture of its own.
-- Every picture on a page keeps a ring of its own edge pixels, so a picture drawn scaled or
-- turned looks as it does from its own texture. Pictures drawn tiled (repeating past their
-- edges), animation sheets and pictures whose pixels the game reads back stay out: a picture
-- on a page has no pixels of its own to read, so the buttons (greyed copies, masks) and the
-- furniture (outlined copies) stay textures of their own.
pictures = {
    -- The start menu: the stars behind the play button and the sign.
    AsAtlas {
        name = "menu_pictures",
        "main_menu/stars.png",
        "menu_logo.png",
    },
    -- The shop: the shadows of the counter, the depository, the belt and the roundabout are
    -- drawn one after the other under the furniture.
    AsAtlas {
        name = "shop_shadows",
        "shadows/counter_shadow.png",
        "shadows/deposit_shadow.png",
        "shadows/conveyor_shadow.png",
        "shadows/roundabout_shadow.png",
    },
    -- The pets' speech bubbles: the bubble and the wish drawn in it.
    AsAtlas {
        name = "shop_bubbles",
        "speech/bubble_back.png",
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
