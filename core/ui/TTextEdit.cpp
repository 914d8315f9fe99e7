/*
 * Keeps the edited text and cursor apart from what is displayed. Edits change m_text and m_cursor,
 * then UpdateDisplay composes the visible string with stars or a cursor tag and hands it to the
 * base class. The animation calls the same function, which is how the cursor blinks without any
 * input. Fields under one modal share a list of plain pointers, joined as soon as a modal parent
 * can be found and left in the destructor. FilterInput is the virtual gate that typed characters,
 * cursor moves and pastes pass.
 */
#include "core/ui/TTextEdit.h"

#include "core/foundation/TClock.h"
#include "core/foundation/TEvent.h"
#include "core/foundation/TPlatform.h"
#include "core/ui/TMessage.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowStyle.h"
#include "core/ui/TextSpider.h"
#include "core/ui/text/TTextGraphic.h"

#include <algorithm>

namespace Velt {

namespace {

const int kAnimIntervalMs = 200;
const int kAnimMode = 1;
// Within each 800 ms the cursor is hidden from 0 to 400 and visible from 401 to 799.
const std::uint32_t kBlinkPeriodMs = 800;
const std::uint32_t kBlinkHiddenMs = 400;
const int kDefaultMaxLength = 10;

const unsigned int kCharBackspace = 8;
const unsigned int kCharTab = 9;
const unsigned int kCharEnter = 13;
const unsigned int kCharEscape = 27;
const unsigned int kFirstPrintable = 0x20;
const unsigned int kLastAscii = 0x7F;

const std::uint8_t kKeyLeftByte = static_cast<std::uint8_t>(kKeyLeft);
const std::uint8_t kKeyRightByte = static_cast<std::uint8_t>(kKeyRight);
const std::uint8_t kKeyDeleteByte = static_cast<std::uint8_t>(kKeyDelete);
const std::uint8_t kKeyPasteByte = static_cast<std::uint8_t>(kKeyPaste);
const std::uint8_t kKeyV = 'V';
// Key codes from here up are not the field's (function and other special keys).
const std::uint8_t kFirstForeignKey = 0x5B;

TString Stars(int count)
{
    TString stars;
    for (int i = 0; i < count; ++i) {
        stars.AppendChar('*');
    }
    return stars;
}

} // namespace

VG_DEFINE_FACTORY_CLASS(TTextEdit, TText);

const char* const TTextEdit::kMarkupCharacters = "<>";

TTextEdit::TTextEdit() : m_blinkClock(TClock::Create())
{
    AddConstructionFlags(kFlagTakesFocus);
    m_blinkClock->Reset();
    m_blinkClock->Start();
}

TTextEdit::~TTextEdit()
{
    // The group holds plain pointers, so the field must take itself out or the others would step
    // onto a destroyed window when Tab is pressed.
    LeaveGroup();
}

bool TTextEdit::OnActivate()
{
    EnsureGroup();
    return true;
}

void TTextEdit::Init(TWindowStyle& style)
{
    // This does nothing while the field has no modal parent, which is why activation, drawing and
    // key presses try again.
    EnsureGroup();
    const bool password = style.GetBool("password", false);
    const int maxLength = style.GetInt("length", kDefaultMaxLength);
    const TString ignore = style.GetString("ignore", TString());
    m_utf8 = style.GetBool("utf8", true);

    TWindowManager* manager = GetWindowManager();
    // The flag is off while the base Init resolves the label, so a label such as "#a" stays as
    // written. The returned value is put back afterwards, so other windows keep their look-up.
    const bool stringTable = manager != nullptr && manager->SetStringTableFlag(false);
    // Set before the base Init shows the label, so a password label appears as stars from its
    // first display.
    if (password) {
        SetPassword(true);
    }
    TText::Init(style);
    if (manager != nullptr) {
        manager->SetStringTableFlag(stringTable);
    }
    m_maxLength = maxLength;
    m_ignore = ignore;
}

void TTextEdit::Draw()
{
    EnsureGroup();
    TText::Draw();
}

bool TTextEdit::Animate()
{
    UpdateDisplay();
    return true;
}

// No length or ignore rule is applied here. A text longer than the maximum is kept whole, and the
// base filter then refuses further characters until it has been shortened.
void TTextEdit::SetLabel(const TString& text)
{
    m_text = text;
    m_cursor = m_text.Length();
    UpdateDisplay();
}

TString TTextEdit::GetLabel() const
{
    return m_text;
}

void TTextEdit::SetPassword(bool on)
{
    m_password = on;
    UpdateDisplay();
}

// With the text "abc" and the cursor at 1, the visible phase shows "a<cursor>bc". One star stands
// for each character, so the same cursor index fits the password display.
void TTextEdit::UpdateDisplay()
{
    TString shown = m_password ? Stars(m_text.Length()) : m_text;
    TWindowManager* manager = GetWindowManager();
    if (manager != nullptr && manager->GetFocus() == this) {
        // A clock time of 1300 leaves 500 after the modulo, which is above 400, so the cursor
        // shows; 900 leaves 100 and hides it.
        m_cursorVisible = m_blinkClock->GetTime() % kBlinkPeriodMs > kBlinkHiddenMs;
        if (m_cursorVisible) {
            shown = shown.Mid(0, m_cursor) + TString("<cursor>") + shown.Mid(m_cursor);
        }
    }
    // The base version is named explicitly. The virtual call would store the tag or the stars as
    // the edited text and call back into this function.
    TText::SetLabel(shown);
}

// ---- groups ----

void TTextEdit::EnsureGroup()
{
    if (m_group != nullptr) {
        return;
    }
    TModalWindow* modal = GetModalParent();
    if (modal == nullptr) {
        return;
    }
    SetAnimInterval(kAnimIntervalMs, kAnimMode);
    TextSpider spider(this);
    modal->Walk(spider, false);
    if (TTextEdit* member = spider.GetFound()) {
        // The list is shared, not copied, so the new field becomes visible to the members already
        // in it and comes last in Tab order.
        m_group = member->m_group;
        m_group->push_back(this);
    } else {
        // Creates a list of one element, this field.
        m_group = std::make_shared<TGroup>(1, this);
    }
}

void TTextEdit::LeaveGroup()
{
    if (m_group != nullptr) {
        m_group->erase(std::remove(m_group->begin(), m_group->end(), this), m_group->end());
        // The list itself lives on until its last member lets go of it.
        m_group.reset();
    }
    StopAnimating();
}

bool TTextEdit::IsInGroup(const TTextEdit* field) const
{
    return m_group != nullptr && std::find(m_group->begin(), m_group->end(), field) != m_group->end();
}

void TTextEdit::FocusNextInGroup()
{
    TWindowManager* manager = GetWindowManager();
    if (m_group == nullptr || manager == nullptr) {
        return;
    }
    // The loop runs over a copy, so a change to the group cannot invalidate its iterators.
    const TGroup members = *m_group;
    const auto self = std::find(members.begin(), members.end(), this);
    if (self == members.end()) {
        return;
    }
    const std::size_t start = static_cast<std::size_t>(self - members.begin());
    // The search wraps round. With three members and this field at index 2, the steps try 0, 1 and
    // then 2, so a field that is the only shown one gets the focus again.
    for (std::size_t step = 1; step <= members.size(); ++step) {
        TTextEdit* candidate = members[(start + step) % members.size()];
        if (candidate->IsShown()) {
            manager->SetFocus(candidate);
            return;
        }
    }
}

// ---- input ----

bool TTextEdit::FilterInput(int kind, int character)
{
    switch (kind) {
    case kInsertCharacter: {
        TTextGraphic* graphic = GetGraphic();
        const bool drawable
            = graphic != nullptr && graphic->HasGlyph(static_cast<std::uint32_t>(character), true);
        if (m_text.Length() < m_maxLength && drawable) {
            return true;
        }
        // This goes through the virtual function so that an override hears of the refusal. The
        // base answers kRefused in its default branch, which ends the recursion.
        FilterInput(kRefused, static_cast<signed char>(character));
        return false;
    }
    case kEditOrMove:
    case kPaste:
        return true;
    default:
        return false;
    }
}

void TTextEdit::Announce()
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->QueueMessage(new TMessage(kTextEditChanged, GetName(), nullptr));
    }
}

