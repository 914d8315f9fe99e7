#include "platform/main/TInputScriptPlayer.h"
#include "core/foundation/KeyCodes.h"
#include "core/foundation/TEvent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Velt {
namespace {

// A host that writes down what the script did, frame by frame, and answers its questions
// from what the test set.
class RecordingHost : public TInputScriptHost {
public:
    bool MovePointer(int x, int y) override { return Note("move " + Point(x, y)); }
    bool SetLeftButton(bool down, int x, int y) override
    {
        // A question that takes answers closes on the release over one of its buttons.
        if (!down && questionTakesAnswers && y == kAnswerY && (x == kYesX || x == kNoX)) {
            questionReady = false;
        }
        return Note(std::string(down ? "down " : "up ") + Point(x, y));
    }
    bool SetKey(bool down, int virtualKey, int modifiers) override
    {
        return Note(std::string(down ? "key down " : "key up ") + std::to_string(virtualKey) + " "
            + std::to_string(modifiers));
    }
    bool TypeText(const std::string& text) override { return Note("type " + text); }
    bool SetFocus(bool focused) override { return Note(focused ? "focus back" : "focus away"); }
    bool RequestClose() override { return Note("close"); }
    bool HasWindow(const std::string& name) override { return windows.count(name) > 0; }
    bool FindQuitAnswer(bool yes, int& x, int& y) override
    {
        if (!questionReady) {
            return false;
        }
        x = yes ? kYesX : kNoX;
        y = kAnswerY;
        return true;
    }
    bool StartCapture(const std::string& name) override
    {
        Note("capture " + name);
        return captureCanStart;
    }
    TCaptureState GetCaptureState() override { return captureState; }
    void MarkFrames(const std::string& label) override { Note("mark " + label); }
    void Report(const std::string& line) override { reports.push_back(line); }
    void Fail(const std::string& message) override { failures.push_back(message); }

    std::vector<std::string> calls;
    std::vector<std::string> reports;
    std::vector<std::string> failures;
    std::set<std::string> windows;
    static constexpr int kYesX = 320;
    static constexpr int kNoX = 480;
    static constexpr int kAnswerY = 402;
    bool questionReady = false;
    bool questionTakesAnswers = true;
    bool captureCanStart = true;
    TCaptureState captureState = TCaptureState::kPending;
    bool takesInput = true;

private:
    static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    bool Note(const std::string& call)
    {
        calls.push_back(call);
        return takesInput;
    }
};

TInputScript Script(const std::string& text)
{
    TInputScript script;
    std::string error;
    EXPECT_TRUE(TInputScript::Parse(text, "s.txt", script, error)) << error;
    return script;
}

using TCalls = std::vector<std::string>;

class TInputScriptPlayerTest : public ::testing::Test {
protected:
    void Play(const std::string& text) { player = std::make_unique<TInputScriptPlayer>(Script(text), host); }

    // The calls of one frame of 20 ms.
    TCalls Frame(float seconds = 0.02f)
    {
        host.calls.clear();
        player->OnFrame(seconds);
        return host.calls;
    }

    // The calls made once the frame's drawing is done.
    TCalls Drawn()
    {
        host.calls.clear();
        player->OnFrameDrawn();
        return host.calls;
    }

    // Frames until the script waits no more; their count.
    int FramesUntilDone(int most = 10000)
    {
        int frames = 0;
        while (!player->IsFinished() && !player->HasFailed() && frames < most) {
            Frame();
            ++frames;
        }
        return frames;
    }

