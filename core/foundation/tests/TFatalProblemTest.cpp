#include "core/foundation/TFatalProblem.h"

#include "core/foundation/TStringAllocation.h"
#include "core/foundation/TThread.h"
#include "testing/LogCapture.h"
#include "testing/StderrCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

using namespace Velt;

namespace {

using Lines = std::vector<std::string>;

class TFatalProblemTest : public ::testing::Test {
protected:
    void SetUp() override { TFatalProblem::Forget(); }
    void TearDown() override { TFatalProblem::Forget(); }
};

// A worker whose work runs out of memory once.
class ShortOfMemoryThread : public TThread {
public:
    explicit ShortOfMemoryThread(std::function<void()> work) : m_work(std::move(work)) {}
    ~ShortOfMemoryThread() override { Stop(); }
    std::atomic<bool> ran{false};

protected:
    void Run(const std::atomic<bool>*) override
    {
        ran.store(true);
        m_work();
    }

private:
    std::function<void()> m_work;
};

// While it lives, every long record of TString finds no memory.
class NoMemoryForStrings {
public:
    NoMemoryForStrings() : m_previous(SetStringAllocatorForTests([](std::size_t) -> void* { return nullptr; })) {}
    ~NoMemoryForStrings() { SetStringAllocatorForTests(m_previous); }
    NoMemoryForStrings(const NoMemoryForStrings&) = delete;
    NoMemoryForStrings& operator=(const NoMemoryForStrings&) = delete;

private:
    TStringAllocator m_previous;
};

// Longer than a record of the pool holds.
const std::string kLongText(300, 'x');

} // namespace

// Each problem is one line on standard error and in the log, at once, and is kept for the
// main loop until it is forgotten.
TEST_F(TFatalProblemTest, AProblemIsToldOnceAndKept)
{
    VeltTest::LogCapture log;
    VeltTest::StderrCapture errors;
    EXPECT_FALSE(TFatalProblem::HasOccurred());
    TFatalProblem::ReportMemoryShortage("decode splash.png");
    EXPECT_TRUE(TFatalProblem::HasOccurred());
    TFatalProblem::Report("the graphics driver failed");
    EXPECT_EQ(
        (Lines{"not enough memory to decode splash.png", "the graphics driver failed"}), errors.Lines());
    EXPECT_EQ((Lines{"not enough memory to decode splash.png", "the graphics driver failed"}), log.Take());
    TFatalProblem::Forget();
    EXPECT_FALSE(TFatalProblem::HasOccurred());
}

// A worker thread's shortage does not end the process, be it an allocation of its own or one
// of the engine's strings: the thread ends, and the shortage is handed on as the run's fatal
// problem.
TEST_F(TFatalProblemTest, AWorkerShortOfMemoryHandsTheShortageOn)
{
    const struct {
        const char* what;
        std::function<void()> work;
    } cases[] = {
        {"its own allocation", [] { throw std::bad_alloc(); }},
        {"a string", [] {
             NoMemoryForStrings noMemory;
             TString text(kLongText.c_str());
         }},
    };
    for (const auto& c : cases) {
        TFatalProblem::Forget();
        VeltTest::StderrCapture errors;
        ShortOfMemoryThread thread(c.work);
        thread.Start(0);
        thread.Stop();
        ASSERT_TRUE(thread.ran.load()) << c.what;
        EXPECT_TRUE(TFatalProblem::HasOccurred()) << c.what;
        const Lines lines = errors.Lines();
        ASSERT_EQ(1u, lines.size()) << c.what;
        EXPECT_EQ(0u, lines[0].find("not enough memory to go on with the work of engine thread "))
            << c.what << ": " << lines[0];
    }
}

// Every way the engine's string takes memory throws std::bad_alloc when there is none, the
// way that every shortage takes, rather than ending the process on the spot.
TEST_F(TFatalProblemTest, AStringWithoutMemoryThrowsTheShortage)
{
    const TString shortText("short");
    // A valid text of many two-byte characters: reaching into its middle builds an index.
    std::string accented;
    for (int count = 0; count < 200; ++count) {
        accented += "\xc3\xa9";
    }
    const TString accentedText(accented.c_str());
    const struct {
        const char* what;
        std::function<void()> work;
    } cases[] = {
        {"a long text", [] { TString text(kLongText.c_str()); }},
        {"a long format", [] { TString::Format("%s", kLongText.c_str()); }},
        {"a text grown long", [&] {
             TString text = shortText;
             text += kLongText.c_str();
         }},
        {"an index into a long text", [&] { accentedText.Mid(150, 2); }},
    };
    for (const auto& c : cases) {
        NoMemoryForStrings noMemory;
        EXPECT_THROW(c.work(), std::bad_alloc) << c.what;
    }
}

// The report of a shortage needs no memory to speak: its whole line still reaches standard
// error, once, when not even its text can be made.
TEST_F(TFatalProblemTest, TheShortageIsToldWithoutMemory)
{
    VeltTest::StderrCapture errors;
    {
        NoMemoryForStrings noMemory;
        TFatalProblem::ReportMemoryShortage("decode %s", kLongText.c_str());
    }
    EXPECT_TRUE(TFatalProblem::HasOccurred());
    EXPECT_EQ((Lines{"not enough memory to decode " + kLongText}), errors.Lines());
}
