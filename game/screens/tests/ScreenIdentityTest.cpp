/*
 * Checks what scripts and the window manager rely on in the game's window classes: that each
 * answers to its own class id and its bases' only, and that its factory is registered under the
 * expected name. One table of rows holds the expected identities, and the tests compare it with
 * live windows in one direction and with the screens' registration table in the other. Further
 * tests watch an animated dialog free its parts, and call C++ methods from Lua through bindings,
 * both while the bound object lives and after it is gone.
 */
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/script/TLuaGlobalBindings.h"
#include "game/framework/dialogs/Credits.h"
#include "game/framework/dialogs/DelegateWindow.h"
#include "game/framework/dialogs/TYesNo.h"
#include "game/framework/effects/TransitionWindow.h"
#include "game/framework/entry/GameWindowClasses.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/story/AnimatedStory.h"
#include "game/screens/news/NewsBlurb.h"
#include "game/screens/progress/Progress.h"
#include "game/screens/ScreenWindowClasses.h"
#include "game/screens/upgrades/Shopping.h"
#include "game/screens/startmenu/StarTrans.h"
#include "game/screens/startmenu/StartMenu.h"
#include "game/screens/story/StoryWindow.h"
#include "game/screens/startmenu/TChoosePlayer.h"
#include "game/screens/dialogs/TOptions.h"
#include "game/screens/dialogs/TPause.h"
#include "game/screens/progress/TrophyWindow.h"
#include "game/shop/ShopWindowClasses.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/tests/ShopFixture.h"

#include <lua.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

using Id = TWindow::TFactoryClassId;

// A game window class: its class name, the name scripts create it by (null when they never
// do), its factory (the class id) and the ids besides its own that IsKindOf accepts.
struct ScreenClass {
    // The text GetClassName returns. It can differ from the registered name: TPause is created by
    // scripts as "PauseWindow".
    const char* className;
    const char* registeredName;
    Id factory;
    // Must name each ancestor that is asked about, not just the direct one, as any id left out is
    // expected to be refused.
    std::vector<Id> bases;
};

// Every game window class; a new screen adds its row here.
const std::vector<ScreenClass>& ScreenClasses()
{
    // Built once and kept, so separate calls return the same vector and their begin and end
    // iterators belong together.
    static const std::vector<ScreenClass> kRows = {
        {"AnimatedStory", "AnimatedStory", &AnimatedStory::ClassId, {&BaseWindow::ClassId, &TWindow::ClassId}},
        {"Credits", "CreditsWindow", &Credits::ClassId, {&BaseWindow::ClassId, &TWindow::ClassId}},
        {"TYesNo", "YesNoWindow", &TYesNo::ClassId,
            {&TransitionWindow::ClassId, &BaseWindow::ClassId, &TWindow::ClassId}},
        {"GameMode1", "GameMode1", &GameMode1::ClassId, {&BaseWindow::ClassId, &TWindow::ClassId}},
        {"NewsBlurb", "NewsBlurb", &NewsBlurb::ClassId, {&BaseWindow::ClassId, &TWindow::ClassId}},
        {"StarTrans", "StarTrans", &StarTrans::ClassId, {&BaseWindow::ClassId, &TWindow::ClassId}},
        {"StartMenu", "StartMenu", &StartMenu::ClassId, {&BaseWindow::ClassId, &TWindow::ClassId}},
        {"TChoosePlayer", "ChoosePlayerWindow", &TChoosePlayer::ClassId,
            {&TransitionWindow::ClassId, &BaseWindow::ClassId, &TWindow::ClassId}},
        {"TrophyWindow", "TrophyWindow", &TrophyWindow::ClassId, {&BaseWindow::ClassId, &TWindow::ClassId}},
        {"TPause", "PauseWindow", &TPause::ClassId,
            {&TransitionWindow::ClassId, &BaseWindow::ClassId, &TWindow::ClassId}},
        {"TOptions", "OptionsWindow", &TOptions::ClassId,
            {&TransitionWindow::ClassId, &BaseWindow::ClassId, &TWindow::ClassId}},
        {"Progress", "Progress", &Progress::ClassId, {&BaseWindow::ClassId, &TWindow::ClassId}},
        {"Shopping", "Shopping", &Shopping::ClassId, {&BaseWindow::ClassId, &TWindow::ClassId}},
        // Registered by no name: the opener of the comic viewer registers it itself.
        {"StoryWindow", nullptr, &StoryWindow::ClassId,
            {&TransitionWindow::ClassId, &BaseWindow::ClassId, &TWindow::ClassId}},
    };
    return kRows;
}

