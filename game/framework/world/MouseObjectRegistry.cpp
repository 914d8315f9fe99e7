/*
 * Keeps 2D and 3D mouse objects in two maps by name and decides which one object has the mouse.
 * Each mouse event first runs UpdateHover, which picks a candidate from each map, sends the leave
 * and enter calls and settles on one winner; the event then goes to whichever of m_hovered and
 * m_hovered3D is set. A press may set m_captured, which freezes the hover until the button is
 * released, the hovered object is removed or the registry is cleared. Removing and clearing drop
 * the hover without calling OnMouseLeave.
 */
#include "game/framework/world/MouseObjectRegistry.h"

#include "core/graphics/TDrawSpec.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"

#include <algorithm>

using namespace Velt;

namespace {

// A 2D object with a threshold of its own overrides this in its HitTest, and the 3D base class
// ignores it.
const int kRegistryAlphaThreshold = 1;
const int kAllLayers = -1;

// The name itself when free, else "<name>_<n>" with the first free n from firstSuffix up;
// "" only when every n was taken (the counter wrapped back to firstSuffix).
template <typename Map>
TString FreeName(const Map& map, const TString& name, int firstSuffix)
{
    if (map.find(name) == map.end()) {
        return name;
    }
    // Counting in unsigned makes the wrap-around well defined, which the loop's end condition
    // needs. With "cat" and "cat_2" taken and firstSuffix 2, the result is "cat_3".
    unsigned suffix = static_cast<unsigned>(firstSuffix);
    do {
        const TString candidate = TString::Printf("%s_%d", name.c_str(), static_cast<int>(suffix));
        if (map.find(candidate) == map.end()) {
            return candidate;
        }
        ++suffix;
    } while (suffix != static_cast<unsigned>(firstSuffix));
    return TString();
}

template <typename Map>
TString NameOf(const Map& map, const void* object)
{
    for (const auto& entry : map) {
        // Empty entries are skipped, so asking for a null object yields the empty name and not the
        // name of an empty entry.
        if (entry.second != nullptr && entry.second.get() == object) {
            return entry.first;
        }
    }
    return TString();
}

// Erases every entry holding the object; the hovered object loses its flag silently.
template <typename Map, typename Object>
void RemoveObject(
    Map& map, std::shared_ptr<Object>& hovered, bool& captured, const std::shared_ptr<Object>& object)
{
    for (auto it = map.begin(); it != map.end();) {
        // erase returns the entry after the erased one, so the walk goes on without touching a
        // dead iterator. A null object matches the empty entries and erases those.
        it = it->second == object ? map.erase(it) : std::next(it);
    }
    if (hovered != nullptr && hovered == object) {
        hovered->SetHovered(false);
        hovered.reset();
        captured = false;
    }
}

// Whether o may take the hover from the candidate: the 2D rule lets an actor with the
// ordering flag give way to an actor drawn in front of it, then the smaller priority wins.
bool MayTakeHover(const std::shared_ptr<MouseObject>& candidate, const std::shared_ptr<MouseObject>& o)
{
    // The kind checks make the two casts below valid. Only the candidate's flag counts; when it is
    // not set, or the other actor is not in front, priority decides.
    if (candidate->IsKindOf(&GSActor::ClassId) && o->IsKindOf(&GSActor::ClassId)) {
        const auto candidateActor = std::static_pointer_cast<GSActor>(candidate);
        if (candidateActor->HasOrderingFlag()
            && GSActor::DrawsBefore(candidateActor, std::static_pointer_cast<GSActor>(o))) {
            return true;
        }
    }
    return o->GetPriority() < candidate->GetPriority();
}

bool MayTakeHover(const std::shared_ptr<MouseObject3D>& candidate, const std::shared_ptr<MouseObject3D>& o)
{
    return o->GetPriority() < candidate->GetPriority();
}

// The hovered object of one kind after a walk of its map in name order; the previous one
// keeps the hover against objects of equal rank. Empty entries are erased on the way.
template <typename Map, typename Object>
std::shared_ptr<Object> ChooseCandidate(
    Map& map, const std::shared_ptr<Object>& previous, const TPoint& point, const TDrawSpec& spec)
{
    auto isUnderPoint = [&](const std::shared_ptr<Object>& o) {
        return o->IsMouseEnabled() && o->HitTest(point, spec, kRegistryAlphaThreshold, kAllLayers);
    };
    std::shared_ptr<Object> candidate;
    // The previous object starts as the candidate, and others must beat it by rank. Two
    // overlapping objects of priority 10 therefore do not swap the hover while the mouse stays
    // over both.
    if (previous != nullptr && isUnderPoint(previous)) {
        candidate = previous;
    }
    for (auto it = map.begin(); it != map.end();) {
        if (it->second == nullptr) {
            it = map.erase(it);
            continue;
        }
        // The copy keeps the object alive, and the iterator has left its entry before the object's
        // virtual methods run, so the object may take itself out of the map there. The entry that
        // follows must stay, as the iterator already points to it.
        const std::shared_ptr<Object> o = it->second;
        ++it;
        // The rank is compared first, so an object that could not win is never hit-tested.
        if ((candidate == nullptr || MayTakeHover(candidate, o)) && isUnderPoint(o)) {
            candidate = o;
        }
    }
    return candidate;
}

// One winner between the two kinds: the smaller priority, a tie going to the 2D object.
bool TwoDimensionalWins(const std::shared_ptr<MouseObject>& candidate, const std::shared_ptr<MouseObject3D>& candidate3D)
{
    return candidate->GetPriority() <= candidate3D->GetPriority();
}

// The leave and enter calls of a change of hover within one kind.
template <typename Object>
bool MoveHover(
    const std::shared_ptr<Object>& previous, const std::shared_ptr<Object>& candidate, bool buttonDown)
{
    if (candidate == previous) {
        return false;
    }
    if (previous != nullptr) {
        // The flag changes before each handler, so an object asked within its own handler already
        // reports the new state. The old object is left before the new one is entered.
        previous->SetHovered(false);
        previous->OnMouseLeave();
    }
    if (candidate != nullptr) {
        candidate->SetHovered(true);
        candidate->OnMouseEnter(buttonDown);
    }
    return true;
}

TPoint ToPoint(const TVec2& point)
{
    // The casts cut toward zero: 3.9 becomes 3 and -0.5 becomes 0.
    return TPoint(static_cast<int>(point.x), static_cast<int>(point.y));
}

} // namespace

