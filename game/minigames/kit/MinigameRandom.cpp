/*
 * Forwards to two shared generators and keeps no state of its own.
 */
#include "game/minigames/kit/MinigameRandom.h"

#include "core/foundation/TPlatform.h"
#include "core/foundation/TRand15.h"

using namespace Velt;

std::uint32_t NextPlatformRandom()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr ? platform->Random() : 0u;
}

float NextRand15Fraction()
{
    // A draw equal to kMax gives exactly 1.
    return float(TRand15::GetInstance().Next()) / float(TRand15::kMax);
}
