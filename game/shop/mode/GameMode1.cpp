/*
 * Runs one shop day from a repeating tick. The constructor builds an empty shop, and the first
 * tick that reaches AdvanceDay asks for the level by sending a text command. After that each tick
 * moves the clock, runs the timed events that came due and updates the simulation, unless the
 * tutorial freezes the day. mPrevLevelTime and mLevelTime bracket a tick and are shared by the
 * event and end checks. EndDay then records, photographs and pays the day, and the simulation
 * stops. Shop actors and 3D objects sit in both the name registry and the draw list, so they must
 * enter and leave through the methods here.
 */
#include "game/shop/mode/GameMode1.h"

#include "core/foundation/Log.h"
#include "core/foundation/TPlatform.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/script/TLuaGlobalBindings.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/ScriptThread.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/world/Draw3DEntry.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/GSTileActor.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/furniture/Coffee.h"
#include "game/shop/furniture/FlowerPot.h"
#include "game/shop/mode/Bench.h"
#include "game/shop/mode/ShopPictures.h"

#include <algorithm>
#include <cstdint>

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(GameMode1, BaseWindow, TWindow);

namespace {

// Not an owner: the constructor sets it and the destructor clears it, so callers must test
// GetRunning for null.
GameMode1* g_running = nullptr;

// A taken name gets the first free "<name>_<n>" from this number up.
constexpr int kFirstNameSuffix = 2;

constexpr int kShopMusicTrack = 5;
constexpr int kShopMusicMode = 3;
const TVec2 kSeasonPosition(270.0f, 150.0f);
const TVec2 kScreenCentre(400.0f, 300.0f);
const TVec2 kPauseButtonPosition(775.0f, 25.0f);
const TVec2 kDiscoPosition(400.0f, 45.0f);
const TVec2 kBenchPosition(235.0f, 250.0f);
// The bench gives way to the default objects under the pointer.
constexpr std::uint32_t kBenchPriority = 11;
// An eighth of a second per frame, so eight frames a second.
constexpr float kDiscoSecondsPerFrame = 0.125f;

const char kPauseScript[] = "scripts/pause.lua";
// Shown when the day has no level to play.
const char kUnreadableLevelMessage[]
    = "DisplayDialog { 'scripts/ok.lua', title = 'level_unreadable_title', body = 'level_unreadable' }";

// The walker's whole walk, and the car's drive.
constexpr float kWalkerSeconds = 8.0f;
constexpr float kCarSeconds = 2.0f;
constexpr float kCarSecondsPerFrame = 0.1f;
// A car starts on one tick in this many while none drives; it is one of this many models.
constexpr unsigned kCarChance = 50;
// Models are numbered from 1, so a picture file "cars/car_1.xml" to "cars/car_6.xml" belongs to
// each; raise this only together with a new file.
constexpr unsigned kCarModels = 6;
// The play levels (from 0) on which no car drives past.
constexpr int kFirstLevelWithoutCars = 15;
// Both ends are included, so these are the levels a player counts as 16 to 30.
constexpr int kLastLevelWithoutCars = 29;

// Play counters of the saved game that the day end moves.
constexpr int kLudicrousDayMetric = 18;
constexpr int kRunawaySumMetric = 22;
constexpr int kFirstPassMetric = 23;
constexpr int kFirstExpertMetric = 24;
// The conveyor may run below top speed this long and the day still counts as ludicrous.
constexpr float kLudicrousSlackSeconds = 10.0f;
// The level (counted from 1) whose passed day costs the rent.
constexpr int kRentLevelNumber = 30;
constexpr int kRent = 500;

// Writes only the translation row, so whatever scale or rotation the sprite has in its other two
// rows stays.
void PlaceShopLayer(TSprite& sprite, const TVec2& position)
{
    sprite.GetSpec().transform.m[2].x = position.x;
    sprite.GetSpec().transform.m[2].y = position.y;
    sprite.GetSpec().transform.m[2].z = 1.0f;
}

// The goal a test group asks for: the value of its first test (hard mode included); 0 for a
// level without such a test.
int FirstTestValue(const std::vector<TString>& tests)
{
    return tests.empty() ? 0 : LevelTests::ReadCountValue(tests.front());
}

// A replayed day that earned less than the record keeps the record's cash; either way a
// goal reached on either day stays reached.
LevelData KeepBetterDay(const LevelData& old, LevelData day)
{
    if (day.bestCash < old.bestCash) {
        day.bestCash = old.bestCash;
    }
    day.completed = day.completed || old.completed;
    day.expertCompleted = day.expertCompleted || old.expertCompleted;
    return day;
}

// The object as an actor when it is one.
std::shared_ptr<GSActor> AsActor(const std::shared_ptr<MouseObject>& object)
{
    // The kind test has to come first, because the static cast checks nothing itself. The result
    // shares ownership with the object passed in.
    if (object == nullptr || !object->IsKindOf(&GSActor::ClassId)) {
        return nullptr;
    }
    return std::static_pointer_cast<GSActor>(object);
}

} // namespace

