#pragma once

// What the minigame kit's tests stand on: the shop fixture's engine and game object, a player
// whose saved game the hosts write, the labels the hosts and the frame show, the window
// classes of the game, its screens and its minigames registered with the window manager,
// the scripted test minigame opened by "scripts/cat_slots.lua" inside the dialog
// "cat_slots", and the game's own platform and pause scripts. Lua's DoModal can be replaced
// by a recorder of the scripts it is asked to open.

#include "core/foundation/TMersenneTwister.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowScript.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/LiveScreens.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/entry/GameWindowClasses.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/minigames/MinigameWindowClasses.h"
#include "game/minigames/kit/MinigameWindow.h"
#include "game/minigames/tests/ScriptedMinigame.h"
#include "game/screens/ScreenWindowClasses.h"
#include "game/shop/tests/ShopFixture.h"

#include <lua.hpp>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace MinigameTest {

inline std::string ReadSourceAsset(const std::string& name)
{
    std::ifstream file(std::string(VG_GAME_SOURCE_ASSETS "/") + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class MinigameFixture : public ShopTest::ShopFixture {
protected:
    MinigameFixture()
    {
        AddStrings({{"pause", "Paused"}, {"skip", "Skip"}, {"ok", "OK"}, {"yes", "Yes"}, {"no", "No"},
            {"skip_minigames", "Skip?"}, {"mini_game_win", "Won"}, {"mini_game_lose", "Lost"},
            {"resume", "Resume"}, {"restart", "Restart"}, {"options", "Options"}, {"help", "Help"}});
        for (const char* script : {"scripts/minigame_platform.lua", "scripts/pause.lua", "scripts/yesno.lua",
                 "scripts/quitverify2.lua"}) {
            const std::string text = ReadSourceAsset(script);
            EXPECT_FALSE(text.empty()) << script;
            AddFile(script, text);
        }
        AddFile("scripts/cat_slots.lua",
            "MakeDialog { name = 'cat_slots', ScriptedMinigame { name = 'scripted', x = 0, y = 0, w = 800, h = 600 } }");
        for (const std::vector<GameWindowClass>* table :
            {&GetGameWindowClasses(), &GetScreenWindowClasses(), &GetMinigameWindowClasses()}) {
            for (const GameWindowClass& windowClass : *table) {
                manager->RegisterWindowFactory(windowClass.name, windowClass.factory);
            }
        }
        manager->RegisterWindowFactory("ScriptedMinigame", &ScriptedMinigame::ClassId);
        // The buttons' hit test renders into a probe texture; the pictures are opaque boxes.
        m_assets.ReleaseFinishedLoads();
        EXPECT_TRUE(Velt::TDxTextureData::ChooseTextureFormats(device));
        for (const char* button :
            {"buttons/buttonup.png", "buttons/buttonrollover.png", "buttons/buttondown.png"}) {
            Picture(button, 100, 30);
        }
        // A player whose saved game the hosts write.
        CreateGameApplication(nullptr)->CreateNewUser("Ann");
        Game();
    }

    ~MinigameFixture() override { CloseAllDialogs(); }

    // An opaque white picture served under the name.
    std::shared_ptr<PixelTexture> Picture(const char* name, int width, int height)
    {
        auto picture = std::make_shared<PixelTexture>(width, height, name);
        std::fill(picture->pixels.begin(), picture->pixels.end(), 0xFFFFFFFFu);
        m_assets.RegisterAsset(name, picture, false);
        m_pictures.push_back(picture);
        return picture;
    }

    Velt::TWindowScript& Lua() { return *static_cast<Velt::TWindowScript*>(manager->GetScript()); }

    void Run(const std::string& text) { ASSERT_EQ(Lua().DoLuaString(text.c_str(), -1, 0), 0) << text; }

    // The text of a Lua global ("" when it is not a string).
    std::string GlobalText(const char* name)
    {
        lua_State* state = Lua().GetLuaState();
        lua_getglobal(state, name);
        const std::string text = lua_isstring(state, -1) ? lua_tostring(state, -1) : "";
        lua_pop(state, 1);
        return text;
    }

    // From now on DoModal only notes each script it is asked to open in the global "opened",
    // one per line.
    void RecordDoModal() { Run("opened = '' function DoModal(path) opened = opened .. path .. '\\n' end"); }

    // Runs the screen script as the game object's queue runs it.
    void OpenScript(const char* path)
    {
        Run(std::string("return function() DoModal('") + path + "') end");
    }

    Velt::TModalWindow* TopNamed(const char* name)
    {
        Velt::TModalWindow* top = manager->GetTopModal();
        return top != nullptr && top->GetName() == Velt::TString(name) ? top : nullptr;
    }

    // The window of the class in the top dialog, or null.
    template <typename Window>
    Window* TopWindow(const char* dialog, const char* window)
    {
        Velt::TModalWindow* top = TopNamed(dialog);
        return top != nullptr ? Velt::KindCast<Window>(top->FindChild(window, -1)) : nullptr;
    }

    // Lets popped dialogs go, as the window manager's loop does between frames.
    void Settle()
    {
        for (int round = 0; round < 4; ++round) {
            manager->ProcessMessages();
            manager->ProcessDeferredDestroys();
        }
    }

    // One tick 20 ms after the last.
    void Tick(Velt::TWindow& window)
    {
        data->now += 20;
        window.Animate();
    }

    // A click (press and release) at the point.
    static void Click(Velt::TWindow& window, const Velt::TPoint& point)
    {
        window.OnMouseMove(point);
        window.OnMouseDown(point);
        window.OnMouseUp(point);
    }

    // What a random pointer event at a point does.
    enum class Pointer { kPress, kRelease, kMove, kNothing };

    // One draw of the generator picks the event from the list (an event listed twice comes
    // twice as often), which then goes to the window at the point.
    static void SendRandomPointerEvent(Velt::TWindow& window, Velt::TMersenneTwister& random,
        const Velt::TPoint& point,
        std::initializer_list<Pointer> events
        = {Pointer::kPress, Pointer::kRelease, Pointer::kMove, Pointer::kNothing})
    {
        switch (*(events.begin() + random.NextUInt32() % events.size())) {
        case Pointer::kPress:
            window.OnMouseDown(point);
            break;
        case Pointer::kRelease:
            window.OnMouseUp(point);
            break;
        case Pointer::kMove:
            window.OnMouseMove(point);
            break;
        case Pointer::kNothing:
            break;
        }
    }

    // After the result: a release on each point acts on nothing and answers false, and the
    // game asks for no close.
    static void ExpectReleasesRefused(MinigameWindow& game, std::initializer_list<Velt::TPoint> points)
    {
        for (const Velt::TPoint& point : points) {
            game.OnMouseMove(point);
            game.OnMouseDown(point);
            EXPECT_FALSE(game.OnMouseUp(point)) << point.x << ", " << point.y;
        }
        EXPECT_FALSE(game.IsCloseRequested());
    }

    // After the result: a click on OK is taken and asks for the close, which the next tick
    // carries out; the game's dialog stays up until then.
    void ExpectOkClosesOnTheNextTick(MinigameWindow& game, const Velt::TPoint& ok, const char* dialog)
    {
        game.OnMouseMove(ok);
        game.OnMouseDown(ok);
        EXPECT_TRUE(game.OnMouseUp(ok));
        EXPECT_TRUE(game.IsCloseRequested());
        Settle();
        EXPECT_NE(nullptr, TopNamed(dialog));
        Tick(game);
        Settle();
        EXPECT_EQ(nullptr, TopNamed(dialog));
    }

    // The recording device draws no pixels for a button's alpha test: a threshold of 0 makes
    // its box count.
    static Velt::TPoint ClickableAt(const std::shared_ptr<SpriteButton>& button, int x, int y)
    {
        button->SetHitThreshold(0);
        return Velt::TPoint(x, y);
    }

    // The point of the result's OK button at (400, 405), made clickable.
    static Velt::TPoint ClickableOk(MinigameWindow& game)
    {
        return ClickableAt(game.GetResultPanel().GetOkButton(), 400, 405);
    }

    static void ClickOk(MinigameWindow& game) { Click(game, ClickableOk(game)); }

    // Plays the start menu's track, as the game has always done before a screen starts its
    // own music: the very first track a music manager plays is always a fixed one.
    static void PlayStartMenuMusicFirst()
    {
        ASSERT_NE(MusicManager::GetInstance(), nullptr);
        MusicManager::GetInstance()->PlayTrack(0, 0, true);
    }

    void CloseAllDialogs()
    {
        while (manager->GetModalCount() > 1) {
            manager->PopTopModal();
        }
        Settle();
    }

    std::vector<std::string> Queue()
    {
        std::vector<std::string> queued;
        for (const Velt::TString& script : Game().GetQueue()) {
            queued.emplace_back(script.c_str());
        }
        return queued;
    }

private:
    Velt::TAssetManager m_assets;
    std::vector<std::shared_ptr<PixelTexture>> m_pictures;
};

} // namespace MinigameTest
