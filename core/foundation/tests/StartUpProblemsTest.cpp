/*
 * Checks that trouble met while a program starts is told twice: on standard error at once, and in
 * the log as soon as one opens. Lines reported with no log open are kept in state shared by the
 * whole process, and the next InitLog with a folder writes them out. The fixture therefore empties
 * that store around each test and runs in a temporary working folder, because the loaders use
 * relative paths. The tests put broken or sound files there, run the settings and string loaders,
 * and compare captured standard error with the lines read back from the log.
 */
#include "core/foundation/StartUpProblems.h"

#include "core/foundation/Log.h"
#include "core/foundation/SettingsFile.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TStringTable.h"
#include "testing/ScopedWorkingFolder.h"
#include "testing/StderrCapture.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace Velt;
using VeltTest::StderrCapture;
using VeltTest::TempFolder;

namespace {

// The log of a folder, line by line, without the time stamps.
std::vector<std::string> LogLines(const std::string& folder)
{
    // A folder without a log gives an empty list, since getline fails at once on a stream that did
    // not open. The first test relies on this to show that nothing is written before InitLog.
    std::vector<std::string> lines;
    std::ifstream in(folder + "/logfile.txt");
    std::string line;
    while (std::getline(in, line)) {
        // Only the text up to the first ": " is dropped, so a later one stays: "<stamp>: ERROR:
        // first" becomes "ERROR: first". A line without the separator is kept whole.
        const std::size_t separator = line.find(": ");
        lines.push_back(separator == std::string::npos ? line : line.substr(separator + 2));
    }
    return lines;
}

// Every test begins and ends with no log open and nothing kept.
class StartUpProblemsTest : public ::testing::Test {
protected:
    // Lines kept by an earlier test in the same process would otherwise turn up in this test's
    // log.
    void SetUp() override { DropKeptLines(); }
    void TearDown() override
    {
        // Settings live outside the fixture as well, so a value such as "gamename" would still be
        // there for the next test if it were not cleared.
        DropKeptLines();
        ClearSettings();
    }

    // Opening a log is what hands over the kept lines, so a throwaway log takes them and is closed
    // again. The sink is declared first and so outlives both calls; the log is closed before its
    // folder object goes.
    static void DropKeptLines()
    {
        const TempFolder sink;
        InitLog(sink.Path().c_str());
        InitLog(nullptr);
    }

    // A name ending in "/" makes a folder of that name, with a file in it.
    void WriteFile(const char* name, const std::string& bytes)
    {
        const std::string path(name);
        // The slash at the end asks for a folder where a loader expects a file. The file inside
        // makes it non-empty, so a plain remove could not delete it.
        if (!path.empty() && path.back() == '/') {
            std::filesystem::create_directories(path);
            std::ofstream(path + "inside.txt") << "not the file";
            return;
        }
        // A bare name such as "strings.xml" has an empty parent path, which create_directories
        // cannot take, so "." stands in for it.
        std::filesystem::create_directories(std::filesystem::path(name).parent_path().empty()
                ? std::filesystem::path(".")
                : std::filesystem::path(name).parent_path());
        // Binary mode keeps the bytes exact, which matters for the packed streams and for the size
        // limit.
        std::ofstream(name, std::ios::binary) << bytes;
    }

