-- The demo's script: opens the naming dialog, waits for the button pressed, then reports
-- the answer to the program and shows it under the dialog's place.

local kInk = { 0.98, 0.95, 0.9, 1 }

return function()
    gDemoName = nil
    local answer = DoModal("scripts/naming.lua") or "nothing"
    local name = gDemoName or ""
    DemoReport(answer .. ":" .. name)
    local shown = answer == "ok" and ("Hello, " .. name .. "!") or "No name today."
    MakeDialog {
        Text { name = "answer", x = 20, y = 540, w = 360, h = 40, label = shown,
            font = { "fonts/default.mvec", 26, kInk } },
    }
end
