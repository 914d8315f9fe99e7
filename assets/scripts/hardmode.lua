-- Asked once, before a new player's first day: "yes" keeps the shop relaxed, "no" asks for
-- the harder game. Both answers are choices, so Escape answers neither. The answer is left
-- in gReturnValue for the start menu, which reads it when this dialog closes. The question waits in the window script's thread: inside the
-- one already waiting when there is one, else as a new thread.

local function AskHardMode()
    DisplayDialog { "scripts/yesno.lua", title = "hardmode_title", body = "hardmode_question",
        yes = "hardmode_yes", no = "hardmode_no", cancel = false }
end

if coroutine.running() then
    AskHardMode()
else
    return AskHardMode
end
