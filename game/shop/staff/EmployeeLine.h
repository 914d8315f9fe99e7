#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TPoint.h"

#include <list>
#include <memory>

class Employee;

// The employees who wait for work, front first, each on its own tile of floor grid 0 of
// the current floor-grid manager: place i is tile (0, 6 + i), along the left wall from the
// belt's end towards the roundabout, the four places on free floor where the shop shows them
// whole (the tiles nearer the back corner lie under the belt's speed console and its end).
// Adding takes the employee off the floor and puts it on the tile after the last one;
// removing closes the gap at once, the removed employee keeping its last tile until it is
// added again. Each employee is held at most once (by identity). Without a current manager
// or grid 0 the employees stand on no grid.
//
// One line exists at a time: the running game mode owns it, and the constructor publishes
// it (GetCurrent) until the destructor, which also releases the employees. Main thread only.
class EmployeeLine final {
public:
    VG_DECLARE_ROOT_CLASS(EmployeeLine);

    EmployeeLine();
    virtual ~EmployeeLine();
    EmployeeLine(const EmployeeLine&) = delete;
    EmployeeLine& operator=(const EmployeeLine&) = delete;

    // The line of the running level; null when there is none.
    static EmployeeLine* GetCurrent();

    bool Contains(const std::shared_ptr<Employee>& employee) const;
    // Appends the employee on the next free place; one already waiting stays where it is.
    void Add(const std::shared_ptr<Employee>& employee);
    // Takes the employee out (every entry of it), then puts everyone still waiting on the
    // tile of their place again.
    void Remove(const std::shared_ptr<Employee>& employee);

    // The tile of place index.
    Velt::TPoint GetPlaceTile(int index) const;
    const std::list<std::shared_ptr<Employee>>& GetWaiting() const { return m_waiting; }

private:
    void PlaceAt(Employee& employee, int index) const;

    std::list<std::shared_ptr<Employee>> m_waiting;
    int m_startX = 0;
    int m_startY = 6;
    int m_stepX = 0;
    int m_stepY = 1;
};
