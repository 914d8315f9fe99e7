-- The options dialog: volumes, display and gameplay switches on a panel that grows out of
-- the screen's centre. The start menu and the pause dialog open it; the options window
-- closes this dialog itself once the player presses back.

MakeDialog {
    name = "optionsmenu",
    OptionsWindow {
        name = "optionswindow",
        x = 0, y = 0, w = 800, h = 600,
        -- Escape presses this button (no size, no picture); the window answers it as its back button.
        Button { name = "cancel", cancel = true, x = 0, y = 0, w = 0, h = 0 },
    },
}
