#pragma once

#include "core/graphics/TBackBufferCapture.h"
#include "platform/main/TFrameTimeRecord.h"
#include "platform/main/TInputScriptPlayer.h"
#include "platform/main/TProgramScriptHost.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Velt {

// The switches of a program run by a test or a script, read from its command line:
//
// "--frames=N" ends the run after N frames: the program gets the system's request to end, as
// from Ctrl+C or SIGTERM, and ends as it always does then (a game without asking). Such a
// counted run draws its frames unpaced (TStartUpSwitches).
// "--capture=NAME.png" writes the screen as drawn on the program's capture frame to NAME
// under the user folder.
// "--script=FILE" plays the input script FILE (TInputScript) on the running program; the
// run ends with TProgramScriptHost::kFailedExitCode when the script fails or the program
// ends before the script does.
// "--frame-times=NAME" writes the frame-time record (TFrameTimeRecord) to NAME under the user
// folder: every frame's main-thread CPU and wall time, and the input script's marks. Such a
// run draws every frame, also those in which the script only waits, so that the record
// holds what a player's frames cost.
// "--seed=N" makes the run repeatable: the engine main (TStartUpSwitches) seeds both random
// generators with N and runs the game on a fixed frame step; here it is only checked.
//
// A capture or record name must stay inside the user folder (CaptureNameProblem); a script must read
// whole; a seed is a whole number below 2^32. Otherwise the switches are refused: IsValid is
// false and GetProblem says why, and the program should end with kRefusedExitCode before it
// starts the game. The program calls BeginUpdate before each update, BeforeDraw and
// AfterDraw around its drawing and EndUpdate after each update; frames count from 1. AfterDraw
// ends a script's capture written by that drawing and plays the commands after it, so that
// their input goes in before the next update. Without the switches
// every call only counts. Main thread only; ReleaseCapture before the device goes.
//
// In a repeatable or counted run ("--seed=", "--frames="), whose frames come as fast as they
// can, a frame in which the script only waits need not be drawn: ShouldDrawFrame is false for
// such frames but one in kWaitingDrawInterval, so that a script that waits out minutes of
// game time does not draw every frame of them (drawing on a software renderer is most of a
// test run's time). Game time and input go on frame by frame as always. A run on the real
// clock draws every frame: a person watching it sees the game as it is, not a picture left
// standing for up to kWaitingDrawInterval frames while the game moves on under it.
class TRunSwitches {
public:
    static constexpr int kRefusedExitCode = 2;

    TRunSwitches(const std::string& commandLine, long captureFrame);
    ~TRunSwitches();
    TRunSwitches(const TRunSwitches&) = delete;
    TRunSwitches& operator=(const TRunSwitches&) = delete;

    bool IsValid() const { return m_problem.empty(); }
    const std::string& GetProblem() const { return m_problem; }
    // How the script finds the game's quit question.
    void SetQuitQuestionProbe(TQuitQuestionProbe probe) { m_scriptHost.SetQuitQuestionProbe(probe); }

    static constexpr long kWaitingDrawInterval = 50;

    // Whether the frame that EndUpdate ended is to be drawn.
    bool ShouldDrawFrame() const;
    void BeginUpdate();
    void BeforeDraw();
    void AfterDraw();
    // Counts the frame, asks for the end once its frame has come and plays the script's
    // commands due; elapsedSeconds is the game time the frame moved.
    void EndUpdate(float elapsedSeconds);
    // The frames updated so far.
    long GetFrames() const { return m_frames; }
    // Captures not yet saved let go of their device textures; the frame-time record ends.
    void ReleaseCapture();
    // The exit code of the run that ended with exitCode: kFailedExitCode, with a message on
    // standard error, when the script is left unfinished.
    int FinishRun(int exitCode) const;

private:
    void ReadScript(const std::string& path);

    long m_endAfterFrames = 0;
    // Frames in which the script only waits are drawn one in kWaitingDrawInterval.
    bool m_thinsWaitingFrames = false;
    long m_frames = 0;
    std::unique_ptr<TBackBufferCapture> m_capture;
    TProgramScriptHost m_scriptHost;
    std::unique_ptr<TInputScriptPlayer> m_script;
    std::unique_ptr<TFrameTimeRecord> m_frameTimes;
    uint64_t m_deviceDrawsBefore = 0; // the draw cache's count when the frame's drawing began
    std::string m_problem;
};

} // namespace Velt
