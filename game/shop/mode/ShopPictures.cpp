#include "game/shop/mode/ShopPictures.h"

#include "core/foundation/TString.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/DataObject.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/PictureWarmUp.h"
#include "game/framework/app/WordList.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/GameProgress.h"
#include "game/framework/root/PreloadList.h"
#include "game/framework/world/TexTrickManager.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/customers/Customer.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/Hud.h"
#include "game/shop/pets/CatModelsByType.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"
#include "game/shop/tutorial/Roredu.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(ShopPictures);

namespace {

constexpr int kWallUpgrade1 = 10;
constexpr int kWallUpgrade2 = 20;
constexpr int kFloorUpgrade1 = 11;
constexpr int kFloorUpgrade2 = 22;

bool IsBought(const GameBase* game, int upgrade, int givenUpgrade)
{
    return upgrade == givenUpgrade || (game != nullptr && game->IsUpgradeBought(upgrade));
}

bool NamesPicture(const TString& word)
{
    return word.EndsWith(".png") || word.EndsWith(".jpg");
}

bool NamesAnimation(const TString& word)
{
    return word.EndsWith(".xml");
}

void AddPicture(const TString& name, PictureWarmUp& warmUp)
{
    warmUp.Add(TTexture::Get(name));
}

void AddFilePictures(const WordList& words, PictureWarmUp& warmUp)
{
    for (const TString& word : words) {
        if (NamesPicture(word)) {
            AddPicture(word, warmUp);
        }
    }
}

// A picture and the outline its actor's glow shows, which the actor asks for as the level
// loads: made in bands here, not all in one frame.
void AddPictureWithOutline(const TString& name, PictureWarmUp& warmUp)
{
    const std::shared_ptr<TTexture> picture = GetGameTexture(name);
    warmUp.Add(picture);
    warmUp.AddDerived(picture, &TexTrickManager::FetchOutlineInBands);
}

// A picture or animation a station's definition names under the key.
void AddDefinitionPicture(const DataObject& definition, const char* key, PictureWarmUp& warmUp)
{
    if (!definition.HasValue(key)) {
        return;
    }
    const TString name = definition.GetString(key);
    if (NamesAnimation(name)) {
        warmUp.Add(GetGameAnimatedTexture(name));
    } else {
        warmUp.Add(GetGameTexture(name));
    }
}

// A station's own picture, with the outline its glow shows where the station draws its glow
// round that picture (every station but a belt), which it asks for as the level loads.
void AddOwnPicture(const DataObject& definition, bool outlined, PictureWarmUp& warmUp)
{
    const char* key = "Texture";
    if (outlined && definition.HasValue(key) && !NamesAnimation(definition.GetString(key))) {
        AddPictureWithOutline(definition.GetString(key), warmUp);
    } else {
        AddDefinitionPicture(definition, key, warmUp);
    }
}

// The database's definitions that the level's words name right after a word that
// introduces accepts (a station's kind, an employee's record), in the words' order.
template <typename Introduces>
std::vector<std::shared_ptr<DataObject>> DefinitionsNamedAfter(const WordList& words, Introduces introduces)
{
    std::vector<std::shared_ptr<DataObject>> definitions;
    const Database* database = Database::GetInstance();
    if (database == nullptr) {
        return definitions;
    }
    for (auto word = words.begin(); word != words.end() && std::next(word) != words.end(); ++word) {
        if (!introduces(*word)) {
            continue;
        }
        if (std::shared_ptr<DataObject> definition = database->GetObject(*std::next(word))) {
            definitions.push_back(std::move(definition));
        }
    }
    return definitions;
}

// The stations' pictures come from their definitions, not the level's words: the station,
// its shadow and a conveyor's belt frames, with the outline of the first frame, which the
// belt's glow shows (a large picture's outline, not to be made on the day's first frame).
void AddStationPictures(const WordList& words, PictureWarmUp& warmUp)
{
    for (const auto& definition : DefinitionsNamedAfter(words, &StationManager::IsStationKind)) {
        const std::vector<TString> frames = Conveyor::GetBeltFramesOf(*definition);
        AddOwnPicture(*definition, frames.empty(), warmUp);
        AddDefinitionPicture(*definition, "Shadow_Texture", warmUp);
        if (!frames.empty()) {
            AddPictureWithOutline(frames.front(), warmUp);
        }
        for (const TString& frame : frames) {
            warmUp.Add(GetGameTexture(frame));
        }
    }
    // The belt's ring of stations comes from the upgrades, not the words.
    const Database* database = Database::GetInstance();
    if (database == nullptr) {
        return;
    }
    for (const char* ringStationName : {GameMode1::kFirstRingStation, GameMode1::kEmptyRingStation}) {
        if (const std::shared_ptr<DataObject> ringStation = database->GetObject(ringStationName)) {
            AddOwnPicture(*ringStation, true, warmUp);
        }
    }
}

// The employees' pictures at the line, with the outlines their glow shows, which each asks
// for as it is made.
void AddEmployeePictures(const GameBase& game, const WordList& words, PictureWarmUp& warmUp)
{
    const auto isEmployeeRecord = [](const TString& word) { return word == EmployeeManager::kEmployeeRecord; };
    for (const auto& definition : DefinitionsNamedAfter(words, isEmployeeRecord)) {
        const TString picture = Employee::GetLinePictureOf(*definition, &game);
        if (!picture.IsEmpty()) {
            AddPictureWithOutline(picture, warmUp);
        }
    }
}

// In the list's order, which is the order the loading screen loaded them in.
void AddPreloadedPictures(PictureWarmUp& warmUp)
{
    for (const TString& name : GetPreloadNames()) {
        if (NamesPicture(name) || NamesAnimation(name)) {
            warmUp.Add(GetGameTexture(name));
        }
    }
}

void AddPetSkins(PictureWarmUp& warmUp)
{
    for (int type = 0; type < kPetTypeCount; ++type) {
        AddPicture(GetPetSkinName(type), warmUp);
    }
}

} // namespace

