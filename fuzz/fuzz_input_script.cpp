// Reads arbitrary bytes as an input script. A refused script names itself and a line of the
// text; an accepted one has commands in line order, each of a line the text has, with capture
// names that stay inside the user folder, typed text that is UTF-8 and numbers in their
// ranges. The accepted script is then played on a host whose windows, quit question and
// captures change from frame to frame, for long enough that every time-out can pass: the
// host hears at most one failure, and input only of the text's positions and sizes.
#include "core/foundation/Utf8.h"
#include "platform/main/CaptureName.h"
#include "platform/main/TInputScript.h"
#include "platform/main/TInputScriptPlayer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char* const kName = "fuzz.txt";

void Check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

bool InRange(int value)
{
    return value >= 0 && value <= 32767;
}

// Answers from the frame number, so that every wait and every kind of capture outcome runs.
class ChangingHost : public Velt::TInputScriptHost {
public:
    bool MovePointer(int x, int y) override { return Position(x, y); }
    bool SetLeftButton(bool /*down*/, int x, int y) override { return Position(x, y); }
    bool SetKey(bool /*down*/, int virtualKey, int /*modifiers*/) override { return virtualKey > 0; }
    bool TypeText(const std::string& text) override
    {
        Check(!text.empty() && text.size() <= kMaxTextBytes);
        return true;
    }
    bool SetFocus(bool /*focused*/) override { return true; }
    bool RequestClose() override { return frame % 7 != 6; }
    bool HasWindow(const std::string& name) override { return (frame + name.size()) % 3 == 0; }
    bool FindQuitAnswer(bool /*yes*/, int& x, int& y) override
    {
        x = 320;
        y = 402;
        return frame % 5 == 4;
    }
    bool StartCapture(const std::string& name) override
    {
        Check(Velt::CaptureNameProblem(name).empty());
        return frame % 11 != 10;
    }
    TCaptureState GetCaptureState() override
    {
        return frame % 4 == 0 ? TCaptureState::kSaved : (frame % 13 == 0 ? TCaptureState::kFailed : TCaptureState::kPending);
    }
    void MarkFrames(const std::string& label) override { Check(!label.empty() && label.size() <= 40); }
    void Report(const std::string& /*line*/) override {}
    void Fail(const std::string& message) override
    {
        Check(message.rfind(kName, 0) == 0);
        ++failures;
    }

    long frame = 0;
    int failures = 0;

private:
    static bool Position(int x, int y)
    {
        Check(InRange(x) && InRange(y));
        return true;
    }
};

void CheckCommands(const Velt::TInputScript& script, int lines)
{
    Check(!script.GetCommands().empty());
    int previous = 0;
    for (const Velt::TInputCommand& command : script.GetCommands()) {
        Check(command.line > previous && command.line <= lines);
        previous = command.line;
        Check(InRange(command.x) && InRange(command.y) && InRange(command.toX) && InRange(command.toY));
        Check(command.frames >= 0 && command.frames <= 1000000);
        Check(command.seconds >= 0.0 && command.seconds <= 3600.0);
        int characters = 0;
        switch (command.kind) {
        case Velt::TInputCommandKind::kCapture:
            Check(Velt::CaptureNameProblem(command.text).empty());
            break;
        case Velt::TInputCommandKind::kType:
            Check(!command.text.empty()
                && Velt::Utf8Classify(command.text.data(), int(command.text.size()), characters)
                    != Velt::Utf8Form::kIrregular);
            break;
        case Velt::TInputCommandKind::kPress:
            Check(command.key > 0);
            break;
        default:
            break;
        }
    }
}

void Play(const Velt::TInputScript& script)
{
    ChangingHost host;
    Velt::TInputScriptPlayer player(script, host);
    // Frames of a second: the longest time-out (3600 s) passes within this many.
    for (host.frame = 0; host.frame < 3700 && !player.IsFinished() && !player.HasFailed(); ++host.frame) {
        player.OnFrame(1.0f);
        player.OnFrameDrawn();
    }
    Check(host.failures == (player.HasFailed() ? 1 : 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    Velt::TInputScript script;
    std::string error;
    if (!Velt::TInputScript::Parse(text, kName, script, error)) {
        Check(error.rfind(std::string(kName) + ":", 0) == 0 && script.GetCommands().empty());
        return 0;
    }
    CheckCommands(script, lines);
    Play(script);
    return 0;
}
