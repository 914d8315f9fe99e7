#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "game/framework/app/BaseWindow.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/app/LiveScreens.h"
#include "game/framework/effects/DebugPanel.h"
#include "game/framework/effects/MessageBanner.h"
#include "game/framework/effects/ScreenCapture.h"
#include "game/framework/effects/TimedEventQueue.h"
#include "game/framework/root/ShopLevelLoader.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/framework/world/ShadowManager.h"
#include "game/shop/customers/CustomerManager.h"
#include "game/shop/mode/Hud.h"
#include "game/shop/mode/LevelTests.h"
#include "game/shop/mode/ResultsPanel.h"
#include "game/shop/mode/ShopLevelLoaderSlot.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/staff/EmployeeLine.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/StationManager.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <functional>
#include <memory>
#include <vector>

namespace Velt {
class TDrawSpec;
class TLuaGlobalBindings;
class TSprite;
} // namespace Velt

class Bench;
class Cat;
class Coffee;
class Counter;
class Employee;
class FloorStation;
class FlowerPot;
class GameBase;
class GSActor;
class GSTileActor;
class LevelWordReader;
class MouseObject;
class MouseObject3D;
class PaperAnimation;
class SpriteButton;
class Station;

// The window that runs one shop level. It owns everything the level is made of (floor
// grids, the pets and the other shop lists, furniture, the goal tests, the timed events,
// the tutorial player) and offers the shop objects their registration: every clickable
// object of the level is registered by a unique name in the level's registry and drawn
// through its depth-sorted draw list.
//
// Scripts create it by the class name "GameMode1" inside the dialog "gamemode1". One runs
// at a time: its constructor makes it the running game mode (GetRunning) and its
// destructor clears that, so the shop objects test GetRunning before they use it. Its
// floor-grid manager is the current one while it lives. Its destructor first empties the
// floor grids, the employees, the stations, the pets and the customers, in this order, while
// the registry they leave still exists.
//
// Construction readies an empty shop (sprites, pause button, disco man, car, walker) and
// starts the shop music; the level itself is asked for on the first tick, by the game
// object's level start mode, as a command to OnGameMessage. Init binds the Lua global
// "OnGameMessage" to this game mode and ticks it every 17 ms. Each tick advances the
// tutorial, the level clock, the goal tests, the board and the simulation, and ends the day
// once the end tests hold (or every timed event is past) and no pet is left in the shop.
// The day end records the level, counts the metrics and, only when the day passed, adds the
// cash to the player's money and saves; it happens at most once per game mode.
//
// A day is played only on a level read into the game mode (LoadLevel with words). When the
// first tick's request leaves it without one (a level outside the list, a level file that is
// missing, empty or damaged, a start mode that asks for none), the day never starts: one
// "Warning:" line is logged, the message "scripts/ok.lua" ("level_unreadable_title",
// "level_unreadable") opens over the empty shop, and the next tick, which comes once that
// dialog has closed, sends itself "quit": nothing is recorded, counted, paid or saved, and
// the root window's queue leads back to the start menu.
//
// While it lives the game mode fills the auto-pause slot of LiveScreens and keeps the game
// application's auto-pause on from its first tick; its destructor removes the Lua global and
// switches auto-pause off.
//
// Identity: factory ClassId; IsKindOf true for GameMode1, BaseWindow and TWindow. Main
// thread only.
class GameMode1 final : public BaseWindow, public LiveScreen, public ShopLevelLoader {
public:
    VG_DECLARE_FACTORY_CLASS(GameMode1);

    // The window's animation interval.
    static constexpr int kTickMs = 17;
    // The pause button at rest.
    static constexpr const char* kPauseButtonPicture = "buttons/pause_up.png";
    // The groomers' bench, with its outline shown while a groomer is held.
    static constexpr const char* kBenchPicture = "misc/bench.png";
    // The ring station every shop's belt carries, whose picture the manned stations share.
    static constexpr const char* kFirstRingStation = "station_1_man";
    // The definition of a place on the ring that holds no station.
    static constexpr const char* kEmptyRingStation = "station_empty";

