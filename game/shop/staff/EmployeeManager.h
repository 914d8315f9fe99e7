#pragma once

#include "core/foundation/ClassIdentity.h"
#include "game/framework/app/WordList.h"

#include <memory>
#include <vector>

class Employee;
class LevelWordReader;

// The employees of the running level, in the order they were made. Each comes from the
// level file's "Employee_Manager" section ("Employee" followed by the name of its
// data-object definition, any other word skipped, up to "end"), is registered with the
// running game mode under its name (an unknown definition leaves it nameless, so it gets
// the registry's default name) and joins the end of the current employee line, so the line
// fills in section order. A record cut off by the end of the words makes no employee.
//
// An employee's own record is empty, so the section this list writes holds none. The
// game mode owns the list, ticks it and empties it (unregistering every employee) when it
// ends. Without a running game mode or a current line the employees are neither registered
// nor lined up. Main thread only.
class EmployeeManager final {
public:
    VG_DECLARE_ROOT_CLASS(EmployeeManager);

    // The level's word before each employee's definition name.
    static constexpr const char* kEmployeeRecord = "Employee";

    EmployeeManager();
    virtual ~EmployeeManager();
    EmployeeManager(const EmployeeManager&) = delete;
    EmployeeManager& operator=(const EmployeeManager&) = delete;

    // Reads the section after its keyword up to and including its "end".
    void Load(LevelWordReader& words);
    // Makes one employee from the definition name at the front of the words; empty when
    // the words have run out.
    std::shared_ptr<Employee> CreateEmployee(LevelWordReader& words);
    // Appends "Employee_Manager", every employee's own (empty) record, then "end".
    void Save(WordList& out) const;
    // Every employee's tick, in list order.
    void Update(float dt);
    // Every employee back to the whole points of its maximum.
    void RestoreAllHealth();
    // Unregisters the first employee from the running game mode and drops it.
    void RemoveFirst();
    void Clear();

    const std::vector<std::shared_ptr<Employee>>& GetEmployees() const { return m_employees; }

private:
    std::vector<std::shared_ptr<Employee>> m_employees;
};