MouseObjectRegistry::~MouseObjectRegistry() = default;

template <typename Map, typename Object>
TString MouseObjectRegistry::AddTo(
    Map& map, const TString& name, int firstSuffix, const std::shared_ptr<Object>& object)
{
    if (object == nullptr) {
        return TString();
    }
    const TString used = FreeName(map, name, firstSuffix);
    // A free empty name is a valid key and comes back empty, so an empty result means failure only
    // when a real name was asked for.
    if (used.IsEmpty() && !name.IsEmpty()) {
        return TString();
    }
    // The object must be in the map before it looks up its name, or the search would not find it.
    // An object added as "b" and then as "a" ends up named "a", the first in name order.
    map[used] = object;
    object->UpdateNameFromRegistry(this);
    return used;
}

TString MouseObjectRegistry::Add(const TString& name, int firstSuffix, std::shared_ptr<MouseObject> object)
{
    return AddTo(m_objects, name, firstSuffix, object);
}

TString MouseObjectRegistry::Add3D(
    const TString& name, int firstSuffix, std::shared_ptr<MouseObject3D> object)
{
    return AddTo(m_objects3D, name, firstSuffix, object);
}

bool MouseObjectRegistry::AddUnnamed(std::shared_ptr<MouseObject> object)
{
    const TString name = NextDefaultName(false);
    // The name was just found free, so it is used as it stands and the suffix does not come into
    // play. A null object gives false, yet its index stays used up.
    return !Add(name, m_nextDefaultIndex, std::move(object)).IsEmpty();
}

bool MouseObjectRegistry::AddUnnamed3D(std::shared_ptr<MouseObject3D> object)
{
    const TString name = NextDefaultName(true);
    return !Add3D(name, m_nextDefaultIndex, std::move(object)).IsEmpty();
}

