-- Cat counting, opened by a host with DoModal('scripts/cat_count.lua'): a modal dialog
-- filling the screen that holds the game window.

MakeDialog {
    name = "cat_count",
    CatCountGame { name = "cat_count_game", x = 0, y = 0, w = 800, h = 600 },
}
