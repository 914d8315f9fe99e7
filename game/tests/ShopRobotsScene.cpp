// The shop of the fourteenth sample level with every robot bought (upgrades 4, 8, 13 and 25),
// drawn the way the game draws it: the level reader builds the belt's ring with the dryer,
// the clipper and the finisher at the belt's last points, by the level board (the washer
// stays out of this level). The shop is drawn by the game mode itself, board included.
//
//   vg_scenes --scene=shop-robots --frames=N --capture=NAME.png
//
// At the capture frame the scene ends with 1 (one log line per missing robot) when a robot is
// not in the ring. The capture is checked by vg_capture_check shop-robots: the robots stand
// below the board's readouts, which every station leaves in view.

#include "SceneProgram.h"
#include "ShopScene.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "game/framework/root/GameBase.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/stations/Station.h"

#include <memory>

namespace ShopRobotsScene {

using namespace Velt;

constexpr long kCaptureFrame = 2;
// The fourteenth level, counted from 0.
constexpr int kLevelIndex = 13;
// The robots' upgrades: washer, dryer, clipper and finisher.
constexpr int kRobotUpgrades[] = {4, 8, 13, 25};
// The robots this level's ring holds.
const char* const kRobots[] = {"station_2_rob", "station_3_rob", "station_4_rob"};

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

bool g_right = true;
bool g_measured = false;

void BuyTheRobots(GameBase& game)
{
    for (int upgrade : kRobotUpgrades) {
        game.SetUpgradeBought(upgrade);
    }
}

bool BuildScene()
{
    return ShopScene::OpenSampleLevel(kLevelIndex, "shop robots scene", &BuyTheRobots) != nullptr;
}

void Fault(const TString& what)
{
    LogMessage("shop robots: " + what);
    g_right = false;
}

void CheckRobotsThere(GameMode1& mode)
{
    for (const char* robot : kRobots) {
        if (mode.GetStations().FindStation(robot) == nullptr) {
            Fault(TString::Format("%s is not in the ring", robot));
        }
    }
}

void Update(long frame)
{
    GameMode1& mode = *ShopScene::CurrentSampleLevel().mode;
    SceneProgram::ReportFromCaptureFrame(
        frame, kCaptureFrame, "shop robots",
        [&mode]() {
            if (!g_measured) {
                g_measured = true;
                CheckRobotsThere(mode);
            }
            return g_right;
        },
        "every robot in the ring", "a robot missing");
}

SceneEntry Entry()
{
    return {kCaptureFrame,
        {&BuildScene, kBackdrop, nullptr, &ShopScene::DrawSampleLevel, &Update, &ShopScene::CloseSampleLevel}};
}

} // namespace ShopRobotsScene