TString MouseObjectRegistry::NextDefaultName(bool in3DMap)
{
    TString name;
    // Both maps share the counter, but only the target map is searched. If the counter is 3 and
    // "mouseobject_3" is taken there, the result is "mouseobject_4" and the counter ends at 5.
    do {
        name = TString::Printf("mouseobject_%d", m_nextDefaultIndex);
        ++m_nextDefaultIndex;
    } while (in3DMap ? m_objects3D.count(name) != 0 : m_objects.count(name) != 0);
    return name;
}

std::weak_ptr<MouseObject> MouseObjectRegistry::Get(const TString& name)
{
    // Looking up an unknown name inserts an empty entry, which makes that name count as taken
    // until the next hover walk erases it. Use FindName or GetAt where the map must not change.
    return m_objects[name];
}

std::weak_ptr<MouseObject3D> MouseObjectRegistry::Get3D(const TString& name)
{
    return m_objects3D[name];
}

TString MouseObjectRegistry::FindName(const MouseObject* object) const
{
    return NameOf(m_objects, object);
}

TString MouseObjectRegistry::FindName3D(const MouseObject3D* object) const
{
    return NameOf(m_objects3D, object);
}

std::shared_ptr<MouseObject> MouseObjectRegistry::GetAt(int index) const
{
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    // Reached by stepping from the start, so the cost grows with the index. The result can be null
    // when the entry there is empty.
    return std::next(m_objects.begin(), index)->second;
}

bool MouseObjectRegistry::HoldsAnyObject() const
{
    // Empty entries left by Get and Get3D do not count, so this can be false while the maps are
    // not empty.
    const auto held = [](const auto& entry) { return entry.second != nullptr; };
    return std::any_of(m_objects.begin(), m_objects.end(), held)
        || std::any_of(m_objects3D.begin(), m_objects3D.end(), held);
}

void MouseObjectRegistry::Remove(const std::shared_ptr<MouseObject>& object)
{
    RemoveObject(m_objects, m_hovered, m_captured, object);
}

void MouseObjectRegistry::Remove3D(const std::shared_ptr<MouseObject3D>& object)
{
    RemoveObject(m_objects3D, m_hovered3D, m_captured, object);
}

void MouseObjectRegistry::Clear()
{
    if (m_hovered != nullptr) {
        m_hovered->SetHovered(false);
    }
    if (m_hovered3D != nullptr) {
        m_hovered3D->SetHovered(false);
    }
    m_hovered.reset();
    m_hovered3D.reset();
    m_objects.clear();
    m_objects3D.clear();
    m_captured = false;
}

void MouseObjectRegistry::UpdateHover(const TPoint& point, const TDrawSpec& spec, bool buttonDown)
{
    if (m_captured) {
        return;
    }
    // The old hover is held in a local, which keeps the object alive through its leave call even
    // if a handler removes it from the registry.
    const std::shared_ptr<MouseObject> previous = m_hovered;
    const std::shared_ptr<MouseObject> candidate =
        ApplyFrontRule(point, ChooseCandidate(m_objects, previous, point, spec));
    bool changed = MoveHover(previous, candidate, buttonDown);

    const std::shared_ptr<MouseObject3D> previous3D = m_hovered3D;
    const std::shared_ptr<MouseObject3D> candidate3D = ChooseCandidate(m_objects3D, previous3D, point, spec);
    // MoveHover stands on the left because || skips its right side once the left is true; the
    // other way round, a 2D change would suppress the 3D leave and enter calls.
    changed = MoveHover(previous3D, candidate3D, buttonDown) || changed;
    if (changed) {
        if (TWindowManager* manager = GetWindowManager()) {
            manager->SetDirty();
        }
    }

    // One winner. The loser is not kept as hovered, so it is entered again the next time it
    // is its kind's candidate.
    if (candidate != nullptr && candidate3D != nullptr) {
        // Both candidates have had their enter calls by now, and the loser only loses its flag
        // here.
        if (TwoDimensionalTakes(candidate, candidate3D)) {
            candidate3D->SetHovered(false);
            m_hovered = candidate;
            m_hovered3D.reset();
        } else {
            candidate->SetHovered(false);
            m_hovered.reset();
            m_hovered3D = candidate3D;
        }
    } else {
        m_hovered = candidate;
        m_hovered3D = candidate3D;
    }
}

