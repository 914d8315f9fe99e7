#include "platform/framework/TMainLoop.h"

#include "ScriptedMessageSource.h"

#include <gtest/gtest.h>

#include <cstdint>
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

TEST(TMainLoopTest, APacerWithoutARateDrawsBackToBack)
{
    PacedLoop loop(0);
    loop.source.Add(kMessageNone, 3);
    loop.Run();
    EXPECT_EQ("FFF", loop.client.Frames());
}

} // namespace
} // namespace Velt
