#include "SpriteWidgetFixture.h"

#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowStyle.h"
#include "core/ui/script/TLuaFunction.h"
#include "game/framework/dialogs/TYesNo.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <map>
#include <string>

using namespace Velt;

namespace {

// The keys a yes/no script gives: commands as Lua chunks run in the fixture's script, and
// strings.
class ScriptedStyle : public TWindowStyle {
public:
    explicit ScriptedStyle(lua_State* state) : m_state(state) {}

    TString GetString(const TString& key, const TString& defaultValue) override
    {
        const auto found = strings.find(key.c_str());
        return found != strings.end() ? TString(found->second.c_str()) : defaultValue;
    }
    TLuaFunction* GetFunction(const TString& key) override
    {
        const auto found = commands.find(key.c_str());
        if (found == commands.end() || luaL_loadstring(m_state, found->second.c_str()) != 0) {
            return nullptr;
        }
        return new TLuaFunction(m_state);
    }

    std::map<std::string, std::string> strings;
    std::map<std::string, std::string> commands;

private:
    lua_State* m_state;
};

class TYesNoTest : public SpriteWidgetTest {
protected:
    TYesNoTest()
    {
        Picture("buttons/buttonup.png", 120, 40);
        Picture("buttons/buttondown.png", 120, 40);
        Picture("buttons/buttonrollover.png", 120, 40);
        Picture("backgrounds/dialog.png", 400, 300);
        AddStrings({{"yes", "Yes"}, {"no", "No"}, {"quit_yes", "Quit"}});
    }

    lua_State* Lua() { return manager->GetScript()->GetLuaState(); }

    // The dialog in its own modal window on the stack, built as a script would build it.
    TYesNo* OpenDialog(ScriptedStyle& style)
    {
        modal = new TModalWindow();
        modal->SetName("question");
        manager->PushModal(modal);
        auto* dialog = new TYesNo();
        modal->AddChild(dialog, true);
        title = new TWindow();
        title->SetName("yesnotitle");
        dialog->AddChild(title, false);
        dialog->Init(style);
        dialog->PostChildrenInit(style);
        return dialog;
    }

    // One animation tick 20 ms after the previous one.
    void Tick(TYesNo& dialog)
    {
        data->now += 20;
        dialog.Animate();
    }

    // Pressing at one point and releasing at another (screen points).
    static void Click(TYesNo& dialog, TPoint down, TPoint up)
    {
        dialog.OnMouseMove(down);
        dialog.OnMouseDown(down);
        dialog.OnMouseMove(up);
        dialog.OnMouseUp(up);
    }

    std::string Global(const char* name)
    {
        lua_getglobal(Lua(), name);
        const char* value = lua_tostring(Lua(), -1);
        std::string text = value != nullptr ? value : "";
        lua_pop(Lua(), 1);
        return text;
    }

    TModalWindow* modal = nullptr;
    TWindow* title = nullptr;
};

TEST_F(TYesNoTest, OpensThenRunsTheChosenCommandBeforeItsModalCloses)
{
    ScriptedStyle style(Lua());
    style.strings["kyesname"] = "quit_yes";
    // The command notes whether the dialog's modal was still open when it ran.
    style.commands["yes_command"] = "answer = 'yes:' .. tostring(ModalOpen())";
    lua_pushlightuserdata(Lua(), manager);
    lua_pushcclosure(
        Lua(),
        [](lua_State* state) {
            auto* windows = static_cast<TWindowManager*>(lua_touserdata(state, lua_upvalueindex(1)));
            lua_pushboolean(state, windows->GetTopModal() != nullptr);
            return 1;
        },
        1);
    lua_setglobal(Lua(), "ModalOpen");
    const int modalsBefore = manager->GetModalCount();
    TYesNo* dialog = OpenDialog(style);

    EXPECT_EQ(dialog->GetYesButton()->GetLabel(), TString("Quit"));
    EXPECT_FALSE(title->HasFlags(TWindow::kFlagVisible));
    EXPECT_FALSE(dialog->GetYesButton()->GetLabelPackage()->IsVisible());
    // The pop-in takes 0.25 s: 0.02 s on the first tick, then 20 ms ticks; the texts show
    // one tick after it has ended.
    int ticks = 0;
    while (dialog->IsAnimating()) {
        Tick(*dialog);
        ++ticks;
    }
    EXPECT_EQ(ticks, 13);
    EXPECT_TRUE(dialog->IsOpening());
    Tick(*dialog);
    EXPECT_FALSE(dialog->IsOpening());
    EXPECT_TRUE(title->HasFlags(TWindow::kFlagVisible));
    EXPECT_TRUE(dialog->GetNoButton()->GetLabelPackage()->IsVisible());

    dialog->StartClosing(true);
    EXPECT_TRUE(dialog->IsClosing());
    EXPECT_FALSE(title->HasFlags(TWindow::kFlagVisible));
    while (dialog->IsAnimating()) {
        Tick(*dialog);
    }
    EXPECT_EQ(Global("answer"), "");
    EXPECT_EQ(dialog->GetPanelScale().x, 0.1f);
    Tick(*dialog);
    EXPECT_EQ(Global("answer"), "yes:true");
    EXPECT_EQ(manager->GetModalCount(), modalsBefore);
    Tick(*dialog);
    EXPECT_EQ(Global("answer"), "yes:true"); // once
}

TEST_F(TYesNoTest, AClickWhileOpeningClosesTwoTicksAfterTheShrinkAndNoWithoutACommandStillCloses)
{
    ScriptedStyle style(Lua());
    style.commands["yes_command"] = "answer = 'yes'";
    const int modalsBefore = manager->GetModalCount();
    TYesNo* dialog = OpenDialog(style);
    EXPECT_EQ(dialog->GetYesButton()->GetLabel(), dialog->GetNoButton()->GetLabel()); // empty keys

    Click(*dialog, TPoint(400, 150), TPoint(400, 150)); // over neither button
    EXPECT_FALSE(dialog->IsClosing());
    // A click while the panel still grows: the shrink starts from the current scale.
    Tick(*dialog);
    Tick(*dialog);
    const float grown = dialog->GetPanelScale().x;
    dialog->StartClosing(false);
    Tick(*dialog);
    EXPECT_LT(dialog->GetPanelScale().x, grown);
    EXPECT_TRUE(dialog->IsClosing());
    EXPECT_FALSE(dialog->IsAnswerYes());
    while (dialog->IsAnimating()) {
        Tick(*dialog);
    }
    Tick(*dialog); // the opening step ends first
    EXPECT_FALSE(dialog->IsOpening());
    EXPECT_EQ(manager->GetModalCount(), modalsBefore + 1);
    Tick(*dialog);
    EXPECT_EQ(manager->GetModalCount(), modalsBefore);
    EXPECT_EQ(Global("answer"), "");
}

} // namespace
