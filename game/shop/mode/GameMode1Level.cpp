// The level file of the game mode: its reader, the fixed furniture built after it, and its
// writer.
#include "game/shop/mode/GameMode1.h"

#include "core/foundation/Log.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/world/Draw3DEntry.h"
#include "game/framework/world/GSTileActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/furniture/Coffee.h"
#include "game/shop/furniture/FlowerPot.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/mode/ShopRecord.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/Station.h"

using namespace Velt;

namespace {

const char* const kLevelEnd = "end";
const char* const kEventWord = "event";
const char* const kEventEnd = "tend";
const char* const kDanceFloorName = "attitude";

// The upgrades whose furniture a level gets, and the robot stations of the ring.
constexpr int kRobot1Upgrade = 4;
constexpr int kRobot2Upgrade = 8;
constexpr int kRobot3Upgrade = 13;
constexpr int kRobot4Upgrade = 25;
constexpr int kCatToy1Upgrade = 5;
constexpr int kCatToy2Upgrade = 14;
constexpr int kCoffeeUpgrade = 3;
constexpr int kFlowerPotUpgrade = 2;
constexpr int kFlowerPot2Upgrade = 19;

// The metrics that count the levels played with a piece of furniture.
constexpr int kJukeboxLevelsMetric = 39;
constexpr int kDiscoLevelsMetric = 38;
constexpr int kCoffeeLevelsMetric = 37;
constexpr int kFlowerPotLevelsMetric = 36;

// The ring has nine points; point 4 is where the belt turns and never holds a station.
constexpr int kRingStations = 8;
constexpr int kJukeboxNameSuffix = 2;


bool IsInLevels(int level, int first, int last)
{
    return level >= first && level <= last;
}

// The point of the ring that the station placed after n others takes when nothing else
// decides: the points in order, skipping point 4.
int NextFreeRingPoint(int placed)
{
    return placed < 4 ? placed : placed + 1;
}

// The level file being read, for the warnings: the play level's file in the difficulty's
// folder.
TString LevelFileName()
{
    const GameBase* game = GameBase::GetInstance();
    if (game == nullptr) {
        return "(no level list)";
    }
    const std::vector<TString>& files = game->GetLevels().GetLevelFiles();
    const int level = game->GetPlayLevel();
    if (level < 0 || level >= int(files.size())) {
        return TString::Format("(unlisted level %d)", level + 1);
    }
    return game->MakeDifficultyPath(LevelList::kFolder, files[std::size_t(level)]);
}

} // namespace

void GameMode1::LoadLevel(WordList& words)
{
    if (words.empty()) {
        return;
    }
    mLevelRead = true;
    LevelWordReader reader(words, LevelFileName());
    mTimedEvents = TimedEventQueue();
    mLevelTime = 0.0f;
    mPrevLevelTime = 0.0f;
    if (GameBase* game = GameBase::GetInstance()) {
        game->UnlockUpgradesForLevel();
    }
    ReadLevelWords(reader);
    BuildStationRing();
    BuildJukebox();
    BuildUpgradeFurniture();
}

void GameMode1::ReadLevelWords(LevelWordReader& words)
{
    for (TString word = words.NextWord(); word != kLevelEnd; word = words.NextWord()) {
        if (word == "floorgridmanager") {
            const TString name = words.NextWord();
            if (!words.EndedEarly()) {
                mFloorGrids.LoadDefinition(name);
                mFloorGridName = name;
            }
        } else if (word == "Season_Graphic") {
            LoadSeason(mSeasonSprite, words.NextWord());
        } else if (word == "Season_Graphic1") {
            LoadSeason(mSeasonSprite1, words.NextWord());
        } else if (word == "Level_Tests") {
            mTests.Load(words);
        } else if (word == "Customer_Manager") {
            mCustomers.Load(words);
        } else if (word == "Cat_Manager") {
            mCats.Load(words);
        } else if (word == "Employee_Manager") {
            mEmployees.Load(words);
        } else if (word == "Station_Manager") {
            mStations.LoadFromLevel(words);
        } else if (word == "Timed_Events") {
            LoadTimedEvents(words);
        } else if (word == "Tutorial") {
            const TString file = words.NextWord();
            if (!words.EndedEarly()) {
                mTutorial.Load(file);
            }
        }
    }
}

