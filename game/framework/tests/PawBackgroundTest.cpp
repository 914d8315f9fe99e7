/*
 * Checks a scrolling backdrop drawn as one four-cornered polygon, through the vertices it exposes.
 * A new backdrop takes its tint and style from random numbers, and later calls change the style,
 * scroll or alpha, which show up in the vertex positions, texture coordinates and colours. The
 * tests read the polygon again after such calls.
 */
#include "game/framework/effects/PawBackground.h"

#include "GameFixture.h"
#include "game/framework/widgets/Polygon.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

using PawBackgroundTest = GameTest::GameFixture;

TEST_F(PawBackgroundTest, BackdropsDrawTintAndStyleFromTheRandomNumbersAndEveryStyleCoversTheScreen)
{
    std::set<std::pair<int, int>> seen; // (style, red byte)
    for (int made = 0; made < 40; ++made) {
        PawBackground backdrop;
        const Polygon& quad = *backdrop.GetPolygon();
        ASSERT_EQ(quad.GetVertexCount(), 4);
        const Velt::TColor tint = quad.GetVertex(0).colour;
        for (int i = 1; i < 4; ++i) {
            EXPECT_EQ(quad.GetVertex(i).colour, tint);
        }
        EXPECT_FLOAT_EQ(tint.a, 1.0f);
        // Adding 0.5 before the cast rounds the red to the nearest byte, so tiny float differences
        // do not count as new tints.
        seen.emplace(backdrop.GetStyle(), int(tint.r * 255.0f + 0.5f));
    }
    EXPECT_GT(seen.size(), 1u);

    PawBackground backdrop;
    for (int style = 0; style < PawBackground::kStyleCount; ++style) {
        SCOPED_TRACE(style);
        backdrop.SetStyle(style);
        // The quad reaches past every corner of the 800 x 600 screen around its centre.
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (int i = 0; i < 4; ++i) {
            const Velt::TVec2 corner = backdrop.GetPolygon()->GetVertex(i).position;
            // Even styles fit corners such as (512, 512), whose sum is 1024, and odd ones corners
            // such as (768, 0). The screen's own corner is at (400, 300) from the centre; its sum
            // of 700 is below 768, so a diamond of that size still covers it.
            EXPECT_FLOAT_EQ(std::abs(corner.x) + std::abs(corner.y), style % 2 == 0 ? 1024.0f : 768.0f);
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
            minY = std::min(minY, corner.y);
            maxY = std::max(maxY, corner.y);
        }
        EXPECT_GE(maxX - minX, 1024.0f);
        EXPECT_GE(maxY - minY, 1024.0f);
    }
}

TEST_F(PawBackgroundTest, ScrollWrapsIntoTheUnitRangeAndMovesTheTextureCoordinates)
{
    PawBackground backdrop;
    for (int tick = 0; tick < 100; ++tick) {
        backdrop.Update(0.25f);
    }
    // The scroll gains 1 in 20 s, so 25 s make 1.25, which wraps to 0.25. The tolerance allows for
    // a hundred small additions.
    EXPECT_NEAR(backdrop.GetScroll(), 0.25f, 1e-4f);
    const Polygon& quad = *backdrop.GetPolygon();
    EXPECT_NEAR(quad.GetVertex(0).texCoord.y, 0.25f, 1e-4f);
    EXPECT_NEAR(quad.GetVertex(2).texCoord.y, 1.25f, 1e-4f);
    EXPECT_FLOAT_EQ(quad.GetVertex(2).texCoord.x, 1.0f);

    PawBackground exact;
    exact.Update(20.0f); // exactly one texture height stays at 1
    // Only a value above 1 wraps, so a scroll of exactly 1 is not turned into 0.
    EXPECT_FLOAT_EQ(exact.GetScroll(), 1.0f);
}

TEST_F(PawBackgroundTest, SetAlphaFadesEveryVertexKeepingTheTint)
{
    PawBackground backdrop;
    // The tint is random, so it is copied before the fade to have something to compare with.
    const Velt::TColor tint = backdrop.GetPolygon()->GetVertex(0).colour;
    backdrop.SetAlpha(0.3f);
    for (int i = 0; i < 4; ++i) {
        const Velt::TColor colour = backdrop.GetPolygon()->GetVertex(i).colour;
        EXPECT_FLOAT_EQ(colour.r, tint.r);
        EXPECT_FLOAT_EQ(colour.g, tint.g);
        EXPECT_FLOAT_EQ(colour.b, tint.b);
        EXPECT_FLOAT_EQ(colour.a, 0.3f);
    }
}

} // namespace
