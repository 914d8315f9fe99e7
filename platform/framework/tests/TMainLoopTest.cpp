#include "platform/framework/TMainLoop.h"

#include "ScriptedMessageSource.h"

#include "core/foundation/TFatalProblem.h"
#include "testing/LogCapture.h"
#include "testing/StderrCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace Velt {
namespace {

// Writes what the loop does as one letter each: P drain events, D dispatch, F frame.
class RecordingClient : public TMainLoopClient {
public:
    std::string trace;
    void ProcessPlatformEvents() override { trace += 'P'; }
    void DispatchMessage(const TWindowMessage& message) override
    {
        trace += message.kind == kMessageTimer ? 'T' : 'D';
    }
    void RenderFrame() override { trace += 'F'; }

    // The trace without the event drains, to read the frame rule.
    std::string Frames() const
    {
        std::string out;
        for (char c : trace) {
            if (c != 'P') {
                out += c;
            }
        }
        return out;
    }
};

TEST(TMainLoopTest, AnIdleQueueDrawsFramesBackToBack)
{
    ScriptedMessageSource source;
    source.Add(kMessageNone, 3);
    RecordingClient client;
    EXPECT_EQ(0, TMainLoop::Run(source, client));
    EXPECT_EQ("PFPFPFP", client.trace);
}

TEST(TMainLoopTest, EverySecondConsecutiveTimerMessageDrawsAFrame)
{
    struct TCase {
        const char* script; // T timer, K another message, . empty queue
        const char* frames;
    };
    const TCase cases[] = {
        {"TT", "TTF"},
        {"TTTT", "TTFTTF"},
        {"TTT", "TTFT"},
        {"TKTKTK", "TDTDTD"}, // a steady stream keeps resetting the count
        {"TKTT", "TDTTF"},
        {"T.T", "TFT"}, // an empty queue draws and starts the count again
        {"KKKK", "DDDD"},
        {"TTKTT.", "TTFDTTFF"},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.script);
        ScriptedMessageSource source;
        for (const char* c = row.script; *c != '\0'; ++c) {
            source.Add(*c == 'T' ? kMessageTimer : *c == 'K' ? kMessageKeyDown : kMessageNone);
        }
        RecordingClient client;
        TMainLoop::Run(source, client);
        EXPECT_EQ(row.frames, client.Frames());
    }
}

TEST(TMainLoopTest, TheQuitMessageEndsTheLoopWithItsCodeAndIsNotDispatched)
{
    ScriptedMessageSource source;
    source.Add(kMessageKeyDown);
    source.script.push_back(MakeMessage(kMessageQuit, 3));
    source.Add(kMessageKeyDown);
    RecordingClient client;
    EXPECT_EQ(3, TMainLoop::Run(source, client));
    EXPECT_EQ("PDP", client.trace);
}

TEST(TMainLoopTest, AQuitWaitingBeforeTheLoopSkipsIt)
{
    ScriptedMessageSource source;
    source.script.push_back(MakeMessage(kMessageQuit, 4));
    RecordingClient client;
    EXPECT_EQ(4, TMainLoop::Run(source, client));
    EXPECT_EQ("", client.trace);
}

// A client whose step of one letter (P, D or F, as RecordingClient writes them) runs out of
// memory.
class ShortOfMemoryClient : public RecordingClient {
public:
    explicit ShortOfMemoryClient(char failing) : m_failing(failing) {}
    void ProcessPlatformEvents() override { Step('P'); }
    void DispatchMessage(const TWindowMessage&) override { Step('D'); }
    void RenderFrame() override { Step('F'); }

private:
    void Step(char letter)
    {
        trace += letter;
        if (letter == m_failing) {
            throw std::bad_alloc();
        }
    }
    char m_failing;
};

// Forgets the fatal problems a test reported.
class TMainLoopFatalTest : public ::testing::Test {
protected:
    void SetUp() override { TFatalProblem::Forget(); }
    void TearDown() override { TFatalProblem::Forget(); }
};

// A step that runs out of memory ends the loop with the fatal problem's exit code instead of
// ending the process, and the shortage names the step, in the log and on standard error.
TEST_F(TMainLoopFatalTest, AStepShortOfMemoryEndsTheLoopNamingTheStep)
{
    const struct {
        char failing;
        const char* script; // K a message, . an empty queue
        const char* trace;
        const char* line;
    } cases[] = {
        {'F', "..", "PF", "not enough memory to draw a frame"},
        {'D', "K.", "PD", "not enough memory to handle the player's input"},
        {'P', "..", "P", "not enough memory to run the engine's events"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.line);
        TFatalProblem::Forget();
        ScriptedMessageSource source;
        for (const char* c = row.script; *c != '\0'; ++c) {
            source.Add(*c == 'K' ? kMessageKeyDown : kMessageNone);
        }
        ShortOfMemoryClient client(row.failing);
        VeltTest::LogCapture log;
        VeltTest::StderrCapture errors;
        EXPECT_EQ(TFatalProblem::kExitCode, TMainLoop::Run(source, client));
        EXPECT_EQ(row.trace, client.trace);
        EXPECT_EQ(std::vector<std::string>{row.line}, errors.Lines());
        EXPECT_EQ(std::vector<std::string>{row.line}, log.Take());
    }
}