    RecordingHost host;
    std::unique_ptr<TInputScriptPlayer> player;
};

TEST_F(TInputScriptPlayerTest, CommandsThatNeedNoWaitingRunInOneFrameInOrder)
{
    Play("move 10 20\nclick 30 40\npress ctrl+s\ntype \"hi\"\nfocus away\nfocus back\nclose\nmark day\n");
    EXPECT_EQ((TCalls{"move 10,20", "move 30,40", "down 30,40", "up 30,40",
                  "key down " + std::to_string(kVkA + 18) + " " + std::to_string(kModifierCtrl),
                  "key up " + std::to_string(kVkA + 18) + " " + std::to_string(kModifierCtrl), "type hi", "focus away",
                  "focus back", "close", "mark day"}),
        Frame());
    EXPECT_TRUE(player->IsFinished());
    EXPECT_EQ(0, player->GetCurrentLine());
    EXPECT_EQ((std::vector<std::string>{"input script line 1: move 10 20", "input script line 2: click 30 40",
                  "input script line 3: press ctrl+s", "input script line 4: type \"hi\"",
                  "input script line 5: focus away", "input script line 6: focus back",
                  "input script line 7: close", "input script line 8: mark day", "input script: done"}),
        host.reports);
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(9u, host.reports.size());
}

TEST_F(TInputScriptPlayerTest, WaitsCountTheFramesAndSecondsAfterTheFrameTheyStartOn)
{
    struct TCase {
        const char* wait;
        float frameSeconds;
        int framesBeforeTheClose; // frames after the one the wait started on
    };
    const TCase cases[] = {
        {"wait 0 frames", 0.02f, 0},
        {"wait 1 frame", 0.02f, 1},
        {"wait 5 frames", 0.02f, 5},
        {"wait 0.5 seconds", 0.02f, 25}, // 25 steps of a float 0.02 add up a little below 0.5
        {"wait 1 second", 0.02f, 50},
        {"wait 0.1 seconds", 0.03f, 4},
        {"wait 0 seconds", 0.02f, 0},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.wait);
        host = RecordingHost();
        Play(std::string(row.wait) + "\nclose\n");
        int frames = 0;
        for (TCalls calls = Frame(row.frameSeconds); calls.empty() && frames < 1000; calls = Frame(row.frameSeconds)) {
            ++frames;
        }
        EXPECT_EQ(row.framesBeforeTheClose, frames);
        EXPECT_TRUE(player->IsFinished());
    }
}

TEST_F(TInputScriptPlayerTest, WindowWaitsGoOnWhenTheWindowComesOrGoes)
{
    Play("wait window yesno\nclick 1 1\nwait gone yesno\nclose\n");
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(1, player->GetCurrentLine());
    host.windows.insert("yesno");
    EXPECT_EQ((TCalls{"move 1,1", "down 1,1", "up 1,1"}), Frame());
    EXPECT_EQ(3, player->GetCurrentLine());
    EXPECT_TRUE(Frame().empty());
    host.windows.clear();
    EXPECT_EQ(TCalls{"close"}, Frame());
    EXPECT_TRUE(player->IsFinished());
    EXPECT_TRUE(host.failures.empty());
}

TEST_F(TInputScriptPlayerTest, ATimeOutFailsOnceWithTheLineAndNothingAfterItRuns)
{
    struct TCase {
        const char* script;
        int frames; // of 20 ms, the one the wait started on included
        const char* failure;
    };
    const TCase cases[] = {
        {"wait window yesno timeout 0.1\nclose", 6,
            "s.txt:1: wait window yesno timeout 0.1: no window \"yesno\" appeared within 0.1 s"},
        {"close\nwait gone splash\nclose", 501,
            "s.txt:2: wait gone splash: the window \"splash\" was still there after 10 s"},
        {"answer yes timeout 1\nclose", 51, "s.txt:1: answer yes timeout 1: the quit question was not ready within 1 s"},
        {"answer no timeout 1\nclose", 51,
            "s.txt:1: answer no timeout 1: the quit question did not take the answer within 1 s"},
        {"capture a.png\nclose", 501, "s.txt:1: capture a.png: the capture \"a.png\" was not taken within 10 s"},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.script);
        host = RecordingHost();
        host.windows.insert("splash");
        // A question that shows but never takes an answer, as one under another window.
        host.questionReady = std::string(row.script).rfind("answer no", 0) == 0;
        host.questionTakesAnswers = false;
        Play(row.script);
        EXPECT_EQ(row.frames, FramesUntilDone());
        ASSERT_TRUE(player->HasFailed());
        EXPECT_EQ(std::vector<std::string>{row.failure}, host.failures);
        EXPECT_FALSE(player->IsFinished());
        EXPECT_TRUE(Frame().empty());
        EXPECT_EQ(1u, host.failures.size());
    }
}

