/*
 * Drives shop stations through jobs by hand: a test makes a station, staffs it if needed, gives it
 * a pet and feeds time to Update, then reads back what changed. TakePet starts the job, Update
 * moves its timer and, once the time is up, marks the pet's want as done and settles the health of
 * pet and employee. The tests also cover the ways around that path: no fit employee, a pet
 * released early, employees changing places, text messages and mouse clicks. Steps within a test
 * build on each other, so their order matters.
 */
#include "JobFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/shop/staff/EmployeeLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// One numbering serves both sides: SetJob takes these numbers for a station, and Pet takes them
// for the wants of an animal. The table of job lengths writes them as bare numbers.
constexpr int kWash = 1;
constexpr int kClipping = 3;
constexpr int kBurrito = 6;

// GoogleTest builds a new fixture object for each TEST_F, but loops inside one test share it, so
// they must reset whatever they change between rounds.
class StationJobTest : public ShopTest::JobFixture {
protected:
    // Every employee stands either in the line or at the one station that holds it.
    void ExpectConsistent(const std::vector<std::shared_ptr<Station>>& stations,
        const std::vector<std::shared_ptr<Employee>>& employees, const std::string& step)
    {
        for (const std::shared_ptr<Employee>& employee : employees) {
            const std::shared_ptr<Station> station = employee->GetStation();
            const bool waiting = mode->GetEmployeeLine().Contains(employee);
            // Exactly one of the two must hold. Both false means the employee got lost in a move;
            // both true means they were put in the line without leaving the station.
            EXPECT_NE(station != nullptr, waiting) << step << ": " << employee->GetName().c_str();
            if (station != nullptr) {
                EXPECT_EQ(station->GetEmployee(), employee) << step;
            }
        }
        // The reverse direction catches a station that still holds an employee who has moved on.
        // Only the stations passed in are looked at, so a caller has to list all that took part.
        for (const std::shared_ptr<Station>& station : stations) {
            if (const std::shared_ptr<Employee> employee = station->GetEmployee()) {
                EXPECT_EQ(employee->GetStation(), station) << step;
            }
        }
    }

    static bool LabelIsYellow(const Station& station)
    {
        // The match is exact, so any other colour gives false. A false result shows only that the
        // label is not lit, not which colour it has.
        return station.GetLabel()->GetColor() == TColor(1.0f, 1.0f, 0.0f, 1.0f);
    }
};

// Each row sets up one mix of staff, mode and upgrade, compares the computed length, then runs a
// real job to show that the timer uses the same length.
TEST_F(StationJobTest, JobLengthFollowsTheStaffTheModeAndTheJobsUpgrade)
{
    struct Case {
        const char* station;
        const char* employee; // nullptr: none
        int job;
        bool hard;
        int upgrade; // -1: none bought
        float seconds;
    };
    // The factors multiply. A manned job takes 2 s, a robot's 1 s; hard mode doubles it, a slow
    // employee adds a quarter and the matching upgrade takes a quarter off. For "slower", hard,
    // upgrade 6: 2 * 2 * 1.25 * 0.75 = 3.75. Both slow employees give 2.5, so the two do not
    // differ in strength.
    const Case cases[] = {
        {"manned", "plain", 1, false, -1, 2.0f},
        {"manned", "plain", 1, true, -1, 4.0f},
        {"manned", "slow", 1, false, -1, 2.5f},
        {"manned", "slower", 1, false, -1, 2.5f},
        {"manned", "calm", 1, false, -1, 2.0f},
        {"manned", "slow", 1, false, 6, 1.875f},
        {"manned", "slower", 1, true, 6, 3.75f},
        {"manned", "plain", 0, false, 12, 1.5f},
        {"manned", "plain", 2, false, 7, 1.5f},
        {"manned", "plain", 3, false, 9, 1.5f},
        {"manned", "plain", 4, false, 18, 1.5f},
        {"manned", "plain", 5, false, 21, 1.5f},
        // Another job's upgrade, or a robot's, does not count.
        {"manned", "plain", 1, false, 7, 2.0f},
        {"manned", "plain", 1, false, 28, 2.0f},
        {"manned", "plain", 6, false, 12, 2.0f},
        {"robot", nullptr, 1, false, -1, 1.0f},
        {"robot", nullptr, 1, true, -1, 2.0f},
        {"robot", nullptr, 1, true, 28, 1.5f},
        {"robot", nullptr, 2, false, 29, 0.75f},
        {"robot", nullptr, 3, false, 30, 0.75f},
        {"robot", nullptr, 4, false, 31, 0.75f},
        {"robot", nullptr, 0, false, 12, 1.0f},
        {"robot", nullptr, 5, false, 21, 1.0f},
        {"robot", nullptr, 1, false, 6, 1.0f},
        // A robot is never slowed by an employee it holds.
        {"robot", "slow", 1, false, -1, 1.0f},
    };
    for (const Case& c : cases) {
        // Upgrades and hard mode outlive a row. Without this reset, upgrade 6 bought in one row
        // would still shorten job 1 in the later rows that expect 2 s.
        Record().Upgrades.fill(ProgressRecord::kUpgradeNotOffered);
        SetHardMode(c.hard);
        if (c.upgrade >= 0) {
            SetUpgradeBought(c.upgrade);
        }
        // A new station for each row keeps the last row's employee and pet out of this one.
        const std::shared_ptr<Station> station = MakeStation(c.station);
        station->SetJob(c.job);
        if (c.employee != nullptr) {
            station->SetEmployee(Hire(c.employee));
        }
        const std::string what = std::string(c.station) + " job " + std::to_string(c.job) + " upgrade "
            + std::to_string(c.upgrade) + (c.hard ? " hard" : "");
        EXPECT_FLOAT_EQ(station->ComputeJobLength(), c.seconds) << what;

        // The length is the job timer's: the job ends in the tick that reaches it.
        const auto pet = Pet({c.job});
        station->TakePet(pet);
        ASSERT_TRUE(station->IsWorking()) << what;
        // Two steps bracket the end: for a 2 s job the clock stands at 1.998 s, still working, and
        // then at 2.002 s, done. The margin also absorbs float rounding.
        station->Update(c.seconds * 0.999f);
        EXPECT_TRUE(station->IsWorking()) << what;
        station->Update(c.seconds * 0.002f);
        EXPECT_FALSE(station->IsWorking()) << what;
    }
}

