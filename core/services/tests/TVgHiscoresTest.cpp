/*
 * Follows scores and medals from TVgHiscores into the encrypted file and back. The first tests
 * check the file format alone: the checksum, the encoding, and the refusal of damaged bytes. The
 * others work in a user folder of their own, where constructing TVgHiscores loads the file and
 * adding a score or medal saves it. They read the result with a separate loader, or with a second
 * TVgHiscores, so that what is checked is the file and not the memory of the writer.
 */
#include "core/services/TVgHiscores.h"
#include "core/foundation/TDataCipher.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "core/services/THiscoreFile.h"
#include "core/services/THiscoreXml.h"
#include "testing/StderrCapture.h"

#include "UserFolderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// A file that can't be opened gives an empty vector, so a deleted file fails a comparison with its
// expected bytes.
std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before the next read. An existing file is overwritten from the start.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class HiscoresTest : public VeltTest::UserFolderFixture {
protected:
    std::string ScorePath() const { return UserPath("hiscore.dat"); }

    // The records of the file as a fresh reader sees them.
    HiscoreData LoadFile()
    {
        // Uses the key that is in the settings at the time of the call, which has to be the one
        // the file was saved with.
        TDataCipher cipher(GetSetting("encryptionkey", ""));
        HiscoreData data;
        THiscoreFile::Load(cipher, data);
        return data;
    }

    // Scores and medals go to the player and mode set last, so this has to come before adding any.
    static void Play(TVgHiscores& scores, const char* player, const char* mode)
    {
        scores.SetContextString(TVgHiscores::kPlayerName, player);
        scores.SetContextString(TVgHiscores::kGameMode, mode);
    }
};

TEST(HiscoreFile, ChecksumXorsBytesIntoFourLanes)
{
    const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x10, 0x20, 0x30, 0x40, 0xff};
    EXPECT_EQ(0u, THiscoreFile::Checksum(bytes, 0));
    EXPECT_EQ(0x04030201u, THiscoreFile::Checksum(bytes, 4));
    // Byte i goes into lane i % 4, with lane 0 lowest. The first eight bytes give 0x01 ^ 0x10 =
    // 0x11 up to 0x04 ^ 0x40 = 0x44, and the ninth falls into lane 0 again, making 0x443322ee.
    EXPECT_EQ(0x44332211u ^ 0xffu, THiscoreFile::Checksum(bytes, 9));
}

TEST(HiscoreFile, EncodedFileCarriesTheChecksumOfItsEncryptedText)
{
    TDataCipher cipher("TESTKEY12");
    const std::string text = THiscoreXml::Write(HiscoreData());
    const std::vector<std::uint8_t> bytes = THiscoreFile::Encode(cipher, text);
    ASSERT_EQ(0u, bytes.size() % 8);
    // The last 8 bytes are a block of their own that holds the encrypted checksum.
    const std::size_t textBytes = bytes.size() - 8;
    // At least one byte of padding is added. A text of 6 characters and its NUL take 8 bytes, but
    // one of 7 fills the block with its NUL and takes 16.
    EXPECT_EQ((text.size() + 1 + 8) / 8 * 8, textBytes); // text, NUL, block padding

    std::uint8_t checksum[8];
    ASSERT_EQ(0, cipher.Decrypt(bytes.data() + textBytes, 8, checksum, 8, false));
    ASSERT_EQ(4, cipher.GetOutputLength());
    // The checksum is stored lowest byte first. The cast keeps the top byte from being shifted
    // into the sign bit of an int.
    const std::uint32_t stored
        = checksum[0] | checksum[1] << 8 | checksum[2] << 16 | std::uint32_t(checksum[3]) << 24;
    EXPECT_EQ(THiscoreFile::Checksum(bytes.data(), textBytes), stored);

    std::string decoded;
    ASSERT_TRUE(THiscoreFile::Decode(cipher, bytes, decoded));
    EXPECT_EQ(text, decoded);
}

