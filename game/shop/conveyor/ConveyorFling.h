#pragma once

#include "core/foundation/ClassIdentity.h"

// Whether a cat riding a belt is flung off against the wall as its tray starts a straight
// run: one chance in N, N falling with the level played and lower above speed factor 2; at
// factor 1 only in hard mode, never below factor 1 nor before the level at index 2. Only
// cats (types 0 to 7) whose burrito wrap is not done fly, and only off the runs to the
// points 1, 3, 6 and 8, which face the wall spots 5, 6, 7 and 8. Stateless; any thread.
class ConveyorFling final {
public:
    VG_DECLARE_ROOT_CLASS(ConveyorFling);

    static constexpr float kThrowSpeed = 4.0f;

    // What is known when a run starts.
    struct Facts {
        float speedFactor = 1.0f;
        bool hardMode = false;
        int petType = 0;
        bool burritoDone = false;
        int targetPoint = 0;
        // The draw modulo Chance; 0 hits.
        unsigned roll = 1;
    };

    // N of the one chance in N at the level and speed; 0 when no cat is flung at all, so
    // that no number is drawn.
    static int Chance(int playLevel, float speedFactor);
    // The wall spot the cat flies to; -1 when it stays on its tray.
    static int WallSpot(const Facts& facts);

private:
    ConveyorFling() = default;
};
