#pragma once

#include "core/foundation/TString.h"

#include <vector>

// A list of text commands stamped with times (seconds on the owner's clock), kept in the
// order they were added. The queue never forgets an event: a window asks it once per tick
// for the commands that fall between its previous and its new clock time and runs them in
// order. Plain value; main thread only.
class TimedEventQueue {
public:
    struct Event {
        float time;
        Velt::TString command;
    };

    void Add(float time, const Velt::TString& command);
    // The smallest event time strictly after t; -1 when there is none.
    float NextTimeAfter(float t) const;
    bool HasEventAfter(float t) const { return NextTimeAfter(t) >= 0.0f; }
    // The commands of the events with from < time <= to, in the order they were added; a
    // window that runs backwards (to < from) gets the same half-open window with the bounds
    // swapped.
    std::vector<Velt::TString> GetDue(float from, float to) const;

    const std::vector<Event>& GetEvents() const { return m_events; }

private:
    std::vector<Event> m_events;
};
