/*
 * Drives a real GameBase root window through its life: it opens in a modal dialog, loads one
 * preload asset per frame, then its data files, and then opens queued screens or the start menu.
 * The tests call OpenRoot, move time on with Frame or FinishLoading, and end with CloseRoot,
 * either directly or through the fixture's destructor. Results are read from outside the window:
 * the preloader's pending names, the loading bar's source rectangle, the recorded draws and the
 * Lua global that the replaced DoModal fills. One test needs no window and compares the preload
 * list with a golden text file.
 */
#include "GameFixture.h"

#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/model/ContainerFiles.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowStyle.h"
#include "core/ui/script/TScript.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/audio/AssetPreloader.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/PreloadList.h"
#include "game/framework/world/TexTrickManager.h"
#include "testing/ScopedWorkingFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The root window in a dialog of its own, over the game's built asset folder, with a
// window script whose DoModal only notes the screens it was asked to open.
class GameBaseTest : public GameTest::GameFixture {
protected:
    GameBaseTest() : m_programFolder(VG_GAME_PROGRAM_FOLDER)
    {
        RegisterFolderFiles("assets", "");
        RegisterContainerAssetCreators();
        Lua("function DoModal(path) opened = (opened or '') .. path .. ';' end");
        assets.ReleaseFinishedLoads();
    }

    // The root closes while the asset manager member and the base fixture's window manager still
    // exist, since both are destroyed only after this body. The creators and the lookup are set on
    // the TAssetManager class rather than on the member, so they would outlive this fixture if
    // they were not reset here.
    ~GameBaseTest() override
    {
        CloseRoot();
        TAssetManager::RegisterCreator("p3d", nullptr);
        TAssetManager::RegisterCreator("dae", nullptr);
        TAssetManager::SetContainedAssetLookup(nullptr);
    }

    // The dialog is on the modal stack before the game window joins it, and Init comes last, when
    // the window already has its parent. The returned pointer is also kept in the fixture, where
    // CloseRoot clears it.
    GameBase* OpenRoot()
    {
        rootDialog = new TModalWindow();
        manager->PushModal(rootDialog);
        game = new GameBase();
        rootDialog->AddChild(game, true);
        TWindowStyle style;
        game->Init(style);
        return game;
    }

    // Popping alone can leave the windows waiting for destruction, so the deferred destroys run
    // before this returns; checks made right after it rely on the root being gone. The null
    // pointers make a second call do nothing, which happens when a test closes the root itself and
    // the destructor follows.
    void CloseRoot()
    {
        if (rootDialog != nullptr) {
            manager->DoPopModal(rootDialog->GetIdText());
            manager->ProcessDeferredDestroys();
            rootDialog = nullptr;
            game = nullptr;
        }
    }

    // One 20 ms frame of the window manager: only the top dialog's windows tick.
    void Frame()
    {
        data->now += GameBase::kTickMs;
        manager->Update(0);
    }

    // A failed assertion here leaves only this helper, so the calling test records the failure but
    // runs on.
    void Lua(const char* text)
    {
        ASSERT_EQ(0, manager->GetScript()->GetLuaScript()->DoLuaString(text, -1, 0));
    }

    // Each opened screen adds its path and a semicolon, so the text shows both the order and the
    // number of openings. It reads as empty until DoModal is first called.
    std::string Opened() { return manager->GetScript()->GetLuaScript()->GetGlobalString("opened").c_str(); }

    // Frames until the loading screen and the data files are done.
    void FinishLoading()
    {
        // The limit of 1000 frames turns a load that never ends into a failure instead of a hang.
        // The sample game needs 379 asset frames and 4 data file frames, 383 in all.
        for (int frame = 0; frame < 1000 && (game->IsPreloading() || game->GetDatabase().HasFilesToLoad());
             ++frame) {
            Frame();
        }
        ASSERT_FALSE(game->IsPreloading());
        ASSERT_FALSE(game->GetDatabase().HasFilesToLoad());
    }

    // The bar grows by widening the part of its texture that is drawn, so progress is read from
    // the source rectangle and not from a window size.
    int BarWidth() const
    {
        const TRect& source = game->GetLoadingBar()->GetSpec().sourceRect;
        return source.right - source.left;
    }

    // Declared before the asset manager, so the working folder is set before that manager is built
    // and stays until it is destroyed.
    VeltTest::ScopedWorkingFolder m_programFolder;
    TAssetManager assets;
    TModalWindow* rootDialog = nullptr;
    GameBase* game = nullptr;
};

