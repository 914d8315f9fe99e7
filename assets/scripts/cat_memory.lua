-- Kitten memory, opened by a host with DoModal('scripts/cat_memory.lua'): a modal dialog
-- filling the screen that holds the game window.

MakeDialog {
    name = "cat_memory",
    CatMemoryGame { name = "cat_memory_game", x = 0, y = 0, w = 800, h = 600 },
}
