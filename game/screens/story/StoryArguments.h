#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "game/framework/app/GameText.h"

// How story commands read their arguments: each is the next word of the rest of the command
// (taken off the front), a missing one being the empty word. Numbers are the word's leading
// decimal number (0 when it has none); a flag is true exactly for the word "true". Angles
// arrive in degrees. Main thread.
namespace StoryArguments {

constexpr float kRadiansPerDegree = 0.0174532925f;

inline Velt::TString Word(Velt::TString& rest)
{
    return SplitFirstWord(rest, rest);
}

inline int Int(Velt::TString& rest)
{
    return Word(rest).ToInt(0);
}

inline float Float(Velt::TString& rest)
{
    return Word(rest).ToFloat(0);
}

inline bool Flag(Velt::TString& rest)
{
    return Word(rest) == "true";
}

inline float Radians(Velt::TString& rest)
{
    return Float(rest) * kRadiansPerDegree;
}

inline Velt::TVec2 Vec2(Velt::TString& rest)
{
    const float x = Float(rest);
    const float y = Float(rest);
    return Velt::TVec2(x, y);
}

inline Velt::TVec3 Vec3(Velt::TString& rest)
{
    const float x = Float(rest);
    const float y = Float(rest);
    const float z = Float(rest);
    return Velt::TVec3(x, y, z);
}

} // namespace StoryArguments