TEST(GamePreloadList, NamesTheGamesAssetsInLoadOrder)
{
    std::ifstream golden(VG_GAME_FRAMEWORK_TESTS "/preload-names.txt");
    ASSERT_TRUE(golden.good());
    std::vector<std::string> expected;
    for (std::string line; std::getline(golden, line);) {
        expected.push_back(line);
    }
    ASSERT_EQ(expected.size(), 379u);
    const std::vector<TString> names = GetPreloadNames();
    // Equal sizes are required before the loop, which uses one index for both lists.
    ASSERT_EQ(names.size(), expected.size());
    for (std::size_t index = 0; index < names.size(); ++index) {
        EXPECT_EQ(names[index].c_str(), expected[index]) << "name " << index;
    }
}

TEST_F(GameBaseTest, TheGameWideServicesLiveAsLongAsTheRootWindow)
{
    OpenRoot();
    EXPECT_EQ(GameBase::GetInstance(), game);
    EXPECT_EQ(GetGameAssetMap(), &game->GetGameAssets());
    EXPECT_TRUE(game->GetGameAssets().GetAutoLoad());
    EXPECT_EQ(MusicManager::GetInstance(), &game->GetMusic());
    EXPECT_EQ(SFXManager::GetInstance(), &game->GetEffects());
    EXPECT_EQ(Database::GetInstance(), &game->GetDatabase());
    EXPECT_EQ(TrophyShow::GetInstance(), &game->GetTrophyPopup());
    EXPECT_TRUE(TexTrickManager::Exists());
    // Opening the root also gives it the focus.
    EXPECT_EQ(manager->GetFocus(), game);
    // No music yet: the first screen starts its own.
    EXPECT_EQ(game->GetMusic().GetSlot(), MusicManager::kNoSlot);
    EXPECT_EQ(game->GetPreloader().GetPending().size(), 379u);
    // The sample game's 48 levels, from its manifest.
    EXPECT_EQ(game->GetLevels().GetLevelFiles().size(), 48u);

    CloseRoot();
    EXPECT_EQ(GameBase::GetInstance(), nullptr);
    EXPECT_EQ(GetGameAssetMap(), nullptr);
    EXPECT_EQ(MusicManager::GetInstance(), nullptr);
    EXPECT_EQ(SFXManager::GetInstance(), nullptr);
    EXPECT_EQ(Database::GetInstance(), nullptr);
    EXPECT_EQ(TrophyShow::GetInstance(), nullptr);
    EXPECT_FALSE(TexTrickManager::Exists());
    // The window manager hands no event to the destroyed window.
    TEvent event;
    event.type = kEventActivation;
    manager->HandleEvent(event);
}

TEST_F(GameBaseTest, TheRootWindowKeepsTheSavedGameItLoaded)
{
    CreateGameApplication(nullptr);
    {
        // The inner scope ends this GameProgress before the root opens, so the window has to get
        // the values from what SaveSettings stored.
        GameProgress progress;
        progress.GetRecord().Current_Level = 3;
        progress.GetRecord().Money_Available = 1234;
        progress.SetUpgradeBought(4);
        progress.SaveSettings();
    }
    OpenRoot();
    EXPECT_EQ(game->GetRecord().Current_Level, 3);
    EXPECT_EQ(game->GetRecord().Money_Available, 1234);
    EXPECT_TRUE(game->IsUpgradeBought(4));
    EXPECT_EQ(game->GetRecord().LevelStartMode, 0);
    CloseRoot();
    DestroyGameApplication();
}

TEST_F(GameBaseTest, TheLoadingBarShowsTheLoadedShareThenTheScreenTurnsBlack)
{
    OpenRoot();
    game->GetLoadingBar()->GetTexture()->LoadAndWait();
    EXPECT_EQ(BarWidth(), 0);
    DrawnIn2d([this] { game->Draw(); });
    // The draw count of the full loading screen is the measure that the black screen must stay
    // below.
    const std::size_t busyDraws = device.GetDraws().size();

    Frame();
    // 680 pixels x 1/379, whole pixels only.
    EXPECT_EQ(BarWidth(), 1);
    // With the frame above, this makes 189 loaded assets. 680 * 189 / 379 is 339.1, which integer
    // division cuts to 339.
    for (int frame = 0; frame < 188; ++frame) {
        Frame();
    }
    EXPECT_EQ(BarWidth(), 680 * 189 / 379);
    FinishLoading();
    EXPECT_EQ(BarWidth(), 680);

    // Black: the screen filled with opaque black first, and nothing of the loading screen.
    DrawnIn2d([this] { game->Draw(); });
    const std::vector<TRecordingDevice::TDraw>& draws = device.GetDraws();
    ASSERT_FALSE(draws.empty());
    EXPECT_LT(draws.size(), busyDraws);
    // The first draw must hold exactly four vertices, or the copies below could read past its
    // bytes.
    ASSERT_EQ(draws[0].vertices.size(), 4 * sizeof(TSpriteVertex));
    for (std::size_t corner = 0; corner < 4; ++corner) {
        TSpriteVertex vertex;
        // The device keeps vertices as raw bytes, so each one is copied out into a properly
        // aligned object.
        std::memcpy(&vertex, draws[0].vertices.data() + corner * sizeof(vertex), sizeof(vertex));
        EXPECT_EQ(vertex.color.GetValue(), 0xFF000000u);
        EXPECT_TRUE(vertex.x == 0.0f || vertex.x == 800.0f);
        EXPECT_TRUE(vertex.y == 0.0f || vertex.y == 600.0f);
    }
}

