// The pool of dead textures' OpenGL names: what it keeps within its budget, what it gives
// back to a new texture, and what it tells its owner to delete.
#include "platform/gl/TGlTexturePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velt;

namespace {

constexpr int32_t kRgba = 0x8058;
constexpr int32_t kRgb = 0x8051;
// 4 x 4 pixels of four bytes: the budgets below count in these.
constexpr TGlTextureShape kSmall{4, 4, kRgba};
// 4 x 4 x 4 = 64.
constexpr std::size_t kSmallBytes = 64;

// The names are parked in the order listed. Only what the last Park returns is compared, so a drop
// caused by an earlier one shows up just in the bytes kept.
struct ParkCase {
    std::string what;
    std::size_t budget;
    std::vector<std::pair<uint32_t, TGlTextureShape>> parked;
    std::vector<uint32_t> droppedByLast;
    std::size_t bytesKept;
};

TEST(GlTexturePoolTest, KeepsNamesWithinItsBudgetAndDropsTheOldestFirst)
{
    // In the large case 8 x 6 x 4 = 192 bytes join three small ones, also 192, under a budget of
    // 256. Dropping name 1 leaves 320, still too much; dropping name 2 leaves 256, which fits. A
    // shape that is refused comes back as its own dropped name, while the name 0 is neither kept
    // nor returned.
    const std::vector<ParkCase> cases = {
        {"two fit", 2 * kSmallBytes, {{1, kSmall}, {2, kSmall}}, {}, 2 * kSmallBytes},
        {"the third pushes out the first", 2 * kSmallBytes, {{1, kSmall}, {2, kSmall}, {3, kSmall}}, {1},
            2 * kSmallBytes},
        {"a large one pushes out two small ones", 4 * kSmallBytes,
            {{1, kSmall}, {2, kSmall}, {3, kSmall}, {4, TGlTextureShape{8, 6, kRgba}}}, {1, 2},
            kSmallBytes + 192},
        {"a shape over the whole budget is not kept", kSmallBytes, {{1, TGlTextureShape{8, 8, kRgba}}}, {1},
            0},
        {"an empty shape is not kept", kSmallBytes, {{1, TGlTextureShape{0, 4, kRgba}}}, {1}, 0},
        {"the name 0 is nothing", kSmallBytes, {{0, kSmall}}, {}, 0},
    };
    for (const ParkCase& test : cases) {
        SCOPED_TRACE(test.what);
        TGlTexturePool pool(test.budget);
        std::vector<uint32_t> dropped;
        for (const auto& [name, shape] : test.parked) {
            // Overwritten on each turn, so the last call's answer remains.
            dropped = pool.Park(name, shape);
        }
        EXPECT_EQ(dropped, test.droppedByLast);
        EXPECT_EQ(pool.GetBytes(), test.bytesKept);
    }
}

TEST(GlTexturePoolTest, GivesANameOnlyForTheExactShapeTheLatestKeptFirst)
{
    // The budget is wide enough for all four shapes, so nothing is dropped and the order of the
    // takes alone is tested.
    TGlTexturePool pool(1024);
    pool.Park(1, TGlTextureShape{4, 8, kRgba});
    pool.Park(2, kSmall);
    pool.Park(3, TGlTextureShape{4, 4, kRgb});
    pool.Park(4, kSmall);

    EXPECT_EQ(pool.Take(TGlTextureShape{8, 4, kRgba}), 0u) << "width and height swapped";
    EXPECT_EQ(pool.Take(TGlTextureShape{4, 4, 0x1908}), 0u) << "another format";
    // Names 2 and 4 share this shape; 4 was parked later and so comes out first.
    EXPECT_EQ(pool.Take(kSmall), 4u);
    EXPECT_EQ(pool.Take(kSmall), 2u);
    EXPECT_EQ(pool.Take(kSmall), 0u) << "each name is given once";
    EXPECT_EQ(pool.Take(TGlTextureShape{4, 4, kRgb}), 3u);
    // Only name 1 is left: 4 x 8 pixels of four bytes, 128 in all.
    EXPECT_EQ(pool.GetBytes(), 4u * 8u * 4u);

    EXPECT_EQ(pool.TakeAll(), std::vector<uint32_t>{1});
    EXPECT_EQ(pool.GetBytes(), 0u);
    EXPECT_EQ(pool.Take(TGlTextureShape{4, 8, kRgba}), 0u);
}

} // namespace
