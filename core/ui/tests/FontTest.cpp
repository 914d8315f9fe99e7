// The ".mvec" glyph table and the font cache: lookup, the ascent and descent rules, fit
// scales, damaged images and the cache's fallbacks.
#include "TestFonts.h"

#include "core/ui/text/FontCache.h"
#include "core/ui/text/TMiniVecFont.h"
#include "testing/LogCapture.h"
#include "testing/ScopedMemoryFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;
using namespace TextTest;

namespace {

// Makes a font from image bytes and drops the result of Load, so an image that is refused comes
// back as an empty table.
std::unique_ptr<TMiniVecFont> Load(std::vector<uint8_t> image)
{
    auto font = std::make_unique<TMiniVecFont>();
    font->Load(std::move(image));
    return font;
}

// Checks that an empty table still answers every query: lookups give -1, and glyph index 0, which
// does not exist, gives a null outline, no advance and a scale of 1.
void ExpectEmpty(const TMiniVecFont& font, const std::string& why)
{
    EXPECT_EQ(0, font.GetGlyphCount()) << why;
    EXPECT_EQ(-1, font.FindGlyph('W')) << why;
    EXPECT_EQ(0.0f, font.GetAscent()) << why;
    EXPECT_EQ(0.0f, font.GetDescent()) << why;
    EXPECT_EQ(nullptr, font.GetOutline(0)) << why;
    EXPECT_EQ(0.0f, font.GetAdvance(0)) << why;
    EXPECT_EQ(1.0f, font.GetFitScale(0)) << why;
}

// For tests that go through GetFont. The cache outlives a single test, so its tables are deleted
// after each one; otherwise a name answered in one test would keep that answer in the next.
class FontCacheTest : public ::testing::Test {
protected:
    void TearDown() override { DeleteFontTables(); }
};

} // namespace

TEST(FontTest, LookupFindsTheFirstAndLastCodesAndNothingBetweenStoredCodes)
{
    // The extra glyph has the highest Unicode code, so it must sit last in the sorted table.
    const auto owner = Load(BoxFontImage({0x10FFFF}));
    const TMiniVecFont& font = *owner;
    EXPECT_EQ(0, font.FindGlyph(' '));
    EXPECT_EQ(font.GetGlyphCount() - 1, font.FindGlyph(0x10FFFF));
    EXPECT_EQ(-1, font.FindGlyph('j')); // between 'i' and 'x'
    EXPECT_EQ(-1, font.FindGlyph(0xFFFFFFFFu));
    const int w = font.FindGlyph('W');
    ASSERT_GE(w, 0);
    EXPECT_EQ(10.0f, font.GetAdvance(w));
    EXPECT_EQ(8.0f, font.GetRight(w));
    EXPECT_EQ(0.0f, font.GetLeft(w));
    EXPECT_EQ(8u, font.GetOutline(font.FindGlyph(' '))[0]);
}

TEST(FontTest, AscentComesFromWAndDescentFromAsciiGlyphsButTheUnderscore)
{
    // The numbers of a record are code, left, right, top, bottom and advance. Y grows downwards,
    // so the top of -20 of 'W' gives an ascent of 20, and the bottom of 5 of 'g' gives the
    // descent.
    const auto owner = Load(BuildImage({
        {'W', 0, 8, -20, 0, 10, BoxProgram(0, -20, 8, 0)},
        {'_', 0, 8, 0, 30, 10, BoxProgram(0, 0, 8, 30)}, // lowest, but not counted
        {'g', 0, 8, -10, 5, 10, BoxProgram(0, -10, 8, 5)},
        {0xE7, 0, 8, 0, 40, 10, BoxProgram(0, 0, 8, 40)}, // above 127: not counted
    }));
    const TMiniVecFont& font = *owner;
    EXPECT_EQ(20.0f, font.GetAscent());
    EXPECT_EQ(5.0f, font.GetDescent());
    // The line height is 20 + 5 = 25, which makes the margins 0.15 * 25 / 0.8 = 4.6875 above and
    // 0.05 * 25 / 0.8 = 1.5625 below.
    EXPECT_FLOAT_EQ(0.15f * 25.0f / 0.8f, font.GetMargin(true));
    EXPECT_FLOAT_EQ(0.05f * 25.0f / 0.8f, font.GetMargin(false));
}

