/*
 * Builds small pack files byte by byte, lets the registry take them in and reads their entries
 * back through the file layer. A test first writes into the assets folder, then calls
 * BuildFileRegistry, and only then opens names; LoadPack loads a single pack again later. Registry
 * and log are shared by the whole process, so the registry is touched directly only under its
 * mutex, and a log is started just before the step whose message is checked. The last test covers
 * the file mapping on its own.
 */
#include "FileLayerFixture.h"

#include "core/foundation/Log.h"
#include "core/foundation/TMutex.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/FileRegistry.h"
#include "core/foundation/files/PackFiles.h"
#include "core/foundation/files/TFileMapHandler.h"
#include "core/foundation/files/TFlatFileMap.h"

#include <cstring>

using namespace Velt;
using namespace VeltTest;

namespace {

class PackFile : public FileLayerTest {
protected:
    void TearDown() override
    {
        // The log file lies below root, so the log is shut before the base class tears down.
        InitLog(nullptr);
        FileLayerTest::TearDown();
    }

    // Starts a fresh log in the temporary folder.
    void StartLog()
    {
        fs::create_directories(root / "log");
        InitLog((root / "log").c_str());
    }

    std::string LogText() const { return ReadTextFile(root / "log/logfile.txt"); }

    static void LoadPack(const char* path)
    {
        // LoadPackFile is handed the shared registry itself, so the lock is held until the pack
        // has been loaded.
        TMutexLock lock(GetFileRegistryMutex(), TMutex::kWaitForever);
        LoadPackFile(GetFileRegistry(), path);
    }

