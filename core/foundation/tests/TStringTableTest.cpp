#include "core/foundation/TStringTable.h"
#include "core/foundation/Log.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TVgVectorList.h"
#include "testing/ScopedWorkingFolder.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

std::string Row(const std::string& label, const std::string& text)
{
    return "  <Row ss:AutoFitHeight=\"0\">\n"
           "    <Cell><Data ss:Type=\"String\">"
        + label
        + "</Data></Cell>\n"
          "    <Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">"
        + text
        + "</Data></Cell>\n"
          "  </Row>\n";
}

std::string Workbook(const std::string& rows)
{
    return "<?xml version=\"1.0\"?>\n<Workbook><Worksheet ss:Name=\"Strings\"><Table>\n" + rows
        + "</Table></Worksheet></Workbook>\n";
}

void PutLittleEndian32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

std::string Packed(const std::string& plain, std::uint32_t plainSizeField, long packedSizeAdjust = 0)
{
    uLongf packedSize = compressBound(plain.size());
    std::string stream(packedSize, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(&stream[0]), &packedSize,
                  reinterpret_cast<const Bytef*>(plain.data()), plain.size()),
        Z_OK);
    stream.resize(packedSize);
    std::string file = "ZXML";
    PutLittleEndian32(file, std::uint32_t(long(packedSize) + packedSizeAdjust));
    PutLittleEndian32(file, plainSizeField);
    return file + stream;
}

std::string Lookup(const TStringTable& table, const char* label, const std::vector<TString>& args = {})
{
    TString out;
    table.LookupString(out, label, int(args.size()), args.data());
    return out.c_str();
}

std::string LookupFive(
    const TStringTable& table, const char* label, const char* arg1 = "", const char* arg2 = "")
{
    TString out;
    table.LookupStringWithArgs(out, label, arg1, arg2, "", "", "");
    return out.c_str();
}

class TStringTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        const std::string rows = Row("LEVEL", "Level %1% of %2%") + Row("PERCENT", "100%%")
            + Row("SIX", "%6%") + Row("HELLO", "Hello %NAME%") + Row("NAME", "Sam") + Row("INDIRECT", "x%1%y")
            + Row("WRAP", "[%1%]") + Row("TOM", "Tom &amp; Jerry") + Row("BADNAME", "Hi %NOBODY%")
            + Row("OPEN", "50% off") + Row("OPENEND", "done %") + Row("ZERO", "%0%")
            + Row("HUGE", "%99999999999999999999%") + Row("RUN", "Run now");
        ASSERT_TRUE(table.LoadStringTableData(Workbook(rows).data(), Workbook(rows).size()));
    }
    void TearDown() override { ClearSettings(); }

    TStringTable table;
};

} // namespace

TEST_F(TStringTableTest, ResolvesEscapes)
{
    EXPECT_EQ(Lookup(table, "LEVEL", {"3", "12"}), "Level 3 of 12");
    EXPECT_EQ(LookupFive(table, "LEVEL", "3", "12"), "Level 3 of 12");
    EXPECT_EQ(LookupFive(table, "PERCENT"), "100%");
    EXPECT_EQ(LookupFive(table, "HELLO"), "Hello Sam");
    EXPECT_EQ(LookupFive(table, "TOM"), "Tom & Jerry");
    EXPECT_EQ(LookupFive(table, "RUN"), "Run now");
    // Label texts are inserted one level deep only.
    EXPECT_EQ(LookupFive(table, "WRAP", "%INDIRECT%"), "[x%1%y]");
    EXPECT_EQ(LookupFive(table, "WRAP", "%%"), "[%]");
    EXPECT_EQ(LookupFive(table, "WRAP", "plain %text"), "[plain %text]");
    // An unmatched '%' that happens to resolve: its name runs to the end and is empty.
    EXPECT_EQ(LookupFive(table, "OPENEND"), "done %");
}

