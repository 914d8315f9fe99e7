#include "core/foundation/TFatalProblem.h"

#include "core/foundation/TThread.h"
#include "testing/LogCapture.h"
#include "testing/StderrCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>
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
    ~ShortOfMemoryThread() override { Stop(); }
    std::atomic<bool> ran{false};

protected:
    void Run(const std::atomic<bool>*) override
    {
        ran.store(true);
        throw std::bad_alloc();
    }
};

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

// A worker thread's shortage does not end the process: the thread ends, and the shortage is
// handed on as the run's fatal problem.
TEST_F(TFatalProblemTest, AWorkerShortOfMemoryHandsTheShortageOn)
{
    VeltTest::StderrCapture errors;
    ShortOfMemoryThread thread;
    thread.Start(0);
    thread.Stop();
    ASSERT_TRUE(thread.ran.load());
    EXPECT_TRUE(TFatalProblem::HasOccurred());
    const Lines lines = errors.Lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(0u, lines[0].find("not enough memory to go on with the work of engine thread ")) << lines[0];
}
