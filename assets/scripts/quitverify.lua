-- Asked when the player closes the window: quit for good, or carry on playing. The
-- question runs as the script's thread, which waits for the player's answer.

return function()
    local answer = DoModal("scripts/quitquestion.lua")
    if answer == "yes" then
        PostMessage(CreateNamedMessage(kQuitNow, "quit"))
    end
end