TEST_F(TStringTableTest, UnresolvableTextsGiveTheMarker)
{
    const struct {
        const char* label;
        const char* arg1;
    } failing[] = {
        {"MISSING", ""},      // no such label
        {"SIX", ""},          // only five arguments
        {"ZERO", ""},         // argument numbers start at 1
        {"HUGE", ""},         // a number far past the arguments
        {"BADNAME", ""},      // a named escape that is no label
        {"WRAP", "%oops"},    // an argument starting with '%' that is no escape
        {"WRAP", "%NOBODY%"}, // an argument naming no label
        {"WRAP", "%%%"},      // "%" + "%" + "%": the label "%" does not exist
        {"OPEN", ""},         // unmatched '%': " off" is no label
    };
    for (const auto& c : failing)
        EXPECT_EQ(LookupFive(table, c.label, c.arg1), "#####") << c.label << " " << c.arg1;
    EXPECT_EQ(Lookup(table, "LEVEL", {"3"}), "#####");
    TString out;
    table.LookupString(out, "LEVEL", 2, nullptr);
    EXPECT_EQ(std::string(out.c_str()), "#####");
}

TEST_F(TStringTableTest, FailuresAndUnmatchedPercentsAreLogged)
{
    const VeltTest::TempFolder folder;
    InitLog(folder.Path().c_str());

    EXPECT_EQ(LookupFive(table, "MISSING"), "#####");
    EXPECT_EQ(LookupFive(table, "OPENEND"), "done %");
    InitLog(nullptr);

    std::ifstream in(folder.Path() + "/logfile.txt");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find(":  ##### : Missing string for label 'MISSING'\n"), std::string::npos)
        << log.str();
    EXPECT_NE(log.str().find(": Non-matched percent (%) escape found in string OPENEND, 'done %'\n"),
        std::string::npos)
        << log.str();
}

TEST_F(TStringTableTest, ScansRowsAndCells)
{
    TStringTable scanned;
    const std::string document = Workbook(Row("A", "first")
        + Row("B", "x &lt;&gt;&quot;&apos; &#65;&#x42; &#233; &bogus; &#xZZ; &#0; & done")
        + "<Row><Cell><Data>ONLYLABEL</Data></Cell></Row>\n" + "<Row><Cell>no data cell</Cell></Row>\n"
        + Row("A", "second") + "<Row><Data>LAST</Data><Data>unterminated text");
    ASSERT_TRUE(scanned.LoadStringTableData(document.data(), document.size()));
    EXPECT_EQ(LookupFive(scanned, "A"), "second"); // a repeated label takes the later text
    EXPECT_EQ(LookupFive(scanned, "B"), "x <>\"' AB \xC3\xA9 &bogus; &#xZZ; &#0; & done");
    EXPECT_EQ(LookupFive(scanned, "ONLYLABEL"), "");
    EXPECT_EQ(LookupFive(scanned, "LAST"), "unterminated text");
}

