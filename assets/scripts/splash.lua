-- The game's root window opens at once in a dialog of its own, with the splash screen over
-- it: the game's title in the advert font over a line in the body font, on a backdrop of
-- soap bubbles, shown for three seconds or until a key is pressed, then taken away to show
-- the loading screen. The root window loads under the splash from the first frame, so the
-- splash adds nothing to the wait for the start menu; afterwards the root window opens the
-- game's screens one after another. This script runs as the script's thread and stays with
-- the root window for the whole game, so that every screen the root opens runs inside this
-- thread and can wait for its player.

local kSplashTime = 3000
local kTeal = { 0.18, 0.55, 0.6, 1 }
local kInk = { 0.2, 0.16, 0.22, 1 }

return function()
    PushModal("gamebase")
    local depth = GetWindowDepth()
    MakeDialog {
        GameBase {
            name = "gamebase",
            x = 0, y = 0, w = 800, h = 600,
        },
        Bitmap {
            name = "splash_backdrop",
            x = 0, y = 0, w = 800, h = 600,
            image = "backgrounds/splash.png",
            Text {
                name = "splash_title",
                x = 0, y = 200, w = 800, h = 110,
                label = "splash_title",
                font = { "fonts/advert.mvec", 96, kTeal },
                flags = kHAlignCenter + kVAlignCenter,
            },
            Text {
                name = "splash_subtitle",
                x = 0, y = 320, w = 800, h = 50,
                label = "splash_subtitle",
                font = { "fonts/default.mvec", 28, kInk },
                flags = kHAlignCenter + kVAlignCenter,
            },
        },
    }
    Pause(kSplashTime, true)
    DestroyWindow("splash_backdrop")
    repeat
        WaitForMessage()
    until GetWindowDepth() < depth
end
