-- The start menu: the game's title over the soap-bubble backdrop, a button that goes on to
-- the newspaper before the first level and a button that leaves the game. The root window
-- opens it whenever no other screen is queued, so the play button queues the newspaper
-- before it closes this dialog.

local kTeal = { 0.18, 0.55, 0.6, 1 }
local kInk = { 0.2, 0.16, 0.22, 1 }

local kDialogName = "startmenu"

local function Play()
    QueueScreen("scripts/newsblurb.lua")
    PopModal(kDialogName)
end

MakeDialog {
    name = kDialogName,
    Bitmap {
        name = "startmenu_backdrop",
        x = 0, y = 0, w = 800, h = 600,
        image = "backgrounds/splash.png",
    },
    Text {
        name = "startmenu_title",
        x = 0, y = 150, w = 800, h = 110,
        label = "splash_title",
        font = { "fonts/advert.mvec", 96, kTeal },
        flags = kHAlignCenter + kVAlignCenter,
    },
    Text {
        name = "startmenu_subtitle",
        x = 0, y = 270, w = 800, h = 50,
        label = "splash_subtitle",
        font = { "fonts/default.mvec", 28, kInk },
        flags = kHAlignCenter + kVAlignCenter,
    },
    Button {
        name = "startmenu_play",
        x = 320, y = 350, w = 160, h = 48,
        graphics = { "buttons/buttonup.png", "buttons/buttondown.png", "buttons/buttonrollover.png" },
        command = Play,
        Text { name = "label", x = 0, y = 0, w = 160, h = 48, label = "play",
            font = { "fonts/default.mvec", 24, kInk }, flags = kPushButtonAlignment },
    },
    Button {
        name = "startmenu_quit",
        x = 320, y = 420, w = 160, h = 48,
        graphics = { "buttons/buttonup.png", "buttons/buttondown.png", "buttons/buttonrollover.png" },
        command = function() PostMessage(CreateNamedMessage(kQuitNow, "quit")) end,
        Text { name = "label", x = 0, y = 0, w = 160, h = 48, label = "quit",
            font = { "fonts/default.mvec", 24, kInk }, flags = kPushButtonAlignment },
    },
}
