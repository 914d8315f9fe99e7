/*
 * Maps the check name typed on the command line to the function that carries the check out. The
 * program looks up its first argument here, calls the function found with the second, the
 * capture's name, and ends with the number it returns. The checks are declared by hand instead of
 * through headers, so each declaration has to match its definition in namespace, name and
 * parameter, or the link fails. The namespaces let checks reuse short names: ButtonLabelsCheck and
 * CatCountingCheck each define their own Run and their own Ink, with different colour limits,
 * which would clash at global scope.
 */
#include "CaptureCheckTable.h"

// clang-format off
namespace BusyDayCheck { int Run(const char* capture); }
namespace BeltCheck { int Run(const char* capture); }
namespace BurritoHeartsCheck { int Run(const char* capture); }
namespace ButtonLabelsCheck { int Run(const char* capture); }
namespace CatCountingCheck { int Run(const char* capture); }
namespace CatWalkCheck { int Run(const char* capture); }
namespace ChoosePlayerCheck { int Run(const char* capture); }
namespace ComicPageCheck { int Run(const char* capture); }
namespace ConsoleCheck { int Run(const char* capture); }
namespace CounterPetCheck { int Run(const char* capture); }
namespace DanceFloorCaptureCheck { int Run(const char* capture); }
namespace FontlessCheck { int Run(const char* capture); }
namespace DanceFloorCheck { int Run(const char* capture); }
namespace HexBoardCaptureCheck { int Run(const char* capture); }
namespace HexBoardCheck { int Run(const char* capture); }
namespace HiddenCatsCheck { int Run(const char* capture); int RunPeek(const char* capture); }
namespace HungryKittensCaptureCheck { int Run(const char* capture); }
namespace HungryKittensCheck { int Run(const char* capture); }
namespace JukeboxCheck { int Run(const char* capture); }
namespace KittenMemoryCaptureCheck { int Run(const char* capture); }
namespace KittenMemoryCheck { int Run(const char* capture); }
namespace LevelsCaptureCheck { int Run(const char* capture); }
namespace MinigameCaptureCheck { int Run(const char* capture); }
namespace MinigameMenuCaptureCheck { int Run(const char* capture); }
namespace MinigameMenuCheck { int Run(const char* capture); }
namespace NewsLevelOneCheck { int Run(const char* capture); }
namespace NoticeCheck { int Run(const char* capture); }
namespace PetLineupCheck { int Run(const char* capture); }
namespace PetLooksCheck { int Run(const char* capture); }
namespace PetsOnFloorCheck { int Run(const char* capture); }
namespace PlayLevelOneCheck { int Run(const char* capture); }
namespace QuitDialogCheck { int Run(const char* capture); }
namespace ResultsPanelCheck { int Run(const char* capture); }
namespace RoadLayingCaptureCheck { int Run(const char* capture); }
namespace RoadLayingCheck { int Run(const char* capture); }
namespace ScreensCaptureCheck { int Run(const char* capture); }
namespace ShopFloorCheck { int Run(const char* capture); }
namespace ShopFlowerPotCheck { int Run(const char* capture); }
namespace ShopRobotsCheck { int Run(const char* capture); }
namespace ShopMidDayCheck { int Run(const char* capture); }
namespace ShopUpgradesCheck { int Run(const char* capture); }
namespace SlotMachineCaptureCheck { int Run(const char* capture); }
namespace SlotMachineCheck { int Run(const char* capture); }
namespace SlotStopCheck { int Run(const char* capture); }
namespace SplashCaptureCheck { int Run(const char* capture); }
namespace StarBurstCheck { int Run(const char* capture); }
namespace StartUpCaptureCheck { int Run(const char* capture); }
namespace StationAtWorkCheck { int Run(const char* capture); }
namespace StoryCaptureCheck { int Run(const char* capture); }
namespace StoryRainCheck { int Run(const char* capture); }
namespace TourDayTwoCheck { int Run(const char* capture); }
namespace TryAgainCheck { int Run(const char* capture); }
namespace TutorialDialogCheck { int Run(const char* capture); }
namespace TutorialSpeechCheck { int Run(const char* capture); }
namespace VisitEndToEndCheck { int Run(const char* capture); }
namespace WallPetCheck { int RunDaySix(const char* capture); int RunDayFortyEight(const char* capture); int RunByClicks(const char* capture); }
namespace WhackAMouseCaptureCheck { int Run(const char* capture); }
namespace WhackAMouseCheck { int Run(const char* capture); }
namespace WidgetPanelCheck { int Run(const char* capture); }
// clang-format on

