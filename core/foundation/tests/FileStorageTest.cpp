/*
 * Checks the three storage classes behind the file layer: a read-only view of a block in memory, a
 * growing buffer that is written and read in place, and a disk file. The first two are driven
 * through their own methods; the disk tests also go through OpenFile and the free functions that
 * work on the TFile it returns. Position and end flag carry over from call to call, so the order
 * of steps within a test matters. The handle test changes two things that belong to the whole
 * process, the handle limit and the fatal-problem record, and puts both back.
 */
#include "FileLayerFixture.h"

#include "core/foundation/Log.h"
#include "core/foundation/TFatalProblem.h"
#include "core/foundation/files/TDiskFileData.h"
#include "core/foundation/files/TMemoryFile.h"
#include "core/foundation/files/TStringFileData.h"
#include "testing/StderrCapture.h"

#include <sys/resource.h>

#include <cstring>

using namespace Velt;
using namespace VeltTest;

namespace {

const char kTen[] = "0123456789";

TEST(MemoryFile, ReadsInPiecesUntilTheEnd)
{
    TMemoryFile file;
    ASSERT_TRUE(file.Open(TMemoryFile::MakeBlockName(kTen, 10), kFileRead));
    char buffer[4];
    EXPECT_EQ(4, file.Read(buffer, 4));
    EXPECT_EQ(4, file.Read(buffer, 4));
    // Two reads of 4 leave the position at 8 of 10, so the end is not reached yet; the next read
    // is cut to the 2 bytes left.
    EXPECT_FALSE(file.IsEof());
    EXPECT_EQ(2, file.Read(buffer, 4));
    EXPECT_EQ(0, std::memcmp("89", buffer, 2));
    EXPECT_TRUE(file.IsEof());
    EXPECT_EQ(0, file.Read(buffer, 4));
    EXPECT_EQ(0, file.Read(buffer, -5));
    EXPECT_EQ(10, file.GetSize());
}

TEST(MemoryFile, SeeksStayInsideTheBlock)
{
    TMemoryFile file;
    ASSERT_TRUE(file.Open(TMemoryFile::MakeBlockName(kTen, 10), kFileRead));
    // Each seek starts where the one before it ended, and a target outside 0..10 stops at the
    // nearer end: 10 - 4 gives 6, 6 + 50 stops at 10, 10 - 3 gives 7, and 7 - 20 stops at 0. Rows
    // with kSeekCurrent therefore depend on the rows above them.
    struct Step {
        long offset;
        int origin;
        long expected;
    } steps[] = {
        {3, kSeekSet, 3},
        {2, kSeekCurrent, 5},
        {-4, kSeekEnd, 6},
        {50, kSeekCurrent, 10},
        {-3, kSeekCurrent, 7},
        {-20, kSeekCurrent, 0},
        {-1, kSeekSet, 0},
        {0, kSeekEnd, 10},
    };
    for (const Step& step : steps) {
        file.Seek(step.offset, step.origin);
        EXPECT_EQ(step.expected, file.Tell()) << step.offset << " from " << step.origin;
    }
    char byte = 0;
    file.Seek(4, kSeekSet);
    ASSERT_EQ(1, file.Read(&byte, 1));
    file.UngetByte();
    EXPECT_EQ(4, file.Tell());
    // Stepping back at the start stays at the start.
    file.Seek(0, kSeekSet);
    file.UngetByte();
    EXPECT_EQ(0, file.Tell());
}

TEST(MemoryFile, RefusesWritingAndMalformedNames)
{
    TMemoryFile file;
    TString name = TMemoryFile::MakeBlockName(kTen, 10);
    EXPECT_FALSE(file.Open(name, kFileWrite));
    EXPECT_FALSE(file.Open(name, kFileUpdate));
    TString negativeSize = TMemoryFile::MakeBlockName(kTen, -1);
    // Each text lacks or spoils a part of the name: the marker, the value before the comma or the
    // size after it.
    const char* malformed[] = {"", "&", "&0,5", "&123", "&abc,4", negativeSize.c_str()};
    for (const char* text : malformed)
        EXPECT_FALSE(file.Open(text, kFileRead)) << text;
    // The refused opens leave the object usable, so the same object now opens for reading. Even
    // then nothing can be written and GetBuffer gives null.
    ASSERT_TRUE(file.Open(name, kFileRead));
    EXPECT_EQ(0, file.Write("x", 1));
    EXPECT_EQ(nullptr, file.GetBuffer());
    file.Close();
    char byte;
    EXPECT_EQ(0, file.Read(&byte, 1));
    EXPECT_EQ(0, file.GetSize());
}

TEST(StringFile, OverwritingInsideTheDataGrowsItOnlyPastTheEnd)
{
    TStringFileData file;
    ASSERT_TRUE(file.Open("ignored", kFileWrite));
    EXPECT_FALSE(file.IsEof());
    EXPECT_EQ(3, file.Write("abc", 3));
    // Writing 5 bytes from position 1 replaces "bc" and goes 3 bytes beyond the old end, so the
    // size becomes 1 + 5 = 6 and not 3 + 5 = 8.
    file.Seek(1, kSeekSet);
    EXPECT_EQ(5, file.Write("12345", 5));
    EXPECT_EQ(6, file.GetSize());
    EXPECT_EQ(6, file.Tell());
    EXPECT_EQ(0, std::memcmp("a12345", file.GetBuffer(), 6));
}

TEST(StringFile, ManySmallWritesKeepEveryByte)
{
    TStringFileData file;
    file.Open(TString(), kFileWrite);
    std::string expected;
    // Single-byte writes make the buffer grow many times over; the changing letter shows a byte
    // that was lost or moved on the way.
    for (int i = 0; i < 1000; ++i) {
        char byte = char('a' + i % 26);
        ASSERT_EQ(1, file.Write(&byte, 1));
        expected += byte;
    }
    // Has to be an ASSERT: with a shorter buffer the comparison below would read beyond its end.
    ASSERT_EQ(1000, file.GetSize());
    EXPECT_EQ(0, std::memcmp(expected.data(), file.GetBuffer(), expected.size()));
}

TEST(StringFile, ReadingPastTheEndSetsTheEndFlagAndUngetClearsIt)
{
    TStringFileData file;
    file.Open(TString(), kFileWrite);
    file.Write("wxyz", 4);
    file.Seek(0, kSeekSet);
    char buffer[10];
    EXPECT_EQ(4, file.Read(buffer, 10));
    EXPECT_TRUE(file.IsEof());
    // Goes back from 4 to 3 and clears the flag in the same step, so the last byte can be read
    // again.
    file.UngetByte();
    EXPECT_FALSE(file.IsEof());
    EXPECT_EQ(3, file.Tell());
    EXPECT_EQ(1, file.Read(buffer, 1));
    EXPECT_EQ('z', buffer[0]);

    // A seek past the end stops at the end and leaves the flag as it was; any other seek
    // clears it.
    EXPECT_EQ(0, file.Read(buffer, 1));
    EXPECT_TRUE(file.IsEof());
    file.Seek(10, kSeekSet);
    EXPECT_TRUE(file.IsEof());
    EXPECT_EQ(4, file.Tell());
    // A seek to exactly the end counts as inside the data, so it clears the flag although no byte
    // is left to read.
    file.Seek(0, kSeekEnd);
    EXPECT_FALSE(file.IsEof());
}

TEST(StringFile, CloseDropsTheDataAndReopenStartsEmpty)
{
    TStringFileData file;
    file.Open(TString(), kFileWrite);
    file.Write("data", 4);
    file.Close();
    EXPECT_TRUE(file.IsEof());
    EXPECT_EQ(nullptr, file.GetBuffer());
    EXPECT_EQ(0, file.GetSize());
    // Opening for reading also succeeds without any data: the result is an empty file whose end
    // flag is not set until a read fails.
    ASSERT_TRUE(file.Open(TString(), kFileRead));
    EXPECT_FALSE(file.IsEof());
    EXPECT_EQ(0, file.GetSize());
}

class DiskFile : public FileLayerTest {};

TEST_F(DiskFile, ReadUngetAndEndOfFileFollowTheStream)
{
    WriteTextFile("data.bin", "abc");
    TFile* file = OpenFile("::data.bin", kFileRead);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(3, file->GetSize());
    EXPECT_EQ(0, TellFile(file)); // GetSize puts the position back
    EXPECT_EQ('a', ReadFileChar(file));
    UngetFileByte(file);
    EXPECT_EQ('a', ReadFileChar(file));
    EXPECT_EQ('b', ReadFileChar(file));
    EXPECT_EQ('c', ReadFileChar(file));
    EXPECT_EQ(0, FileEof(file)); // the stream learns of its end only on the next read
    EXPECT_EQ(-1, ReadFileChar(file));
    EXPECT_EQ(1, FileEof(file));
    EXPECT_EQ(-1, ReadFileChar(file));
    // Two back from the end of 3 bytes is position 1, the 'b'; the seek also clears the end flag.
    // The later step of -1 goes from 2 back to 1 and reads 'b' again.
    SeekFile(file, -2, kSeekEnd);
    EXPECT_EQ(0, FileEof(file));
    EXPECT_EQ('b', ReadFileChar(file));
    SeekFile(file, -1, kSeekCurrent);
    EXPECT_EQ('b', ReadFileChar(file));
    SeekFile(file, 0, kSeekSet);
    EXPECT_EQ('a', ReadFileChar(file));
    CloseFile(file);
}

// Out of file handles, the game cannot load what it shows: the run is to end, saying why once.
TEST_F(DiskFile, AProcessOutOfFileHandlesReportsAFatalProblemOnce)
{
    WriteTextFile("f.txt", "hello");
    // The record outlasts a single test, and a problem noted earlier would keep the line expected
    // below from being printed.
    TFatalProblem::Forget();
    StderrCapture errors;
    rlimit limit = {};
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &limit));
    rlimit none = limit;
    // Only the soft limit drops, so the process may raise it again afterwards. At 0 no new handle
    // can be opened, while those already open go on working.
    none.rlim_cur = 0;
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &none));
    TDiskFileData file;
    // Both results are only stored here and checked once the limit is back, so that no check runs
    // while the process cannot open files.
    const bool opened = file.Open("f.txt", kFileRead);
    const bool openedAgain = file.Open("f.txt", kFileRead);
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &limit));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(openedAgain);
    EXPECT_TRUE(TFatalProblem::HasOccurred());
    // Two opens failed, yet exactly one line is expected.
    EXPECT_EQ(
        std::vector<std::string>{"too few file handles: cannot open f.txt: Too many open files; raise the "
                                 "limit of open files (ulimit -n) and start again"},
        errors.Lines());
    TFatalProblem::Forget();

    EXPECT_FALSE(file.Open("missing.txt", kFileRead)) << "a missing file is no fatal problem";
    EXPECT_FALSE(TFatalProblem::HasOccurred());
    // The line is kept for a log yet to open: a log of its own takes it, and goes.
    const TempFolder sink;
    InitLog(sink.Path().c_str());
    InitLog(nullptr);
}

