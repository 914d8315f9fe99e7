#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TVec2.h"

#include <memory>
#include <vector>

class Cat;

// One pet of a waiting line: the point it slides from and the point it has reached, both as
// offsets from the pet's position (where it is drawn relative to it).
struct CatLineEntry {
    std::shared_ptr<Cat> pet;
    Velt::TVec2 start = Velt::TVec2(0.0f, 0.0f);
    Velt::TVec2 current = Velt::TVec2(0.0f, 0.0f);
};

// A short line of waiting pets drawn as a row: each pet has a numbered place, the place of
// number i being the first position plus i steps. A pet that joins slides at 60 units per
// second in a straight line from where it is drawn to its place and sits down there; when a
// pet leaves, the seated pets behind it move up at once. Seated pets are numbered first, in
// the order they sat down, then the arriving ones in the order they joined, so a sliding
// pet's place does not change while the pets ahead of it sit down.
//
// Places and slides are offsets from each pet's position: a pet is drawn at its position
// plus its place (plus the point it has reached while sliding), so a pet whose position is
// not at the origin slides from where it is drawn as well.
//
// The line keeps its pets alive. Every conveyor owns one (only the roundabout fills it); the
// last line made is the process-wide one until it is destroyed, which nothing reads. Main
// thread only.
class CatLine final {
public:
    VG_DECLARE_ROOT_CLASS(CatLine);

    static constexpr float kSlideSpeed = 60.0f;

    CatLine();
    ~CatLine();
    CatLine(const CatLine&) = delete;
    CatLine& operator=(const CatLine&) = delete;

    // The line made last; null once it is destroyed.
    static CatLine* GetCurrent();

    // The pet joins (again) at the end: it leaves the seated pets (the others stay where
    // they are) and slides from where it is drawn; a pet already arriving keeps its slide.
    void Enqueue(const std::shared_ptr<Cat>& pet);
    // The pet sits down at its place, unless it is seated already, and stops arriving.
    void Seat(const std::shared_ptr<Cat>& pet);
    // The pet leaves the line; the seated pets are placed again, closing the gap.
    void Remove(const std::shared_ptr<Cat>& pet);
    // The first seated pet, else the first arriving one, else empty.
    std::shared_ptr<Cat> Front() const;
    bool IsAbsent(const std::shared_ptr<Cat>& pet) const;
    bool ContainsSeated(const std::shared_ptr<Cat>& pet) const;
    bool ContainsArriving(const std::shared_ptr<Cat>& pet) const;
    // A copy of the pet's first entry in the list; the empty entry when it has none.
    static CatLineEntry FindEntry(const std::vector<CatLineEntry>& list, const std::shared_ptr<Cat>& pet);
    // The pet's place number; -1 when it is not in the line.
    int IndexOf(const std::shared_ptr<Cat>& pet) const;
    // Draws the pet at its place; nothing for a pet not in the line.
    void PlacePet(const std::shared_ptr<Cat>& pet);
    int GetSeatedCount() const { return int(m_seated.size()); }
    int GetArrivingCount() const { return int(m_arriving.size()); }
    // Every arriving pet slides on by the seconds, or sits down when it reaches its place.
    virtual void Update(float seconds);

    // The place of a number: first position plus that many steps.
    Velt::TVec2 PlaceOf(int index) const;
    void SetFirstPosition(const Velt::TVec2& position) { m_firstPosition = position; }
    void SetStep(const Velt::TVec2& step) { m_step = step; }
    Velt::TVec2 GetFirstPosition() const { return m_firstPosition; }
    Velt::TVec2 GetStep() const { return m_step; }
    const std::vector<CatLineEntry>& GetSeated() const { return m_seated; }
    const std::vector<CatLineEntry>& GetArriving() const { return m_arriving; }

private:
    static CatLineEntry EntryFor(const std::shared_ptr<Cat>& pet);
    static void RemoveEntries(std::vector<CatLineEntry>& list, const std::shared_ptr<Cat>& pet);
    // Moves the arriving pet one update on; true when it sat down.
    bool Slide(CatLineEntry& entry, float seconds);

    std::vector<CatLineEntry> m_seated;
    std::vector<CatLineEntry> m_arriving;
    Velt::TVec2 m_firstPosition = Velt::TVec2(0.0f, 0.0f);
    Velt::TVec2 m_step = Velt::TVec2(0.0f, 0.0f);
};