// The factory registered under the name in the game's, the shop's or the screens' table.
Id RegisteredFactory(const char* name)
{
    // Walks the tables by address, without copying them. The first entry with the name wins, and
    // null means that none of the three has it.
    for (const std::vector<GameWindowClass>* table :
        {&GetGameWindowClasses(), &GetShopWindowClasses(), &GetScreenWindowClasses()}) {
        for (const GameWindowClass& windowClass : *table) {
            // Compares the text; two equal literals need not share an address.
            if (std::string(windowClass.name) == name) {
                return windowClass.factory;
            }
        }
    }
    return nullptr;
}

bool Contains(const std::vector<Id>& ids, Id id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

using ScreenIdentityTest = ShopTest::ShopFixture;

TEST_F(ScreenIdentityTest, EveryScreenAnswersForItselfAndItsBasesOnly)
{
    Game();
    // TModalWindow, DelegateWindow, GameBase and null are in no row, so every window must refuse
    // them. With the rows' own factories added below, each class is also asked about all its
    // siblings.
    std::vector<Id> asked = {&TWindow::ClassId, &BaseWindow::ClassId, &TransitionWindow::ClassId,
        &TModalWindow::ClassId, &DelegateWindow::ClassId, &GameBase::ClassId, nullptr};
    for (const ScreenClass& row : ScreenClasses()) {
        asked.push_back(row.factory);
    }
    for (const ScreenClass& row : ScreenClasses()) {
        SCOPED_TRACE(row.className);
        if (row.registeredName != nullptr) {
            EXPECT_EQ(RegisteredFactory(row.registeredName), row.factory) << row.registeredName;
        } else {
            // A row without a registered name must not be found under its class name either.
            EXPECT_EQ(RegisteredFactory(row.className), nullptr);
        }
        // Made as the window manager makes it: through the registered factory.
        const std::unique_ptr<TWindow> window(row.factory());
        ASSERT_NE(window, nullptr);
        EXPECT_STREQ(window->GetClassName(), row.className);
        for (Id id : asked) {
            // TPause, for example, must accept itself, TransitionWindow, BaseWindow and TWindow
            // and refuse the rest. IsKindOf and IsA have to agree on each id.
            const bool expected = id == row.factory || Contains(row.bases, id);
            EXPECT_EQ(window->IsKindOf(id), expected);
            EXPECT_EQ(window->IsA(id), expected);
        }
    }
}

TEST_F(ScreenIdentityTest, EveryClassTheScreensRegisterHasItsRow)
{
    for (const GameWindowClass& windowClass : GetScreenWindowClasses()) {
        // Matched by factory, since that is the class id; the registered name may differ from the
        // class name. This catches a screen that was registered but given no row, which the test
        // above could not notice.
        const auto row = std::find_if(ScreenClasses().begin(), ScreenClasses().end(),
            [&](const ScreenClass& candidate) { return candidate.factory == windowClass.factory; });
        EXPECT_NE(row, ScreenClasses().end()) << windowClass.name;
    }
}

TEST_F(ScreenIdentityTest, DestroyingAnAnimatedDialogReleasesItsPanelAnchorsAndSparklesOnce)
{
    TAssetManager assets;
    assets.ReleaseFinishedLoads();
    // The emitters hold their sparkle picture; the fixture's count of it tells when they go.
    const std::shared_ptr<TTexture> sparkle = TTexture::CreateBlank(8, 8, true, 0);
    ASSERT_NE(sparkle, nullptr);
    assets.RegisterAsset("particles/shiny_red.png", sparkle, false);
    // Taken after the registration, so it counts this test's pointer and whatever the asset
    // manager keeps. Anything above it later belongs to a dialog.
    const long alone = sparkle.use_count();
    const struct {
        const char* name;
        Id factory;
    } dialogs[] = {{"TransitionWindow", &TransitionWindow::ClassId}, {"TYesNo", &TYesNo::ClassId},
        {"TChoosePlayer", &TChoosePlayer::ClassId}, {"TPause", &TPause::ClassId}, {"TOptions", &TOptions::ClassId}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<TWindow> window(d.factory());
        // The cast below is valid only for a TransitionWindow, so the test stops here for anything
        // else.
        ASSERT_TRUE(window != nullptr && window->IsKindOf(&TransitionWindow::ClassId));
        auto& dialog = static_cast<TransitionWindow&>(*window);
        // Weak pointers watch the parts without keeping them alive; shared ones would themselves
        // stop the parts from being freed. Pointing to const void lets the panel, the anchors and
        // their sprites share one list.
        std::vector<std::weak_ptr<const void>> parts = {dialog.GetPanel()};
        for (int i = 0; i < TransitionWindow::kSparkleAnchorCount; ++i) {
            parts.push_back(dialog.GetSparkleAnchor(i));
            parts.push_back(dialog.GetSparkleAnchor(i)->GetSprite());
        }
        // Shows that the dialog really took the picture. Without this the equal count at the end
        // would prove nothing.
        EXPECT_GT(sparkle.use_count(), alone);
        // The dialog reference is dead from here; only the weak pointers may be asked.
        window.reset();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(parts[i].expired()) << i;
        }
        // A higher count would mean an emitter left behind, a lower one a release too many.
        EXPECT_EQ(sparkle.use_count(), alone);
    }
}

