#pragma once

// The shop test kit for the job cycle: a running level with a floor grid, stations and
// employees from one definition text, pets with wants, and a tutorial that runs.

#include "PetWithWants.h"
#include "StationFixture.h"

#include "game/framework/tests/FloorFixture.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/staff/Employee.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace ShopTest {

// Stations: "manned" (wash, needs an employee), "robot" (wash, unmanned), "wrap" (the
// unmanned burrito station). Employees, 12 points each: "plain" emp_1 of type 2, "slow"
// emp_2, "slower" emp_3, "calm" emp_4, "type0" and "type1" emp_1 of those types.
inline const char* const kJobDefinitions =
    "New_DataObject manned string handle wash bool Need_Emp true int StationJob 1 end_object\n"
    "New_DataObject robot string handle wash_rob bool Need_Emp false int StationJob 1 end_object\n"
    "New_DataObject wrap string handle burrito bool Need_Emp false int StationJob 6 end_object\n"
    "New_DataObject plain string handle emp_1 int Health 12 end_object\n"
    "New_DataObject slow string handle emp_2 int Health 12 end_object\n"
    "New_DataObject slower string handle emp_3 int Health 12 end_object\n"
    "New_DataObject calm string handle emp_4 int Health 12 end_object\n"
    "New_DataObject type0 string handle emp_1 int Health 12 int Type 0 end_object\n"
    "New_DataObject type1 string handle emp_1 int Health 12 int Type 1 end_object\n";

class JobFixture : public StationFixture {
protected:
    explicit JobFixture(const std::string& definitions = kJobDefinitions) : mode(std::make_unique<GameMode1>())
    {
        mode->GetFloorGrids().AddGrid(FloorTest::SquareGrid(4, 8));
        Define(definitions);
        AddFile("tutorials/test.tut", "first line\nsecond line\n");
        AddFile("tutorials/hearts_emp_tut.tut", "hearts\n");
    }
    ~JobFixture() override { mode.reset(); }

    std::shared_ptr<Station> MakeStation(const char* definition)
    {
        auto station = std::make_shared<Station>();
        station->SetDefinition(definition);
        return station;
    }

    // An employee of the definition, waiting in the level's line; the fixture keeps it, as
    // the employee list does.
    std::shared_ptr<Employee> Hire(const char* definition)
    {
        auto employee = std::make_shared<Employee>();
        employee->SetDefinition(definition);
        mode->GetEmployeeLine().Add(employee);
        hired.push_back(employee);
        return employee;
    }

    // A station of the definition with a new employee of that definition at its post.
    std::shared_ptr<Station> Staffed(const char* station, const char* employee)
    {
        auto made = MakeStation(station);
        made->SetEmployee(Hire(employee));
        return made;
    }

    // A pet at full health 30 with the wants, showing the first.
    static std::shared_ptr<Cat> Pet(std::initializer_list<int> wants) { return PetWithWants(wants); }

    void StartTutorial() { mode->GetTutorial().Load("tutorials/test.tut"); }
    // A tutorial that has run its first lines and waits for a click: the host holds the day.
    void HoldTheDay()
    {
        AddFile("tutorials/hold.tut", "SetText hello roredu\nPauseTill Click\nClear\n");
        mode->GetTutorial().Load("tutorials/hold.tut");
        mode->GetTutorial().Update(0.02f);
    }

    std::unique_ptr<GameMode1> mode;
    std::vector<std::shared_ptr<Employee>> hired;
};

} // namespace ShopTest