bool TTextEdit::OnChar(const TString& character)
{
    if (character.IsEmpty()) {
        return false;
    }
    const unsigned int c = character.CharAt(0);
    const int code = static_cast<int>(c);
    if (c == kCharEscape) {
        return false;
    }
    if (c == kCharEnter || c == kCharTab) {
        // The base filter refuses both keys, so they are returned as not handled, Tab after moving
        // the focus. An override that accepts one gets a change message instead, and Tab then
        // stays in the field.
        if (FilterInput(c == kCharEnter ? kEnter : kTab, code)) {
            Announce();
            return true;
        }
        if (c == kCharTab) {
            FocusNextInGroup();
        }
        return false;
    }
    if (c == kCharBackspace) {
        // With nothing before the cursor, the filter's answer to the notice becomes the result,
        // which is false in the base.
        if (m_cursor == 0) {
            return FilterInput(kRefused, code);
        }
        if (!FilterInput(kEditOrMove, code)) {
            return false;
        }
        m_text.Erase(m_cursor - 1, 1);
        --m_cursor;
        UpdateDisplay();
        Announce();
        return true;
    }
    if (c < kFirstPrintable) {
        Announce();
        return true;
    }
    if (c > kLastAscii && !m_utf8 && !m_password) {
        return false;
    }
    // Ignored characters count as handled, so they are not offered elsewhere although nothing is
    // inserted.
    if (m_ignore.FindChar(c, 0, 0) >= 0) {
        Announce();
        return true;
    }
    return InsertTyped(character);
}

