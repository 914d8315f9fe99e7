-- Pictures that a screen draws one right after another, each group packed into one texture
-- page when the game starts, so that code asking for a picture by its name draws from the page
-- and the run of pictures goes to the device as one batch instead of one per picture.
-- A group only pays where its pictures are drawn next to each other in the frame: a picture
-- drawn between texts or fills breaks the run anyway and stays a texture of its own.
-- Every picture on a page keeps a ring of its own edge pixels, so a picture drawn scaled or
-- turned looks as it does from its own texture. Pictures drawn tiled (repeating past their
-- edges) and animation sheets stay out.
pictures = {
    -- The shop: the furniture's shadows, the stations and counters, the belt's buttons, the
    -- pause button and the pets' speech bubbles follow each other in the shop's draw order.
    AsAtlas {
        name = "shop_pictures",
        "shadows/counter_shadow.png",
        "shadows/deposit_shadow.png",
        "shadows/conveyor_shadow.png",
        "shadows/roundabout_shadow.png",
        "shadows/firstaid_shadow.png",
        "shadows/jukebox_shadow.png",
        "misc/bench.png",
        "stations/station_1.png",
        "counter/counter.png",
        "counter/depository.png",
        "counter/roundabout.png",
        "counter/round_anim/round0.png",
        "counter/round_anim/round1.png",
        "counter/round_anim/round2.png",
        "counter/round_anim/round3.png",
        "counter/round_anim/round4.png",
        "buttons/conv_button_up.png",
        "buttons/conv_button_over.png",
        "buttons/conv_button_down.png",
        "buttons/pause_up.png",
        "buttons/pause_hover.png",
        "buttons/pause_down.png",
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
    -- The start menu: the stars behind the play button and the sign are drawn one after the
    -- other.
    AsAtlas {
        name = "menu_pictures",
        "main_menu/stars.png",
        "menu_logo.png",
    },
    -- The newspaper: its sparkle and the start button beneath it.
    AsAtlas {
        name = "news_pictures",
        "misc/particle.png",
        "buttons/buttonup.png",
        "buttons/buttondown.png",
    },
}
