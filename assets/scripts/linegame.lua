-- The road-laying game, opened by a host with DoModal('scripts/linegame.lua'): a modal dialog
-- filling the screen that holds the game window; its result's OK and a quit from the pause
-- menu close it.

MakeDialog {
    name = "linegame",
    LineGame { name = "linegame_board", x = 0, y = 0, w = 800, h = 600 },
}
