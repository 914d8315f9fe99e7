-- The newspaper before each level: the page fills the screen inside a dialog of its own and
-- closes this dialog itself when the player starts the level or quits from the pause menu.
-- The pause dialog finds the page under it by the dialog's name.

MakeDialog {
    name = "newsblurbwindow",
    NewsBlurb {
        name = "newsblurb",
        x = 0, y = 0, w = 800, h = 600,
    },
}