TEST_F(TInputScriptPlayerTest, ADragPressesMovesAStepAFrameAndReleasesAtTheEnd)
{
    Play("drag 0 100 80 20\nclose");
    EXPECT_EQ((TCalls{"move 0,100", "down 0,100"}), Frame());
    for (int step = 1; step < TInputScriptPlayer::kDragSteps; ++step) {
        const int x = 80 * step / TInputScriptPlayer::kDragSteps;
        const int y = 100 - 80 * step / TInputScriptPlayer::kDragSteps;
        EXPECT_EQ(TCalls{"move " + std::to_string(x) + "," + std::to_string(y)}, Frame());
    }
    EXPECT_EQ((TCalls{"move 80,20", "up 80,20", "close"}), Frame());
    EXPECT_TRUE(player->IsFinished());
}

// A held drag keeps the button down where it pressed for its frames before it moves, as a
// hand that pulls something loose before carrying it off.
TEST_F(TInputScriptPlayerTest, AHeldDragStaysStillForItsFramesBeforeMoving)
{
    Play("drag 10 10 90 10 hold 3 frames\nclose");
    EXPECT_EQ((TCalls{"move 10,10", "down 10,10"}), Frame());
    for (int held = 0; held < 3; ++held) {
        EXPECT_TRUE(Frame().empty()) << "held frame " << held;
    }
    for (int step = 1; step < TInputScriptPlayer::kDragSteps; ++step) {
        EXPECT_EQ(TCalls{"move " + std::to_string(10 + 80 * step / TInputScriptPlayer::kDragSteps) + ",10"}, Frame());
    }
    EXPECT_EQ((TCalls{"move 90,10", "up 90,10", "close"}), Frame());
    EXPECT_TRUE(player->IsFinished());
}

// A signal sent once the last capture's file exists may end the game before a frame sees the
// capture done: the script has then run to its end. A capture before other commands has not.
TEST_F(TInputScriptPlayerTest, AWrittenLastCaptureEndsTheScriptBeforeTheNextFrame)
{
    Play("capture a.png");
    Frame();
    EXPECT_FALSE(player->HasLastCaptureSaved()) << "still pending";
    host.captureState = TInputScriptHost::TCaptureState::kSaved;
    EXPECT_TRUE(player->HasLastCaptureSaved());
    EXPECT_FALSE(player->IsFinished());

    host = RecordingHost();
    Play("capture b.png\nclose");
    Frame();
    host.captureState = TInputScriptHost::TCaptureState::kSaved;
    EXPECT_FALSE(player->HasLastCaptureSaved()) << "a command is still to come";
}

TEST_F(TInputScriptPlayerTest, ACaptureIsWaitedForUntilItIsWritten)
{
    Play("capture a.png\nclose");
    EXPECT_EQ(TCalls{"capture a.png"}, Frame());
    EXPECT_TRUE(Frame().empty());
    host.captureState = TInputScriptHost::TCaptureState::kSaved;
    EXPECT_EQ(TCalls{"close"}, Frame());

    host = RecordingHost();
    Play("capture b.png\nclose");
    Frame();
    host.captureState = TInputScriptHost::TCaptureState::kFailed;
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(std::vector<std::string>{"s.txt:1: capture b.png: the capture \"b.png\" could not be written"},
        host.failures);

    host = RecordingHost();
    host.captureCanStart = false;
    Play("capture c.png\nclose");
    Frame();
    EXPECT_EQ(std::vector<std::string>{"s.txt:1: capture c.png: the capture \"c.png\" cannot be taken now"},
        host.failures);
}

// A click aimed from a capture must meet the game as the capture shows it: its input goes in
// right after the captured frame is drawn, before another update moves the game on.
TEST_F(TInputScriptPlayerTest, TheCommandsAfterACaptureRunAsSoonAsItsFrameIsDrawn)
{
    Play("capture a.png\nclick 400 550\nwait 2 frames\nclose");
    EXPECT_EQ(TCalls{"capture a.png"}, Frame());
    EXPECT_TRUE(Drawn().empty()) << "drawn, but its picture is not written yet";
    host.captureState = TInputScriptHost::TCaptureState::kSaved;
    EXPECT_EQ((TCalls{"move 400,550", "down 400,550", "up 400,550"}), Drawn());
    EXPECT_TRUE(Drawn().empty()) << "one capture ends once";
    EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(player->IsOnlyWaiting()) << "the frame the click goes into is drawn";
    EXPECT_EQ(TCalls{"close"}, Frame()) << "the wait counts from the frame after the drawing";
    EXPECT_TRUE(player->IsFinished());

    host = RecordingHost();
    Play("capture a.png\ncapture b.png");
    Frame();
    host.captureState = TInputScriptHost::TCaptureState::kSaved;
    EXPECT_EQ(TCalls{"capture b.png"}, Drawn()) << "the next frame drawn is the next capture's";
    EXPECT_FALSE(player->IsFinished());

    host = RecordingHost();
    Play("wait 5 frames\nclose");
    host.captureState = TInputScriptHost::TCaptureState::kSaved;
    Frame();
    EXPECT_TRUE(Drawn().empty()) << "only a capture ends after the drawing";
}

