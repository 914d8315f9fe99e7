/*
 * Checks how script text becomes a list of commands, and which message comes back when the text is
 * refused. Two helpers feed short texts to Parse under the fixed name "t.txt": one hands back the
 * single command of a valid line, the other the error of a text that must fail, and two tables of
 * cases run through them. The remaining tests call Parse or Load directly, because they look at
 * what the helpers hide: line numbers, the written form, the script's name and what a failed call
 * leaves behind. Each test builds its own scripts, so their order does not matter.
 */
#include "platform/main/TInputScript.h"
#include "core/foundation/KeyCodes.h"
#include "core/foundation/TEvent.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace Velt {
namespace {

using Kind = TInputCommandKind;

// The one command of a one-line script; fails the test when the line is refused.
TInputCommand ParseOne(const std::string& line)
{
    // A function that returns a value cannot use the ASSERT macros, which leave with a plain
    // return, so a refused line is recorded here and the code runs on.
    TInputScript script;
    std::string error;
    EXPECT_TRUE(TInputScript::Parse(line, "t.txt", script, error)) << error;
    EXPECT_EQ(1u, script.GetCommands().size());
    // With no commands a default one is returned, since indexing the empty list would be undefined
    // and could end the whole test run. The command is returned by value because the script it
    // came from dies with this function.
    return script.GetCommands().empty() ? TInputCommand() : script.GetCommands()[0];
}

// Takes a text of any number of lines that must be refused and returns the complete message,
// prefix included. A text that is accepted by mistake is printed with the failure.
std::string ParseError(const std::string& text)
{
    TInputScript script;
    std::string error;
    EXPECT_FALSE(TInputScript::Parse(text, "t.txt", script, error)) << text;
    return error;
}

// Compares all the listed fields on each row, not just those its command uses, so an argument
// stored in the wrong field shows up as a nonzero value where the row has 0.
TEST(TInputScriptTest, EachCommandReadsItsArguments)
{
    // Some fields serve more than one command. The frames field is the length of a frame wait and
    // also the hold of a drag; the seconds field is the length of a timed wait and also the
    // time-out of window waits and answers. A time-out left out of the line reads as 10.0, so
    // those rows expect 10 and not 0.
    struct TCase {
        const char* line;
        Kind kind;
        long frames;
        double seconds;
        int x, y, toX, toY;
        int key, modifiers;
        const char* text;
        bool yes;
    };
    // Several rows sit on the upper limits: 32767 for a position, 1000000 frames, 3600 seconds.
    // Letters count on from kVkA, so "s" is kVkA + 18. In the escaped "type" row, once C++ has
    // read the literal, the script holds \"hi\" and \\o/ between its quotes, which must become
    // "hi" and \o/; the # there is text, while the # after the click starts a comment. The two
    // bytes of the accented letter must pass through unchanged.
    const TCase cases[] = {
        {"wait 30 frames", Kind::kWaitFrames, 30, 0, 0, 0, 0, 0, 0, 0, "", false},
        {"wait 1 frame", Kind::kWaitFrames, 1, 0, 0, 0, 0, 0, 0, 0, "", false},
        {"wait 0 frames", Kind::kWaitFrames, 0, 0, 0, 0, 0, 0, 0, 0, "", false},
        {"wait 1000000 frames", Kind::kWaitFrames, 1000000, 0, 0, 0, 0, 0, 0, 0, "", false},
        {"wait 2.5 seconds", Kind::kWaitSeconds, 0, 2.5, 0, 0, 0, 0, 0, 0, "", false},
        {"wait 1 second", Kind::kWaitSeconds, 0, 1.0, 0, 0, 0, 0, 0, 0, "", false},
        {"wait 0.05 seconds", Kind::kWaitSeconds, 0, 0.05, 0, 0, 0, 0, 0, 0, "", false},
        {"wait 3600 seconds", Kind::kWaitSeconds, 0, 3600.0, 0, 0, 0, 0, 0, 0, "", false},
        {"wait window yesno", Kind::kWaitWindow, 0, 10.0, 0, 0, 0, 0, 0, 0, "yesno", false},
        {"wait window yesno timeout 2.5", Kind::kWaitWindow, 0, 2.5, 0, 0, 0, 0, 0, 0, "yesno", false},
        {"wait window \"two words\"", Kind::kWaitWindow, 0, 10.0, 0, 0, 0, 0, 0, 0, "two words", false},
        {"wait gone splash timeout 30", Kind::kWaitGone, 0, 30.0, 0, 0, 0, 0, 0, 0, "splash", false},
        {"move 0 32767", Kind::kMove, 0, 0, 0, 32767, 0, 0, 0, 0, "", false},
        {"click 320 402", Kind::kClick, 0, 0, 320, 402, 0, 0, 0, 0, "", false},
        {"drag 1 2 3 4", Kind::kDrag, 0, 0, 1, 2, 3, 4, 0, 0, "", false},
        {"drag 1 2 3 4 hold 30 frames", Kind::kDrag, 30, 0, 1, 2, 3, 4, 0, 0, "", false},
        {"drag 1 2 3 4 hold 1 frame", Kind::kDrag, 1, 0, 1, 2, 3, 4, 0, 0, "", false},
        {"press enter", Kind::kPress, 0, 0, 0, 0, 0, 0, kVkEnter, 0, "", false},
        {"press a", Kind::kPress, 0, 0, 0, 0, 0, 0, kVkA, 0, "", false},
        {"press z", Kind::kPress, 0, 0, 0, 0, 0, 0, kVkA + 25, 0, "", false},
        {"press 7", Kind::kPress, 0, 0, 0, 0, 0, 0, kVk0 + 7, 0, "", false},
        {"press f1", Kind::kPress, 0, 0, 0, 0, 0, 0, kVkF1, 0, "", false},
        {"press f12", Kind::kPress, 0, 0, 0, 0, 0, 0, kVkF12, 0, "", false},
        {"press pagedown", Kind::kPress, 0, 0, 0, 0, 0, 0, kVkPageDown, 0, "", false},
        {"press ctrl+shift+s", Kind::kPress, 0, 0, 0, 0, 0, 0, kVkA + 18, kModifierCtrl | kModifierShift, "", false},
        {"press alt+enter", Kind::kPress, 0, 0, 0, 0, 0, 0, kVkEnter, kModifierAlt, "", false},
        {"type \"Whiskers\"", Kind::kType, 0, 0, 0, 0, 0, 0, 0, 0, "Whiskers", false},
        {"type \"say \\\"hi\\\" # \\\\o/\"", Kind::kType, 0, 0, 0, 0, 0, 0, 0, 0, "say \"hi\" # \\o/", false},
        {"type \"caf\xC3\xA9\"", Kind::kType, 0, 0, 0, 0, 0, 0, 0, 0, "caf\xC3\xA9", false},
        {"focus away", Kind::kFocusAway, 0, 0, 0, 0, 0, 0, 0, 0, "", false},
        {"focus back", Kind::kFocusBack, 0, 0, 0, 0, 0, 0, 0, 0, "", false},
        {"capture shots/quit.png", Kind::kCapture, 0, 0, 0, 0, 0, 0, 0, 0, "shots/quit.png", false},
        {"close", Kind::kClose, 0, 0, 0, 0, 0, 0, 0, 0, "", false},
        {"answer yes", Kind::kAnswer, 0, 10.0, 0, 0, 0, 0, 0, 0, "", true},
        {"answer no timeout 3", Kind::kAnswer, 0, 3.0, 0, 0, 0, 0, 0, 0, "", false},
        {"mark day-1.start_", Kind::kMark, 0, 0, 0, 0, 0, 0, 0, 0, "day-1.start_", false},
        {"  \tclick   5\t6   # with a comment", Kind::kClick, 0, 0, 5, 6, 0, 0, 0, 0, "", false},
    };
    for (const TCase& row : cases) {
        // Names the row in a failure message, which would otherwise show only the differing values
        // and a line shared by the whole table.
        SCOPED_TRACE(row.line);
        const TInputCommand command = ParseOne(row.line);
        EXPECT_EQ(row.kind, command.kind);
        EXPECT_EQ(row.frames, command.frames);
        EXPECT_DOUBLE_EQ(row.seconds, command.seconds);
        EXPECT_EQ(row.x, command.x);
        EXPECT_EQ(row.y, command.y);
        EXPECT_EQ(row.toX, command.toX);
        EXPECT_EQ(row.toY, command.toY);
        EXPECT_EQ(row.key, command.key);
        EXPECT_EQ(row.modifiers, command.modifiers);
        EXPECT_EQ(row.text, command.text);
        EXPECT_EQ(row.yes, command.yes);
        // Lines count from 1, and each row is a single line.
        EXPECT_EQ(1, command.line);
    }
}

// The whole message is compared, so rewording one in the parser means changing its rows here too.
TEST(TInputScriptTest, AWrongLineIsRefusedWithItsNumberAndWhatIsWrong)
{
    // The text may span several lines; the number in the expected error is then that of the first
    // bad line, counted with blank and comment lines. A script without commands has no line to
    // blame, so its message carries the name alone.
    struct TCase {
        const char* text;
        const char* error;
    };
    // Many rows lie just outside a limit: 32768, 1000001 frames, 3600.5 seconds, a hold of 3001.
    // The long label has 26 + 15 = 41 letters, one over the 40 allowed. Zero is refused as a
    // time-out although it is a valid wait. Quoting matters: a quoted command or key is refused
    // even when the bare word is valid, and "type" insists on quotes. The \r\n row shows that a
    // carriage return at the end of a line is neither a control character error nor part of the
    // reported word.
    const TCase cases[] = {
        {"clik 1 2", "t.txt:1: there is no command \"clik\""},
        {"Click 1 2", "t.txt:1: there is no command \"Click\""},
        {"\"click\" 1 2", "t.txt:1: there is no command \"click\""},
        {"# fine\n\nclose\nclick 1", "t.txt:4: write it as \"click X Y\""},
        {"click 1 2 3", "t.txt:1: write it as \"click X Y\""},
        {"click -1 2", "t.txt:1: a position is a whole number from 0 to 32767, not \"-1\""},
        {"click 32768 2", "t.txt:1: a position is a whole number from 0 to 32767, not \"32768\""},
        {"move 1.5 2", "t.txt:1: a position is a whole number from 0 to 32767, not \"1.5\""},
        {"move 99999999999999999999 2", "t.txt:1: a position is a whole number from 0 to 32767, not \"99999999999999999999\""},
        {"drag 1 2 3 x", "t.txt:1: a position is a whole number from 0 to 32767, not \"x\""},
        {"drag 1 2 3 4 5", "t.txt:1: write it as \"drag X1 Y1 X2 Y2 [hold N frames]\""},
        {"drag 1 2 3 4 hold 30", "t.txt:1: write it as \"drag X1 Y1 X2 Y2 [hold N frames]\""},
        {"drag 1 2 3 4 hold 30 seconds", "t.txt:1: write it as \"drag X1 Y1 X2 Y2 [hold N frames]\""},
        {"drag 1 2 3 4 hold 3001 frames", "t.txt:1: a hold is a whole number of frames from 0 to 3000, not \"3001\""},
        {"drag 1 2 3 4 hold -1 frames", "t.txt:1: a hold is a whole number of frames from 0 to 3000, not \"-1\""},
        {"wait", "t.txt:1: write it as \"wait N frames\", \"wait S seconds\", \"wait window NAME [timeout S]\" or \"wait gone NAME [timeout S]\""},
        {"wait 5", "t.txt:1: write it as \"wait N frames\", \"wait S seconds\", \"wait window NAME [timeout S]\" or \"wait gone NAME [timeout S]\""},
        {"wait 5 minutes", "t.txt:1: write it as \"wait N frames\", \"wait S seconds\", \"wait window NAME [timeout S]\" or \"wait gone NAME [timeout S]\""},
        {"wait 1000001 frames", "t.txt:1: frames are a whole number from 0 to 1000000, not \"1000001\""},
        {"wait 1.5 frames", "t.txt:1: frames are a whole number from 0 to 1000000, not \"1.5\""},
        {"wait 3600.5 seconds", "t.txt:1: seconds are a number from 0 to 3600, not \"3600.5\""},
        {"wait .5 seconds", "t.txt:1: seconds are a number from 0 to 3600, not \".5\""},
        {"wait 5. seconds", "t.txt:1: seconds are a number from 0 to 3600, not \"5.\""},
        {"wait 1.2.3 seconds", "t.txt:1: seconds are a number from 0 to 3600, not \"1.2.3\""},
        {"wait window", "t.txt:1: write it as \"wait N frames\", \"wait S seconds\", \"wait window NAME [timeout S]\" or \"wait gone NAME [timeout S]\""},
        {"wait window a timeout", "t.txt:1: write it as \"wait N frames\", \"wait S seconds\", \"wait window NAME [timeout S]\" or \"wait gone NAME [timeout S]\""},
        {"wait gone a until 5", "t.txt:1: write it as \"wait N frames\", \"wait S seconds\", \"wait window NAME [timeout S]\" or \"wait gone NAME [timeout S]\""},
        {"wait window a timeout 0", "t.txt:1: a time-out is a number of seconds above 0 and at most 3600, not \"0\""},
        {"press", "t.txt:1: write it as \"press KEY\""},
        {"press ctrl+", "t.txt:1: there is no key \"ctrl+\""},
        {"press A", "t.txt:1: there is no key \"A\""},
        {"press f13", "t.txt:1: there is no key \"f13\""},
        {"press f01", "t.txt:1: there is no key \"f01\""},
        {"press shift+shift+a", "t.txt:1: there is no key \"shift+shift+a\""},
        {"press \"a\"", "t.txt:1: write it as \"press KEY\""},
        {"type hello", "t.txt:1: write it as \"type \"TEXT\"\""},
        {"type \"\"", "t.txt:1: write it as \"type \"TEXT\"\""},
        {"type \"a\" \"b\"", "t.txt:1: write it as \"type \"TEXT\"\""},
        {"type \"open", "t.txt:1: the quoted text has no closing quote"},
        {"type \"a\\nb\"", "t.txt:1: a \\ in a quoted text stands before \" or \\ only"},
        {"type \"a\tb\"", "t.txt:1: the line has a control character; write keys with \"press\""},
        {"type \"\xC3\"", "t.txt:1: the text is not UTF-8"},
        {"focus", "t.txt:1: write it as \"focus away\" or \"focus back\""},
        {"focus off", "t.txt:1: write it as \"focus away\" or \"focus back\""},
        {"capture", "t.txt:1: write it as \"capture NAME.png\""},
        {"capture /tmp/a.png", "t.txt:1: the capture name \"/tmp/a.png\" is an absolute path; give a name relative to the user folder"},
        {"capture ../a.png", "t.txt:1: the capture name \"../a.png\" has a \"..\" part; it must stay inside the user folder"},
        {"capture ::a.png", "t.txt:1: the capture name \"::a.png\" has a \":\"; give a name relative to the user folder"},
        {"mark", "t.txt:1: write it as \"mark LABEL\" with a LABEL of up to 40 letters, digits, \"-\", \"_\" and \".\""},
        {"mark two words", "t.txt:1: write it as \"mark LABEL\" with a LABEL of up to 40 letters, digits, \"-\", \"_\" and \".\""},
        {"mark \"news\"", "t.txt:1: write it as \"mark LABEL\" with a LABEL of up to 40 letters, digits, \"-\", \"_\" and \".\""},
        {"mark a/b", "t.txt:1: write it as \"mark LABEL\" with a LABEL of up to 40 letters, digits, \"-\", \"_\" and \".\""},
        {"mark abcdefghijklmnopqrstuvwxyzabcdefghijklmno", "t.txt:1: write it as \"mark LABEL\" with a LABEL of up to 40 letters, digits, \"-\", \"_\" and \".\""},
        {"close now", "t.txt:1: write it as \"close\""},
        {"answer", "t.txt:1: write it as \"answer yes|no [timeout S]\""},
        {"answer maybe", "t.txt:1: write it as \"answer yes|no [timeout S]\""},
        {"answer yes timeout", "t.txt:1: write it as \"answer yes|no [timeout S]\""},
        {"click 1 2\r\nclose\r\nnope\r\n", "t.txt:3: there is no command \"nope\""},
        {"close\nclose\x01", "t.txt:2: the line has a control character; write keys with \"press\""},
        {"", "t.txt: the script has no commands"},
        {"# only a comment\n   \n", "t.txt: the script has no commands"},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.text);
        // ParseError gives a std::string, so this compares characters; two plain char pointers
        // would be compared by address.
        EXPECT_EQ(row.error, ParseError(row.text));
    }
}

