-- The pause dialog, opened over a running screen by its pause or menu button, or over
-- whatever shows when the game loses the focus while auto-pause is on. The dialog resumes,
-- restarts or quits the screen under it, and closes this dialog itself ("pause").

MakeDialog {
    name = "pause",
    PauseWindow {
        name = "pausewindow",
        x = 0, y = 0, w = 800, h = 600,
        -- Escape presses this button (no size, no picture); the window answers it as its resume button.
        Button { name = "cancel", cancel = true, x = 0, y = 0, w = 0, h = 0 },
    },
}
