/*
 * Drives the metrics handler with key and value pairs, as a game would send them, and checks the
 * lines it appends and the play time it stores. The fixture owns the folder and the clock; Start
 * creates the handler and names the folder, after which Set feeds it pairs. Lines strips the time
 * stamps, so that expectations hold on any day. The last two tests use TMetricsState and the block
 * values directly, without a handler or files.
 */
#include "core/services/TConstValue.h"
#include "core/services/TElapsedTimeValue.h"
#include "core/services/TMetricsState.h"
#include "core/services/TStatusBlock.h"
#include "core/services/TStatusValue.h"
#include "core/services/TVistrelHandler.h"

#include "core/foundation/TSettings.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Velt::TString;

// A metrics handler writing into a fresh folder, on a clock the test moves.
class MetricsFixture : public ::testing::Test {
protected:
    // The handler writes its last lines and the time file on destruction, and takes the device
    // report from the settings, so it has to go before the settings are cleared.
    void TearDown() override
    {
        m_handler.reset();
        Velt::ClearSettings();
    }

    Velt::TMillisecondClock Clock()
    {
        return [this] { return m_now; };
    }

    // Must run before Start to count as earlier play time. The milliseconds are stored low byte
    // first: 25 minutes are 1500000, or 0x16E360, giving the bytes 60 E3 16 00.
    void WriteEarlierMinutes(std::uint32_t minutes)
    {
        const std::uint32_t ms = minutes * 60000;
        const char bytes[4]
            = {char(ms & 0xff), char((ms >> 8) & 0xff), char((ms >> 16) & 0xff), char(ms >> 24)};
        std::ofstream(Path("/time.dat"), std::ios::binary).write(bytes, 4);
    }

    // The handler learns its folder from the "userdatadir" pair and not from its constructor.
    void Start()
    {
        m_handler = std::make_unique<Velt::TVistrelHandler>(Clock());
        Set("userdatadir", m_folder->Path().c_str());
    }

    // Returns whether the handler consumed the pair; false means that it is offered on.
    bool Set(const char* key, const char* value) { return m_handler->OnSetState(key, value); }

    std::string Path(const char* name) const { return m_folder->Path() + name; }

