/*
 * Checks the switches that steer a test run: which file names and scripts are accepted, how the
 * exit code is formed, and which frames are drawn. The name rules are tested first on their own
 * and then through the command line, where the problem text gains the switch as a prefix. The
 * later tests write real script files into a temporary folder and drive the switches as a main
 * loop would, with one EndUpdate per frame before asking about drawing or the exit code.
 */
#include "platform/main/TRunSwitches.h"
#include "platform/main/CaptureName.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace Velt {
namespace {

TEST(CaptureNameTest, ANameMustStayInsideTheUserFolder)
{
    struct TCase {
        const char* name;
        const char* problem;
    };
    // A ".." counts only as a whole part between separators, so "a..b.png" and "..png" pass. Both
    // slash and backslash separate parts, and "shots/.." is refused although it would not leave
    // the user folder. An empty problem text means that the name is accepted.
    const TCase cases[] = {
        {"shot.png", ""},
        {"shots/quit.png", ""},
        {"a..b.png", ""},
        {"..png", ""},
        {"shots/./quit.png", ""},
        {"", "the capture has no file name"},
        {"/tmp/shot.png", "the capture name \"/tmp/shot.png\" is an absolute path; give a name relative to the user folder"},
        {"\\shot.png", "the capture name \"\\shot.png\" is an absolute path; give a name relative to the user folder"},
        {"..", "the capture name \"..\" has a \"..\" part; it must stay inside the user folder"},
        {"../shot.png", "the capture name \"../shot.png\" has a \"..\" part; it must stay inside the user folder"},
        {"shots/../../shot.png",
            "the capture name \"shots/../../shot.png\" has a \"..\" part; it must stay inside the user folder"},
        {"shots/..", "the capture name \"shots/..\" has a \"..\" part; it must stay inside the user folder"},
        {"shots\\..\\shot.png",
            "the capture name \"shots\\..\\shot.png\" has a \"..\" part; it must stay inside the user folder"},
        {"user:shot.png", "the capture name \"user:shot.png\" has a \":\"; give a name relative to the user folder"},
        {"::/tmp/shot.png", "the capture name \"::/tmp/shot.png\" has a \":\"; give a name relative to the user folder"},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.problem, CaptureNameProblem(row.name));
    }
}

TEST(TRunSwitchesTest, SwitchesThatCannotBeFollowedAreRefusedWithWhatIsWrong)
{
    VeltTest::TempFolder folder;
    const std::string bad = folder.Path() + "/bad.txt";
    std::ofstream(bad) << "close\nwait 5 minutes\n";
    struct TCase {
        std::string commandLine;
        std::string problem;
    };
    const TCase cases[] = {
        {"game", ""},
        {"game --frames=10 --capture=shot.png --seed=7", ""},
        {"game --capture=/tmp/shot.png",
            "--capture=/tmp/shot.png: the capture name \"/tmp/shot.png\" is an absolute path; give a name relative "
            "to the user folder"},
        {"game --capture=../shot.png",
            "--capture=../shot.png: the capture name \"../shot.png\" has a \"..\" part; it must stay inside the "
            "user folder"},
        {"game --frame-times=frames.txt", ""},
        {"game --frame-times=../frames.txt",
            "--frame-times=../frames.txt: the frame-time record name \"../frames.txt\" has a \"..\" part; it must "
            "stay inside the user folder"},
        {"game --seed=seven", "--seed= takes a whole number from 0 to 4294967295, not \"seven\""},
        {"game --script=" + folder.Path() + "/missing.txt", folder.Path() + "/missing.txt: the input script cannot be read"},
        {"game --script=" + bad,
            bad + ":2: write it as \"wait N frames\", \"wait S seconds\", \"wait window NAME [timeout S]\" or \"wait "
                  "gone NAME [timeout S]\""},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.commandLine);
        const TRunSwitches switches(row.commandLine, 5);
        // The validity flag and the problem text must agree: a run is valid exactly when there is
        // nothing to report.
        EXPECT_EQ(row.problem.empty(), switches.IsValid());
        EXPECT_EQ(row.problem, switches.GetProblem());
    }
}

