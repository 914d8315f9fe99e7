/*
 * Tests the cross-sell window and its page reader, mostly against XML held in memory. MakePage
 * builds a window with the named children that setup fills, hides or moves, while the binder
 * catches the two script functions, so a test can run setup and then launch a link as a script
 * would. Setup has to come before any check of texts, visibility or links, since it carries the
 * page's content into the children. Launches are observed through the program list in data. The
 * last two tests use the config reader directly, once on the page in the assets folder.
 */
#include "core/services/TXSellWindow.h"
#include "core/services/TXSellConfig.h"

#include "TextWindowFixture.h"

#include "core/foundation/TScriptFunctionBinder.h"
#include "core/ui/TText.h"
#include "testing/ScopedMemoryFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <lua.hpp>
#include <memory>
#include <string>

using namespace Velt;
using namespace VeltTest;

namespace {

// The games differ on purpose: the second has no link text, the third has a colour of five
// characters instead of six, and there is no sitelink element, so one page covers the plain case
// and three fallbacks.
const char* const kThreeGames = R"(<?xml version="1.0"?>
<xsell>
  <gameinfo description="Bubble Barn" linktext="Play now" color="ff8800" link="https://example.org/barn"/>
  <gameinfo description="Comb Quest" link="https://example.org/comb"/>
  <gameinfo description="Fluff Fair" linktext="Try it" color="12345" link="http://example.org/fair"/>
  <centertext text1="More games" text2="from the same folks"/>
</xsell>)";

// A binder that keeps the functions it is given, so that the test can call them as a
// script would.
class KeepingBinder : public TScriptFunctionBinder {
public:
    void BindStringFunction(const char*, StringFunction) override {}
    void BindStringPairFunction(const char*, StringPairFunction) override {}
    void BindBoolFunction(const char*, BoolFunction) override {}
    // Binding a name again replaces the function kept before, so a test that makes a second page
    // reaches only the newest binding through the binder.
    void BindVoidFunction(const char* name, VoidFunction function) override
    {
        if (std::string(name) == "SetupXSell") {
            setup = std::move(function);
        }
    }
    void BindNumberFunction(const char* name, NumberFunction function) override
    {
        if (std::string(name) == "LaunchGameLink") {
            launch = std::move(function);
        }
    }

    // Both stay empty until a window binds them, which is why the first test asserts setup before
    // calling it.
    VoidFunction setup;
    NumberFunction launch;
};

// The page a script would build: description texts, link buttons, the site button, the
// centre texts and the logos, inside a cross-sell window at (0, 0) of the dialog.
class XSellWindowTest : public TextWindowTest {
protected:
    // Builds the page in the order a script would: file in place, window added and sized, style
    // applied, then the children. It does not run setup, so a test can look up children or change
    // the style first.
    TXSellWindow* MakePage(const char* file, std::map<std::string, double> keys = {})
    {
        page.reset(); // the old file's name goes before the new one takes it
        page = std::make_unique<ScopedMemoryFile>(
            "xsell/xsell.xml", reinterpret_cast<const std::uint8_t*>(file), std::strlen(file));
        TXSellWindow* window = new TXSellWindow(&binder);
        dialog->AddChild(window, false);
        window->SetSize(400, 300);
        MapStyle style(std::move(keys));
        window->Init(style);
        // There are eight slots although the reader keeps at most seven games, so the last pair
        // shows that unused slots get hidden. Button i is 40 by 20 with its top at 20 * i, so
        // button 1 covers (200, 20) to (240, 40).
        for (int i = 1; i <= 8; ++i) {
            Make<TText>(
                window, {{"w", 300}, {"h", 15}}, {{"name", "descrip" + std::to_string(i)}, {"label", "#-"}});
            AddWindow(
                window, ("xsellbutton" + std::to_string(i)).c_str(), TRect(200, 20 * i, 240, 20 * i + 20));
        }
        for (const char* name : {"centertext1", "centertext2"}) {
            Make<TText>(window, {{"w", 300}, {"h", 15}}, {{"name", name}, {"label", "#-"}});
        }
        AddWindow(window, "gamesite", TRect(10, 200, 70, 220));
        AddWindow(window, "sitelogo", TRect(10, 250, 30, 270));
        return window;
    }

    static TString Label(TWindow* window, const char* name)
    {
        // The cast is unchecked and the result is used at once, so the name must belong to an
        // existing TText child.
        return static_cast<TText*>(window->FindChild(name, -1))->GetLabel();
    }

    static bool Visible(TWindow* window, const std::string& name)
    {
        return window->FindChild(name.c_str(), -1)->HasFlags(TWindow::kFlagVisible);
    }

    KeepingBinder binder;
    std::unique_ptr<ScopedMemoryFile> page;
};

} // namespace

