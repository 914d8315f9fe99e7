-- The quit question's dialog: a sentence and two buttons; the button pressed closes the
-- dialog and becomes its answer ("yes" or "no").

local kInk = { 0.2, 0.16, 0.22, 1 }
local kButtonFont = { "fonts/advert.mvec", 24, { 0.18, 0.55, 0.6, 1 } }

MakeDialog {
    Window {
        name = "quitquestion",
        x = kCenter, y = kCenter, w = 420, h = 200,
        Text {
            x = 20, y = 20, w = 380, h = 90,
            label = "quit_question",
            font = { "fonts/default.mvec", 24, kInk },
            flags = kHAlignCenter + kVAlignCenter,
        },
        Button {
            name = "yes", close = true,
            x = 30, y = 130, w = 160, h = 48,
            Text { name = "label", x = 0, y = 0, w = 160, h = 48, label = "quit_yes", font = kButtonFont,
                flags = kPushButtonAlignment },
        },
        Button {
            name = "no", close = true, default = true, cancel = true,
            x = 230, y = 130, w = 160, h = 48,
            Text { name = "label", x = 0, y = 0, w = 160, h = 48, label = "quit_no", font = kButtonFont,
                flags = kPushButtonAlignment },
        },
    },
}