const char* ShopPictures::GetWallPicture(const GameBase* game, int givenUpgrade)
{
    return IsBought(game, kWallUpgrade2, givenUpgrade) ? "floor/wall_up_2.png"
        : IsBought(game, kWallUpgrade1, givenUpgrade)  ? "floor/wall_up_1.png"
                                                       : "floor/wall.png";
}

const char* ShopPictures::GetFloorPicture(const GameBase* game, int givenUpgrade)
{
    return IsBought(game, kFloorUpgrade2, givenUpgrade) ? "floor/floor_up_2.png"
        : IsBought(game, kFloorUpgrade1, givenUpgrade)  ? "floor/floor_up_1.png"
                                                        : "floor/floor.png";
}

void ShopPictures::AddLevelPictures(const GameBase& game, int level, PictureWarmUp& warmUp)
{
    // The level's start gives its wall or floor only after the warm-up has begun.
    const int given = GameProgress::GetUpgradeGivenAt(level);
    AddPicture(GetWallPicture(&game, given), warmUp);
    AddPicture(GetFloorPicture(&game, given), warmUp);
    // Ahead of the long lists: on a slow machine the warm-up may not reach their end before
    // the day starts, and a tutorial shows the host on the day's first frames.
    for (const char* name : Roredu::kFirstLayerPictures) {
        AddPicture(name, warmUp);
    }
    AddPicture(TutorialPlayer::kSpeechPanel, warmUp);
    AddPicture(TutorialPlayer::kLargeSpeechPanel, warmUp);
    // The bench, small, is drawn on the day's first frame with the outline of its glow made.
    AddPictureWithOutline(GameMode1::kBenchPicture, warmUp);
    WordList words;
    if (game.ReadLevelWords(level, words)) {
        AddStationPictures(words, warmUp);
        AddEmployeePictures(game, words, warmUp);
        AddFilePictures(words, warmUp);
    }
    AddPicture(Hud::kBoardPicture, warmUp);
    AddPicture(GameMode1::kPauseButtonPicture, warmUp);
    AddPicture(Conveyor::kSpeedButtonUp, warmUp);
    warmUp.Add(TAnimatedTexture::Get(Station::kTimerAnimation, false));
    for (int type = 0; type < Customer::kDogCatcherType; ++type) {
        AddPicture(Customer::GetPosePicture(type, Customer::kPoseBack), warmUp);
    }
    AddPetSkins(warmUp);
    AddPreloadedPictures(warmUp);
}
