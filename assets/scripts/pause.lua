-- The pause dialog, opened over whatever shows when the game loses the focus while
-- auto-pause is on; the game goes on when the player presses the button.

local kInk = { 0.2, 0.16, 0.22, 1 }

MakeDialog {
    Window {
        name = "pause",
        x = kCenter, y = kCenter, w = 360, h = 180,
        Text {
            x = 20, y = 20, w = 320, h = 70,
            label = "pause_title",
            font = { "fonts/advert.mvec", 40, { 0.18, 0.55, 0.6, 1 } },
            flags = kHAlignCenter + kVAlignCenter,
        },
        Button {
            name = "resume", close = true, default = true, cancel = true,
            x = 90, y = 110, w = 180, h = 48,
            Text { name = "label", x = 0, y = 0, w = 180, h = 48, label = "pause_resume",
                font = { "fonts/default.mvec", 24, kInk }, flags = kPushButtonAlignment },
        },
    },
}
