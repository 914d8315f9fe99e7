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

    // A key pressed on the keyboard, as the platform hands it to the window manager.
    void PressKey(int key)
    {
        TEvent event;
        event.type = kEventKeyDown;
        event.param = key;
        manager->HandleEvent(event);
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

TEST_F(MinigameWindowTest, EscapeOnTheKeyboardPausesEveryMinigame)
{
    for (const MinigameScript& minigame : kMinigameScripts) {
        SCOPED_TRACE(minigame.script);
        ASSERT_NE(Open(minigame), nullptr);
        PressKey('P');
        EXPECT_NE(TopNamed(minigame.dialog), nullptr);
        PressKey(kKeyEscape);
        EXPECT_NE(TopNamed("pause"), nullptr);
        CloseAllDialogs();
    }
}

} // namespace
