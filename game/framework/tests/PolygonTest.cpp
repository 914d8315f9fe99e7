// The textured polygon: its vertex lists, placing, the drawn fan with its colour bytes and
// effect settings, and the point-inside test of convex and degenerate polygons.
#include "game/framework/widgets/Polygon.h"

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/effects/TBasicEffect.h"

#include "GameFixture.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace Velt;

namespace {

class PolygonTest : public GameTest::GameFixture {
protected:
    // A polygon with the given local corners, each vertex opaque white.
    static std::shared_ptr<Polygon> Make(const std::vector<TVec2>& corners)
    {
        // A new polygon has three vertices and ignores indices past its count, so the count must
        // be set first; otherwise the fourth corner of a square would be lost.
        auto polygon = std::make_shared<Polygon>();
        polygon->SetVertexCount(int(corners.size()));
        for (std::size_t i = 0; i < corners.size(); ++i) {
            polygon->SetVertexPosition(int(i), corners[i]);
            polygon->SetVertexColor(int(i), 1, 1, 1, 1);
        }
        return polygon;
    }

    static std::shared_ptr<Polygon> UnitSquare() { return Make({{0, 0}, {1, 0}, {1, 1}, {0, 1}}); }

    // The recorded vertices of one draw of the polygon in a frame's 2D block.
    std::vector<TSpriteVertex> Drawn(Polygon& polygon, const TDrawSpec& spec)
    {
        // Zeroed first so that a count from an earlier draw cannot be taken for this one's.
        triangles = 0;
        return DrawnIn2d([&] { polygon.Draw(spec); }, &triangles);
    }

    // The cast is unchecked and relies on the renderer's 2D effect being a TBasicEffect. The
    // effect belongs to the renderer, so after a draw it still shows the settings the polygon gave
    // it.
    TBasicEffect& Effect() { return static_cast<TBasicEffect&>(*TRenderer::GetInstance()->Get2dEffect()); }

    uint32_t triangles = 0;
};

TEST_F(PolygonTest, ANewPolygonHasThreeTransparentVerticesAtTheOrigin)
{
    Polygon polygon;
    EXPECT_EQ(3, polygon.GetVertexCount());
    for (int i = 0; i < 3; ++i) {
        const Polygon::Vertex vertex = polygon.GetVertex(i);
        EXPECT_EQ(0.0f, vertex.position.x);
        EXPECT_EQ(0.0f, vertex.position.y);
        EXPECT_EQ(TColor(0, 0, 0, 0), vertex.colour);
    }
    EXPECT_EQ("Polygon", std::string(polygon.GetClassName()));
    EXPECT_TRUE(polygon.IsKindOf(&Polygon::ClassId));
}

TEST_F(PolygonTest, GrowingKeepsTheOldVerticesAndOutOfRangeIndicesChangeNothing)
{
    std::shared_ptr<Polygon> polygon = Make({{1, 2}, {3, 4}, {5, 6}});
    polygon->SetTexCoord(2, TVec2(0.25f, 0.75f));
    polygon->SetVertexCount(4);
    EXPECT_EQ(5.0f, polygon->GetVertex(2).position.x);
    EXPECT_EQ(0.75f, polygon->GetVertex(2).texCoord.y);
    EXPECT_EQ(TColor(1, 1, 1, 1), polygon->GetVertex(2).colour);
    EXPECT_EQ(TColor(0, 0, 0, 0), polygon->GetVertex(3).colour);

    // With four vertices, 4 is the first index past the end. Reading a bad index must give a zero
    // position rather than fail.
    for (int index : {-1, 4, 1000}) {
        polygon->SetVertexPosition(index, TVec2(9, 9));
        polygon->SetVertexColor(index, 0.5f, 0.5f, 0.5f, 0.5f);
        polygon->SetTexCoord(index, TVec2(9, 9));
        EXPECT_EQ(0.0f, polygon->GetVertex(index).position.x);
    }
    // No corner or texture coordinate set above is 9, so a 9 here could only come from one of the
    // refused writes.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(9.0f, polygon->GetVertex(i).position.x);
        EXPECT_NE(9.0f, polygon->GetVertex(i).texCoord.x);
    }
}

TEST_F(PolygonTest, VerticesAreScaledThenTurnedThenMoved)
{
    std::shared_ptr<Polygon> square = UnitSquare();
    square->SetPosition(TVec2(100, 100));
    square->SetScale(2);
    // Corner 2 is (1, 1): doubled to (2, 2), then moved to (102, 102). Moving before scaling would
    // give 202.
    EXPECT_EQ(102.0f, square->GetPlacedPosition(2).x);
    EXPECT_EQ(102.0f, square->GetPlacedPosition(2).y);

    square->SetRotation(float(M_PI / 2));
    const TVec2 turned = square->GetPlacedPosition(1); // (2, 0) turned a quarter
    // The turned corner (0, 2) is moved to (100, 102). The tolerance is needed because a quarter
    // turn in floats is not exact.
    EXPECT_NEAR(100.0f, turned.x, 1e-4f);
    EXPECT_NEAR(102.0f, turned.y, 1e-4f);
}

