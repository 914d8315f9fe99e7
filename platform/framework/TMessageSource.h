#pragma once

#include "platform/framework/TWindowMessage.h"

#include <cstdint>

namespace Velt {

// Where the main loop takes its messages from: the window system's queue in the program,
// a scripted list in tests.
class TMessageSource {
public:
    virtual ~TMessageSource() = default;
    // Looks at the first waiting message and, with remove, takes it off the queue. False
    // (and message untouched) when nothing waits.
    virtual bool PeekMessage(TWindowMessage& message, bool remove) = 0;
    // Waits until a message may be waiting or the time has passed, whichever comes first
    // (the main loop waits here for its next frame).
    virtual void WaitForMessage(std::uint64_t timeoutMicroseconds) = 0;
};

} // namespace Velt
