/*
 * Runs the services of Velt::Os against the real system and compares their results with what the
 * standard library or the kernel reports. Tests that need files use a fixture that gives each of
 * them a scratch folder and a helper to fill it, and the test that changes an environment variable
 * does so through a scope object that puts the old state back. Failure paths are tested beside the
 * normal ones: null handles, missing files, folders in place of files and calls without an error
 * string.
 */
#include "core/foundation/OsServices.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace fs = std::filesystem;
namespace Os = Velt::Os;

namespace {

const char* const kSeamModule = VG_TEST_SEAM_MODULE; // exports int vgSeamAnswer() returning 42

// A scratch folder of the running test, removed afterwards.
class OsServicesFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* root = std::getenv("VG_TEST_TMP");
        const fs::path base = root != nullptr ? fs::path(root) : fs::temp_directory_path();
        // The process id and the test name keep the folders of test processes running side by side
        // apart, as in os-4711-ModulesThatCannotLoadFailWithTheirReason.
        m_folder = base
            / ("os-" + std::to_string(getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string WriteFile(const char* name, const std::string& content) const
    {
        const fs::path path = m_folder / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file, so the content can be read as soon as the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    fs::path m_folder;
};

// Sets an environment variable for one scope and restores what it was.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive the change. m_old stays empty for a variable that was not set, so the destructor
        // can tell unset from set to an empty text.
        if (const char* old = std::getenv(name))
            m_old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

} // namespace

TEST(OsServices, ExecutablePathNamesThisProgramAbsolutely)
{
    const std::string path = Os::ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(fs::path(path).is_absolute()) << path;
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
    // equivalent compares the files themselves rather than the path texts, so another spelling of
    // the same path passes.
    EXPECT_TRUE(fs::equivalent(path, "/proc/self/exe")) << path;
}

TEST(OsServices, ModuleExportsAreFoundAndCalled)
{
    std::string error;
    const Os::ModuleHandle module = Os::OpenModule(kSeamModule, &error);
    ASSERT_NE(nullptr, module) << error;
    using Answer = int (*)();
    const auto answer = reinterpret_cast<Answer>(Os::FindModuleSymbol(module, "vgSeamAnswer"));
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ(42, answer());
    EXPECT_EQ(nullptr, Os::FindModuleSymbol(module, "vgNoSuchExport"));
    Os::CloseModule(module);

    // A null module must give a null symbol, and closing it must do nothing harmful, so the result
    // of a failed OpenModule can be passed on.
    EXPECT_EQ(nullptr, Os::FindModuleSymbol(nullptr, "vgSeamAnswer"));
    Os::CloseModule(nullptr);
}

TEST_F(OsServicesFolder, ModulesThatCannotLoadFailWithTheirReason)
{
    const std::string missing = (m_folder / "missing.so").string();
    // A file that exists but is no shared library must fail just as a missing one does, with its
    // path in the reason.
    const std::string notAModule = WriteFile("text.so", "not a shared object");
    for (const std::string& path : {missing, notAModule}) {
        std::string error;
        EXPECT_EQ(nullptr, Os::OpenModule(path, &error)) << path;
        EXPECT_NE(std::string::npos, error.find(path)) << error;
        EXPECT_EQ(nullptr, Os::OpenModule(path)) << "without an error text";
    }
}

TEST_F(OsServicesFolder, MappedFileGivesItsBytesEvenAfterTheFileIsRemoved)
{
    std::string content = "mapped bytes";
    // The zero is added by itself because appending a literal would stop at it. The content is 12
    // + 1 + 14 = 27 bytes, of which a reader that treats it as a C string would see 12.
    content.push_back('\0');
    content += "\xff after a zero";
    const std::string path = WriteFile("data.bin", content);

    const Os::MappedFile mapping = Os::MapFile(path);
    ASSERT_NE(nullptr, mapping.bytes);
    // Removing a file on a POSIX system takes away its name only; the mapping keeps the bytes
    // readable until it is unmapped.
    fs::remove(path);
    EXPECT_EQ(content, std::string(reinterpret_cast<const char*>(mapping.bytes), mapping.size));
    Os::UnmapFile(mapping);
    Os::UnmapFile(Os::MappedFile());
}

TEST_F(OsServicesFolder, FilesThatCannotBeMappedGiveAnEmptyMapping)
{
    // The empty file must give the same result as the failures: null bytes and size 0.
    const std::string cases[] = {
        (m_folder / "missing.bin").string(), WriteFile("empty.bin", ""),
        m_folder.string(), // a folder
    };
    for (const std::string& path : cases) {
        const Os::MappedFile mapping = Os::MapFile(path);
        EXPECT_EQ(nullptr, mapping.bytes) << path;
        EXPECT_EQ(0u, mapping.size) << path;
    }
}

TEST(OsServices, RandomBytesAreFilledAndDiffer)
{
    unsigned char first[64] = {};
    unsigned char second[64] = {};
    ASSERT_TRUE(Os::FillRandomBytes(first, sizeof first));
    ASSERT_TRUE(Os::FillRandomBytes(second, sizeof second));
    // Both buffers start as zeros, so a call that reports success without writing is caught here.
    // Random data fails this check or the next with a chance of 1 in 2^512.
    EXPECT_TRUE(std::any_of(std::begin(first), std::end(first), [](unsigned char b) { return b != 0; }));
    EXPECT_FALSE(std::equal(std::begin(first), std::end(first), std::begin(second)));
    EXPECT_TRUE(Os::FillRandomBytes(nullptr, 0));
}

TEST_F(OsServicesFolder, AccessIsGrantedOnlyForExistingPaths)
{
    const std::string existing = WriteFile("present.txt", "x");
    const std::string missing = (m_folder / "absent.txt").string();
    struct Case {
        bool read;
        bool write;
    };
    // With neither flag set, the call asks only whether the path exists.
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        EXPECT_TRUE(Os::CanAccess(existing, c.read, c.write)) << c.read << c.write;
        EXPECT_FALSE(Os::CanAccess(missing, c.read, c.write)) << c.read << c.write;
    }
}

TEST(OsServices, HomeFolderFollowsHomeElseTheAccount)
{
    {
        ScopedEnvironment home("HOME", "/some/home");
        EXPECT_EQ("/some/home", Os::HomeFolder());
    }
    // HOME has its former value again here, since the inner scope has ended. An empty HOME must
    // count as not set, or the result would be empty too.
    ScopedEnvironment emptyHome("HOME", "");
    const std::string accountHome = Os::HomeFolder();
    EXPECT_FALSE(accountHome.empty());
    EXPECT_TRUE(fs::path(accountHome).is_absolute()) << accountHome;
}

TEST(OsServices, LocalTimeConvertsBackToTheSameMoment)
{
    // One day past the epoch, rather than 0, keeps the local date within 1970 in zones west of
    // Greenwich as well.
    for (const std::time_t moment : {std::time_t(0) + 86400, std::time_t(1700000000), std::time(nullptr)}) {
        std::tm calendar = Os::LocalTime(moment);
        EXPECT_EQ(moment, std::mktime(&calendar)) << moment;
    }
}

// A thread's processor time counts its own work only: a thread that waits on another's
// work gains none, and it never runs ahead of the steady clock.
TEST(OsServices, ThreadProcessorTimeCountsTheThreadsOwnWork)
{
    const double steadyBefore = Os::CoarseSteadySeconds();
    const double before = Os::ThreadCpuSeconds();
    volatile double sink = 0.0;
    while (Os::ThreadCpuSeconds() - before < 0.02) {
        for (int i = 0; i < 100000; ++i) {
            sink = sink + i;
        }
    }
    double waiterUsed = -1.0;
    std::thread waiter([&] {
        const double start = Os::ThreadCpuSeconds();
        std::thread worker([] {
            const double workStart = Os::ThreadCpuSeconds();
            volatile double work = 0.0;
            while (Os::ThreadCpuSeconds() - workStart < 0.05) {
                work = work + 1.0;
            }
        });
        // The waiter sleeps here while the worker uses 50 ms. The limit of 25 ms checked below is
        // half of that, so a clock that counted the whole process would fail the test.
        worker.join();
        waiterUsed = Os::ThreadCpuSeconds() - start;
    });
    waiter.join();
    EXPECT_LT(waiterUsed, 0.025);
    // The coarse clock may lag by a few milliseconds.
    EXPECT_GE(Os::CoarseSteadySeconds() - steadyBefore + 0.01, Os::ThreadCpuSeconds() - before);
}

TEST(OsServices, LoweringPriorityTouchesOnlyTheCallingThread)
{
    // On Linux the nice value belongs to a thread, and getpriority takes the id from gettid, so
    // the main thread and the worker can be read separately.
    const int mainNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    struct Case {
        Os::ThreadPriority priority;
        int nice;
    };
    for (const Case& c : {Case{Os::ThreadPriority::kBelowNormal, 5}, Case{Os::ThreadPriority::kIdle, 19}}) {
        // With the main thread at 10, for example, the case for 5 is skipped and the one for 19
        // still runs.
        if (c.nice < mainNice)
            continue; // a raise, which needs a privilege the test may lack
        bool applied = false;
        int seenNice = 0;
        std::thread worker([&] {
            applied = Os::SetCurrentThreadPriority(c.priority);
            seenNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        });
        worker.join();
        EXPECT_TRUE(applied);
        EXPECT_EQ(c.nice, seenNice);
    }
    EXPECT_EQ(mainNice, getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())));
}

