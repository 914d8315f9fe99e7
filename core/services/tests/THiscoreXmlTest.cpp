/*
 * Pins down the XML form of the high score data in both directions. SampleData and kSampleText
 * describe the same content, one as records and one as text, so a change to either needs the same
 * change in the other. The remaining tests feed the reader odd, damaged or broken input and check
 * what is kept, defaulted or refused.
 */
#include "core/services/THiscoreXml.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velt;

namespace {

ScoreRow Row(int rank, int score, const char* name, const char* gameData, const char* version,
    const char* guid, bool submitted)
{
    ScoreRow row;
    row.rank = rank;
    row.score = score;
    row.name = name;
    row.gameData = gameData;
    row.version = version;
    row.guid = guid;
    row.submitted = submitted;
    return row;
}

// The users are added in the order zed, ann, but the expected text lists ann first, so output
// order does not follow insertion. The second score row has only rank and score, to show which
// attributes are left out when empty.
HiscoreData SampleData()
{
    HiscoreData data;
    data.users["zed"] = UserRecord{"zed", "Zed", "pw"};
    data.users["ann"] = UserRecord{"ann", "Ann & <Co>", ""};
    TScoreTable classic("classic");
    classic.AppendLoadedRow(Row(1, 100, "Ann", "lvl=\"3\"", "1.2", "00112233445566778899aabbccddeeff", true));
    classic.AppendLoadedRow(Row(2, 50, "", "", "", "", false));
    data.tables.emplace("classic", classic);
    data.medals["Ann"] = {
        MedalRecord{"gold", "game", "classic", "", false}, MedalRecord{"fast", "type", "timed", "x", true}};
    return data;
}

// Quotes inside gameData are escaped and that attribute stands in single quotes. An empty guid,
// name, gameData or version is left out of a row, while a user's pass and a medal's gameData are
// written even when empty.
const char kSampleText[]
    = "<?xml version=\"1.0\" ?>\n"
      "<user player=\"ann\" name=\"Ann &amp; &lt;Co&gt;\" pass=\"\" />\n"
      "<user player=\"zed\" name=\"Zed\" pass=\"pw\" />\n"
      "<score name=\"classic\">\n"
      "    <row rank=\"1\" score=\"100\" submit=\"1\" guid=\"00112233445566778899aabbccddeeff\" "
      "name=\"Ann\" gameData='lvl=&quot;3&quot;' version=\"1.2\" />\n"
      "    <row rank=\"2\" score=\"50\" submit=\"0\" />\n"
      "</score>\n"
      "<medals user=\"Ann\">\n"
      "    <medal medalname=\"gold\" type=\"game\" mode=\"classic\" gameData=\"\" submit=\"0\" />\n"
      "    <medal medalname=\"fast\" type=\"type\" mode=\"timed\" gameData=\"x\" submit=\"1\" />\n"
      "</medals>\n";

TEST(HiscoreXml, WritesTheExactText)
{
    EXPECT_EQ(kSampleText, THiscoreXml::Write(SampleData()));
    EXPECT_EQ("<?xml version=\"1.0\" ?>\n", THiscoreXml::Write(HiscoreData()));
}

TEST(HiscoreXml, ReadsBackWhatItWrites)
{
    HiscoreData data;
    std::string failure;
    const std::string text = THiscoreXml::Write(SampleData());
    ASSERT_TRUE(THiscoreXml::Read(text.data(), text.size(), data, failure)) << failure;
    // Comparing the second text with the first covers every written field at once; the two checks
    // below make sure that escaped characters were really decoded.
    EXPECT_EQ(text, THiscoreXml::Write(data));
    EXPECT_EQ("Ann & <Co>", data.users["ann"].name);
    EXPECT_EQ("lvl=\"3\"", data.tables["classic"].GetRows()[0].gameData);
}

TEST(HiscoreXml, ReadingKeepsRanksAndSkipsWhatHasNoPlace)
{
    // The input has no XML declaration and several top-level elements, and both are accepted. The
    // score table without rows and the medals without a user are dropped. Two rows share rank 5
    // and must keep their order, and a bare row must still be read.
    const std::string text
        = "<score name=\"empty\"></score>\n"
          "<score name=\"m\"><row rank=\"5\" score=\"10\"/><row rank=\"5\" score=\"99\" submit=\"2\"/>"
          "<row/></score>\n"
          "<medals><medal medalname=\"lost\"/></medals>\n"
          "<medals user=\"Bo\"><medal medalname=\"a\" submit=\"-1\"/></medals>\n"
          "<user player=\"p\" name=\"one\"/><user player=\"p\" name=\"two\"/>";
    HiscoreData data;
    std::string failure;
    ASSERT_TRUE(THiscoreXml::Read(text.data(), text.size(), data, failure)) << failure;
    ASSERT_EQ(1u, data.tables.size());
    const std::vector<ScoreRow>& rows = data.tables["m"].GetRows();
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(5, rows[0].rank);
    EXPECT_EQ(5, rows[1].rank);
    EXPECT_EQ(99, rows[1].score);
    // submit="2" counts as submitted, while the "-1" on the medal below does not.
    EXPECT_TRUE(rows[1].submitted);
    EXPECT_EQ(0, rows[2].rank);
    EXPECT_EQ("", rows[2].guid);
    ASSERT_EQ(1u, data.medals.size());
    EXPECT_FALSE(data.medals["Bo"][0].submitted);
    EXPECT_EQ("", data.medals["Bo"][0].type);
    ASSERT_EQ(1u, data.users.size());
    // The later record replaces the earlier one for the same player.
    EXPECT_EQ("two", data.users["p"].name);
    EXPECT_EQ("", data.users["p"].pass);
}

TEST(HiscoreXml, MalformedUtf8IsWrittenWellFormedSoNoRecordIsLost)
{
    HiscoreData data;
    // The explicit length carries the zero byte into the name; without it the text would end after
    // "n". The key ends in a lead byte with nothing after it.
    data.users["A\xce"] = UserRecord{"A\xce", TString("n\0x", 3), "\xff\xfd"};
    data.medals["B\xe2\x82"] = {MedalRecord{"m", "game", "", "", false}};
    const std::string text = THiscoreXml::Write(data);
    HiscoreData read;
    std::string failure;
    ASSERT_TRUE(THiscoreXml::Read(text.data(), text.size(), read, failure)) << failure;
    ASSERT_EQ(1u, read.users.size());
    // EF BF BD is U+FFFD, the replacement character. Each bad byte gets its own, so the cut-off
    // sequence E2 82 in the medal's user name becomes two, and the zero byte in the name becomes
    // one.
    EXPECT_EQ("A\xEF\xBF\xBD", read.users.begin()->first);
    EXPECT_EQ("\xEF\xBF\xBD\xEF\xBF\xBD", read.users.begin()->second.pass);
    EXPECT_EQ("n\xEF\xBF\xBDx", read.users.begin()->second.name);
    ASSERT_EQ(1u, read.medals.size());
    EXPECT_EQ("B\xEF\xBF\xBD\xEF\xBF\xBD", read.medals.begin()->first);
    // Repaired text is stable: writing what was read changes nothing more.
    EXPECT_EQ(text, THiscoreXml::Write(read));
}

TEST(HiscoreXml, MalformedTextReadsAsNothing)
{
    // Empty text, a tag cut off midway, text without markup and a wrong end tag. The second starts
    // with a valid score element, yet nothing of it may remain in data.
    for (const std::string text : {"", "<score name=\"a\"><row", "garbage", "<user player=\"a\"></wrong>"}) {
        HiscoreData data;
        std::string failure;
        EXPECT_FALSE(THiscoreXml::Read(text.data(), text.size(), data, failure)) << text;
        EXPECT_TRUE(data.IsEmpty()) << text;
        EXPECT_FALSE(failure.empty()) << text;
    }
}

} // namespace
