/*
 * One switch sends each SDL event to a small translator, which appends its messages to the
 * caller's vector in the order they should be read. Keyboard events also store the modifier mask,
 * and motion and button events the pointer position; later messages are filled from that stored
 * state, so events must be fed in the order SDL delivered them. Characters arrive by two routes:
 * text input gives the printable ones, key presses the ones SynthesizedCharacter returns.
 * Activation is worked out from two remembered flags, focus and minimized.
 */
#include "platform/framework/TSdlEventTranslator.h"

#include "core/foundation/KeyCodes.h"
#include "core/foundation/Utf8.h"
#include "platform/framework/SdlKeys.h"

#include <SDL2/SDL_events.h>

namespace Velt {

namespace {

constexpr int kWheelDeltaPerNotch = 120;

bool HasShift(unsigned int modifiers)
{
    return (modifiers & KMOD_SHIFT) != 0;
}

bool HasCtrl(unsigned int modifiers)
{
    return (modifiers & KMOD_CTRL) != 0;
}

bool HasAlt(unsigned int modifiers)
{
    return (modifiers & KMOD_ALT) != 0;
}

// Alt is left out here; key messages carry it separately in altContext. The SDL masks cover the
// left and right keys, so either one sets the flag.
int KeyFlagsOf(unsigned int modifiers)
{
    return (HasShift(modifiers) ? kKeyFlagShift : 0) | (HasCtrl(modifiers) ? kKeyFlagCtrl : 0);
}

// Code points from 0x10000 up need two messages, high surrogate first. For U+1F600 the offset is
// 0xF600, which gives 0xD800 + 0x3D = 0xD83D and then 0xDC00 + 0x200 = 0xDE00.
void AppendUtf16(unsigned int codePoint, int keyFlags, std::vector<TWindowMessage>& out)
{
    TWindowMessage message = MakeMessage(kMessageChar);
    message.keyFlags = keyFlags;
    if (codePoint < 0x10000) {
        message.value = static_cast<int>(codePoint);
        out.push_back(message);
        return;
    }
    const unsigned int offset = codePoint - 0x10000;
    message.value = static_cast<int>(0xD800 + (offset >> 10));
    out.push_back(message);
    message.value = static_cast<int>(0xDC00 + (offset & 0x3FF));
    out.push_back(message);
}

} // namespace

int TSdlEventTranslator::GetKeyFlags() const
{
    return KeyFlagsOf(m_modifiers);
}

// Key, synthesized character, wheel and leave messages are built here too, so they report the
// position of the last motion or button event.
TWindowMessage TSdlEventTranslator::PointerMessage(TMessageKind kind) const
{
    TWindowMessage message = MakeMessage(kind);
    message.keyFlags = KeyFlagsOf(m_modifiers);
    message.x = m_pointerX;
    message.y = m_pointerY;
    return message;
}

void TSdlEventTranslator::Translate(const SDL_Event& event, std::vector<TWindowMessage>& out)
{
    switch (event.type) {
    case SDL_QUIT:
        // SDL's handlers of SIGINT and SIGTERM post it (the window's close button does not:
        // the video start tells SDL so).
        out.push_back(MakeMessage(kMessageEndRequest));
        break;
    case SDL_KEYDOWN:
        TranslateKey(event.key, true, out);
        break;
    case SDL_KEYUP:
        TranslateKey(event.key, false, out);
        break;
    case SDL_TEXTINPUT:
        TranslateText(event.text.text, out);
        break;
    case SDL_MOUSEMOTION:
        // The position must be stored first, because PointerMessage reads it from the members.
        m_pointerX = event.motion.x;
        m_pointerY = event.motion.y;
        out.push_back(PointerMessage(kMessageMouseMove));
        break;
    case SDL_MOUSEBUTTONDOWN:
        TranslateButton(event.button, true, out);
        break;
    case SDL_MOUSEBUTTONUP:
        TranslateButton(event.button, false, out);
        break;
    case SDL_MOUSEWHEEL:
        TranslateWheel(event.wheel, out);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window, out);
        break;
    case SDL_DISPLAYEVENT:
        out.push_back(MakeMessage(kMessageDisplayChange));
        break;
    default:
        break;
    }
}

void TSdlEventTranslator::TranslateKey(
    const SDL_KeyboardEvent& key, bool down, std::vector<TWindowMessage>& out)
{
    // Stored before the key is mapped, so a key without a virtual-key code still updates the
    // modifiers that later pointer and text messages use.
    m_modifiers = key.keysym.mod;
    const int virtualKey
        = SdlKeyToVirtualKey(key.keysym.sym, key.keysym.scancode, (m_modifiers & KMOD_NUM) != 0);
    if (virtualKey == 0) {
        return;
    }
    const bool alt = HasAlt(m_modifiers);
    const bool ctrl = HasCtrl(m_modifiers);
    // Alt without Ctrl (Ctrl+Alt types characters on many layouts) and F10 make the
    // system-key messages that menus and window commands listen to.
    const bool systemKey = (alt && !ctrl) || virtualKey == kVkF1 + 9;
    TWindowMessage message = PointerMessage(systemKey ? (down ? kMessageSysKeyDown : kMessageSysKeyUp)
                                                      : (down ? kMessageKeyDown : kMessageKeyUp));
    message.value = virtualKey;
    // This is the plain Alt state, not the system-key choice: F10 alone is a system key with it
    // false, while Ctrl+Alt+Q is an ordinary key with it true.
    message.altContext = alt;
    message.extended = IsExtendedSdlKey(key.keysym.sym);
    out.push_back(message);

    if (!down) {
        return;
    }
    // The character goes out after its key press. Auto-repeat arrives as further SDL_KEYDOWN
    // events, so a held key produces the pair again each time.
    const int character = SynthesizedCharacter(virtualKey, ctrl, alt);
    if (character != 0) {
        TWindowMessage typed = PointerMessage(kMessageChar);
        typed.value = character;
        typed.extended = message.extended;
        out.push_back(typed);
    }
}