TEST(HiscoreFile, AnyFlippedByteOrShortFileIsRefused)
{
    TDataCipher cipher("TESTKEY12");
    const std::vector<std::uint8_t> bytes
        = THiscoreFile::Encode(cipher, "<user player=\"a\" name=\"b\" pass=\"c\" />\n");
    std::string text;
    // Runs over the whole file, so damage to the checksum block is covered as well as damage to
    // the text.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::vector<std::uint8_t> flipped = bytes;
        flipped[i] ^= 0x01;
        EXPECT_FALSE(THiscoreFile::Decode(cipher, flipped, text)) << "byte " << i;
    }
    // Even 8 bytes are too few: they would be a checksum block with no text in front of it.
    for (std::size_t size : {0, 1, 8}) {
        EXPECT_FALSE(THiscoreFile::Decode(
            cipher, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + long(size)), text))
            << size;
    }
    // Undamaged bytes are refused as well when the key is a different one.
    TDataCipher other("OTHERKEY7");
    EXPECT_FALSE(THiscoreFile::Decode(other, bytes, text));
}

TEST_F(HiscoresTest, ScoresAreSavedRankedAndReloaded)
{
    // The rows added below carry this version, which is checked after loading.
    SetSetting("version", "1.5");
    {
        TVgHiscores scores(true);
        Play(scores, "Ann", "classic");
        scores.AddScore(90, false, "");
        scores.AddScore(100, false, "level=4");
        Play(scores, "Bob", "classic");
        scores.AddScore(90, false, "");
        scores.AddScore(80, false, "");
        Play(scores, "Bob", "timed");
        scores.AddScore(5, false, "");
    }
    HiscoreData data = LoadFile();
    ASSERT_EQ(2u, data.tables.size());
    // A reference is enough here because data outlives it.
    const std::vector<ScoreRow>& rows = data.tables["classic"].GetRows();
    ASSERT_EQ(4u, rows.size());
    // The classic rows are 100, 90, 90 and 80. Ann's 90 was added before Bob's, so it stays above
    // his although both have rank 2.
    const int expectedRanks[] = {1, 2, 2, 4};
    const char* expectedNames[] = {"Ann", "Ann", "Bob", "Bob"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(expectedRanks[i], rows[i].rank) << i;
        EXPECT_EQ(expectedNames[i], rows[i].name) << i;
        EXPECT_EQ("1.5", rows[i].version) << i;
        EXPECT_EQ(32, rows[i].guid.Length()) << i;
        EXPECT_FALSE(rows[i].submitted) << i;
    }
    EXPECT_EQ("level=4", rows[0].gameData);
    // Each mode has a table of its own, so the 5 ranks first there.
    EXPECT_EQ(1, data.tables["timed"].GetRows()[0].rank);
}

TEST_F(HiscoresTest, ReplaceOwnRewritesTheFileEvenWhenNothingChanged)
{
    TVgHiscores scores(true);
    Play(scores, "Ann", "classic");
    scores.AddScore(70, true, "");
    const std::string guid = LoadFile().tables["classic"].GetRows()[0].guid.c_str();
    // With the file gone, its return shows that a save took place, although 60 loses to 70 and the
    // table stays the same.
    std::filesystem::remove(ScorePath());
    scores.AddScore(60, true, "");
    ASSERT_TRUE(std::filesystem::exists(ScorePath()));
    scores.AddScore(75, true, "");
    // Copied, not referenced: the loaded data is a temporary that is gone after this statement.
    const std::vector<ScoreRow> rows = LoadFile().tables["classic"].GetRows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(75, rows[0].score);
    EXPECT_EQ(guid, rows[0].guid.c_str());
}

TEST_F(HiscoresTest, AFullTableRefusingAScoreIsSavedWithItsRanksRecomputed)
{
    // Built by hand and saved directly, because AddScore would put the ranks right before they
    // reached the file.
    HiscoreData written;
    TScoreTable& table = written.tables.emplace("classic", TScoreTable("classic")).first->second;
    std::vector<int> expectedRanks;
    for (int i = 0; i < TScoreTable::kMaxRows; ++i) {
        ScoreRow row;
        row.rank = 1; // wrong, and loaded as written
        row.score = 1000 - i;
        row.name = "Bob";
        table.AppendLoadedRow(row);
        expectedRanks.push_back(i + 1);
    }
    TDataCipher cipher(GetSetting("encryptionkey", ""));
    ASSERT_TRUE(THiscoreFile::Save(cipher, written));

    TVgHiscores scores(true);
    Play(scores, "Ann", "classic");
    // The scores are already in memory by now, so a file found afterwards can only come from the
    // refused add.
    std::filesystem::remove(ScorePath());
    // 3 is below every row of the full table, so no row of Ann's gets in, yet the table is saved
    // with ranks that count up from 1.
    scores.AddScore(3, false, "");

    const std::vector<ScoreRow> rows = LoadFile().tables["classic"].GetRows();
    ASSERT_EQ(std::size_t(TScoreTable::kMaxRows), rows.size());
    std::vector<int> ranks;
    for (const ScoreRow& row : rows)
        ranks.push_back(row.rank);
    EXPECT_EQ(expectedRanks, ranks);
    EXPECT_EQ("Bob", rows.back().name);
}