// A screen's side of the four binding signatures its scripts call.
class BoundScreen {
public:
    // Covers a text argument without result, no argument without result, a number result and a
    // text result. The bindings are given this object's address, so it must stay where it is while
    // they live.
    explicit BoundScreen(lua_State* state) : bindings(state)
    {
        bindings.BindMember("OnGameMessage", this, &BoundScreen::OnGameMessage);
        bindings.BindMember("SetPlayerChoices", this, &BoundScreen::Refresh);
        bindings.BindMember("GetCurrentSelectedUser", this, &BoundScreen::GetSelected);
        bindings.BindMember("GetSelectedPlayerName", this, &BoundScreen::GetName);
    }

    void OnGameMessage(TString message) { messages.emplace_back(message.c_str()); }
    void Refresh() { ++refreshes; }
    int GetSelected() { return selected; }
    TString GetName() { return name; }

    std::vector<std::string> messages;
    int refreshes = 0;
    int selected = 0;
    TString name;
    // Last, so that the bindings end before the rest of the screen goes.
    TLuaGlobalBindings bindings;
};

class ScreenBindingTest : public ShopTest::ShopFixture {
protected:
    lua_State* Lua() { return manager->GetScript()->GetLuaState(); }

    // A failed ASSERT leaves only this function, not the test that called it, so the test goes on
    // and its own checks run too.
    void Run(const std::string& text) { ASSERT_EQ(manager->GetScript()->DoLuaString(text.c_str(), -1, 0), 0) << text; }