    static int RegisteredCount()
    {
        TMutexLock lock(GetFileRegistryMutex(), TMutex::kWaitForever);
        return GetFileRegistry().GetCount();
    }
};

TEST_F(PackFile, EntriesOpenAsReadOnlyFiles)
{
    WriteTextFile(
        "assets/data.vgp", PackWriter().Add("Scripts/Splash.lua", "splash").Add("empty.txt", "").Build());
    BuildFileRegistry();

    EXPECT_EQ("splash", ReadVirtualFile("scripts/splash.lua"));
    // Entry names match whatever their case, and with or without the leading "assets/".
    EXPECT_EQ("splash", ReadVirtualFile("assets/SCRIPTS/splash.lua"));
    EXPECT_EQ("", ReadVirtualFile("empty.txt"));
    // A resolved name that starts with '@' belongs to a pack entry and not to a loose file.
    EXPECT_EQ('@', ResolveFilePath("scripts/splash.lua", true).c_str()[0]);

    TFile* file = OpenFile("scripts/splash.lua", kFileWrite);
    ASSERT_NE(nullptr, file); // any mode opens, but nothing is written
    EXPECT_EQ(0, WriteFileData(file, "x", 1));
    CloseFile(file);
    EXPECT_EQ("splash", ReadVirtualFile("scripts/splash.lua"));
}

TEST_F(PackFile, LaterSortedPackWinsAndLooseFilesWinOverPacks)
{
    WriteTextFile("assets/a.vgp",
        PackWriter().Add("one.txt", "a1").Add("two.txt", "a2").Add("three.txt", "a3").Build());
    WriteTextFile("assets/b.vgp", PackWriter().Add("two.txt", "b2").Add("three.txt", "b3").Build());
    WriteTextFile("assets/three.txt", "loose");
    BuildFileRegistry();

    // Only a.vgp has one.txt. Both packs have two.txt, and b.vgp, later in sorted order, replaces
    // it; the loose three.txt beats both.
    EXPECT_EQ("a1", ReadVirtualFile("one.txt"));
    EXPECT_EQ("b2", ReadVirtualFile("two.txt"));
    EXPECT_EQ("loose", ReadVirtualFile("three.txt"));
}

TEST_F(PackFile, PackFilesAreFoundByTheirNameAtTheTopOfTheAssetFolder)
{
    WriteTextFile("assets/Extra.vgp.bak", PackWriter().Add("bak.txt", "bak").Build());
    WriteTextFile("assets/Upper.VGP", PackWriter().Add("upper.txt", "upper").Build());
    WriteTextFile("assets/Capital.vgp", PackWriter().Add("capital.txt", "capital").Build());
    WriteTextFile("assets/sub/inner.vgp", PackWriter().Add("inner.txt", "inner").Build());
    BuildFileRegistry();

    EXPECT_EQ("bak", ReadVirtualFile("bak.txt"));         // ".vgp" anywhere in the name
    EXPECT_EQ("capital", ReadVirtualFile("capital.txt")); // capitals in the pack's own name
    EXPECT_EQ("<none>", ReadVirtualFile("upper.txt"));    // the extension is case-sensitive
    EXPECT_EQ("<none>", ReadVirtualFile("inner.txt"));    // only the top of the asset folder
    EXPECT_FALSE(FileExists("sub/inner.txt"));
    EXPECT_TRUE(FileExists("sub/inner.vgp")); // still a loose file there
}

TEST_F(PackFile, EmptyOrNegativeCountsRegisterNothing)
{
    std::string header = "VGPK";
    std::string zero = header;
    PackWriter::AppendUInt32(zero, 0);
    std::string negative = header;
    // Read as a signed number this count is -1.
    PackWriter::AppendUInt32(negative, 0xFFFFFFFF);
    WriteTextFile("assets/zero.vgp", zero + std::string(16, 'z'));
    // The first 8 bytes, magic and count, are replaced, but a whole valid record follows. Only the
    // count keeps x.txt from being registered.
    WriteTextFile("assets/negative.vgp", negative + PackWriter().Add("x.txt", "x").Build().substr(8));
    BuildFileRegistry();
    // Only the two pack files themselves, as loose files.
    EXPECT_EQ(2, RegisteredCount());
}

TEST_F(PackFile, WrongMagicOrUnreadablePackRegistersNothing)
{
    std::string pack = PackWriter().Add("x.txt", "x").Build();
    pack[0] = 'M';
    WriteTextFile("assets/bad.vgp", pack);
    // Three bytes are too few even for the magic.
    WriteTextFile("assets/short.vgp", "VGP");
    BuildFileRegistry();
    // Both files still count as loose files, though neither adds an entry.
    EXPECT_EQ(2, RegisteredCount());
    EXPECT_FALSE(FileExists("x.txt"));
    LoadPack("::assets/missing.vgp");
    EXPECT_EQ(2, RegisteredCount());
}

TEST_F(PackFile, LongestEntryNameIsTakenWhole)
{
    // 251 + 4 = 255 characters, the most that the single length byte of a record can state. The
    // entry after it shows that reading went on at the right place.
    std::string name(251, 'n');
    name += ".txt";
    WriteTextFile("assets/long.vgp", PackWriter().Add(name, "long").Add("next.txt", "next").Build());
    BuildFileRegistry();
    EXPECT_EQ("long", ReadVirtualFile(name.c_str()));
    EXPECT_EQ("next", ReadVirtualFile("next.txt"));
}

TEST_F(PackFile, EntriesPastTheEndAreSkippedAndTheRestLoad)
{
    std::string pack
        = PackWriter().Add("good.txt", "good").Add("bad.txt", "bad!").Add("last.txt", "last").Build();
    // Move bad.txt's offset past the end of the file.
    size_t badRecord = 8 + (1 + 8 + 8);
    // A record is a length byte, the name, a 4-byte offset and a 4-byte size. The one of good.txt
    // takes 17 bytes after the 8-byte header, so bad.txt starts at 25 and its offset field at 25 +
    // 1 + 7 = 33.
    size_t offsetAt = badRecord + 1 + 7;
    std::string patched = pack.substr(0, offsetAt);
    // The entry now starts 2 bytes before the end of the file but is 4 bytes long, so it reaches 2
    // bytes too far.
    PackWriter::AppendUInt32(patched, uint32_t(pack.size() - 2));
    // Skips the 4 bytes of the old offset, which keeps the pack's length and the other entries'
    // offsets valid.
    patched += pack.substr(offsetAt + 4);
    WriteTextFile("assets/p.vgp", patched);
    StartLog();
    BuildFileRegistry();

    EXPECT_NE(std::string::npos, LogText().find("LoadPackFile: skipping bad.txt in ::assets/p.vgp"));
    EXPECT_EQ("good", ReadVirtualFile("good.txt"));
    EXPECT_FALSE(FileExists("bad.txt"));
    EXPECT_EQ("last", ReadVirtualFile("last.txt"));
}

TEST_F(PackFile, ShortDirectoryEndsAtTheLastWholeEntry)
{
    // A count of 1000, one whole record (its data: the magic at offset 0), then half a record.
    std::string pack = "VGPK";
    PackWriter::AppendUInt32(pack, 1000);
    pack += char(5);
    pack += "a.txt";
    PackWriter::AppendUInt32(pack, 0);
    PackWriter::AppendUInt32(pack, 4);
    // This length promises 5 characters, but the file ends after 3.
    pack += char(5);
    pack += "b.t";
    WriteTextFile("assets/cut.vgp", pack);
    StartLog();
    BuildFileRegistry();
    EXPECT_NE(std::string::npos,
        LogText().find("LoadPackFile: the directory of ::assets/cut.vgp ends after 1 of 1000 entries"));
    EXPECT_EQ("VGPK", ReadVirtualFile("a.txt"));
    EXPECT_FALSE(FileExists("b.txt"));
    EXPECT_EQ(2, RegisteredCount()); // a.txt and the pack file itself
}

TEST_F(PackFile, ReadingInPiecesSetsTheEndFlagOnlyAfterTheEnd)
{
    // The neighbours "xx" and "yy" would show up in the results if a read crossed either edge of
    // the entry.
    WriteTextFile("assets/p.vgp",
        PackWriter().Add("before.txt", "xx").Add("e.txt", "abcdef").Add("after", "yy").Build());
    BuildFileRegistry();
    TFile* file = OpenFile("e.txt", kFileRead);
    ASSERT_NE(nullptr, file);
    char buffer[8];
    EXPECT_EQ(6, file->GetSize());
    EXPECT_EQ(4, ReadFileData(file, buffer, 4));
    EXPECT_EQ(2, ReadFileData(file, buffer, 2));
    EXPECT_EQ(0, std::memcmp("ef", buffer, 2));
    // 4 + 2 bytes reach the end exactly, and that alone does not set the flag; the next read,
    // which gets nothing, does.
    EXPECT_EQ(0, FileEof(file));
    EXPECT_EQ(0, ReadFileData(file, buffer, 1));
    EXPECT_EQ(1, FileEof(file));
    UngetFileByte(file);
    EXPECT_EQ(0, FileEof(file));
    EXPECT_EQ('f', ReadFileChar(file));

    // 6 - 3 = 3, so 3 bytes are left although 8 are asked for.
    SeekFile(file, -3, kSeekEnd);
    EXPECT_EQ(3, ReadFileData(file, buffer, 8)); // never beyond the entry
    EXPECT_EQ(0, std::memcmp("def", buffer, 3));
    SeekFile(file, 100, kSeekCurrent);
    EXPECT_EQ(6, TellFile(file));
    SeekFile(file, -100, kSeekCurrent);
    EXPECT_EQ(0, TellFile(file));
    CloseFile(file);
}

TEST_F(PackFile, MalformedOrOutOfRangeEntryNamesDoNotOpen)
{
    WriteTextFile("assets/p.vgp", PackWriter().Add("a.txt", "abc").Build());
    BuildFileRegistry();
    TString good = ResolveFilePath("a.txt", true);
    TFlatFileMap entry;
    ASSERT_TRUE(entry.Open(good, kFileRead));

    // A resolved entry name has the form "@index:offset,size"; this keeps the part before the
    // colon, which points to a pack that is loaded.
    std::string prefix(good.c_str(), size_t(std::strchr(good.c_str(), ':') - good.c_str()));
    // The names fail by a missing part, an index outside the table, or a range outside the pack.
    // The sum of 2147483647 and 2147483647 does not fit into 32 signed bits and would come out as
    // -2, so a plain check of offset plus size against the pack's length could let it through.
    const std::string malformed[] = {
        "",
        "@",
        "@x:0,1",
        "@99999:0,1",
        "@-1:0,1",
        prefix,
        prefix + ":5",
        prefix + ":-1,2",
        prefix + ":0,999999",
        prefix + ":2147483647,2147483647",
        prefix + ":0,99999999999",
    };
    for (const std::string& name : malformed)
        EXPECT_FALSE(entry.Open(name.c_str(), kFileRead)) << name;
    // The entry was open before the loop; after the refused names it reports its end.
    EXPECT_TRUE(entry.IsEof());
}

TEST_F(PackFile, ReloadingAPackKeepsItsIndexAndOpenEntriesReadable)
{
    WriteTextFile("assets/p.vgp", PackWriter().Add("a.txt", "old!").Build());
    BuildFileRegistry();
    TString before = ResolveFilePath("a.txt", true);
    TFile* open = OpenFile("a.txt", kFileRead);
    ASSERT_NE(nullptr, open);

    // Removing the file first makes the new pack a separate file. Writing into the old one would
    // change the bytes under the mapping that the open entry still reads.
    fs::remove("assets/p.vgp");
    WriteTextFile("assets/p.vgp", PackWriter().Add("a.txt", "new data").Build());
    LoadPack("::assets/p.vgp");

    // The character after '@' is the pack's index; names resolved before the reload stay valid
    // because it does not change.
    EXPECT_EQ(before.c_str()[1], ResolveFilePath("a.txt", true).c_str()[1]);
    EXPECT_EQ("new data", ReadVirtualFile("a.txt"));
    char buffer[8];
    // The open entry keeps its old size of 4 and its old bytes, while new opens see "new data".
    ASSERT_EQ(4, ReadFileData(open, buffer, 8));
    EXPECT_EQ(0, std::memcmp("old!", buffer, 4));
    CloseFile(open);
}

TEST_F(PackFile, EntriesOfAPackWhoseReloadFailedAreLoggedAndFail)
{
    WriteTextFile("assets/p.vgp", PackWriter().Add("a.txt", "abc").Build());
    BuildFileRegistry();
    ASSERT_EQ("abc", ReadVirtualFile("a.txt"));

    // Same path again, now unreadable as a pack: the table drops the old mapping.
    WriteTextFile("assets/p.vgp", "not a pack");
    LoadPack("::assets/p.vgp");
    // The registry still lists the entry after the failed reload; it is opening it that fails.
    EXPECT_TRUE(FileExists("a.txt"));
    StartLog();
    TString entryName = ResolveFilePath("a.txt", true);
    EXPECT_EQ("<none>", ReadVirtualFile("a.txt"));
    EXPECT_NE(std::string::npos,
        LogText().find(std::string("error reading ") + entryName.c_str() + " from flat file"));
}

class FileMap : public FileLayerTest {};

TEST_F(FileMap, MapsWorkingFolderPathsAndSharesOneMappingBetweenCopies)
{
    WriteTextFile("one.bin", "first");
    WriteTextFile("two.bin", "second!");
    WriteTextFile("empty.bin", "");

    TFileMapHandler handler;
    ASSERT_TRUE(handler.Open("::one.bin"));
    EXPECT_EQ(5u, handler.GetSize());
    EXPECT_EQ(0, std::memcmp("first", handler.GetData(), 5));
    ASSERT_TRUE(handler.Open("two.bin")); // releases the first mapping
    EXPECT_EQ(7u, handler.GetSize());
    EXPECT_EQ(0, std::memcmp("second!", handler.GetData(), 7));

    // Copies share one mapping, so closing the copy takes the data from the original as well,
    // while the original keeps its path.
    TFileMapHandler copy = handler;
    copy.Close();
    EXPECT_EQ(nullptr, handler.GetData());
    EXPECT_EQ(TString("two.bin"), handler.GetPath());

    EXPECT_FALSE(handler.Open("::missing.bin"));
    // An empty file has no bytes to map, so it is refused like a missing file or a folder.
    EXPECT_FALSE(handler.Open("empty.bin"));
    EXPECT_FALSE(handler.Open("."));
    EXPECT_EQ(nullptr, handler.GetData());
}

} // namespace