TEST_F(HiscoresTest, MedalsAreHeldOncePerTypeAndPerModeForTypeOne)
{
    TVgHiscores scores(true);
    EXPECT_EQ(0, scores.GetMedalCount());
    EXPECT_FALSE(scores.GetMedal(0, nullptr, nullptr, nullptr, nullptr));
    Play(scores, "Ann", "classic");
    // A type 0 medal is held once per name whatever the mode, a type 1 medal once per name and
    // mode. Of the six awards here, gold counts once, star once in classic and once in timed,
    // which makes three.
    scores.AwardMedal("gold", 0, "");
    scores.AwardMedal("gold", 0, "again");
    scores.AwardMedal("star", 1, "s1");
    scores.AwardMedal("star", 1, "s2");
    Play(scores, "Ann", "timed");
    scores.AwardMedal("star", 1, "s3");
    scores.AwardMedal("gold", 0, "");
    EXPECT_EQ(3, scores.GetMedalCount());
    EXPECT_EQ(3, scores.GetUnsubmittedMedalCount());

    TString name, mode, gameData;
    int type = -1;
    // Medals are numbered from 0 in the order they were first awarded, so 2 is the star from
    // timed. The valid range ends at the count less one.
    ASSERT_TRUE(scores.GetMedal(2, &name, &type, &mode, &gameData));
    EXPECT_EQ("star", name);
    EXPECT_EQ(1, type);
    EXPECT_EQ("timed", mode);
    EXPECT_EQ("s3", gameData);
    // Any output the caller doesn't want may be null.
    ASSERT_TRUE(scores.GetMedal(0, nullptr, &type, nullptr, nullptr));
    EXPECT_EQ(0, type);
    EXPECT_FALSE(scores.GetMedal(3, &name, nullptr, nullptr, nullptr));
    EXPECT_FALSE(scores.GetMedal(-1, &name, nullptr, nullptr, nullptr));

    // Medals belong to the player: Bob has none, while Ann's are found again below even with an
    // empty mode.
    Play(scores, "Bob", "timed");
    EXPECT_EQ(0, scores.GetMedalCount());
    TVgHiscores reloaded(false);
    Play(reloaded, "Ann", "");
    EXPECT_EQ(3, reloaded.GetMedalCount());
}

TEST_F(HiscoresTest, DamagedFileLoadsEmptyStaysUntilTheNextSaveAndIsThenReplaced)
{
    {
        TVgHiscores scores(true);
        Play(scores, "Ann", "classic");
        scores.AwardMedal("gold", 0, "");
    }
    std::vector<std::uint8_t> bytes = ReadBytes(ScorePath());
    // One changed bit in the middle is enough to make the checksum fail.
    bytes[bytes.size() / 2] ^= 0x40;
    WriteBytes(ScorePath(), bytes);
    // Drops earlier log lines, so that the count below covers this load alone.
    m_log.Take();
    {
        TVgHiscores scores(true);
        Play(scores, "Ann", "classic");
        EXPECT_EQ(0, scores.GetMedalCount());
        EXPECT_EQ(
            1u, TakeLogLinesWith("HiScores: Checksum did not match! Ignoring saved score data.").size());
        // Loading leaves the damaged file as it is; only the save caused by the next medal
        // replaces it.
        EXPECT_EQ(bytes, ReadBytes(ScorePath()));
        scores.AwardMedal("silver", 0, "");
    }
    // Silver alone: the gold medal was lost with the damaged file and isn't brought back.
    EXPECT_EQ(1u, LoadFile().medals["Ann"].size());

    // Three bytes can't hold even the checksum block; such a file is reported with one line too.
    WriteBytes(ScorePath(), {1, 2, 3});
    TVgHiscores shortFile(true);
    EXPECT_EQ(1u, TakeLogLinesWith("HiScores:").size());
}