TEST(TRunSwitchesTest, ARunThatEndsBeforeItsScriptDoesFails)
{
    VeltTest::TempFolder folder;
    const std::string path = folder.Path() + "/script.txt";
    std::ofstream(path) << "wait 2 frames\n";

    TRunSwitches unfinished("game --script=" + path, 5);
    // One update is fewer than the two frames the script waits for, so the script is still running
    // when the run ends, and the exit code 0 handed in is replaced by the failure code.
    unfinished.EndUpdate(0.02f);
    EXPECT_EQ(TProgramScriptHost::kFailedExitCode, unfinished.FinishRun(0));

    TRunSwitches finished("game --script=" + path, 5);
    // Two updates use up the wait and the third lets the script reach its end.
    for (int frame = 0; frame < 3; ++frame) {
        finished.EndUpdate(0.02f);
    }
    EXPECT_EQ(0, finished.FinishRun(0));
    // A finished script leaves the program's own exit code alone, whether it is 0 or 4. The same
    // holds for a run without a script, below.
    EXPECT_EQ(4, finished.FinishRun(4));

    const TRunSwitches withoutScript("game", 5);
    EXPECT_EQ(4, withoutScript.FinishRun(4));
}

// In a repeatable or counted run, frames in which the script only waits are drawn one in
// kWaitingDrawInterval; the frame in which its click goes in, and every frame of a run
// without a script, are drawn. A run on the real clock draws every frame.
TEST(TRunSwitchesTest, FramesThatOnlyWaitAreDrawnOneInAnInterval)
{
    VeltTest::TempFolder folder;
    const std::string path = folder.Path() + "/script.txt";
    // A whole multiple of the interval makes the last waited frame a drawn one. The click then
    // falls on the next frame, which would be skipped if only the interval counted, so its being
    // drawn shows that the click itself causes it.
    const long waited = 3 * TRunSwitches::kWaitingDrawInterval;
    std::ofstream(path) << "wait " << waited << " frames\nclick 1 1\nwait 5 frames\n";

    TRunSwitches scripted("game --seed=1 --script=" + path, 5);
    TRunSwitches plain("game", 5);
    std::vector<long> drawn;
    // The frame count starts at 1 and each update precedes the question, so frame N is judged
    // after N updates. The loop stops at the click and does not enter the final wait of five
    // frames.
    for (long frame = 1; frame <= waited + 1; ++frame) {
        scripted.EndUpdate(0.02f);
        plain.EndUpdate(0.02f);
        EXPECT_TRUE(plain.ShouldDrawFrame());
        if (scripted.ShouldDrawFrame()) {
            drawn.push_back(frame);
        }
    }
    const long interval = TRunSwitches::kWaitingDrawInterval;
    // The wait ends, and the click goes in, on the frame after the waited ones.
    EXPECT_EQ((std::vector<long>{interval, 2 * interval, 3 * interval, waited + 1}), drawn);

    // So does a counted run.
    TRunSwitches counted("game --frames=1000 --script=" + path, 5);
    for (long frame = 1; frame <= waited + 1; ++frame) {
        counted.EndUpdate(0.02f);
        // The expected frames are those of the seeded run, here written as a rule: multiples of
        // the interval, plus the click's frame.
        EXPECT_EQ(counted.ShouldDrawFrame(), frame % interval == 0 || frame == waited + 1) << frame;
    }

    // A run that records its frame times, and a run on the real clock, draw every frame.
    TRunSwitches recorded("game --seed=1 --frame-times=frames.txt --script=" + path, 5);
    TRunSwitches realClock("game --script=" + path, 5);
    // The script is the same as before, so the waited frames would be skipped here too if
    // recording frame times or running without a seed or frame count did not prevent it.
    for (long frame = 1; frame <= waited + 1; ++frame) {
        recorded.EndUpdate(0.02f);
        realClock.EndUpdate(0.02f);
        EXPECT_TRUE(recorded.ShouldDrawFrame()) << frame;
        EXPECT_TRUE(realClock.ShouldDrawFrame()) << frame;
    }
}

} // namespace
} // namespace Velt
