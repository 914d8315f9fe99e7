#pragma once

// What a player of the shop chooses to do next, read off a running game mode: the moves of a
// new player's greedy day, for the pets that look neediest first. Both automatic players
// share it; they differ in how they see a pet's hearts (the health as the game keeps it, or
// the hearts the meter draws) and in how their hand carries the move out.
//
// The choices, in the order a player tries them (see AutoPlayer and PacedPlayer):
//   - a pet that leapt onto the wall, to pull off it;
//   - a finished pet or a runner whose owner is in the shop, to carry onto the pick-up counter;
//   - a pet whose next want is the dance floor, or that still wants its burrito (it would
//     scratch at any other station first), with that station;
//   - a groomer with half the hearts or more and without a station (or idle at a station
//     nobody needs), with the free station of the belt whose next pet looks neediest; a pet
//     still to have its burrito waits for the burrito only;
//   - a waiting pet on the drop-off counter or in the finished burrito, to put on the belt,
//     when a station serves its next want and it has had its burrito;
//   - a tired groomer idle at a station nobody needs, to send to the bench.
//
// Reads only; the game mode must outlive it. Main thread only.

#include "core/foundation/ClassIdentity.h"

#include <functional>
#include <memory>
#include <vector>

class Cat;
class Employee;
class GameMode1;
class Station;

class ShopChoices final {
public:
    VG_DECLARE_ROOT_CLASS(ShopChoices);

    static constexpr float kNobodyWants = 1.0e9f;

    // How the player sees a pet's hearts: the larger, the better off the pet looks.
    using HealthView = std::function<float(const Cat&)>;

    struct PetMove {
        std::shared_ptr<Cat> pet;
        // Where it goes: the pick-up counter, a floor service or the belt; null for the wall.
        std::shared_ptr<Station> to;
    };
    struct StaffMove {
        std::shared_ptr<Employee> employee;
        // The station; null for the bench.
        std::shared_ptr<Station> to;
    };

    ShopChoices(GameMode1& mode, HealthView health);
    virtual ~ShopChoices() = default;

    // The health as the game keeps it.
    static float ExactHealth(const Cat& pet);

    // Where the pet in the hand goes: the pick-up counter when it is ready and its owner is in
    // the shop, the floor service it wants next, else the belt (no move when the shop has none).
    PetMove PlaceFor(const std::shared_ptr<Cat>& pet) const;
    PetMove PetOnWall() const;
    PetMove PetToHandBack() const;
    PetMove PetToFloorService() const;
    StaffMove StaffForWantedStation() const;
    PetMove PetToBelt() const;
    StaffMove EmployeeToRest() const;

    std::shared_ptr<Station> Find(const char* name) const;

private:
    // The pick-up counter when it has a free place for the ready pet whose owner is in the shop.
    std::shared_ptr<Station> PickUpFor(Cat& pet) const;
    // The fewest hearts of the pets whose next want is the service; kNobodyWants when none.
    float NeediestHealthWanting(int service) const;
    bool IsWantedNext(int service) const;
    bool IsServedNext(const Cat& pet) const;
    std::shared_ptr<Station> FreeWantedBeltStation() const;
    std::shared_ptr<Employee> FreeEmployee() const;
    std::shared_ptr<Station> FloorServiceFor(const Cat& pet) const;
    std::vector<std::shared_ptr<Cat>> PetsByHealth() const;

    GameMode1& m_mode;
    HealthView m_health;
};
