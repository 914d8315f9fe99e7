/*
 * Tests the limits that keep texts TinyXML cannot handle away from it, and the reader that applies
 * them. The scanner tests compare each depth verdict with the tree TinyXML builds from the same
 * text, so the two must agree on where tags begin and end. The reader tests check the return
 * value, the nodes left in the document and the captured log lines. The calls within one test
 * share a document and a log, so a failed call has to clear what an earlier one left, and the
 * lines are taken before the next case.
 */
#include "core/foundation/TXmlDocumentReader.h"
#include "core/foundation/TXmlNestingScanner.h"
#include "testing/LogCapture.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace Velt;

namespace {

using TVerdict = TXmlNestingScanner::TVerdict;

std::string Repeat(const std::string& unit, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += unit;
    return text;
}

// Nested(2) is "<a><a></a></a>", and a depth of 0 gives an empty text.
std::string Nested(int depth)
{
    return Repeat("<a>", depth) + Repeat("</a>", depth);
}

// The numbered names keep the attributes distinct, so the element really carries `count` of them:
// 2 gives "<a a0='1' a1='1'/>".
std::string ElementWithAttributes(int count)
{
    std::string text = "<a";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "='1'";
    return text + "/>";
}

// With four NULs after the text, a step of up to four bytes from a multi-byte lead byte at its end
// still lands inside the buffer.
std::string Padded(std::string text)
{
    text.append(4, '\0');
    return text;
}

// How deep the elements TinyXML built from a small text nest (also after a parse error,
// which keeps what was read).
int ParsedDepth(const std::string& text)
{
    const std::string padded = Padded(text);
    TiXmlDocument document;
    // UTF-8 is set explicitly because TinyXML steps over whole multi-byte sequences only in that
    // encoding, and the lead-byte case below depends on it.
    document.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    int deepest = 0;
    // An explicit stack replaces recursion. The document itself counts as depth 0, so in
    // "<a><b/></a>" a is 1, b is 2 and the result is 2.
    std::vector<std::pair<const TiXmlNode*, int>> pending{{&document, 0}};
    while (!pending.empty()) {
        // The entry is copied out, since pop_back destroys it.
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const TiXmlElement* child = node->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement())
            pending.push_back({child, depth + 1});
    }
    return deepest;
}