    std::string ReadFile(const char* name) const
    {
        std::ifstream file(Path(name), std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }

    // Every metrics line as "name|rest" with the time stamp taken out; the stamp's play
    // seconds go to seconds when it is not null.
    std::vector<std::string> Lines(std::vector<int>* seconds = nullptr) const
    {
        // The groups are the name, the play seconds and the rest. The rest keeps its leading
        // comma, so a block with values reads "Level|,3,2" and one without reads "One|".
        static const std::regex kLine(R"(^([^,]*),\d\d\.\d\d\.\d{4},\d\d:\d\d:\d\d,(\d+)(.*)$)");
        std::vector<std::string> lines;
        std::string all = ReadFile("/metrics.txt");
        std::size_t start = 0;
        for (std::size_t end; (end = all.find("\r\n", start)) != std::string::npos; start = end + 2) {
            const std::string line = all.substr(start, end - start);
            std::smatch match;
            if (!std::regex_match(line, match, kLine)) {
                // Kept in the result, so a line of the wrong form fails the comparison instead of
                // vanishing.
                lines.push_back("malformed: " + line);
                continue;
            }
            lines.push_back(match[1].str() + "|" + match[3].str());
            if (seconds != nullptr) {
                seconds->push_back(std::stoi(match[2].str()));
            }
        }
        // After the last full line start stands just past its CR LF, which is the end of the file
        // unless an unfinished line follows.
        EXPECT_EQ(all.size(), start) << "text after the last CR LF";
        return lines;
    }

    std::unique_ptr<VeltTest::TempFolder> m_folder = std::make_unique<VeltTest::TempFolder>();
    std::uint32_t m_now = 100000;
    std::unique_ptr<Velt::TVistrelHandler> m_handler;
};

// The clock moves by advanceMs before the pair is sent.
struct Step {
    std::uint32_t advanceMs;
    const char* key;
    const char* value;
};

struct SequenceCase {
    const char* name;
    std::uint32_t earlierMinutes;
    std::vector<Step> steps;
    std::vector<std::string> expected;
};

TEST_F(MetricsFixture, SpecSequencesWriteTheirBlocksWhenDue)
{
    // In the first case the timer runs for 2500 ms and is written as 2 whole seconds, and the
    // state that was never set gives an empty quoted value. In the second, 25 earlier minutes and
    // 5 of this run reach the threshold of 30 exactly with the last 1 ms step. With 40 earlier
    // minutes the same block is past its time and never written. In the last case both blocks fall
    // due in one jump and come out by threshold, not by the order in which they were defined.
    const SequenceCase cases[] = {
        {"status block written at its end pair", 0,
            {{0, "level", "3"}, {0, "play", "1"}, {0, "begin-status", "Level"}, {0, "add-state", "level"},
                {0, "add-timer", "play"}, {0, "add-value", "x"}, {0, "add-state", "never"},
                {2500, "end-status", ""}},
            {"Level|,3,2,\"x\",\"\""}},
        {"elapsed block due after the fifth minute of this run", 25,
            {{0, "begin-elapsed-30", "HalfHour"}, {0, "add-value", "7"}, {0, "end-elapsed", ""},
                {4 * 60000, "anything", "1"}, {60000 - 1, "anything", "2"}, {1, "anything", "3"}},
            {"HalfHour|,7"}},
        {"elapsed block already past is skipped", 40,
            {{0, "begin-elapsed-30", "HalfHour"}, {0, "add-value", "7"}, {0, "end-elapsed", ""},
                {60000, "anything", "1"}},
            {}},
        {"bad threshold is an error line", 0,
            {{0, "begin-elapsed-x", "Broken"}, {0, "begin-elapsed-0", "Zero"}},
            {"TVistrelHandlerError|,\"Incorrect time value in: begin-elapsed-x\"",
                "TVistrelHandlerError|,\"Incorrect time value in: begin-elapsed-0\""}},
        {"two elapsed blocks in threshold order", 0,
            {{0, "begin-elapsed-2", "Two"}, {0, "end-", ""}, {0, "begin-elapsed-1", "One"}, {0, "end-", ""},
                {3 * 60000, "anything", "1"}},
            {"One|", "Two|"}},
    };
    for (const SequenceCase& item : cases) {
        SCOPED_TRACE(item.name);
        m_folder = std::make_unique<VeltTest::TempFolder>();
        m_now = 100000;
        WriteEarlierMinutes(item.earlierMinutes);
        Start();
        for (const Step& step : item.steps) {
            m_now += step.advanceMs;
            Set(step.key, step.value);
        }
        EXPECT_EQ(item.expected, Lines());
        // The handler writes its time file when destroyed, so it goes while its folder still
        // exists; the next round replaces the folder.
        m_handler.reset();
    }
}

TEST_F(MetricsFixture, SpecPairsAreConsumedAndStatesAreOfferedOn)
{
    Start();
    EXPECT_FALSE(Set("level", "1"));
    EXPECT_TRUE(Set("begin-session", "Run"));
    // The same key was passed on two lines above; inside an open block it is consumed.
    EXPECT_TRUE(Set("level", "ignored inside a block"));
    EXPECT_TRUE(Set("end-session", ""));
    EXPECT_FALSE(Set("add-value", "outside a block"));
    // A threshold that cannot be read still counts as handled, although it opens no usable block.
    EXPECT_TRUE(Set("begin-elapsed-x", "Broken"));
}

TEST_F(MetricsFixture, RunBlocksAreWrittenOnceAtShutdownAndGrowWhenReopened)
{
    Start();
    Set("score", "12");
    Set("begin-session", "Run");
    Set("add-state", "score");
    Set("end-session", "");
    Set("begin-session", "Run");
    Set("add-value", "more");
    Set("end-session", "");
    Set("begin-session", "Alpha");
    Set("end-session", "");
    // Closing a session block writes nothing; the lines wait for Shutdown.
    EXPECT_TRUE(Lines().empty());
    Set("score", "15");
    m_handler->Shutdown();
    EXPECT_TRUE(m_handler->shutDown);
    // The second "Run" adds to the first instead of replacing it. The score is 15 and not 12,
    // because states are looked up at writing time. Alpha comes first although it was opened last.
    EXPECT_EQ((std::vector<std::string>{"Alpha|", "Run|,15,\"more\""}), Lines());
}

TEST_F(MetricsFixture, TimersAccumulateAcrossStopsAndAreQueriedInMilliseconds)
{
    Start();
    Set("play", "1");
    m_now += 2000;
    Set("play", "0");
    m_now += 10000;
    Set("play", "1");
    m_now += 3000;
    Set("play", "0");
    // 2000 and 3000 ms are added up, and the 10000 ms while stopped do not count. The number is
    // right-aligned to twelve characters.
    EXPECT_STREQ("        5000", m_handler->FilterState("elapsed-time-play", "ignored"));
    // "restart" drops the 5000 ms gathered so far and runs on from zero.
    Set("play", "restart");
    m_now += 250;
    EXPECT_STREQ("         250", m_handler->FilterState("elapsed-time-play", "ignored"));
    Set("elapsed-time-idle", "4000");
    EXPECT_STREQ("        4000", m_handler->FilterState("elapsed-time-idle", "x"));
    // An unknown timer reads as zero and not as the given default; the default comes back only for
    // keys that are not timers, as in the next check.
    EXPECT_STREQ("           0", m_handler->FilterState("elapsed-time-unknown", "x"));
    EXPECT_STREQ("kept", m_handler->FilterState("level", "kept"));
}

TEST_F(MetricsFixture, TimeFileCarriesPlayTimeAcrossRuns)
{
    WriteEarlierMinutes(2);
    Start();
    m_now += 1500;
    m_handler.reset();
    const std::string bytes = ReadFile("/time.dat");
    ASSERT_EQ(4u, bytes.size());
    // 121500 ms: the earlier two minutes plus this run's 1.5 seconds.
    const std::uint32_t expected = 2 * 60000 + 1500;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ((expected >> (8 * i)) & 0xff, static_cast<unsigned char>(bytes[i])) << i;
    }

