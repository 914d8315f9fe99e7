-- The demo's naming dialog on the demo's own panel: a question, a field for the cat's
-- name, a fluffiness slider and two buttons. Either button closes the dialog and becomes
-- its answer; OK also keeps the name typed and the fluffiness chosen for the script that
-- opened the dialog.

local kInk = { 0.2, 0.16, 0.22, 1 }
local kTeal = { 0.18, 0.55, 0.6, 1 }
local kFont = { "fonts/default.mvec", 22, kInk }
local kButtonFont = { "fonts/advert.mvec", 24, kTeal }
local kButtonPictures = { "buttons/buttonup", "buttons/buttondown", "buttons/buttonrollover" }

local function Keep()
    gDemoName = GetLabel("name")
    gDemoFluffiness = DemoFluffiness("fluff")
end

MakeDialog {
    DemoPanel {
        name = "naming", x = 430, y = 24, w = 360, h = 210,
        Text { name = "prompt", x = 16, y = 10, w = 328, h = 30, label = "Name your cat:", font = kFont },
        TextEdit {
            name = "name", x = 16, y = 46, w = 328, h = 32, font = kFont, length = 20,
            ignore = kMarkupCharacters,
        },
        Text { name = "fluffprompt", x = 16, y = 90, w = 120, h = 24, label = "Fluffiness", font = kFont },
        Slider {
            name = "fluff", x = 140, y = 92, w = 200, h = 24, hslider = 1, value = 0.5,
            railtop = "slider/sliderrailtophor", railmid = "slider/sliderrailmidhor",
            railbot = "slider/sliderrailbothor",
            sliderimage = "slider/sliderknob", sliderrollimage = "slider/sliderknobover",
        },
        Button {
            name = "ok", close = true, default = true, x = 16, y = 140, w = 150, h = 52,
            graphics = kButtonPictures, command = Keep,
            Text { name = "label", x = 0, y = 0, w = 150, h = 52, label = "OK", font = kButtonFont,
                flags = kPushButtonAlignment },
        },
        Button {
            name = "cancel", close = true, cancel = true, x = 194, y = 140, w = 150, h = 52,
            graphics = kButtonPictures,
            Text { name = "label", x = 0, y = 0, w = 150, h = 52, label = "Cancel", font = kButtonFont,
                flags = kPushButtonAlignment },
        },
    },
}
SetFocus("name")
