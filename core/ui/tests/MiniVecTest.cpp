// The outline rasteriser writing into a texture: coverage per pixel, the span cache, the
// fill rules and pens, and outline data that is damaged or far out of range.
#include "TestFonts.h"

#include "core/foundation/TColor.h"
#include "core/ui/text/TVgMiniVecDraw.h"

#include <gtest/gtest.h>

#include <map>

using namespace Velt;
using namespace TextTest;

namespace {

const TColor kWhite(1, 1, 1, 1);
const TColor kRed(1, 0, 0, 1);

// The coverage (0..16 sub-samples) that a full-alpha colour's pixel alpha stands for.
int CoverageOfAlpha(int alpha)
{
    for (int coverage = 1; coverage <= 16; ++coverage) {
        // Sixteen sub-samples make a pixel, and this repeats the rounding of the blend: coverage 1
        // gives 4080 >> 8 = 15, 8 gives 127 and 16 gives 255. An alpha that no coverage produces
        // is answered with -1, so callers can tell a wrong pixel from an empty one.
        if ((255 * 16 * coverage) >> 8 == alpha) {
            return coverage;
        }
    }
    return alpha == 0 ? 0 : -1;
}

// Puts the one shared drawer into a known state before each test and destroys it afterwards, so
// settings and cached spans do not carry over. The font has two glyphs: 'A', a filled box of 4 by
// 4 units, and 'O', a box of 8 by 8 with a smaller box inside.
class MiniVecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        draw = TVgMiniVecDraw::GetInstance();
        // At this scale one outline unit covers one pixel, so the pixel positions in the tests can
        // be read straight from the box corners.
        draw->SetScale(4.0f, 4.0f);
        draw->SetRotation(1.0f, 0.0f);
        draw->SetPenRadius(0, 0.0f);
        draw->SetPenRadius(1, 0.0f);
        draw->SetItalic(false);
        draw->SetReplaceMode(true);
        draw->SetAccumulateMode(false);
        draw->SetColour(1, kWhite, 1.0f);
        font.Load(BuildImage({
            {'A', 0, 4, -4, 0, 5, BoxProgram(0, -4, 4, 0)},
            {'O', 0, 8, -8, 0, 9, RingProgram()},
        }));
    }
    void TearDown() override { TVgMiniVecDraw::DestroyInstance(); }

    static std::vector<uint8_t> RingProgram()
    {
        // The end command is taken off so that the inner contour continues the same program; the
        // inner box brings its own end command along.
        std::vector<uint8_t> program = BoxProgram(0, -8, 8, 0);
        program.pop_back(); // the end command
        std::vector<uint8_t> inner = BoxProgram(2, -6, 6, -2);
        program.insert(program.end(), inner.begin() + 2, inner.end()); // same fill, same direction
        return program;
    }

    void Draw(
        const std::shared_ptr<TTexture>& target, float x, float y, uint32_t code, int qx = 0, int qy = 0)
    {
        // Glyph y runs upwards from the baseline as negative values, so a box from -4 to 0 drawn
        // at y 8 lands on rows 4 to 8.
        draw->Begin(x, y, target);
        draw->DrawGlyph(font, font.FindGlyph(code), qx, qy);
        draw->End();
    }

    TVgMiniVecDraw* draw = nullptr;
    TMiniVecFont font;
};

} // namespace

