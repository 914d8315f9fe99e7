-- The name of a new player (or a new name for one): a field that starts from gEnterNameValue
-- and takes no markup characters. OK leaves the typed name in gReturnValue, Cancel an empty
-- text; the window that opened the dialog reads it when the dialog closes.

local kInk = { 0.2, 0.16, 0.22, 1 }
local kTeal = { 0.18, 0.55, 0.6, 1 }
-- Titles and button labels are light, on the card's deep blue header and the navy
-- push-button face.
local kLight = { 0.82, 0.91, 0.93, 1 }
local kFont = { "fonts/default.mvec", 24, kInk }
local kButtonFont = { "fonts/advert.mvec", 24, kLight }
local kButtonPictures = { "buttons/buttonup.png", "buttons/buttondown.png", "buttons/buttonrollover.png" }

MakeDialog {
    name = "entername",
    -- The game's dialog card, centred: its sky band holds the question.
    Bitmap {
        name = "entername_panel",
        x = 180, y = 145, w = 440, h = 310,
        image = "backgrounds/dialog.png",
    },
    Text {
        name = "entername_prompt",
        x = 200, y = 155, w = 400, h = 56,
        label = "entername_prompt",
        font = { "fonts/advert.mvec", 30, kLight },
        flags = kHAlignCenter + kVAlignCenter,
    },
    -- The box the name is typed in, so that the empty field shows where to type.
    Bitmap {
        name = "entername_box",
        x = 220, y = 254, w = 360, h = 48,
        image = "backgrounds/textbox.png",
    },
    TextEdit {
        name = "entername_field",
        x = 230, y = 260, w = 340, h = 36,
        font = kFont, length = 16,
        ignore = kMarkupCharacters,
        label = gEnterNameValue or "",
    },
    -- The field takes no more than 16 characters: the player is told so before a name is cut.
    -- The game reads stored names by the same rules (GameApplication::GetUserName).
    Text {
        name = "entername_limit",
        x = 220, y = 306, w = 360, h = 28,
        label = "entername_limit",
        font = { "fonts/default.mvec", 18, kTeal },
        flags = kHAlignCenter + kVAlignCenter,
    },
    Button {
        name = "entername_ok", close = true, default = true,
        x = 220, y = 370, w = 160, h = 36,
        graphics = kButtonPictures,
        command = function() ModalReturn(GetLabel("entername_field")) end,
        Text { name = "label", x = 0, y = 0, w = 160, h = 36, label = "entername_ok",
            font = kButtonFont, flags = kPushButtonAlignment },
    },
    Button {
        name = "entername_cancel", close = true, cancel = true,
        x = 420, y = 370, w = 160, h = 36,
        graphics = kButtonPictures,
        command = function() ModalReturn("") end,
        Text { name = "label", x = 0, y = 0, w = 160, h = 36, label = "entername_cancel",
            font = kButtonFont, flags = kPushButtonAlignment },
    },
}
SetFocus("entername_field")
