#pragma once

#include "core/foundation/ClassIdentity.h"

// The sounds of pets changing hands on a conveyor, one time in four: a station takes a pet
// off its tray, a finished pet joins the roundabout's line, a station puts its groomed pet
// back on a tray. Each pet family has its own sound-effect group per event: cats (types 0 to
// 7, and any type outside 0 to 17), dogs (8 to 12 and 17), rabbits (13 to 15) and the skunk
// (16). Main thread only (it draws from the platform's generator).
class HandOverSounds final {
public:
    VG_DECLARE_ROOT_CLASS(HandOverSounds);

    enum class Event { kTaken, kQueued, kReturned };

    // The sound-effect group of the event for the pet type.
    static int Group(Event event, int petType);
    // One time in four, a random sound of that group.
    static void Play(Event event, int petType);

private:
    HandOverSounds() = default;
};
