#pragma once

// What the hex-board game's tests stand on: the minigame kit's fixture with the game's labels,
// its script "scripts/sct.lua", opaque pictures for the die and the markers (so that they can
// be clicked on the recording device), and helpers that set up small boards through the
// game's own script commands.

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/minigames/hexboard/SCT.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace SctTest {

// An edge as the tests write it: "x1 y1 x2 y2".
inline std::string EdgeText(const BoardEdge& edge)
{
    return std::to_string(edge.x1) + " " + std::to_string(edge.y1) + " " + std::to_string(edge.x2) + " " +
        std::to_string(edge.y2);
}

inline std::string PointText(const Velt::TPoint& point)
{
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

class SctFixture : public MinigameTest::MinigameFixture {
protected:
    SctFixture()
    {
        AddStrings({{"sct", "Paw Paths"}, {"sct_help_2", "help"}, {"sct_comp_3", "Rover"},
            {"sct_roll_dice", "roll"}, {"sct_comp_roll_dice", "comp roll"}, {"sct_place_marker_line", "road or city"},
            {"sct_place_line", "road"}, {"sct_place_marker", "city"}, {"sct_no_plays", "no plays"},
            {"sct_comp_place_marker", "comp city"}, {"sct_comp_place_line", "comp road"},
            {"sct_comp_no_plays", "comp no plays"}, {"sct_win", "won"}, {"sct_loose", "lost"}});
        AddFile("scripts/sct.lua", MinigameTest::ReadSourceAsset("scripts/sct.lua"));
        Picture("buttons/checkover.png", 40, 40);
        for (int face = 1; face <= 6; ++face) {
            Picture(("minigames/sct/dice/dice" + std::to_string(face) + ".png").c_str(), 60, 60);
        }
    }

    // A game opened by its script inside "sct_modal".
    SCT* OpenGame()
    {
        OpenScript("scripts/sct.lua");
        SCT* game = TopWindow<SCT>("sct_modal", "sct");
        EXPECT_NE(game, nullptr);
        return game;
    }

    static void Send(SCT& game, const std::string& command) { game.OnGameMessage(command.c_str()); }

    static void LayRoad(SCT& game, int player, const BoardEdge& edge)
    {
        Send(game, "createroad " + std::to_string(player) + " " + EdgeText(edge));
    }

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

    // n ticks, each 20 ms after the last.
    void Ticks(SCT& game, int n)
    {
        for (int i = 0; i < n; ++i) {
            Tick(game);
        }
    }

    // The mouse names the window's registry holds the object under ("" when none).
    static std::string RegisteredName(SCT& game, const std::shared_ptr<MouseObject>& object)
    {
        return game.GetMouseObjects().FindName(object.get()).c_str();
    }

    // A press and release on the centre of the actor's sprite, counting its whole box.
    static void ClickActor(SCT& game, const std::shared_ptr<GSActor>& actor)
    {
        actor->SetHitThreshold(0);
        const Velt::TVec2 centre = actor->GetSpritePosition();
        Click(game, Velt::TPoint(int(centre.x), int(centre.y)));
    }
};

} // namespace SctTest