TEST_F(StationJobTest, AJobShowsItsTimerBlinksItsLabelAndEndsInTheTickItsTimeIsUp)
{
    const std::shared_ptr<Station> station = Staffed("manned", "plain");
    const std::shared_ptr<Employee> employee = station->GetEmployee();
    const auto pet = Pet({kClipping, kWash});
    // The wash comes first although it is listed second, so the clipping is left over to show that
    // one job fulfils one want.
    ASSERT_EQ(pet->GetCurrentWant(), kWash);

    station->TakePet(pet);
    EXPECT_EQ(station->GetPet(), pet);
    EXPECT_TRUE(station->IsWorking());
    EXPECT_EQ(pet->GetPosition(), station->GetPetPosition());

    // Eighths of a second over the 2 s job: H hidden, V visible; the timer's frames.
    std::string label;
    std::vector<int> frames;
    // Fifteen ticks reach 1.875 s, one short of the end. An eighth is exact in binary, so the
    // sixteenth tick lands on 2 s without rounding error.
    for (int tick = 1; tick < 16; ++tick) {
        station->Update(0.125f);
        ASSERT_TRUE(station->IsWorking()) << tick;
        label += station->GetLabel()->IsVisible() ? 'V' : 'H';
        frames.push_back(station->GetTimerSprite()->IsVisible() ? station->GetTimerSprite()->GetFrame() : -1);
    }
    // The label changes every quarter second, starting hidden: it appears at 0.25 s, goes at 0.5 s
    // and so on.
    EXPECT_EQ(label, "HVVHHVVHHVVHHVV");
    // The frames fit the progress times nine, rounded down: tick 8 is 0.5 * 9 = 4.5, frame 4, and
    // tick 9 is 0.5625 * 9 = 5.06, frame 5. A hidden timer would show up here as -1.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6, 7, 7, 8}));
    EXPECT_FALSE(pet->IsWantDone(kWash));
    EXPECT_EQ(employee->GetHealth(), 12.0f);

    station->Update(0.125f);
    EXPECT_FALSE(station->IsWorking());
    EXPECT_FALSE(station->GetTimerSprite()->IsVisible());
    EXPECT_TRUE(station->GetLabel()->IsVisible());
    EXPECT_TRUE(pet->IsWantDone(kWash));
    EXPECT_EQ(pet->GetCurrentWant(), kClipping) << "the next want is picked after the job";
    // The employee pays one health point for the job, and only at its end; up to the tick before,
    // the health was still 12.
    EXPECT_EQ(employee->GetHealth(), 11.0f);
    EXPECT_EQ(station->GetPet(), pet) << "the pet stays until it is released";

    // Nothing more happens until another pet is taken.
    station->Update(5.0f);
    EXPECT_EQ(employee->GetHealth(), 11.0f);
    EXPECT_FALSE(pet->IsWantDone(kClipping));
}