GameMode1::GameMode1()
{
    // Set before the shop is built, so whatever is created below already finds this game mode
    // through GetRunning.
    g_running = this;
    LiveScreens::SetLive(LiveScreens::kGameMode1, this);
    mSeasonSprite = TSprite::Create(0, nullptr);
    mSeasonSprite1 = TSprite::Create(0, nullptr);
    mWallSprite = TSprite::Create(0, nullptr);
    mFloorSprite = TSprite::Create(0, nullptr);
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->PlayTrack(kShopMusicTrack, kShopMusicMode, false);
    }
    PlaceShopLayer(*mSeasonSprite, kSeasonPosition);
    PlaceShopLayer(*mSeasonSprite1, kSeasonPosition);
    PlaceShopLayer(*mWallSprite, kScreenCentre);
    PlaceShopLayer(*mFloorSprite, kScreenCentre);
    if (GameBase* game = GameBase::GetInstance()) {
        game->UnlockUpgradesForLevel();
    }
    // Needs the wall and floor sprites created above, since it sets their textures without a null
    // test.
    ApplyUpgradeTextures();
    CreatePauseButton();
    CreateDisco();
    CreateBench();
    // The tutorial overlay takes over the pause button, so that comes first.
    mTutorial.AttachToWindow(&mObjects);
    mObjects.SetFrontRule([this](const TPoint& point, const std::shared_ptr<MouseObject>& chosen) {
        // The jukebox rule runs first and its answer is what the groomer rule starts from, so a
        // groomer in front wins over the jukebox as well.
        return GroomerInFront(point, JukeboxAtItsPoint(point, chosen));
    });
    mObjects.SetFrontOf3DRule(
        [this](const std::shared_ptr<MouseObject>& chosen, const std::shared_ptr<MouseObject3D>& pet) {
            return GroomerBeforePet(chosen, pet);
        });
    mCar = std::make_shared<PaperAnimation>();
    // The car is placed by the origin that StartCarMaybe sets for each model; without this flag
    // that origin would not be its anchor.
    mCar->GetSprite()->GetSpec().flags |= TDrawSpec::kAnchorAtOrigin;
    mWalker = std::make_shared<PaperAnimation>();
}

GameMode1::~GameMode1()
{
    // The lists let go of their objects while the game mode they are registered with lives.
    mFloorGrids.Clear();
    mEmployees.Clear();
    mStations.Clear();
    mCats.Clear();
    mCustomers.Clear();
    mBindings.reset();
    // Clears the pointer only when it is still this one, so destroying an older game mode cannot
    // unset a newer one that has already taken over.
    if (g_running == this) {
        g_running = nullptr;
    }
    LiveScreens::ClearLive(LiveScreens::kGameMode1, this);
    if (GameApplication* application = GameApplication::GetInstance()) {
        application->DisableAutoPause();
    }
}

void GameMode1::ApplyUpgradeTextures()
{
    const GameBase* game = GameBase::GetInstance();
    mWallSprite->SetTexture(TTexture::Get(ShopPictures::GetWallPicture(game)));
    mFloorSprite->SetTexture(TTexture::Get(ShopPictures::GetFloorPicture(game)));
}

void GameMode1::CreatePauseButton()
{
    mPauseButton = std::make_shared<SpriteButton>();
    mPauseButton->SetLabel(TString());
    mPauseButton->SetSpriteOffset(kPauseButtonPosition);
    mObjects.Add("Pause", kFirstNameSuffix, mPauseButton);
    mPauseButton->SetImages(GetGameTexture(kPauseButtonPicture), GetGameTexture("buttons/pause_hover.png"),
        GetGameTexture("buttons/pause_down.png"));
}

