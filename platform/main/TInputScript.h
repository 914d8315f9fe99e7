#pragma once

#include <string>
#include <vector>

namespace Velt {

// What one line of an input script asks for.
enum class TInputCommandKind {
    kWaitFrames,    // frames
    kWaitSeconds,   // seconds
    kWaitWindow,    // text: the window's name; seconds: the time-out
    kWaitGone,      // text: the window's name; seconds: the time-out
    kMove,          // x, y
    kClick,         // x, y
    kDrag,          // x, y to toX, toY; frames: how long the press is held still first
    kPress,         // key (virtual-key code), modifiers (kModifier flags)
    kType,          // text (UTF-8)
    kFocusAway,     //
    kFocusBack,     //
    kCapture,       // text: the file name, relative to the user folder
    kClose,         //
    kAnswer,        // yes; seconds: the time-out
    kMark,          // text: the label
};

struct TInputCommand {
    TInputCommandKind kind = TInputCommandKind::kClose;
    // The line of the script, from 1, and the command as written there (without comment).
    int line = 0;
    std::string written;
    long frames = 0;
    double seconds = 0.0;
    int x = 0;
    int y = 0;
    int toX = 0;
    int toY = 0;
    int key = 0;
    int modifiers = 0;
    std::string text;
    bool yes = false;
};

// An input script: what a test does to the running game, one command a line, read whole
// before the game starts. Words are separated by blanks; "#" starts a comment outside a
// quoted text; blank lines and comments are skipped. The commands:
//
//   wait N frames                 wait N seconds (a decimal number)
//   wait window NAME [timeout S]  until a window of that name exists
//   wait gone NAME [timeout S]    until no window of that name exists
//   move X Y                      click X Y                  drag X1 Y1 X2 Y2 [hold N frames]
//   press KEY                     a key with its modifiers, e.g. "enter", "ctrl+shift+s"
//   type "TEXT"                   typed text; inside it \" is a quote, \\ a backslash
//   focus away                    focus back
//   capture NAME.png              a picture of the next frame, under the user folder
//   close                         the window's close button
//   answer yes|no [timeout S]     answers the quit question once it is ready
//   mark LABEL                    the frames from the next on are of LABEL, in a frame-time
//                                 record (letters, digits, "-", "_" and "."; up to 40)
//
// Positions are whole numbers from 0 to 32767 in the game's screen coordinates; N is at
// most 1000000, S at most 3600 (time-outs default to 10 s). Keys: a to z, 0 to 9, f1 to
// f12, enter, escape, space, tab, backspace, delete, insert, home, end, pageup, pagedown,
// left, right, up, down, each after any of "shift+", "ctrl+" and "alt+". Parsing fails at
// the first wrong line with "NAME:LINE: what is wrong" (NAME the name given to Parse); a
// script without commands fails too. Plain data: copy it freely; any thread.
class TInputScript {
public:
    static constexpr double kDefaultTimeoutSeconds = 10.0;

    // Reads the text. On failure returns false with error set and the script unchanged.
    static bool Parse(const std::string& text, const std::string& name, TInputScript& script, std::string& error);
    // Reads the file at path (named by the path in messages), as Parse does.
    static bool Load(const std::string& path, TInputScript& script, std::string& error);

    const std::string& GetName() const { return m_name; }
    const std::vector<TInputCommand>& GetCommands() const { return m_commands; }

private:
    std::string m_name;
    std::vector<TInputCommand> m_commands;
};

} // namespace Velt