TEST_F(MiniVecTest, ABoxCoversItsPixelsFullyAndItsRowsSumToItsArea)
{
    auto texture = std::make_shared<PixelTexture>(32, 32);
    Draw(texture, 8, 8, 'A');
    EXPECT_EQ(1, texture->locks);
    EXPECT_EQ(1, texture->unlocks);
    int total = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int coverage = CoverageOfAlpha(texture->Alpha(x, y));
            // A negative coverage means an alpha that no count of sub-samples can give.
            ASSERT_GE(coverage, 0) << x << "," << y;
            // The bounds include column 12 and row 8 because the inclusive span end reaches a
            // quarter column further and the box may touch both its first and last row partly.
            const bool inside = x >= 8 && x <= 12 && y >= 4 && y <= 8;
            EXPECT_TRUE(inside || coverage == 0) << x << "," << y;
            total += coverage;
        }
    }
    // 4 x 4 pixels of 16 sub-samples, plus the inclusive span end: one more quarter
    // column over the 16 sub-scanlines.
    EXPECT_EQ(4 * 4 * 16 + 16, total);
    // Only rows 5 to 7 must be full. They give 48 of the 64 sub-samples of a column, so rows 4 and
    // 8 share the other 16.
    for (int y = 5; y <= 7; ++y) {
        for (int x = 8; x <= 11; ++x) {
            EXPECT_EQ(0xFFFFFFFFu, texture->At(x, y)) << x << "," << y;
        }
    }
    for (int x = 8; x <= 11; ++x) {
        int column = 0;
        for (int y = 0; y < 32; ++y) {
            column += CoverageOfAlpha(texture->Alpha(x, y));
        }
        EXPECT_EQ(64, column) << "a full pixel column sums to 4 pixels";
    }
}

TEST_F(MiniVecTest, WholePixelMovesReplayTheCacheAndQuarterPixelMovesRasteriseAgain)
{
    auto first = std::make_shared<PixelTexture>(32, 32);
    Draw(first, 4, 8, 'O');
    // The counters run on from draw to draw, so the checks compare against these values and not
    // against fixed numbers.
    const uint32_t rasterised = draw->GetRasterisedCount();
    const uint32_t replayed = draw->GetReplayedCount();

    auto moved = std::make_shared<PixelTexture>(32, 32);
    Draw(moved, 9, 10, 'O'); // whole pixels
    EXPECT_EQ(rasterised, draw->GetRasterisedCount());
    EXPECT_EQ(replayed + 1, draw->GetReplayedCount());
    // The move from (4, 8) to (9, 10) is 5 right and 2 down. Stopping at 20 keeps the shifted
    // reads inside the 32 by 32 texture.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(first->At(x, y), moved->At(x + 5, y + 2)) << x << "," << y;
        }
    }

    auto quarter = std::make_shared<PixelTexture>(32, 32);
    Draw(quarter, 4, 8, 'O', 1, 0); // a quarter pixel to the right
    EXPECT_EQ(rasterised + 1, draw->GetRasterisedCount());
    EXPECT_NE(first->pixels, quarter->pixels);

    auto again = std::make_shared<PixelTexture>(32, 32);
    // The quarter offset has its own cache entry, so the same offset again adds no rasterising.
    Draw(again, 4, 8, 'O', 1, 0);
    EXPECT_EQ(rasterised + 1, draw->GetRasterisedCount());
    EXPECT_EQ(quarter->pixels, again->pixels);

    auto bigger = std::make_shared<PixelTexture>(32, 32);
    draw->SetScale(2.0f, 2.0f);
    Draw(bigger, 4, 8, 'O');
    EXPECT_EQ(rasterised + 2, draw->GetRasterisedCount()) << "the scale is part of the key";
}

TEST_F(MiniVecTest, NestedContoursFillEvenOdd)
{
    auto texture = std::make_shared<PixelTexture>(32, 32);
    // Both contours run in the same direction, so a rule that counts windings would fill the
    // middle; counting crossings even or odd leaves it empty.
    Draw(texture, 4, 12, 'O'); // outer ring pixels 4..11, hole 6..9, rows 4..12
    EXPECT_EQ(0xFF, texture->Alpha(5, 8));
    EXPECT_EQ(0, texture->Alpha(7, 8)) << "the inner contour cuts a hole";
    EXPECT_EQ(0xFF, texture->Alpha(10, 8));
}