// The disco man is always created, which is why AdvanceDay updates him without a null test. Only a
// bought upgrade puts him in the registry.
void GameMode1::CreateDisco()
{
    mDisco = std::make_shared<PaperAnimation>();
    mDisco->Play(kDiscoSecondsPerFrame, PaperAnimation::kForever, GetGameAnimatedTexture("misc/disco.xml"));
    mDisco->SetSpriteOffset(kDiscoPosition);
    const GameBase* game = GameBase::GetInstance();
    if (game != nullptr && game->IsUpgradeBought(kDiscoUpgrade)) {
        mObjects.Add("DISCO_MAN", kFirstNameSuffix, mDisco);
    }
}

void GameMode1::CreateBench()
{
    mBench = std::make_shared<Bench>();
    mBench->SetTexture(GetGameTexture(kBenchPicture));
    mBench->SetSpriteOffset(kBenchPosition);
    mBench->SetPriority(kBenchPriority);
    mObjects.Add("bench", kFirstNameSuffix, mBench);
}

void GameMode1::Init(TWindowStyle& style)
{
    BaseWindow::Init(style);
    TWindowManager* manager = GetWindowManager();
    // Without a script only the Lua global is absent; commands the game mode sends itself still
    // work, because SendCommand calls OnGameMessage directly.
    if (manager != nullptr && manager->GetScript() != nullptr) {
        mBindings = std::make_unique<TLuaGlobalBindings>(manager->GetScript()->GetLuaState());
        mBindings->BindMember("OnGameMessage", this, &GameMode1::OnGameMessage);
    }
    SetAnimInterval(kTickMs, 1);
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
}

void GameMode1::SetPaused(bool pause)
{
    TWindowManager* manager = GetWindowManager();
    if (pause && manager != nullptr) {
        manager->RunScriptInWindow(this, OpenDialogInScriptThread(kPauseScript));
    }
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->SetPaused(pause);
    }
}

bool GameMode1::IsRunningDayHeld()
{
    const GameMode1* mode = GetRunning();
    return mode != nullptr && mode->IsDayHeld();
}

// The branches are tried in order. A refused day never reaches AdvanceDay again, a frozen day only
// re-sorts the draw list, and otherwise the day advances. The tutorial is updated first, so a
// freeze it starts or ends takes effect in the same tick.
bool GameMode1::Animate()
{
    if (GameApplication* application = GameApplication::GetInstance()) {
        application->EnableAutoPause();
    }
    const float dt = NextFrameTime();
    // Counted in ticks, not seconds, and before the branches below, so the block runs out even
    // while the tutorial freezes the day.
    if (mClickBlockTicks > 0) {
        --mClickBlockTicks;
    }
    mTutorial.Update(dt);
    if (mRefusal != kNotRefused) {
        LeaveRefusedDay();
    } else if (!mTutorial.IsGameFrozen()) {
        AdvanceDay(dt);
    } else if (!mResultsShown) {
        // The host holds the day, but the player still sends groomers and moves pets where he
        // asks: the shop is drawn in the order of where they stand now.
        mDraw3D.SortEntries(dt);
    }
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    return true;
}

void GameMode1::AdvanceDay(float dt)
{
    // A running tutorial stops the clock even when it does not freeze the rest of this method. The
    // ludicrous time stands still with it, so RecordDay can compare the two.
    if (!mTutorial.IsRunning()) {
        mPrevLevelTime = mLevelTime;
        mLevelTime += dt;
        if (mConveyorLudicrous) {
            mLudicrousTime += dt;
        }
    }
    UpdateWalker(dt);
    if (!mLevelStarted) {
        // Set before the request, so the level is asked for once, even when the request fails.
        mLevelStarted = true;
        RequestLevel();
        if (!mLevelRead) {
            RefuseDay();
            return;
        }
    }
    if (mResultsShown) {
        mResults.Update(dt);
    } else {
        mDraw3D.SortEntries(dt);
        if (mJukebox != nullptr) {
            mJukebox->Update(dt);
        }
        mDisco->Update(dt);
    }
    mTests.Update();
    mHud.Update(dt);
    mBanner.Update(dt);
    // EndDay sets both flags, so this return is what keeps the day from being recorded and paid a
    // second time. The tests, board and banner above still update behind the results.
    if (mResultsShown || mDayOver) {
        return;
    }
    // Checked before the due events run, so on the tick that ends the day no further event fires.
    if (!DayGoesOn()) {
        EndDay();
        return;
    }
    if (!mTutorial.IsRunning()) {
        RunDueEvents();
    }
    if (mLevelStarted) {
        UpdateSimulation(dt);
    }
}