TEST(FontTest, FitScaleSqueezesOnlyGlyphsThatLeaveTheLineBox)
{
    // Ascent 16, descent 0: H = 16, room above P = 16 + 3 = 19, room below Q = 1.
    const auto owner = Load(BuildImage({
        {'W', 0, 8, -16, 0, 10, BoxProgram(0, -16, 8, 0)},
        {0xC0, 0, 8, -19, 1, 10, BoxProgram(0, -19, 8, 1)}, // exactly the box
        {0xC1, 0, 8, -38, 0, 10, BoxProgram(0, -38, 8, 0)}, // twice as tall as P
        {0xC2, 0, 8, -10, 4, 10, BoxProgram(0, -10, 8, 4)}, // four times as deep as Q
    }));
    const TMiniVecFont& font = *owner;
    EXPECT_EQ(1.0f, font.GetFitScale(font.FindGlyph(0xC0)));
    // The glyph rises 38 where there is room for 19, so the scale is 19 / 38.
    EXPECT_FLOAT_EQ(0.5f, font.GetFitScale(font.FindGlyph(0xC1)));
    // The top at -10 fits, so the depth decides: room for 1 divided by a depth of 4.
    EXPECT_FLOAT_EQ(0.25f, font.GetFitScale(font.FindGlyph(0xC2)));
    EXPECT_EQ(1.0f, font.GetFitScale(font.FindGlyph('W')));
}

TEST(FontTest, DamagedImagesLoadAsEmptyTables)
{
    // Each damaged image is a copy of this one with a single thing spoiled, so a refusal can be
    // traced to that change.
    std::vector<uint8_t> good = BoxFontImage();
    std::vector<uint8_t> badMagic = good;
    badMagic[3] = '3';
    std::vector<uint8_t> tableTooLong = good;
    // 2000 records of 18 bytes would need 36000 bytes after the 12 byte header.
    PutU16(tableTooLong, 4, 2000);
    std::vector<uint8_t> offsetOutside = good;
    // Records start at byte 12 and hold their outline offset at byte 14. An offset equal to the
    // image size is the first one outside it.
    PutU32(offsetOutside, 12 + 14, uint32_t(good.size()));
    std::vector<uint8_t> offsetInTable = good;
    // Changes the second record. Byte 20 is inside the image but falls in the first record, which
    // takes up bytes 12 to 29.
    PutU32(offsetInTable, 12 + 18 + 14, 20);
    std::vector<uint8_t> unsorted = good;
    PutU32(unsorted, 12 + 18, 0x7F); // second code above the third
    const struct {
        const char* why;
        std::vector<uint8_t> image;
    } cases[] = {
        {"no image", {}},
        {"short header", {'M', 'V', 'C', '4', 1}},
        {"wrong magic", badMagic},
        {"record table past the end", tableTooLong},
        {"outline offset past the end", offsetOutside},
        {"outline offset inside the record table", offsetInTable},
        {"codes out of order", unsorted},
        {"no glyphs", BuildImage({})},
    };
    for (const auto& c : cases) {
        TMiniVecFont font;
        // Load returns null on success and something else on failure.
        EXPECT_NE(nullptr, font.Load(c.image)) << c.why;
        ExpectEmpty(font, c.why);
    }
    TMiniVecFont font;
    // The unspoiled image has to load, or the refusals above would prove nothing.
    EXPECT_EQ(nullptr, font.Load(good));
    EXPECT_GT(font.GetGlyphCount(), 0);
}

// The top at -50 would be far too tall for any small line box, but without 'W' there is no box to
// measure against, so the scale stays 1.
TEST(FontTest, AFontWithoutWHasNoAscentAndKeepsItsGlyphsUnsqueezed)
{
    const auto owner = Load(BuildImage({{'A', 0, 8, -50, 0, 10, BoxProgram(0, -50, 8, 0)}}));
    const TMiniVecFont& font = *owner;
    EXPECT_EQ(0.0f, font.GetAscent());
    EXPECT_EQ(1.0f, font.GetFitScale(0));
}