    GameMode1();
    ~GameMode1() override;

    // The window's Init, then "OnGameMessage" bound, the 17 ms tick and the focus.
    void Init(Velt::TWindowStyle& style) override;
    // One tick of the level; always true.
    bool Animate() override;
    // Opens the pause dialog when pausing, and pauses or resumes the music.
    void SetPaused(bool pause) override;
    // Sees every command the game mode sends itself (the level request, the timed events)
    // just before OnGameMessage gets it; empty by default.
    void SetCommandObserver(std::function<void(const Velt::TString&)> observer)
    {
        mCommandObserver = std::move(observer);
    }

    // The running game mode; null outside a level.
    static GameMode1* GetRunning();

    // Registers the object under the name (the first free "<name>_<n>" from 2 when it is
    // taken; the next "mouseobject_<n>" for an empty name) and adds it to the draw list
    // when it is an actor. Answers the name used.
    Velt::TString AddObject(const Velt::TString& name, const std::shared_ptr<MouseObject>& object);
    Velt::TString Add3DObject(const Velt::TString& name, const std::shared_ptr<MouseObject3D>& object);
    // Takes the object out of the draw list, then out of every registry entry that holds it;
    // an object the level does not know changes nothing.
    void RemoveObject(const std::shared_ptr<MouseObject>& object);
    void Remove3DObject(const std::shared_ptr<MouseObject3D>& object);
    // The live actor registered under the name; empty for an unknown name, a gone object,
    // a 2D object that is no actor, or a 3D object.
    std::shared_ptr<GSActor> FindActor(const Velt::TString& name);
    // The pet the player carries; empty when none.
    std::shared_ptr<MouseObject3D> GetCarriedPet() const { return mHeldCat.lock(); }
    // The employee chosen by a click in click mode; empty when none.
    std::shared_ptr<Employee> GetHeldEmployee() const { return mSelectedEmployee.lock(); }

    MouseObjectRegistry& GetObjects() { return mObjects; }
    Draw3DManager& GetDraw3D() { return mDraw3D; }
    FloorGridManager& GetFloorGrids() { return mFloorGrids; }
    ShadowManager& GetShadows() { return mShadows; }
    EmployeeManager& GetEmployees() { return mEmployees; }
    CustomerManager& GetCustomers() { return mCustomers; }
    EmployeeLine& GetEmployeeLine() { return mEmployeeLine; }
    StationManager& GetStations() { return mStations; }
    LevelTests& GetTests() { return mTests; }
    TutorialPlayer& GetTutorial() { return mTutorial; }
    // The host holds the day while a tutorial runs: the level clock, the pets' patience and
    // the groomers' tiredness stand still until the player has done what he asks. The clock
    // stops with the tick in which the tutorial is loaded, patience and tiredness with the
    // next, when its first line runs.
    bool IsDayHeld() const { return mTutorial.HasStarted(); }
    // The same for the running game mode; false without one.
    static bool IsRunningDayHeld();
    CatManager& GetCats() { return mCats; }
    TimedEventQueue& GetTimedEvents() { return mTimedEvents; }
    float GetLevelTime() const { return mLevelTime; }
    void SetLevelTime(float seconds) { mLevelTime = seconds; }
    const Velt::TString& GetHeldName() const { return mHeldName; }
    void SetHeldCat(const std::weak_ptr<MouseObject3D>& pet) { mHeldCat = pet; }
    int GetRunawayCount() const { return mRunawayCount; }
    void AddRunaway() { ++mRunawayCount; }
    bool IsConveyorLudicrous() const { return mConveyorLudicrous; }
    void SetConveyorLudicrous(bool on) { mConveyorLudicrous = on; }
    int GetClicksSinceSelection() const { return mClicksSinceSelection; }
    Hud& GetHud() { return mHud; }
    MessageBanner& GetBanner() { return mBanner; }
    bool IsLevelStarted() const { return mLevelStarted; }
    // The first tick found no level: the day will not start.
    bool IsLevelRefused() const { return mRefusal != kNotRefused; }
    bool IsDayOver() const { return mDayOver; }
    bool IsResultsShown() const { return mResultsShown; }
    float GetLudicrousTime() const { return mLudicrousTime; }
    void SetCoffee(std::shared_ptr<Coffee> coffee) { mCoffee = std::move(coffee); }
    bool IsCarDriving() const { return mCarDriving; }
    float GetCarTime() const { return mCarTime; }
    const std::shared_ptr<PaperAnimation>& GetCar() const { return mCar; }
    const std::shared_ptr<PaperAnimation>& GetWalker() const { return mWalker; }
    void SetWalkerTimeLeft(float seconds) { mWalkerTimeLeft = seconds; }
    int GetClickBlockTicks() const { return mClickBlockTicks; }
    void SetClickBlockTicks(int ticks) { mClickBlockTicks = ticks; }