const std::map<std::string, int (*)(const char* capture)>& CaptureCheckTable()
{
    // Built once, on the first call, and kept until the program ends. Keys are matched whole and
    // case-sensitively: "button-labels" with namebox.png calls
    // ButtonLabelsCheck::Run("namebox.png"), which picks its own test by that file name, while
    // "button-label" finds nothing and ends in the usage text with exit code 2. Keys must be
    // unique, since a map keeps a single entry per key and drops a repeated one without an error.
    // Rows may stand in any order, because the map sorts by key. One namespace can serve several
    // keys, as the three wall-pet rows do, each with its own function.
    static const std::map<std::string, int (*)(const char* capture)> table = {
        {"busy-day", &BusyDayCheck::Run},
        {"belt", &BeltCheck::Run},
        {"burrito-hearts", &BurritoHeartsCheck::Run},
        {"button-labels", &ButtonLabelsCheck::Run},
        {"cat-counting", &CatCountingCheck::Run},
        {"cat-walk", &CatWalkCheck::Run},
        {"choose-player", &ChoosePlayerCheck::Run},
        {"comic-page", &ComicPageCheck::Run},
        {"console", &ConsoleCheck::Run},
        {"counter-pet", &CounterPetCheck::Run},
        {"dance-floor", &DanceFloorCheck::Run},
        {"dance-floor-capture", &DanceFloorCaptureCheck::Run},
        {"fontless", &FontlessCheck::Run},
        {"hex-board", &HexBoardCheck::Run},
        {"hex-board-capture", &HexBoardCaptureCheck::Run},
        {"hidden-cats", &HiddenCatsCheck::Run},
        {"hidden-cats-peek", &HiddenCatsCheck::RunPeek},
        {"hungry-kittens", &HungryKittensCheck::Run},
        {"hungry-kittens-capture", &HungryKittensCaptureCheck::Run},
        {"jukebox", &JukeboxCheck::Run},
        {"kitten-memory", &KittenMemoryCheck::Run},
        {"kitten-memory-capture", &KittenMemoryCaptureCheck::Run},
        {"levels-capture", &LevelsCaptureCheck::Run},
        {"minigame-capture", &MinigameCaptureCheck::Run},
        {"minigame-menu", &MinigameMenuCheck::Run},
        {"minigame-menu-capture", &MinigameMenuCaptureCheck::Run},
        {"news-level-one", &NewsLevelOneCheck::Run},
        {"notice", &NoticeCheck::Run},
        {"pet-lineup", &PetLineupCheck::Run},
        {"pet-looks", &PetLooksCheck::Run},
        {"pets-on-floor", &PetsOnFloorCheck::Run},
        {"play-level-one", &PlayLevelOneCheck::Run},
        {"quit-dialog", &QuitDialogCheck::Run},
        {"results-panel", &ResultsPanelCheck::Run},
        {"road-laying", &RoadLayingCheck::Run},
        {"road-laying-capture", &RoadLayingCaptureCheck::Run},
        {"screens-capture", &ScreensCaptureCheck::Run},
        {"shop-floor", &ShopFloorCheck::Run},
        {"shop-flower-pot", &ShopFlowerPotCheck::Run},
        {"shop-robots", &ShopRobotsCheck::Run},
        {"shop-mid-day", &ShopMidDayCheck::Run},
        {"shop-upgrades", &ShopUpgradesCheck::Run},
        {"slot-machine", &SlotMachineCheck::Run},
        {"slot-machine-capture", &SlotMachineCaptureCheck::Run},
        {"slot-stop", &SlotStopCheck::Run},
        {"splash-capture", &SplashCaptureCheck::Run},
        {"star-burst", &StarBurstCheck::Run},
        {"start-up-capture", &StartUpCaptureCheck::Run},
        {"station-at-work", &StationAtWorkCheck::Run},
        {"story-capture", &StoryCaptureCheck::Run},
        {"story-rain", &StoryRainCheck::Run},
        {"tour-day-two", &TourDayTwoCheck::Run},
        {"try-again", &TryAgainCheck::Run},
        {"tutorial-dialog", &TutorialDialogCheck::Run},
        {"tutorial-speech", &TutorialSpeechCheck::Run},
        {"visit-end-to-end", &VisitEndToEndCheck::Run},
        {"wall-pet-day-6", &WallPetCheck::RunDaySix},
        {"wall-pet-day-48", &WallPetCheck::RunDayFortyEight},
        {"wall-pet-by-clicks", &WallPetCheck::RunByClicks},
        {"whack-a-mouse", &WhackAMouseCheck::Run},
        {"whack-a-mouse-capture", &WhackAMouseCaptureCheck::Run},
        {"widget-panel", &WidgetPanelCheck::Run},
    };
    // Returned by reference, so that every call gives the same map. The main program depends on
    // this: it calls this function once for find() and again for end(), then compares the two
    // iterators, which is only valid within one container. It also reads found->second after those
    // calls have returned. Were a copy returned instead, the iterators would belong to different
    // temporary maps, already destroyed by the time they are used. The reference is const, so a
    // caller can look checks up but not add or replace them.
    return table;
}
