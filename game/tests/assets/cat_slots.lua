-- The slot machine's level in the test build of the game: the dialog holds a "CatSlots",
-- which that build registers as its scripted test minigame.

MakeDialog {
    name = "cat_slots",
    CatSlots {
        name = "catslots",
        x = 0, y = 0, w = 800, h = 600,
    },
}
