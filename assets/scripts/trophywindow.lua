-- The trophy cabinet: the 24 trophies around a turning stage, inside a dialog of its own.
-- The start menu queues it for its medals button; the cabinet's OK button closes this
-- dialog, and the root window opens the start menu again.

MakeDialog {
    name = "trophywindow",
    TrophyWindow {
        name = "trophywindow_window",
        x = 0, y = 0, w = 800, h = 600,
    },
}
