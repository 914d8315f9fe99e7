#pragma once

#include "core/foundation/ClassIdentity.h"

#include <cstdint>
#include <functional>

// How much loading one tick of the loading screen does: items load one after another until
// the tick has spent its time budget or loaded its most items, whichever comes first, and
// every tick loads at least one, so that the screen keeps drawing and its dancers keep
// moving between loads while the loading itself takes little longer than its work.
//
// The time comes from a millisecond clock (the engine timer unless another is given; tests
// give their own). In a repeatable run the engine timer stands still within a frame, so
// there every tick loads exactly the most items and the run stays the same on any machine.
// Main thread only.
class LoadingPace {
public:
    VG_DECLARE_ROOT_CLASS(LoadingPace);

    using Clock = std::function<std::uint32_t()>;

    // A few milliseconds of a 20 ms tick, the rest left for the drawing.
    static constexpr std::uint32_t kBudgetMs = 6;
    static constexpr int kMostItemsPerTick = 16;

    LoadingPace();
    virtual ~LoadingPace();

    // The clock of the budget; an empty one goes back to the engine timer.
    void SetClock(Clock clock);

    // A tick starts: its budget is full.
    void BeginTick();
    // Whether the tick may load another item: none loaded yet, or time and items left.
    bool MayLoadMore() const;
    void CountItem() { ++m_itemsThisTick; }

private:
    std::uint32_t Now() const;

    Clock m_clock;
    std::uint32_t m_tickStart = 0;
    int m_itemsThisTick = 0;
};
