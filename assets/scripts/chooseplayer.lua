-- The player choice dialog that the start menu opens: the players' name tags on a panel that
-- grows out of the screen's centre. The dialog asks for names with scripts/entername.lua and
-- confirms deletions with scripts/yesno.lua, and closes this dialog itself once the player
-- accepts.

MakeDialog {
    name = "chooseplayer",
    ChoosePlayerWindow {
        name = "chooseplayerwindow",
        x = 0, y = 0, w = 800, h = 600,
    },
}