// Rows as spreadsheet programs save them: cells left empty are skipped and the next cell
// names its column, a cell merged across columns covers them, rich text nests formatting
// tags, and a value may be a CDATA section.
TEST_F(TStringTableTest, ReadsTheColumnsACellsIndexNames)
{
    struct Case {
        const char* row;
        const char* label;
        const char* text; // nullptr: the row holds no label
    };
    const Case cases[] = {
        {"<Row><Cell><Data>SKIPPED</Data></Cell><Cell ss:Index=\"3\"><Data>a note</Data></Cell></Row>", "SKIPPED",
            ""},
        {"<Row><Cell ss:Index=\"1\"><Data>AT2</Data></Cell><Cell ss:Index=\"2\"><Data>two</Data></Cell>"
         "<Cell><Data>three</Data></Cell></Row>",
            "AT2", "two"},
        {"<Row><Cell><Data>EMPTY</Data></Cell><Cell ss:StyleID=\"s1\"/><Cell><Data>third</Data></Cell></Row>",
            "EMPTY", ""},
        {"<Row><Cell ss:Index=\"2\"><Data>NOLABEL</Data></Cell><Cell><Data>text</Data></Cell></Row>", "NOLABEL",
            nullptr},
        {"<Row><Cell><Data>RICH</Data></Cell><Cell><ss:Data ss:Type=\"String\" "
         "xmlns=\"http://www.w3.org/TR/REC-html40\"><B>Tom</B><Font html:Color=\"#FF0000\"> &amp; "
         "Jerry</Font></ss:Data></Cell></Row>",
            "RICH", "Tom & Jerry"},
        {"<Row><ss:Cell><ss:Data ss:Type=\"String\">PREFIXED</ss:Data></ss:Cell>"
         "<ss:Cell><ss:Data ss:Type=\"String\">with ss:</ss:Data></ss:Cell></Row>",
            "PREFIXED", "with ss:"},
        {"<Row><Cell><Data>CDATA</Data></Cell><Cell><Data><![CDATA[a <b> & c]]> &amp; d</Data></Cell></Row>",
            "CDATA", "a <b> & c & d"},
        {"<Row><Cell><Data>NOTED</Data></Cell><Cell><Comment><ss:Data>not the text</ss:Data></Comment></Cell>"
         "<Cell><Data>later</Data></Cell></Row>",
            "NOTED", ""},
        {"<Row><Cell><Data>NOTEAFTER</Data></Cell><Cell><Data>text</Data><Comment><ss:Data>note</ss:Data>"
         "</Comment></Cell></Row>",
            "NOTEAFTER", "text"},
        {"<Row><Cell ss:Index='1' ss:Formula=\"=&quot;x>y&quot;\"><Data>QUOTED</Data></Cell><Cell><Data>q</Data>"
         "</Cell></Row>",
            "QUOTED", "q"},
        {"<Row><Cell ss:MergeAcross=\"1\"><Data>HEADING</Data></Cell><Cell><Data>column 3</Data></Cell></Row>",
            "HEADING", ""},
        {"<Row><Cell ss:StyleID=\"s2\" ss:MergeAcross='2'><Data>WIDEHEAD</Data></Cell><Cell ss:Index=\"5\">"
         "<Data>column 5</Data></Cell></Row>",
            "WIDEHEAD", ""},
        {"<Row><Cell><Data>WIDETEXT</Data></Cell><Cell ss:MergeAcross=\"3\"><Data>merged text</Data></Cell>"
         "<Cell><Data>column 6</Data></Cell></Row>",
            "WIDETEXT", "merged text"},
    };
    for (const Case& item : cases) {
        TStringTable scanned;
        const std::string document = Workbook(item.row);
        ASSERT_TRUE(scanned.LoadStringTableData(document.data(), document.size()));
        EXPECT_EQ(LookupFive(scanned, item.label), item.text != nullptr ? item.text : "#####") << item.row;
    }
}

// A spreadsheet saved as UTF-16 (either order, with or without a byte-order mark) reads
// as the same file in UTF-8.
TEST_F(TStringTableTest, ReadsUtf16Files)
{
    const std::string utf8 = Workbook(Row("WIDE", "caf\xC3\xA9 \xF0\x9F\x90\xB1") + Row("NEXT", "two"));
    std::u16string wide;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3F);
        i += std::size_t(length);
        if (code >= 0x10000) {
            wide += char16_t(0xD800 + ((code - 0x10000) >> 10));
            wide += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            wide += char16_t(code);
        }
    }
    for (const bool bigEndian : {false, true}) {
        for (const bool mark : {false, true}) {
            std::string bytes;
            for (char16_t unit : (mark ? u"\xFEFF" : u"") + wide) {
                const char high = char(unit >> 8);
                const char low = char(unit & 0xFF);
                bytes += bigEndian ? high : low;
                bytes += bigEndian ? low : high;
            }
            TStringTable scanned;
            ASSERT_TRUE(scanned.LoadStringTableData(bytes.data(), bytes.size()));
            EXPECT_EQ(LookupFive(scanned, "WIDE"), "caf\xC3\xA9 \xF0\x9F\x90\xB1") << bigEndian << mark;
            EXPECT_EQ(LookupFive(scanned, "NEXT"), "two") << bigEndian << mark;
        }
    }
}