TEST_F(StationJobTest, TheEmployeePleasesThePetBeforeTheStationHurtsIt)
{
    // A full pet that likes the employee and minds the manned wash: the bonus is capped at
    // the maximum first, then the station costs 1.25.
    const std::shared_ptr<Station> station = Staffed("manned", "type1");
    const auto pet = Pet({kWash});
    pet->SetEmployeeReactions(1);
    pet->SetStationReactions(2);
    station->TakePet(pet);
    station->Update(2.0f);
    // The order shows in the result: 30 capped at 30, less 1.25, is 28.75. With the cost taken
    // first, the bonus of 10 would fill the pet up again to 30.
    EXPECT_FLOAT_EQ(pet->GetHealth(), 28.75f);
    EXPECT_FLOAT_EQ(pet->GetHeartPopupTime(), 2.0f) << "the bonus shows its hearts";

    struct Case {
        const char* employee;
        int likes;
        bool pleased;
    };
    // Reaction 1 answers to type1 and 2 to type0, not the other way round. The calm employee
    // pleases even a pet with reaction 0.
    const Case cases[] = {
        {"type1", 1, true},
        {"type0", 1, false},
        {"type0", 2, true},
        {"type1", 2, false},
        {"plain", 3, false},
        {"calm", 0, true},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Station> staffed = Staffed("manned", c.employee);
        const auto liked = Pet({kWash});
        // Starting at 10 leaves room for the whole bonus of 10 below the cap, so pleased and not
        // pleased read as 20 and 10.
        liked->SetHealth(10.0f);
        liked->SetEmployeeReactions(c.likes);
        staffed->TakePet(liked);
        staffed->Update(2.0f);
        EXPECT_EQ(liked->GetHealth(), c.pleased ? 20.0f : 10.0f) << c.employee << " likes " << c.likes;
    }
}

// Metric 30 goes up by one with each finished burrito job, and a finished job also releases a
// tutorial that waits on stationDone.
TEST_F(StationJobTest, BurritoJobsCountAndEndATutorialsWaitForTheStation)
{
    const std::shared_ptr<Station> wrap = MakeStation("wrap");
    StartTutorial();
    TutorialPlayer::Waits waits;
    waits.stationDone = true;
    mode->GetTutorial().SetWaits(waits);
    ASSERT_TRUE(mode->GetTutorial().IsWaiting());

    for (int job = 1; job <= 2; ++job) {
        const auto pet = Pet({kBurrito});
        // The first pet is never released: a station whose job is done accepts the next pet in its
        // place.
        wrap->TakePet(pet);
        wrap->Update(1.0f);
        EXPECT_TRUE(pet->IsWantDone(kBurrito));
        EXPECT_EQ(Game().GetIntMetric(30), job);
    }
    EXPECT_FALSE(mode->GetTutorial().IsWaiting());

    // Other jobs do not count.
    const std::shared_ptr<Station> robot = MakeStation("robot");
    const auto washed = Pet({kWash});
    robot->TakePet(washed);
    robot->Update(1.0f);
    EXPECT_TRUE(washed->IsWantDone(kWash));
    EXPECT_EQ(Game().GetIntMetric(30), 2);
}

// Separates two refusals: without an employee the pet is turned away, while with an unfit one it
// is held but no job starts.
TEST_F(StationJobTest, AMannedStationKeepsThePetWaitingWithoutAReadyEmployee)
{
    // No employee: the pet is not taken.
    const std::shared_ptr<Station> empty = MakeStation("manned");
    const auto pet = Pet({kWash});
    empty->TakePet(pet);
    EXPECT_EQ(empty->GetPet(), nullptr);
    EXPECT_FALSE(empty->IsReadyToWork());
    EXPECT_TRUE(MakeStation("robot")->IsReadyToWork());

    // 0.9 points count as none: taken, but no job and no timer.
    const std::shared_ptr<Station> tired = Staffed("manned", "plain");
    // A whole point is what a job costs, so less than one leaves the employee unfit to work.
    tired->GetEmployee()->SetHealth(0.9f);
    EXPECT_FALSE(tired->IsReadyToWork());
    tired->TakePet(pet);
    EXPECT_EQ(tired->GetPet(), pet);
    EXPECT_FALSE(tired->IsWorking());
    tired->Update(0.5f);
    EXPECT_FALSE(tired->GetTimerSprite()->IsVisible());

    // A healthy employee arriving later does not start the job; the next TakePet does.
    tired->SetEmployee(Hire("plain"));
    tired->Update(0.5f);
    EXPECT_FALSE(tired->IsWorking());
    // Handing over the pet the station already holds is allowed and makes it check its employee
    // again.
    tired->TakePet(pet);
    EXPECT_TRUE(tired->IsWorking());

    // A scratched employee is not ready either.
    const std::shared_ptr<Station> scratched = Staffed("manned", "plain");
    scratched->GetEmployee()->StartScratch(pet);
    EXPECT_FALSE(scratched->IsReadyToWork());
}