    // The global's type and its text, as "type:text".
    std::string Global(const char* name)
    {
        lua_State* state = Lua();
        lua_getglobal(state, name);
        // The type is read before the text, because lua_tostring turns a number on the stack into
        // a string in place. Only the stack's copy changes, the global does not.
        std::string text = lua_typename(state, lua_type(state, -1));
        // True for numbers as well as strings, so 7 gives "number:7", while nil gives its type
        // name alone.
        if (lua_isstring(state, -1)) {
            text += ":" + std::string(lua_tostring(state, -1));
        }
        // Takes off the one value pushed above, leaving the stack as it was found.
        lua_pop(state, 1);
        return text;
    }
};

TEST_F(ScreenBindingTest, EachSignatureConvertsItsArgumentsAndResults)
{
    BoundScreen screen(Lua());
    // Five calls give five messages: a missing argument, a table and nil arrive as empty text, the
    // number 5 as "5", and arguments after the first are dropped.
    Run("OnGameMessage() OnGameMessage('x', 'y') OnGameMessage(5) OnGameMessage({}) OnGameMessage(nil, 'z')");
    EXPECT_EQ(screen.messages, (std::vector<std::string>{"", "x", "5", "", ""}));

    // The method runs three times, the last within select, which counts results. That tells no
    // result at all, 0, from a single nil, which would count as 1.
    Run("SetPlayerChoices() SetPlayerChoices(1, 'two', {}) refreshResults = select('#', SetPlayerChoices())");
    EXPECT_EQ(screen.refreshes, 3);
    EXPECT_EQ(Global("refreshResults"), "number:0");

    const struct {
        int selected;
        const char* expected;
    } users[] = {{7, "number:7"}, {-1, "number:-1"}, {0, "number:0"}};
    for (const auto& u : users) {
        screen.selected = u.selected;
        // The extra argument is ignored here too.
        Run("selected = GetCurrentSelectedUser('ignored')");
        EXPECT_EQ(Global("selected"), u.expected);
    }

    // A null name reaches Lua as "", as an empty one does; any bytes pass unchanged.
    const struct {
        TString name;
        const char* expected;
    } names[] = {{TString(), "string:"}, {TString(""), "string:"}, {TString("Maria"), "string:Maria"},
        {TString("Zo\xC3\xAB [b]%s[/b]"), "string:Zo\xC3\xAB [b]%s[/b]"}};
    for (const auto& n : names) {
        screen.name = n.name;
        Run("name = GetSelectedPlayerName()");
        EXPECT_EQ(Global("name"), n.expected);
    }
}

TEST_F(ScreenBindingTest, AfterTheScreenIsGoneItsGlobalsAreNilAndKeptCopiesDoNothing)
{
    auto screen = std::make_unique<BoundScreen>(Lua());
    // The globals themselves go with the screen, so the functions are also kept under other names,
    // as a script holding on to one would do.
    Run("keptMessage, keptRefresh, keptSelected, keptName = OnGameMessage, SetPlayerChoices, "
        "GetCurrentSelectedUser, GetSelectedPlayerName");
    screen.reset();
    for (const char* name : {"OnGameMessage", "SetPlayerChoices", "GetCurrentSelectedUser", "GetSelectedPlayerName"}) {
        EXPECT_EQ(Global(name), "nil") << name;
    }
    log.Take();
    // Run fails on a script error, so each kept function must still be callable, and the sum of 0
    // shows that none returns anything, not even the two that used to give a number and a name.
    Run("results = select('#', keptMessage('quit')) + select('#', keptRefresh()) + select('#', keptSelected()) + "
        "select('#', keptName())");
    EXPECT_EQ(Global("results"), "number:0");
    EXPECT_TRUE(LogHas("GetSelectedPlayerName: its engine object no longer exists"));

    // A later screen's binding of the same name is not the gone one's to clear.
    auto first = std::make_unique<BoundScreen>(Lua());
    BoundScreen second(Lua());
    // By now second has taken over the global names. If the end of first cleared them by name
    // alone, the call below would find nil.
    first.reset();
    Run("OnGameMessage('second')");
    EXPECT_EQ(second.messages, std::vector<std::string>{"second"});
}

} // namespace