void TSdlEventTranslator::TranslateText(const char* text, std::vector<TWindowMessage>& out) const
{
    // With Alt alone held, a key press is a command, not typing.
    if (HasAlt(m_modifiers) && !HasCtrl(m_modifiers)) {
        return;
    }
    const int keyFlags = KeyFlagsOf(m_modifiers);
    for (const char* at = text; *at != '\0';) {
        const int bytes = Utf8SequenceBytes(at);
        const unsigned int codePoint = DecodeUtf8Char(at);
        // A sequence length of zero still advances one byte, otherwise malformed text would loop
        // here forever.
        at += bytes > 0 ? bytes : 1;
        // Control characters come from the key presses themselves.
        if (codePoint < 0x20 || codePoint == 0x7F) {
            continue;
        }
        AppendUtf16(codePoint, keyFlags, out);
    }
}

void TSdlEventTranslator::TranslateButton(
    const SDL_MouseButtonEvent& button, bool down, std::vector<TWindowMessage>& out)
{
    m_pointerX = button.x;
    m_pointerY = button.y;
    // Even clicks of a fast series are double clicks and odd ones plain presses: clicks 1, 2, 3, 4
    // give down, double, down, double. The extra buttons ignore this and send a plain down every
    // time.
    const bool doubleClick = down && button.clicks >= 2 && button.clicks % 2 == 0;
    TMessageKind kind = kMessageNone;
    int buttonFlag = 0;
    switch (button.button) {
    case SDL_BUTTON_LEFT:
        kind = down ? (doubleClick ? kMessageLeftDoubleClick : kMessageLeftDown) : kMessageLeftUp;
        break;
    case SDL_BUTTON_RIGHT:
        kind = down ? (doubleClick ? kMessageRightDoubleClick : kMessageRightDown) : kMessageRightUp;
        break;
    case SDL_BUTTON_MIDDLE:
        kind = down ? (doubleClick ? kMessageMiddleDoubleClick : kMessageMiddleDown) : kMessageMiddleUp;
        break;
    case SDL_BUTTON_X1:
        kind = down ? kMessageExtraDown : kMessageExtraUp;
        buttonFlag = kKeyFlagExtraButton1;
        break;
    case SDL_BUTTON_X2:
        kind = down ? kMessageExtraDown : kMessageExtraUp;
        buttonFlag = kKeyFlagExtraButton2;
        break;
    default:
        // An unknown button sends no message, but its position has already been stored.
        return;
    }
    TWindowMessage message = PointerMessage(kind);
    message.keyFlags |= buttonFlag;
    out.push_back(message);
}

void TSdlEventTranslator::TranslateWheel(
    const SDL_MouseWheelEvent& wheel, std::vector<TWindowMessage>& out) const
{
    int notches = wheel.y;
    // With flipped (natural) scrolling SDL reports the opposite sign, so negating it restores the
    // wheel's physical direction. A flipped y of -2 becomes 2 notches and a value of 240.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
    // Sideways scrolling is another message on other systems; the engine has no use for it.
    if (notches == 0) {
        return;
    }
    TWindowMessage message = PointerMessage(kMessageWheel);
    message.value = notches * kWheelDeltaPerNotch;
    out.push_back(message);
}

void TSdlEventTranslator::TranslateWindowEvent(
    const SDL_WindowEvent& window, std::vector<TWindowMessage>& out)
{
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        out.push_back(MakeMessage(kMessageClose));
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_focused = true;
        // Focus gained while minimized is reported as inactive; the restore event then sends the
        // activation, since m_focused is already set.
        out.push_back(MakeMessage(kMessageActivate, m_minimized ? 0 : 1));
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m_focused = false;
        out.push_back(MakeMessage(kMessageActivate, 0));
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        m_minimized = true;
        out.push_back(MakeMessage(kMessageActivate, 0));
        break;
    case SDL_WINDOWEVENT_RESTORED:
        m_minimized = false;
        // Without focus, only the flag is cleared and the next focus gain activates. SDL also
        // sends this event when a maximized window returns to normal size, so an active window may
        // report 1 again.
        if (m_focused) {
            out.push_back(MakeMessage(kMessageActivate, 1));
        }
        break;
    case SDL_WINDOWEVENT_LEAVE:
        out.push_back(PointerMessage(kMessageMouseLeave));
        break;
    default:
        break;
    }
}

} // namespace Velt
