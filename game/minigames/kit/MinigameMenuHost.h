#pragma once

// The minigame menu mode as the minigames report to it: a minigame opened from the menu
// hands it the end of its game. The running menu registers itself (SetCurrent in its
// constructor, ClearCurrent in its destructor); while one is registered the minigames
// report to it and to no other host. Main thread only.
class MinigameMenuHost {
public:
    // The game ended: won or lost, with the cash the menu adds to the money on a win.
    virtual void OnMinigameFinished(bool won, int cash) = 0;

    // The running menu; null when none.
    static MinigameMenuHost* GetCurrent();
    static void SetCurrent(MinigameMenuHost* host);
    // Clears the pointer only while it names host.
    static void ClearCurrent(const MinigameMenuHost* host);

protected:
    ~MinigameMenuHost() = default;
};
