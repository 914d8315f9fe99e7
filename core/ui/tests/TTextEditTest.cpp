// The text edit field: the input filter and its kinds, typing, editing keys, paste, the
// blinking cursor and password form, and the Tab order of a dialog's fields.
#include "TextWindowFixture.h"

#include "core/foundation/TEvent.h"
#include "core/foundation/TStringTable.h"
#include "core/ui/TButton.h"
#include "core/ui/TTextEdit.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/text/TTextGraphic.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace Velt;
using namespace VeltTest;

namespace {

// The key codes are cast down to one byte here, once, so that the tests can hand them to OnKeyDown
// without a cast at the call.
const std::uint8_t kLeft = static_cast<std::uint8_t>(kKeyLeft);
const std::uint8_t kRight = static_cast<std::uint8_t>(kKeyRight);
const std::uint8_t kDelete = static_cast<std::uint8_t>(kKeyDelete);
const std::uint8_t kPaste = static_cast<std::uint8_t>(kKeyPaste);
const std::uint8_t kF1 = static_cast<std::uint8_t>(kKeyF1);
const char* const kOmega = "\xCE\xA9"; // no glyph in any font of the test
// Two bytes of UTF-8 but one character: lengths and cursor positions below count it once.
const char* const kEAcute = "\xC3\xA9";

// A field that notes each question to its filter as "kind:character" and can answer some
// kinds itself.
class NotingField : public TTextEdit {
public:
    // The question is noted before an answer is looked up, so refused keys show in the list as
    // well. The first entry of answers with the same kind wins; with no entry the real TTextEdit
    // filter decides.
    bool FilterInput(int kind, int character) override
    {
        asked.push_back(std::to_string(kind) + ":" + std::to_string(character));
        for (const auto& answer : answers) {
            if (answer.first == kind) {
                return answer.second;
            }
        }
        return TTextEdit::FilterInput(kind, character);
    }

    // Hands over the questions and empties the list, so a test can drop those caused by its own
    // setup before it acts.
    std::vector<std::string> TakeAsked() { return std::exchange(asked, {}); }

    std::vector<std::string> asked;
    std::vector<std::pair<int, bool>> answers;
};

class TextEditTest : public TextWindowTest {
protected:
    // Builds a field from creation keys as a script would give them, in the fixture's dialog
    // unless another parent is named. The class is a template argument so that NotingField can go
    // through the same creation.
    template <typename Field = TTextEdit>
    Field* MakeField(const char* name, std::map<std::string, double> keys = {}, const char* label = "",
        const char* ignore = nullptr, TWindow* parent = nullptr)
    {
        // emplace adds a key only when it is missing, so a size passed in by the caller wins over
        // 200 x 30.
        keys.emplace("w", 200);
        keys.emplace("h", 30);
        std::map<std::string, std::string> texts{{"name", name}, {"label", label}};
        // A null ignore leaves the key out altogether, which is not the same as passing an empty
        // list.
        if (ignore != nullptr) {
            texts["ignore"] = ignore;
        }
        return Make<Field>(parent != nullptr ? parent : dialog, keys, texts);
    }

    // Sends one OnChar per byte, so it suits ASCII only: a character such as kEAcute would be
    // split in two and must go to OnChar whole. The results are dropped, so a refused character
    // does not stop the rest.
    static void Type(TTextEdit* field, const std::string& text)
    {
        for (char c : text) {
            field->OnChar(TString(std::string(1, c).c_str()));
        }
    }

    // The messages that reached the scripts since the last call.
    Events Delivered()
    {
        // Announcements wait in the manager's queue; without this step the list read below would
        // lack those sent since the last dispatch.
        manager->ProcessMessages();
        return std::exchange(delivered, {});
    }

