-- The shop day: the game mode fills the screen inside a dialog of its own, loads the level
-- on its first tick and closes this dialog itself when the day's flow leads elsewhere.

MakeDialog {
    name = "gamemode1",
    GameMode1 {
        name = "gamemode1",
        x = 0, y = 0, w = 800, h = 600,
    },
}
