// The text window: labels through the string table, creation keys, links that click the
// buttons of their dialog, hover highlighting, scrolling and rotation.
#include "ScriptFixture.h"
#include "TestFonts.h"
#include "TextWindowFixture.h"

#include "core/foundation/TStringTable.h"
#include "core/ui/TButton.h"
#include "core/ui/TText.h"
#include "core/ui/TextFontKey.h"
#include "core/ui/script/TLuaTable.h"
#include "core/ui/text/TTextGraphic.h"

#include <map>
#include <string>

using namespace Velt;
using namespace VeltTest;
using TextTest::At;

// Named after the file: a unity batch joins it with the files that use the fonts' own
// namespace TextTest, which an alias in an unnamed namespace would make ambiguous there.
namespace TTextTestFile {

using TextTest = TextWindowTest;

// Makes a table of one row, the key in the first cell and its text in the second. Both are spliced
// in unescaped, so they must not contain XML markup characters.
std::string Workbook(const std::string& label, const std::string& text)
{
    return "<?xml version=\"1.0\"?>\n<Workbook><Worksheet><Table>\n<Row><Cell><Data>" + label
        + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>\n</Table></Worksheet></Workbook>\n";
}

TEST_F(TextTest, LabelsComeFromTheStringTableOnlyWhileItsFlagIsSet)
{
    // With the flag on, a leading # marks literal text and is removed, a number passes unchanged,
    // a known key gives its text and an unknown one gives "#####". With it off, the label stays as
    // written, # included.
    const std::string table = Workbook("GREETING", "Hello there");
    ASSERT_TRUE(platform->GetStringTable()->LoadStringTableData(table.data(), table.size()));
    const struct {
        bool flag;
        const char* label;
        const char* shown;
    } cases[] = {
        {true, "#Hello", "Hello"},
        {true, "3.50", "3.50"},
        {true, "GREETING", "Hello there"},
        {true, "MISSING", "#####"},
        {true, "", ""},
        {false, "#Hello", "#Hello"},
        {false, "GREETING", "GREETING"},
    };
    for (const auto& c : cases) {
        // The flag has to be set before the window is made, since the label is resolved during
        // creation.
        manager->SetStringTableFlag(c.flag);
        TText* text = Make<TText>(dialog, {{"w", 200}, {"h", 40}}, {{"label", c.label}});
        EXPECT_STREQ(c.shown, text->GetLabel().c_str()) << c.label << " flag " << c.flag;
    }
}

TEST_F(TextTest, DefaultFlagsApplyWhenFlagsAreMissing)
{
    // kMiddle (4) moves a single line down into the middle of a tall box.
    const struct {
        // The third case holds the rule: an explicit flags of 0 still counts as present and
        // overrides defflags.
        std::map<std::string, double> keys;
        bool centredVertically;
    } cases[] = {
        {{}, false},
        {{{"defflags", 4}}, true},
        {{{"defflags", 4}, {"flags", 0}}, false},
        {{{"flags", 4}}, true},
    };
    for (const auto& c : cases) {
        std::map<std::string, double> keys = c.keys;
        keys["w"] = 200;
        keys["h"] = 200;
        TText* text = Make<TText>(dialog, keys, {{"label", "x"}});
        ASSERT_NE(nullptr, text->GetGraphic());
        // A centred block starts at (200 - height) / 2, which is over 50 for any block lower than
        // 100, while an uncentred one stays near the top.
        EXPECT_EQ(c.centredVertically, text->GetGraphic()->GetBlockOriginY() > 50) << keys.size();
    }
}

TEST_F(TextTest, InitSizesTheGraphicToTheWindowAndSetsTheLineSpacing)
{
    TText* text = Make<TText>(dialog, {{"x", 10}, {"y", 20}, {"w", 150}, {"h", 60}, {"padding", 3}},
        {{"label", "hi"}, {"name", "caption"}});
    const TTextGraphic* graphic = text->GetGraphic();
    ASSERT_NE(nullptr, graphic);
    EXPECT_EQ(150, graphic->GetWidth());
    EXPECT_EQ(60, graphic->GetHeight());
    // The creation key padding ends up as the line spacing of the graphic.
    EXPECT_EQ(3, graphic->GetLineSpacing());
    // No font is given, so this is the default size.
    EXPECT_EQ(16, graphic->GetSize());
    EXPECT_STREQ("caption", text->GetName().c_str());
    EXPECT_TRUE(text->IsKindOf(&TWindow::ClassId));
    // The passive flag follows the constructor's argument: a text made by default can take the
    // mouse, one built with true is passive.
    EXPECT_FALSE(text->HasFlags(TWindow::kFlagPassive));
    EXPECT_TRUE(TText(true).HasFlags(TWindow::kFlagPassive));
}

TEST_F(TextTest, AZeroSizedWindowLogsAndShowsNothing)
{
    // One missing side is enough: there is a width of 100 but no height, so no graphic is made.
    TText* text = Make<TText>(dialog, {{"w", 100}}, {{"name", "title"}, {"label", "#Hi"}});
    EXPECT_EQ(nullptr, text->GetGraphic());
    const auto lines = log.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("ERROR: Attempting to create text window of size(0,0): named 'title', label '#Hi'", lines[0]);
    // From here on the window has no graphic, and setting a label, mouse input and drawing must
    // all cope with that.
    text->SetLabel("later");
    EXPECT_TRUE(text->GetLabel().IsEmpty());
    EXPECT_FALSE(text->OnMouseDown(At(1, 1)));
    EXPECT_FALSE(text->OnMouseMove(At(1, 1)));
    text->Draw();
}

TEST_F(TextTest, SettingTheCurrentTextDoesNotLayItOutAgain)
{
    TText* text = Make<TText>(dialog, {{"w", 100}, {"h", 30}}, {{"label", "same"}});
    // Creation lays the text out too, so the counts are compared with this starting value and not
    // with fixed numbers.
    const std::uint32_t layouts = text->GetGraphic()->GetLayoutCount();
    text->SetLabel("same");
    EXPECT_EQ(layouts, text->GetGraphic()->GetLayoutCount());
    text->SetLabel("other");
    EXPECT_EQ(layouts + 1, text->GetGraphic()->GetLayoutCount());
}

TEST_F(TextTest, RotationResolvesItsOriginOnlyForANonZeroAngle)
{
    // No rotation key means an angle of zero, so the origin stays at 0 although one was asked for.
    TText* flat = Make<TText>(dialog, {{"w", 100}, {"h", 40}, {"rotationOriginX", 30}, {"rotationAlign", 5}});
    EXPECT_EQ(0.0f, flat->GetGraphic()->GetRotationSin());
    EXPECT_EQ(0, flat->GetGraphic()->GetRotationOriginX());

    // Centred anchors: the origin names the centre of a 100 x 40 box at (30, 10).
    TText* turned = Make<TText>(dialog,
        {{"w", 100}, {"h", 40}, {"rotation", 90}, {"rotationOriginX", 30}, {"rotationOriginY", 10},
            {"rotationAlign", 5}});
    // The key is in degrees: the sine of 90 is 1, with a small tolerance for the conversion.
    EXPECT_NEAR(1.0f, turned->GetGraphic()->GetRotationSin(), 1e-6);
    // Half the box less the given origin: 50 - 30 = 20 across, and 20 - 10 = 10 down.
    EXPECT_EQ(20, turned->GetGraphic()->GetRotationOriginX());
    EXPECT_EQ(10, turned->GetGraphic()->GetRotationOriginY());
}

TEST_F(TextTest, ScrollingRunsFromTheFirstLineToTheLastFullPage)
{
    TText* text = new TText();
    dialog->AddChild(text, false);
    // Five lines of 15 pixels in a box two lines high: the last page starts at line 3.
    ASSERT_TRUE(
        text->CreateGraphic("a\nb\nc\nd\ne", 100, 30, 0, "fonts/box.mvec", kBoxSize, TColor(1, 1, 1, 1)));
    ASSERT_EQ(5, text->GetGraphic()->GetLineCount());
    text->SetScale(0.0f, 0.0f);
    EXPECT_EQ(0.0f, text->GetGraphic()->GetFirstVisibleLine());
    text->SetScale(1.0f, 0.0f);
    EXPECT_EQ(3.5f, text->GetGraphic()->GetFirstVisibleLine());
    text->SetScale(0.5f, 0.0f);
    // The scale maps linearly onto the scroll range: half of 3.5 is 1.75, so a page may start
    // partway through a line.
    EXPECT_EQ(1.75f, text->GetGraphic()->GetFirstVisibleLine());
}

// A dialog with a text whose links are "go" (pixels 13 to 32 of the first line) and "stop"
// (from pixel 53), and buttons to click.
class LinkTest : public TextWindowTest {
protected:
    LinkTest()
    {
        text = new TText();
        dialog->AddChild(text, false);
        text->CreateGraphic("x<a id='go'>ab</a>y <a id='stop'>cd</a>", 200, 30, 0, "fonts/box.mvec", kBoxSize,
            TColor(1, 1, 1, 1));
        // Only "go" gets a button here; "stop" has no window until a test adds one, which the
        // tests on missing and wrong targets rely on.
        button = AddButton(dialog, "go");
    }