    // The order of these members matters: the initialiser of the next one reads working.Path(),
    // and members are destroyed in reverse, so the working folder object outlives the one that
    // entered it.
    TempFolder working;
    VeltTest::ScopedWorkingFolder entered{working.Path()};
    TempFolder logFolder;
};

TEST_F(StartUpProblemsTest, LinesReportedBeforeTheLogOpensReachItWhenItOpensOnce)
{
    StderrCapture errors;
    ReportStartUpProblem("ERROR: first");
    ReportStartUpProblem("ERROR: second");
    EXPECT_EQ(errors.Lines(), (std::vector<std::string>{"ERROR: first", "ERROR: second"}));
    EXPECT_TRUE(LogLines(logFolder.Path()).empty());

    // Opening the log is the only step between the empty log above and the two lines below, so the
    // handover must happen inside InitLog, in the order of reporting.
    InitLog(logFolder.Path().c_str());
    EXPECT_EQ(LogLines(logFolder.Path()), (std::vector<std::string>{"ERROR: first", "ERROR: second"}));

    // With the log open a line goes to both at once.
    ReportStartUpProblem("ERROR: third");
    EXPECT_EQ(errors.Lines().size(), 3u);
    EXPECT_EQ(LogLines(logFolder.Path()),
        (std::vector<std::string>{"ERROR: first", "ERROR: second", "ERROR: third"}));

    // A log opened again does not get the handed-over lines a second time.
    InitLog(logFolder.Path().c_str());
    // The log now holds this line alone. That proves two things: opening starts the file afresh,
    // as "ERROR: third" is gone too, and the handover emptied the store.
    LogMessage("next run");
    EXPECT_EQ(LogLines(logFolder.Path()), std::vector<std::string>{"next run"});
    InitLog(nullptr);
}

// Each broken file of a start-up gives one line naming the file and the reason, on standard
// error at once and in the log when it opens.
TEST_F(StartUpProblemsTest, BrokenStartUpFilesAreReportedWithTheirReason)
{
    // Well-formed XML whose only flaw is its depth: 300 nested elements inside the root pass the
    // limit of 256 levels named in the expected message.
    std::string nested = "<settings>";
    for (int i = 0; i < 300; ++i)
        nested += "<a>";
    for (int i = 0; i < 300; ++i)
        nested += "</a>";
    nested += "</settings>";

    const std::string workbook
        = "<Workbook><Row><Cell><Data>HI</Data></Cell><Cell><Data>Hello</Data></Cell></Row>"
          "</Workbook>";
    // zlib's compress uses packedSize both ways: going in it is the room in the buffer, coming out
    // the bytes written. compressBound gives enough room for the worst case, and the resize below
    // cuts off the unused end.
    std::string packedStream(compressBound(uLong(workbook.size())), '\0');
    uLongf packedSize = uLongf(packedStream.size());
    compress(reinterpret_cast<Bytef*>(&packedStream[0]), &packedSize,
        reinterpret_cast<const Bytef*>(workbook.data()), uLong(workbook.size()));
    packedStream.resize(packedSize);
    // XOR with a non-zero value is sure to change a byte. The damage sits in the middle of the
    // stream, so the header and the lengths stay right and only unpacking can notice it.
    std::string damagedStream = packedStream;
    damagedStream[damagedStream.size() / 2] ^= 0x55;
    damagedStream[damagedStream.size() / 2 + 1] ^= 0x55;
    // Builds a packed file: the four letters, the packed size and the plain size as 32-bit numbers
    // with the low byte first, then the stream. A size of 300 (0x12C) is written as 2C 01 00 00.
    const auto packed = [](const std::string& stream, std::uint32_t plainSize) {
        const std::uint32_t size = std::uint32_t(stream.size());
        std::string file = "ZXML";
        for (std::uint32_t value : {size, plainSize})
            for (int shift = 0; shift < 32; shift += 8)
                file += char((value >> shift) & 0xFF);
        return file + stream;
    };

    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        std::vector<std::string> expected; // parts of the one line, in order
    };
    // The size case is exactly one byte over: the two tags take 10 + 11 = 21 bytes and the filling
    // is the limit less 20, which makes 1048576 + 1 = 1048577. The UTF-16 text is given its length
    // of 10 because it contains zero bytes, at which a plain literal would end. The file cut short
    // stops after "Hel", inside its first row, hence 0 whole rows.
    const Case cases[] = {
        {"settings that do not parse", "assets/settings.xml", "<settings>\n<a>1</b>\n</settings>",
            {"ERROR: settings file assets/settings.xml does not parse: ", " at line 2",
                "; no settings are read from it"}},
        {"settings nested too deep", "assets/settings.xml", nested,
            {"ERROR: settings file assets/settings.xml nests elements deeper than 256 levels"}},
        {"settings one byte too large", "assets/settings.xml",
            "<settings>" + std::string(kMaxSettingsFileBytes - 20, ' ') + "</settings>",
            {"ERROR: settings file assets/settings.xml is too large (1048577 bytes, at most 1048576)"}},
        {"strings without rows", "strings.xml", "<Workbook>\n</Workbook>",
            {"ERROR: string file ::strings.xml holds no row with a label", "it adds no strings"}},
        {"strings in UTF-16", "strings.xml", std::string("<\0R\0o\0w\0>\0", 10),
            {"ERROR: string file ::strings.xml holds no row with a label"}},
        {"strings with a damaged header", "strings.xml", "ZXML\x10",
            {"ERROR: string file ::strings.xml does not unpack: its \"ZXML\" header is damaged"}},
        {"strings with a damaged stream", "strings.xml",
            packed(damagedStream, std::uint32_t(workbook.size())),
            {"ERROR: string file ::strings.xml does not unpack: zlib reports \"", "only the ",
                " rows before the damage are loaded"}},
        {"strings in an encoding not read", "strings.xml",
            "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n" + workbook,
            {"ERROR: string file ::strings.xml declares the encoding \"Shift_JIS\", which is not read",
                "its strings are not loaded"}},
        {"strings cut short", "strings.xml", workbook.substr(0, workbook.find("Hello") + 3),
            {"ERROR: string file ::strings.xml ends before its closing \"</Workbook>\" (the file is cut "
             "short); only the 0 whole rows before the cut are loaded"}},
        {"settings that are a folder", "assets/settings.xml/", "",
            {"ERROR: settings file assets/settings.xml is a folder, not a file;",
                " no settings are read from it"}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // With both inputs gone before the next is written, a single broken file is present in
        // each round. The other loader then finds no file at all, and the count of one line below
        // shows that a missing file is not reported.
        std::filesystem::remove_all("assets");
        std::filesystem::remove("strings.xml");
        WriteFile(item.file, item.bytes);

        StderrCapture errors;
        LoadSettingsXml();
        TStringTable table;
        table.LoadStringTable("::strings.xml");
        const std::vector<std::string> errorLines = errors.Lines();
        // This must be an ASSERT: with no line captured, errorLines[0] below would read past the
        // end of the vector.
        ASSERT_EQ(errorLines.size(), 1u);
        std::size_t at = 0;
        for (const std::string& part : item.expected) {
            // The search resumes where the previous part was found, which enforces the order. Once
            // a part is missing, the position is npos and the parts after it fail too.
            at = errorLines[0].find(part, at);
            EXPECT_NE(at, std::string::npos) << errorLines[0] << "\nlacks: " << part;
        }

        // Opening the same folder again starts a new log, so it holds just the line kept in this
        // round. Closing it lets the next round's problem be kept again instead of being written
        // at once.
        InitLog(logFolder.Path().c_str());
        EXPECT_EQ(LogLines(logFolder.Path()), errorLines);
        InitLog(nullptr);
    }
}

// The game goes on without a log; the user learns why, and a folder in the log's place is
// left as it was, even an empty one.
TEST_F(StartUpProblemsTest, ALogThatCannotBeWrittenIsReported)
{
    // A plain file used as a parent folder: creating "plainfile/user" has to fail with "Not a
    // directory".
    WriteFile("plainfile", "not a folder");
    WriteFile("full/logfile.txt/", "");
    // The empty folder is a case of its own because a simple remove succeeds on an empty folder,
    // so a log that clears its old file that way would delete it.
    std::filesystem::create_directories("empty/logfile.txt");
    const std::string base = working.Path() + "/";
    struct Case {
        const char* name;
        std::string folder;
        std::string expected;
    };
    const Case cases[] = {
        {"a log folder that cannot be made", base + "plainfile/user",
            "ERROR: cannot create the log folder " + base + "plainfile/user"
                + ": Not a directory; no log file will be written"},
        {"a folder in the log file's place", base + "full",
            "ERROR: cannot write the log file " + base + "full/logfile.txt"
                + ": Is a directory; no log file will be written"},
        {"an empty folder in the log file's place", base + "empty",
            "ERROR: cannot write the log file " + base + "empty/logfile.txt"
                + ": Is a directory; no log file will be written"},
    };
    for (const Case& c : cases) {
        StderrCapture errors;
        InitLog(c.folder.c_str());
        // Closing after a failed opening must add no message, as a single line is expected for
        // both calls.
        InitLog(nullptr);
        EXPECT_EQ(errors.Lines(), std::vector<std::string>{c.expected}) << c.name;
    }
    EXPECT_TRUE(std::filesystem::is_directory("empty/logfile.txt"));
    EXPECT_TRUE(std::filesystem::exists("full/logfile.txt/inside.txt"));
}

// The counterpart of the broken cases: sound files are loaded with both outputs staying empty, and
// the setting read back shows that the silence is not due to the file being skipped.
TEST_F(StartUpProblemsTest, ANormalStartWritesNothingToStandardError)
{
    WriteFile("assets/settings.xml", "<settings><gamename>Sudsby</gamename></settings>");
    WriteFile("strings.xml",
        "<Workbook><Row><Cell><Data>HI</Data></Cell><Cell><Data>Hello</Data></Cell></Row></Workbook>");
    StderrCapture errors;
    LoadSettingsXml();
    TStringTable table;
    EXPECT_TRUE(table.LoadStringTable("::strings.xml"));
    InitLog(logFolder.Path().c_str());
    InitLog(nullptr);
    EXPECT_EQ(GetSetting("gamename", ""), "Sudsby");
    EXPECT_TRUE(errors.Lines().empty());
    EXPECT_TRUE(LogLines(logFolder.Path()).empty());
}

} // namespace
