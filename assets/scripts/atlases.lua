-- Pictures that a screen draws one right after another, each group packed into one texture
-- page when the game starts, so that code asking for a picture by its name draws from the page
-- and the run of pictures goes to the device as one batch instead of one per picture.
-- A group only pays where its pictures are drawn next to each other in the frame: a picture
-- drawn between texts or fills breaks the run anyway and stays a texture of its own.
-- Every picture on a page keeps a ring of its own edge pixels, so a picture drawn scaled or
-- turned looks as it does from its own texture. Pictures drawn tiled (repeating past their
-- edges), animation sheets and pictures that the game copies into greyed or outlined forms
-- (buttons, trophies, stations: such a copy reads its source's own pixels) stay out.
pictures = {
    -- The start menu: the stars behind the play button and the sign are drawn one after the
    -- other.
    AsAtlas {
        name = "menu_pictures",
        "main_menu/stars.png",
        "menu_logo.png",
    },
}
