#pragma once

#include "platform/framework/TWindowMessage.h"

namespace Velt {

// When the main loop draws a frame: whenever no message waits, and after every second
// consecutive timer message, so that a steady stream of messages still lets about two
// frames a second through with the 250 ms window timer.
class TFrameRule {
public:
    // A message was taken; true when a frame is due after it.
    bool OnMessage(TMessageKind kind);
    // The queue was empty: a frame is drawn and the timer count starts again.
    void OnIdle();

private:
    int m_consecutiveTimers = 0;
};

} // namespace Velt
