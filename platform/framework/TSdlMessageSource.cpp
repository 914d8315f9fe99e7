/*
 * Merges SDL's events, posted messages and messages made from the clock into one stream for the
 * main loop. PeekMessage first drains SDL through the translator into the queue, then looks at the
 * queue's front, and makes a quit, hover or timer message only when the queue gives none. The
 * pointer state changes when a pointer message is taken or dropped, not when it arrives, so it
 * matches what the loop has already seen.
 */
#include "platform/framework/TSdlMessageSource.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <climits>

namespace Velt {

namespace {

std::uint64_t SdlTicks()
{
    return SDL_GetTicks64();
}

bool IsPointerMessage(TMessageKind kind)
{
    // The range test depends on the enumeration keeping the pointer kinds together, from the move
    // to the leave message; the wheel and hover messages lie inside it.
    return kind >= kMessageMouseMove && kind <= kMessageMouseLeave;
}

} // namespace

TSdlMessageSource::TSdlMessageSource(TClock clock) : m_clock(clock != nullptr ? clock : &SdlTicks)
{}

std::uint64_t TSdlMessageSource::Now() const
{
    return m_clock();
}

void TSdlMessageSource::PostMessage(const TWindowMessage& message)
{
    m_queue.push_back(message);
}

void TSdlMessageSource::PostQuit(int exitCode)
{
    // Quit is a flag beside the queue, so messages queued after this call still come before it,
    // and a second call before it is taken only replaces the exit code.
    m_quitPosted = true;
    m_quitCode = exitCode;
}

void TSdlMessageSource::AddSdlEvent(const SDL_Event& event)
{
    m_translated.clear();
    m_translator.Translate(event, m_translated);
    m_queue.insert(m_queue.end(), m_translated.begin(), m_translated.end());
}

void TSdlMessageSource::StartTimer(std::uint32_t periodMilliseconds)
{
    m_timerPeriod = periodMilliseconds;
    m_timerDue = Now() + periodMilliseconds;
}

void TSdlMessageSource::StopTimer()
{
    m_timerPeriod = 0;
}

bool TSdlMessageSource::TrackHover()
{
    m_hoverArmed = true;
    m_hoverDue = Now() + kHoverMilliseconds;
    return true;
}

bool TSdlMessageSource::TrackLeave()
{
    m_leaveArmed = true;
    // m_pointerInside starts false and turns true when a move is taken, so tracking requested
    // before the first move gets its leave message at once.
    if (!m_pointerInside) {
        m_queue.push_back(MakeMessage(kMessageMouseLeave));
    }
    return true;
}

TPoint TSdlMessageSource::GetPointerPosition() const
{
    return m_pointer;
}

int TSdlMessageSource::GetKeyFlags() const
{
    return m_translator.GetKeyFlags();
}

void TSdlMessageSource::WaitForMessage(std::uint64_t timeoutMicroseconds)
{
    // Whole milliseconds, rounded up: a wait cut short would only look again at once.
    const std::uint64_t milliseconds = (timeoutMicroseconds + 999) / 1000;
    // 1 microsecond becomes 1 millisecond and 1500 become 2; the cap keeps a very long wait within
    // the int that SDL takes.
    WaitForEvents(int(std::min<std::uint64_t>(milliseconds, std::uint64_t(INT_MAX))));
}

void TSdlMessageSource::WaitForEvents(int timeoutMilliseconds)
{
    SDL_Event event;
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0 && SDL_WaitEventTimeout(&event, timeoutMilliseconds) == 1) {
        AddSdlEvent(event);
    }
}

void TSdlMessageSource::PumpSdlEvents()
{
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        AddSdlEvent(event);
    }
}

bool TSdlMessageSource::PeekMessage(TWindowMessage& message, bool remove)
{
    PumpSdlEvents();
    return TakeQueued(message, remove) || TakeGenerated(message, remove);
}

bool TSdlMessageSource::TakeQueued(TWindowMessage& message, bool remove)
{
    while (!m_queue.empty()) {
        const TWindowMessage front = m_queue.front();
        // This runs on a peek without removal too. An armed hover stays armed here, but cannot
        // fire until a taken move puts the pointer inside again.
        if (front.kind == kMessageMouseLeave && !m_leaveArmed) {
            // Nobody asked to hear about it; the pointer is outside all the same.
            m_pointerInside = false;
            m_queue.pop_front();
            continue;
        }
        message = front;
        if (remove) {
            m_queue.pop_front();
            OnTaken(message);
        }
        return true;
    }
    return false;
}

bool TSdlMessageSource::TakeGenerated(TWindowMessage& message, bool remove)
{
    const std::uint64_t now = Now();
    if (m_quitPosted) {
        message = MakeMessage(kMessageQuit, m_quitCode);
        if (remove) {
            m_quitPosted = false;
        }
        return true;
    }
    if (m_hoverArmed && m_pointerInside && now >= m_hoverDue) {
        message = MakeMessage(kMessageMouseHover);
        message.keyFlags = m_translator.GetKeyFlags();
        message.x = m_pointer.x;
        message.y = m_pointer.y;
        if (remove) {
            m_hoverArmed = false;
        }
        return true;
    }
    if (m_timerPeriod != 0 && now >= m_timerDue) {
        message = MakeMessage(kMessageTimer);
        if (remove) {
            // Steps in whole periods, so the timer keeps its rhythm and missed periods collapse
            // into one message: due at 1000 with period 100 and taken at 1250, it is next due at
            // 1300.
            while (m_timerDue <= now) {
                m_timerDue += m_timerPeriod;
            }
        }
        return true;
    }
    return false;
}

void TSdlMessageSource::OnTaken(const TWindowMessage& message)
{
    // Generated messages do not pass through here, so a hover message arrives only if it was
    // posted, and then it neither moves the stored pointer nor disarms the tracking.
    if (!IsPointerMessage(message.kind) || message.kind == kMessageMouseHover) {
        return;
    }
    if (message.kind == kMessageMouseLeave) {
        m_pointerInside = false;
        m_hoverArmed = false;
        m_leaveArmed = false;
        return;
    }
    m_pointer = TPoint(message.x, message.y);
    if (message.kind == kMessageMouseMove) {
        m_pointerInside = true;
        // The rest time starts afresh with each move, counted from when the move is taken and not
        // from when it happened.
        if (m_hoverArmed) {
            m_hoverDue = Now() + kHoverMilliseconds;
        }
    }
}

} // namespace Velt
