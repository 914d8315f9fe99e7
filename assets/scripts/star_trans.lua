-- The star burst between the start menu and the story: the burst fills the screen inside a
-- dialog of its own and closes that dialog itself after a second and a half, when the game
-- goes on with the next queued screen.

MakeDialog {
    name = "startrans",
    StarTrans {
        name = "startrans_burst",
        x = 0, y = 0, w = 800, h = 600,
    },
}
