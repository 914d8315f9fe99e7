-- A message on the game's dialog card with one OK button, opened with
--   DisplayDialog { "scripts/ok.lua", title = "<label>", body = "<label>" }
-- (string-table labels). OK closes it and leaves "ok" in gReturnValue.

local kInk = { 0.2, 0.16, 0.22, 1 }
-- Titles and button labels are light, on the card's deep blue header and the navy
-- push-button face.
local kLight = { 0.82, 0.91, 0.93, 1 }
local kButtonPictures = { "buttons/buttonup.png", "buttons/buttondown.png", "buttons/buttonrollover.png" }
local kMessage = gDialogTable or {}

MakeDialog {
    name = "ok",
    -- The card's sky band holds the title, its cream body the message.
    Bitmap {
        name = "ok_panel",
        x = 180, y = 145, w = 440, h = 310,
        image = "backgrounds/dialog.png",
    },
    Text {
        name = "ok_title",
        x = 200, y = 155, w = 400, h = 56,
        label = kMessage.title or "",
        font = { "fonts/advert.mvec", 30, kLight },
        flags = kHAlignCenter + kVAlignCenter,
    },
    Text {
        name = "ok_body",
        x = 210, y = 222, w = 380, h = 130,
        label = kMessage.body or "",
        font = { "fonts/default.mvec", 22, kInk },
        flags = kHAlignCenter + kVAlignCenter,
    },
    Button {
        name = "ok_button", close = true, default = true, cancel = true,
        x = 320, y = 375, w = 160, h = 36,
        graphics = kButtonPictures,
        command = function() ModalReturn("ok") end,
        Text { name = "label", x = 0, y = 0, w = 160, h = 36, label = "ok",
            font = { "fonts/advert.mvec", 24, kLight }, flags = kPushButtonAlignment },
    },
}
