/*
 * Checks the two colour types and the way between them: one holds four floats, the other four
 * bytes packed into a 32-bit value. Going to bytes multiplies by 255, cuts off the fraction and
 * holds the result to 0..255; going to floats divides by 255. The tests cover the packing order,
 * the rounding, values out of range and the round trip.
 */
#include "core/foundation/TColor.h"
#include "core/foundation/TColor32.h"

#include <gtest/gtest.h>

#include <limits>

using Velt::TColor;
using Velt::TColor32;

namespace {

// Alpha comes first here but last in the TColor32 constructor: TColor32(255, 0, 0, 128) is checked
// as 128, 255, 0, 0.
void ExpectChannels(const TColor32& c, unsigned alpha, unsigned red, unsigned green, unsigned blue)
{
    EXPECT_EQ(alpha, c.GetAlpha());
    EXPECT_EQ(red, c.GetRed());
    EXPECT_EQ(green, c.GetGreen());
    EXPECT_EQ(blue, c.GetBlue());
}

} // namespace

TEST(TColor32, PacksAsAARRGGBB)
{
    EXPECT_EQ(0u, TColor32().GetValue());

    const TColor32 c(255, 0, 0, 128);
    EXPECT_EQ(0x80FF0000u, c.GetValue());
    ExpectChannels(c, 128, 255, 0, 0);

    ExpectChannels(TColor32(0x11, 0x22, 0x33, 0x44), 0x44, 0x11, 0x22, 0x33);
    EXPECT_EQ(0x44112233u, TColor32(0x11, 0x22, 0x33, 0x44).GetValue());
}

TEST(TColor32, ChannelSettersReplaceOnlyTheirByte)
{
    TColor32 c;
    c.SetValue(0xFFFFFFFFu);
    // 18 is 0x12, so only the third pair of digits changes.
    c.SetGreen(18);
    EXPECT_EQ(0xFFFF12FFu, c.GetValue());

    c.SetValue(0x12345678u);
    c.SetAlpha(0xAB);
    c.SetRed(0xCD);
    c.SetBlue(0x01);
    EXPECT_EQ(0xABCD5601u, c.GetValue());
}

TEST(TColor32, FromFloatColourTruncatesTowardZero)
{
    // 0.5 * 255 = 127.5 gives 127, not 128. Below, 0.999 gives 254.7 and so 254, while 0.0039
    // (0.99) and 0.004 (1.02) fall on either side of 1.
    ExpectChannels(TColor32(TColor(1, 1, 1, 0.5f)), 127, 255, 255, 255);
    ExpectChannels(TColor32(TColor(0.999f, 0.0039f, 0.004f, 0)), 0, 254, 0, 1);
}

TEST(TColor32, OutOfRangeChannelsAreHeldToTheByteRange)
{
    // NaN must become 0. Converting NaN or a float beyond the integer's range directly is
    // undefined in C++, so the limits have to be applied before the conversion.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ExpectChannels(TColor32(TColor(2.0f, -0.5f, nan, 1e30f)), 255, 255, 0, 0);
}

TEST(TColor, SetBytesDividesBy255)
{
    TColor c;
    c.SetBytes(255, 128, 0, 255);
    EXPECT_FLOAT_EQ(1.0f, c.r);
    EXPECT_NEAR(0.50196f, c.g, 1e-5f);
    EXPECT_EQ(0.0f, c.b);
    EXPECT_FLOAT_EQ(1.0f, c.a);

    // Floats are not limited at this stage: 510 / 255 stays 2.0. The limit comes with the
    // conversion to bytes.
    c.SetBytes(510, 0, 0, 0);
    EXPECT_FLOAT_EQ(2.0f, c.r);
}

TEST(TColor, SetFromColor32ReadsEachByte)
{
    // Starting from 9 makes a channel that was not written stand out.
    TColor c(9, 9, 9, 9);
    c.SetFromColor32(TColor32(255, 0, 0, 128));
    EXPECT_FLOAT_EQ(1.0f, c.r);
    EXPECT_EQ(0.0f, c.g);
    EXPECT_EQ(0.0f, c.b);
    EXPECT_NEAR(0.50196f, c.a, 1e-5f);
}

TEST(TColor, EveryByteSurvivesTheTripThroughFloat)
{
    for (unsigned byte = 0; byte < 256; ++byte) {
        const uint8_t b = static_cast<uint8_t>(byte);
        // Running the other way gives neighbouring channels different values, except for a swap of
        // red with blue or green with alpha. As the way back cuts off fractions, a product even
        // slightly below the whole number would lose 1, so all 256 values are tried.
        const uint8_t other = static_cast<uint8_t>(255 - byte);
        TColor c;
        c.SetFromColor32(TColor32(b, other, b, other));
        EXPECT_EQ(TColor32(b, other, b, other).GetValue(), TColor32(c).GetValue()) << "byte " << byte;
    }
}

TEST(TColor, EqualityIsExact)
{
    EXPECT_TRUE(TColor(0.1f, 0.2f, 0.3f, 0.4f) == TColor(0.1f, 0.2f, 0.3f, 0.4f));
    // A difference of 0.00001 in one channel is enough, as there is no tolerance.
    EXPECT_TRUE(TColor(0.1f, 0.2f, 0.3f, 0.4f) != TColor(0.1f, 0.2f, 0.3f, 0.40001f));
    EXPECT_TRUE(TColor() == TColor(0, 0, 0, 0));
}
