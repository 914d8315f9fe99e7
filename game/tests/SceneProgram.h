#pragma once

// What the test scenes share (each a function of the one program vg_scenes, listed by name in
// SceneTable.cpp): an 800 x 600 screen, the run switches (--scene=NAME picks the scene,
// --frames=N closes the window after N frames, --capture=NAME.png takes the scene's capture
// frame into the user folder, --script and --seed as for the game), the quit on the close
// request (with the exit code the scene last set, 0 unless it set one) and the frame around
// the scene's drawing: the back buffer cleared to the backdrop, the scene's 2D part in a 2D
// block, then its 3D part. Main thread only; one scene a process.

#include "core/foundation/TColor.h"

#include <functional>

constexpr int kSceneWidth = 800;
constexpr int kSceneHeight = 600;

// The scene's parts; any but init may be null.
struct SceneCallbacks {
    // Builds the scene; false ends the program.
    bool (*init)();
    Velt::TColor backdrop;
    void (*draw2d)();
    void (*draw3d)();
    // After each update, with the frames updated so far (from 1).
    void (*update)(long frame);
    // Lets the scene go, before the device goes.
    void (*shutdown)();
};

// One scene as the program runs it.
struct SceneEntry {
    // The frame that --capture takes.
    long captureFrame;
    SceneCallbacks callbacks;
    // A repeatable run (--seed=1 added to the command line): the generators start from a
    // fixed seed and every frame is one fixed step, however slowly the machine draws, so that
    // a scene whose picture depends on them captures the same frame on every run.
    bool repeatable = false;
    // When given, runs after the settings file was read and before the engine starts.
    void (*configure)() = nullptr;
    // When given, turns the run's exit code into the scene's own (e.g. 1 for a milestone
    // the scene missed).
    int (*verdict)(int exitCode) = nullptr;
};

namespace SceneProgram {

// The exit code with which the close request ends the run: a scene that checks its own
// progress sets 1 until everything it waits for has happened.
void SetCloseExitCode(int exitCode);

// Prints and logs "SUBJECT: VERDICT" (the checker and a reader of the log see what the scene
// found) and lets the close request end the run with 0 only when the scene is right.
void ReportVerdict(const char* subject, const char* verdict, bool right);

// From the capture frame on, asks isRight each frame: the close request ends the run with 0
// only while the scene is right; at the capture frame the verdict (rightVerdict or
// wrongVerdict) is reported as by ReportVerdict. Earlier frames leave everything as it is.
void ReportFromCaptureFrame(long frame, long captureFrame, const char* subject,
    const std::function<bool()>& isRight, const char* rightVerdict, const char* wrongVerdict);

// Runs the scene until its window is closed; the exit code is the run's (or the scene's
// verdict on it), or TRunSwitches::kRefusedExitCode, with a message, for refused switches.
int Run(int argc, char** argv, const SceneEntry& scene);

} // namespace SceneProgram