TEST_F(MiniVecTest, PensStrokeOutsideTheFillInTheirOwnColour)
{
    // Slot 255 gives the pen its colour, while the fill keeps the white of slot 1.
    draw->SetColour(255, kRed, 1.0f);
    draw->SetPenRadius(0, 1.0f);
    auto texture = std::make_shared<PixelTexture>(32, 32);
    Draw(texture, 8, 12, 'A'); // box pixels 8..11, rows 8..12
    EXPECT_EQ(0xFFFFFFFFu, texture->At(9, 10)) << "the fill covers the pen";
    EXPECT_EQ(0xFFFF0000u, texture->At(7, 10)) << "the pen a pixel left of the box";
    // The box starts at x 8 and a radius of 1 reaches pixel 7, so pixel 5 must stay clear.
    EXPECT_EQ(0, texture->Alpha(5, 10));

    // Pen 1 does not draw while pen 0 is off.
    draw->SetPenRadius(0, 0.0f);
    // With radius 2 this pen would reach pixel 7 if it drew at all.
    draw->SetPenRadius(1, 2.0f);
    auto second = std::make_shared<PixelTexture>(32, 32);
    Draw(second, 8, 12, 'A');
    EXPECT_EQ(0, second->Alpha(7, 10));
}

TEST_F(MiniVecTest, BlendModesOfTextureTargets)
{
    const uint32_t background = 0x800000FFu; // half-transparent blue
    struct Case {
        bool replace;
        bool accumulate;
        uint32_t expected;
    } cases[] = {
        {true, false, 0xFFFFFFFFu},
        {false, false, 0x80FFFFFFu}, // full coverage: the colour, the pixel's alpha kept
        {false, true, 0xFFFFFFFFu},  // alpha 128 + 255 limited to 255; colours by alpha weight
    };
    for (const Case& c : cases) {
        auto texture = std::make_shared<PixelTexture>(32, 32);
        std::fill(texture->pixels.begin(), texture->pixels.end(), background);
        draw->SetReplaceMode(c.replace);
        draw->SetAccumulateMode(c.accumulate);
        Draw(texture, 8, 8, 'A');
        // This pixel lies well inside the box, on a fully covered row, so the result depends on
        // the blend mode and not on partial coverage.
        const uint32_t pixel = texture->At(9, 6);
        if (c.accumulate) {
            EXPECT_EQ(0xFFu, pixel >> 24);
            EXPECT_EQ(0xFFu, pixel & 0xFF);
            // Green is 0 in the background and 255 in the colour. Weighted by the alphas 128 and
            // 255 that gives 255 * 255 / 383 = 169, while blue is 255 on both sides and stays 255.
            EXPECT_EQ(uint32_t(255 * 255 / 383), (pixel >> 8) & 0xFF);
        } else {
            EXPECT_EQ(c.expected, pixel) << c.replace;
        }
        // A pixel away from the box must keep the background in every mode, replacing included.
        EXPECT_EQ(background, texture->At(20, 20));
    }
}

TEST_F(MiniVecTest, ATextureThatCannotBeLockedIsLeftAlone)
{
    auto texture = std::make_shared<PixelTexture>(16, 16);
    texture->lockable = false;
    Draw(texture, 4, 8, 'A');
    for (uint32_t pixel : texture->pixels) {
        ASSERT_EQ(0u, pixel);
    }
    // A lock that failed must not be followed by an unlock.
    EXPECT_EQ(0, texture->unlocks);
}

