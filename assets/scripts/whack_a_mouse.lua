-- Whack-a-mouse, opened by a host with DoModal('scripts/whack_a_mouse.lua'): a modal dialog
-- filling the screen that holds the game window.

MakeDialog {
    name = "whack_a_mouse",
    WhackAMouseGame { name = "whack_a_mouse_game", x = 0, y = 0, w = 800, h = 600 },
}
