/*
 * Implements a station with numbered places for pets that reacts differently while the player
 * carries a pet whose wants are all done. Draw and HitTest ask the running game mode for that
 * state and pass it on to their WhileCarrying variants, which depend only on the flag they are
 * given. SetDefinition fills the places; callers then look for a free one and reserve it by index
 * in a separate step.
 */
#include "game/shop/stations/Counter.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/DataObject.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_CLASS_KINDS(Counter, Station, GSTileActor, GSActor, MouseObject);

namespace {

// Half the width and height of the box around the pointer that must fit the counter.
constexpr long long kBoxHalfWidth = 10;
constexpr long long kBoxHalfHeight = 20;
// How far above the counter's sprite the box may reach.
constexpr long long kRaisedTop = 30;

// Only a pet has wants; a carried 3D object that is no pet is never finished.
bool HasAllWantsDone(MouseObject3D& object)
{
    return object.IsKindOf(&Cat::ClassId) && static_cast<Cat&>(object).AreAllWantsDone();
}

} // namespace

Counter::Counter()
{
    SetPriority(kCounterPriority);
    ClearApproachOffsets();
    // This offset holds only until a definition is applied, which replaces it with (1, 0).
    AddApproachOffset(2, 2);
    GetTimerSprite()->SetVisible(false);
}

Counter::~Counter() = default;

// Without a running game mode or a carried pet the answer is false, so the counter then draws and
// hit-tests in the ordinary way.
bool Counter::IsCarryingFinishedPet()
{
    const GameMode1* mode = GameMode1::GetRunning();
    const std::shared_ptr<MouseObject3D> pet = mode != nullptr ? mode->GetCarriedPet() : nullptr;
    return pet != nullptr && HasAllWantsDone(*pet);
}

void Counter::Draw(const TDrawSpec& spec)
{
    DrawWhileCarrying(spec, IsCarryingFinishedPet());
}

void Counter::DrawWhileCarrying(const TDrawSpec& spec, bool carryingFinishedPet)
{
    if (!IsActive() || !IsRendererDrawing()) {
        return;
    }
    const TDrawSpec scaled = ScaledByDrawScale(spec);
    ApplyTransform();
    // The outline is limited to the counter named "depository", and it is drawn before the sprite
    // with the same scaled spec so that the two match in size.
    if (GetName() == "depository" && IsHovered() && carryingFinishedPet) {
        DrawOutline(scaled);
    }
    GetSprite()->Draw(scaled, -1);
}

bool Counter::HitTest(const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer)
{
    return HitTestWhileCarrying(point, spec, alphaThreshold, layer, IsCarryingFinishedPet());
}

bool Counter::HitTestWhileCarrying(
    const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer, bool carryingFinishedPet)
{
    ApplyTransform();
    // A finished pet in hand makes the target more generous: a box around the pointer inside the
    // raised bounds is enough, even over transparent pixels. When the box does not fit, the usual
    // pixel test still decides.
    if (carryingFinishedPet) {
        TRect bounds;
        GetSprite()->GetBounds(bounds, spec, layer);
        if (BoxFitsRaisedBounds(bounds, point)) {
            return true;
        }
    }
    return GetSprite()->HitTest(point, spec, alphaThreshold, layer);
}

// With bounds from (100, 200) to (180, 260), the pointer passes for x from 110 to 170 and y from
// 190 to 240, so it may be up to 10 above the sprite's top. A sprite narrower than 20 never
// passes. The long long arithmetic keeps the added margins from overflowing at extreme pointer
// coordinates.
bool Counter::BoxFitsRaisedBounds(const TRect& bounds, const TPoint& point)
{
    const long long x = point.x;
    const long long y = point.y;
    return x - kBoxHalfWidth >= bounds.left && x + kBoxHalfWidth <= bounds.right
        && y - kBoxHalfHeight >= bounds.top - kRaisedTop && y + kBoxHalfHeight <= bounds.bottom;
}

void Counter::OnMouseDown(const TVec2&) {}

void Counter::Update(float)
{
    UpdateOutline();
}

void Counter::HandleMessage(TString) {}

void Counter::SetDefinition(const TString& name)
{
    const std::shared_ptr<DataObject> definition = FindDefinition(name);
    // An unknown name returns before anything changes, so the places and the approach offset stay
    // as they were.
    if (definition == nullptr) {
        return;
    }
    Station::SetDefinition(name);
    const int count = definition->HasValue("NumCatPossitions") ? definition->GetInt("NumCatPossitions") : 0;
    if (count > 0) {
        // The cap bounds the allocation whatever number the data holds. With a count of 3 but no
        // "CatOffset_1", place 1 still exists and keeps the offset and index it had. Resizing also
        // keeps the reservations of places that were there before.
        m_positions.resize(std::size_t(std::min(count, DataObject::kMaxNumberedKeys)));
        for (std::size_t i = 0; i < m_positions.size(); ++i) {
            const TString key = TString::Format("CatOffset_%d", int(i));
            if (definition->HasValue(key)) {
                m_positions[i].offset = definition->GetVec2(key);
                m_positions[i].index = int(i);
            }
        }
    }
    // This follows Station::SetDefinition, so the offset set here stands whatever the base call
    // did to the list.
    ClearApproachOffsets();
    AddApproachOffset(1, 0);
}

// The result is a copy and nothing is reserved by the search: a second call returns the same place
// unless SetPositionReserved was called in between. When every place is taken, a default
// PetPosition comes back.
Counter::PetPosition Counter::FindFreePosition() const
{
    for (const PetPosition& position : m_positions) {
        if (!position.reserved) {
            return position;
        }
    }
    return PetPosition();
}

Counter::PetPosition Counter::GetPosition(int index) const
{
    if (index < 0 || index >= GetPositionCount()) {
        return PetPosition();
    }
    return m_positions[std::size_t(index)];
}

void Counter::SetPositionReserved(int index, bool reserved)
{
    if (index >= 0 && index < GetPositionCount()) {
        m_positions[std::size_t(index)].reserved = reserved;
    }
}

std::shared_ptr<Counter> CastToCounter(MouseObject* object)
{
    if (object == nullptr || !object->IsKindOf(&Counter::ClassId)) {
        return nullptr;
    }
    // The kind check above makes the static cast valid. An object that no shared pointer owns
    // gives an empty result here instead of an exception.
    return std::static_pointer_cast<Counter>(object->weak_from_this().lock());
}