TEST(TInputScriptTest, CommandsKeepTheirLinesAndTheirWrittenFormWithoutComments)
{
    TInputScript script;
    std::string error;
    const std::string text = "# the quit question\n"
                             "\n"
                             "close   # the window's button\n"
                             "wait  window yesno\n"
                             "type \"a#b\" # typed\n";
    ASSERT_TRUE(TInputScript::Parse(text, "quit.txt", script, error)) << error;
    EXPECT_EQ("quit.txt", script.GetName());
    // Stops the test on a wrong count, because the checks below index the list up to 2.
    ASSERT_EQ(3u, script.GetCommands().size());
    EXPECT_EQ(3, script.GetCommands()[0].line);
    EXPECT_EQ("close", script.GetCommands()[0].written);
    EXPECT_EQ(4, script.GetCommands()[1].line);
    EXPECT_EQ("wait window yesno", script.GetCommands()[1].written);
    EXPECT_EQ(5, script.GetCommands()[2].line);
    // The written form keeps the quotes; the text field checked next holds only what is between
    // them.
    EXPECT_EQ("type \"a#b\"", script.GetCommands()[2].written);
    EXPECT_EQ("a#b", script.GetCommands()[2].text);
}

TEST(TInputScriptTest, ARefusedScriptLeavesTheOldOneAsItWas)
{
    TInputScript script;
    std::string error;
    ASSERT_TRUE(TInputScript::Parse("close", "a.txt", script, error));
    // The first line of this text is valid, so a parser that filled the caller's script as it went
    // would already have changed it when it met "bad". The name check below matters most: one
    // command would also be left by a script replaced with just that first "close".
    EXPECT_FALSE(TInputScript::Parse("close\nbad", "b.txt", script, error));
    EXPECT_EQ("a.txt", script.GetName());
    EXPECT_EQ(1u, script.GetCommands().size());
}

