#include "game/minigames/kit/MinigameWindow.h"

#include "core/foundation/TEvent.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/minigames/catcounting/CatCount.h"
#include "game/minigames/dancefloor/CatCatRevolution.h"
#include "game/minigames/hexboard/SCT.h"
#include "game/minigames/hiddencats/CatSneak.h"
#include "game/minigames/hungrykittens/HungryPlayfulKitties.h"
#include "game/minigames/kittenmemory/CatMemoryGame.h"
#include "game/minigames/roadlaying/LineGame.h"
#include "game/minigames/slotmachine/CatSlots.h"
#include "game/minigames/tests/MinigameFixture.h"
#include "game/minigames/whackamouse/MouseWhack.h"
#include "game/screens/dialogs/TPause.h"

using namespace Velt;

namespace {

template <typename Game>
MinigameWindow* FindGame(TWindow* window)
{
    return KindCast<Game>(window);
}

// A minigame as the game opens it: its own script, the dialog that script makes and the
// game's window in it.
struct MinigameScript {
    const char* script;
    const char* dialog;
    const char* window;
    MinigameWindow* (*find)(TWindow*);
};

const MinigameScript kMinigameScripts[] = {
    {"scripts/cat_slots.lua", "cat_slots", "catslots", &FindGame<CatSlots>},
    {"scripts/hpc.lua", "hpc", "hpc_game", &FindGame<HungryPlayfulKitties>},
    {"scripts/linegame.lua", "linegame", "linegame_board", &FindGame<LineGame>},
    {"scripts/cat_count.lua", "cat_count", "cat_count_game", &FindGame<CatCount>},
    {"scripts/whack_a_mouse.lua", "whack_a_mouse", "whack_a_mouse_game", &FindGame<MouseWhack>},
    {"scripts/cat_memory.lua", "cat_memory", "cat_memory_game", &FindGame<CatMemoryGame>},
    {"scripts/cat_cat_rev.lua", "cat_cat_rev", "cat_cat_rev_game", &FindGame<CatCatRevolution>},
    {"scripts/cat_n_sneak.lua", "cat_n_sneak", "cat_n_sneak_game", &FindGame<CatSneak>},
    {"scripts/sct.lua", "sct_modal", "sct", &FindGame<SCT>},
};

class MinigameWindowTest : public MinigameTest::MinigameFixture {
protected:
    // The game that its own script opens; null when it did not open.
    MinigameWindow* Open(const MinigameScript& minigame)
    {
        AddFile(minigame.script, MinigameTest::ReadSourceAsset(minigame.script));
        OpenScript(minigame.script);
        TModalWindow* dialog = TopNamed(minigame.dialog);
        return dialog != nullptr ? minigame.find(dialog->FindChild(minigame.window, -1)) : nullptr;
    }

    void Send(int type, int param, const TPoint& point = TPoint(0, 0))
    {
        TEvent event;
        event.type = type;
        event.param = param;
        event.x = point.x;
        event.y = point.y;
        manager->HandleEvent(event);
    }

    // A key pressed on the keyboard, as the platform hands it to the window manager: its
    // press, the character it types (none for 0), its release.
    void PressKey(int key, int character)
    {
        Send(kEventKeyDown, key);
        if (character != 0) {
            Send(kEventCharacter, character);
        }
        Send(kEventKeyUp, key);
    }

    // A click of the left button through the window manager, which hit-tests the point and
    // hands the keyboard focus on as a player's click does.
    void ClickThroughManager(const TPoint& point)
    {
        Send(kEventPointerMoved, 0, point);
        Send(kEventLeftButtonDown, 0, point);
        Send(kEventLeftButtonUp, 0, point);
    }
};

TEST_F(MinigameWindowTest, EveryMinigameShowsItsResultInTheTextPackagesOwnSizes)
{
    for (const MinigameScript& minigame : kMinigameScripts) {
        SCOPED_TRACE(minigame.script);
        MinigameWindow* game = Open(minigame);
        ASSERT_NE(game, nullptr);
        MinigameResultPanel& panel = game->GetResultPanel();
        EXPECT_EQ(panel.GetTitle()->GetSize(), 18);
        EXPECT_EQ(panel.GetTitle()->GetWidth(), 200);
        EXPECT_EQ(panel.GetText()->GetSize(), 18);
        EXPECT_EQ(panel.GetText()->GetWidth(), 385);
        CloseAllDialogs();
    }
}

// Escape, also after the keyboard focus went elsewhere (the game object takes it on every
// press) and came back with a click on the game, opens the pause dialog; the character that Escape types after its press
// does not close the dialog again as its own Escape would.
TEST_F(MinigameWindowTest, EscapeOnTheKeyboardPausesEveryMinigame)
{
    for (const MinigameScript& minigame : kMinigameScripts) {
        SCOPED_TRACE(minigame.script);
        MinigameWindow* game = Open(minigame);
        ASSERT_NE(game, nullptr);
        manager->SetFocus(nullptr);
        ClickThroughManager(TPoint(20, 590));
        EXPECT_EQ(manager->GetFocus(), game);
        PressKey('P', 'p');
        EXPECT_NE(TopNamed(minigame.dialog), nullptr);
        PressKey(kKeyEscape, int(kEscapeCharacter));
        TPause* pause = TopWindow<TPause>("pause", "pausewindow");
        ASSERT_NE(pause, nullptr);
        EXPECT_FALSE(pause->IsClosing());
        CloseAllDialogs();
    }
}

} // namespace
