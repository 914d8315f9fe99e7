/*
 * Keeps a process-wide set of listeners, where adding one twice has no further effect, and calls
 * each on close.
 */
#include "core/sound/TCloseListener.h"

#include <set>

namespace Velt {

namespace {

std::set<TCloseListener*>& Listeners()
{
    static std::set<TCloseListener*> listeners;
    return listeners;
}

} // namespace

TCloseListener::~TCloseListener() = default;

void AddCloseListener(TCloseListener* listener)
{
    if (listener != nullptr) {
        Listeners().insert(listener);
    }
}

void RemoveCloseListener(TCloseListener* listener)
{
    Listeners().erase(listener);
}

void RunCloseHandlers()
{
    auto& listeners = Listeners();
    for (auto it = listeners.begin(); it != listeners.end();) {
        TCloseListener* listener = *it;
        // Advance before the call: a listener that removes itself invalidates its own set iterator
        // only.
        ++it;
        listener->OnClose();
    }
}

} // namespace Velt
