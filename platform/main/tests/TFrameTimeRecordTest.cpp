/*
 * Feeds the frame-time record scripted clock readings and compares the file it writes, line by
 * line, with the expected text. Further tests cover a path that cannot be opened and the real
 * thread clocks. A frame's line can be completed only when the next frame starts or the record is
 * finished, which fixes the order of frames and marks in the file.
 */
#include "platform/main/TFrameTimeRecord.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Velt {
namespace {

std::string Contents(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A clock that answers the given readings in turn (the last one from then on).
TFrameTimeRecord::TClockReader Readings(std::vector<TFrameTimeRecord::TTimes> readings)
{
    // The position is shared by all copies of the returned function, so a copied reader goes on
    // where the other stopped. At least one reading is needed, because size() - 1 wraps on an
    // empty list.
    auto next = std::make_shared<std::size_t>(0);
    return [readings, next] {
        const TFrameTimeRecord::TTimes times = readings[std::min(*next, readings.size() - 1)];
        ++*next;
        return times;
    };
}

TEST(TFrameTimeRecordTest, EachFrameRunsFromItsUpdateToTheNextAndAMarkFollowsItsFrame)
{
    VeltTest::TempFolder folder;
    const std::string path = folder.Path() + "/frames.txt";
    {
        // Three frame starts and the finish use one reading each. Frame 1 runs from 1.000 to 1.010
        // s of processor time and 50.000 to 50.012 s of wall time, giving 10 and 12 ms; frame 3 is
        // closed by Finish, giving 30 and 30.
        TFrameTimeRecord record([path] { return path; },
            Readings({{1.0, 50.0}, {1.010, 50.012}, {1.015, 50.020}, {1.045, 50.050}}));
        // A mark made before any frame waits and comes out after the line of frame 1. The 20 and 3
        // device draws of that frame add up to 23, and the space in "news page" becomes an
        // underscore, which keeps the columns apart.
        record.Mark("before");
        record.StartFrame(1);
        record.MarkDrawn();
        record.AddDeviceDraws(20);
        record.AddDeviceDraws(3);
        record.Mark("news page");
        record.StartFrame(2);
        record.StartFrame(3);
        record.MarkDrawn();
        record.AddDeviceDraws(7);
        record.Mark("day");
        record.Finish();
        // Nothing is written after the end.
        record.StartFrame(4);
        record.Finish();
    }
    EXPECT_EQ("# frame cpu_ms wall_ms drawn device_draws\n"
              "1 10.000 12.000 1 23\n"
              "mark before\n"
              "mark news_page\n"
              "2 5.000 8.000 0 0\n"
              "3 30.000 30.000 1 7\n"
              "mark day\n",
        Contents(path));
}

TEST(TFrameTimeRecordTest, AFileThatCannotBeWrittenIsReportedOnceAndTheRunGoesOn)
{
    VeltTest::TempFolder folder;
    // The folder "missing" is never created, so opening the file fails.
    const std::string path = folder.Path() + "/missing/frames.txt";
    int asked = 0;
    testing::internal::CaptureStderr();
    {
        TFrameTimeRecord record([path, &asked] {
            ++asked;
            return path;
        });
        for (long frame = 1; frame <= 3; ++frame) {
            record.StartFrame(frame);
            record.MarkDrawn();
        }
        record.Mark("day");
    }
    EXPECT_EQ("the frame-time record cannot be written to \"" + path + "\"\n",
        testing::internal::GetCapturedStderr());
    // The path is asked for once, so the failed opening is not tried again on each frame.
    EXPECT_EQ(1, asked);
}

TEST(TFrameTimeRecordTest, TheClocksReadMoveOnWithWork)
{
    const TFrameTimeRecord::TTimes before = TFrameTimeRecord::ReadThreadTimes();
    // Volatile keeps the compiler from dropping the loop, so processor time really is spent
    // between the two readings.
    volatile double sink = 0.0;
    for (int i = 0; i < 2000000; ++i) {
        sink = sink + double(i) * 0.5;
    }
    const TFrameTimeRecord::TTimes after = TFrameTimeRecord::ReadThreadTimes();
    EXPECT_GT(after.cpuSeconds, before.cpuSeconds);
    EXPECT_GE(after.wallSeconds, before.wallSeconds);
}

} // namespace
} // namespace Velt
