-- Asked by the pause dialog before it quits the running screen: on the animated yes/no
-- dialog, "yes" leaves the answer "yes_quit", which the pause dialog reads when the question
-- closes. The question waits for the answer in the window script's thread: inside the
-- thread that is already waiting when there is one, else as a new thread.

local function AskToQuitScreen()
    DisplayDialog { "scripts/yesno.lua", title = "quit_screen_title", body = "quit_screen_question",
        yes = "quit", no = "no", answer_yes = "yes_quit" }
end

if coroutine.running() then
    AskToQuitScreen()
else
    return AskToQuitScreen
end
