/*
 * Keeps time-stamped commands unsorted and answers each question by scanning the whole list;
 * asking removes nothing.
 */
#include "game/framework/effects/TimedEventQueue.h"

#include <utility>

using Velt::TString;

void TimedEventQueue::Add(float time, const TString& command)
{
    m_events.push_back(Event{time, command});
}

float TimedEventQueue::NextTimeAfter(float t) const
{
    bool found = false;
    float next = -1.0f;
    for (const Event& event : m_events) {
        if (event.time > t && (!found || event.time < next)) {
            next = event.time;
            found = true;
        }
    }
    return next;
}

std::vector<TString> TimedEventQueue::GetDue(float from, float to) const
{
    if (to < from) {
        std::swap(from, to);
    }
    std::vector<TString> due;
    for (const Event& event : m_events) {
        // With one bound open, ticks that share a bound return an event once: 1.5 belongs to
        // 1.0..1.5, not to 1.5..2.0.
        if (event.time > from && event.time <= to) {
            due.push_back(event.command);
        }
    }
    return due;
}