float GameMode1::NextFrameTime()
{
    GameBase* game = GameBase::GetInstance();
    return ClampedFrameTime(game != nullptr ? game->GetFrameClock() : mFrameClock);
}

// Sends the game mode's own commands through the same entry that the Lua global uses, so timed
// events, level requests and scripts share one set of keywords.
void GameMode1::SendCommand(const TString& command)
{
    if (mCommandObserver) {
        mCommandObserver(command);
    }
    OnGameMessage(command);
}

void GameMode1::RequestLevel()
{
    GameBase* game = GameBase::GetInstance();
    if (game == nullptr) {
        return;
    }
    switch (game->GetRecord().LevelStartMode) {
    case 0:
        SendCommand("load_next_level");
        break;
    case 1:
        SendCommand(TString::Format("load_prev_level %d", game->GetPlayLevel()));
        break;
    case 2:
        SendCommand("reload_level");
        break;
    // An unknown start mode sends nothing. The level then stays unread, and AdvanceDay refuses the
    // day, just as it does without a game object.
    default:
        break;
    }
}

void GameMode1::UpdateWalker(float dt)
{
    if (!mWalker->IsPlaying()) {
        return;
    }
    mWalker->Update(dt);
    mWalkerTimeLeft = std::max(0.0f, mWalkerTimeLeft - dt);
    // The walker speeds up along its line; at no time left it is gone and has no place.
    if (mWalkerTimeLeft > 0.0f) {
        // Divides by the time left, not the whole time, so the fraction grows without limit. With
        // 6 seconds left it is 2 / 6 = 0.33, with 4 left it is 1 and the walker is at mWalkerTo,
        // and with 2 left it is 3, far beyond that point on the same line. The test above keeps
        // the divisor from being zero.
        const float f = (kWalkerSeconds - mWalkerTimeLeft) / mWalkerTimeLeft;
        mWalker->SetSpriteOffset(mWalkerFrom * (1.0f - f) + mWalkerTo * f);
    }
}

bool GameMode1::DayGoesOn() const
{
    // Looks from the start of the tick, not its end, because this tick's events have not run yet.
    // If the clock goes from 59.99 to 60.01, an event at 60.00 still counts as ahead and gets its
    // turn. Once the shop has closed, the pets still inside keep the day going.
    const bool shopOpen = !mTests.AnyEndTestMet() && mTimedEvents.HasEventAfter(mPrevLevelTime);
    return shopOpen || !mCats.GetPets().empty();
}

void GameMode1::RunDueEvents()
{
    // Each tick's span starts where the previous one ended, so no stretch of the day is left out,
    // however long a frame takes.
    for (const TString& command : mTimedEvents.GetDue(mPrevLevelTime, mLevelTime)) {
        SendCommand(command);
    }
}

void GameMode1::UpdateSimulation(float dt)
{
    mStations.UpdateAll(dt);
    mCustomers.Update(dt);
    mCats.UpdateAll(dt);
    mEmployees.Update(dt);
    mBench->Update(dt);
    if (mCoffee != nullptr) {
        mCoffee->Update(dt);
    }
    UpdateCar(dt);
    // The braces copy the two pointers, so each pot stays alive through its own update even if the
    // member is replaced meanwhile. A pot that was not bought is null and skipped.
    for (const std::shared_ptr<FlowerPot>& pot : {mFlowerPot, mFlowerPot2}) {
        if (pot != nullptr) {
            pot->Update(dt);
        }
    }
}

void GameMode1::UpdateCar(float dt)
{
    if (!mCarDriving) {
        StartCarMaybe();
        return;
    }
    mCarTime += dt;
    // Cutting the time back to the full drive makes the last position exactly mCarTo instead of a
    // point beyond it.
    if (mCarTime > kCarSeconds) {
        mCarTime = kCarSeconds;
        mCarDriving = false;
    }
    mCar->Update(dt);
    // A straight line at even speed: after 0.5 of 2 seconds f is 0.25, which puts the car at (110,
    // 145) between (0, 180) and (440, 40).
    const float f = mCarTime / kCarSeconds;
    mCar->SetSpriteOffset(mCarFrom * (1.0f - f) + mCarTo * f);
}

