#include "game/minigames/SlotReel.h"

bool SlotReel::IsSettling() const
{
    // The settle ends by clamping to exactly kSettleSeconds, so the comparison is exact.
    return stopping && settleTime != kSettleSeconds;
}