TEST(TInputScriptTest, AFileIsReadWholeAndNamedByItsPathInMessages)
{
    VeltTest::TempFolder folder;
    const std::string path = folder.Path() + "/script.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << "click 1 2\nwait 3 frames\nbad line\n";
    TInputScript script;
    std::string error;
    EXPECT_FALSE(TInputScript::Load(path, script, error));
    // The path given to Load takes the place that the name has in Parse, so the message leads
    // straight to the file and line.
    EXPECT_EQ(path + ":3: there is no command \"bad\"", error);

    // Opening the file again this way empties it first, so the bad line is gone and the same path
    // now loads.
    std::ofstream(path) << "click 1 2\nwait 3 frames\n";
    ASSERT_TRUE(TInputScript::Load(path, script, error)) << error;
    EXPECT_EQ(2u, script.GetCommands().size());

    EXPECT_FALSE(TInputScript::Load(folder.Path() + "/missing.txt", script, error));
    EXPECT_EQ(folder.Path() + "/missing.txt: the input script cannot be read", error);
    // On Linux a folder can be opened for reading and fails only once it is read, so a check of
    // the open alone would not be enough. Only the refusal is tested here, not its message.
    EXPECT_FALSE(TInputScript::Load(folder.Path(), script, error)); // a folder
}

} // namespace
} // namespace Velt