// A release sends the pet's position back to the origin and sets the timer to zero, yet the
// station goes on counting as working.
TEST_F(StationJobTest, ReleasingThePetRestartsARunningJob)
{
    const std::shared_ptr<Station> robot = MakeStation("robot");
    const auto pet = Pet({kWash});
    robot->TakePet(pet);
    robot->Update(0.75f);
    robot->ReleasePet();
    EXPECT_EQ(robot->GetPet(), nullptr);
    EXPECT_EQ(pet->GetPosition(), TVec3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(robot->IsWorking());
    EXPECT_FLOAT_EQ(robot->GetMessageTimer().GetProgress(), 0.0f);
    // Without a pet the job does not end.
    robot->Update(5.0f);
    // Five seconds is far beyond the robot's 1 s job, so only the absent pet keeps it from ending.
    EXPECT_TRUE(robot->IsWorking());
    EXPECT_FALSE(pet->IsWantDone(kWash));

    // A second release with nothing held must be harmless.
    robot->ReleasePet();
    EXPECT_EQ(pet->GetPosition(), TVec3(0.0f, 0.0f, 0.0f));
}

// Follows three employees through each kind of move, checking after each that employee, station
// and line agree. The sprite flags show whose station an employee was last placed at.
TEST_F(StationJobTest, EmployeesSwapBetweenStationsAndTheLineConsistently)
{
    const std::shared_ptr<Station> a = MakeStation("manned");
    const std::shared_ptr<Station> b = MakeStation("manned");
    a->SetEmployeeSpriteFlags(0x100);
    b->SetEmployeeSpriteFlags(0x200);
    const auto first = Hire("plain");
    const auto second = Hire("slow");
    const auto third = Hire("slower");
    const std::vector<std::shared_ptr<Station>> stations = {a, b};
    const std::vector<std::shared_ptr<Employee>> staff = {first, second, third};
    const auto flags = [](const std::shared_ptr<Employee>& employee) {
        // The mask keeps just the two bits the stations hand out, so other sprite flags cannot
        // disturb the comparisons.
        return employee->GetSprite()->GetSpec().flags & 0x300u;
    };
    EXPECT_FALSE(LabelIsYellow(*a));

    a->SetEmployee(first);
    b->SetEmployee(second);
    ExpectConsistent(stations, staff, "both staffed");
    EXPECT_TRUE(LabelIsYellow(*a));
    EXPECT_EQ(flags(first), 0x100u);
    EXPECT_EQ(flags(second), 0x200u);

    // From station to station: the two change places.
    a->SetEmployee(second);
    ExpectConsistent(stations, staff, "swapped");
    EXPECT_EQ(a->GetEmployee(), second);
    EXPECT_EQ(b->GetEmployee(), first);
    EXPECT_EQ(flags(first), 0x200u);
    EXPECT_EQ(flags(second), 0x100u);

    // From the line: the previous employee goes to the line.
    a->SetEmployee(third);
    ExpectConsistent(stations, staff, "from the line");
    EXPECT_EQ(a->GetEmployee(), third);
    EXPECT_TRUE(mode->GetEmployeeLine().Contains(second));
    EXPECT_EQ(flags(second), 0u);

    // The same employee again stays, placed anew.
    third->SetSpriteOffset(TVec2(500.0f, 500.0f));
    a->SetEmployee(third);
    ExpectConsistent(stations, staff, "again");
    EXPECT_EQ(third->GetSpritePosition(), a->GetSpritePosition() + a->GetEmployeeOffset());

    // Released: to the line, the label turns brown.
    b->SetEmployee(std::weak_ptr<Employee>());
    ExpectConsistent(stations, staff, "released");
    EXPECT_EQ(b->GetEmployee(), nullptr);
    EXPECT_FALSE(LabelIsYellow(*b));
    EXPECT_EQ(flags(first), 0u);

    // An exhausted employee keeps the label brown; a robot's label turns brown on release.
    first->SetHealth(0.5f);
    b->SetEmployee(first);
    EXPECT_FALSE(LabelIsYellow(*b));
    const std::shared_ptr<Station> robot = MakeStation("robot");
    robot->SetEmployee(second);
    EXPECT_TRUE(LabelIsYellow(*robot));
    robot->SetEmployee(std::weak_ptr<Employee>());
    EXPECT_FALSE(LabelIsYellow(*robot));
    // By now third is at a, first at b, and second, just released by the robot, is back in the
    // line.
    ExpectConsistent({a, b, robot}, staff, "end");
}

TEST_F(StationJobTest, MessagesActOnTheirFirstWordOnly)
{
    const std::shared_ptr<Station> robot = MakeStation("robot");
    // With no pet held, the message must do nothing harmful; the robot still takes a pet
    // afterwards.
    robot->HandleMessage("CatDone");
    const auto pet = Pet({kWash});
    robot->TakePet(pet);
    // Leading spaces are skipped and the word after is ignored. The job ends at once, with no
    // Update in between.
    robot->HandleMessage("  CatDone now");
    EXPECT_TRUE(pet->IsWantDone(kWash));
    EXPECT_TRUE(LabelIsYellow(*robot));
    robot->HandleMessage("Other EmpNoHealth");
    EXPECT_TRUE(LabelIsYellow(*robot));
    robot->HandleMessage("EmpNoHealth");
    EXPECT_FALSE(LabelIsYellow(*robot));
}

TEST_F(StationJobTest, AClickChangesTheJobOnlyWhileTheTutorialWaitsForIt)
{
    SetPlayLevel(0);
    // Define starts a fresh database from its text alone, so the shared definitions have to be
    // served again along with the new object.
    Define(std::string(ShopTest::kJobDefinitions) + "New_DataObject ranged bool Need_Emp true int StationJob 1 bool Max_Job true bool Min_Job true "
           "end_object");
    const std::shared_ptr<Station> station = MakeStation("ranged");
    ASSERT_EQ(station->GetMinJob(), 1);
    ASSERT_EQ(station->GetMaxJob(), 2);
    station->OnMouseDown(TVec2(0.0f, 0.0f));
    EXPECT_EQ(station->GetJob(), 1) << "no tutorial";

    StartTutorial();
    TutorialPlayer::Waits waits;
    waits.click = true;
    mode->GetTutorial().SetWaits(waits);
    station->OnMouseDown(TVec2(0.0f, 0.0f));
    EXPECT_EQ(station->GetJob(), 1) << "a click wait without the down mode";

    waits.interactOnDown = true;
    mode->GetTutorial().SetWaits(waits);
    std::vector<int> jobs;
    for (int click = 0; click < 3; ++click) {
        station->OnMouseDown(TVec2(0.0f, 0.0f));
        jobs.push_back(station->GetJob());
    }
    // A click moves to the next job and wraps from the maximum 2 to the minimum 1. The tutorial's
    // wait stays in force, as all three clicks count.
    EXPECT_EQ(jobs, (std::vector<int>{2, 1, 2}));

    // Not with a pet on it, nor on a robot.
    station->SetEmployee(Hire("plain"));
    const auto pet = Pet({2});
    station->TakePet(pet);
    station->OnMouseDown(TVec2(0.0f, 0.0f));
    EXPECT_EQ(station->GetJob(), 2);
}

// A frame time of zero must not be divided by: the empty tick would give 0 / 0, not a number, and
// the next one infinity. Comparing with exactly 0 rules out both, and the job still ends after its
// full second.
TEST_F(StationJobTest, AnUnmannedStationWithoutAFrameTimeStaysOnFrameZero)
{
    const std::shared_ptr<Station> robot = MakeStation("robot");
    ASSERT_EQ(robot->GetUnmannedFrameTime(), 0.0f);
    const auto pet = Pet({kWash});
    robot->TakePet(pet);
    robot->Update(0.0f);
    robot->Update(0.5f);
    EXPECT_EQ(robot->GetUnmannedFrame(), 0.0f);
    EXPECT_EQ(robot->GetSprite()->GetFrame(), 0);
    robot->Update(0.5f);
    EXPECT_FALSE(robot->IsWorking());
    EXPECT_TRUE(pet->IsWantDone(kWash));
}

} // namespace
