#pragma once

#include "core/ui/TText.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {

class TClock;

// The one-line text entry field: a TText that shows the text being edited, with stars in
// password mode and, while it holds the focus, a cursor ("<cursor>" tag) blinking with a
// period of 800 ms on the field's own clock. The window's animation (200 ms on its modal's
// clock) redraws the blink.
//
// Typed characters arrive through OnChar, cursor keys, Delete and paste (Ctrl+V, the Paste
// key; the clipboard replaces the whole text) through OnKeyDown. Every decision about a key
// goes through the virtual FilterInput, which derived fields override. Every change made by
// typing queues a kTextEditChanged message with the field's name; key actions and pastes do
// not. The fields of one modal form a group in the order they joined: Tab moves the focus to
// the next shown one. A field joins at Init (or its first activation, draw or key) and
// leaves on destruction. Main thread only.
class TTextEdit : public TText {
public:
    VG_DECLARE_FACTORY_CLASS(TTextEdit);

    // The kinds of FilterInput.
    enum TInputKind { kInsertCharacter = 0, kEditOrMove = 1, kEnter = 2, kTab = 3, kPaste = 4, kRefused = 5 };

    using TGroup = std::vector<TTextEdit*>;

    // The ignore list of fields that take player text (names): without these characters a
    // typed or pasted text can never open a markup tag, so it cannot add a link or change
    // the styling where it is shown.
    static const char* const kMarkupCharacters;

    TTextEdit();
    ~TTextEdit() override;

    bool OnActivate() override;
    // Keys "password" (false), "length" (10), "ignore" (empty), "utf8" (true) and those of
    // TText; the label is taken literally, never from the string table.
    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool Animate() override;
    bool OnChar(const TString& character) override;
    bool OnKeyDown(std::uint8_t key, std::uint32_t modifiers) override;

    // The text becomes the edited text with the cursor at its end.
    void SetLabel(const TString& text) override;
    // The edited text, without cursor tag or stars.
    TString GetLabel() const override;

    // Whether an action may happen (see TInputKind); kRefused is a notice of a refused key,
    // whose answer is not used. The base accepts a character when the text is shorter than
    // the maximum length and a font can draw it (notifying kRefused otherwise), edits, moves
    // and pastes; it refuses Enter and Tab, so that they reach the dialog.
    virtual bool FilterInput(int kind, int character);

    // The text held to the rules of a field of that length and ignore list: one line of
    // printable characters (line breaks and other control characters dropped), none of
    // ignore, at most maxLength of them (the first ones kept).
    static TString CleanText(const TString& text, int maxLength, const TString& ignore);

    void SetPassword(bool on);
    void SetIgnore(const TString& characters) { m_ignore = characters; }
    void SetUtf8(bool on) { m_utf8 = on; }
    int GetCursor() const { return m_cursor; }

    // Rebuilds the shown text from the text, the password mode and the blink phase.
    void UpdateDisplay();
    // Joins the group of the modal's fields (or starts one) and starts the blink animation;
    // nothing when already in a group or without a modal parent.
    void EnsureGroup();
    void LeaveGroup();
    const std::shared_ptr<TGroup>& GetGroup() const { return m_group; }
    bool IsInGroup(const TTextEdit* field) const;

private:
    void Announce();
    void FocusNextInGroup();
    bool MoveCursor(int step, std::uint8_t key, std::uint32_t modifiers);
    bool DeleteForward(std::uint8_t key);
    bool Paste();
    bool InsertTyped(const TString& character);
    TString CleanPasted(const TString& clipboard) const;

    int m_maxLength = 10;
    std::shared_ptr<TGroup> m_group;
    TString m_text;
    int m_cursor = 0;
    bool m_utf8 = true;
    bool m_password = false;
    bool m_cursorVisible = false;
    TString m_ignore;
    std::shared_ptr<TClock> m_blinkClock;
};

} // namespace Velt
