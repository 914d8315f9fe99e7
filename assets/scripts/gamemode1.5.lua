-- The minigame menu, the start menu's second game mode: the menu fills the screen inside a
-- dialog of its own and opens the chosen minigame above itself. It closes this dialog itself
-- on its menu button or a quit from the pause menu; the pause dialog finds it by the
-- dialog's name.

MakeDialog {
    name = "gamemode1_5",
    GameMode1_5 {
        name = "minigamemenu",
        x = 0, y = 0, w = 800, h = 600,
    },
}
