#pragma once

#include "core/graphics/TBackBufferCapture.h"

#include <memory>
#include <string>

namespace Velt {

// The switches of a program run by a test or a script, read from its command line:
// "--frames=N" asks the window system to close the window after N frames, as the player's
// close button does (the program then answers the close request as always), and
// "--capture=FILE.png" writes the screen as drawn on the program's capture frame (a name
// without a prefix goes to the user folder). The program calls BeforeDraw and AfterDraw
// around its drawing and EndUpdate after each update; frames count from 1. Without the
// switches every call only counts. Main thread only; ReleaseCapture before the device goes.
class TRunSwitches {
public:
    TRunSwitches(const std::string& commandLine, long captureFrame);
    ~TRunSwitches();
    TRunSwitches(const TRunSwitches&) = delete;
    TRunSwitches& operator=(const TRunSwitches&) = delete;

    void BeforeDraw();
    void AfterDraw();
    // Counts the frame and asks for the close once its frame has come.
    void EndUpdate();
    // The frames updated so far.
    long GetFrames() const { return m_frames; }
    // A capture not yet saved lets go of its device texture.
    void ReleaseCapture();

private:
    long m_closeAfterFrames = 0;
    long m_frames = 0;
    std::unique_ptr<TBackBufferCapture> m_capture;
};

} // namespace Velt
