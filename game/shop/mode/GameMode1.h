#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "game/framework/app/BaseWindow.h"
#include "game/framework/effects/DebugPanel.h"
#include "game/framework/effects/MessageBanner.h"
#include "game/framework/effects/ScreenCapture.h"
#include "game/framework/effects/TimedEventQueue.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/framework/world/ShadowManager.h"
#include "game/shop/customers/CustomerManager.h"
#include "game/shop/mode/Hud.h"
#include "game/shop/mode/LevelTests.h"
#include "game/shop/mode/TutorialPlayer.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/staff/EmployeeLine.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/StationManager.h"

#include <memory>
#include <vector>

namespace Velt {
class TSprite;
} // namespace Velt

class Bench;
class Employee;
class GSActor;
class GSTileActor;
class MouseObject;
class MouseObject3D;
class PaperAnimation;
class SpriteButton;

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
// Identity: factory ClassId; IsKindOf true for GameMode1, BaseWindow and TWindow. Main
// thread only.
class GameMode1 final : public BaseWindow {
public:
    VG_DECLARE_FACTORY_CLASS(GameMode1);

    GameMode1();
    ~GameMode1() override;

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

    // The game mode's text commands: the first word is the keyword, the rest its arguments;
    // keywords are exact, and one that matches none does nothing. Level commands load through
    // the game object (nothing without one) into this game mode without emptying it first;
    // "quit" reloads the saved game and pops the modal windows down to the game mode's own.
    // The developer shortcuts "exp"/"expert" and "win"/"normal" need the level's first end
    // test and its first bonus or win test, "show" needs cheat mode and the setting
    // "cashcheatphrase", and "SpawnWalker" a "runner_start" tile and a customer with a pet;
    // without them they do nothing.
    void OnGameMessage(Velt::TString command);
    const std::shared_ptr<Bench>& GetBench() const { return mBench; }
    void SetSelectedEmployee(const std::weak_ptr<Employee>& employee) { mSelectedEmployee = employee; }
    const std::shared_ptr<PaperAnimation>& GetWalker() const { return mWalker; }
    float GetWalkerTimeLeft() const { return mWalkerTimeLeft; }

    void SaveLevel(WordList& /*words*/) const {}

private:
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
    float mLudicrousTime = 0.0f;
    int mClicksSinceSelection = 0;
    int mClickBlockTicks = 0;
    int mRunawayCount = 0;
    bool mConveyorLudicrous = false;
};
