#pragma once

#include "core/foundation/TVec2.h"
#include "game/minigames/slotmachine/SlotSymbol.h"

#include <vector>

// One reel of the slot machine, in symbol steps: six symbols in a fixed order, its scroll
// position, its speed, where its middle row stands on the screen and the offset from one
// symbol to the next, and the stop of the current spin. A reel spins freely until it is told
// to stop; it then runs on to its stop index and eases onto it for half a second: it settles
// while stopping with a settle time short of 0.5, and rests once the settle time is exactly
// 0.5.
//
// Construction draws each symbol's time per frame from the platform's generator (0.10 to
// 0.18 s; 0.10 s without a platform). A missing symbol picture shows nothing; the reel and
// its result work the same. A plain value held in the window's list; every spin uses freshly
// built reels. Main thread.
struct SlotReel {
    static constexpr int kSymbolCount = 6;
    static constexpr float kSettleSeconds = 0.5f;
    // GetResult while the reel has not been told to stop.
    static constexpr int kNoResult = 6;

    // Six symbols, standing still at position 0 (symbols 5, 0 and 1 from bottom to top) with
    // speed 1, its middle row at (400, 300), laid out.
    SlotReel();

    // Animates the shown symbols; then spins on, approaches the stop index or settles onto it.
    void Update(float dt);
    // Stops at the nearest whole position (6 becoming 0): a fraction below one half settles
    // straight back, one half or more runs on to the next whole position first.
    void Stop();
    // The id of the symbol resting on the middle row once stopped; kNoResult before.
    int GetResult() const;
    // Told to stop and not yet at rest; a reel spinning freely never settles.
    bool IsSettling() const;
    // Places every symbol at its row: offsets -2 up to 4, 0 the middle row, 1 above it;
    // fully opaque between -1 and 1, fading out over one step beyond, and shown (drawn and
    // animated) while at least half opaque.
    void Layout();
    // The shown symbols, with the identity draw spec.
    void Draw();
    // Moves the middle row there and lays out.
    void SetPosition(const Velt::TVec2& newCentre);

    std::vector<SlotSymbol> symbols;
    float position = 0.0f;
    float speed = 1.0f;
    Velt::TVec2 centre = Velt::TVec2(400.0f, 300.0f);
    Velt::TVec2 step = Velt::TVec2(0.0f, -144.0f);
    bool stopping = false;
    float settleTime = 0.0f;
    float settleFrom = 0.0f;
    // A whole number 0 to 5.
    float stopIndex = 0.0f;

private:
    // Moves on by speed x dt, wrapping into [0, 6).
    void Advance(float dt);
};
