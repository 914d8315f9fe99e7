-- Hidden cats, opened by a host with DoModal('scripts/cat_n_sneak.lua'): a modal dialog
-- filling the screen that holds the game window.

MakeDialog {
    name = "cat_n_sneak",
    CatSneakGame { name = "cat_n_sneak_game", x = 0, y = 0, w = 800, h = 600 },
}
