#pragma once

#include "platform/framework/TWindowMessage.h"

namespace Velt {

// Where the main loop takes its messages from: the window system's queue in the program,
// a scripted list in tests.
class TMessageSource {
public:
    virtual ~TMessageSource() = default;
    // Looks at the first waiting message and, with remove, takes it off the queue. False
    // (and message untouched) when nothing waits.
    virtual bool PeekMessage(TWindowMessage& message, bool remove) = 0;
};

} // namespace Velt
