-- The host of a minigame level: the platform fills the screen inside a dialog of its own and
-- opens the level's minigame above itself. It closes this dialog itself after a win, a skip
-- or a quit from the pause menu; the pause dialog finds and restarts it by the dialog's name.

MakeDialog {
    name = "minigame_platform",
    MinigamePlatform {
        name = "minigameplatform",
        x = 0, y = 0, w = 800, h = 600,
    },
}
