// The scoped changes of process state put back exactly what was there before.
#include "testing/ScopedEnvironment.h"
#include "testing/ScopedWorkingFolder.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace VeltTest {
namespace {

namespace fs = std::filesystem;

// Keeps a variable that is set but empty (an empty string) apart from one that is not set
// (nullopt), and copies the text before the environment changes again.
std::optional<std::string> Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ScopedEnvironment, PutsBackTheEarlierValueOrItsAbsence)
{
    struct Case {
        const char* earlier; // null: not set
        const char* scoped;  // null: removed
    };
    // The pairs with "" check that an empty value counts as set, both when it is put back and when
    // it is applied; the pair of nulls checks that removing an absent variable leaves it absent.
    const Case cases[] = {{"before", "during"}, {"before", nullptr}, {nullptr, "during"}, {nullptr, nullptr},
        {"", "during"}, {"before", ""}};
    const char* const name = "VG_TESTING_SCOPED_VARIABLE";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.earlier != nullptr ? c.earlier : "<unset>") + " -> "
            + (c.scoped != nullptr ? c.scoped : "<unset>"));
        if (c.earlier != nullptr)
            setenv(name, c.earlier, 1);
        else
            unsetenv(name);
        {
            const ScopedEnvironment scoped(name, c.scoped);
            EXPECT_EQ(
                c.scoped != nullptr ? std::optional<std::string>(c.scoped) : std::nullopt, Variable(name));
        }
        EXPECT_EQ(
            c.earlier != nullptr ? std::optional<std::string>(c.earlier) : std::nullopt, Variable(name));
    }
    // Leaves nothing behind for later tests in the same process.
    unsetenv(name);
}

TEST(ScopedEnvironment, NestedScopesUnwindInOrder)
{
    const char* const name = "VG_TESTING_NESTED_VARIABLE";
    unsetenv(name);
    {
        const ScopedEnvironment outer(name, "outer");
        {
            // Saves "outer" as its earlier value and removes the variable; ending first, it hands
            // "outer" back before the outer scope restores the absence.
            const ScopedEnvironment inner(name, nullptr);
            EXPECT_EQ(std::nullopt, Variable(name));
        }
        EXPECT_EQ("outer", Variable(name));
    }
    EXPECT_EQ(std::nullopt, Variable(name));
}

TEST(TempFolder, IsAFreshFolderOfItsOwnBelowTheTestAreaRemovedWithItsContents)
{
    const TempFolder area;
    // Neither "nested" nor "area" exists yet, so the first TempFolder below has to make both.
    // Declared after area, this object restores the variable before area is removed.
    const ScopedEnvironment testArea("VG_TEST_TMP", (area.Path() + "/nested/area").c_str());
    std::string first;
    {
        const TempFolder folder;
        const TempFolder other;
        // Copied, since the path is needed after the object has gone.
        first = folder.Path();
        EXPECT_NE(folder.Path(), other.Path());
        EXPECT_EQ(fs::path(area.Path()) / "nested/area", fs::path(first).parent_path());
        EXPECT_TRUE(fs::is_directory(first));
        EXPECT_TRUE(fs::is_empty(first));
        EXPECT_NE('/', first.back());
        // A nested folder with a file in it, so that removal has to be recursive to pass.
        fs::create_directories(first + "/sub/deeper");
        std::ofstream(first + "/sub/deeper/file.txt") << "contents";
    }
    EXPECT_FALSE(fs::exists(first));
}

TEST(TempFolder, PlacesWithoutATestArea)
{
    const ScopedEnvironment noTestArea("VG_TEST_TMP", nullptr);
    const TempFolder system;
    // Path() has links resolved, so the system's folder must be resolved too before the two can be
    // compared.
    EXPECT_EQ(fs::canonical(fs::temp_directory_path()), fs::path(system.Path()).parent_path());

    // Set to a usable folder on purpose: the short place must ignore it and still go directly
    // below /tmp.
    const ScopedEnvironment testArea("VG_TEST_TMP", system.Path().c_str());
    const TempFolder shortPath(TempFolder::Place::kShortSystemPath);
    EXPECT_EQ(fs::path("/tmp"), fs::path(shortPath.Path()).parent_path());
}

TEST(TempFolder, AFolderThatCannotBeMadeThrows)
{
    const TempFolder area;
    std::ofstream(area.Path() + "/file") << "not a folder";
    // The parent is an ordinary file, so neither making the parents nor mkdtemp can succeed, and
    // the constructor has to throw.
    const ScopedEnvironment testArea("VG_TEST_TMP", (area.Path() + "/file").c_str());
    EXPECT_THROW(TempFolder(), std::runtime_error);
}

TEST(ScopedWorkingFolder, GoesBackToTheEarlierFolder)
{
    const fs::path earlier = fs::current_path();
    const TempFolder folder;
    {
        const ScopedWorkingFolder entered(folder.Path());
        EXPECT_EQ(fs::path(folder.Path()), fs::current_path());
        // Moves away inside the scope, so the check afterwards shows a return to the saved folder
        // and not just a step back from the entered one.
        fs::current_path("/");
    }
    EXPECT_EQ(earlier, fs::current_path());
    {
        // An empty path stays, and still comes back.
        const ScopedWorkingFolder stay("");
        EXPECT_EQ(earlier, fs::current_path());
        fs::current_path(folder.Path());
    }
    EXPECT_EQ(earlier, fs::current_path());
    // The throw comes from the constructor, so no destructor runs to go back; the working folder
    // must not have moved at all.
    EXPECT_THROW(ScopedWorkingFolder(folder.Path() + "/missing"), fs::filesystem_error);
    EXPECT_EQ(earlier, fs::current_path());
}

} // namespace
} // namespace VeltTest