    // ---- the level file ----
    // Builds the level from the words after the file's "Level_File": the top-level words up
    // to "end" ("floorgridmanager", "Season_Graphic", "Season_Graphic1", "Level_Tests", the
    // four list sections, "Timed_Events", "Tutorial"; others are skipped), then the fixed
    // furniture: the station ring on the belt "conveyor" (each ring station held at, standing
    // at and numbered by its ring point, whatever point or floor place its definition names),
    // the jukebox, and the furniture of the bought upgrades 17, 16, 2, 19, 5, 14 and 3. Empties the timed events and the
    // level clock first; what the lists already hold stays. The end of the words ends every open
    // section, with one "Warning:" line naming the level file; a level without a belt builds
    // no ring and one without the dance floor "attitude" no cat toys, one "Warning:" each.
    // The words after the top-level "end" stay in the list. Nothing for an empty list.
    void LoadLevel(WordList& words) override;
    // Reads a "Timed_Events" section after its keyword: "event", the time, the command's
    // words up to "tend"; an event without command words is dropped.
    void LoadTimedEvents(LevelWordReader& words);
    // Appends the level as a level file that reads back to the same grids, seasons, tests,
    // events and dance floors (customers, pets, employees and plain stations write nothing).
    void SaveLevel(WordList& out) const;
    // Appends "Timed_Events", each event as "event", its time, its command and "tend", "end".
    void SaveTimedEvents(WordList& out) const;
    const std::shared_ptr<Velt::TSprite>& GetSeasonSprite() const { return mSeasonSprite; }
    const std::shared_ptr<Velt::TSprite>& GetSeasonSprite1() const { return mSeasonSprite1; }
    const std::shared_ptr<PaperAnimation>& GetJukebox() const { return mJukebox; }
    const std::shared_ptr<MouseObject>& GetJukeboxShadow() const { return mJukeboxShadow; }
    const std::shared_ptr<GSTileActor>& GetCatToy(int which) const { return which == 1 ? mCatToy1 : mCatToy2; }
    const std::shared_ptr<Coffee>& GetCoffee() const { return mCoffee; }
    // The catnip pot of upgrade 2 (which 1) or of upgrade 19 (which 2); empty when not bought.
    const std::shared_ptr<FlowerPot>& GetFlowerPot(int which) const { return which == 1 ? mFlowerPot : mFlowerPot2; }
    void SetFlowerPot(int which, std::shared_ptr<FlowerPot> pot) { (which == 1 ? mFlowerPot : mFlowerPot2) = std::move(pot); }
    // What stands on the shop floor with a picture a pet on the floor can be drawn behind or
    // before: the stations and the bought coffee table and catnip pots (those not bought left out).
    std::vector<std::shared_ptr<GSActor>> GetFloorFurniture() const;

    // The game mode's text commands: the first word is the keyword, the rest its arguments;
    // keywords are exact, and one that matches none does nothing. Level commands load through
    // the game object (nothing without one) into this game mode without emptying it first;
    // "quit" reloads the saved game and pops the modal windows down to the game mode's own.
    // The developer shortcuts "exp"/"expert" and "win"/"normal" need the level's first end
    // test and its first bonus or win test, "show" needs cheat mode and the setting
    // "cashcheatphrase", and "SpawnWalker" a "runner_start" tile and a customer with a pet;
    // without them they do nothing.
    void OnGameMessage(Velt::TString command) override;
    const std::shared_ptr<Bench>& GetBench() const { return mBench; }
    void SetSelectedEmployee(const std::weak_ptr<Employee>& employee) { mSelectedEmployee = employee; }
    float GetWalkerTimeLeft() const { return mWalkerTimeLeft; }

