-- Asked when the player closes the window: quit for good, or carry on playing, on the
-- animated yes/no dialog. The question waits for the player's answer in the window script's
-- thread: inside the thread that is already waiting (a screen, the splash) when there is
-- one, else as a new thread.

local function AskToQuit()
    local answer = DisplayDialog { "scripts/yesno.lua", title = "quit_title", body = "quit_question",
        yes = "quit_yes", no = "quit_no" }
    if answer == "yes" then
        PostMessage(CreateNamedMessage(kQuitNow, "quit"))
    end
end

if coroutine.running() then
    AskToQuit()
else
    return AskToQuit
end
