/*
 * Keeps a waiting row as two ordered lists, the seated pets and the arriving ones, and draws each
 * pet by setting its 2D offset. Enqueue puts a pet among the arriving; Update then lets Slide move
 * it on until it reaches its place, where Seat moves it to the other list. Places come from
 * IndexOf, which numbers across both lists, so a change in either can shift the target of a slide.
 */
#include "game/shop/conveyor/CatLine.h"

#include "game/shop/pets/Cat.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(CatLine);

namespace {

CatLine* g_catLine = nullptr;

bool IsEntryOf(const CatLineEntry& entry, const std::shared_ptr<Cat>& pet)
{
    return entry.pet == pet;
}

// Where the pet is drawn, relative to its position.
TVec2 DrawOffsetOf(const Cat& pet)
{
    const TVec3 position = pet.GetPosition();
    return pet.GetDrawPositionXY() - TVec2(position.x, position.y);
}

} // namespace

CatLine::CatLine()
{
    g_catLine = this;
}

CatLine::~CatLine()
{
    // A newer line may have taken over the pointer, so destroying an older one must not clear it.
    if (g_catLine == this) {
        g_catLine = nullptr;
    }
}

CatLine* CatLine::GetCurrent()
{
    return g_catLine;
}

// The pet must not be null, since its position is read here; Enqueue and Seat turn null away
// before they call this.
CatLineEntry CatLine::EntryFor(const std::shared_ptr<Cat>& pet)
{
    CatLineEntry entry;
    entry.pet = pet;
    entry.start = DrawOffsetOf(*pet);
    entry.current = entry.start;
    return entry;
}

void CatLine::RemoveEntries(std::vector<CatLineEntry>& list, const std::shared_ptr<Cat>& pet)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                   [&pet](const CatLineEntry& entry) { return IsEntryOf(entry, pet); }),
        list.end());
}

void CatLine::Enqueue(const std::shared_ptr<Cat>& given)
{
    // A copy: the caller's pointer may live in an entry that is removed here.
    const std::shared_ptr<Cat> pet = given;
    if (pet == nullptr) {
        return;
    }
    RemoveEntries(m_seated, pet);
    if (!ContainsArriving(pet)) {
        m_arriving.push_back(EntryFor(pet));
    }
}

void CatLine::Seat(const std::shared_ptr<Cat>& given)
{
    const std::shared_ptr<Cat> pet = given;
    if (pet == nullptr) {
        return;
    }
    // The pet is briefly in both lists. IndexOf searches the seated list first, so PlacePet
    // already uses the seated number although the arriving entry is erased only afterwards.
    if (!ContainsSeated(pet)) {
        m_seated.push_back(EntryFor(pet));
        PlacePet(pet);
    }
    RemoveEntries(m_arriving, pet);
}

void CatLine::Remove(const std::shared_ptr<Cat>& given)
{
    const std::shared_ptr<Cat> pet = given;
    // A null pet matches no entry, because neither list ever takes one; the seated pets are then
    // merely placed again where they belong.
    RemoveEntries(m_seated, pet);
    RemoveEntries(m_arriving, pet);
    // A copy: placing never changes the list, but the pets stay alive through it.
    const std::vector<CatLineEntry> seated = m_seated;
    for (const CatLineEntry& entry : seated) {
        PlacePet(entry.pet);
    }
}

std::shared_ptr<Cat> CatLine::Front() const
{
    if (!m_seated.empty()) {
        return m_seated.front().pet;
    }
    return m_arriving.empty() ? nullptr : m_arriving.front().pet;
}

bool CatLine::IsAbsent(const std::shared_ptr<Cat>& pet) const
{
    return !ContainsSeated(pet) && !ContainsArriving(pet);
}

bool CatLine::ContainsSeated(const std::shared_ptr<Cat>& pet) const
{
    return FindEntry(m_seated, pet).pet != nullptr;
}

bool CatLine::ContainsArriving(const std::shared_ptr<Cat>& pet) const
{
    return FindEntry(m_arriving, pet).pet != nullptr;
}

// The empty entry has a null pet, and that is what ContainsSeated and ContainsArriving test for.
CatLineEntry CatLine::FindEntry(const std::vector<CatLineEntry>& list, const std::shared_ptr<Cat>& pet)
{
    if (pet != nullptr) {
        for (const CatLineEntry& entry : list) {
            if (IsEntryOf(entry, pet)) {
                return entry;
            }
        }
    }
    return CatLineEntry();
}

int CatLine::IndexOf(const std::shared_ptr<Cat>& pet) const
{
    if (pet == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < m_seated.size(); ++i) {
        if (IsEntryOf(m_seated[i], pet)) {
            return int(i);
        }
    }
    for (std::size_t i = 0; i < m_arriving.size(); ++i) {
        if (IsEntryOf(m_arriving[i], pet)) {
            // With two pets seated, the first arriving pet has number 2, the number it keeps when
            // it sits down as the third.
            return int(m_seated.size() + i);
        }
    }
    return -1;
}

TVec2 CatLine::PlaceOf(int index) const
{
    return m_firstPosition + m_step * float(index);
}

void CatLine::PlacePet(const std::shared_ptr<Cat>& pet)
{
    const int index = IndexOf(pet);
    if (index < 0) {
        return;
    }
    const TVec2 place = PlaceOf(index);
    pet->SetOffset2D(place.x, place.y);
}

// The entry lives in the arriving list, and Seat erases it from there, so the entry must not be
// touched after either call to Seat.
bool CatLine::Slide(CatLineEntry& entry, float seconds)
{
    const TVec2 target = PlaceOf(IndexOf(entry.pet));
    // A pet that already stands at its place is seated here, before the division below could meet
    // a length of zero.
    if (entry.current.x == target.x && entry.current.y == target.y) {
        Seat(entry.pet);
        return true;
    }
    // Progress is measured from the start point, not added up over time. With start (0, 0), target
    // (60, 0) and 0.5 seconds gone, 30 units are travelled, t is 0.5 and the pet is drawn at (30,
    // 0).
    const float travelled = (entry.current - entry.start).Length() + kSlideSpeed * seconds;
    const float t = travelled / (target - entry.start).Length();
    // A slide that cannot be measured ends at the place as well.
    if (!(t < 1.0f)) {
        Seat(entry.pet);
        return true;
    }
    entry.current = entry.start * (1.0f - t) + target * t;
    entry.pet->SetOffset2D(entry.current.x, entry.current.y);
    return false;
}

void CatLine::Update(float seconds)
{
    // Each pet that was arriving is visited once, in order; one that sits down leaves the
    // list without the next being skipped.
    std::vector<std::shared_ptr<Cat>> visits;
    for (const CatLineEntry& entry : m_arriving) {
        visits.push_back(entry.pet);
    }
    for (const std::shared_ptr<Cat>& pet : visits) {
        // Each pet is looked up again because a seating earlier in this loop shifts the entries
        // and makes old iterators invalid.
        const auto found = std::find_if(m_arriving.begin(), m_arriving.end(),
            [&pet](const CatLineEntry& entry) { return IsEntryOf(entry, pet); });
        if (found != m_arriving.end()) {
            Slide(*found, seconds);
        }
        if (m_arriving.empty()) {
            return;
        }
    }
}