bool TTextEdit::InsertTyped(const TString& character)
{
    if (!FilterInput(kInsertCharacter, static_cast<int>(character.CharAt(0)))) {
        return false;
    }
    // Just the first character is inserted, which matches the single step of the cursor.
    m_text.Insert(m_cursor, character.Mid(0, 1));
    ++m_cursor;
    UpdateDisplay();
    Announce();
    return true;
}

bool TTextEdit::OnKeyDown(std::uint8_t key, std::uint32_t modifiers)
{
    EnsureGroup();
    // The field's own keys are compared before the range test below, so their codes may lie above
    // that limit.
    if (key == kKeyLeftByte || key == kKeyRightByte) {
        if (MoveCursor(key == kKeyLeftByte ? -1 : 1, key, modifiers)) {
            return true;
        }
    } else if (key == kKeyDeleteByte) {
        return DeleteForward(key);
    } else if (key == kKeyPasteByte || (key == kKeyV && (modifiers & kModifierCtrl) != 0)) {
        if (Paste()) {
            return true;
        }
    } else if (key >= kFirstForeignKey) {
        return false;
    }
    // Plain keys are claimed here although their text arrives through OnChar. Combinations with
    // Ctrl or Alt that were not used above are passed on.
    return (modifiers & (kModifierCtrl | kModifierAlt)) == 0;
}

bool TTextEdit::MoveCursor(int step, std::uint8_t key, std::uint32_t /*modifiers*/)
{
    const int target = m_cursor + step;
    // The position equal to the length is valid and lies behind the last character. A move past
    // either end counts as handled, so the key does not leave the field.
    if (target < 0 || target > m_text.Length()) {
        FilterInput(kRefused, key);
        return true;
    }
    if (!FilterInput(kEditOrMove, key)) {
        return false;
    }
    m_cursor = target;
    UpdateDisplay();
    return true;
}

bool TTextEdit::DeleteForward(std::uint8_t key)
{
    if (m_cursor < m_text.Length()) {
        m_text.Erase(m_cursor, 1);
        UpdateDisplay();
    } else {
        FilterInput(kRefused, key);
    }
    return true;
}

bool TTextEdit::Paste()
{
    if (!FilterInput(kPaste, 0)) {
        return false;
    }
    TPlatform* platform = TPlatform::GetInstance();
    const TString clipboard = platform != nullptr ? platform->GetClipboardText() : TString();
    // Returning here leaves the old text in place, since it is cleared further down.
    if (clipboard.IsEmpty() || (!m_utf8 && !clipboard.IsAscii())) {
        return false;
    }
    const TString pasted = CleanPasted(clipboard);
    SetLabel(TString());
    if (!pasted.IsEmpty()) {
        // The filter is told of an insertion into the now empty field; its answer does not stop
        // the paste.
        FilterInput(kInsertCharacter, ' ');
        SetLabel(pasted);
    }
    return true;
}

// With a length of 5, two line breaks followed by "abcdef" are cut to the breaks and "abc", so
// "abc" is what remains.
TString TTextEdit::CleanPasted(const TString& clipboard) const
{
    // The clipboard is cut to the field's length before it is cleaned.
    return CleanText(clipboard.Mid(0, m_maxLength), m_maxLength, m_ignore);
}

// Dropped characters do not use up the limit: "a<bc" with a maximum of 2 and "<" ignored gives
// "ab". A maximum of 0 or less gives an empty text.
TString TTextEdit::CleanText(const TString& text, int maxLength, const TString& ignore)
{
    TString kept;
    int keptCount = 0;
    for (int i = 0; i < text.Length() && keptCount < maxLength; ++i) {
        const unsigned int c = text.CharAt(i);
        if (c >= kFirstPrintable && ignore.FindChar(c, 0, 0) < 0) {
            kept.AppendChar(c);
            ++keptCount;
        }
    }
    return kept;
}

} // namespace Velt