void GameMode1::LoadSeason(std::shared_ptr<TSprite>& sprite, const TString& textureName)
{
    if (textureName == kLevelEnd) {
        return;
    }
    if (sprite == nullptr) {
        sprite = TSprite::Create(0, nullptr);
    }
    sprite->SetTexture(GetGameTexture(textureName));
}

void GameMode1::LoadTimedEvents(LevelWordReader& words)
{
    for (TString word = words.NextWord(); word != kLevelEnd; word = words.NextWord()) {
        if (word != kEventWord) {
            continue;
        }
        const float time = words.NextFloat();
        TString command;
        // The end of the words closes the event as its "tend" would.
        for (TString part = words.NextWord(); part != kEventEnd && !words.EndedEarly(); part = words.NextWord()) {
            command = command.IsEmpty() ? part : TString::Format("%s %s", command, part);
        }
        if (!command.IsEmpty()) {
            mTimedEvents.Add(time, command);
        }
    }
}

void GameMode1::BuildStationRing()
{
    std::shared_ptr<Station> belt = mStations.FindStation(Conveyor::kBeltHandle);
    if (belt == nullptr || !belt->IsKindOf(&Conveyor::ClassId)) {
        LogMessage(TString::Format(
            "Warning: level file %s has no belt \"conveyor\"; it gets no ring of stations", LevelFileName()));
        return;
    }
    const int level = ShopRecord::PlayLevel() + 1;
    const bool robot1 = IsUpgradeBought(kRobot1Upgrade) && level != 14 && !IsInLevels(level, 21, 25);
    const bool robot2 = IsUpgradeBought(kRobot2Upgrade) && level != 21 && level != 22;
    const bool robot3 = IsUpgradeBought(kRobot3Upgrade) && level != 21;
    const bool robot4 = IsUpgradeBought(kRobot4Upgrade);
    const int robots = int(robot1) + int(robot2) + int(robot3) + int(robot4);

    int placed = 0;
    AttachRingStation(belt, level >= 14 ? "station_0_man" : kEmptyRingStation, 0, nullptr);
    AttachRingStation(belt, kFirstRingStation, 1, nullptr);
    placed = 2;
    if (level >= 2) {
        AttachRingStation(belt, "station_2_man", 2, nullptr);
        ++placed;
    }
    if (level >= 6 && ((robots <= 3 && level <= 29) || robots <= 2)) {
        AttachRingStation(belt, "station_3_man", 3, nullptr);
        ++placed;
    }
    if (level >= 22 && robots <= 3) {
        AttachRingStation(belt, "station_4_man", placed == 4 ? 5 : 3, nullptr);
        ++placed;
    }
    if (level >= 30) {
        AttachRingStation(belt, "station_5_man", placed == 5 ? 6 : placed == 4 ? 5 : 3, nullptr);
        ++placed;
    }
    // A robot bought for the level takes its point also where the level leaves it out.
    if (IsUpgradeBought(kRobot1Upgrade)) {
        const TVec3 offset(-10.0f, -47.0f, 0.0f);
        if (robot1) {
            AttachRingStation(belt, "station_1_rob", placed == 6 ? 7 : placed == 5 ? 6 : 5, &offset);
        }
        ++placed;
    }
    if (IsUpgradeBought(kRobot2Upgrade)) {
        const TVec3 offset(0.0f, -38.0f, 0.0f);
        if (robot2) {
            AttachRingStation(belt, "station_2_rob", placed == 7 ? 8 : placed == 6 ? 7 : 6, &offset);
        }
        ++placed;
    }
    if (IsUpgradeBought(kRobot3Upgrade)) {
        const TVec3 offset(0.0f, -43.0f, 0.0f);
        if (robot3) {
            AttachRingStation(belt, "station_3_rob", placed == 7 ? 8 : 7, &offset);
        }
        ++placed;
    }
    if (robot4) {
        const TVec3 offset(0.0f, -19.0f, 0.0f);
        AttachRingStation(belt, "station_4_rob", 8, &offset);
        ++placed;
    }
    for (; placed < kRingStations; ++placed) {
        AttachRingStation(belt, kEmptyRingStation, NextFreeRingPoint(placed), nullptr);
    }
}