// The encoding the XML declaration names is honoured: an ISO-8859-1 or Windows-1252 file
// reads as the same text in UTF-8; a file declaring an encoding that is not read adds
// nothing and reports failure.
TEST_F(TStringTableTest, ReadsTheEncodingTheDeclarationNames)
{
    struct Case {
        const char* declaration;
        const char* text; // as the file holds it
        const char* read; // nullptr: the file is refused
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "Voil\xE0 \xA3\xFF", "Voil\xC3\xA0 \xC2\xA3\xC3\xBF"},
        {"<?xml version='1.0' encoding='iso-8859-1' standalone='yes'?>", "na\xEFve", "na\xC3\xAFve"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "\x93", "\xC2\x93"}, // a control, not a quote
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "\x93Voil\xE0\x94 \x80\x8D",
            "\xE2\x80\x9CVoil\xC3\xA0\xE2\x80\x9D \xE2\x82\xAC\xC2\x8D"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Voil\xC3\xA0", "Voil\xC3\xA0"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>", "Voil\xC3\xA0", "Voil\xC3\xA0"},
        {"<?xml version=\"1.0\"?>", "Voil\xC3\xA0", "Voil\xC3\xA0"},
        {"", "Voil\xC3\xA0", "Voil\xC3\xA0"},
        {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", "Voila", nullptr},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>", "Voila", nullptr},
    };
    for (const Case& c : cases) {
        const std::string body = Workbook(Row("VOILA", c.text));
        const std::string file = c.declaration + body.substr(body.find('\n') + 1);
        for (const bool packed : {false, true}) {
            const std::string bytes = packed ? Packed(file, std::uint32_t(file.size())) : file;
            TStringTable scanned;
            EXPECT_EQ(scanned.LoadStringTableData(bytes.data(), bytes.size()), c.read != nullptr)
                << c.declaration << " packed " << packed;
            EXPECT_EQ(LookupFive(scanned, "VOILA"), c.read != nullptr ? c.read : "#####")
                << c.declaration << " packed " << packed;
        }
    }
}

// A file saved with CR LF line ends (or an old Mac's lone CRs) gives a multi-line cell
// LF line ends, as XML reads them; a CR written as a character reference stays.
TEST_F(TStringTableTest, MultiLineCellsReadWithLfLineEnds)
{
    struct Case {
        const char* text;
        const char* read;
    };
    const Case cases[] = {
        {"first\r\nsecond\r\n\r\nthird", "first\nsecond\n\nthird"},
        {"old\rmac", "old\nmac"},
        {"kept&#13;\r\nCR", "kept\r\nCR"},
    };
    for (const Case& c : cases) {
        std::string file = Workbook(Row("LINES", "@") + Row("NEXT", "after"));
        for (std::size_t at = file.find('\n'); at != std::string::npos; at = file.find('\n', at + 2))
            file.insert(at, "\r");
        file.replace(file.find('@'), 1, c.text);
        TStringTable scanned;
        ASSERT_TRUE(scanned.LoadStringTableData(file.data(), file.size()));
        EXPECT_EQ(LookupFive(scanned, "LINES"), c.read) << c.text;
        EXPECT_EQ(LookupFive(scanned, "NEXT"), "after");
    }
}

