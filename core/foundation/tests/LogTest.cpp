/*
 * Writes messages through the log's public functions and reads the file back to check its exact
 * bytes. The log is one state for the whole process: InitLog chooses the folder and starts an
 * empty file, LogMessage adds at the current position, and InitLog with null turns logging off.
 * The fixture does the first and the last around each test. The tests cover the line format, the
 * wrap back to the middle of the file, two threads, unusable folders and the handle that is kept
 * open.
 */
#include "core/foundation/Log.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using Velt::GetLogPath;
using Velt::InitLog;
using Velt::LogMessage;
using Velt::TString;

namespace {

// A line wraps only when the write position is already beyond this value; at exactly 102400 it is
// still appended.
const std::size_t kThreshold = 102400;
// Half the threshold: the bytes before this offset, from the start of the run, survive every wrap.
const std::size_t kRestart = 51200;
const std::string kBanner = "\n\n\n\n ****************** LOG WRAP AROUND ******************\n\n\n\n";
// "Www Mmm dd hh:mm:ss yyyy: " in front of every message.
const std::size_t kTimePrefixLength = 26;

// Binary mode keeps the offsets exact. A file that cannot be opened also gives an empty string, so
// an empty result does not prove that the file exists.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// A fresh folder per test (tests run as separate processes in parallel); the log's own
// folder is created by InitLog inside it.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { InitLog(m_folder.c_str()); }
    // Runs before the members are destroyed, so the log is shut while m_temp still exists.
    void TearDown() override { InitLog(nullptr); }

    std::string LogFile() const { return m_folder + "/logfile.txt"; }
    std::string ReadLog() const { return ReadFile(LogFile()); }

    // A message whose whole line (time prefix and line end included) is `lineLength` bytes.
    static std::string MessageForLine(std::size_t lineLength, char fill)
    {
        // The length must be at least 27, or the unsigned subtraction wraps round. A line of 100
        // bytes gets 100 - 26 - 1 = 73 fill characters.
        return std::string(lineLength - kTimePrefixLength - 1, fill);
    }

    // The order of these three matters: members are initialised as declared, and each path is
    // built from the member above it.
    const VeltTest::TempFolder m_temp;
    const std::string m_root = m_temp.Path();
    const std::string m_folder = m_root + "/user";
};

} // namespace

TEST_F(LogTest, WritesOneTimeStampedLinePerCall)
{
    EXPECT_EQ(TString(LogFile().c_str()), GetLogPath());
    LogMessage("ERROR: first");
    LogMessage("second line");

    const std::regex expected(
        "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}: ERROR: first\n"
        "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}: second line\n");
    // A match must cover the whole file, so a stray byte before, between or after the two lines
    // fails too.
    EXPECT_TRUE(std::regex_match(ReadLog(), expected)) << ReadLog();
}

TEST_F(LogTest, InitDeletesTheLogOfThePreviousRun)
{
    LogMessage("from the previous run");
    InitLog(m_folder.c_str());
    EXPECT_EQ("", ReadLog()) << "nothing of the previous run is left";
    LogMessage("new run");
    const std::string log = ReadLog();
    // The size is 26 + 8 = 34 bytes, which shows that writing began again at position 0.
    EXPECT_EQ(kTimePrefixLength + std::string("new run\n").size(), log.size());
}

TEST_F(LogTest, RingWrapsAfterTheThresholdAndKeepsTheFirstHalf)
{
    // 1024 lines of 100 bytes put the write position at exactly 102400.
    for (int i = 0; i < 1024; ++i)
        LogMessage(MessageForLine(100, static_cast<char>('a' + i % 26)).c_str());
    const std::string full = ReadLog();
    ASSERT_EQ(kThreshold, full.size());

    // At exactly the threshold the line is still appended in place.
    LogMessage("still appended");
    std::string log = ReadLog();
    ASSERT_EQ(full, log.substr(0, kThreshold));
    // The message text sits behind its time prefix, at 102400 + 26 = 102426; the file then ends at
    // 102441.
    EXPECT_EQ(kThreshold + kTimePrefixLength, log.find("still appended\n"));
    const std::size_t grownSize = log.size();

    // The next line wraps behind the banner at 51200; nothing is truncated.
    LogMessage("after the wrap");
    log = ReadLog();
    // The wrapped line overwrites old bytes in the middle, so the file neither grows nor shrinks.
    EXPECT_EQ(grownSize, log.size());
    EXPECT_EQ(full.substr(0, kRestart), log.substr(0, kRestart));
    EXPECT_EQ(kBanner, log.substr(kRestart, kBanner.size()));
    const std::size_t wrappedLine = kRestart + kBanner.size();
    EXPECT_EQ(wrappedLine + kTimePrefixLength, log.find("after the wrap\n"));

    // Writing goes on right after the wrapped line.
    LogMessage("next");
    log = ReadLog();
    // The wrapped line takes 26 + 15 = 41 bytes, counted from the end of the banner.
    const std::size_t nextLine = wrappedLine + kTimePrefixLength + std::string("after the wrap\n").size();
    EXPECT_EQ(nextLine + kTimePrefixLength, log.find("next\n"));
    EXPECT_EQ(full.substr(0, kRestart), log.substr(0, kRestart));
}