    // ---- drawing ----
    // Nothing before the first tick or without a game object. Once the results panel has
    // faded in, only the panel. Otherwise, in one 2D pass, the street (season layers, the
    // passing car and animal), the wall and the floor, the jukebox's shadow, the drop
    // shadows, the board, the jukebox and the bench; then the depth-sorted draw list; then,
    // in a second 2D pass, the disco man, the leaf of a carried flower pot, the banner, the
    // pause button, the tutorial overlay, the trophy pop-up and the fading results panel. The jukebox with its shadow and the
    // disco man are drawn only while their upgrades are bought. Every draw uses the identity
    // draw spec, so positions are screen coordinates.
    void Draw() override;
    const std::shared_ptr<Velt::TSprite>& GetWallSprite() const { return mWallSprite; }
    const std::shared_ptr<Velt::TSprite>& GetFloorSprite() const { return mFloorSprite; }
    const std::shared_ptr<PaperAnimation>& GetDisco() const { return mDisco; }
    const std::shared_ptr<SpriteButton>& GetPauseButton() const { return mPauseButton; }

    // ---- the end-of-day results ----
    // While the results show, the panel gets a new screenshot of the shop (taken without the
    // panel in it); during the day a device reset changes nothing here.
    void OnDeviceReset() override;
    ResultsPanel& GetResults() { return mResults; }
    // ---- pointer input ----
    // The results panel, while it shows, takes every event; otherwise the tutorial overlay
    // has the first say, then the registry decides what is under the pointer. A press takes
    // a pet into the hand (or starts dragging an employee, the coffee pot, a flower pot); a
    // release drops what is held by the drop rules, or else clicks the furniture and
    // selects or sends employees. In click mode ("UseClick") a press on a pet holds the
    // release for 10 ticks, so a short click keeps the pet in the hand until the next one; so
    // does the release of a press held on a pet on the wall until it came loose.
    // All three always answer true.
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;
    bool OnMouseUp(const Velt::TPoint& point) override;
    // The press of the script's cancel button (Escape) pauses as the pause button does while
    // that button is active; that press is consumed.
    bool OnMessage(Velt::TMessage* message) override;
    int GetJukeboxUses() const { return mJukeboxUses; }
    int GetDiscoUses() const { return mDiscoUses; }

private:
    // The upgrades that bring the disco man and the jukebox.
    static constexpr int kDiscoUpgrade = 16;
    static constexpr int kJukeboxUpgrade = 17;

    void CreatePauseButton();
    void CreateDisco();
    void CreateBench();
    void ApplyUpgradeTextures();
    float NextFrameTime();
    void SendCommand(const Velt::TString& command);
    void RequestLevel();
    void AdvanceDay(float dt);
    void UpdateWalker(float dt);
    bool DayGoesOn() const;
    void RunDueEvents();
    void UpdateSimulation(float dt);
    void UpdateCar(float dt);
    void StartCarMaybe();
    // The first tick found no level to play; see the class comment.
    void RefuseDay();
    void LeaveRefusedDay();
    void EndDay();
    void RecordDay(GameBase& game, bool passed, bool expert);
    void PayDay(GameBase& game, bool passed);
    // Gives the results panel a screenshot of the shop as it looks without the panel.
    void TakeResultsPhoto();

