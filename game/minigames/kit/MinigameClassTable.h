#pragma once

#include "game/framework/app/LiveScreens.h"

// The window classes that share the minigame frame: the two hosts that open minigames, the
// eight minigames they open and the hex-board dice game, which the start menu opens.
enum class MinigameClass {
    kMinigamePlatform,
    kGameMode1_5,
    kLineGame,
    kHungryPlayfulKitties,
    kCatSlots,
    kCatSneak,
    kCatMemoryGame,
    kCatCount,
    kCatCatRevolution,
    kSCT,
    kMouseWhack,
    kCount
};

// What the frame needs to know of one class: its names, how it is opened, its tick and
// which of the frame's optional steps it takes. Plain constant data.
struct MinigameClassInfo {
    // The name GetClassName answers.
    const char* className;
    // The name scripts create the window by.
    const char* registeredName;
    // The window script that opens it (the hosts) or the Lua command that a host runs to
    // open it (the minigames).
    const char* opener;
    int tickMs;
    // Init binds the Lua global "OnGameMessage" to the window's message handler.
    bool bindsGameMessage;
    // The tick sets the game application's auto-pause flag; the destructor clears it.
    bool setsAutoPause;
    // Pausing pauses the music as well (all but the minigame menu).
    bool pausesMusic;
    // The live-screen slot through which the pause dialog and the auto-pause find it.
    LiveScreens::Screen liveSlot;
};

// The row of the class; the platform's row for a value out of range.
const MinigameClassInfo& GetMinigameClassInfo(MinigameClass minigameClass);