// A fatal problem reported meanwhile (by a worker thread, say) ends the loop at its next pass,
// before anything else is done.
TEST_F(TMainLoopFatalTest, AFatalProblemEndsTheLoopAtItsNextPass)
{
    ScriptedMessageSource source;
    source.Add(kMessageNone, 5);
    int takes = 0;
    source.onTake = [&takes] {
        if (++takes == 2) {
            TFatalProblem::ReportMemoryShortage("load an asset");
        }
    };
    RecordingClient client;
    VeltTest::StderrCapture errors;
    EXPECT_EQ(TFatalProblem::kExitCode, TMainLoop::Run(source, client));
    EXPECT_EQ("PFPF", client.trace);
}

TEST(TMainLoopTest, DeferredEventsAreDrainedBeforeEveryLookAtTheQueue)
{
    ScriptedMessageSource source;
    source.Add(kMessageKeyDown);
    source.Add(kMessageNone);
    source.Add(kMessageTimer, 2);
    RecordingClient client;
    TMainLoop::Run(source, client);
    EXPECT_EQ("PDPFPTPTFP", client.trace);
}

// A loop over a scripted queue and a paced clock that moves only while the loop waits (a
// frame takes no time), recording when each frame was drawn.
struct PacedLoop {
    std::uint64_t now = 1000000;
    TFramePacer pacer{[this] { return now; }};
    ScriptedMessageSource source;
    RecordingClient client;
    std::vector<std::uint64_t> frameTimes;
    std::function<void()> onFrame;
    std::function<std::uint64_t()> untilTaskDue;

    explicit PacedLoop(int rate)
    {
        pacer.SetRate(rate);
        source.onWait = [this](std::uint64_t timeout) {
            client.trace += 'W';
            now += timeout;
        };
    }

    void Run()
    {
        struct TimedClient : TMainLoopClient {
            PacedLoop& loop;
            explicit TimedClient(PacedLoop& owner) : loop(owner) {}
            void ProcessPlatformEvents() override { loop.client.ProcessPlatformEvents(); }
            void DispatchMessage(const TWindowMessage& message) override { loop.client.DispatchMessage(message); }
            void RenderFrame() override
            {
                loop.client.RenderFrame();
                loop.frameTimes.push_back(loop.now);
                if (loop.onFrame) {
                    loop.onFrame();
                }
            }
            std::uint64_t GetMicrosecondsUntilTaskDue() override
            {
                return loop.untilTaskDue ? loop.untilTaskDue() : 0;
            }
        } timed(*this);
        TMainLoop::Run(source, timed, &pacer);
    }
};

TEST(TMainLoopTest, APacedIdleQueueDrawsOnTheRatesBeatAndWaitsForMessagesBetween)
{
    PacedLoop loop(50);
    loop.source.Add(kMessageNone, 7);
    loop.Run();
    // Each look at the empty queue either draws a due frame or waits until the next is due.
    EXPECT_EQ("FWFWFWF", loop.client.Frames());
    EXPECT_EQ((std::vector<std::uint64_t>{1000000, 1020000, 1040000, 1060000}), loop.frameTimes);
}

TEST(TMainLoopTest, AMessageEndsTheWaitAndIsHandledAtOnceWhileFramesKeepTheirBeat)
{
    PacedLoop loop(50);
    loop.source.Add(kMessageNone, 6);
    // The wait after the first frame is cut short by a key 5 ms in.
    bool keyPressed = false;
    loop.source.onWait = [&loop, &keyPressed](std::uint64_t timeout) {
        loop.client.trace += 'W';
        if (!keyPressed) {
            keyPressed = true;
            loop.now += 5000;
            loop.source.script.push_front(MakeMessage(kMessageKeyDown));
            return;
        }
        loop.now += timeout;
    };
    loop.Run();
    EXPECT_EQ("FWDWFWF", loop.client.Frames());
    EXPECT_EQ((std::vector<std::uint64_t>{1000000, 1020000, 1040000}), loop.frameTimes);
}

TEST(TMainLoopTest, ATwentyMillisecondTickFromItsLastRunKeepsItsIntervalAtSixtyFrames)
{
    PacedLoop loop(60);
    loop.source.Add(kMessageNone, 200);
    // A tick due 20 ms after its last run, run by the frames (as the window tasks are).
    std::uint64_t tickDue = loop.now;
    std::vector<std::uint64_t> tickTimes;
    loop.onFrame = [&] {
        if (loop.now >= tickDue) {
            tickTimes.push_back(loop.now);
            tickDue = loop.now + 20000;
        }
    };
    loop.untilTaskDue = [&]() -> std::uint64_t { return tickDue > loop.now ? tickDue - loop.now : 0; };
    loop.Run();
    ASSERT_GT(tickTimes.size(), 20u);
    for (std::size_t i = 1; i < tickTimes.size(); ++i) {
        EXPECT_EQ(20000u, tickTimes[i] - tickTimes[i - 1]) << "tick " << i;
    }
    // The frames between ticks still keep to the display's rate: none comes sooner than a
    // period after the one before.
    for (std::size_t i = 1; i < loop.frameTimes.size(); ++i) {
        EXPECT_GE(loop.frameTimes[i] - loop.frameTimes[i - 1], 16666u) << "frame " << i;
    }
}

TEST(TMainLoopTest, APacerWithoutARateDrawsBackToBack)
{
    PacedLoop loop(0);
    loop.source.Add(kMessageNone, 3);
    loop.Run();
    EXPECT_EQ("FFF", loop.client.Frames());
}

} // namespace
} // namespace Velt
