-- The hungry-kittens minigame, opened by a host with DoModal('scripts/hpc.lua'): a modal
-- dialog filling the screen that holds the game window.

MakeDialog {
    name = "hpc",
    HungryPlayfulKitties { name = "hpc_game", x = 0, y = 0, w = 800, h = 600 },
}