void GameMode1::AttachRingStation(
    const std::shared_ptr<Station>& conveyor, const TString& definition, int position, const TVec3* robotOffset)
{
    const std::shared_ptr<Station> station = mStations.CreateStation();
    if (robotOffset != nullptr) {
        station->SetConveyorOffset(*robotOffset);
    }
    // Held before its definition applies, which then reads the values of the belt's side the
    // station stands on.
    conveyor->AttachStation(station, position);
    // The number is the belt point a station counts as standing at (a pet that leaps off it
    // is thrown to that point's wall spot). The first two manned stations always stand at the
    // ring's points 0 and 1, so they take the ring's number after their definition: a
    // definition that attaches them to a point of its own cannot renumber them. Every other
    // ring station is numbered before its definition, so one whose definition attaches it
    // elsewhere counts as standing at the point it chose. A robot keeps the number its
    // definition gives.
    const bool numberedAfterDefinition = definition == "station_0_man" || definition == kFirstRingStation;
    if (robotOffset == nullptr && !numberedAfterDefinition) {
        station->SetConveyorIndex(position);
    }
    station->SetDefinition(definition);
    if (numberedAfterDefinition) {
        station->SetConveyorIndex(position);
    }
    AddObject(station->GetName(), station);
}

void GameMode1::BuildJukebox()
{
    if (mJukebox != nullptr) {
        mObjects.Remove(mJukebox);
    }
    mJukebox = std::make_shared<PaperAnimation>();
    mJukebox->Play(0.125f, 0.025f, GetGameAnimatedTexture("misc/jukebox.xml"));
    mJukebox->SetSpriteOffset(TVec2(400.0f, 136.0f));
    // Registered only when bought, as the disco man is: a jukebox that is not drawn must not
    // take the clicks meant for the employees in line behind its place.
    if (IsUpgradeBought(kJukeboxUpgrade)) {
        mObjects.Add("JUKEBOX", kJukeboxNameSuffix, mJukebox);
    }

    mJukeboxShadow = std::make_shared<MouseObject>();
    mJukeboxShadow->GetSprite()->SetTexture(GetGameTexture("shadows/jukebox_shadow.png"));
    mJukeboxShadow->SetSpriteOffset(mJukebox->GetSpritePosition() + TVec2(4.0f, 33.0f));
}

void GameMode1::BuildUpgradeFurniture()
{
    if (IsUpgradeBought(kJukeboxUpgrade)) {
        CountFirstUse(kJukeboxLevelsMetric, "tutorials/jukebox_tut.tut");
    }
    if (IsUpgradeBought(kDiscoUpgrade)) {
        CountFirstUse(kDiscoLevelsMetric, "tutorials/disco_ball_tut.tut");
    }
    if (IsUpgradeBought(kFlowerPotUpgrade)) {
        mFlowerPot = PlaceFlowerPot(mFlowerPot, "Flower_Pot");
        CountFirstUse(kFlowerPotLevelsMetric, "tutorials/catnip_tut.tut");
    }
    if (IsUpgradeBought(kFlowerPot2Upgrade)) {
        mFlowerPot2 = PlaceFlowerPot(mFlowerPot2, "Flower_Pot2");
    }
    if (IsUpgradeBought(kCatToy1Upgrade) || IsUpgradeBought(kCatToy2Upgrade)) {
        PlaceCatToys();
    }
    if (IsUpgradeBought(kCoffeeUpgrade)) {
        if (mCoffee != nullptr) {
            RemoveObject(mCoffee);
        }
        mCoffee = std::make_shared<Coffee>();
        mCoffee->SetTile(mFloorGrids.GetGrid(0), 4, 12);
        AddObject(mCoffee->GetName(), mCoffee);
        CountFirstUse(kCoffeeLevelsMetric, "tutorials/coffee_tut.tut");
    }
}

