/*
 * Tests the Flash host on a platform without a player: which string table labels become movie
 * variables, what a failed Open leaves untouched, and how Close puts the cursor back. The fixture
 * supplies the platform and the data that records cursor and dialog state.
 */
#include "core/services/TFlashHost.h"

#include "UiFixture.h"

#include "core/foundation/TStringTable.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velt;
using namespace VeltTest;

namespace {

// The texts are pasted in as they are, so callers must escape XML characters themselves.
std::string Workbook(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Workbook><Worksheet><Table>\n";
    for (const auto& row : rows) {
        text += std::string("<Row><Cell><Data>") + row.first + "</Data></Cell><Cell><Data>" + row.second
            + "</Data></Cell></Row>\n";
    }
    return text + "</Table></Worksheet></Workbook>\n";
}

using FlashHost = UiTest;

} // namespace

TEST_F(FlashHost, FlashVarsCarryTheFlashLabelsPercentEncoded)
{
    EXPECT_EQ("", TFlashHost::BuildFlashVars()); // no Flash labels
    const std::string table = Workbook({{"FLASH_TITLE", "Hello World"}, {"flash01_02", "a&amp;b"},
        {"MENU_TITLE", "not for movies"}, {"FLASH_EMPTY", ""}});
    ASSERT_TRUE(platform->GetStringTable()->LoadStringTableData(table.data(), table.size()));
    // The "FLASH_" prefix is dropped, while flash01_02 keeps its full name and MENU_TITLE is left
    // out. "a&amp;b" is first read from the XML as "a&b" and then encoded.
    EXPECT_EQ("EMPTY=&TITLE=Hello%20World&flash01_02=a%26b", TFlashHost::BuildFlashVars());
}

TEST_F(FlashHost, WithoutAPlayerOpenFailsAndLeavesTheCursorAlone)
{
    EXPECT_FALSE(TFlashHost::IsFlashInstalled());
    TFlashHost host("intro.swf");
    for (bool modal : {false, true}) {
        EXPECT_FALSE(host.Open(false, true, modal));
        EXPECT_TRUE(data->cursorVisible);
        EXPECT_FALSE(data->dialogBoxMode);
    }
    EXPECT_FALSE(host.IsPlaying());
    EXPECT_TRUE(host.IsReady());
    EXPECT_FALSE(host.SetVariable("score", "10"));
    EXPECT_EQ("none", host.GetVariable("score", "none"));
    EXPECT_EQ(0, host.GetFlashVersion());
}

TEST_F(FlashHost, CloseRestoresTheCursorSavedAtConstructionAndLeavesDialogBoxMode)
{
    platform->ShowCursor(false);
    // Each host remembers the cursor state it was built under, so the ShowCursor calls have to
    // come before each construction.
    auto hidden = std::make_unique<TFlashHost>("a.swf"); // saved: hidden
    platform->ShowCursor(true);
    TFlashHost shown("b.swf"); // saved: shown
    platform->SetDialogBoxMode(true);

    hidden->Close();
    EXPECT_FALSE(data->cursorVisible);
    EXPECT_FALSE(data->dialogBoxMode);
    shown.Close();
    shown.Close(); // again: the same
    EXPECT_TRUE(data->cursorVisible);

    platform->ShowCursor(true);
    // This host was closed once already, yet its destructor applies the saved hidden state again
    // over the cursor shown just before.
    hidden.reset(); // the destructor closes too
    EXPECT_FALSE(data->cursorVisible);
}
