-- The start menu: the shop's front room with its belt, disco ball and owner behind the menu's
-- buttons, inside a dialog of its own. The root window opens it whenever no other screen is
-- queued; the menu queues the screens that follow and closes this dialog itself.

MakeDialog {
    name = "startmenu",
    StartMenu {
        name = "startmenu_window",
        x = 0, y = 0, w = 800, h = 600,
    },
}
