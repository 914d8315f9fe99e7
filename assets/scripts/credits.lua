-- The credits screen. The credits window fills the screen, turns its own pages and closes
-- this dialog itself when the player presses quit, or done on the last page.

MakeDialog {
    CreditsWindow {
        name = "credits",
        x = 0, y = 0, w = 800, h = 600,
    },
}
