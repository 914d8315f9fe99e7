// The words a player reads of the slot machine and the road game say what wins them: the
// line each game shows under its board and the newspaper story of each day that opens it
// name the count the game plays to, as the game's own rules count it. The newspaper hides
// its goal line on a minigame day, so its story is where the player learns the aim.
#include "core/foundation/TStringTable.h"
#include "game/minigames/kit/MinigameLaunch.h"
#include "game/minigames/roadlaying/LineGame.h"
#include "game/minigames/slotmachine/CatSlots.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velt;

namespace {

constexpr const char kSlotsScript[] = "scripts/cat_slots.lua";
constexpr const char kRoadsScript[] = "scripts/linegame.lua";

// What wins the minigame of the script, in the words its texts use.
std::string AimOf(const std::string& script)
{
    if (script == kSlotsScript) {
        return std::to_string(CatSlots::kWinningCredits) + " credits";
    }
    // More hexes than the computer, of the seven on the board.
    return std::to_string(LineGame::kHexCount / 2 + 1) + " of the " + std::to_string(LineGame::kHexCount) + " hexes";
}

struct AimText {
    const char* label;
    int day; // the story day whose newspaper shows the text; 0 for the game's own screen
    const char* script;
};

TEST(MinigameAimWords, TheSlotMachineAndTheRoadGameNameWhatWinsThemOnTheirScreensAndTheirNewspapers)
{
    const std::string xml = MinigameTest::ReadSourceAsset("strings.xml");
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTableData(xml.data(), xml.size()));
    const std::vector<AimText> texts = {
        {"cat_slots_help", 0, kSlotsScript},
        {"level_blurb_4", 4, kSlotsScript},
        {"level_blurb_40", 40, kSlotsScript},
        {"lg_desc_1", 0, kRoadsScript},
        {"level_blurb_12", 12, kRoadsScript},
        {"level_blurb_36", 36, kRoadsScript},
    };
    for (const AimText& text : texts) {
        SCOPED_TRACE(text.label);
        if (text.day > 0) {
            const std::string opened = GetPlatformLaunchCommand(ChoosePlatformMinigame(text.day - 1)).c_str();
            EXPECT_NE(opened.find(text.script), std::string::npos) << opened;
        }
        TString shown;
        table.LookupString(shown, text.label, 0, nullptr);
        EXPECT_NE(std::string(shown.c_str()).find(AimOf(text.script)), std::string::npos) << shown.c_str();
    }
}

} // namespace
