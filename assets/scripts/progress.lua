-- The level progress screen between levels: the record player and its stack of records fill
-- the screen inside a dialog of their own. The screen closes this dialog itself when the
-- player starts a level or quits from the pause menu; the pause dialog finds the screen
-- under it by the dialog's name.

MakeDialog {
    name = "progresswindow",
    Progress {
        name = "progress",
        x = 0, y = 0, w = 800, h = 600,
    },
}
