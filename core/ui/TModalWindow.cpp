/*
 * Handles the keys, presses and messages that reach one modal layer and keeps the state of that
 * layer. Hot keys are registered and looked up through the same normalisation, so both sides meet
 * on one text. Focus child, tracked list and covering set hold plain window pointers that are
 * compared or handed on, not freed here. The layer may be without a window manager, so the manager
 * is tested for null before it is used.
 */
#include "core/ui/TModalWindow.h"

#include "core/foundation/KeyCodes.h"
#include "core/foundation/Log.h"
#include "core/foundation/TClock.h"
#include "core/foundation/TEvent.h"
#include "core/foundation/TPlatform.h"
#include "core/ui/FindDefault.h"
#include "core/ui/TButton.h"
#include "core/ui/TMessage.h"
#include "core/ui/TWindowManager.h"

namespace Velt {

namespace {

// Only a match at position 0 counts; the same prefix further along the text gives false.
bool StartsWith(const TString& text, const char* prefix)
{
    return text.Find(prefix, TStringSearchFlags(TStringSearchFlags::kAnchored), 0) == 0;
}

// Removes the modifier prefixes written at the start of a lower-case hot-key text.
TString StripModifierPrefixes(TString text)
{
    static const char* const kPrefixes[] = {"shift-", "ctrl-", "control-", "alt-"};
    // Repeats until a whole pass strips nothing, because prefixes may come in any order:
    // "alt-shift-a" loses "alt-" in the first pass and "shift-" in the second, leaving "a".
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const char* prefix : kPrefixes) {
            const int length = TString(prefix).Length();
            // The text must be longer than the prefix, so a bare "shift-" stays whole and the key
            // part does not become empty.
            if (text.Length() > length && StartsWith(text, prefix)) {
                text = text.Mid(length);
                stripped = true;
            }
        }
    }
    return text;
}

TString WithKeyPart(TString result, const TString& keyPart)
{
    // Only a single letter is raised: "a" (97) becomes "A" (97 - 32 = 65), while "5" and "escape"
    // stay as they are.
    if (keyPart.Length() == 1) {
        unsigned int code = keyPart.CharAt(0);
        if (code >= 'a' && code <= 'z') {
            code -= 'a' - 'A';
        }
        return result + code;
    }
    return result + keyPart;
}

TString ModifierPrefix(std::uint32_t modifiers)
{
    TString prefix;
    if ((modifiers & kModifierShift) != 0) {
        prefix += "shift-";
    }
    if ((modifiers & kModifierCtrl) != 0) {
        prefix += "ctrl-";
    }
    if ((modifiers & kModifierAlt) != 0) {
        prefix += "alt-";
    }
    return prefix;
}

} // namespace

VG_DEFINE_UNCREATABLE_CLASS(TModalWindow, TWindow);

TModalWindow::TModalWindow() : m_clock(TClock::Create())
{
    AddConstructionFlags(kFlagModalRoot);
}

TModalWindow::~TModalWindow()
{
    // The message has no target and names the modal by its id text, since the window itself is
    // going away.
    if (TWindowManager* manager = GetWindowManager()) {
        manager->QueueMessage(new TMessage(kModalClosed, GetIdText(), nullptr));
    }
}

bool TModalWindow::OnActivate()
{
    m_clock->Start();
    return true;
}

void TModalWindow::PostChildrenInit(TWindowStyle& style)
{
    FitToChildren();
    TWindow::PostChildrenInit(style);
}

bool TModalWindow::OnMessage(TMessage* message)
{
    if (message->GetType() == kCloseWindow) {
        return HandleCloseMessage(*message);
    }
    // Any other type is judged by its text alone, so a link may travel in a message of any of
    // those types.
    return HandleLinkMessage(*message);
}

bool TModalWindow::HandleCloseMessage(const TMessage& message)
{
    // An empty text names no modal and is left unhandled; any other text counts as handled, even
    // without a window manager.
    if (message.GetText().IsEmpty()) {
        return false;
    }
    if (TWindowManager* manager = GetWindowManager()) {
        manager->DoPopModal(message.GetText());
    }
    return true;
}

bool TModalWindow::HandleLinkMessage(const TMessage& message)
{
    static const char kLinkPrefix[] = "http=";
    if (!StartsWith(message.GetText(), kLinkPrefix)) {
        return false;
    }
    const TString address = message.GetText().Mid(TString(kLinkPrefix).Length());
    TPlatform* platform = TPlatform::GetInstance();
    // A bare "http=" leaves an empty address: nothing is opened, yet the message counts as
    // handled.
    if (!address.IsEmpty() && platform != nullptr) {
        platform->OpenURL(address);
    }
    return true;
}

bool TModalWindow::OnMouseDown(const TPoint& /*point*/)
{
    TWindowManager* manager = GetWindowManager();
    if (m_focusChild == nullptr || manager == nullptr || manager->GetFocus() == m_focusChild) {
        return false;
    }
    // A press reaches a covered modal window only through its listeners; taking the focus
    // there would send the keys (Escape, Enter) past the dialog on top to the one beneath.
    if (manager->GetTopModal() != this) {
        return false;
    }
    manager->SetFocus(m_focusChild);
    return true;
}

bool TModalWindow::OnChar(const TString& character)
{
    const unsigned int code = character.CharAt(0);
    if (code != kEnterCharacter && code != kEscapeCharacter) {
        return false;
    }
    FindDefault finder;
    Walk(finder, false);
    TWindow* button = code == kEnterCharacter ? finder.GetDefaultButton() : finder.GetCancelButton();
    // The cast relies on FindDefault handing out only TButton windows. When there is no button, or
    // Click answers false, the key goes on as kDefaultAction.
    if (button != nullptr && static_cast<TButton*>(button)->Click()) {
        return true;
    }
    TWindowManager* manager = GetWindowManager();
    // Starting at the focused window lets it and its parents see the message before this modal
    // does.
    TWindow* from = manager != nullptr && manager->GetFocus() != nullptr ? manager->GetFocus() : this;
    from->SendMessageUp(new TMessage(kDefaultAction, TString(), nullptr));
    return true;
}