TEST_F(TStringTableTest, LoadsAndReloadsFilesThroughTheFileLayer)
{
    const VeltTest::TempFolder folder;
    const VeltTest::ScopedWorkingFolder working(folder.Path());

    const std::string plain = Workbook(Row("ONE", "1") + Row("SHARED", "plain"));
    const std::string packedText = Workbook(Row("TWO", "2") + Row("SHARED", "packed"));
    std::ofstream("strings.xml", std::ios::binary) << plain;
    std::ofstream("strings2.xml", std::ios::binary) << Packed(packedText, std::uint32_t(packedText.size()));
    std::ofstream("damaged.xml", std::ios::binary) << "ZXML\x10";

    TStringTable files;
    EXPECT_TRUE(files.Reload("::strings.xml"));
    EXPECT_TRUE(files.LoadStringTable("::strings2.xml"));
    EXPECT_EQ(LookupFive(files, "ONE"), "1");
    EXPECT_EQ(LookupFive(files, "TWO"), "2");
    EXPECT_EQ(LookupFive(files, "SHARED"), "packed");

    // A missing file leaves the table as it was; a damaged one adds nothing.
    EXPECT_FALSE(files.LoadStringTable("::no/such/strings.xml"));
    EXPECT_FALSE(files.LoadStringTable("::damaged.xml"));
    EXPECT_EQ(LookupFive(files, "ONE"), "1");

    // Reload starts from an empty table.
    EXPECT_TRUE(files.Reload("::strings2.xml"));
    EXPECT_EQ(LookupFive(files, "ONE"), "#####");
    EXPECT_EQ(LookupFive(files, "TWO"), "2");
    EXPECT_FALSE(files.Reload("::no/such/strings.xml"));
    EXPECT_EQ(LookupFive(files, "TWO"), "#####");
}

TEST_F(TStringTableTest, ReadsPackedFiles)
{
    const std::string plain = Workbook(Row("PACKED", "from zlib") + Row("NAME", "Zed"));
    TStringTable packed;
    const std::string file = Packed(plain, std::uint32_t(plain.size()));
    ASSERT_TRUE(packed.LoadStringTableData(file.data(), file.size()));
    EXPECT_EQ(LookupFive(packed, "PACKED"), "from zlib");
    EXPECT_EQ(LookupFive(packed, "NAME"), "Zed");
}

TEST_F(TStringTableTest, DamagedPackedFilesAreHandledSafely)
{
    // Filler rows of scrambled letters keep the stream's size close to the text's, so a
    // cut stream loses the end of the text and keeps its start.
    std::string filler;
    std::uint32_t seed = 12345;
    for (int row = 0; row < 40; ++row) {
        std::string letters;
        for (int i = 0; i < 40; ++i) {
            seed = seed * 1103515245u + 12345u;
            letters += char('a' + (seed >> 16) % 26);
        }
        filler += Row("F" + std::to_string(row), letters);
    }
    const std::string plain = Workbook(Row("FIRST", "one") + filler + Row("SECOND", "two"));
    const std::string good = Packed(plain, std::uint32_t(plain.size()));

    // Headers that cannot be right: nothing is read and the load reports failure.
    const std::string unusable[] = {
        "ZXML",
        good.substr(0, 11),
        Packed(plain, std::uint32_t(plain.size()), 1), // packed size past the end
        Packed(plain, std::uint32_t(plain.size()), 1 << 30),
        Packed(plain, TStringTable::kMaxPlainSize + 1), // absurd plain size
        Packed(plain, 0xFFFFFFFFu),
    };
    for (const std::string& file : unusable) {
        TStringTable table;
        EXPECT_FALSE(table.LoadStringTableData(file.data(), file.size())) << file.size();
        EXPECT_EQ(LookupFive(table, "FIRST"), "#####");
    }

    // A plain size too small, or a stream cut short: what was inflated is scanned.
    const std::size_t secondRow = plain.find("<Row", plain.find("<Row") + 1);
    const std::string tooSmall = Packed(plain, std::uint32_t(secondRow));
    const std::size_t halfStream = (good.size() - 12) / 2;
    std::string truncated = good.substr(0, 12 + halfStream);
    for (int i = 0; i < 4; ++i)
        truncated[4 + i] = char((halfStream >> (8 * i)) & 0xFF);
    for (const std::string& file : {tooSmall, truncated}) {
        TStringTable table;
        EXPECT_TRUE(table.LoadStringTableData(file.data(), file.size()));
        EXPECT_EQ(LookupFive(table, "FIRST"), "one");
        EXPECT_EQ(LookupFive(table, "SECOND"), "#####");
    }

    // A stream that is not zlib data at all gives an empty table.
    std::string garbage = good;
    for (std::size_t i = 12; i < garbage.size(); ++i)
        garbage[i] = char(0xA5 ^ i);
    TStringTable table;
    EXPECT_TRUE(table.LoadStringTableData(garbage.data(), garbage.size()));
    EXPECT_EQ(LookupFive(table, "FIRST"), "#####");
}

