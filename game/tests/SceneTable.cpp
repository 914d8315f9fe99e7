/*
 * Ties each scene name to the function that describes the scene. The Entry functions are declared
 * here by hand, so the table needs no header from the scenes, and a new scene takes a declaration
 * and a row. The table holds function pointers, not entries: a SceneEntry is made only when the
 * caller calls the pointer it found, so looking up one scene runs no code of the others.
 */
#include "SceneTable.h"

// clang-format off
namespace BeltScene { SceneEntry Entry(); }
namespace BusyDayScene {
// The table's pointers take no arguments, so each day, paced or not, needs a function of its own.
// A signature here must match its definition in the scene's namespace, or the program fails to
// link.
SceneEntry EntryOfDay6();
SceneEntry EntryOfDay29();
SceneEntry EntryOfDay48();
SceneEntry EntryOfDay6Paced();
SceneEntry EntryOfDay29Paced();
SceneEntry EntryOfDay48Paced();
}
namespace CatCountingScene { SceneEntry Entry(); }
namespace CatWalkScene { SceneEntry Entry(); }
namespace ChoosePlayerScene { SceneEntry Entry(); }
namespace ComicPageScene { SceneEntry Entry(); }
namespace DanceFloorScene { SceneEntry Entry(); }
namespace HexBoardScene { SceneEntry Entry(); }
namespace HiddenCatsScene { SceneEntry Entry(); }
namespace HungryKittensScene { SceneEntry Entry(); }
namespace KittenMemoryScene { SceneEntry Entry(); }
namespace MinigameMenuScene { SceneEntry Entry(); }
namespace NewsLevelOneScene { SceneEntry Entry(); }
namespace PetLineupScene { SceneEntry Entry(); }
namespace PetLooksScene {
// Two rows of the table lead into this namespace, "pet-looks" and "burrito-hearts".
SceneEntry Entry();
SceneEntry EntryOfBurritoHearts();
}
namespace PetsOnFloorScene { SceneEntry Entry(); }
namespace ResultsPanelScene { SceneEntry Entry(); }
namespace RoadLayingScene { SceneEntry Entry(); }
namespace SeedSavedGame { SceneEntry Entry(); }
namespace ShopFloorScene { SceneEntry Entry(); }
namespace ShopFlowerPotScene { SceneEntry Entry(); }
namespace ShopRobotsScene { SceneEntry Entry(); }
namespace ShopMidDayScene { SceneEntry Entry(); }
namespace ShopUpgradesScene { SceneEntry Entry(); }
namespace SlotMachineScene { SceneEntry Entry(); }
namespace StarBurstScene { SceneEntry Entry(); }
namespace StationAtWorkScene { SceneEntry Entry(); }
namespace StoryRainScene { SceneEntry Entry(); }
namespace TutorialDialogScene { SceneEntry Entry(); }
namespace TutorialSpeechScene { SceneEntry Entry(); }
namespace VisitEndToEndScene { SceneEntry Entry(); }
namespace WhackAMouseScene { SceneEntry Entry(); }
namespace WidgetPanel { SceneEntry Entry(); }
// clang-format on

const std::map<std::string, SceneEntry (*)()>& SceneTable()
{
    // Built on the first call and shared by all later ones. Callers rely on that: main compares
    // the iterator from one SceneTable() call with the end() of another, which is valid only
    // because both refer to the same map. The rows may stand in any order, as the map sorts them
    // by text: "busy-day-29" comes before "busy-day-6", since '2' sorts before '6'. Names must be
    // unique; of two rows with the same name the map keeps just one, without an error.
    static const std::map<std::string, SceneEntry (*)()> table = {
        {"belt", &BeltScene::Entry},
        {"burrito-hearts", &PetLooksScene::EntryOfBurritoHearts},
        {"busy-day-6", &BusyDayScene::EntryOfDay6},
        {"busy-day-29", &BusyDayScene::EntryOfDay29},
        {"busy-day-48", &BusyDayScene::EntryOfDay48},
        {"busy-day-6-paced", &BusyDayScene::EntryOfDay6Paced},
        {"busy-day-29-paced", &BusyDayScene::EntryOfDay29Paced},
        {"busy-day-48-paced", &BusyDayScene::EntryOfDay48Paced},
        {"cat-counting", &CatCountingScene::Entry},
        {"cat-walk", &CatWalkScene::Entry},
        {"choose-player", &ChoosePlayerScene::Entry},
        {"comic-page", &ComicPageScene::Entry},
        {"dance-floor", &DanceFloorScene::Entry},
        {"hex-board", &HexBoardScene::Entry},
        {"hidden-cats", &HiddenCatsScene::Entry},
        {"hungry-kittens", &HungryKittensScene::Entry},
        {"kitten-memory", &KittenMemoryScene::Entry},
        {"minigame-menu", &MinigameMenuScene::Entry},
        {"news-level-one", &NewsLevelOneScene::Entry},
        {"pet-lineup", &PetLineupScene::Entry},
        {"pet-looks", &PetLooksScene::Entry},
        {"pets-on-floor", &PetsOnFloorScene::Entry},
        {"results-panel", &ResultsPanelScene::Entry},
        {"road-laying", &RoadLayingScene::Entry},
        {"seed-saved-game", &SeedSavedGame::Entry},
        {"shop-floor", &ShopFloorScene::Entry},
        {"shop-flower-pot", &ShopFlowerPotScene::Entry},
        {"shop-robots", &ShopRobotsScene::Entry},
        {"shop-mid-day", &ShopMidDayScene::Entry},
        {"shop-upgrades", &ShopUpgradesScene::Entry},
        {"slot-machine", &SlotMachineScene::Entry},
        {"star-burst", &StarBurstScene::Entry},
        {"station-at-work", &StationAtWorkScene::Entry},
        {"story-rain", &StoryRainScene::Entry},
        {"tutorial-dialog", &TutorialDialogScene::Entry},
        {"tutorial-speech", &TutorialSpeechScene::Entry},
        {"visit-end-to-end", &VisitEndToEndScene::Entry},
        {"whack-a-mouse", &WhackAMouseScene::Entry},
        {"widget-panel", &WidgetPanel::Entry},
    };
    // The reference stays good until the program's static objects are destroyed. The map is const,
    // so look names up with find, as operator[] would have to insert a missing name and doesn't
    // compile here.
    return table;
}
