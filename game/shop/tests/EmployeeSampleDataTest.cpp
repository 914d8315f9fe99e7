// The game's own employee definitions, read from its asset folder as the program reads them.
#include "core/foundation/files/FileLayer.h"
#include "game/framework/app/Database.h"
#include "testing/ScopedWorkingFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Velt;

namespace {

class EmployeeSampleData : public testing::Test {
protected:
    EmployeeSampleData() : m_programFolder(VG_GAME_PROGRAM_FOLDER)
    {
        // The registry outlives a single test, so it is emptied before the folder goes in and
        // again in the destructor; files left by an earlier test cannot stand in for the game's
        // own.
        ClearFileRegistry();
        RegisterFolderFiles("assets", "");
    }

    ~EmployeeSampleData() override { ClearFileRegistry(); }

    VeltTest::ScopedWorkingFolder m_programFolder;
};

TEST_F(EmployeeSampleData, TheFourEmployeesHaveTheirNamesPicturesHealthAndAnimations)
{
    Database database;
    database.ReadManifest();
    // The guard ends the loop after 100 calls even if the database still reports files to load, so
    // the test cannot hang.
    for (int guard = 0; database.HasFilesToLoad() && guard < 100; ++guard) {
        database.LoadFile();
    }
    struct Case {
        const char* name;
        const char* pictures;
    };
    const Case cases[] = {
        {"emp_1", "employees/mivo/"},
        {"emp_2", "employees/mivo_white/"},
        {"emp_3", "employees/dornel/"},
        {"emp_4", "employees/hero/"},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<DataObject> definition = database.GetObject(c.name);
        ASSERT_NE(definition, nullptr) << c.name;
        EXPECT_STREQ(definition->GetString("handle").c_str(), c.name);
        EXPECT_STREQ(definition->GetString("Texture").c_str(), c.pictures) << c.name;
        // Four is the lowest health at which the coffee icon stays hidden, so a fresh employee
        // must have at least that.
        EXPECT_GE(definition->GetInt("Health"), 4) << c.name;
        for (const char* key : {"Type", "Level"}) {
            EXPECT_TRUE(definition->HasValue(key)) << c.name << " " << key;
        }
        // The pair holds the frame rate in x and the length in y; a zero in either would leave
        // nothing to play.
        for (const char* key : {"Idle_Sit", "Idle_Station", "Work_Station"}) {
            EXPECT_GT(definition->GetVec2(key).x, 0.0f) << c.name << " " << key;
            EXPECT_GT(definition->GetVec2(key).y, 0.0f) << c.name << " " << key;
        }
    }
}

} // namespace
