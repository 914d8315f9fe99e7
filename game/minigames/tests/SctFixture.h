#pragma once

// What the hex-board game's tests stand on: the hex games' fixture with the game's labels, its
// script "scripts/sct.lua", opaque pictures for the die (so that it can be clicked on the
// recording device), and helpers that set up small boards through the game's own script
// commands.

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/minigames/hexboard/SCT.h"
#include "game/minigames/tests/HexGameFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace SctTest {

using MinigameTest::EdgeText;

inline std::string PointText(const Velt::TPoint& point)
{
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

class SctFixture : public MinigameTest::HexGameFixture<SCT> {
protected:
    SctFixture()
    {
        AddStrings({{"sct", "Paw Paths"}, {"sct_help_2", "help"}, {"sct_comp_3", "Rover"},
            {"sct_roll_dice", "roll"}, {"sct_comp_roll_dice", "comp roll"}, {"sct_place_marker_line", "road or city"},
            {"sct_place_line", "road"}, {"sct_place_marker", "city"}, {"sct_no_plays", "no plays"},
            {"sct_comp_place_marker", "comp city"}, {"sct_comp_place_line", "comp road"},
            {"sct_comp_no_plays", "comp no plays"}, {"sct_win", "won"}, {"sct_loose", "lost"}});
        AddFile("scripts/sct.lua", MinigameTest::ReadSourceAsset("scripts/sct.lua"));
        for (int face = 1; face <= 6; ++face) {
            Picture(("minigames/sct/dice/dice" + std::to_string(face) + ".png").c_str(), 60, 60);
        }
    }

    // A game opened by its script inside "sct_modal".
    SCT* OpenGame() { return OpenGameWindow("scripts/sct.lua", "sct_modal", "sct"); }

    static std::vector<std::string> RoadTargets(const SCT& game)
    {
        std::vector<std::string> targets;
        for (const SCT::RoadTarget& target : game.GetRoadTargets()) {
            targets.push_back(EdgeText(target.edge));
        }
        return targets;
    }

    static std::vector<std::string> CityTargets(const SCT& game)
    {
        std::vector<std::string> targets;
        for (const SCT::CityTarget& target : game.GetCityTargets()) {
            targets.push_back(PointText(target.point));
        }
        return targets;
    }

    // The text the help line shows.
    static std::string Help(const SCT& game) { return game.GetHelpLine()->GetText().c_str(); }
};

} // namespace SctTest