    TButton* AddButton(TWindow* parent, const char* name)
    {
        TButton* made = new TButton();
        made->SetName(name);
        // A toggle button would show in its state if a link click ran the full mouse click, which
        // the first test below checks.
        made->SetType(TButton::kToggle);
        parent->AddChild(made, false);
        return made;
    }

    // Presses at one point, releases at another; returns what the release answered.
    bool PressAndRelease(TPoint down, TPoint up)
    {
        // The answer to the press is ignored; a test that cares about it calls OnMouseDown itself.
        text->OnMouseDown(down);
        const bool handled = text->OnMouseUp(up);
        // The click is only queued by the release, so it has to be dispatched before a test looks
        // at delivered.
        manager->ProcessMessages();
        return handled;
    }

    TText* text = nullptr;
    TButton* button = nullptr;
};

TEST_F(LinkTest, ReleasingOnThePressedLinkClicksItsButtonOnceWithoutToggling)
{
    EXPECT_TRUE(text->OnMouseDown(At(20, 5)));
    // Another point than the press, but still within pixels 13 to 32 of the same link: the link
    // has to match, not the position.
    EXPECT_TRUE(text->OnMouseUp(At(30, 10)));
    manager->ProcessMessages();
    EXPECT_EQ(Events{"3 go"}, delivered);
    EXPECT_FALSE(button->IsToggledOn());
    EXPECT_FALSE(text->OnMouseUp(At(30, 10))) << "the pressed link is gone after a release";
}

TEST_F(LinkTest, ReleasingElsewhereClicksNothing)
{
    // The release is handled in these three cases because the press was on a link, even though
    // nothing is clicked. At 45 the pointer is in the gap between 32 and 53; at 25 it is below the
    // single line.
    EXPECT_TRUE(PressAndRelease(At(20, 5), At(60, 5))) << "over another link";
    EXPECT_TRUE(PressAndRelease(At(20, 5), At(45, 5))) << "between links";
    EXPECT_TRUE(PressAndRelease(At(20, 5), At(20, 25))) << "below the text";
    EXPECT_FALSE(text->OnMouseDown(At(5, 5))) << "a press beside any link";
    // Without a pressed link, a release over one is not handled.
    EXPECT_FALSE(text->OnMouseUp(At(20, 5)));
    manager->ProcessMessages();
    EXPECT_TRUE(delivered.empty());
}

TEST_F(LinkTest, ALinkToAMissingWindowOrANonButtonIsLogged)
{
    // A plain window under the name of the second link: it is found but is no button.
    AddWindow(dialog, "stop", TRect(0, 100, 10, 110));
    EXPECT_TRUE(PressAndRelease(At(60, 5), At(60, 5)));
    // Detaching the button already hides it from the search by name; its deletion may come later.
    dialog->RemoveChild(button);
    manager->SafeDestroyWindow(button);
    EXPECT_TRUE(PressAndRelease(At(20, 5), At(20, 5)));
    EXPECT_EQ((std::vector<std::string>{"ERROR: Command window stop not a derived class of TButton",
                  "ERROR: Command window go not found"}),
        log.Take());
    EXPECT_TRUE(delivered.empty());
}

TEST_F(LinkTest, AButtonDeeperInTheDialogIsFound)
{
    TWindow* panel = AddWindow(dialog, "panel", TRect(0, 100, 100, 200));
    // The button is a grandchild of the dialog, so a search of direct children alone would miss
    // it.
    AddButton(panel, "stop");
    PressAndRelease(At(60, 5), At(60, 5));
    EXPECT_EQ(Events{"3 stop"}, delivered);
}

TEST_F(LinkTest, MovingOverLinksHighlightsThemAndTracksThePointer)
{
    // The move answers true when the highlighted link changes and false when it stays the same, as
    // the second move within "go" shows.
    EXPECT_TRUE(text->OnMouseMove(At(20, 5)));
    EXPECT_STREQ("go", text->GetGraphic()->GetHighlightedLink().c_str());
    EXPECT_TRUE(dialog->IsTrackedWindow(text));
    EXPECT_FALSE(text->OnMouseMove(At(25, 5))) << "the same link";
    EXPECT_TRUE(text->OnMouseMove(At(60, 5)));
    EXPECT_STREQ("stop", text->GetGraphic()->GetHighlightedLink().c_str());
    // Leaving undoes both effects of the move: the highlight and the tracking by the dialog.
    EXPECT_TRUE(text->OnMouseLeave());
    EXPECT_TRUE(text->GetGraphic()->GetHighlightedLink().IsEmpty());
    EXPECT_FALSE(dialog->IsTrackedWindow(text));
}

TEST_F(TextTest, DrawingPutsTheTextIntoTheWindow)
{
    // The glyphs arrive as one list of triangles clipped to the window.
    TText* text = Make<TText>(dialog, {{"x", 10}, {"y", 10}, {"w", 100}, {"h", 30}});
    // Drops the calls recorded so far, so the count covers this draw alone.
    device.TakeCalls();
    manager->Draw();
    // A text without a label has no glyphs and must not issue an empty draw.
    EXPECT_EQ(0u, device.CallsStartingWith("DrawPrimitiveUp(TriangleList").size());
    device.TakeCalls();
    text->SetLabel("Hi");
    manager->Draw();
    // Two letters, but a single call: the glyphs go out together.
    EXPECT_EQ(1u, device.CallsStartingWith("DrawPrimitiveUp(TriangleList").size());
}

using FontKeyTest = ScriptTest;

TEST_F(FontKeyTest, MissingEntriesKeepTheirDefaults)
{
    TScript script;
    lua_State* state = script.GetLuaState();
    // A missing size gives 16 but an explicit 0 gives 12. A fraction is cut off, 20.9 to 20, and a
    // colour of three numbers gets an alpha of 1. A nil face takes the default while the entries
    // after it keep their places.
    const struct {
        const char* table;
        const char* face;
        int size;
        TColor colour;
    } cases[] = {
        {"{'fonts/a.mvec'}", "fonts/a.mvec", 16, TColor(0, 1, 0, 1)},
        {"{'fonts/a.mvec', 0}", "fonts/a.mvec", 12, TColor(0, 1, 0, 1)},
        {"{'f', 20.9, {0.5, 0.25, 1}}", "f", 20, TColor(0.5f, 0.25f, 1, 1)},
        {"{nil, 8, {1, 1, 1, 0.5}}", "__DEFAULT", 8, TColor(1, 1, 1, 0.5f)},
        {"{}", "__DEFAULT", 16, TColor(0, 1, 0, 1)},
    };
    for (const auto& c : cases) {
        // The chunk returns the table and leaves it on the Lua stack, where TLuaTable picks it up.
        ASSERT_EQ(0, luaL_dostring(state, (std::string("return ") + c.table).c_str()));
        TLuaTable table(state);
        const TTextFontKey font = ReadTextFontKey(&table);
        EXPECT_STREQ(c.face, font.face.c_str()) << c.table;
        EXPECT_EQ(c.size, font.size) << c.table;
        // Exact comparison is sound because the colours used, such as 0.5 and 0.25, have exact
        // binary forms.
        EXPECT_EQ(c.colour.r, font.colour.r) << c.table;
        EXPECT_EQ(c.colour.g, font.colour.g) << c.table;
        EXPECT_EQ(c.colour.b, font.colour.b) << c.table;
        EXPECT_EQ(c.colour.a, font.colour.a) << c.table;
    }
    // A null table is allowed and gives the same defaults as an empty one.
    const TTextFontKey none = ReadTextFontKey(nullptr);
    EXPECT_STREQ("__DEFAULT", none.face.c_str());
    EXPECT_EQ(16, none.size);
}

} // namespace TTextTestFile
