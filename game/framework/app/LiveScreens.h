#pragma once

// A game screen that the auto-pause rule can pause.
class PausableScreen {
public:
    virtual void SetPaused(bool paused) = 0;

protected:
    ~PausableScreen() = default;
};

// The live instances of the screens that losing activation pauses, one slot per screen
// class: each screen sets its slot in its constructor and clears it in its destructor.
// PauseFirstLive follows the fixed order of the slots (the minigames first, the shop level
// last); the minigame menu's slot only decides whether the pause dialog may open. Main
// thread only.
class LiveScreens {
public:
    enum Screen {
        kCatMemoryGame,
        kCatCatRevolution,
        kCatSneak,
        kMouseWhack,
        kSCT,
        kHungryPlayfulKitties,
        kCatCount,
        kCatSlots,
        kNewsBlurb,
        kProgress,
        kGameMode1,
        kMinigameMenu,
        kScreenCount
    };

    // Null clears the slot.
    static void SetLive(Screen screen, PausableScreen* instance);
    static PausableScreen* GetLive(Screen screen);
    // Pauses the first live screen of the order kCatMemoryGame to kGameMode1; false when
    // none of them is live.
    static bool PauseFirstLive();
};