    // The level file's parts; see LoadLevel.
    void ReadLevelWords(LevelWordReader& words);
    void LoadSeason(std::shared_ptr<Velt::TSprite>& sprite, const Velt::TString& textureName);
    void BuildStationRing();
    void AttachRingStation(const std::shared_ptr<Station>& conveyor, const Velt::TString& definition,
        int position, const Velt::TVec3* robotOffset);
    void BuildJukebox();
    void BuildUpgradeFurniture();
    void PlaceCatToys();
    std::shared_ptr<GSTileActor> PlaceCatToy(
        const FloorStation& danceFloor, const Velt::TString& picture, int tileX, int tileY);
    void CountFirstUse(int metric, const Velt::TString& tutorial);
    // The catnip pots: built from their definitions, handed a leaf to a pet on a drop, and
    // their carried leaf drawn over the draw list.
    std::shared_ptr<FlowerPot> PlaceFlowerPot(std::shared_ptr<FlowerPot> previous, const Velt::TString& definition);
    void DropFlowerPot(const std::shared_ptr<FlowerPot>& pot, const std::shared_ptr<MouseObject3D>& hovered3D);
    void DrawCarriedPlant(const Velt::TDrawSpec& spec);

    // Whether the game object's record has the upgrade bought; false without a game object.
    static bool IsUpgradeBought(int upgrade);
    // The draw's passes; see Draw.
    void DrawUnderDrawList(const Velt::TDrawSpec& spec);
    void DrawOverDrawList(const Velt::TDrawSpec& spec);
    // Pointer input; see OnMouseDown.
    void TakePetUnderPointer(const std::shared_ptr<MouseObject>& hovered, const std::shared_ptr<MouseObject3D>& hovered3D);
    void TakeIntoHand(const std::shared_ptr<Cat>& pet);
    void LetGoOfPetForHostsPress(const TutorialPlayer::Answered& answered);
    void LetGoOfPetForStrayPress();
    // Puts the carried pet down as a release over nothing does (on its belt when a tray is
    // free, otherwise where it was let go) and empties the hand; nothing when no pet is carried.
    void ReleaseCarriedPet();
    bool StartsClickCarry(const std::shared_ptr<MouseObject>& hovered, bool any3D) const;
    // Whether the release ends a click-mode press that pulled a pet off the wall, the pet now
    // loose in the hand; the press is over either way.
    bool EndsWallPullInClickMode();
    void DropHeld(const Velt::TPoint& point, const std::shared_ptr<MouseObject>& hovered,
        const std::shared_ptr<MouseObject3D>& hovered3D);
    void DropPet(const Velt::TPoint& point, const std::shared_ptr<MouseObject>& hovered,
        const std::shared_ptr<MouseObject3D>& hovered3D);
    bool DropOnCounter(const std::shared_ptr<Cat>& pet, Counter& counter, const Velt::TPoint& point);
    bool DropOnDanceFloor(const std::shared_ptr<Cat>& pet, FloorStation& floor, const Velt::TPoint& point);
    bool DropInBurrito(const std::shared_ptr<Cat>& pet, Station& station);
    void PutDownRunner(const std::shared_ptr<Cat>& pet, const Velt::TPoint& point);
    void SendToBelt(const std::shared_ptr<Cat>& pet, const Velt::TPoint& point);
    void PutOnConveyor(const std::shared_ptr<Cat>& pet, Station* target, const Velt::TPoint& point);
    void EndDrop(const Cat& pet);
    void DropCoffee(const std::shared_ptr<MouseObject>& hovered);
    void ClickFurniture(const std::shared_ptr<MouseObject>& hovered);
    // The registry's front rule: the groomer drawn in front of the chosen object where she is hit,
    // with nothing or the coffee pot in the hand; otherwise the chosen object.
    std::shared_ptr<MouseObject> GroomerInFront(const Velt::TPoint& point, const std::shared_ptr<MouseObject>& chosen);
    // Part of the registry's front rule: the jukebox, bought and not yet used, around its own
    // point with nothing in the hand; otherwise the chosen object.
    std::shared_ptr<MouseObject> JukeboxAtItsPoint(const Velt::TPoint& point, const std::shared_ptr<MouseObject>& chosen);
    // The registry's front-of-3D rule: with nothing or the coffee pot in the hand, true when the
    // 2D object chosen at the point is a groomer drawn in front of the pet there.
    bool GroomerBeforePet(const std::shared_ptr<MouseObject>& chosen, const std::shared_ptr<MouseObject3D>& pet) const;
    bool UseJukebox(const std::shared_ptr<MouseObject>& hovered);
    bool UseDisco(const std::shared_ptr<MouseObject>& hovered);
    void SendSelectedEmployee(const std::shared_ptr<Employee>& selected, const std::shared_ptr<MouseObject>& hovered);
    void SelectEmployee(const std::shared_ptr<MouseObject>& hovered);
    void Select(const std::shared_ptr<Employee>& employee);

