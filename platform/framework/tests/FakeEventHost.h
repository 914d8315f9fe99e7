/*
 * Answers the event handling's questions from public fields that a test sets, and records its
 * requests in lists that the test reads afterwards. Requests go into the calls list as short
 * words, except quit codes, sound pauses and window messages, which have lists of their own. Order
 * is therefore kept within a list but not between lists.
 */
#pragma once

#include "platform/framework/TEventHost.h"

#include <string>
#include <vector>

namespace Velt {

// An event host that records what the event handling asks of it, with switches for the
// state it reports.
class FakeEventHost : public TEventHost {
public:
    bool platformUp = true;
    bool windowManagerUp = true;
    TPoint pointer{12, 34};
    int keyModifiers = 0;
    // CloseMovie leaves this as it is; a test that needs the movie to be closed afterwards sets it
    // itself.
    bool movieOpen = false;
    bool fullScreen = false;
    bool windowedAllowed = true;
    bool altEnterAllowed = true;
    bool hostWindow = false;
    bool dialogBoxMode = false;
    // The result of both tracking calls, which are recorded whether it is true or false.
    bool trackingWorks = true;

    std::vector<int> quits;
    std::vector<bool> soundPauses;
    std::vector<int> windowMessages;
    std::vector<std::string> calls;

    bool IsPlatformUp() const override { return platformUp; }
    bool IsWindowManagerUp() const override { return windowManagerUp; }
    TPoint GetPointerPosition() const override { return pointer; }
    int GetKeyModifiers() const override { return keyModifiers; }
    void PostQuit(int exitCode) override { quits.push_back(exitCode); }
    void PauseSound(bool paused) override { soundPauses.push_back(paused); }
    void RunCloseHandlers() override { calls.push_back("closehandlers"); }
    void CloseMovie() override { calls.push_back("closemovie"); }
    bool IsMovieOpen() const override { return movieOpen; }
    bool IsFullScreen() const override { return fullScreen; }
    bool SetFullScreen(bool value) override
    {
        calls.push_back(value ? "fullscreen" : "windowed");
        // The attempt is already recorded at this point: when windowed mode is not allowed, asking
        // for it leaves "windowed" in calls, returns false and keeps fullScreen unchanged. Going
        // to full screen is not refused.
        if (!value && !windowedAllowed) {
            return false;
        }
        fullScreen = value;
        return true;
    }
    bool IsWindowedAllowed() const override { return windowedAllowed; }
    bool IsAltEnterToggleAllowed() const override { return altEnterAllowed; }
    void ToggleStatsOverlay() override { calls.push_back("overlay"); }
    bool HasHostWindow() const override { return hostWindow; }
    void FocusGameWindow() override { calls.push_back("focus"); }
    void CapturePointer() override { calls.push_back("capture"); }
    void ReleasePointer() override { calls.push_back("release"); }
    bool TrackHover() override
    {
        calls.push_back("trackhover");
        return trackingWorks;
    }
    bool TrackLeave() override
    {
        calls.push_back("trackleave");
        return trackingWorks;
    }
    void ReportWindowMessage(int value) override { windowMessages.push_back(value); }
    bool IsDialogBoxMode() const override { return dialogBoxMode; }
    void RedrawChildWindows() override { calls.push_back("redraw"); }
};

} // namespace Velt
