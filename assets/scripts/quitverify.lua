-- Asked when the player closes the window: quit for good, or carry on playing.

local answer = DoModal("scripts/quitquestion.lua")
if answer == "yes" then
    PostMessage(CreateNamedMessage(kQuitNow, "quit"))
end
