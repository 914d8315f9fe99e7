-- The shop day: the game mode fills the screen inside a dialog of its own, loads the level
-- on its first tick and closes this dialog itself when the day's flow leads elsewhere.

MakeDialog {
    name = "gamemode1",
    GameMode1 {
        name = "gamemode1",
        x = 0, y = 0, w = 800, h = 600,
        -- Escape presses this button (no size, no picture); the window answers it as its pause button.
        Button { name = "cancel", cancel = true, x = 0, y = 0, w = 0, h = 0 },
    },
}