TEST_F(XSellWindowTest, ThreeGamesFillTheirTextsAndHideTheRest)
{
    TXSellWindow* window = MakePage(kThreeGames);
    ASSERT_TRUE(binder.setup);
    binder.setup();

    EXPECT_EQ("Bubble Barn <u><font color=\"ff8800\"><a id='xsellbutton1'>Play now</a></font></u>",
        Label(window, "descrip1"));
    EXPECT_EQ("Comb Quest", Label(window, "descrip2")); // no link text: no link
    // "12345" is not six characters long, so the default colour 003cff takes its place. The
    // anchor's id carries the slot number, 3.
    EXPECT_EQ("Fluff Fair <u><font color=\"003cff\"><a id='xsellbutton3'>Try it</a></font></u>",
        Label(window, "descrip3"));
    EXPECT_EQ("More games", Label(window, "centertext1"));
    EXPECT_EQ("from the same folks", Label(window, "centertext2"));
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(i <= 3, Visible(window, "descrip" + std::to_string(i))) << i;
        // Button 2 is visible even though its game has no link text: visibility follows the number
        // of games, not the presence of a link.
        EXPECT_EQ(i <= 3, Visible(window, "xsellbutton" + std::to_string(i))) << i;
    }
    EXPECT_FALSE(Visible(window, "gamesite")); // no site link
    EXPECT_EQ("https://example.org/comb", window->GetLink(2));
    // Number 0 stands for the site link, which this page lacks; games count from 1.
    EXPECT_EQ("", window->GetLink(0));
}

TEST_F(XSellWindowTest, LinksOpenByNumberThroughTheBrowserOnly)
{
    MakePage(R"(<xsell><gameinfo description="A" link="https://example.org/a"/>
        <gameinfo description="B" link="file:///etc/passwd"/>
        <sitelink link="https://example.org/"/></xsell>)");
    binder.setup();
    struct Case {
        double number;
        const char* opened; // null: nothing started
    };
    // The number arrives as a double. Truncation makes 0.9 and -0.5 both 0, the site link, and
    // 1.99 becomes game 1, while -1 falls outside the range. 1e12 and NaN have no int value, and
    // converting them would be undefined in C++, so they must be turned away before the
    // conversion.
    const Case cases[] = {
        {0, "https://example.org/"},
        {0.9, "https://example.org/"}, // truncated toward zero
        {-0.5, "https://example.org/"},
        {1, "https://example.org/a"},
        {1.99, "https://example.org/a"},
        {2, nullptr}, // not a web address: refused
        {3, nullptr}, // no such game: an empty address
        {7, nullptr},
        {8, nullptr},
        {-1, nullptr},
        {1e12, nullptr},
        {std::nan(""), nullptr},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count below covers this launch alone.
        data->programs.clear();
        binder.launch(c.number);
        if (c.opened == nullptr) {
            EXPECT_TRUE(data->programs.empty()) << c.number;
        } else {
            ASSERT_EQ(1u, data->programs.size()) << c.number;
            // The address is a separate argument of its own, not part of one command line.
            EXPECT_EQ((std::vector<std::string>{"xdg-open", c.opened}), data->programs[0]) << c.number;
        }
    }
}

TEST_F(XSellWindowTest, ADamagedOrMissingFileHidesEverything)
{
    // Three ways to fail: text cut off inside a tag, a well-formed page with the wrong root
    // element, and an empty file.
    for (const char* file :
        {"<xsell><gameinfo description='x'", "<other><gameinfo description='x'/></other>", ""}) {
        TXSellWindow* window = MakePage(file);
        window->SetupXSell();
        for (int i = 1; i <= 8; ++i) {
            EXPECT_FALSE(Visible(window, "descrip" + std::to_string(i))) << file;
            EXPECT_FALSE(Visible(window, "xsellbutton" + std::to_string(i))) << file;
        }
        EXPECT_TRUE(Visible(window, "gamesite")) << file; // only a read page hides it
        EXPECT_EQ("", window->GetLink(1));
    }
}

TEST_F(XSellWindowTest, ButtonsAndLogosAreCentredOnWhereTheScriptPutThem)
{
    // The page lies at (0, 0) of the dialog, which lies at (100, 100) of the screen.
    TXSellWindow* plain = MakePage(kThreeGames);
    TWindow* button = plain->FindChild("xsellbutton1", -1);
    TWindow* logo = plain->FindChild("sitelogo", -1);
    plain->SetupXSell();
    // Screen coordinates, as the page reads them without "autoexpand".
    EXPECT_EQ(TRect(280, 110, 320, 130), button->GetRect());
    EXPECT_EQ(TRect(100, 340, 120, 360), logo->GetRect());

    TXSellWindow* expanding = MakePage(kThreeGames, {{"autoexpand", 1}});
    EXPECT_TRUE(expanding->IsAutoExpand());
    button = expanding->FindChild("xsellbutton1", -1);
    expanding->SetupXSell();
    // With "autoexpand" the window's own coordinates are used, so the offset of 100 is absent: 200
    // - 20 = 180 and 20 - 10 = 10.
    EXPECT_EQ(TRect(180, 10, 220, 30), button->GetRect());
    expanding->SetupXSell(); // each call moves by half the size again
    EXPECT_EQ(TRect(160, 0, 200, 20), button->GetRect());
}