bool TModalWindow::OnKeyDown(std::uint8_t key, std::uint32_t modifiers)
{
    const TString buttonName = FindHotKeyButton(key, modifiers);
    if (buttonName.IsEmpty()) {
        return false;
    }
    PressHotKeyButton(buttonName);
    // The same key press can also arrive as a character; without this it would go on to the window
    // that has the focus.
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetSwallowNextCharacter(true);
    }
    return true;
}

TString TModalWindow::FindHotKeyButton(std::uint8_t key, std::uint32_t modifiers) const
{
    const TString keyName = GetKeyName(static_cast<std::int8_t>(key));
    // The entry with the exact modifiers wins over the "@" entry: for the key "a" with shift held,
    // "shift-A" is tried first, then "@A".
    auto found = m_hotKeys.find(NormalizeHotKey(ModifierPrefix(modifiers) + keyName));
    if (found == m_hotKeys.end()) {
        found = m_hotKeys.find(NormalizeHotKey(TString("@") + keyName));
    }
    return found != m_hotKeys.end() ? found->second : TString();
}

void TModalWindow::OnFocus(TWindow* /*previous*/)
{
    TWindowManager* manager = GetWindowManager();
    // A focus child that is this window itself is skipped, since setting the focus to it would
    // lead back here.
    if (m_focusChild != nullptr && m_focusChild != this && manager != nullptr) {
        manager->SetFocus(m_focusChild);
    }
}

void TModalWindow::RegisterHotKey(const TString& key, const TString& buttonName)
{
    const TString normalized = NormalizeHotKey(key);
    // Empty names are never stored, so FindHotKeyButton can use an empty text to mean that no hot
    // key matched.
    if (buttonName.IsEmpty()) {
        m_hotKeys.erase(normalized);
    } else {
        m_hotKeys[normalized] = buttonName;
    }
}

// Modifiers are searched for one by one and written in a fixed order, so spelling and order do not
// matter: "Alt-Control-q" becomes "ctrl-alt-Q".
TString TModalWindow::NormalizeHotKey(const TString& key)
{
    TString text = key;
    text.MakeLower();
    // A lone "@" is an ordinary key; it needs a key after it to mean any modifiers.
    if (text.Length() > 1 && text.CharAt(0) == '@') {
        return WithKeyPart("@", text.Mid(1));
    }
    TString result;
    if (text.Find("shift-") >= 0) {
        result += "shift-";
    }
    if (text.Find("ctrl-") >= 0 || text.Find("control-") >= 0) {
        result += "ctrl-";
    }
    if (text.Find("alt-") >= 0) {
        result += "alt-";
    }
    return WithKeyPart(result, StripModifierPrefixes(text));
}

void TModalWindow::PressHotKeyButton(const TString& buttonName)
{
    TWindow* window = FindChild(buttonName, -1);
    // The class test makes the cast below valid, as a window of another class may bear the same
    // name.
    if (window == nullptr || !window->IsKindOf(&TButton::ClassId)) {
        LogMessage(TString::Format("ERROR: Hot key button not found. Button:'%s'", buttonName));
        return;
    }
    static_cast<TButton*>(window)->Press();
}

// ---- tasks ----

void TModalWindow::AddTask(TTask* task)
{
    m_tasks.Add(task);
}

void TModalWindow::ClearTasks()
{
    m_tasks.Clear();
}

void TModalWindow::RunTasks(int phase)
{
    m_tasks.Run(phase);
}

// ---- focus ----

void TModalWindow::SetFocusChild(TWindow* child)
{
    m_focusChild = child;
    TWindowManager* manager = GetWindowManager();
    // When the focus is elsewhere the child is only remembered, and OnFocus or OnMouseDown hands
    // it the focus later.
    if (child != nullptr && manager != nullptr && manager->GetFocus() == this) {
        manager->SetFocus(child);
    }
}

// ---- tracked windows ----

void TModalWindow::AddTrackedWindow(TWindow* window)
{
    // Keeping each window at most once lets RemoveTrackedWindow stop at the first match.
    if (!IsTrackedWindow(window)) {
        m_tracked.PushBack(window);
    }
}

void TModalWindow::RemoveTrackedWindow(TWindow* window)
{
    int left = m_tracked.Size();
    for (auto it = m_tracked.Begin(); left > 0; ++it, --left) {
        if (*it == window) {
            m_tracked.Erase(it);
            // Tells code that is walking the list that its position may no longer be valid; the
            // return is needed for the same reason, as the erased iterator must not be advanced.
            m_trackedChanged = true;
            return;
        }
    }
}

bool TModalWindow::IsTrackedWindow(const TWindow* window) const
{
    int left = m_tracked.Size();
    for (auto it = m_tracked.Begin(); left > 0; ++it, --left) {
        if (*it == window) {
            return true;
        }
    }
    return false;
}

// ---- covering ----

void TModalWindow::SetCovering(TWindow* window, bool covers)
{
    if (covers) {
        m_covering.insert(window);
    } else {
        m_covering.erase(window);
    }
    const std::uint32_t flags = GetFlags();
    // The flag follows the whole set, not this one call: with two covering children, removing one
    // leaves the flag on, and removing the second clears it.
    SetFlags(m_covering.empty() ? flags & ~std::uint32_t(kFlagCovers) : flags | kFlagCovers);
}

} // namespace Velt