// The replaced DoModal puts no dialog on the stack, so the root stays on top and keeps ticking.
// That is why three frames in a row can open the two queued screens and then the start menu.
TEST_F(GameBaseTest, QueuedScreensRunInOrderAndTheStartMenuComesWhenTheQueueRunsDry)
{
    OpenRoot();
    FinishLoading();
    game->QueueDialog("scripts/first.lua");
    game->QueueDialog("scripts/second.lua");
    Frame();
    EXPECT_EQ(Opened(), "scripts/first.lua;");
    Frame();
    EXPECT_EQ(Opened(), "scripts/first.lua;scripts/second.lua;");
    Frame();
    EXPECT_EQ(Opened(), "scripts/first.lua;scripts/second.lua;scripts/startmenu.lua;");
    // The root's dialog stays open while the game runs.
    EXPECT_EQ(manager->GetTopModal(), rootDialog);
}

TEST_F(GameBaseTest, QueueScreenQueuesOnTheLiveRootWindowOnly)
{
    TScript* script = manager->GetScript()->GetLuaScript();
    GameBase::BindLuaFunctions(manager->GetScript()->GetLuaState());
    // Without a root window there is no queue to take the screen.
    EXPECT_NE(0, script->DoLuaString("QueueScreen('scripts/newsblurb.lua')", -1, 0));

    OpenRoot();
    FinishLoading();
    // No argument, a number and a table are all script errors. The number matters because Lua
    // would readily convert it to a string.
    for (const char* wrong : {"QueueScreen()", "QueueScreen(7)", "QueueScreen({})"}) {
        EXPECT_NE(0, script->DoLuaString(wrong, -1, 0)) << wrong;
    }
    EXPECT_TRUE(game->IsQueueEmpty());
    Lua("QueueScreen('scripts/newsblurb.lua')");
    Frame();
    EXPECT_EQ(Opened(), "scripts/newsblurb.lua;");
}

TEST_F(GameBaseTest, EachTickLoadsOneAssetThenOneDataFileThenOpensTheStartMenu)
{
    OpenRoot();
    // This is a copy, because the live queue shrinks with each frame and the loop needs the full
    // original order.
    const std::deque<TString> names = game->GetPreloader().GetPending();
    // The loop stops one asset short: after tick 378 one name is left and front() is still valid.
    // The frame after the loop loads that last one.
    for (std::size_t tick = 1; tick < names.size(); ++tick) {
        Frame();
        const std::deque<TString>& pending = game->GetPreloader().GetPending();
        ASSERT_EQ(pending.size(), names.size() - tick);
        ASSERT_EQ(pending.front(), names[tick]);
    }
    Frame();
    ASSERT_FALSE(game->IsPreloading());
    // The sample game's data files follow, one a tick, and the start menu the tick after them.
    int dataFileTicks = 0;
    while (game->GetDatabase().HasFilesToLoad() && dataFileTicks < 100) {
        EXPECT_EQ(Opened(), "");
        Frame();
        ++dataFileTicks;
    }
    EXPECT_EQ(dataFileTicks, 4);
    EXPECT_TRUE(game->GetDatabase().FindObject("emp_1"));
    EXPECT_EQ(Opened(), "");
    Frame();
    EXPECT_EQ(Opened(), "scripts/startmenu.lua;");
}

TEST_F(GameBaseTest, NothingLoadsOrStartsWhileAScreenIsAboveTheRoot)
{
    OpenRoot();
    Frame();
    auto* screen = new TModalWindow();
    manager->PushModal(screen);
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
    }
    // One of the 379 assets was loaded before the screen opened, and the five frames beneath it
    // loaded none.
    EXPECT_EQ(game->GetPreloader().GetPending().size(), 378u);

    manager->DoPopModal(screen->GetIdText());
    Frame();
    EXPECT_EQ(game->GetPreloader().GetPending().size(), 377u);
    FinishLoading();
    // Loading has finished but no further frame has run, so the start menu is still due and this
    // screen holds it back.
    screen = new TModalWindow();
    manager->PushModal(screen);
    Frame();
    Frame();
    EXPECT_EQ(Opened(), "");
    manager->DoPopModal(screen->GetIdText());
    Frame();
    EXPECT_EQ(Opened(), "scripts/startmenu.lua;");
}

} // namespace
