/*
 * Limits a tick's loading by count and by elapsed time. BeginTick notes the clock and clears the
 * count; after that each load needs a CountItem, since MayLoadMore answers true for as long as the
 * count is 0.
 */
#include "game/framework/root/LoadingPace.h"

#include "core/foundation/TPlatform.h"

#include <utility>

VG_DEFINE_ROOT_CLASS(LoadingPace);

LoadingPace::LoadingPace() = default;

LoadingPace::~LoadingPace() = default;

void LoadingPace::SetClock(Clock clock)
{
    m_clock = std::move(clock);
}

void LoadingPace::BeginTick()
{
    m_tickStart = Now();
    m_itemsThisTick = 0;
}

bool LoadingPace::MayLoadMore() const
{
    if (m_itemsThisTick == 0) {
        return true;
    }
    // Unsigned: a wrap of the millisecond counter still gives the small elapsed time.
    const std::uint32_t spent = Now() - m_tickStart;
    // 5 ms spent leaves room for another item, 6 ms does not.
    return m_itemsThisTick < kMostItemsPerTick && spent < kBudgetMs;
}

std::uint32_t LoadingPace::Now() const
{
    return m_clock ? m_clock() : Velt::GetTimer();
}
