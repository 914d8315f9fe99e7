-- The hex-board dice game: the game fills the screen inside a dialog of its own, which its
-- end dialog's OK and a quit from the pause menu close; the pause dialog finds it by the
-- dialog's name.

MakeDialog {
    name = "sct_modal",
    SCT {
        name = "sct",
        x = 0, y = 0, w = 800, h = 600,
    },
}