TEST(FontTest, TheLastProgramSizeStopsAtTheImageEnd)
{
    // A program that breaks off does not make the image invalid. As no later glyph marks its end,
    // its size runs to the end of the image, here 4 bytes.
    std::vector<uint8_t> image = BuildImage({{'A', 0, 8, -10, 0, 10, {2, 1, 4, 0}}}); // cut off mid-move
    const auto owner = Load(image);
    const TMiniVecFont& font = *owner;
    ASSERT_EQ(1, font.GetGlyphCount());
    EXPECT_EQ(4u, font.GetOutlineSize(0));
    // An index past the last glyph gives size 0.
    EXPECT_EQ(0u, font.GetOutlineSize(1));
}

TEST_F(FontCacheTest, TheBuiltInFontIsAWholeFontWithTheLineBoxReferences)
{
    TMiniVecFont* font = GetFont(kBuiltInFontName);
    ASSERT_NE(nullptr, font);
    EXPECT_GT(font->GetGlyphCount(), 180);
    EXPECT_GT(font->GetAscent(), 0.0f);
    EXPECT_GT(font->GetDescent(), 0.0f);
    // The printable ASCII codes, from the space to the tilde.
    for (uint32_t code = 0x20; code < 0x7F; ++code) {
        EXPECT_GE(font->FindGlyph(code), 0) << code;
    }
    // The soft hyphen, which lies outside that range.
    EXPECT_GE(font->FindGlyph(0xAD), 0);
    // Asking again gives the same table, not a second copy.
    EXPECT_EQ(font, GetFont(kBuiltInFontName));
}

TEST_F(FontCacheTest, AMissingFontFallsBackOnceAndStaysCachedUnderItsName)
{
    const std::vector<uint8_t> defaultImage = BoxFontImage();
    VeltTest::ScopedMemoryFile defaultFile(kDefaultFontName, defaultImage.data(), defaultImage.size());
    TMiniVecFont* missing = GetFont("fonts/missing.mvec");
    ASSERT_NE(nullptr, missing);
    EXPECT_GE(missing->FindGlyph(0xAD), 0);
    // The lack of a 'Q' tells the two fallbacks apart, since the built-in font has all of
    // printable ASCII.
    EXPECT_EQ(-1, missing->FindGlyph('Q')); // the box font, not the built-in one

    // Created later, the file is not read: the first answer stays.
    const std::vector<uint8_t> other = BuildImage({{'Q', 0, 8, -10, 0, 10, BoxProgram(0, -10, 8, 0)}});
    VeltTest::ScopedMemoryFile late("fonts/missing.mvec", other.data(), other.size());
    EXPECT_EQ(missing, GetFont("fonts/missing.mvec"));
    EXPECT_EQ(-1, GetFont("fonts/missing.mvec")->FindGlyph('Q'));

    // Deleting the tables also forgets the fallback, so the next request reads the file that
    // exists by now. The pointer taken above must not be used after this.
    DeleteFontTables();
    EXPECT_GE(GetFont("fonts/missing.mvec")->FindGlyph('Q'), 0);
}

TEST_F(FontCacheTest, WithoutAnyFontFileTheBuiltInFontServesAndAnEmptyNameIsNotSpecial)
{
    // No default font file is set up in this test, so the fallback goes on to the built-in font.
    TMiniVecFont* font = GetFont("fonts/none.mvec");
    ASSERT_NE(nullptr, font);
    EXPECT_GE(font->FindGlyph('W'), 0);
    TMiniVecFont* empty = GetFont("");
    EXPECT_GE(empty->FindGlyph('W'), 0);
    // Every missing name shares one table.
    EXPECT_EQ(GetFont(kBuiltInFontName), empty);
    EXPECT_EQ(font, empty);
}

