#pragma once

#include "core/foundation/ClassIdentity.h"

#include <cstddef>
#include <string>

namespace Velt {

// What an input script acts on and looks at: the running program, or a test's stand-in.
// Positions are in the game's screen coordinates. The input calls return false when the
// input could not be made. Called on the thread that plays the script.
class TInputScriptHost {
public:
    VG_DECLARE_ROOT_CLASS(TInputScriptHost);

    enum class TCaptureState { kPending, kSaved, kFailed };
    // The most bytes one TypeText call takes.
    static constexpr std::size_t kMaxTextBytes = 31;

    virtual ~TInputScriptHost() = default;

    virtual bool MovePointer(int x, int y) = 0;
    virtual bool SetLeftButton(bool down, int x, int y) = 0;
    virtual bool SetKey(bool down, int virtualKey, int modifiers) = 0;
    // At most kMaxTextBytes of UTF-8, whole characters.
    virtual bool TypeText(const std::string& text) = 0;
    virtual bool SetFocus(bool focused) = 0;
    virtual bool RequestClose() = 0;

    // Whether a window of that name is in the window tree now.
    virtual bool HasWindow(const std::string& name) = 0;
    // True when the quit question shows, ready for an answer, with the centre of the answer's
    // button in x and y.
    virtual bool FindQuitAnswer(bool yes, int& x, int& y) = 0;

    // Asks for a picture of the next frame drawn; false when none can be asked for now.
    virtual bool StartCapture(const std::string& name) = 0;
    virtual TCaptureState GetCaptureState() = 0;

    // The frames after this one are of what label names (a frame-time record's mark); a
    // host that keeps no record ignores it.
    virtual void MarkFrames(const std::string& label) = 0;

    // A line for the program's log.
    virtual void Report(const std::string& line) = 0;
    // The script failed: message says where and why.
    virtual void Fail(const std::string& message) = 0;
};

} // namespace Velt
