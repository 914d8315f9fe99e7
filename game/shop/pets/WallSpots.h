#pragma once

// The spots on the shop's back wall where a pet thrown at it clings: each a fixed screen
// point with the rotation a pet takes there. Spot 0 stands for every number without a spot
// of its own. A flying or clinging pet is drawn inside the screen's margin of 50 pixels, so
// a spot's point near the edge shows that far in. A pet clings over the level board and the
// belt's stations: its draw depth puts it above both.
//
// A pet clings hanging from the point it strikes: its draw point (the wall pose's origin, where
// its bubble and hearts stand) lies as near the spot's point as keeps its want bubble and its
// row of hearts whole on the screen, so that a pet at a spot by the top edge hangs below it
// and one by the right edge to its left.
//
// A wall holds each pet where it shows whole and takes its own presses: a pet takes a spot
// only where its hit rectangle, hung at the point it is drawn there, overlaps the rectangle
// of no other pet flying to or clinging at the wall, nor of a pet left hanging in the air
// where it was let go (one pulled off the wall and let go where nothing took it stays where
// it clung). Stateless; any thread.

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"

#include <vector>

class WallSpots final {
public:
    VG_DECLARE_ROOT_CLASS(WallSpots);

    // No spot stands clear.
    static constexpr int kNone = -1;

    // A pet on the wall or on its way there: its spot, its hit rectangle and the reach of its
    // bubble and hearts, both relative to where it is drawn. A pet hanging loose in the air is
    // drawn at its own point, whatever its spot.
    struct Hung {
        int spot = 0;
        Velt::TRect hitArea;
        Velt::TRect overlayReach;
        bool loose = false;
        Velt::TVec2 drawnAt = Velt::TVec2(0.0f, 0.0f);
    };

    static Velt::TVec2 GetTarget(int spot);
    static Velt::TVec3 GetRotation(int spot);
    // The point inside the screen's margin nearest the point: where a pet flying or
    // clinging there is drawn.
    static Velt::TVec2 KeepInView(const Velt::TVec2& point);
    // Where a pet whose bubble and hearts reach that far around its draw point is drawn
    // clinging at the spot: the spot's point in view, moved no further than keeps that reach
    // on the screen (its left and top edge first where it is wider than the screen).
    static Velt::TVec2 GetClingPoint(int spot, const Velt::TRect& overlayReach);
    // The spot a pet with the hit rectangle takes when it is thrown at the wanted spot while
    // the others hang where they do: the wanted spot when it stands clear of them, else the
    // spot that stands clear nearest the wanted one (the lower number of two as near);
    // kNone when none does.
    static int ChooseClear(int wanted, const Hung& pet, const std::vector<Hung>& others);

private:
    WallSpots() = default;

    static bool StandsClear(const Hung& pet, const std::vector<Hung>& others);
};