    Start();
    Set("begin-status", "S");
    m_now += 1000;
    Set("end-status", "");
    std::vector<int> seconds;
    Lines(&seconds);
    // The second run adds 1000 ms to the stored 121500, and 122500 ms are stamped as 122 whole
    // seconds.
    EXPECT_EQ((std::vector<int>{122}), seconds);
}

TEST_F(MetricsFixture, OutputFileNameGetsALeadingSlashAndUnknownFoldersDropLines)
{
    Start();
    Set("outputfile", "other.txt");
    Set("begin-status", "S");
    Set("end-status", "");
    // ReadFile gives an empty text for a missing file too, so this holds whether or not the
    // default file was created.
    EXPECT_EQ(0u, ReadFile("/metrics.txt").size());
    EXPECT_NE(std::string::npos, ReadFile("/other.txt").find("S,"));

    // The folder does not exist. Nothing is checked afterwards; the calls just have to return
    // without failing.
    Set("userdatadir", (m_folder->Path() + "/missing/folder").c_str());
    Set("begin-status", "Dropped");
    Set("end-status", "");
}

TEST_F(MetricsFixture, DestructionWritesTheComputerLinesFromTheDeviceReport)
{
    // Set before the handler exists, as its destruction turns this report into lines: element
    // names form the first line and their texts the second. The empty Memory element keeps its
    // place as an empty value.
    Velt::SetSetting(
        "specs", "<specs><CardName>Pastel GPU</CardName><Memory/><Language>en, GB</Language></specs>");
    Start();
    EXPECT_EQ(TString(m_folder->Path().c_str()), Velt::GetSetting("collectspecs", ""));
    m_handler.reset();
    EXPECT_EQ(TString(m_folder->Path().c_str()), Velt::GetSetting("getspecs", ""));
    EXPECT_EQ((std::vector<std::string>{"ComputerSpecFields|,\"CardName\",\"Memory\",\"Language\"",
                  "ComputerSpecs|,\"Pastel GPU\",\"\",\"en, GB\""}),
        Lines());
}

