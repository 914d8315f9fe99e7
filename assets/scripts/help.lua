-- The help page of the options dialog: how pets and groomers are carried around the shop,
-- on the game's dialog card, closed with OK.

local kInk = { 0.2, 0.16, 0.22, 1 }
-- Titles and button labels are light, on the card's deep blue header and the navy
-- push-button face.
local kLight = { 0.82, 0.91, 0.93, 1 }
local kButtonPictures = { "buttons/buttonup.png", "buttons/buttondown.png", "buttons/buttonrollover.png" }

MakeDialog {
    name = "help",
    Bitmap {
        name = "help_panel",
        x = 180, y = 145, w = 440, h = 310,
        image = "backgrounds/dialog.png",
    },
    Text {
        name = "help_title",
        x = 200, y = 155, w = 400, h = 56,
        label = "help_title",
        font = { "fonts/advert.mvec", 30, kLight },
        flags = kHAlignCenter + kVAlignCenter,
    },
    Text {
        name = "help_pets",
        x = 205, y = 221, w = 390, h = 72,
        label = "help_pets",
        font = { "fonts/default.mvec", 18, kInk },
        flags = kHAlignLeft + kVAlignCenter,
    },
    Text {
        name = "help_employees",
        x = 205, y = 296, w = 390, h = 72,
        label = "help_employees",
        font = { "fonts/default.mvec", 18, kInk },
        flags = kHAlignLeft + kVAlignCenter,
    },
    Button {
        name = "help_ok", close = true, default = true, cancel = true,
        x = 320, y = 375, w = 160, h = 36,
        graphics = kButtonPictures,
        Text { name = "label", x = 0, y = 0, w = 160, h = 36, label = "ok",
            font = { "fonts/advert.mvec", 24, kLight }, flags = kPushButtonAlignment },
    },
}