TEST_F(PolygonTest, TheDrawIsOneFanWithTheSpecsTransformAndColourBytes)
{
    std::shared_ptr<Polygon> square = UnitSquare();
    square->SetPosition(TVec2(10, 20));
    square->SetScale(4);
    // A coordinate beyond 1 must reach the vertex unclamped, since the wrap modes act on it only
    // when the texture is sampled.
    square->SetTexCoord(2, TVec2(3, 3));
    square->SetTextureWrap(0, 2);
    TDrawSpec spec(TVec2(100, 0), 0.5f, 1.0f, 0);
    // The alpha of 0.25 differs from the 0.5 used elsewhere on purpose: if it were taken for the
    // alpha byte, that byte would be 0x3F instead of 0x7F.
    spec.color = TColor(0.5f, 0.5f, 0.5f, 0.25f);
    const std::vector<TSpriteVertex> drawn = Drawn(*square, spec);
    // A fan over n corners has n - 2 triangles, so the square gives two.
    EXPECT_EQ(2u, triangles);
    ASSERT_FALSE(drawn.empty());
    bool sawCorner = false;
    for (const TSpriteVertex& vertex : drawn) {
        EXPECT_EQ(1.0f, vertex.z);
        // 127.5 truncated in every byte; the spec colour's own alpha is not used.
        EXPECT_EQ(0x7F7F7F7Fu, vertex.color.GetValue());
        // Corner 2 goes from (1, 1) to (4, 4) by the scale, to (14, 24) by the polygon's position
        // and to (114, 24) by the spec's. Its u of 3 tells it from the other corners.
        sawCorner = sawCorner || (vertex.x == 114.0f && vertex.y == 24.0f && vertex.u == 3.0f);
    }
    EXPECT_TRUE(sawCorner);
    EXPECT_EQ(0, Effect().GetAddressU());
    EXPECT_EQ(2, Effect().GetAddressV());
    EXPECT_EQ(0, Effect().GetBlendMode());
}

TEST_F(PolygonTest, APolygonWithFewerThanThreeVerticesDrawsNothing)
{
    // A negative count must behave like an empty polygon instead of being turned into a huge size.
    for (int count : {0, 2, -3}) {
        std::shared_ptr<Polygon> polygon = UnitSquare();
        polygon->SetVertexCount(count);
        EXPECT_TRUE(Drawn(*polygon, TDrawSpec(TVec2(0, 0), 1.0f, 1.0f, 0)).empty());
        EXPECT_FALSE(polygon->HitTest(TPoint(5, 5), TMat3()));
    }
}

TEST_F(PolygonTest, HitTestsOfConvexAndDegeneratePolygons)
{
    struct Case {
        const char* what;
        std::vector<TVec2> corners;
        TVec2 position;
        float scale;
        TPoint point;
        bool hit;
    };
    // Points on an edge or corner count as hits. The scaled squares span 100 to 102, and the
    // triangle's slope is the line x + y = 10, so (6, 6) lies beyond it. Repeated corners make
    // edges of no length, which must not decide the result. Where all corners lie on one line or
    // in one point, the side of each edge says nothing, so (20, 0) and (50, 50) must be refused by
    // the extent of the corners.
    const std::vector<Case> cases = {
        {"square inside", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {100, 100}, 2, {101, 101}, true},
        {"square right of it", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {100, 100}, 2, {103, 101}, false},
        {"square corner", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {100, 100}, 2, {102, 102}, true},
        {"triangle inside", {{0, 0}, {10, 0}, {0, 10}}, {0, 0}, 1, {2, 2}, true},
        {"triangle beyond the slope", {{0, 0}, {10, 0}, {0, 10}}, {0, 0}, 1, {6, 6}, false},
        {"repeated corner", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 0}, 1, {5, 5}, true},
        {"repeated corner, outside", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 0}, 1, {11, 5},
            false},
        {"segment middle", {{0, 0}, {10, 0}, {10, 0}}, {0, 0}, 1, {5, 0}, true},
        {"segment's line beyond its end", {{0, 0}, {10, 0}, {10, 0}}, {0, 0}, 1, {20, 0}, false},
        {"one point, elsewhere", {{3, 3}, {3, 3}, {3, 3}}, {0, 0}, 1, {50, 50}, false},
        {"one point, on it", {{3, 3}, {3, 3}, {3, 3}}, {0, 0}, 1, {3, 3}, true},
        {"scaled to nothing", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 0}, 0, {1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<Polygon> polygon = Make(c.corners);
        polygon->SetPosition(c.position);
        polygon->SetScale(c.scale);
        EXPECT_EQ(c.hit, polygon->HitTest(c.point, TMat3()));
    }
}

// The polygon's own rotation applies first, then the given matrix. Its half diagonal is 10 *
// sqrt(2), about 14.1, so a point is inside when its distances from the centre along both axes add
// up to no more than that.
TEST_F(PolygonTest, TheHitTestCarriesTheCornersThroughTheGivenTransform)
{
    std::shared_ptr<Polygon> square = Make({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
    square->SetRotation(float(M_PI / 4)); // a diamond reaching 14.1 along the axes
    TMat3 moved;
    // The third row of the matrix holds the translation, which puts the diamond's centre at (200,
    // 100).
    moved.m[2] = TVec3(200, 100, 1);
    // 13 to the right of the centre is inside the diamond but outside the unturned square, so the
    // rotation must have been applied. The next point is 9 + 9 = 18 away, more than 14.1.
    EXPECT_TRUE(square->HitTest(TPoint(213, 100), moved));
    EXPECT_FALSE(square->HitTest(TPoint(209, 109), moved)); // inside the square, outside the diamond
    EXPECT_TRUE(square->HitTest(TPoint(13, 0), TMat3()));
}

} // namespace
