#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"

#include <cstdint>

namespace Velt {

class TWindow;

// Type codes of TMessage.
enum TMessageType : std::uint32_t {
    kGeneric = 0,
    kCloseWindow = 1,   // text: id text (or name) of the modal to close
    kDefaultAction = 2, // Enter or Escape without a default or cancel button
    kButtonPress = 3,   // text: the button's name
    kPressAnyKey = 4,   // "mouse:up", "key:<name>", "raw:<character>"
    kQuitNow = 5,       // ends the program when dispatched
    kModalClosed = 6,   // text: the destroyed modal's id text
    kTextEditChanged = 7,
    kCommandOnly = 8,
    kSliderValChanged = 9,
    kSliderMouseUp = 10,
    kSliderPageUp = 11,
    kSliderPageDown = 12,
    kLowMemoryWarning = 13,
    kUserMessageBase = 1000 // first code of the game's own messages
};

// The record that widgets, the window manager and scripts pass to each other: a type, a
// text (the message's name or argument) and an optional target window (not owned). Whoever
// holds a message owns it: the window manager's queue, then the window that handles it, then
// the script. Main thread only.
class TMessage {
public:
    VG_DECLARE_ROOT_FACTORY_CLASS(TMessage);

    TMessage() = default;
    TMessage(std::uint32_t type, const TString& text, TWindow* target);
    TMessage(const TMessage&) = delete;
    TMessage& operator=(const TMessage&) = delete;
    virtual ~TMessage();

    std::uint32_t GetType() const { return m_type; }
    const TString& GetText() const { return m_text; }
    TWindow* GetTarget() const { return m_target; }
    void SetTarget(TWindow* target) { m_target = target; }

private:
    std::uint32_t m_type = kGeneric;
    TString m_text;
    TWindow* m_target = nullptr;
};

} // namespace Velt