TEST_F(XSellWindowTest, TheStyleNamesThePageFileAndAGoneWindowIgnoresItsFunctions)
{
    TXSellWindow* window = MakePage(kThreeGames);
    EXPECT_EQ("xsell/xsell.xml", window->GetConfigPath());
    MapStyle style({}, {{"config", "xsell/other.xml"}});
    // A second Init replaces the path that the first one left at its default.
    window->Init(style);
    EXPECT_EQ("xsell/other.xml", window->GetConfigPath());
    window->SetupXSell(); // no such file
    EXPECT_FALSE(Visible(window, "descrip1"));

    dialog->RemoveChild(window);
    delete window;
    data->programs.clear();
    // The binder's functions outlive the window, so calling them now must neither touch the
    // deleted object nor start a program.
    binder.setup();
    binder.launch(1);
    EXPECT_TRUE(data->programs.empty());
}

TEST(XSellConfig, MoreThanSevenGamesAreCutAndAttributesDefaultToEmpty)
{
    std::string text = "<xsell>";
    for (int i = 0; i < 9; ++i) {
        text += "<gameinfo description='g" + std::to_string(i) + "'/>";
    }
    text += "<sitelink/><centertext/></xsell>";
    TXSellConfig config;
    ASSERT_TRUE(config.LoadText(text.data(), text.size()));
    // Nine games, g0 to g8, go in and the first seven are kept, so the last one is g6.
    ASSERT_EQ(7u, config.GetGames().size());
    EXPECT_EQ("g6", config.GetGames()[6].description);
    // Colour is the exception to the empty defaults: without the attribute it is 003cff.
    EXPECT_EQ("003cff", config.GetGames()[0].color);
    EXPECT_EQ("", config.GetGames()[0].link);
    // The element's presence is what counts, so a site link can exist with an empty address.
    EXPECT_TRUE(config.HasSiteLink());
    EXPECT_EQ("", config.GetSiteLink());
    EXPECT_TRUE(config.HasCenterText());

    // Six characters, not six bytes: a colour of six accented letters is kept as given.
    const std::string accented
        = "<xsell><gameinfo linktext='x' color='\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9'/></xsell>";
    ASSERT_TRUE(config.LoadText(accented.data(), accented.size()));
    // Six letters of two bytes each make 12 bytes. The same config object is loaded again, so
    // index 0 also shows that the new games replace the old ones.
    EXPECT_EQ(12, config.GetGames()[0].color.ByteLength());
}

TEST(XSellSamplePage, ThePageFileAndItsScriptAreWellFormed)
{
    // A file that can't be opened gives an empty string, not an error, hence the check that the
    // script isn't empty.
    const auto read = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    const std::string page = read(std::string(VG_SOURCE_ASSETS) + "/xsell/xsell.xml");
    TXSellConfig config;
    ASSERT_TRUE(config.LoadText(page.data(), page.size()));
    ASSERT_EQ(3u, config.GetGames().size());
    for (const TXSellConfig::TGame& game : config.GetGames()) {
        // 003cff is also the fallback, so a missing colour or one of the wrong length fails here.
        EXPECT_NE("003cff", game.color); // each game has its own colour
        EXPECT_EQ(0, game.link.Find("https://", TStringSearchFlags::kAnchored, 0));
        EXPECT_FALSE(game.linkText.IsEmpty());
    }
    EXPECT_TRUE(config.HasSiteLink());
    EXPECT_TRUE(config.HasCenterText());

    const std::string script = read(std::string(VG_SOURCE_ASSETS) + "/scripts/xsell.lua");
    ASSERT_FALSE(script.empty());
    lua_State* state = luaL_newstate();
    // This compiles the script without running it. On failure Lua leaves its message on top of the
    // stack, where the output below picks it up.
    EXPECT_EQ(0, luaL_loadbuffer(state, script.data(), script.size(), "xsell.lua"))
        << lua_tostring(state, -1);
    lua_close(state);
    for (const char* child : {"descrip", "xsellbutton", "gamesite", "centertext1", "centertext2", "sitelogo",
             "morvanleylogo", "XSellWindow", "SetupXSell()", "LaunchGameLink("}) {
        // A plain text search: it shows that the script mentions each name, not that it uses it
        // correctly.
        EXPECT_NE(std::string::npos, script.find(child)) << child;
    }
}
