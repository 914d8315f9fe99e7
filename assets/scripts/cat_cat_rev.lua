-- The dance floor, opened by a host with DoModal('scripts/cat_cat_rev.lua'): a modal dialog
-- filling the screen that holds the game window.

MakeDialog {
    name = "cat_cat_rev",
    CatCatRevGame { name = "cat_cat_rev_game", x = 0, y = 0, w = 800, h = 600 },
}