TEST_F(TInputScriptPlayerTest, AnAnswerWaitsForTheQuestionClicksItsButtonAndWaitsForItToClose)
{
    Play("answer no\nanswer yes");
    EXPECT_TRUE(Frame().empty());
    host.questionReady = true;
    EXPECT_EQ((TCalls{"move 480,402", "down 480,402", "up 480,402"}), Frame());
    EXPECT_FALSE(player->HasQuitAsAnswered()) << "a no keeps the game";
    EXPECT_TRUE(Frame().empty()) << "the question closed: the next answer waits for it to ask again";
    EXPECT_EQ(2, player->GetCurrentLine());
    host.questionReady = true;
    EXPECT_EQ((TCalls{"move 320,402", "down 320,402", "up 320,402"}), Frame());
    EXPECT_TRUE(player->HasQuitAsAnswered()) << "the game may end before the next frame";
    Frame();
    EXPECT_TRUE(player->IsFinished());
    EXPECT_TRUE(host.failures.empty());
}

TEST_F(TInputScriptPlayerTest, TypedTextIsCutBetweenWholeCharactersIntoPiecesTheHostTakes)
{
    // 30 ASCII bytes, then a two-byte character that would end past byte 31.
    const std::string text = std::string(30, 'a') + "\xC3\xA9" + std::string(40, 'b');
    Play("type \"" + text + "\"");
    const TCalls calls = Frame();
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ("type " + std::string(30, 'a'), calls[0]);
    EXPECT_EQ("type \xC3\xA9" + std::string(29, 'b'), calls[1]);
    EXPECT_EQ("type " + std::string(11, 'b'), calls[2]);
}

TEST_F(TInputScriptPlayerTest, InputTheHostRefusesFailsTheScript)
{
    host.takesInput = false;
    Play("wait 1 frame\nclick 5 6\nclose");
    Frame();
    EXPECT_EQ(TCalls{"move 5,6"}, Frame());
    EXPECT_TRUE(player->HasFailed());
    EXPECT_EQ(2, player->GetCurrentLine());
    EXPECT_EQ(std::vector<std::string>{"s.txt:2: click 5 6: the window system took no input"}, host.failures);
}

// Frame by frame whether the frame only waited: the program leaves such frames undrawn, so a
// frame in which input went in, a drag moved or a capture ran must never count as waiting.
TEST_F(TInputScriptPlayerTest, OnlyFramesInWhichEveryCommandWaitedAreOnlyWaiting)
{
    Play("wait 2 frames\nwait window shop\nclick 1 2\nwait 1 frame\ndrag 0 0 8 8\ncapture a.png\nwait 2 frames\n");
    std::string waits;
    auto step = [&] {
        Frame();
        waits += player->IsOnlyWaiting() ? 'w' : 'd';
    };
    step(); // the first wait starts
    step();
    step(); // the frame wait ends, the window wait starts
    host.windows.insert("shop");
    step(); // the window came: the click, then the frame wait starts
    step(); // the drag presses
    for (int frame = 1; frame <= TInputScriptPlayer::kDragSteps; ++frame) {
        step(); // the last step releases and the capture starts
    }
    host.captureState = TInputScriptHost::TCaptureState::kSaved;
    step(); // the capture is written, the last wait starts
    step();
    step(); // the script ends
    EXPECT_EQ("wwwd" "d" "dddddddd" "d" "w" "d", waits);
    EXPECT_TRUE(player->IsFinished());
    step();
    EXPECT_EQ('d', waits.back());
}

TEST_F(TInputScriptPlayerTest, AFailedScriptIsNeverOnlyWaiting)
{
    Play("wait window shop timeout 0.04\n");
    Frame();
    EXPECT_TRUE(player->IsOnlyWaiting());
    FramesUntilDone();
    EXPECT_TRUE(player->HasFailed());
    EXPECT_FALSE(player->IsOnlyWaiting());
}

} // namespace
} // namespace Velt