std::shared_ptr<MouseObject> MouseObjectRegistry::ApplyFrontRule(
    const TPoint& point, std::shared_ptr<MouseObject> chosen) const
{
    // The rule is asked only when something was chosen, and a null answer keeps that choice. Its
    // answer is taken as it is, without another hit test.
    if (chosen == nullptr || !m_frontRule) {
        return chosen;
    }
    std::shared_ptr<MouseObject> front = m_frontRule(point, chosen);
    return front != nullptr ? front : chosen;
}

bool MouseObjectRegistry::TwoDimensionalTakes(
    const std::shared_ptr<MouseObject>& candidate, const std::shared_ptr<MouseObject3D>& candidate3D) const
{
    // The rule can only help the 2D object, and is asked only when the 3D one has the smaller
    // priority. At 10 against 10 the 2D object wins outright; at 10 against 5 the rule decides.
    return TwoDimensionalWins(candidate, candidate3D) || (m_frontOf3DRule && m_frontOf3DRule(candidate, candidate3D));
}

void MouseObjectRegistry::PeekHover(const TPoint& point, const TDrawSpec& spec, std::shared_ptr<MouseObject>& top,
    std::shared_ptr<MouseObject3D>& top3D)
{
    // No previous object is passed, so among equals the first in name order wins, which may differ
    // from the object now hovered. Flags, handlers and capture stay out of it, but empty entries
    // are still erased.
    top = ApplyFrontRule(point, ChooseCandidate(m_objects, std::shared_ptr<MouseObject>(), point, spec));
    top3D = ChooseCandidate(m_objects3D, std::shared_ptr<MouseObject3D>(), point, spec);
    if (top != nullptr && top3D != nullptr) {
        if (TwoDimensionalTakes(top, top3D)) {
            top3D.reset();
        } else {
            top.reset();
        }
    }
}

void MouseObjectRegistry::OnMouseDown(const TPoint& point, const TDrawSpec& spec)
{
    // The hover is brought up to date first, so the press goes to the object under this point even
    // if no move came before. At most one of the two hovered pointers is set afterwards.
    UpdateHover(point, spec, true);
    const TVec2 local = TransformPoint(point.x, point.y, spec.transform);
    if (const std::shared_ptr<MouseObject> hovered = m_hovered) {
        hovered->OnMouseDown(local);
        m_captured = hovered->CapturesMouse();
    }
    if (const std::shared_ptr<MouseObject3D> hovered3D = m_hovered3D) {
        hovered3D->OnMouseDown(ToPoint(local));
        m_captured = hovered3D->CapturesMouse();
    }
}

void MouseObjectRegistry::OnMouseMove(const TPoint& point, const TDrawSpec& spec, bool buttonDown)
{
    // During a capture this returns at once, so the moves keep going to the capturing object even
    // when the point has left it.
    UpdateHover(point, spec, buttonDown);
    const TVec2 local = TransformPoint(point.x, point.y, spec.transform);
    if (const std::shared_ptr<MouseObject> hovered = m_hovered) {
        hovered->OnMouseMove(local);
    }
    if (const std::shared_ptr<MouseObject3D> hovered3D = m_hovered3D) {
        hovered3D->OnMouseMove(ToPoint(local));
    }
}

void MouseObjectRegistry::OnMouseUp(const TPoint& point, const TDrawSpec& spec)
{
    // Capture must end before UpdateHover, which would otherwise return early. After a captured
    // drag from one object to another, the first gets OnMouseLeave and the second gets
    // OnMouseEnter and then OnMouseUp.
    m_captured = false;
    UpdateHover(point, spec, false);
    if (const std::shared_ptr<MouseObject> hovered = m_hovered) {
        hovered->OnMouseUp();
    }
    if (const std::shared_ptr<MouseObject3D> hovered3D = m_hovered3D) {
        hovered3D->OnMouseUp();
    }
}
