/*
 * Sorts a pet type into a sound family, then uses event and family to look up the sound group that
 * Play passes on.
 */
#include "game/shop/conveyor/HandOverSounds.h"

#include "game/shop/pets/ShopChance.h"

VG_DEFINE_ROOT_CLASS(HandOverSounds);

namespace {

enum SoundFamily { kCatSounds, kDogSounds, kRabbitSounds, kSkunkSounds };

SoundFamily FamilyOfType(int petType)
{
    if ((petType >= 8 && petType <= 12) || petType == 17) {
        return kDogSounds;
    }
    if (petType >= 13 && petType <= 15) {
        return kRabbitSounds;
    }
    return petType == 16 ? kSkunkSounds : kCatSounds;
}

// Groups by event (taken, queued, returned) and family (cat, dog, rabbit, skunk).
const int kHandOverGroups[3][4] = {{3, 7, 14, 11}, {2, 6, 13, 10}, {4, 8, 13, 12}};

} // namespace

int HandOverSounds::Group(Event event, int petType)
{
    // The enum values serve as row and column, so their order must match the table: kQueued with
    // type 17 is row 1, column 1, group 6.
    return kHandOverGroups[int(event)][FamilyOfType(petType)];
}

void HandOverSounds::Play(Event event, int petType)
{
    ShopChance::PlaySoundOneInFour(Group(event, petType));
}