TEST_F(LogTest, LinesFromTwoThreadsStayWhole)
{
    // Each line is 69 bytes long, so 600 of them make 41400 bytes and stay well below the
    // threshold; a wrap would overwrite lines that are counted below.
    const int kLinesPerThread = 300;
    auto writer = [&](char id) {
        for (int i = 0; i < kLinesPerThread; ++i)
            LogMessage(TString::Format("thread %c line %04d payload-payload-payload", id, i));
    };
    std::thread a(writer, 'A');
    std::thread b(writer, 'B');
    a.join();
    b.join();

    std::istringstream log(ReadLog());
    const std::regex expected(".{24}: thread ([AB]) line ([0-9]{4}) payload-payload-payload");
    std::set<std::string> seen;
    std::string line;
    while (std::getline(log, line)) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, expected)) << line;
        // The pair of thread and number is unique, so a line written twice fails here, and a lost
        // one shows in the count of 600 at the end.
        EXPECT_TRUE(seen.insert(match[1].str() + match[2].str()).second) << line;
    }
    EXPECT_EQ(static_cast<std::size_t>(2 * kLinesPerThread), seen.size());
}

TEST_F(LogTest, MemoryLimitArgumentLeavesPathAndPositionAlone)
{
    LogMessage("one");
    // An argument of this form is a setting and not a folder, with or without a value, so the log
    // must not start afresh.
    for (const char* argument : {"__MEMORYMAX__=512", "__MEMORYMAX__"}) {
        SCOPED_TRACE(argument);
        InitLog(argument);
        EXPECT_EQ(TString(LogFile().c_str()), GetLogPath());
    }
    LogMessage("two");
    const std::string log = ReadLog();
    EXPECT_EQ(kTimePrefixLength, log.find("one\n"));
    // "one" with its line end takes 26 + 4 bytes, and the second prefix 26 more, so "two" starts
    // at 56.
    EXPECT_EQ(2 * kTimePrefixLength + 4, log.find("two\n"));
}

TEST_F(LogTest, LinesAreDroppedQuietlyWithoutAUsableFolder)
{
    InitLog(nullptr);
    EXPECT_TRUE(GetLogPath().IsEmpty());
    LogMessage("nowhere");
    EXPECT_EQ("", ReadLog());

    InitLog("");
    EXPECT_TRUE(GetLogPath().IsEmpty());

    // Two missing levels: only one is created, so the file cannot be opened.
    const std::string deep = m_root + "/missing/user";
    InitLog(deep.c_str());
    LogMessage("lost");
    EXPECT_FALSE(std::ifstream(deep + "/logfile.txt").good());
}

// The log writes into the file that InitLog made, as long as the run lasts.
TEST_F(LogTest, LinesGoOnIntoTheFileMadeAtStartWhenALinkTakesItsPlace)
{
    LogMessage("before");
    const std::string moved = m_root + "/moved-log.txt";
    const std::string target = m_root + "/someone-elses-file";
    std::ofstream(target).close();
    ASSERT_EQ(0, std::rename(LogFile().c_str(), moved.c_str()));
    // The log's name now leads to another file. A log that opened its file by name for every line
    // would write into that one.
    ASSERT_EQ(0, symlink(target.c_str(), LogFile().c_str()));
    LogMessage("after");
    EXPECT_EQ("", ReadFile(target));
    EXPECT_NE(std::string::npos, ReadFile(moved).find("after\n"));
}

TEST_F(LogTest, LinesNeedNoFileHandleOfTheirOwn)
{
    rlimit limit = {};
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &limit));
    rlimit none = limit;
    // With a soft limit of 0 a new handle cannot be had, so the line arrives only through the one
    // the log holds already. The file is read back after the limit is restored, as reading needs a
    // handle itself.
    none.rlim_cur = 0;
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &none));
    LogMessage("without a handle");
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &limit));
    EXPECT_NE(std::string::npos, ReadLog().find("without a handle\n"));
}