// A file cut short (it opens "<Workbook" and never closes it) keeps its whole rows; the row
// the cut runs through would give a label a cut text, so it is not stored.
TEST_F(TStringTableTest, AFileCutShortKeepsOnlyItsWholeRows)
{
    const std::string whole
        = Workbook(Row("FIRST", "one") + Row("SECOND", "two words") + Row("THIRD", "three"));
    const auto upTo = [&](const std::string& part, std::size_t extra) {
        return whole.substr(0, whole.find(part) + extra);
    };
    const std::size_t secondRowEnd = whole.find("</Row>", whole.find("SECOND")) + 6;
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected; // FIRST, SECOND, THIRD
    };
    const Case cases[] = {
        {"cut inside a text", upTo("two words", 6), {"one", "#####", "#####"}},
        {"cut inside a closing row tag", whole.substr(0, secondRowEnd - 2), {"one", "#####", "#####"}},
        {"cut right after a row", whole.substr(0, secondRowEnd), {"one", "two words", "#####"}},
        {"cut inside the next row's tag", whole.substr(0, secondRowEnd + 9), {"one", "two words", "#####"}},
        {"cut before the closing tag", upTo("</Workbook>", 0), {"one", "two words", "three"}},
        {"packed, cut inside a text",
            Packed(upTo("two words", 6), std::uint32_t(upTo("two words", 6).size())),
            {"one", "#####", "#####"}},
    };
    for (const Case& c : cases) {
        TStringTable table;
        EXPECT_TRUE(table.LoadStringTableData(c.text.data(), c.text.size())) << c.name;
        const std::vector<std::string> found
            = {LookupFive(table, "FIRST"), LookupFive(table, "SECOND"), LookupFive(table, "THIRD")};
        EXPECT_EQ(c.expected, found) << c.name;
    }
}

