#pragma once

#include "core/foundation/ClassIdentity.h"
#include "game/framework/app/WordList.h"

#include <memory>
#include <vector>

class Cat;
class Customer;
class LevelWordReader;

// The customers of the running level, in creation order. It makes customers from customer
// records (its own "Customer_Manager" section: "Customer" followed by a record, any other
// word skipped, up to "end"; or a game-mode command that spawns one), registers them with
// the running game mode under default names, updates them once per tick and removes those
// that are done after updating all of them, without skipping the one that moves into a
// removed place. At closing time it sends home the customers still bringing their pet, those
// whose pet is out of hearts after its burrito, finished or not, those whose wrapped pet
// waits in the burrito station, whose pet clings to the wall, dances on the dance floor or
// was let go where no belt took it, once no other pet is left in the shop (and in hard mode
// all those whose pet is not ready) and lets their pets go. A section or record cut off by
// the end of the words ends there.
//
// A customer writes no record, so the section this list writes holds none. Owns its
// customers through shared pointers. One lives at a time, with the game mode: the
// constructor makes it the instance (GetInstance) and the destructor clears that; the
// game mode empties it (Clear) while its registry still lives. Without a running game mode
// customers are neither registered nor unregistered. Main thread only.
class CustomerManager final {
public:
    VG_DECLARE_ROOT_CLASS(CustomerManager);

    CustomerManager();
    ~CustomerManager();
    CustomerManager(const CustomerManager&) = delete;
    CustomerManager& operator=(const CustomerManager&) = delete;

    // The live customer list; null when none lives.
    static CustomerManager* GetInstance();

    // A new customer that reads its record from the front of the words, registered with the
    // running game mode and appended.
    std::shared_ptr<Customer> CreateCustomer(LevelWordReader& words);
    // Reads the section after its keyword, up to and including its "end".
    void Load(LevelWordReader& words);
    // Appends "Customer_Manager", what each customer saves (nothing) and "end".
    void Save(WordList& words) const;

    // Every customer's Update in list order, then the removal of every customer marked for it.
    void Update(float dt);
    // Unregisters the customer at the index from the running game mode and drops it; an
    // index outside the list changes nothing.
    void RemoveAt(int index);
    void Clear();
    // The closing-time pass: removes every customer still bringing its pet, whose pet
    // would wait for ever (WaitsForEver) or is a runner nobody holds (it pays nothing and
    // leaves only when handed in, wherever it walks or rides), the owner of a wrapped pet left in the burrito
    // station, of a pet left on the wall or on the dance floor or of a pet let go where no
    // belt took it (every tray taken) once no other pet is in the shop (that station keeps
    // its pet until the player takes it out, a clinging pet waits for the player's pull, a
    // dancer never leaves the floor, a pet let go stays where it was dropped, and none of
    // them loses hearts, so nothing else would end its visit),
    // and in hard mode every customer whose pet is neither collected nor being collected. A
    // removed customer gives up the drop-off position it reserved; its pet leaves its place
    // (counter, belt or station) and is marked for removal.
    void CloseShop();

    const std::vector<std::shared_ptr<Customer>>& GetCustomers() const { return m_customers; }

private:
    // Whether the closing pass sends the customer home; onlyStrandedRemain tells that every
    // pet still in the shop is stranded or an unheld runner: a wrapped pet left in the burrito station, a pet
    // left on the wall or on the dance floor, or one let go where nothing took it.
    static bool SentHomeAtClosing(const Customer& customer, bool hardMode, bool onlyStrandedRemain);
    // A pet whose visit would never end by itself: out of hearts after its burrito (such a
    // pet never runs off), finished or not, neither held nor dancing.
    static bool WaitsForEver(const Cat& pet);

    std::vector<std::shared_ptr<Customer>> m_customers;
};
