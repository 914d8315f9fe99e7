#pragma once

// A new player's greedy day in the shop, played through the game mode's pointer handlers
// with a ShopPointer. Every kActionTicks ticks (about a click every 0.3 s) it makes the first
// of these moves that it can:
//   - answers the tutorial: declines a question, clicks its OK or anywhere while it waits for
//     a click, and clicks the object it points at while it waits for one;
//   - hands back a finished pet or a runner: carries it onto the pick-up counter;
//   - takes a pet whose next want is the burrito or the dance floor there;
//   - sends a rested employee without a station to a free station of the belt whose service
//     a pet in the shop wants next (or moves an idle one there from a station nobody needs);
//   - puts a waiting pet from the drop-off counter on the belt, when a station of the belt
//     serves its next want (or the burrito or the dance floor does).
//
// The game mode must outlive the player. Main thread only.

#include "ShopPointer.h"

#include "core/foundation/ClassIdentity.h"

#include <memory>
#include <string>
#include <vector>

class Cat;
class Employee;
class GameMode1;
class Station;

class AutoPlayer final {
public:
    VG_DECLARE_ROOT_CLASS(AutoPlayer);

    static constexpr int kActionTicks = 15;

    explicit AutoPlayer(GameMode1& mode);
    virtual ~AutoPlayer() = default;

    // Called after each tick of the game mode; acts on every kActionTicks-th call.
    void AfterTick();
    int GetActions() const { return m_actions; }
    // What the player did, one line a move with the level clock, oldest first.
    const std::vector<std::string>& GetMoves() const { return m_moves; }

private:
    bool Act();
    // Notes the move and answers whether it was made.
    bool Note(bool made, const std::string& move);
    bool AnswerTutorial();
    bool HandBackFinishedPet();
    bool TakePetToFloorService();
    bool StaffWantedStation();
    bool PutWaitingPetOnBelt();

    bool IsWantedNext(int service) const;
    bool IsServedNext(const Cat& pet) const;
    std::shared_ptr<Station> FreeWantedBeltStation() const;
    std::shared_ptr<Employee> FreeEmployee() const;
    std::shared_ptr<Station> FloorServiceFor(const Cat& pet) const;
    std::shared_ptr<Station> Find(const char* name) const;

    GameMode1& m_mode;
    ShopPointer m_hand;
    int m_ticks = 0;
    int m_actions = 0;
    std::vector<std::string> m_moves;
};
