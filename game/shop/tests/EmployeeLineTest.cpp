/*
 * Checks how employees named in a level section are created, registered with the running mode and
 * seated in its waiting line. Most tests feed section text through a level reader into the mode's
 * employee list, then compare three views of the result: the list, the line's order and the tiles
 * the employees report. The mode, its floor grid and the word list are shared by the fixture's
 * helpers, so a test that ends the mode has to use a list of its own. The other cases cover
 * saving, health, pointer hits and sections that break off.
 */
#include "StaffFixture.h"

#include "game/framework/tests/FloorFixture.h"

#include "game/framework/app/GameDraw.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeLine.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/staff/SpeechBubble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Velt;

namespace {

using Tiles = std::vector<std::pair<int, int>>;

// A running level with a 4 x 12 floor grid 0; its line and list are the game mode's.
class EmployeeLineTest : public ShopTest::StaffFixture {
protected:
    // The mode has to exist before the body runs, because the grid is handed to it. The line takes
    // its seats on this grid, even when a test adds another one later.
    EmployeeLineTest() : mode(std::make_unique<GameMode1>())
    {
        grid = FloorTest::SquareGrid(4, 12);
        mode->GetFloorGrids().AddGrid(grid);
        Define("New_DataObject emp_a string handle emp_1 int Health 12 end_object\n"
               "New_DataObject emp_b string handle emp_2 int Health 8 end_object\n");
    }

    // Ends the mode while the grid and the words still exist. Member destruction alone runs in
    // reverse order of declaration and would release those two first. Harmless when a test has
    // already reset the mode.
    ~EmployeeLineTest() override { mode.reset(); }

    // Both helpers dereference the mode, so they must not be called once a test has reset it.
    EmployeeLine& Line() { return mode->GetEmployeeLine(); }
    EmployeeManager& Staff() { return mode->GetEmployees(); }

    // Reads the section's words (after its keyword) through a level reader.
    void LoadSection(const std::string& text, bool expectEndedEarly = false)
    {
        // Kept in the fixture because reading takes words off this list: what is left after the
        // load shows where the reader stopped.
        words = ShopTest::Words(text);
        LevelWordReader reader(words, "test.lvl");
        Staff().Load(reader);
        EXPECT_EQ(reader.EndedEarly(), expectEndedEarly) << text;
    }

    // Asks the employees rather than the line, so it also works for one who has left the line and
    // still reports an old tile.
    static Tiles TilesOf(const std::vector<std::shared_ptr<Employee>>& employees)
    {
        Tiles tiles;
        for (const std::shared_ptr<Employee>& employee : employees) {
            tiles.push_back({employee->GetTile().x, employee->GetTile().y});
        }
        return tiles;
    }

    // A copy in line order, in the same container type as the expected lists so that the two
    // compare directly.
    std::vector<std::shared_ptr<Employee>> Waiting()
    {
        return std::vector<std::shared_ptr<Employee>>(Line().GetWaiting().begin(), Line().GetWaiting().end());
    }