    MouseObjectRegistry mObjects;
    bool mMouseDown = false;
    int mMouseX = 0;
    int mMouseY = 0;
    std::shared_ptr<Velt::TSprite> mSeasonSprite;
    std::shared_ptr<Velt::TSprite> mSeasonSprite1;
    std::shared_ptr<Velt::TSprite> mWallSprite;
    std::shared_ptr<Velt::TSprite> mFloorSprite;
    FloorGridManager mFloorGrids;
    DebugPanel mDebugPanel;
    bool mLevelStarted = false;
    bool mDayOver = false;
    float mLevelTime = 0.0f;
    float mPrevLevelTime = 0.0f;
    EmployeeManager mEmployees;
    CustomerManager mCustomers;
    StationManager mStations;
    CatManager mCats;
    ShadowManager mShadows;
    EmployeeLine mEmployeeLine;
    LevelTests mTests;
    TimedEventQueue mTimedEvents;
    std::weak_ptr<MouseObject3D> mHeldCat;
    Draw3DManager mDraw3D;
    Velt::TString mHeldName;
    Hud mHud;
    std::shared_ptr<SpriteButton> mPauseButton;
    MessageBanner mBanner;
    std::shared_ptr<GSTileActor> mCatToy1;
    std::shared_ptr<GSTileActor> mCatToy2;
    std::shared_ptr<PaperAnimation> mDisco;
    int mDiscoUses = 0;
    std::shared_ptr<PaperAnimation> mJukebox;
    std::shared_ptr<MouseObject> mJukeboxShadow;
    int mJukeboxUses = 0;
    std::shared_ptr<Bench> mBench;
    ScreenCapture mScreenCapture;
    ResultsPanel mResults;
    bool mResultsShown = false;
    TutorialPlayer mTutorial;
    std::shared_ptr<PaperAnimation> mCar;
    Velt::TVec2 mCarFrom{0.0f, 180.0f};
    Velt::TVec2 mCarTo{440.0f, 40.0f};
    float mCarTime = 0.0f;
    bool mCarDriving = false;
    std::shared_ptr<PaperAnimation> mWalker;
    Velt::TVec2 mWalkerFrom{440.0f, 60.0f};
    Velt::TVec2 mWalkerTo{0.0f, 200.0f};
    float mWalkerTimeLeft = 0.0f;
    std::weak_ptr<Employee> mSelectedEmployee;
    std::shared_ptr<Coffee> mCoffee;
    std::shared_ptr<FlowerPot> mFlowerPot;
    std::shared_ptr<FlowerPot> mFlowerPot2;
    float mLudicrousTime = 0.0f;
    int mClicksSinceSelection = 0;
    int mClickBlockTicks = 0;
    // The press in progress, in click mode, took a pet clinging to the wall.
    bool mClickPressOnWallPet = false;
    int mRunawayCount = 0;
    bool mConveyorLudicrous = false;
    // A level file's words were read into the game mode.
    bool mLevelRead = false;
    // Where a day without a level stands: its message shown, then left with "quit".
    enum Refusal { kNotRefused, kMessageShown, kLeft };
    Refusal mRefusal = kNotRefused;
    // The data-object name the floor grids were built from; "" when none.
    Velt::TString mFloorGridName;
    // Offers the game object this game mode as its level loader while it lives.
    ShopLevelLoaderSlot mLevelLoaderSlot{this};

    // The clock of the tick when no game object lives.
    FrameTimer mFrameClock;
    std::function<void(const Velt::TString&)> mCommandObserver;
    // Last, so that the Lua global goes before the rest of the game mode.
    std::unique_ptr<Velt::TLuaGlobalBindings> mBindings;
};
