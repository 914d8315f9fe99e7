#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TColor.h"
#include "game/minigames/hexmap/BoardEdge.h"

#include <memory>

namespace Velt {
class TDrawSpec;
class TSprite;
} // namespace Velt

class FloorGrid;

// A road along an edge of a hex board: the plank picture "minigames/sct/road.png", centred
// on the middle of the edge and turned along it, tinted with its owner's colour. Not a mouse
// object. SetEnds takes points that are valid tiles of the grid; it does not test them.
// Held by a shared pointer; main thread only.
class Road : public std::enable_shared_from_this<Road> {
public:
    VG_DECLARE_ROOT_CLASS(Road);

    static constexpr const char* kPicture = "minigames/sct/road.png";

    // Ends and owner -1.
    Road();
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;
    virtual ~Road() = default;

    // The sprite under spec (all layers).
    virtual void Draw(const Velt::TDrawSpec& spec);

    // Stores the ends and lays the picture from the middle of the two tiles' positions,
    // turned by the angle of the line from the second end to the first.
    void SetEnds(int x1, int y1, int x2, int y2, const std::shared_ptr<FloorGrid>& grid);
    // Stores the owner (a player index) and tints the picture.
    void SetOwner(int owner, const Velt::TColor& tint);

    // The edge between the two ends (-1s until SetEnds).
    BoardEdge GetEdge() const { return BoardEdge{mX1, mY1, mX2, mY2}; }
    int GetOwner() const { return mOwner; }
    const std::shared_ptr<Velt::TSprite>& GetSprite() const { return mSprite; }

private:
    int mX1 = -1;
    int mY1 = -1;
    int mX2 = -1;
    int mY2 = -1;
    int mOwner = -1;
    std::shared_ptr<Velt::TSprite> mSprite;
};