TEST_F(DiskFile, ModesTruncateAppendAndUpdate)
{
    WriteTextFile("f.txt", "hello");
    TDiskFileData file;
    ASSERT_TRUE(file.Open("f.txt", kFileUpdate));
    // Update mode keeps the old content: "EL" replaces the two bytes at 1 and 2, and the rest of
    // "hello" stays.
    file.Seek(1, kSeekSet);
    EXPECT_EQ(2, file.Write("EL", 2));
    file.Close();
    EXPECT_EQ("hELlo", ReadTextFile("f.txt"));

    ASSERT_TRUE(file.Open("f.txt", kFileAppend));
    file.Write("!", 1);
    file.Close();
    EXPECT_EQ("hELlo!", ReadTextFile("f.txt"));

    ASSERT_TRUE(file.Open("f.txt", kFileWrite));
    file.Close();
    EXPECT_EQ("", ReadTextFile("f.txt"));

    // Update needs an existing file; an unknown mode reads.
    EXPECT_FALSE(file.Open("missing.txt", kFileUpdate));
    EXPECT_FALSE(file.Open("missing.txt", 9));
    EXPECT_FALSE(fs::exists("missing.txt"));
    EXPECT_FALSE(file.Open(TString(), kFileWrite));
}

TEST_F(DiskFile, AWriteThatDoesNotReachTheDiskReportsNothingWritten)
{
    // On Linux /dev/full can be opened, but every write to it fails for lack of space. Three bytes
    // would fit into a stream buffer and seem written, so a result of 0 means that Write pushes
    // them out before it reports.
    TDiskFileData file;
    if (!file.Open("/dev/full", kFileWrite))
        GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(0, file.Write("abc", 3));
    file.Close();
}

} // namespace