// Matches a part anywhere in a line, so callers need not spell out what surrounds it; an empty
// list gives false.
bool HasLineContaining(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(),
        [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

} // namespace

// Limits of 3 levels and 2 attributes. Every case also holds against TinyXML itself: a
// text refused as too deep makes TinyXML nest deeper than 3, an accepted one does not.
TEST(TXmlNestingScanner, CountsNestingWhereTinyXmlSplitsTheText)
{
    struct Case {
        const char* name;
        std::string text;
        TVerdict verdict;
    };
    // Many of these texts would mislead a plain count of '<' and '>'. In the numeric entity case
    // "&#x</b>x;" swallows the end tag, so b stays open at level 2, c is 3 and d is 4, one too
    // deep. The lead byte \xC3 does the same by taking the '<' of "</b>" with it.
    const Case cases[] = {
        {"three levels", "<a><b><c/></b></a>", TVerdict::kWithinLimits},
        {"a self-closing fourth level", "<a><b><c><d/></c></b></a>", TVerdict::kTooDeep},
        {"closed siblings do not add up", "<a><b><c/></b><b><c/></b><b/></a><a/>", TVerdict::kWithinLimits},
        {"an end tag at the top is skipped", "</a></a><a><b><c/></b></a>", TVerdict::kWithinLimits},
        {"tags in a comment", "<a><!-- <b><c><d> --><b/></a>", TVerdict::kWithinLimits},
        {"tags in CDATA", "<a><![CDATA[<b><c><d>]]><b/></a>", TVerdict::kWithinLimits},
        {"'>' and tags in quoted attribute values", "<a x='>'><b y=\"<c><d>\" z='/>'><c/></b></a>",
            TVerdict::kWithinLimits},
        {"an unquoted attribute value", "<a x=1><b y=2/><b><c z=3/></b></a>", TVerdict::kWithinLimits},
        {"a processing instruction ends at its first '>'", "<a><?pi x > <b><c><d/></c></b> ?></a>",
            TVerdict::kTooDeep},
        {"a document type ends at its first '>'", "<a><!DOCTYPE x [<!ENTITY y>]><b><c><d/></c></b></a>",
            TVerdict::kTooDeep},
        {"a declaration keeps an end tag quoted in its version",
            "<a><?xml version='></a>'?><b><c><d/></c></b></a>", TVerdict::kTooDeep},
        {"a numeric entity hides an end tag up to its ';'", "<a><b>&#x</b>x;<c><d/></c></b></a>",
            TVerdict::kTooDeep},
        {"a multi-byte lead byte hides the next '<'", "<a><b>\xC3</b><c><d/></c></b></a>",
            TVerdict::kTooDeep},
        {"two attributes", "<a x='1' y='2'><b/></a>", TVerdict::kWithinLimits},
        {"three attributes", "<a><b x='1' y='2' z='3'/></a>", TVerdict::kTooManyAttributes},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(TXmlNestingScanner::Scan(Padded(item.text).c_str(), 3, 2), item.verdict);
        // A refusal for attributes says nothing about depth, so there is no nesting verdict to
        // compare.
        if (item.verdict != TVerdict::kTooManyAttributes) {
            // Comparing the two conditions catches both mistakes: refusing a text that TinyXML
            // nests within 3 levels, and accepting one that it nests deeper.
            EXPECT_EQ(ParsedDepth(item.text) > 3, item.verdict == TVerdict::kTooDeep);
        }
    }
}

// A million open elements are counted without recursion (which would overflow the stack);
// how the scan's time grows with the depth is vg_bench's BM_XmlNestingScan.
TEST(TXmlNestingScanner, ScansAHugeDepth)
{
    // The second limit is one below the depth, so only the last start tag exceeds it and the count
    // has to be exact all the way down.
    const std::string deep = Padded(Nested(1000000));
    EXPECT_EQ(TXmlNestingScanner::Scan(deep.c_str(), 2000000, 64), TVerdict::kWithinLimits);
    EXPECT_EQ(TXmlNestingScanner::Scan(deep.c_str(), 999999, 64), TVerdict::kTooDeep);
}

class TXmlDocumentReaderTest : public ::testing::Test {
protected:
    // The size is passed along with the data, so UTF-16 text with zero bytes inside goes in whole.
    // The name "doc" reappears in the expected log lines.
    bool Parse(const std::string& text, std::size_t maxBytes = 1 << 20)
    {
        return TXmlDocumentReader::ParseXmlDocument(text.data(), text.size(), maxBytes, "doc", document);
    }

    VeltTest::LogCapture log;
    TiXmlDocument document;
};

TEST_F(TXmlDocumentReaderTest, RefusesDocumentsTinyXmlCannotBear)
{
    // The expected messages spell out 256 and 64, so a change to kMaxDepth or kMaxAttributes needs
    // new texts here as well.
    const int limit = TXmlDocumentReader::kMaxDepth;
    struct Case {
        const char* name;
        std::string text;
        std::size_t maxBytes;
        const char* logged; // null: parsed
    };
    // The 40,000 levels take 280,000 bytes, well below 1 << 20, so it is the depth check and not
    // the size check that refuses them.
    const Case cases[] = {
        {"nesting at the limit", Nested(limit), 1 << 20, nullptr},
        {"one level more", Nested(limit + 1), 1 << 20,
            "ERROR: XML document doc nests elements deeper than 256 levels"},
        // Enough to overflow the stack while parsing or destroying.
        {"40,000 levels", Nested(40000), 1 << 20, "nests elements deeper than 256 levels"},
        {"attributes at the limit", ElementWithAttributes(TXmlDocumentReader::kMaxAttributes), 1 << 20,
            nullptr},
        {"one attribute more", ElementWithAttributes(TXmlDocumentReader::kMaxAttributes + 1), 1 << 20,
            "ERROR: XML document doc has an element with more than 64 attributes"},
        {"at the size limit", "<a></a>", 7, nullptr},
        {"over the size limit", "<a></a>", 6, "ERROR: XML document doc is too large (7 bytes, at most 6)"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(Parse(item.text, item.maxBytes), item.logged == nullptr);
        const std::vector<std::string> lines = log.Take();
        if (item.logged != nullptr) {
            // The first case parsed and filled the document, so a missing child here shows that a
            // refusal also removes older nodes.
            EXPECT_EQ(document.FirstChild(), nullptr);
            EXPECT_EQ(lines.size(), 1u);
            EXPECT_TRUE(HasLineContaining(lines, item.logged));
        } else {
            EXPECT_NE(document.RootElement(), nullptr);
            EXPECT_TRUE(lines.empty());
        }
    }
}

// A document saved as UTF-16, in either byte order, with or without a byte-order mark,
// reads as its UTF-8 form (the "é" of the attribute is U+00E9, the cat U+1F431).
TEST_F(TXmlDocumentReaderTest, ReadsUtf16Documents)
{
    // The cat lies above U+FFFF and is stored as the surrogate pair D83D DC31, so the reader has
    // to join two units into one four-byte UTF-8 sequence.
    const std::u16string text = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><pet name=\"caf\u00E9 \U0001F431\"/>";
    for (const bool bigEndian : {false, true}) {
        for (const bool mark : {false, true}) {
            std::string bytes;
            // The mark is split into bytes like any other unit and comes out as FE FF in
            // big-endian order and FF FE in little-endian order.
            for (const char16_t unit : (mark ? u"\uFEFF" : u"") + text) {
                const char high = char(unit >> 8);
                const char low = char(unit & 0xFF);
                bytes += bigEndian ? high : low;
                bytes += bigEndian ? low : high;
            }
            ASSERT_TRUE(Parse(bytes)) << bigEndian << mark;
            ASSERT_NE(document.RootElement(), nullptr);
            EXPECT_STREQ(document.RootElement()->Value(), "pet");
            EXPECT_STREQ(document.RootElement()->Attribute("name"), "caf\xC3\xA9 \xF0\x9F\x90\xB1");
        }
    }
}

TEST_F(TXmlDocumentReaderTest, MalformedTextFailsWithoutALogLineAndLeavesNoNodes)
{
    // A good parse comes first, so that the check after the malformed one proves the old nodes
    // were dropped.
    EXPECT_TRUE(Parse("<a><b>text</b></a>"));
    EXPECT_FALSE(Parse("<a><b></a>"));
    EXPECT_EQ(document.FirstChild(), nullptr);
    EXPECT_FALSE(Parse(""));
    EXPECT_FALSE(TXmlDocumentReader::ParseXmlDocument(nullptr, 10, 100, "doc", document));
    // Unlike a document over a limit, malformed, empty or null text leaves no message, so the
    // return value is the only sign of failure.
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(TXmlDocumentReaderTest, ReadsFilesUpToTheirSizeLimit)
{
    VeltTest::TempFolder folder;
    const std::string good = folder.Path() + "/good.xml";
    const std::string native = "::" + folder.Path();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(good) << "<settings><gamename>Sudsby</gamename></settings>";
    ASSERT_TRUE(TXmlDocumentReader::ParseXmlFile((native + "/good.xml").c_str(), 1024, document));
    EXPECT_STREQ(document.RootElement()->FirstChildElement()->GetText(), "Sudsby");

    // A sparse file of 3 GiB: refused from its size, before anything is read.
    const std::string huge = folder.Path() + "/huge.xml";
    const int handle = open(huge.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(handle, 0);
    // The cast comes before the shift because 3 << 30 is 3221225472, more than a signed 32-bit int
    // can hold.
    ASSERT_EQ(ftruncate(handle, off_t(3) << 30), 0);
    close(handle);
    EXPECT_FALSE(TXmlDocumentReader::ParseXmlFile((native + "/huge.xml").c_str(), 1024, document));
    EXPECT_EQ(document.FirstChild(), nullptr);
    EXPECT_TRUE(HasLineContaining(log.Take(), "huge.xml is too large (3221225472 bytes, at most 1024)"));

    // A missing file fails silently; the call to Take above has already removed the size message,
    // so the log must now be empty.
    EXPECT_FALSE(TXmlDocumentReader::ParseXmlFile((native + "/missing.xml").c_str(), 1024, document));
    EXPECT_TRUE(log.Take().empty());
}
