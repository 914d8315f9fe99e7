/*
 * Builds SDL events by hand and puts them into SDL's queue. The public functions each fill in one
 * event, starting from a zeroed SDL_Event so that unset fields are 0, and hand it to Push, which
 * is the one place that touches the queue. Their result tells whether the event was queued, not
 * whether it was handled.
 */
#include "platform/framework/SdlInputInjection.h"

#include "core/foundation/TEvent.h"
#include "platform/framework/SdlKeys.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace Velt {

namespace {

bool Push(SDL_Event event)
{
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        return false;
    }
    event.common.timestamp = SDL_GetTicks();
    // SDL_PushEvent gives 1 when the event is queued, 0 when an event filter drops it and a
    // negative value on error; only 1 counts as success.
    return SDL_PushEvent(&event) == 1;
}

Uint16 SdlModifiers(int modifiers)
{
    return static_cast<Uint16>(((modifiers & kModifierShift) != 0 ? KMOD_LSHIFT : 0)
        | ((modifiers & kModifierCtrl) != 0 ? KMOD_LCTRL : 0)
        | ((modifiers & kModifierAlt) != 0 ? KMOD_LALT : 0));
}

SDL_Event ButtonEvent(bool down, int x, int y)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    return event;
}

} // namespace

bool PushSdlPointerMove(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return Push(event);
}

bool PushSdlLeftButton(bool down, int x, int y)
{
    return Push(ButtonEvent(down, x, y));
}

bool PushSdlKey(bool down, int virtualKey, int modifiers)
{
    // Numeric pad digits have no entry in the reverse lookup, so they end up refused here.
    const SDL_Keycode key = VirtualKeyToSdlKey(virtualKey);
    if (key == SDLK_UNKNOWN) {
        return false;
    }
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = SdlModifiers(modifiers);
    return Push(event);
}

bool PushSdlText(const char* text)
{
    SDL_Event event{};
    // The terminating zero needs a byte as well. Longer text is refused whole, because cutting it
    // could split a UTF-8 character.
    if (std::strlen(text) >= sizeof(event.text.text)) {
        return false;
    }
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    return Push(event);
}

bool PushSdlCloseRequest()
{
    return Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
}

bool PushSdlEndRequest()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    return Push(event);
}

bool PushSdlFocusChange(bool focused)
{
    return Push(WindowEvent(focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST));
}

} // namespace Velt
