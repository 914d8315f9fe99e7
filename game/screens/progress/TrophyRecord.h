#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TVec2.h"

#include <memory>

namespace Velt {
class TTexture;
}

class MouseObject;
class MouseObject3D;
class SpriteButton;
class TextPackage;

// One trophy of the cabinet as it shows in a state of the saved game: its icon over its
// clickable frame button at a place of the cabinet's grid, its model for the central stage
// (made inactive, in the state's skin, turned a quarter turn about x, at scale 2500), and
// under the stage its name, its description (hidden while locked) and its medal word in the
// state's colours. Every state outside 1..3 shows as locked. A value record; copies share
// the objects. The owner registers the button and draws the parts. Main thread only.
class TrophyRecord {
public:
    VG_DECLARE_ROOT_CLASS(TrophyRecord);

    // The frame images of every trophy button: up, hovered and pressed.
    struct Frames {
        std::shared_ptr<Velt::TTexture> up;
        std::shared_ptr<Velt::TTexture> hover;
        std::shared_ptr<Velt::TTexture> down;
    };

    // Where the models stand (screen x, y and depth).
    static const float kStageX;
    static const float kStageY;
    static const float kStageDepth;
    static constexpr float kModelScale = 2500.0f;

    // The trophy of index (0..23) in the state, its button and icon at the position.
    static TrophyRecord Make(int trophy, int state, const Velt::TVec2& position, const Frames& frames);

    TrophyRecord() = default;
    virtual ~TrophyRecord() = default;
    TrophyRecord(const TrophyRecord&) = default;
    TrophyRecord& operator=(const TrophyRecord&) = default;

    std::shared_ptr<MouseObject> icon;
    std::shared_ptr<MouseObject3D> model;
    std::shared_ptr<SpriteButton> button;
    std::shared_ptr<TextPackage> nameText;
    std::shared_ptr<TextPackage> descriptionText;
    std::shared_ptr<TextPackage> medalText;
};
