/*
 * Plays a script as a state machine driven by the frame: OnFrame first adds the frame to the count
 * and seconds of the command under way, then RunDueCommands hands commands to Run until one
 * reports kWaiting or kFailed. A waiting command stays at m_next and is run again on the next
 * OnFrame, so the step methods work out their phase from m_frames, m_seconds and m_answerClicked.
 * OnFrameDrawn is the second way in and moves on only past a saved capture. A failure stops both
 * for good.
 */
#include "platform/main/TInputScriptPlayer.h"

#include "core/foundation/Utf8.h"

#include <utility>

namespace Velt {

namespace {

// Game seconds add up frame steps of float precision: a wait of S seconds is over once they
// come this close.
constexpr double kSecondsTolerance = 1e-4;

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Trims the six decimals that std::to_string writes: 2.5 becomes "2.500000" and then "2.5 s"; 10
// becomes "10.000000", "10." and then "10 s". The point stops the erasing, so the zero of 10
// stays.
std::string SecondsText(double seconds)
{
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text + " s";
}

// Multiplies before it divides, so that little is lost to whole numbers and the last step lands
// exactly on the end: from 10 to 30 in 8 steps, step 3 gives 10 + 60 / 8 = 17 and step 8 gives 30.
int Between(int from, int to, int step, int steps)
{
    return from + (to - from) * step / steps;
}

// An answer and a capture can wait too, but they click or need a picture, so their frames must not
// pass for mere waiting.
bool IsWait(TInputCommandKind kind)
{
    return kind == TInputCommandKind::kWaitFrames || kind == TInputCommandKind::kWaitSeconds
        || kind == TInputCommandKind::kWaitWindow || kind == TInputCommandKind::kWaitGone;
}

} // namespace

TInputScriptPlayer::TInputScriptPlayer(TInputScript script, TInputScriptHost& host)
    : m_script(std::move(script)), m_host(host)
{}

// After a failure m_next still points at the failed command, so its line is what this returns.
int TInputScriptPlayer::GetCurrentLine() const
{
    return IsFinished() ? 0 : m_script.GetCommands()[m_next].line;
}

void TInputScriptPlayer::OnFrame(float elapsedSeconds)
{
    m_onlyWaiting = false;
    // Taken and cleared before the early return, so that commands run after the last drawing count
    // for this one frame only.
    const bool actedAfterDraw = m_actedAfterDraw;
    m_actedAfterDraw = false;
    if (m_failed || IsFinished()) {
        return;
    }
    // A command started on the last frame sees m_frames at 1 from here, so "wait 1 frames" ends on
    // the frame after its start.
    if (m_started) {
        ++m_frames;
        m_seconds += elapsedSeconds;
    }
    const bool onlyWaits = RunDueCommands();
    m_onlyWaiting = onlyWaits && !actedAfterDraw && !m_failed && !IsFinished();
}

void TInputScriptPlayer::OnFrameDrawn()
{
    if (m_failed || IsFinished() || !m_started) {
        return;
    }
    // A capture that could not be written fails in the next OnFrame, as one that is late does.
    if (m_script.GetCommands()[m_next].kind != TInputCommandKind::kCapture
        || m_host.GetCaptureState() != TInputScriptHost::TCaptureState::kSaved) {
        return;
    }
    // The capture ends here without passing through Run. Were m_started left true, the next
    // command would go unreported and inherit the capture's frames and seconds.
    m_started = false;
    ++m_next;
    m_actedAfterDraw = !RunDueCommands();
}

bool TInputScriptPlayer::RunDueCommands()
{
    bool onlyWaits = true;
    while (!IsFinished()) {
        const TInputCommand& command = m_script.GetCommands()[m_next];
        // Runs once for a command, before its first Run: RunDrag and RunCapture take m_frames == 0
        // to mean that they have yet to begin.
        if (!m_started) {
            m_host.Report("input script line " + std::to_string(command.line) + ": " + command.written);
            m_started = true;
            m_answerClicked = false;
            m_frames = 0;
            m_seconds = 0.0;
        }
        // Noted before Run, so that a command that then waits or fails counts as well.
        onlyWaits = onlyWaits && IsWait(command.kind);
        const TProgress progress = Run(command);
        if (progress == TProgress::kWaiting) {
            return onlyWaits;
        }
        m_started = false;
        if (progress == TProgress::kFailed) {
            m_failed = true;
            return onlyWaits;
        }
        ++m_next;
    }
    // Reported once, since both callers return early when the script is finished.
    m_host.Report("input script: done");
    return onlyWaits;
}

TInputScriptPlayer::TProgress TInputScriptPlayer::Run(const TInputCommand& command)
{
    switch (command.kind) {
    case TInputCommandKind::kWaitFrames:
    case TInputCommandKind::kWaitSeconds:
    case TInputCommandKind::kWaitWindow:
    case TInputCommandKind::kWaitGone:
        return RunWait(command);
    case TInputCommandKind::kMove:
        return Done(m_host.MovePointer(command.x, command.y), command);
    case TInputCommandKind::kClick:
        return Done(Click(command.x, command.y), command);
    case TInputCommandKind::kDrag:
        return RunDrag(command);
    case TInputCommandKind::kPress:
        return Done(Press(command.key, command.modifiers), command);
    case TInputCommandKind::kType:
        return Done(Type(command.text), command);
    case TInputCommandKind::kFocusAway:
    case TInputCommandKind::kFocusBack:
        return Done(m_host.SetFocus(command.kind == TInputCommandKind::kFocusBack), command);
    case TInputCommandKind::kCapture:
        return RunCapture(command);
    case TInputCommandKind::kClose:
        return Done(m_host.RequestClose(), command);
    case TInputCommandKind::kAnswer:
        return RunAnswer(command);
    case TInputCommandKind::kMark:
        m_host.MarkFrames(command.text);
        return TProgress::kDone;
    }
    return Fail(command, "the player does not know this command");
}

TInputScriptPlayer::TProgress TInputScriptPlayer::RunWait(const TInputCommand& command)
{
    switch (command.kind) {
    case TInputCommandKind::kWaitFrames:
        return m_frames >= command.frames ? TProgress::kDone : TProgress::kWaiting;
    case TInputCommandKind::kWaitSeconds:
        return m_seconds + kSecondsTolerance >= command.seconds ? TProgress::kDone : TProgress::kWaiting;
    // The window is looked for before the time is checked, so one that appears on the very frame
    // of the time-out still counts.
    case TInputCommandKind::kWaitWindow:
        return m_host.HasWindow(command.text)
            ? TProgress::kDone
            : WaitOrTimeOut(command, command.seconds,
                "no window " + Quoted(command.text) + " appeared within " + SecondsText(command.seconds));
    // Only kWaitGone is left here, as Run sends on just the four wait kinds.
    default:
        return !m_host.HasWindow(command.text)
            ? TProgress::kDone
            : WaitOrTimeOut(command, command.seconds,
                "the window " + Quoted(command.text) + " was still there after "
                    + SecondsText(command.seconds));
    }
}

// The frame count alone picks the phase. With a hold of 2, frame 0 presses, frames 1 and 2 keep
// still, frame 3 moves to 1/8 of the way, and frame 10 reaches the end and releases.
TInputScriptPlayer::TProgress TInputScriptPlayer::RunDrag(const TInputCommand& command)
{
    const int step = int(m_frames);
    if (step == 0) {
        const bool taken
            = m_host.MovePointer(command.x, command.y) && m_host.SetLeftButton(true, command.x, command.y);
        return taken ? TProgress::kWaiting : Done(false, command);
    }
    const int held = int(command.frames);
    if (step <= held) {
        return TProgress::kWaiting;
    }
    const int x = Between(command.x, command.toX, step - held, kDragSteps);
    const int y = Between(command.y, command.toY, step - held, kDragSteps);
    if (!m_host.MovePointer(x, y)) {
        return Done(false, command);
    }
    return step - held < kDragSteps ? TProgress::kWaiting : Done(m_host.SetLeftButton(false, x, y), command);
}

TInputScriptPlayer::TProgress TInputScriptPlayer::RunCapture(const TInputCommand& command)
{
    // Asked for once only: OnFrame has counted a frame by the time this command runs again.
    if (m_frames == 0) {
        return m_host.StartCapture(command.text)
            ? TProgress::kWaiting
            : Fail(command, "the capture " + Quoted(command.text) + " cannot be taken now");
    }
    switch (m_host.GetCaptureState()) {
    case TInputScriptHost::TCaptureState::kSaved:
        return TProgress::kDone;
    case TInputScriptHost::TCaptureState::kFailed:
        return Fail(command, "the capture " + Quoted(command.text) + " could not be written");
    case TInputScriptHost::TCaptureState::kPending:
        break;
    }
    const double timeout = TInputScript::kDefaultTimeoutSeconds;
    return WaitOrTimeOut(command, timeout,
        "the capture " + Quoted(command.text) + " was not taken within " + SecondsText(timeout));
}

// The seconds run from the start of the command, not from the click, so one time-out covers both
// the wait for the question and the wait for it to go.
TInputScriptPlayer::TProgress TInputScriptPlayer::RunAnswer(const TInputCommand& command)
{
    int x = 0;
    int y = 0;
    const bool asking = m_host.FindQuitAnswer(command.yes, x, y);
    if (m_answerClicked) {
        // The question took the answer once it stops asking: it closes, or the game ends.
        return asking ? WaitOrTimeOut(command, command.seconds,
                   "the quit question did not take the answer within " + SecondsText(command.seconds))
                      : TProgress::kDone;
    }
    if (asking) {
        // Keeps later frames from clicking again while the question still shows.
        m_answerClicked = true;
        return Click(x, y) ? TProgress::kWaiting : Fail(command, "the window system took no input");
    }
    return WaitOrTimeOut(
        command, command.seconds, "the quit question was not ready within " + SecondsText(command.seconds));
}

bool TInputScriptPlayer::HasQuitAsAnswered() const
{
    // Once the answer is done m_next is past the end and this is false; IsFinished then tells that
    // the script ended.
    if (!m_answerClicked || m_next + 1 != m_script.GetCommands().size()) {
        return false;
    }
    const TInputCommand& last = m_script.GetCommands()[m_next];
    return last.kind == TInputCommandKind::kAnswer && last.yes;
}

bool TInputScriptPlayer::HasLastCaptureSaved() const
{
    // Without m_started, the state of an earlier capture could be taken for that of a last one not
    // yet asked for.
    if (!m_started || m_next + 1 != m_script.GetCommands().size()) {
        return false;
    }
    return m_script.GetCommands()[m_next].kind == TInputCommandKind::kCapture
        && m_host.GetCaptureState() == TInputScriptHost::TCaptureState::kSaved;
}

bool TInputScriptPlayer::Click(int x, int y)
{
    return m_host.MovePointer(x, y) && m_host.SetLeftButton(true, x, y) && m_host.SetLeftButton(false, x, y);
}

bool TInputScriptPlayer::Press(int key, int modifiers)
{
    return m_host.SetKey(true, key, modifiers) && m_host.SetKey(false, key, modifiers);
}

bool TInputScriptPlayer::Type(const std::string& text)
{
    // Cut between whole characters into pieces the host takes.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size()) {
            // A byte that starts no whole character counts as one, so the scan moves on. A
            // two-byte character at offset 30 would make 32 bytes, over the 31 allowed, and opens
            // the next piece instead.
            const int bytes = Utf8SequenceBytes(text.c_str() + end);
            const std::size_t step = bytes > 0 ? std::size_t(bytes) : 1;
            if (end + step - start > TInputScriptHost::kMaxTextBytes) {
                break;
            }
            end += step;
        }
        // An empty piece would repeat this loop for ever, so it ends as a refusal. An empty text
        // makes no call and succeeds.
        if (end == start || !m_host.TypeText(text.substr(start, end - start))) {
            return false;
        }
        start = end;
    }
    return true;
}

// Callers test their condition first. A time-out of 0 therefore fails on the starting frame unless
// the condition already holds.
TInputScriptPlayer::TProgress TInputScriptPlayer::WaitOrTimeOut(
    const TInputCommand& command, double seconds, const std::string& why)
{
    return m_seconds + kSecondsTolerance >= seconds ? Fail(command, why) : TProgress::kWaiting;
}

TInputScriptPlayer::TProgress TInputScriptPlayer::Done(bool inputTaken, const TInputCommand& command)
{
    return inputTaken ? TProgress::kDone : Fail(command, "the window system took no input");
}

// Only tells the host and returns kFailed; RunDueCommands sets m_failed from that, which is what
// stops the script.
TInputScriptPlayer::TProgress TInputScriptPlayer::Fail(const TInputCommand& command, const std::string& why)
{
    m_host.Fail(
        m_script.GetName() + ":" + std::to_string(command.line) + ": " + command.written + ": " + why);
    return TProgress::kFailed;
}

} // namespace Velt
