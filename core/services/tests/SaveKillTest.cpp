/*
 * Checks that killing a process in the middle of saving leaves preference and score files that
 * still load and agree. Each round forks a child that saves in a loop, waits for a few finished
 * steps over a pipe, kills the child and reads the files back. The files carry over from round to
 * round, so the step number keeps growing.
 */
#include "core/foundation/TDataCipher.h"
#include "core/foundation/TSettings.h"
#include "core/services/THiscoreFile.h"
#include "core/services/TPrefsDB.h"
#include "core/services/TVgHiscores.h"

#include "UserFolderFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace Velt;

namespace {

using VeltTest::kGlobal;
const int kRounds = 6;
const int kMaxStepsBeforeKill = 6;
// A child whose parent went away stops on its own after this many steps.
const int kStepLimit = 100000;

// Saves scores and preferences in a loop, reporting each finished step with one byte on
// the pipe, until it is killed. Every step leaves the two prefs values equal at each
// commit and adds one score.
[[noreturn]] void SaveUntilKilled(int reportPipe)
{
    TPrefsDB prefs(true);
    TVgHiscores scores(true);
    scores.SetContextString(TVgHiscores::kPlayerName, "Ann");
    scores.SetContextString(TVgHiscores::kGameMode, "classic");
    int step = prefs.GetInt("first", 0, kGlobal);
    for (int i = 0; i < kStepLimit; ++i) {
        ++step;
        prefs.SetInt("first", step, kGlobal, false);
        prefs.SetString("name", TString::Printf("player %d", step), 0, false);
        // Only this last write passes true, so the three values are committed together.
        prefs.SetInt("second", step, kGlobal, true);
        scores.AddScore(step, false, TString::Printf("step %d", step));
        // Sent after both saves, so a byte the parent has read vouches for a whole step.
        const char done = 1;
        if (write(reportPipe, &done, 1) != 1)
            break;
    }
    // Leaves without running the exit handlers and static destructors inherited from the test
    // process.
    _exit(0);
}

class SaveKillTest : public VeltTest::UserFolderFixture {};

TEST_F(SaveKillTest, AKilledSaverLeavesWholeValidFiles)
{
    std::mt19937 generator(20261212);
    int stepsSeen = 0;
    for (int round = 0; round < kRounds; ++round) {
        int report[2];
        ASSERT_EQ(0, pipe(report));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            SaveUntilKilled(report[1]);
        }
        // With the parent's copy of the write end closed, read returns 0 if the child dies early
        // instead of blocking for good.
        close(report[1]);
        const int stepsToWait = 1 + int(generator() % kMaxStepsBeforeKill);
        char byte;
        for (int i = 0; i < stepsToWait; ++i)
            ASSERT_EQ(1, read(report[0], &byte, 1)) << "round " << round;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(report[0]);
        stepsSeen += stepsToWait;

        TPrefsDB prefs(true);
        // The two defaults differ, so values missing from the file cannot pass as equal.
        const int first = prefs.GetInt("first", -1, kGlobal);
        EXPECT_EQ(first, prefs.GetInt("second", -2, kGlobal)) << "round " << round;
        EXPECT_GE(first, stepsSeen) << "round " << round;
        EXPECT_EQ(TString::Printf("player %d", first), prefs.GetString("name", "", 0)) << "round " << round;
        // The child may have committed steps beyond those read from the pipe, and the next child
        // continues from the stored value, so the next lower bound starts there.
        stepsSeen = first;

        TDataCipher cipher(GetSetting("encryptionkey", ""));
        HiscoreData data;
        ASSERT_TRUE(THiscoreFile::Load(cipher, data)) << "round " << round;
        const std::vector<ScoreRow>& rows = data.tables["classic"].GetRows();
        ASSERT_FALSE(rows.empty());
        // The score is added after the preferences are committed. A kill between the two leaves
        // first at 9 and the best score at 8, hence the allowance of one.
        EXPECT_GE(rows.front().score + 1, first) << "the last acknowledged score is there";
        EXPECT_EQ(1, rows.front().rank);
    }
    EXPECT_TRUE(TakeLogLinesWith("HiScores").empty());
    EXPECT_TRUE(TakeLogLinesWith("ERROR").empty());
}

} // namespace