TEST_F(MiniVecTest, DamagedOrFarOutlinesStayInsideTheirDataAndTheCoverageRow)
{
    std::vector<uint8_t> far = {2, 1};
    // A closed square from -250 to 250. Scale 40 makes ten pixels of a unit, so it reaches 2500
    // pixels to each side of a texture that is 64 wide.
    Op(far, 4, {-250, -250});
    Op(far, 5, {250, -250});
    Op(far, 5, {250, 250});
    Op(far, 5, {-250, 250});
    Op(far, 5, {-250, -250});
    far.push_back(8);
    std::vector<uint8_t> layersAndColours = {1, 1, 1, 1, 1, 7, 9, 9, 9, 2, 200, 3, 255};
    // Adds 300 colours, more than a one-byte slot number can tell apart.
    for (int i = 0; i < 300; ++i) {
        layersAndColours.insert(layersAndColours.end(), {7, 1, 2, 3});
    }
    const std::vector<uint8_t> box = BoxProgram(0, -4, 4, 0);
    const struct {
        const char* why;
        std::vector<uint8_t> program;
        float scale;
    } cases[] = {
        {"cut in the middle of a move", {2, 1, 4, 0, 0, 0}, 4.0f},
        {"cut in the middle of a curve", {2, 1, 4, 0, 0, 0, 0, 6, 1, 1, 1}, 4.0f},
        {"unknown command", {2, 1, 4, 0, 0, 0, 0, 99, 5, 0, 8, 0, 8}, 4.0f},
        {"no end command", std::vector<uint8_t>(box.begin(), box.end() - 1), 4.0f},
        {"far outside the coverage row", far, 40.0f},
        {"huge scale", box, 1.0e30f},
        {"layers and more colours than slots", layersAndColours, 4.0f},
        {"only the end", {8}, 4.0f},
        {"empty", {}, 4.0f},
    };
    // No pixels are compared here: a case passes when the walk ends and stays within its data and
    // buffers, which a memory checker shows best. The pen is on so that stroking meets the same
    // damaged outlines as filling.
    for (const auto& c : cases) {
        auto texture = std::make_shared<PixelTexture>(64, 64);
        draw->SetScale(c.scale, c.scale);
        draw->SetPenRadius(0, 1.5f);
        draw->Begin(32, 32, texture);
        // Passes the raw program straight in, without a font around it that could refuse the data
        // first.
        draw->DrawOutline(c.program.data(), c.program.size(), 0, 0);
        draw->End();
        SCOPED_TRACE(c.why);
    }
    // The size claims ten bytes, so the null pointer alone must stop the walk; no target is open
    // at this point either.
    draw->DrawOutline(nullptr, 10, 0, 0);
}

TEST_F(MiniVecTest, TheSingleFillShortcutDrawsWhatTheLayeredWalkDraws)
{
    // A "new layer" command first moves the glyph to layer 3, which takes the general walk.
    const TMiniVecFont& builtIn = *GetFont(kBuiltInFontName);
    draw->SetScale(1.3f, 1.3f);
    for (uint32_t code : {0x61u, 0x67u, 0x40u, 0x25u, 0x42u, 0xE6u}) { // a g @ % B æ
        const int glyph = builtIn.FindGlyph(code);
        ASSERT_GE(glyph, 0);
        // The extra leading byte is the only difference between the two programs, so both must
        // give the same pixels.
        std::vector<uint8_t> layered = {1};
        layered.insert(layered.end(), builtIn.GetOutline(glyph),
            builtIn.GetOutline(glyph) + builtIn.GetOutlineSize(glyph));
        auto plain = std::make_shared<PixelTexture>(64, 64);
        auto general = std::make_shared<PixelTexture>(64, 64);
        // The fractional position, together with the quarter offsets 1 and 2, puts the edges off
        // whole pixels, where differences between the two paths would show.
        draw->Begin(10.25f, 50.5f, plain);
        draw->DrawOutline(builtIn.GetOutline(glyph), builtIn.GetOutlineSize(glyph), 1, 2);
        draw->Begin(10.25f, 50.5f, general);
        draw->DrawOutline(layered.data(), layered.size(), 1, 2);
        draw->End();
        EXPECT_EQ(plain->pixels, general->pixels) << code;
        // Two blank textures would be equal too, so this makes sure that something was drawn.
        EXPECT_NE(std::vector<uint32_t>(64 * 64, 0u), plain->pixels) << code;
    }
    // Comes last because builtIn refers to a font from these tables.
    DeleteFontTables();
}