TEST_F(HiscoresTest, ASaveDeletesOnlyTheTemporariesAKilledSaveLeftBehind)
{
    // A temporary is named after the score file, with a dot and exactly six letters or digits
    // added.
    const char* const stale[] = {"hiscore.dat.a1B2c3", "hiscore.dat.ZZZZZZ"};
    // Each name misses that pattern in one respect: too few or too many characters, a hyphen among
    // them, no dot before them, or a different file name in front.
    const char* const kept[] = {
        "hiscore.dat.bak",
        "hiscore.dat.abc12",
        "hiscore.dat.abc1234",
        "hiscore.dat.ab-123",
        "hiscore.datXabc123",
        "prefs.dat.a1B2c3",
        "xhiscore.dat.a1B2c3",
    };
    for (const char* name : stale)
        WriteBytes(UserPath(name), {1, 2, 3});
    for (const char* name : kept)
        WriteBytes(UserPath(name), {4, 5, 6});
    std::filesystem::create_directory(UserPath("hiscore.dat.F0lder")); // ours in shape, but a folder

    {
        TVgHiscores scores(true);
        Play(scores, "Ann", "classic");
        scores.AddScore(42, false, "");
    }

    for (const char* name : stale)
        EXPECT_FALSE(std::filesystem::exists(UserPath(name))) << name;
    // Comparing the contents shows that these files were neither deleted nor written to.
    for (const char* name : kept)
        EXPECT_EQ(std::vector<std::uint8_t>({4, 5, 6}), ReadBytes(UserPath(name))) << name;
    EXPECT_TRUE(std::filesystem::is_directory(UserPath("hiscore.dat.F0lder")));
    const std::vector<ScoreRow> rows = LoadFile().tables["classic"].GetRows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(42, rows[0].score);
    EXPECT_EQ("Ann", rows[0].name);
    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    expected.insert(expected.end(), {"hiscore.dat", "hiscore.dat.F0lder"});
    std::vector<std::string> unexpected; // e.g. a temporary of this save left behind
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path())) {
        // Only names containing ".dat" are looked at, so other files in the user folder don't
        // disturb the check.
        const std::string name = entry.path().filename().string();
        if (name.find(".dat") != std::string::npos
            && std::find(expected.begin(), expected.end(), name) == expected.end())
            unexpected.push_back(name);
    }
    EXPECT_EQ(std::vector<std::string>(), unexpected);
    EXPECT_TRUE(TakeLogLinesWith("HiScores").empty());
}

TEST_F(HiscoresTest, SaveProblemsAFolderInTheFilesPlaceAndAMissingKeyAreReported)
{
    // The key has to be cleared before the construction, which is where its absence is reported.
    SetSetting("encryptionkey", "");
    TVgHiscores scores(true);
    EXPECT_EQ(1u, TakeLogLinesWith("ERROR: No encryption key set before TVgHiscores construction!").size());
    // Created after the construction, so this object loaded without noticing the folder and finds
    // out only when it saves.
    std::filesystem::create_directory(ScorePath()); // a folder where the file should be
    scores.AddScore(1, false, "");
    EXPECT_EQ(1u, TakeLogLinesWith("ERROR: HiScores: Scores not saved").size());

    // Loading finds the folder: the player learns on standard error that nothing is kept.
    SetSetting("encryptionkey", "TESTKEY12");
    std::vector<std::string> errors;
    {
        VeltTest::StderrCapture capture;
        TVgHiscores unsaved(false);
        errors = capture.Lines();
        // A save attempt would log a second error, and the count at the end of the test would then
        // be two.
        unsaved.AddScore(1, false, "");
    }
    ASSERT_EQ(1u, errors.size());
    // The message names the full path, which differs from run to run, so only the parts before and
    // after the folder are compared.
    EXPECT_EQ(0u, errors[0].find("ERROR: score file ")) << errors[0];
    EXPECT_NE(std::string::npos,
        errors[0].find("/hiscore.dat is a folder, not a file; no high scores or medals are loaded, and none "
                       "can be saved"))
        << errors[0];
    EXPECT_EQ(1u, TakeLogLinesWith("ERROR").size()) << "the same line in the log, and no save tried";
}

} // namespace
