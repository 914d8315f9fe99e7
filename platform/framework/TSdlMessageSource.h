#pragma once

#include "core/foundation/TPoint.h"
#include "platform/framework/TMessageSource.h"
#include "platform/framework/TSdlEventTranslator.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace Velt {

// The window's message queue over SDL's event queue. Posted messages and translated
// events come first, in order; then the quit message once one was posted; then the
// generated messages: a hover message when the pointer has rested in the window for
// the hover time while hover tracking is armed, and the timer message, at most one
// waiting however many periods have passed. A leave message is only delivered while
// leave tracking is armed.
class TSdlMessageSource : public TMessageSource {
public:
    using TClock = std::uint64_t (*)();
    static constexpr std::uint32_t kHoverMilliseconds = 400;

    // The clock gives milliseconds (SDL's tick count when null).
    explicit TSdlMessageSource(TClock clock = nullptr);

    bool PeekMessage(TWindowMessage& message, bool remove) override;
    // Waits for an SDL event (taken into the queue) or the time, in whole milliseconds.
    void WaitForMessage(std::uint64_t timeoutMicroseconds) override;

    void PostMessage(const TWindowMessage& message);
    void PostQuit(int exitCode);
    // A translated SDL event joins the queue (events of the SDL queue come this way too).
    void AddSdlEvent(const SDL_Event& event);

    // The window timer: one timer message per period; 0 stops it.
    void StartTimer(std::uint32_t periodMilliseconds);
    void StopTimer();

    // Pointer tracking: one hover message after the pointer rests in the window, one
    // leave message when it leaves (at once when it is already outside). Both end with
    // the leave message.
    bool TrackHover();
    bool TrackLeave();

    // Where the last pointer message taken put the pointer, in window pixels, and the
    // Shift and Ctrl state the keyboard left.
    TPoint GetPointerPosition() const;
    int GetKeyFlags() const;

    // Blocks until SDL has an event or the time has passed (a minimised window draws
    // nothing and must not spin).
    void WaitForEvents(int timeoutMilliseconds);

private:
    std::uint64_t Now() const;
    void PumpSdlEvents();
    bool TakeQueued(TWindowMessage& message, bool remove);
    bool TakeGenerated(TWindowMessage& message, bool remove);
    void OnTaken(const TWindowMessage& message);

    TClock m_clock;
    TSdlEventTranslator m_translator;
    std::vector<TWindowMessage> m_translated;
    std::deque<TWindowMessage> m_queue;
    bool m_quitPosted = false;
    int m_quitCode = 0;

    std::uint32_t m_timerPeriod = 0;
    std::uint64_t m_timerDue = 0;

    bool m_pointerInside = false;
    bool m_hoverArmed = false;
    bool m_leaveArmed = false;
    std::uint64_t m_hoverDue = 0;
    TPoint m_pointer;
};

} // namespace Velt
