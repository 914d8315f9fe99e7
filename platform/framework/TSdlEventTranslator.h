#pragma once

#include "platform/framework/TWindowMessage.h"

#include <vector>

// SDL's event types, only declared: the translator's source includes SDL, the users of
// this header (the framework's public one among them) need not.
union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseWheelEvent;
struct SDL_WindowEvent;

namespace Velt {

// Turns SDL events into window messages: keys into key or system-key messages with
// virtual-key codes (plus the characters that SDL's text input leaves out), typed text
// into UTF-16 character messages, pointer events into button, move and wheel messages,
// and window events into close, activation, leave and display-change messages. It keeps
// the modifier state of the keyboard events it has seen, so pointer messages carry the
// same Shift and Ctrl state as a key event would.
class TSdlEventTranslator {
public:
    // Appends the messages of one event to out (none for events the engine ignores).
    void Translate(const SDL_Event& event, std::vector<TWindowMessage>& out);

    // Shift (1) and Ctrl (2) as the last keyboard event left them.
    int GetKeyFlags() const;

private:
    void TranslateKey(const SDL_KeyboardEvent& key, bool down, std::vector<TWindowMessage>& out);
    void TranslateText(const char* text, std::vector<TWindowMessage>& out) const;
    void TranslateButton(const SDL_MouseButtonEvent& button, bool down, std::vector<TWindowMessage>& out);
    void TranslateWheel(const SDL_MouseWheelEvent& wheel, std::vector<TWindowMessage>& out) const;
    void TranslateWindowEvent(const SDL_WindowEvent& window, std::vector<TWindowMessage>& out);
    TWindowMessage PointerMessage(TMessageKind kind) const;

    unsigned int m_modifiers = 0;
    bool m_focused = false;
    bool m_minimized = false;
    int m_pointerX = 0;
    int m_pointerY = 0;
};

} // namespace Velt