    // Reads what the graphic displays, not the label: the two differ in password form and while
    // the cursor is shown.
    static std::string Shown(const TTextEdit* field) { return field->GetGraphic()->GetText().c_str(); }
};

// The expected lists pair a kind with a character code. Kind 5 turns up where the action can't
// take effect: at either end of the text or for a missing glyph. The omega is U+03A9, so the first
// question carries 937; the second carries -87, which equals its last byte, 0xA9, read as a signed
// char (169 - 256). A paste asks about itself and then once about character 32, not once for each
// pasted character.
TEST_F(TextEditTest, FilterKindsOfEachAction)
{
    // Each case starts from "ab" with the cursor after the given character count.
    const struct {
        const char* what;
        int cursor;
        std::function<bool(TTextEdit*)> act;
        std::vector<std::string> asked;
        // What the call returns, which is not whether the text changed: Left at the start does
        // nothing and still counts as handled.
        bool handled;
        const char* text;
    } cases[] = {
        {"type", 2, [](TTextEdit* f) { return f->OnChar("c"); }, {"0:99"}, true, "abc"},
        {"type a missing glyph", 2, [](TTextEdit* f) { return f->OnChar(kOmega); }, {"0:937", "5:-87"}, false,
            "ab"},
        {"Backspace", 1, [](TTextEdit* f) { return f->OnChar("\b"); }, {"1:8"}, true, "b"},
        {"Backspace at the start", 0, [](TTextEdit* f) { return f->OnChar("\b"); }, {"5:8"}, false, "ab"},
        {"Enter", 2, [](TTextEdit* f) { return f->OnChar("\r"); }, {"2:13"}, false, "ab"},
        {"Tab", 2, [](TTextEdit* f) { return f->OnChar("\t"); }, {"3:9"}, false, "ab"},
        {"Left", 1, [](TTextEdit* f) { return f->OnKeyDown(kLeft, 0); }, {"1:130"}, true, "ab"},
        {"Left at the start", 0, [](TTextEdit* f) { return f->OnKeyDown(kLeft, 0); }, {"5:130"}, true, "ab"},
        {"Right at the end", 2, [](TTextEdit* f) { return f->OnKeyDown(kRight, 0); }, {"5:131"}, true, "ab"},
        {"Delete", 0, [](TTextEdit* f) { return f->OnKeyDown(kDelete, 0); }, {}, true, "b"},
        {"Delete at the end", 2, [](TTextEdit* f) { return f->OnKeyDown(kDelete, 0); }, {"5:255"}, true,
            "ab"},
        {"paste", 2, [](TTextEdit* f) { return f->OnKeyDown(kPaste, 0); }, {"4:0", "0:32"}, true, "xy"},
    };
    data->clipboard = "xy";
    for (const auto& c : cases) {
        NotingField* field = MakeField<NotingField>("field", {}, "ab");
        // A new label leaves the cursor at its end, here 2, so a case that starts at 1 needs one
        // Left and a case that starts at 0 needs two.
        for (int i = 2; i > c.cursor; --i) {
            field->OnKeyDown(kLeft, 0);
        }
        // The Left presses above asked the filter too; they must not count towards the case.
        field->TakeAsked();
        EXPECT_EQ(c.handled, c.act(field)) << c.what;
        EXPECT_EQ(c.asked, field->TakeAsked()) << c.what;
        EXPECT_STREQ(c.text, field->GetLabel().c_str()) << c.what;
    }
}

TEST_F(TextEditTest, TypingStopsAtTheMaximumLength)
{
    NotingField* field = MakeField<NotingField>("name", {{"length", 3}});
    Type(field, "abc");
    // Drops the three questions for a, b and c, so that only those for the refused d remain.
    field->TakeAsked();
    EXPECT_FALSE(field->OnChar("d"));
    // The character itself passes the filter as kind 0 (d is 100); the length limit then stops it,
    // which brings the second question, of kind 5.
    EXPECT_EQ((std::vector<std::string>{"0:100", "5:100"}), field->TakeAsked());
    EXPECT_STREQ("abc", field->GetLabel().c_str());
    // Three accepted characters give three messages; the refused fourth gives none.
    EXPECT_EQ((Events{"7 name", "7 name", "7 name"}), Delivered());
}

TEST_F(TextEditTest, DerivedFiltersDecideTheKeys)
{
    NotingField* field = MakeField<NotingField>("entry", {}, "ab");
    // Kinds without an entry here still go to the base filter.
    field->answers = {{TTextEdit::kEnter, true}, {TTextEdit::kEditOrMove, false}, {TTextEdit::kPaste, false}};
    EXPECT_TRUE(field->OnChar("\r"));
    EXPECT_FALSE(field->OnChar("\b"));
    // A refused move or paste is an ordinary key: handled unless Ctrl or Alt is held.
    EXPECT_TRUE(field->OnKeyDown(kLeft, 0));
    // The same refused key as above, but with Alt held it is reported as unhandled and so stays
    // open to the dialog.
    EXPECT_FALSE(field->OnKeyDown(kLeft, kModifierAlt));
    // The clipboard must hold something: an empty one also makes Ctrl+V go unhandled, and the
    // refusal by the filter would not be tested.
    data->clipboard = "zz";
    EXPECT_FALSE(field->OnKeyDown('V', kModifierCtrl));
    EXPECT_STREQ("ab", field->GetLabel().c_str());
    EXPECT_EQ(2, field->GetCursor());
    // One message in all, from the accepted Enter, although the text stayed as it was. The refused
    // Backspace, move and paste announce nothing.
    EXPECT_EQ(Events{"7 entry"}, Delivered());
}

TEST_F(TextEditTest, OnlyTypedChangesAreAnnounced)
{
    TTextEdit* field = MakeField("field", {}, "", "<>");
    // The label becomes "abc", Left and Delete make it "ab", and the paste replaces it with
    // "pasted". None of these steps goes through OnChar, and none sends a message.
    field->SetLabel("abc");
    field->OnKeyDown(kLeft, 0);
    field->OnKeyDown(kDelete, 0);
    data->clipboard = "pasted";
    field->OnKeyDown(kPaste, 0);
    EXPECT_TRUE(Delivered().empty());

    EXPECT_TRUE(field->OnChar("<")) << "an ignored character";
    EXPECT_TRUE(field->OnChar("\x01")) << "a control character";
    EXPECT_TRUE(field->OnChar("\b"));
    // Three messages for a single change: the ignored and the control character leave "pasted"
    // alone yet are handled and announced, then Backspace takes off the d.
    EXPECT_EQ((Events{"7 field", "7 field", "7 field"}), Delivered());
    EXPECT_STREQ("paste", field->GetLabel().c_str());
    EXPECT_FALSE(field->OnChar("\x1B")) << "Escape is the dialog's";
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(TextEditTest, TypingInsertsAtTheCursor)
{
    TTextEdit* field = MakeField("field", {}, "ac");
    EXPECT_EQ(2, field->GetCursor()) << "the label puts the cursor at its end";
    // From 2 the cursor goes back to 1, typing b moves it to 2, Right to 3, and the accented
    // letter to 4.
    field->OnKeyDown(kLeft, 0);
    Type(field, "b");
    EXPECT_STREQ("abc", field->GetLabel().c_str());
    EXPECT_EQ(2, field->GetCursor());
    field->OnKeyDown(kRight, 0);
    field->OnChar(kEAcute);
    // Five bytes but four characters, which is why the cursor below stands at 4.
    EXPECT_STREQ("abc\xC3\xA9", field->GetLabel().c_str());
    EXPECT_EQ(4, field->GetCursor());
}

TEST_F(TextEditTest, Utf8OffRefusesCharactersAboveAsciiUnlessInPasswordMode)
{
    // The last case has UTF-8 off as well, yet the character is taken because the field is in
    // password mode.
    const struct {
        double utf8;
        double password;
        bool handled;
    } cases[] = {{1, 0, true}, {0, 0, false}, {0, 1, true}};
    for (const auto& c : cases) {
        TTextEdit* field = MakeField("field", {{"utf8", c.utf8}, {"password", c.password}});
        EXPECT_EQ(c.handled, field->OnChar(kEAcute)) << c.utf8 << c.password;
        // Length counts characters, so the two-byte letter gives 1.
        EXPECT_EQ(c.handled ? 1 : 0, field->GetLabel().Length());
    }
}

TEST_F(TextEditTest, PlayerTextCannotOpenAMarkupTag)
{
    TTextEdit* typed = MakeField("name", {{"length", 40}}, "", TTextEdit::kMarkupCharacters);
    manager->SetFocus(typed);
    // Typed one character at a time, each angle bracket is dropped on its own and the rest of the
    // tag stays behind as plain text.
    Type(typed, "<a href='x'>Bob</a><b>");
    EXPECT_STREQ("a href='x'Bob/ab", typed->GetLabel().c_str());
    // The point lies over the first letters, where a link would be found had the tag been parsed.
    EXPECT_TRUE(typed->GetGraphic()->GetLinkAt(TPoint(5, 5)).IsEmpty());

    // Pasting reaches the text by another path than typing, so the ignore list is checked there
    // separately.
    TTextEdit* pasted = MakeField("pasted", {{"length", 40}}, "", TTextEdit::kMarkupCharacters);
    data->clipboard = "<u>Ann</u>";
    EXPECT_TRUE(pasted->OnKeyDown(kPaste, 0));
    EXPECT_STREQ("uAnn/u", pasted->GetLabel().c_str());
    EXPECT_EQ(std::string::npos, Shown(pasted).find("<u>"));
}

TEST_F(TextEditTest, ANameFieldThatAScriptBuildsWithTheMarkupIgnoreListDropsTypedMarkup)
{
    TWindowScript* lua = new TWindowScript();
    manager->SetScript(lua);
    const struct {
        // A fragment of Lua source, spliced in after the font entry's comma. The empty fragment
        // works too, as Lua allows a trailing comma in a table.
        const char* keys;
        const char* label;
        bool bold;
    } cases[] = {
        {"ignore = kMarkupCharacters", "bx", false},
        {"", "<b>x", true}, // a field without the list takes markup
    };
    for (const auto& c : cases) {
        const std::string text = std::string(R"lua(
            PushModal('naming')
            MakeDialog {
                Window {
                    name = "panel", w = 360, h = 210,
                    TextEdit {
                        name = "name", x = 16, y = 46, w = 328, h = 32, length = 20,
                        font = { "fonts/box.mvec", 15, { 0, 0, 0, 1 } }, )lua")
            + c.keys + R"lua(
                    },
                },
            })lua";
        ASSERT_EQ(0, lua->DoLuaString(text.c_str(), -1, 0)) << text;
        TTextEdit* field = KindCast<TTextEdit>(manager->GetTopModal()->FindChild("name", -1));
        ASSERT_NE(nullptr, field) << c.keys;
        manager->SetFocus(field);
        Type(field, "<b>x");
        EXPECT_STREQ(c.label, field->GetLabel().c_str()) << c.keys;
        // The label alone can't tell whether a tag took effect, so the laid out runs are searched
        // for bold text.
        bool bold = false;
        for (const TTextLine& line : field->GetGraphic()->GetLines()) {
            for (const TTextRun& run : line.runs) {
                bold = bold || run.bold;
            }
        }
        EXPECT_EQ(c.bold, bold) << c.keys;
        // Takes away the dialog that this case pushed, so the next one starts from the same modal
        // stack.
        manager->PopTopModal();
    }
}

TEST_F(TextEditTest, PasteReplacesTheTextWithACleanedCopyOfTheClipboard)
{
    // The limit of 8 counts clipboard characters before cleaning: with the row of angle brackets
    // the first eight are all dropped, the x lies past the cut, and the text ends up empty. An
    // empty clipboard, or a character above ASCII with utf8 off, instead leaves "old" in place.
    // The plain paste key is handled in each case.
    const struct {
        const char* clipboard;
        double utf8;
        const char* text;
    } cases[] = {
        {"a<b>c", 1, "abc"},
        {"a\tb\nc", 1, "abc"},
        {"0123456789abcdef", 1, "01234567"},
        {"<<<<<<<<<<x", 1, ""},
        {"", 1, "old"},
        {"caf\xC3\xA9", 0, "old"},
        {"caf\xC3\xA9", 1, "caf\xC3\xA9"},
    };
    for (const auto& c : cases) {
        TTextEdit* field = MakeField("field", {{"utf8", c.utf8}, {"length", 8}}, "old", "<>");
        data->clipboard = c.clipboard;
        EXPECT_TRUE(field->OnKeyDown(kPaste, 0)) << c.clipboard;
        EXPECT_STREQ(c.text, field->GetLabel().c_str()) << c.clipboard;
        // The cursor stands at the end whether the text was replaced or kept.
        EXPECT_EQ(field->GetLabel().Length(), field->GetCursor()) << c.clipboard;
    }
    TTextEdit* field = MakeField("field", {}, "old");
    data->clipboard = "";
    EXPECT_FALSE(field->OnKeyDown('V', kModifierCtrl)) << "nothing to paste: Ctrl keys go on to the dialog";
    data->clipboard = "new";
    EXPECT_TRUE(field->OnKeyDown('V', kModifierCtrl));
    EXPECT_STREQ("new", field->GetLabel().c_str());
}

TEST_F(TextEditTest, KeysWithCtrlOrAltAndSpecialKeysGoOnToTheDialog)
{
    TTextEdit* field = MakeField("field");
    EXPECT_TRUE(field->OnKeyDown('X', 0));
    // Shift does not count as a command modifier, unlike Ctrl and Alt; F1 goes on to the dialog
    // with no modifier at all.
    EXPECT_FALSE(field->OnKeyDown('X', kModifierCtrl));
    EXPECT_FALSE(field->OnKeyDown('X', kModifierAlt));
    EXPECT_TRUE(field->OnKeyDown('X', kModifierShift));
    EXPECT_FALSE(field->OnKeyDown(kF1, 0));
}

TEST_F(TextEditTest, TheCursorBlinksOnlyInTheFocusedField)
{
    TTextEdit* field = MakeField("field", {{"password", 1}}, "abc");
    // Moves the cursor to 2, so its mark is expected before the last star and not at the end.
    field->OnKeyDown(kLeft, 0);
    // One blink lasts 800 units: hidden up to and including 400, shown from 401 to 799, hidden
    // again at 800. The last phase, 1201, is 401 into the second blink.
    const struct {
        std::uint32_t blinkTime;
        const char* shown;
    } phases[] = {{0, "***"}, {400, "***"}, {401, "**<cursor>*"}, {799, "**<cursor>*"}, {800, "***"},
        {1201, "**<cursor>*"}};
    for (bool focused : {false, true}) {
        if (focused) {
            manager->SetFocus(field);
        }
        for (const auto& phase : phases) {
            // The phase counts from 1000 and not from the moment of focus: when the focus is set,
            // now still stands at 2201 from the unfocused round.
            now = 1000 + phase.blinkTime;
            field->UpdateDisplay();
            EXPECT_EQ(focused ? phase.shown : "***", Shown(field)) << phase.blinkTime;
        }
    }
    // Stars and cursor mark exist only in the graphic; the label keeps the real text.
    EXPECT_STREQ("abc", field->GetLabel().c_str());
}

TEST_F(TextEditTest, TheWindowAnimationRedrawsTheBlink)
{
    TTextEdit* field = MakeField("field", {}, "ab");
    manager->SetFocus(field);
    manager->Update(0);
    EXPECT_EQ("ab", Shown(field));
    // No direct UpdateDisplay here: the manager's Update alone must bring the change. 600 into the
    // blink the cursor shows, at 800 it is hidden again.
    now = 1600;
    manager->Update(0);
    EXPECT_EQ("ab<cursor>", Shown(field));
    now = 1800;
    manager->Update(0);
    EXPECT_EQ("ab", Shown(field));
}

TEST_F(TextEditTest, TheLabelIsLiteralEvenWithTheStringTableOn)
{
    // A smallest possible table with one row: the key NAME and its text. A field that looked its
    // label up would hold "looked up".
    const std::string table
        = "<?xml version=\"1.0\"?>\n<Workbook><Worksheet><Table>\n<Row><Cell><Data>NAME</Data>"
          "</Cell><Cell><Data>looked up</Data></Cell></Row>\n</Table></Worksheet></Workbook>\n";
    ASSERT_TRUE(platform->GetStringTable()->LoadStringTableData(table.data(), table.size()));
    manager->SetStringTableFlag(true);
    TTextEdit* field = MakeField("field", {}, "NAME");
    EXPECT_STREQ("NAME", field->GetLabel().c_str());
    // SetStringTableFlag returns the former value, so setting it again also reads it.
    EXPECT_TRUE(manager->SetStringTableFlag(true)) << "the flag is back on after the field's Init";
    EXPECT_TRUE(field->HasFlags(TWindow::kFlagTakesFocus));
    EXPECT_TRUE(field->IsKindOf(&TText::ClassId));
}

TEST_F(TextEditTest, TabMovesTheFocusThroughTheShownFieldsInJoiningOrder)
{
    TWindow* panel = AddWindow(dialog, "panel", TRect(0, 100, 300, 200));
    TTextEdit* a = MakeField("a");
    // This field sits one level deeper, in the panel, but joins the same group, because both
    // parents belong to one dialog.
    TTextEdit* b = MakeField("b", {}, "", nullptr, panel);
    TTextEdit* c = MakeField("c");
    ASSERT_EQ(a->GetGroup(), c->GetGroup());
    ASSERT_EQ(a->GetGroup(), b->GetGroup());

    const auto tabFrom = [&](TTextEdit* field) {
        manager->SetFocus(field);
        // Tab moves the focus and still reports itself as unhandled.
        EXPECT_FALSE(field->OnChar("\t"));
        return manager->GetFocus();
    };
    EXPECT_EQ(b, tabFrom(a));
    EXPECT_EQ(c, tabFrom(b));
    EXPECT_EQ(a, tabFrom(c));

    // Clears the visible flag of the panel only; the field inside keeps its own flags, so the
    // parents must be looked at too.
    panel->SetFlags(panel->GetFlags() & ~std::uint32_t(TWindow::kFlagVisible));
    EXPECT_EQ(c, tabFrom(a)) << "a field in a hidden panel is passed over";

    c->GetParent()->RemoveChild(c);
    manager->SafeDestroyWindow(c);
    manager->ProcessDeferredDestroys();
    // The destroyed c has left the group, while the hidden b is still a member. Tab from a
    // therefore skips b and arrives back at a.
    EXPECT_EQ(2u, a->GetGroup()->size());
    EXPECT_EQ(a, tabFrom(a)) << "one full turn comes back to the field";
}

TEST_F(TextEditTest, FieldsOfAnotherDialogFormTheirOwnGroup)
{
    TTextEdit* first = MakeField("first");
    NotingModal* other = PushDialog("other", TRect(0, 0, 300, 300));
    TTextEdit* second = MakeField("second", {}, "", nullptr, other);
    EXPECT_NE(first->GetGroup(), second->GetGroup());
    EXPECT_EQ(1u, second->GetGroup()->size());
    // The dialog above is a child of the one below; a field joining below keeps out of it.
    TTextEdit* below = new TTextEdit();
    dialog->AddChild(below, false);
    // With the first field detached, the only other field reachable down from this dialog is the
    // one in the dialog above, which the search for a group must not pick up.
    dialog->RemoveChild(first);
    manager->SafeDestroyWindow(first);
    below->EnsureGroup();
    EXPECT_NE(below->GetGroup(), second->GetGroup());
    EXPECT_EQ(1u, second->GetGroup()->size());

    TTextEdit* loose = new TTextEdit();
    loose->EnsureGroup();
    EXPECT_EQ(nullptr, loose->GetGroup()) << "no modal, no group";
    // It never got a parent, so the test has to delete it itself.
    delete loose;
}

TEST_F(TextEditTest, EnterInABaseFieldClicksTheDialogsDefaultButton)
{
    TButton* ok = new TButton();
    ok->SetName("ok");
    ok->SetSize(20, 20);
    dialog->AddChild(ok, true);
    // The flag is added to those the button already has, so its other behaviour stays.
    ok->SetFlags(ok->GetFlags() | TWindow::kFlagDefault);
    TTextEdit* field = MakeField("field", {}, "ab");
    manager->SetFocus(field);
    Send(kEventCharacter, 0, 0, kKeyEnter);
    const Events messages = Delivered();
    // Other messages may be in the list, so the click is searched for instead of comparing the
    // whole. An Enter that the base filter refuses is not announced by the field.
    EXPECT_NE(std::find(messages.begin(), messages.end(), "3 ok"), messages.end());
    EXPECT_EQ(std::find(messages.begin(), messages.end(), "7 field"), messages.end());
}

} // namespace
