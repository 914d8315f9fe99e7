/*
 * Checks how an attachment text, a conveyor handle followed by up to twelve numbers joined by
 * underscores, yields a tray point for a level. Each number packs four levels, one byte each with
 * the lowest byte first, so the text covers levels 0 to 47. The level picks a byte, and the
 * highest bit set in that byte picks the point.
 */
#include "game/shop/stations/ConveyorAttachment.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Velt;

namespace {

TEST(ConveyorAttachmentTest, HighestBitOfTheByteNamesTheTrayPoint)
{
    // Lower bits are ignored: 24 is 16 + 8 and gives 5, as 16 does. Point 4 has no bit, and 0
    // gives the same point as 1.
    const struct {
        int byte;
        int point;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {8, 3}, {16, 5}, {24, 5}, {32, 6}, {64, 7}, {128, 8}, {255, 8},
        {3, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ConveyorAttachment::PointForByte(c.byte), c.point) << c.byte;
    }
}

TEST(ConveyorAttachmentTest, EachLevelReadsItsOwnByteOfItsNumber)
{
    // Number 0 holds levels 0-3 (1, 2, 4, 8), number 1 levels 4-7 (16, 32, 64, 128); the last
    // number holds level 47 in its top byte, written as a negative number.
    const ConveyorAttachment attachment(
        "belt_134480385_-2143281136_0_0_0_0_0_0_0_0_0_-2147483648");
    // 134480385 is 0x08040201, so level 0 reads 1 and level 3 reads 8. Level 7 must read 128, not
    // -128, though its number is negative.
    EXPECT_STREQ(attachment.GetConveyorHandle().c_str(), "belt");
    const struct {
        int level;
        int byte;
        int point;
    } cases[] = {{0, 1, 0}, {1, 2, 1}, {2, 4, 2}, {3, 8, 3}, {4, 16, 5}, {5, 32, 6}, {6, 64, 7}, {7, 128, 8},
        {8, 0, 0}, {46, 0, 0}, {47, 128, 8}, {-1, 0, 0}, {48, 0, 0}, {-2147483647 - 1, 0, 0}, {2147483647, 0, 0}};
    // Levels outside 0 to 47 read as 0. Dividing -1 by 4 gives 0 in C++, so without a range check
    // it would fall on the first number.
    for (const auto& c : cases) {
        EXPECT_EQ(attachment.ByteForLevel(c.level), c.byte) << "level " << c.level;
        EXPECT_EQ(attachment.PointForLevel(c.level), c.point) << "level " << c.level;
    }
}

TEST(ConveyorAttachmentTest, MissingNumbersReadAsZero)
{
    // An empty or unreadable field still takes up its place: in "belt__16" the 16 is the second
    // number, so level 4 reads it.
    const struct {
        const char* value;
        const char* handle;
        int level;
        int byte;
    } cases[] = {
        {"belt_8", "belt", 0, 8},
        {"belt_8", "belt", 4, 0},
        {"belt", "belt", 0, 0},
        {"belt_", "belt", 0, 0},
        {"belt__16", "belt", 4, 16},
        {"belt_x_16", "belt", 0, 0},
        {"_8", "", 0, 8},
        {"", "", 0, 0},
        // A thirteenth number is not read.
        {"belt_0_0_0_0_0_0_0_0_0_0_0_0_9", "belt", 47, 0},
        {"belt_0_0_0_0_0_0_0_0_0_0_0_2", "belt", 44, 2},
        // Numbers beyond the int range are clamped as whole-number conversion does.
        {"belt_99999999999", "belt", 0, 255},
    };
    for (const auto& c : cases) {
        const ConveyorAttachment attachment(c.value);
        EXPECT_STREQ(attachment.GetConveyorHandle().c_str(), c.handle) << c.value;
        EXPECT_EQ(attachment.ByteForLevel(c.level), c.byte) << c.value << " level " << c.level;
    }
}

} // namespace
