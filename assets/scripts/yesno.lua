-- The game's yes/no question on the animated dialog: opened with
--   DisplayDialog { "scripts/yesno.lua", title = "<label>", body = "<label>" }
-- (string-table labels; "yes" and "no" name the buttons unless the table gives
-- yes = "<label>" or no = "<label>"). The dialog pops in, and the button pressed shrinks it
-- away and becomes the dialog's answer, "yes" or "no" (answer_yes = "<text>" gives the yes
-- button another answer). Escape answers "no" as a cancel; a question whose two answers are
-- both choices, so that neither is a cancel, gives cancel = false and Escape does nothing.

local kInk = { 0.2, 0.16, 0.22, 1 }
local kQuestion = gDialogTable or {}

-- Escape presses this button (no size, no picture); the window answers it as its no button.
local kCancel = Button { name = "cancel", cancel = true, x = 0, y = 0, w = 0, h = 0 }
if kQuestion.cancel == false then
    kCancel = nil
end

MakeDialog {
    YesNoWindow {
        name = "yesno",
        x = 0, y = 0, w = 800, h = 600,
        kyesname = kQuestion.yes or "yes",
        knoname = kQuestion.no or "no",
        yes_command = function() ModalReturn(kQuestion.answer_yes or "yes") end,
        no_command = function() ModalReturn("no") end,
        Text {
            name = "yesnotitle",
            x = 200, y = 155, w = 400, h = 56,
            label = kQuestion.title or "",
            -- Light on the card's deep blue header band.
            font = { "fonts/advert.mvec", 30, { 0.82, 0.91, 0.93, 1 } },
            flags = kHAlignCenter + kVAlignCenter,
        },
        Text {
            name = "yesnobody",
            x = 210, y = 222, w = 380, h = 140,
            label = kQuestion.body or "",
            font = { "fonts/default.mvec", 22, kInk },
            flags = kHAlignCenter + kVAlignCenter,
        },
        -- Last: the window's children end at the first missing one.
        kCancel,
    },
}