void GameMode1::StartCarMaybe()
{
    const GameBase* game = GameBase::GetInstance();
    TPlatform* platform = TPlatform::GetInstance();
    // Without a game object the level is -1, which lies outside the range below, so cars still
    // drive.
    const int level = game != nullptr ? game->GetPlayLevel() : -1;
    if (platform == nullptr || (level >= kFirstLevelWithoutCars && level <= kLastLevelWithoutCars)) {
        return;
    }
    // Drawn once per simulated tick without a car. At 17 ms a tick, a chance of one in 50 means a
    // wait of about 0.85 seconds on average.
    if (platform->Random() % kCarChance != 0) {
        return;
    }
    mCarDriving = true;
    mCarTime = 0.0f;
    // The remainder is 0 to 5, and adding 1 gives the file numbers 1 to 6.
    const int model = int(platform->Random() % kCarModels) + 1;
    std::shared_ptr<TAnimatedTexture> car = GetGameAnimatedTexture(TString::Format("cars/car_%d.xml", model));
    mCar->Play(kCarSecondsPerFrame, PaperAnimation::kForever, car);
    // Models differ in size, so the origin is set again at every start: a car 120 wide and 60 high
    // gets (60, 60). If the animation is missing, the drive still runs its two seconds and then
    // ends normally.
    if (car != nullptr) {
        // The car stands on its bottom centre.
        mCar->GetSprite()->GetSpec().origin = TVec2(float(car->GetWidth()) * 0.5f, float(car->GetHeight()));
    }
}

void GameMode1::RefuseDay()
{
    const GameBase* game = GameBase::GetInstance();
    // Play levels count from 0 and the log counts days from 1, so level 4 is logged as day 5. Day
    // 0 in the log means there was no game object.
    LogMessage(TString::Format("Warning: no level could be read for day %d; the day does not start",
        game != nullptr ? game->GetPlayLevel() + 1 : 0));
    mRefusal = kMessageShown;
    TWindowManager* manager = GetWindowManager();
    if (manager != nullptr && manager->GetScript() != nullptr) {
        manager->RunScriptInWindow(this, InScriptThread(kUnreadableLevelMessage));
    }
}

void GameMode1::LeaveRefusedDay()
{
    // This tick comes once the message is closed: the game mode ticks only as the top dialog.
    if (mRefusal == kMessageShown) {
        // Moved on before the command is sent, so later ticks do not send "quit" again.
        mRefusal = kLeft;
        OnGameMessage("quit");
    }
}

void GameMode1::EndDay()
{
    // Set first, since AdvanceDay relies on it to end the day only once. Without a game object the
    // results still appear, but nothing is recorded or paid.
    mDayOver = true;
    GameBase* game = GameBase::GetInstance();
    // A lose test that is met overrules the win tests, and the expert goal counts only on a passed
    // day.
    const bool passed = !mTests.AnyLoseTestMet() && mTests.AllWinTestsMet();
    const bool expert = passed && mTests.AllBonusTestsMet();
    if (game != nullptr) {
        RecordDay(*game, passed, expert);
    }
    // Must come before mResultsShown is set, or the panel would be drawn into its own backdrop.
    TakeResultsPhoto();
    mResults.Begin();
    mResultsShown = true;
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    if (game != nullptr) {
        PayDay(*game, passed);
    }
}

void GameMode1::RecordDay(GameBase& game, bool passed, bool expert)
{
    const int level = game.GetPlayLevel();
    // Copied before SetLevelData overwrites the record; every comparison below needs the earlier
    // values.
    const LevelData old = game.GetLevelData(level);
    LevelData day;
    day.completed = passed;
    day.expertCompleted = expert;
    day.bestCash = game.GetRecord().LevelCash;
    day.goal = FirstTestValue(mTests.GetWinTests());
    day.expertGoal = FirstTestValue(mTests.GetBonusTests());
    day.runaways = mRunawayCount;
    // Counts a level only on the day it is first passed, so replaying it leaves the metric alone.
    if (passed && !old.completed) {
        game.IncrementMetric(kFirstPassMetric);
    }
    if (expert && !old.expertCompleted) {
        game.IncrementMetric(kFirstExpertMetric);
    }
    // A passed level keeps its lowest runaway count.
    if (old.completed && day.runaways > old.runaways) {
        day.runaways = old.runaways;
    }
    // Takes this level's old share out of the total and puts the new one in. With a total of 12,
    // an old count of 5 and a new one of 3, the total becomes 7 and then 10. The lowering above
    // must come first, so that the total matches what is stored.
    game.SetMetric(kRunawaySumMetric, game.GetIntMetric(kRunawaySumMetric) - old.runaways);
    game.SetMetric(kRunawaySumMetric, game.GetIntMetric(kRunawaySumMetric) + day.runaways);
    game.SetLevelData(level, KeepBetterDay(old, day));
    // A day of 180 seconds needs at least 170 at top speed. A day of 10 seconds or less qualifies
    // without any.
    if (mLudicrousTime >= mLevelTime - kLudicrousSlackSeconds) {
        game.IncrementMetric(kLudicrousDayMetric);
    }
}