    std::unique_ptr<GameMode1> mode;
    std::shared_ptr<FloorGrid> grid;
    WordList words;
};

TEST_F(EmployeeLineTest, TheLineFillsTilesDownColumnZeroFromTheSeventhAndClosesUpOnRemoval)
{
    EXPECT_EQ(EmployeeLine::GetCurrent(), &Line());
    const std::vector<std::shared_ptr<Employee>> staff = {
        std::make_shared<Employee>(), std::make_shared<Employee>(), std::make_shared<Employee>()};
    for (const auto& employee : staff) {
        Line().Add(employee);
    }
    EXPECT_EQ(TilesOf(staff), (Tiles{{0, 6}, {0, 7}, {0, 8}}));
    EXPECT_EQ(staff[2]->GetFloor().lock(), grid);
    EXPECT_EQ(grid->GetTile(0, 7).GetActors().size(), 1u);

    // A second add changes nothing.
    Line().Add(staff[0]);
    EXPECT_EQ(Waiting(), staff);

    // The two behind move up one place each: from (0, 7) to (0, 6) and from (0, 8) to (0, 7).
    Line().Remove(staff[0]);
    EXPECT_FALSE(Line().Contains(staff[0]));
    EXPECT_EQ(TilesOf(Waiting()), (Tiles{{0, 6}, {0, 7}}));
    // The removed one keeps its last tile until it comes back.
    EXPECT_EQ(TilesOf({staff[0]}), (Tiles{{0, 6}}));
    EXPECT_EQ(staff[0]->GetFloor().lock(), grid);

    // Removing someone who is not in line, or null, leaves the order and the tiles alone.
    Line().Remove(std::make_shared<Employee>());
    Line().Remove(nullptr);
    EXPECT_EQ(TilesOf(Waiting()), (Tiles{{0, 6}, {0, 7}}));

    // Coming back means joining at the end, not taking the old first place again.
    Line().Add(staff[0]);
    EXPECT_EQ(Waiting(), (std::vector<std::shared_ptr<Employee>>{staff[1], staff[2], staff[0]}));
    EXPECT_EQ(TilesOf(Waiting()), (Tiles{{0, 6}, {0, 7}, {0, 8}}));
    // The returning employee still reported (0, 6) while another sat there. One actor on that tile
    // shows that it holds just its present occupant.
    EXPECT_EQ(grid->GetTile(0, 6).GetActors().size(), 1u);
}

TEST_F(EmployeeLineTest, AnEmployeeJoiningFromAnotherGridLeavesItFirst)
{
    const auto upstairs = FloorTest::SquareGrid(4, 4);
    mode->GetFloorGrids().AddGrid(upstairs);
    const auto employee = std::make_shared<Employee>();
    employee->SetTile(upstairs, 2, 2);
    ASSERT_EQ(upstairs->GetTile(2, 2).GetActors().size(), 1u);

    Line().Add(employee);
    EXPECT_EQ(employee->GetFloor().lock(), grid);
    EXPECT_EQ(TilesOf({employee}), (Tiles{{0, 6}}));
    // Without leaving the old tile first, the employee would be listed on two grids at once.
    EXPECT_TRUE(upstairs->GetTile(2, 2).GetActors().empty());
}

TEST_F(EmployeeLineTest, TheSectionMakesRegisteredEmployeesInLineInItsOrder)
{
    // "7" and "junk" are neither a record nor the end, so they are skipped. The same definition
    // may be used twice.
    LoadSection("Employee emp_b 7 Employee emp_a junk Employee emp_b end Station_Manager");
    const std::vector<std::shared_ptr<Employee>>& staff = Staff().GetEmployees();
    ASSERT_EQ(staff.size(), 3u);
    EXPECT_STREQ(staff[0]->GetName().c_str(), "emp_2");
    EXPECT_STREQ(staff[1]->GetName().c_str(), "emp_1");
    // A name taken already gets the registry's numbered variant.
    EXPECT_STREQ(staff[2]->GetName().c_str(), "emp_2_2");
    EXPECT_EQ(staff[0]->GetMaxHealth(), 8.0f);
    EXPECT_EQ(staff[1]->GetMaxHealth(), 12.0f);
    EXPECT_EQ(Waiting(), staff);
    EXPECT_EQ(TilesOf(staff), (Tiles{{0, 6}, {0, 7}, {0, 8}}));
    for (const auto& employee : staff) {
        EXPECT_EQ(mode->FindActor(employee->GetName()), employee);
    }
    // The words after the section's "end" stay for the next reader.
    EXPECT_EQ(words, ShopTest::Words("Station_Manager"));

    Staff().Clear();
    EXPECT_TRUE(Staff().GetEmployees().empty());
    EXPECT_EQ(mode->FindActor("emp_1"), nullptr);
    EXPECT_EQ(mode->FindActor("emp_2_2"), nullptr);
}

TEST_F(EmployeeLineTest, APointOnEachSeatedGroomersBodySelectsThatGroomer)
{
    // The shop floor's tiles: neighbours in the line sit 24 pixels across and 12 down.
    grid->SetShape(TVec2(400.0f, 140.0f), TVec2(24.0f, 12.0f), TVec2(-24.0f, 12.0f));
    // The new layout is in place before the section is loaded, so the employees are seated on it.
    grid->SetSize(14, 16);
    LoadSection("Employee emp_a Employee emp_b Employee emp_a end");
    const std::vector<std::shared_ptr<Employee>>& staff = Staff().GetEmployees();
    ASSERT_EQ(staff.size(), 3u);
    // Points on a sitter as the line pictures draw it, from its picture's position: the
    // head, both shoulders, the lap and the stool.
    const TPoint body[] = {{0, -62}, {-10, -48}, {10, -48}, {0, -30}, {0, -18}};
    // The points reach 10 pixels to either side of a sitter and neighbours are 24 apart, so the
    // columns of points stay 4 pixels clear of each other. Vertically they overlap: the points
    // span 44 pixels, with only 12 between neighbours.
    MouseObjectRegistry& registry = mode->GetObjects();
    for (std::size_t i = 0; i < staff.size(); ++i) {
        for (const TPoint& offset : body) {
            const TPoint at(int(staff[i]->GetSpriteX()) + offset.x, int(staff[i]->GetSpriteY()) + offset.y);
            registry.OnMouseMove(at, IdentitySpec(), false);
            const std::shared_ptr<MouseObject> hovered = registry.GetHovered();
            // Names are enough to tell the three apart, since the second emp_a gets a numbered
            // variant. An empty name stands for no hit, so a miss fails with its place and offset
            // instead of dereferencing null.
            EXPECT_STREQ(hovered != nullptr ? hovered->GetName().c_str() : "", staff[i]->GetName().c_str())
                << "place " << i << " at " << offset.x << "," << offset.y;
        }
    }
}

TEST_F(EmployeeLineTest, AnUnknownDefinitionMakesADefaultEmployeeUnderADefaultName)
{
    LoadSection("Employee ghost end");
    ASSERT_EQ(Staff().GetEmployees().size(), 1u);
    const std::shared_ptr<Employee>& ghost = Staff().GetEmployees()[0];
    EXPECT_FALSE(ghost->GetName().IsEmpty());
    // Position 0 means that the name starts with this prefix; the number after it is left open.
    EXPECT_EQ(ghost->GetName().Find("mouseobject_"), 0);
    EXPECT_EQ(mode->FindActor(ghost->GetName()), ghost);
    EXPECT_STREQ(ghost->GetPictureFolder().c_str(), "employee/");
    EXPECT_EQ(ghost->GetMaxHealth(), 0.0f);
    EXPECT_EQ(TilesOf({ghost}), (Tiles{{0, 6}}));
}

TEST_F(EmployeeLineTest, TheSectionReaderStopsWhereTheWordsStop)
{
    // A section has ended early when the words run out before an "end" that closes it. Complete
    // records read up to then still count: "Employee emp_a Employee" gives one employee and an
    // early end.
    struct Case {
        const char* section;
        std::size_t employees;
        bool endedEarly;
    };
    const Case cases[] = {
        {"end", 0, false},
        {"", 0, true},
        {"Employee", 0, true}, // a record without its definition makes nobody
        {"Employee emp_a", 1, true},
        {"Employee emp_a Employee", 1, true},
        {"7 Employee emp_a Employee emp_b", 2, true},
        {"Employee end end", 1, false}, // "end" names a definition here, then ends the section
    };
    for (const Case& c : cases) {
        // Empties the list between cases so that each count is that of its own section.
        Staff().Clear();
        LoadSection(c.section, c.endedEarly);
        EXPECT_EQ(Staff().GetEmployees().size(), c.employees) << c.section;
        EXPECT_TRUE(words.empty()) << c.section;
    }
    EXPECT_TRUE(LogHas("Warning: level file test.lvl ends early"));
}

TEST_F(EmployeeLineTest, TheWrittenSectionHoldsNoEmployees)
{
    LoadSection("Employee emp_a Employee emp_b end");
    WordList written;
    Staff().Save(written);
    EXPECT_EQ(written, ShopTest::Words("Employee_Manager end"));

    EmployeeManager copy;
    // Drops the leading keyword, because loading starts after it: "Employee_Manager end" becomes
    // "end".
    WordList again(written.begin() + 1, written.end());
    LevelWordReader reader(again, "saved.lvl");
    copy.Load(reader);
    EXPECT_TRUE(copy.GetEmployees().empty());
    EXPECT_TRUE(again.empty());
}

TEST_F(EmployeeLineTest, TheListTicksEveryEmployeeAndRestoresTheirHealth)
{
    LoadSection("Employee emp_a Employee emp_b end");
    const std::shared_ptr<Employee> first = Staff().GetEmployees()[0];
    const std::shared_ptr<Employee> second = Staff().GetEmployees()[1];
    // Down to 2: the tick gives each a resting point back.
    for (int i = 0; i < 10; ++i) {
        // Ten points off 12 leave 2. Losing points this way brings up the coffee bubble by itself,
        // while the second employee, whose health is set directly, gets an explicit bubble update.
        first->LoseHealthPoint();
    }
    second->SetHealth(2.5f);
    second->UpdateCoffeeBubble();
    ASSERT_TRUE(first->IsCoffeeShown());
    Staff().Update(0.02f);
    EXPECT_EQ(first->GetBubble()->GetCurrentIcon(), 0);
    EXPECT_EQ(second->GetBubble()->GetCurrentIcon(), 0);

    // Each goes back to its own maximum, 12 and 8. The coffee mark drops at once; the bubble's
    // icon is checked after one more tick, when -1 means that none is shown.
    Staff().RestoreAllHealth();
    EXPECT_EQ(first->GetHealth(), 12.0f);
    EXPECT_EQ(second->GetHealth(), 8.0f);
    EXPECT_FALSE(first->IsCoffeeShown());
    EXPECT_FALSE(second->IsCoffeeShown());
    Staff().Update(0.02f);
    EXPECT_EQ(first->GetBubble()->GetCurrentIcon(), -1);
}

TEST_F(EmployeeLineTest, WithoutARunningLevelEmployeesAreNeitherRegisteredNorLinedUp)
{
    // With the mode gone the fixture's own list is gone too, hence the local one. The definitions
    // outlast the mode, so the employee still gets its name from emp_a, but it has no floor.
    // Clearing must work without a mode as well.
    mode.reset();
    EmployeeManager staff;
    WordList section = ShopTest::Words("Employee emp_a end");
    LevelWordReader reader(section, "loose.lvl");
    staff.Load(reader);
    ASSERT_EQ(staff.GetEmployees().size(), 1u);
    EXPECT_STREQ(staff.GetEmployees()[0]->GetName().c_str(), "emp_1");
    EXPECT_EQ(staff.GetEmployees()[0]->GetFloor().lock(), nullptr);
    staff.Clear();
    EXPECT_TRUE(staff.GetEmployees().empty());
}

} // namespace
