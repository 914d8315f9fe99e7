#include "game/minigames/hiddencats/CatHidingPlace.h"

using namespace Velt;

namespace {

constexpr float kHalfTurn = 3.14159265f;
constexpr float kQuarterTurn = kHalfTurn / 2.0f;
constexpr float kDegree = kHalfTurn / 180.0f;

constexpr const char* kOnWall = "OnWall";
constexpr const char* kOnBack = "OnBack";
constexpr const char* kSitting = "Sit_Idle_01";

constexpr CatHidingPlace Plain(float x, float y)
{
    return {TVec2(x, y), nullptr, false, TVec3(), false, TVec2()};
}

constexpr CatHidingPlace Posed(float x, float y, const char* animation, const TVec3& rotation)
{
    return {TVec2(x, y), animation, true, rotation, false, TVec2()};
}

// A cat hanging over the half wall that sinks by the drop and rises again.
constexpr CatHidingPlace OverTheWall(float x, float y, float drop)
{
    return {TVec2(x, y), kOnWall, true, TVec3(0.0f, -kQuarterTurn, 0.0f), true, TVec2(x, y + drop)};
}

constexpr CatHidingPlace Turned(float x, float y, const TVec3& rotation)
{
    return {TVec2(x, y), nullptr, true, rotation, false, TVec2()};
}

const TVec3 kSideways(0.0f, -kQuarterTurn, 0.0f);
const TVec3 kFacingAway(0.0f, kHalfTurn, 0.0f);
const TVec3 kOnItsBack(-40.0f * kDegree, 0.0f, 0.0f);

// Back to front: the back wall's window sill, the half wall with its shelves, the sofa, the
// rug with its baskets and boxes, the plants and the lamp in front.
const CatHidingPlace kHidingPlaces[CatHidingPlace::kLayerCount][CatHidingPlace::kCatsPerLayer] = {
    {Plain(25, 260), Plain(210, 225), Plain(370, 260), Plain(540, 257), Plain(701, 310)},
    {OverTheWall(400, 490, 30), OverTheWall(240, 450, 30), OverTheWall(600, 430, 30), OverTheWall(456, 290, 40),
        OverTheWall(600, 330, 30)},
    {Posed(155, 490, kOnWall, kSideways), Turned(90, 530, kFacingAway), Posed(200, 495, kOnWall, kSideways),
        Plain(245, 530), Posed(180, 560, kOnWall, kSideways)},
    {Plain(480, 530), Plain(555, 530), Turned(585, 494, kFacingAway), Plain(730, 460), Plain(630, 455)},
    {Posed(430, 365, kOnBack, kOnItsBack), Posed(300, 200, kSitting, TVec3(0.0f, -kQuarterTurn, 40.0f * kDegree)),
        Posed(540, 90, kOnWall, TVec3(0.0f, 150.0f * kDegree, 0.0f)),
        Posed(354, 30, kOnWall, TVec3(0.0f, 60.0f * kDegree, 0.0f)), Posed(135, 400, kOnBack, kOnItsBack)},
};

} // namespace

const CatHidingPlace& CatHidingPlace::Of(int layer, int index)
{
    const bool inRange = layer >= 1 && layer <= kLayerCount && index >= 0 && index < kCatsPerLayer;
    return inRange ? kHidingPlaces[layer - 1][index] : kHidingPlaces[0][0];
}
