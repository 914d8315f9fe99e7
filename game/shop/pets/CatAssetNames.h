#pragma once

// The animation, legend, sound and picture names that more than one part of the pet's code
// asks for, so that they are spelled once.

namespace CatAssetNames {

inline constexpr const char* kWalkingAnimation = "Walking";
inline constexpr const char* kIdleAnimation = "Idle";
// The legend tiles of a runner's route, numbered from 0.
inline constexpr const char* kRunnerMarkLegend = "runner_mark_%d";
inline constexpr const char* kMadKittenSound = "audio/sfx/kitten_mad.ogg";
// The beating heart: the meter's full heart and the heart-loss animation.
inline constexpr const char* kHeartAnimation = "speech/heart.xml";

} // namespace CatAssetNames