TEST(MetricsHandlerTest, NothingIsWrittenBeforeADataFolderIsKnown)
{
    // Without a folder the names alone would point into the root directory. Files of these names
    // may already be there, so their presence is compared before and after instead of being
    // expected absent.
    const bool hadTimeFile = std::ifstream("/time.dat").good();
    const bool hadMetrics = std::ifstream("/metrics.txt").good();
    {
        // The inner scope destroys the handler before the checks, since destruction writes files
        // as well.
        Velt::TVistrelHandler handler([] { return 0u; });
        handler.OnSetState("begin-status", "S");
        handler.OnSetState("end-status", "");
        handler.OnSetState("begin-elapsed-x", "Broken");
    }
    EXPECT_EQ(hadTimeFile, std::ifstream("/time.dat").good());
    EXPECT_EQ(hadMetrics, std::ifstream("/metrics.txt").good());
}

TEST(MetricsStateTest, ValuesAreQuotedUnlessTheyStartWithADigitAndHoldNoComma)
{
    // Inner quotes are doubled in every case, but the outer pair depends on the first character
    // and on commas. So 3 "inch" gets no outer quotes, while -4 does, because it starts with a
    // minus sign.
    const std::pair<const char*, const char*> cases[] = {
        {"012", "012"},
        {"7", "7"},
        {"abc", "\"abc\""},
        {"12,5", "\"12,5\""},
        {"\"quoted\"", "\"\"\"quoted\"\"\""},
        {"3 \"inch\"", "3 \"\"inch\"\""},
        {"", "\"\""},
        {"-4", "\"-4\""},
    };
    for (const auto& item : cases) {
        EXPECT_STREQ(item.second, Velt::TMetricsState::QuoteValue(item.first).c_str()) << item.first;
    }
}

TEST(MetricsStateTest, ValuesEvaluateAgainstTheContextAtEachCall)
{
    std::uint32_t now = 50000;
    Velt::TMetricsState state([&now] { return now; });
    state.RecordValue("level", "4");
    // The prefixed key sets the gathered milliseconds without starting the timer; 2999 ms show as
    // 2 because the seconds are cut, not rounded.
    state.UpdateTimer("elapsed-time-stopped", "2999");
    state.UpdateTimer("elapsed-time-running", "1000");
    state.UpdateTimer("running", "go"); // resumes at 1000 ms accumulated

    Velt::TStatusBlock block("Block");
    block.AddValue(std::make_shared<Velt::TStatusValue>("level"));
    block.AddValue(std::make_shared<Velt::TStatusValue>("never"));
    block.AddValue(std::make_shared<Velt::TElapsedTimeValue>("stopped"));
    block.AddValue(std::make_shared<Velt::TElapsedTimeValue>("running"));
    block.AddValue(std::make_shared<Velt::TElapsedTimeValue>("unknown"));
    block.AddValue(std::make_shared<Velt::TConstValue>("x"));
    const Velt::TStatusBlock copy(block);

    // The running timer stands at 1000 + 1500 = 2500 ms here, shown as 2, and at 3500 ms after the
    // next step, shown as 3. The copied block must give the same kind of result as the original,
    // and the stopped timer stays at 2 throughout.
    now += 1500;
    EXPECT_EQ((std::vector<TString>{"4", "", "2", "2", "0", "x"}), copy.Evaluate(state));
    now += 1000;
    state.RecordValue("level", "5");
    EXPECT_EQ((std::vector<TString>{"5", "", "2", "3", "0", "x"}), block.Evaluate(state));
}

} // namespace
