-- The upgrade shop: the cards of the upgrades fill the screen inside a dialog of their own.
-- The start menu, the newspaper of level 3 and the story after a level open it. Its done
-- button closes this dialog and the game goes on with its next screen; a quit from the
-- pause menu closes it too, after emptying that queue. The pause dialog finds the shop under
-- it by the dialog's name.

MakeDialog {
    name = "shoppingwindow",
    Shopping {
        name = "shopping",
        x = 0, y = 0, w = 800, h = 600,
    },
}
