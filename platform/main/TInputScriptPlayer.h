#pragma once

#include "platform/main/TInputScript.h"
#include "platform/main/TInputScriptHost.h"

#include <cstddef>

namespace Velt {

// Plays an input script on a host, a frame at a time: the program calls OnFrame at the end
// of each frame's update with the game seconds that frame moved, and the commands due run in
// order until one has to wait (a wait, a capture being taken, a drag under way, a quit
// question not yet ready). A command that waits counts the frames after the one it started
// on and adds up their seconds; on a fixed frame step every wait and time-out is a fixed
// number of frames. A click is the move, press and release at once; a drag presses on its
// first frame, holds still for the frames its hold asks (none by default), then moves a step
// on each of the next kDragSteps frames and releases on the last;
// a capture waits until its picture was written; an answer clicks the quit question's button
// and waits until the question no longer asks.
//
// The program also calls OnFrameDrawn after each frame's drawing. A capture ends there, as
// soon as that drawing has written its picture, and the commands after it run at once: the
// input they make goes in before the next frame's update, so that it meets the game exactly
// as the picture shows it (a reel, a ball, a timer where the picture has them), not one frame
// of game time later. Commands run there count their frames from the next frame, like those
// run in OnFrame.
//
// Each command is reported as it starts ("input script line 7: answer no"), the end of the
// script as "input script: done". Input the host refuses, a time-out and a capture that
// fails end the script: the host hears Fail once, with the script's name and line, and
// nothing more runs. The host must outlive the player. One thread.
//
// A frame that only waits needs no picture: IsOnlyWaiting tells the program so after
// OnFrame, and the program may leave such frames undrawn. A frame in which input went in,
// a drag moved or a capture is under way is never only waiting, so what the input hits and
// what a capture shows is drawn as always.
class TInputScriptPlayer {
public:
    static constexpr int kDragSteps = 8;

    TInputScriptPlayer(TInputScript script, TInputScriptHost& host);

    void OnFrame(float elapsedSeconds);
    // Ends a capture that the frame just drawn has written and runs the commands due after it.
    void OnFrameDrawn();

    bool IsFinished() const { return m_next >= m_script.GetCommands().size(); }
    // True when, in the last OnFrame, every command that ran was a wait and one is still
    // waiting (frames, seconds, a window or a window gone).
    bool IsOnlyWaiting() const { return m_onlyWaiting; }
    bool HasFailed() const { return m_failed; }
    // The last command answered the quit question "yes" and its click went in: a game that
    // ends now ends as the script asked.
    bool HasQuitAsAnswered() const;
    // The last command is a capture whose file is written, though no frame has yet seen it
    // done: a game that ends now (a signal sent once the file exists) ends after the script.
    bool HasLastCaptureSaved() const;
    // The line of the command under way or next to run; 0 once every command ran.
    int GetCurrentLine() const;
    const std::string& GetScriptName() const { return m_script.GetName(); }

private:
    enum class TProgress { kDone, kWaiting, kFailed };

    // Runs the commands due, from the next one on, until one waits or fails or the script
    // ends; whether every command run was a wait.
    bool RunDueCommands();
    TProgress Run(const TInputCommand& command);
    TProgress RunWait(const TInputCommand& command);
    TProgress RunDrag(const TInputCommand& command);
    TProgress RunCapture(const TInputCommand& command);
    TProgress RunAnswer(const TInputCommand& command);
    bool Click(int x, int y);
    bool Press(int key, int modifiers);
    bool Type(const std::string& text);
    // Waiting on, or failed with why once seconds have passed.
    TProgress WaitOrTimeOut(const TInputCommand& command, double seconds, const std::string& why);
    TProgress Done(bool inputTaken, const TInputCommand& command);
    TProgress Fail(const TInputCommand& command, const std::string& why);

    TInputScript m_script;
    TInputScriptHost& m_host;
    std::size_t m_next = 0;
    bool m_failed = false;
    bool m_onlyWaiting = false;
    // A command that was not a wait ran after the last frame's drawing: the next frame is
    // not only waiting.
    bool m_actedAfterDraw = false;
    // The command under way: whether it started on an earlier frame, and the frames and game
    // seconds since the frame it started on.
    bool m_started = false;
    // An answer command's click went in; it is done when the question no longer asks.
    bool m_answerClicked = false;
    long m_frames = 0;
    double m_seconds = 0.0;
};

} // namespace Velt
