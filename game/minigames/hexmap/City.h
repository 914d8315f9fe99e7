#pragma once

#include "game/framework/world/GSTileActor.h"

#include <memory>

namespace Velt {
class TTexture;
}

// A city on a corner of a hex board: a tile actor showing its owner's flag at a quarter of
// its size, the flag's pole foot (picture point (128, 230)) standing on the corner's tile,
// with an opaque black outline (shown when the player's highlight option is on). Drawn by
// the actor framework. Held by a shared pointer (SetTile needs one); main thread only.
class City final : public GSTileActor {
public:
    VG_DECLARE_CLASS(City);

    static constexpr float kFlagScale = 0.25f;
    static constexpr float kPoleFootX = 128.0f;
    static constexpr float kPoleFootY = 230.0f;

    City();

    // Stores the owner (a player index) and shows the flag picture.
    void SetOwner(int owner, std::shared_ptr<Velt::TTexture> flag);
    // -1 until SetOwner.
    int GetOwner() const { return mOwner; }

private:
    int mOwner = -1;
};
