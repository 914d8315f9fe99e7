-- The demo's script: opens the naming dialog, waits for the button pressed, then reports
-- the answer to the program and shows it where the dialog was.

local kInk = { 0.98, 0.95, 0.9, 1 }

return function()
    gDemoName = nil
    gDemoFluffiness = nil
    local answer = DoModal("scripts/naming.lua") or "nothing"
    local name = gDemoName or ""
    DemoReport(answer .. ":" .. name .. ":" .. (gDemoFluffiness or ""))
    local shown = answer == "ok" and ("Hello, " .. name .. "!") or "No name today."
    MakeDialog {
        Text { name = "answer", x = 430, y = 244, w = 360, h = 40, label = shown,
            font = { "fonts/default.mvec", 26, kInk } },
    }
end
