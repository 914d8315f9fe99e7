#pragma once

// A new player's greedy day in the shop, played through the game mode's pointer handlers
// with a ShopPointer. Every so many ticks (kActionTicks unless told otherwise: a click about
// every 0.3 s) it makes the first of these moves that it can, for the pets with the fewest hearts first. It drags (a press,
// the move and the release in one tick), the options' other way of carrying.
//   - answers the tutorial: declines a question, clicks its OK or anywhere while it waits for
//     a click, and clicks the object or pet it points at while it waits for one;
//   - pulls a pet that leapt onto the wall off it (a press held until it lets go, the
//     next ticks' only move) and lets it go over the floor, which puts it on the belt;
//   - hands back a finished pet or a runner whose owner is in the shop: carries it onto the
//     pick-up counter;
//   - takes a pet whose next want is the dance floor, or that still wants its burrito (it
//     would scratch at any other station first), there;
//   - sends an employee with half the hearts or more and without a station to the free
//     station of the belt whose next pet has the fewest hearts (or moves an idle one there
//     from a station nobody needs); a pet still to have its burrito waits for the burrito only;
//   - puts a waiting pet from the drop-off counter or the finished burrito on the belt, when
//     a station serves its next want and it has had its burrito;
//   - sends a tired employee idle at a station nobody needs to the bench to rest.
//
// The game mode must outlive the player. Main thread only.

#include "ShopChoices.h"
#include "ShopPointer.h"

#include "core/foundation/ClassIdentity.h"

#include <memory>
#include <string>
#include <vector>

class Cat;
class Employee;
class GameMode1;
class MouseObject;

class AutoPlayer final {
public:
    VG_DECLARE_ROOT_CLASS(AutoPlayer);

    static constexpr int kActionTicks = 15;

    explicit AutoPlayer(GameMode1& mode, int actionTicks = kActionTicks);
    virtual ~AutoPlayer() = default;

    // Called after each tick of the game mode; acts on every actionTicks-th call.
    void AfterTick();
    // From now on the player only answers the host (declines, clicks on, clicks what the
    // host points at), as a person who has stopped playing still does; no other move.
    void StopPlaying() { m_stopped = true; }
    int GetActions() const { return m_actions; }
    // What the player did, one line a move with the level clock, oldest first.
    const std::vector<std::string>& GetMoves() const { return m_moves; }

private:
    bool Act();
    // Notes the move and answers whether it was made.
    bool Note(bool made, const std::string& move);
    bool AnswerTutorial();
    bool HandBackFinishedPet();
    // Presses on a pet clinging to the wall and holds it until it comes off.
    bool PullPetOffWall();
    // Once the pulled pet has come off the wall, lets it go over the floor: it goes back
    // on the belt. False while no pet is being pulled.
    bool FinishPull();
    bool TakePetToFloorService();
    bool StaffWantedStation();
    bool PutWaitingPetOnBelt();
    // Sends a tired groomer from a station no pet wants next to the bench, where it rests.
    bool RestIdleEmployee();
    // Clicks the employee, then the station or bench; a miss closes the selection again.
    bool SendEmployee(Employee& employee, MouseObject& to, const char* verb);

    GameMode1& m_mode;
    ShopPointer m_hand;
    ShopChoices m_choices;
    int m_actionTicks;
    std::shared_ptr<Cat> m_pulledPet;
    int m_pullTicks = 0;
    bool m_stopped = false;
    int m_ticks = 0;
    int m_actions = 0;
    std::vector<std::string> m_moves;
};