void GameMode1::PayDay(GameBase& game, bool passed)
{
    // A failed day returns before the save, so what RecordDay changed is not written to the saved
    // game here.
    if (!passed) {
        return;
    }
    int gain = game.GetRecord().LevelCash;
    // Play level 29 is level number 30. The rent can exceed the takings: 400 earned gives a gain
    // of -100, which lowers the player's money.
    if (game.GetPlayLevel() + 1 == kRentLevelNumber) {
        gain -= kRent;
    }
    game.AddMoney(gain);
    game.SaveSettings();
}

void GameMode1::TakeResultsPhoto()
{
    mResults.SetBackdrop(mScreenCapture.Capture(*this));
}

void GameMode1::OnDeviceReset()
{
    if (!mResultsShown) {
        return;
    }
    // The draw leaves the panel out while the flag is clear, so the photo shows the shop alone.
    mResultsShown = false;
    TakeResultsPhoto();
    mResultsShown = true;
}

bool GameMode1::IsUpgradeBought(int upgrade)
{
    const GameBase* game = GameBase::GetInstance();
    return game != nullptr && game->IsUpgradeBought(upgrade);
}

GameMode1* GameMode1::GetRunning()
{
    return g_running;
}

std::vector<std::shared_ptr<GSActor>> GameMode1::GetFloorFurniture() const
{
    std::vector<std::shared_ptr<GSActor>> furniture(mStations.GetStations().begin(), mStations.GetStations().end());
    // The three pieces have different types, so each is converted to an actor pointer to fit one
    // list. A null piece stays null and is left out below.
    for (const std::shared_ptr<GSActor>& piece : {std::shared_ptr<GSActor>(mCoffee),
             std::shared_ptr<GSActor>(mFlowerPot), std::shared_ptr<GSActor>(mFlowerPot2)}) {
        if (piece != nullptr) {
            furniture.push_back(piece);
        }
    }
    return furniture;
}

TString GameMode1::AddObject(const TString& name, const std::shared_ptr<MouseObject>& object)
{
    if (object == nullptr) {
        return TString();
    }
    TString used = name;
    if (name.IsEmpty()) {
        mObjects.AddUnnamed(object);
        // The registry makes up the name itself, so it is looked up by the object's address to
        // give the caller the name really used.
        used = mObjects.FindName(object.get());
    } else {
        used = mObjects.Add(name, kFirstNameSuffix, object);
    }
    // Objects that are not actors are registered for the pointer only and never join the
    // depth-sorted list, so their owner has to draw them.
    if (std::shared_ptr<GSActor> actor = AsActor(object)) {
        mDraw3D.Add(Draw3DEntry::Of(actor));
    }
    return used;
}

TString GameMode1::Add3DObject(const TString& name, const std::shared_ptr<MouseObject3D>& object)
{
    if (object == nullptr) {
        return TString();
    }
    TString used = name;
    if (name.IsEmpty()) {
        mObjects.AddUnnamed3D(object);
        used = mObjects.FindName3D(object.get());
    } else {
        used = mObjects.Add3D(name, kFirstNameSuffix, object);
    }
    mDraw3D.Add(Draw3DEntry::Of(object));
    return used;
}

void GameMode1::RemoveObject(const std::shared_ptr<MouseObject>& object)
{
    if (std::shared_ptr<GSActor> actor = AsActor(object)) {
        // The entry is built anew from the actor, so nobody has to keep the one that AddObject
        // made.
        mDraw3D.Remove(Draw3DEntry::Of(actor));
    }
    mObjects.Remove(object);
}

void GameMode1::Remove3DObject(const std::shared_ptr<MouseObject3D>& object)
{
    if (object != nullptr) {
        mDraw3D.Remove(Draw3DEntry::Of(object));
    }
    mObjects.Remove3D(object);
}

std::shared_ptr<GSActor> GameMode1::FindActor(const TString& name)
{
    // The registry hands out a weak reference; locking it keeps the actor alive for as long as the
    // caller holds the result.
    return AsActor(mObjects.Get(name).lock());
}
