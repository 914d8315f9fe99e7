/*
 * Computes the blends, curves, transforms and eight-way directions that game objects use. The
 * vector and point blends apply Lerp to each component, and the integer TransformPoint goes
 * through the float one. DirectionFromVector settles exact axes and diagonals by comparison and
 * leaves the rest to a table of angle bands. Only RandomUnit uses shared state, the engine's
 * generator.
 */
#include "game/framework/app/GameMath.h"

#include "core/foundation/TRand15.h"

#include <algorithm>
#include <cmath>

using namespace Velt;

namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

// The direction of a vector by its angle in degrees (0 right, 90 down).
int DirectionFromAngle(float degrees)
{
    struct Band {
        float below;
        int direction;
    };
    // The bands must stay in ascending order, as the first limit above the angle wins. An angle of
    // 26.6 passes 15 and stops at 75, giving 3.
    static const Band kBands[] = {{-165.0f, 6}, {-105.0f, 7}, {-75.0f, 0}, {-15.0f, 1}, {15.0f, 2},
        {75.0f, 3}, {105.0f, 4}, {165.0f, 5}};
    for (const Band& band : kBands) {
        if (degrees < band.below) {
            return band.direction;
        }
    }
    // Left straddles the jump from 180 to -180, so it takes both the first band and whatever lies
    // at 165 or above.
    return 6;
}

} // namespace

float Lerp(float a, float b, float t)
{
    // This form gives exactly a at t 0 and b at t 1 for finite values. t is not clamped, so values
    // outside 0..1 extrapolate.
    return a * (1.0f - t) + b * t;
}

TVec2 LerpVec2(float t, const TVec2& a, const TVec2& b)
{
    return TVec2(Lerp(a.x, b.x, t), Lerp(a.y, b.y, t));
}

TVec3 LerpVec3(float t, const TVec3& a, const TVec3& b)
{
    return TVec3(Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t));
}

TPoint LerpPointInt(float t, int x1, int y1, int x2, int y2)
{
    return TPoint{int(Lerp(float(x1), float(x2), t)), int(Lerp(float(y1), float(y2), t))};
}

float Smootherstep(float x)
{
    return x * x * x * (x * (x * 6.0f - 15.0f) + 10.0f);
}

float Parabola(float x)
{
    const float centred = 2.0f * x - 1.0f;
    return 1.0f - centred * centred;
}

float Distance(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

float RandomUnit()
{
    return float(TRand15::GetInstance().Next() / double(TRand15::kMax));
}

int BitMask(int n)
{
    // n has to be 0 to 30 for a positive mask; a negative shift or one of 32 and more is
    // undefined.
    return 1 << n;
}

float AngleOf(float x, float y)
{
    return std::atan2(y, x);
}

TVec2 PolarToVec2(float angle, float radius)
{
    return TVec2(std::cos(angle) * radius, std::sin(angle) * radius);
}

TVec2 TransformPoint(int x, int y, const TMat3& m)
{
    return TransformPointF(float(x), float(y), m);
}

TVec2 TransformPointF(float x, float y, const TMat3& m)
{
    // m[2] holds the translation, added unscaled because the third component of the point is 1.
    return TVec2(x * m.m[0].x + y * m.m[1].x + m.m[2].x, x * m.m[0].y + y * m.m[1].y + m.m[2].y);
}

TRect ClampRectToScreen(int left, int top, int right, int bottom)
{
    // A rectangle wholly off screen collapses to an edge: left 850 and right 900 both become 800.
    return TRect(std::clamp(left, 0, kScreenWidth), std::clamp(top, 0, kScreenHeight),
        std::clamp(right, 0, kScreenWidth), std::clamp(bottom, 0, kScreenHeight));
}

int DirectionAdd(int a, int b)
{
    // The mask also wraps negative sums: 0 plus -1 gives 7.
    return (a + b) & 7;
}

int DirectionDifference(int a, int b)
{
    // The remainder keeps the sign of a - b, hence the added 8: 1 - 3 is -2, then 6.
    return ((a - b) % 8 + 8) % 8;
}

int DirectionFromVector(float dx, float dy)
{
    if (dx == 0.0f && dy < 0.0f) {
        return 0;
    }
    if (dx == 0.0f && dy > 0.0f) {
        return 4;
    }
    if (dy == 0.0f && dx > 0.0f) {
        return 2;
    }
    if (dy == 0.0f && dx < 0.0f) {
        return 6;
    }
    // The zero vector fails each exact test, this one through dx != 0, and reaches atan2 with
    // angle 0, which the bands call 2.
    if (dx == dy && dx != 0.0f) {
        return dx > 0.0f ? 3 : 7;
    }
    if (dx == -dy && dx != 0.0f) {
        return dx > 0.0f ? 1 : 5;
    }
    return DirectionFromAngle(std::atan2(dy, dx) * kDegreesPerRadian);
}