TEST_F(OsServicesFolder, ReplaceFileContentsSwapsInTheWholeNewFile)
{
    const std::string path = (m_folder / "scores.dat").string();
    std::string error;
    ASSERT_TRUE(Os::ReplaceFileContents(path, "first", 5, &error)) << error;
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, fs::status(path).permissions());

    // The group's read right is added so that the next replacement can show that it keeps the
    // permissions of the file it replaces.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string longer(100000, 'x');
    ASSERT_TRUE(Os::ReplaceFileContents(path, longer.data(), longer.size(), &error)) << error;
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(longer, std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
        fs::status(path).permissions());
    ASSERT_TRUE(Os::ReplaceFileContents(path, nullptr, 0));
    EXPECT_EQ(0u, fs::file_size(path));
    // A single entry shows that three replacements left no temporary file beside the target.
    EXPECT_EQ(1, std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
}

TEST_F(OsServicesFolder, ReplaceFileContentsFailsWithoutLeavingAnything)
{
    std::string error;
    EXPECT_FALSE(Os::ReplaceFileContents((m_folder / "missing" / "file").string(), "x", 1, &error));
    // Without a parent folder the temporary file cannot be created. With a folder as the target,
    // as below, that step succeeds and the rename fails, so the two reasons differ.
    EXPECT_NE(std::string::npos, error.find("temporary")) << error;

    fs::create_directory(m_folder / "taken"); // a folder cannot be replaced by a file
    error.clear();
    EXPECT_FALSE(Os::ReplaceFileContents((m_folder / "taken").string(), "x", 1, &error));
    EXPECT_NE(std::string::npos, error.find("rename")) << error;
    EXPECT_TRUE(fs::is_directory(m_folder / "taken"));
    // Only the folder itself may remain: the temporary file must be gone after the failed rename.
    EXPECT_EQ(1, std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
    EXPECT_FALSE(Os::ReplaceFileContents((m_folder / "taken").string(), "x", 1)); // no error text wanted
}