// A level loaded again into the same game mode replaces the pot it built before.
std::shared_ptr<FlowerPot> GameMode1::PlaceFlowerPot(std::shared_ptr<FlowerPot> previous, const TString& definition)
{
    if (previous != nullptr) {
        RemoveObject(previous);
    }
    auto pot = std::make_shared<FlowerPot>();
    pot->SetDefinition(definition);
    AddObject(pot->GetName(), pot);
    return pot;
}

void GameMode1::PlaceCatToys()
{
    const std::shared_ptr<FloorStation> danceFloor =
        CastToFloorStation(mStations.FindStation(kDanceFloorName).get());
    if (danceFloor == nullptr) {
        LogMessage(TString::Format(
            "Warning: level file %s has no dance floor \"attitude\"; its cat toys stay away", LevelFileName()));
        return;
    }
    if (IsUpgradeBought(kCatToy1Upgrade)) {
        mCatToy1 = PlaceCatToy(*danceFloor, "misc/cat_toy_1.png", 4, 2);
    }
    if (IsUpgradeBought(kCatToy2Upgrade)) {
        mCatToy2 = PlaceCatToy(*danceFloor, "misc/cat_toy_2.png", 3, 3);
    }
}

std::shared_ptr<GSTileActor> GameMode1::PlaceCatToy(
    const FloorStation& danceFloor, const TString& picture, int tileX, int tileY)
{
    const auto toy = std::make_shared<GSTileActor>();
    toy->GetSprite()->SetTexture(GetGameTexture(picture));
    toy->SetTile(danceFloor.GetFloorGrid(), tileX, tileY);
    mDraw3D.Add(Draw3DEntry::Of(toy));
    return toy;
}

void GameMode1::CountFirstUse(int metric, const TString& tutorial)
{
    GameBase* game = GameBase::GetInstance();
    if (game != nullptr && game->IncrementMetric(metric) == 1) {
        mTutorial.Load(tutorial);
    }
}

void GameMode1::SaveLevel(WordList& out) const
{
    out.push_back(LevelList::kFileKeyword);
    if (!mFloorGridName.IsEmpty()) {
        out.push_back("floorgridmanager");
        out.push_back(mFloorGridName);
    }
    const std::pair<const char*, const std::shared_ptr<TSprite>*> seasons[] = {
        {"Season_Graphic", &mSeasonSprite}, {"Season_Graphic1", &mSeasonSprite1}};
    for (const auto& season : seasons) {
        const std::shared_ptr<TSprite>& sprite = *season.second;
        if (sprite != nullptr && sprite->GetTexture() != nullptr) {
            out.push_back(season.first);
            out.push_back(sprite->GetTexture()->GetFileName());
        }
    }
    mTests.Save(out);
    mCustomers.Save(out);
    mCats.Save(out);
    mEmployees.Save(out);
    mStations.SaveToLevel(out);
    SaveTimedEvents(out);
    out.push_back(kLevelEnd);
}

void GameMode1::SaveTimedEvents(WordList& out) const
{
    out.push_back("Timed_Events");
    for (const TimedEventQueue::Event& event : mTimedEvents.GetEvents()) {
        out.push_back(kEventWord);
        out.push_back(TString::Format("%f", event.time));
        out.push_back(event.command);
        out.push_back(kEventEnd);
    }
    out.push_back(kLevelEnd);
}
