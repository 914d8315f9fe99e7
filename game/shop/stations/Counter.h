#pragma once

#include "core/foundation/TRect.h"
#include "core/foundation/TVec2.h"
#include "game/shop/stations/Station.h"

#include <memory>
#include <vector>

// Shop furniture where pets wait for people: the drop-off counter (named "counter") and the
// pick-up counter ("depository"), told apart by the name their definitions give. It runs no
// grooming job; it owns numbered pet positions, each a point where one pet sits and a flag
// saying whether a pet holds or is promised it. Callers reserve the first free position and
// release it again; the counter itself never changes a flag.
//
// People are served from the tile one to the right of the counter once it has a definition.
// While the player carries a finished pet, a box around the pointer that fits the sprite's
// rectangle (raised by 30 at the top) hits the counter, so a pet is easy to drop on it, and
// the pick-up counter outlines itself while hovered. Main thread only.
class Counter : public Station {
public:
    VG_DECLARE_CLASS(Counter);

    static constexpr std::uint32_t kCounterPriority = 7;

    // One pet position; index -1 marks the empty record (and a position whose point no
    // definition gave).
    struct PetPosition {
        Velt::TVec2 offset = Velt::TVec2(0.0f, 0.0f);
        bool reserved = false;
        int index = -1;
    };

    Counter();
    ~Counter() override;

    // The outline only on the hovered "depository" while a finished pet is carried, then the
    // sprite; never a label.
    void Draw(const Velt::TDrawSpec& spec) override;
    bool HitTest(
        const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer) override;
    void OnMouseDown(const Velt::TVec2& localPoint) override;
    // Only fetches the hover outline when it is due: a counter runs no job.
    void Update(float dt) override;
    void HandleMessage(Velt::TString message) override;
    // The station keys, then "NumCatPossitions" (above 0: the positions are cut or extended
    // to that count, kept ones unchanged) and each "CatOffset_<i>" (point and index of
    // position i). A name the database lacks changes nothing.
    void SetDefinition(const Velt::TString& name) override;

    // The first free position in number order; the empty record when there is none.
    PetPosition FindFreePosition() const;
    // The position of that number; the empty record for a number out of range.
    PetPosition GetPosition(int index) const;
    // Nothing for a number out of range.
    void SetPositionReserved(int index, bool reserved);
    int GetPositionCount() const { return int(m_positions.size()); }

    // The drawing and hit test with the answer to "does the player carry a finished pet"
    // given rather than asked of the running game mode.
    void DrawWhileCarrying(const Velt::TDrawSpec& spec, bool carryingFinishedPet);
    bool HitTestWhileCarrying(const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold,
        int layer, bool carryingFinishedPet);
    // Whether the 20 x 40 box around the point lies inside the bounds raised by 30 at the top.
    static bool BoxFitsRaisedBounds(const Velt::TRect& bounds, const Velt::TPoint& point);

    // True while the running game mode's carried pet has all its wants done.
    static bool IsCarryingFinishedPet();

private:
    std::vector<PetPosition> m_positions;
};

// The object as a counter, sharing its owners' ownership; empty for null and for anything
// that is no counter.
std::shared_ptr<Counter> CastToCounter(MouseObject* object);
