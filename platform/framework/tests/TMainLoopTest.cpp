#include "platform/framework/TMainLoop.h"

#include "ScriptedMessageSource.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
} // namespace Velt
