#pragma once

#include "core/foundation/TString.h"

#include <initializer_list>

// A running game screen as the auto-pause rule and the pause dialog reach it: it can be
// paused and it takes text commands ("quit" among them).
class LiveScreen {
public:
    virtual void SetPaused(bool paused) = 0;
    virtual void OnGameMessage(Velt::TString message) = 0;

protected:
    ~LiveScreen() = default;
};

// The live instances of the game screens, one slot per screen class: each screen sets its
// slot in its constructor and clears it in its destructor (only while the slot names it).
// Callers walk the slots in fixed orders (FirstLive): the auto-pause follows kCatMemoryGame
// to kGameMode1 (PauseFirstLive); the pause dialog sends "quit" to the first screen of the
// quit order and restarts the first of the restart order. Main thread only.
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
        kMinigamePlatform,
        kLineGame,
        kShopping,
        kScreenCount
    };

    // Null clears the slot.
    static void SetLive(Screen screen, LiveScreen* instance);
    static LiveScreen* GetLive(Screen screen);
    // Clears the slot only while it holds instance: a screen that goes away leaves a newer
    // screen's entry alone.
    static void ClearLive(Screen screen, const LiveScreen* instance);
    // The first screen of the order that is live, with its slot in *found when asked;
    // null when none is.
    static LiveScreen* FirstLive(std::initializer_list<Screen> order, Screen* found = nullptr);
    // Pauses the first live screen of the order kCatMemoryGame to kGameMode1; false when
    // none of them is live.
    static bool PauseFirstLive();
    // The screen that a quit from the pause dialog goes to: the minigame platform, the
    // road-laying game, the eight minigames, the newspaper, the progress screen, the upgrade
    // shop, the game mode, then the minigame menu. Null when none is live.
    static LiveScreen* FirstToQuit(Screen* found = nullptr);
    // The screen that a restart from the pause dialog starts again: the game mode, the
    // minigame platform, then the minigame menu. Null when none is live.
    static LiveScreen* FirstToRestart(Screen* found = nullptr);
};