// The log lines of the capture that hold the text.
std::vector<std::string> FontLogLinesWith(const std::vector<std::string>& lines, const std::string& text)
{
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

TEST_F(FontCacheTest, AFontFileThatCannotBeReadIsLoggedByNameAndTheDefaultFontStandsIn)
{
    const std::vector<uint8_t> defaultImage = BoxFontImage();
    VeltTest::ScopedMemoryFile defaultFile(kDefaultFontName, defaultImage.data(), defaultImage.size());
    // Pseudo-random bytes from a fixed seed, so each run tests the same file. The top byte of the
    // state is used because the low bits of such a generator repeat after short periods.
    std::vector<uint8_t> random(4096);
    uint32_t state = 12345;
    for (uint8_t& byte : random) {
        state = state * 1103515245u + 12345u;
        byte = uint8_t(state >> 24);
    }
    // 40 bytes hold the header, one whole record and 10 bytes of the second, so the glyph table is
    // cut off.
    const std::vector<uint8_t> truncated(defaultImage.begin(), defaultImage.begin() + 40);
    const struct {
        const char* file;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"fonts/zeroed.mvec", std::vector<uint8_t>(2048, 0), "is not an \"MVC4\" font"},
        {"fonts/random.mvec", random, "is not an \"MVC4\" font"},
        {"fonts/truncated.mvec", truncated, "glyph table runs past its end"},
        {"fonts/empty.mvec", {}, "is empty"},
        {"fonts/no-glyphs.mvec", BuildImage({}), "holds no glyphs"},
    };
    for (const auto& c : cases) {
        // A capture for each case, so that the count below covers only its own lines.
        VeltTest::LogCapture log;
        VeltTest::ScopedMemoryFile file(c.file, c.bytes.data(), c.bytes.size());
        TMiniVecFont* font = GetFont(c.file);
        ASSERT_NE(nullptr, font) << c.file;
        EXPECT_GE(font->FindGlyph(0xAD), 0) << c.file << ": the default font's glyphs";
        // The default font's own table is handed out, not a copy of it.
        EXPECT_EQ(font, GetFont(kDefaultFontName)) << c.file;
        EXPECT_EQ(font, GetFont(c.file)) << c.file;
        const std::vector<std::string> lines = FontLogLinesWith(log.Take(), c.file);
        // One line although the font was requested twice: the second request is answered from the
        // cache and does not try the file again.
        ASSERT_EQ(1u, lines.size()) << c.file;
        EXPECT_NE(std::string::npos, lines[0].find(c.reason)) << lines[0];
        EXPECT_NE(std::string::npos, lines[0].find("\"fonts/default.mvec\" stands in")) << lines[0];
    }
}

TEST_F(FontCacheTest, ADefaultFontThatCannotBeReadGivesWayToTheBuiltInFont)
{
    VeltTest::LogCapture log;
    const std::vector<uint8_t> zeroes(512, 0);
    VeltTest::ScopedMemoryFile defaultFile(kDefaultFontName, zeroes.data(), zeroes.size());
    VeltTest::ScopedMemoryFile other("fonts/other.mvec", zeroes.data(), zeroes.size());
    // Both files hold only zeroes, so the request fails on its own file, then on the default font,
    // and ends at the built-in one.
    TMiniVecFont* font = GetFont("fonts/other.mvec");
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(GetFont(kBuiltInFontName), font);
    EXPECT_GE(font->FindGlyph('W'), 0);
    const std::vector<std::string> lines = log.Take();
    // Each unreadable file gets its own line, and the line for the default font names the built-in
    // font as the replacement.
    EXPECT_EQ(1u, FontLogLinesWith(lines, "Font \"fonts/other.mvec\" cannot be read").size());
    EXPECT_EQ(1u,
        FontLogLinesWith(lines,
            "Font \"fonts/default.mvec\" cannot be read (it is not an \"MVC4\" font); "
            "the built-in font stands in")
            .size());
    // The files exist, so the failure must not be reported as a missing font.
    EXPECT_EQ(0u, FontLogLinesWith(lines, "Font not found").size());
}