// A row left in an XML comment is no row, and a "<Row" written in a CDATA section is a
// cell's text; a character reference that names no character stays as written.
TEST_F(TStringTableTest, CommentsAreNotRowsAndCdataIsText)
{
    struct Case {
        const char* name;
        std::string rows;
        std::vector<std::string> expected; // GREETING, GONE, CODE, NEXT
    };
    const Case cases[] = {
        {"a row commented out after the real one",
            Row("GREETING", "Hello") + "<!-- " + Row("GREETING", "Old hello") + Row("GONE", "x") + " -->",
            {"Hello", "#####", "#####", "#####"}},
        {"a comment that never closes", Row("GREETING", "Hello") + "<!-- " + Row("GONE", "x"),
            {"Hello", "#####", "#####", "#####"}},
        {"a CDATA section holding rows",
            Row("CODE", "<![CDATA[<Row> and <!-- are tags]]>") + Row("NEXT", "n"),
            {"#####", "#####", "<Row> and <!-- are tags", "n"}},
        {"references to a surrogate and past the last code point",
            Row("CODE", "a&#xD800;b&#55296;c&#x110000;d") + Row("NEXT", "&#x10FFFF;"),
            {"#####", "#####", "a&#xD800;b&#55296;c&#x110000;d", "\xF4\x8F\xBF\xBF"}},
    };
    for (const Case& c : cases) {
        TStringTable scanned;
        const std::string document = Workbook(c.rows);
        ASSERT_TRUE(scanned.LoadStringTableData(document.data(), document.size())) << c.name;
        const std::vector<std::string> found = {LookupFive(scanned, "GREETING"), LookupFive(scanned, "GONE"),
            LookupFive(scanned, "CODE"), LookupFive(scanned, "NEXT")};
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

// A file read as UTF-8 (it declares UTF-8, or nothing) but saved as ISO-8859-1 or
// Windows-1252 keeps its UTF-8 rows; the others are refused, and one line names the file
// and the first of them, instead of texts that would show broken.
TEST_F(TStringTableTest, RowsNotInTheDeclaredEncodingAreRefusedAndNamed)
{
    const VeltTest::TempFolder folder;
    const VeltTest::ScopedWorkingFolder working(folder.Path());
    struct Case {
        const char* name;
        const char* declaration;
        std::string rows;
        const char* firstRow; // as the line names it
    };
    const Case cases[] = {
        {"latin1", "", Row("OK", "fine") + Row("VOILA", "Voil\xE0") + Row("CAFE", "caf\xE9"),
            "row 2 (label \"VOILA\")"},
        {"declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
            Row("OK", "fine") + Row("VOILA", "Voil\xE0") + Row("CAFE", "caf\xE9"), "row 2 (label \"VOILA\")"},
        {"quotes", "", Row("OK", "fine") + Row("Q\x93", "quoted") + Row("VOILA", "\x93Voila\x94"), "row 2"},
    };
    for (const Case& c : cases) {
        const std::string file = c.name + std::string(".xml");
        std::ofstream(file, std::ios::binary) << c.declaration << "<Workbook><Worksheet><Table>\n"
                                              << c.rows << "</Table></Worksheet></Workbook>\n";
        InitLog(folder.Path().c_str());
        TStringTable table;
        EXPECT_TRUE(table.LoadStringTable(("::" + file).c_str())) << c.name;
        InitLog(nullptr);
        EXPECT_EQ(LookupFive(table, "OK"), "fine") << c.name;
        EXPECT_EQ(LookupFive(table, "VOILA"), "#####") << c.name;

        std::ifstream in(folder.Path() + "/logfile.txt");
        std::stringstream log;
        log << in.rdbuf();
        const std::string line = "ERROR: string file ::" + file
            + " holds text that is not UTF-8, as its declaration says or a file without one must be, in "
            + c.firstRow
            + "; rows so written are not loaded (2 in all): declare the encoding the file is saved in\n";
        EXPECT_NE(log.str().find(line), std::string::npos) << log.str();
    }
}

TEST_F(TStringTableTest, CollectsFlashLabels)
{
    TStringTable flash;
    const std::string document = Workbook(Row("flash1_2", "a") + Row("FLASH_B", "b") + Row("OTHER", "c")
        + Row("FLASH_A", "d") + Row("flash07", "e") + Row("flashy", "f") + Row("Flash_C", "g"));
    flash.LoadStringTableData(document.data(), document.size());
    TVgVectorList<TString> labels;
    labels.PushBack("kept");
    flash.CollectFlashLabels(labels);
    std::vector<std::string> collected;
    for (auto it = labels.Begin(); it != labels.End(); ++it)
        collected.push_back((*it).c_str());
    const std::vector<std::string> expected = {"kept", "FLASH_A", "FLASH_B", "flash07", "flash1_2"};
    EXPECT_EQ(collected, expected);
}

TEST_F(TStringTableTest, StringTestModeMasksEveryCharacterButSpaces)
{
    // The mode is read once per process, at the first successful lookup, so the check
    // runs in a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SetSetting("stringtest", "1");
            TStringTable masked;
            const std::string document = Workbook(Row("RUN", "Run now")
                + Row("UML",
                    "\xC3\xBC"
                    "ber"));
            masked.LoadStringTableData(document.data(), document.size());
            const bool ok = LookupFive(masked, "RUN") == "xxx xxx" && LookupFive(masked, "UML") == "xxxx"
                && LookupFive(masked, "GONE") == "#####";
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
