-- The slot machine: a dialog of its own holding the machine over the whole screen. The
-- machine closes this dialog itself when the player clicks OK on its result; the minigame
-- platform's skip and the pause dialog's quit close it with the platform.

MakeDialog {
    name = "cat_slots",
    CatSlotsGame {
        name = "catslots",
        x = 0, y = 0, w = 800, h = 600,
    },
}
