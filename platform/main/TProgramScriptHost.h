#pragma once

#include "core/graphics/TBackBufferCapture.h"
#include "platform/main/TInputScriptHost.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Velt {

// The game's own quit question for the "answer" command: true when it shows, ready for an
// answer, with the centre of the answer's button (yes or no) in game screen coordinates.
using TQuitQuestionProbe = bool (*)(bool yes, int& x, int& y);

// The running program as an input script's host: input goes into the window system's queue
// through ProgramControl (positions moved from the game's screen to window pixels), windows
// are looked up by name in the window manager's tree from the bottom modal up, the quit
// question through the program's probe (none: it never shows), and a capture is taken of the
// next frame drawn, between the program's BeforeDraw and AfterDraw calls, into the user
// folder. Reports go to the log; a failure goes to the log and standard error and ends the
// main loop with kFailedExitCode. Main thread only; ReleaseCapture before the device goes.
class TProgramScriptHost : public TInputScriptHost {
public:
    VG_DECLARE_CLASS(TProgramScriptHost);

    // The exit code of a run whose input script failed or did not run to its end.
    static constexpr int kFailedExitCode = 3;

    explicit TProgramScriptHost(TQuitQuestionProbe probe = nullptr);
    ~TProgramScriptHost() override;

    void SetQuitQuestionProbe(TQuitQuestionProbe probe) { m_probe = probe; }
    // Where the script's marks go (none: they are dropped).
    void SetFrameMarker(std::function<void(const std::string&)> marker) { m_marker = std::move(marker); }

    // Around the drawing of frame number frame.
    void BeforeDraw(long frame);
    void AfterDraw();
    // Lets the capture go; GetCaptureState goes on telling what it came to.
    void ReleaseCapture();

    // TInputScriptHost
    bool MovePointer(int x, int y) override;
    bool SetLeftButton(bool down, int x, int y) override;
    bool SetKey(bool down, int virtualKey, int modifiers) override;
    bool TypeText(const std::string& text) override;
    bool SetFocus(bool focused) override;
    bool RequestClose() override;
    bool HasWindow(const std::string& name) override;
    bool FindQuitAnswer(bool yes, int& x, int& y) override;
    bool StartCapture(const std::string& name) override;
    TCaptureState GetCaptureState() override;
    void MarkFrames(const std::string& label) override;
    void Report(const std::string& line) override;
    void Fail(const std::string& message) override;

private:
    TQuitQuestionProbe m_probe;
    std::function<void(const std::string&)> m_marker;
    // Asked for and not yet begun: the name; begun: the capture.
    std::string m_captureName;
    std::unique_ptr<TBackBufferCapture> m_capture;
    // What the capture let go by ReleaseCapture came to; kPending while none was.
    TCaptureState m_releasedCaptureState = TCaptureState::kPending;
};

} // namespace Velt
