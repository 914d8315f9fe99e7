#include "RendererOnDeviceFixture.h"

#include "core/graphics/effects/TSilhouette.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace Velt;

namespace {

const TVec3 kAway(0, 0, 1);    // normal along the view: facing value +0.8 at the points below
const TVec3 kToward(0, 0, -1); // facing value -0.8

// Three points at distance 1 from the origin. With p0 toward the camera and the others
// away, the outline crosses the edges p0-p1 and p2-p0 at their middles, (0.3, 0.3, 0.8)
// and (-0.3, 0.3, 0.8).
const TVec3 kP0(0, 0.6f, 0.8f);
const TVec3 kP1(0.6f, 0, 0.8f);
const TVec3 kP2(-0.6f, 0, 0.8f);

std::vector<TMeshVertex> MixedTriangle(const TVec3& offset = TVec3())
{
    return {Vertex(kP0 + offset, kToward), Vertex(kP1 + offset, kAway), Vertex(kP2 + offset, kAway)};
}

struct Point {
    float x;
    float y;
};

// The quad of the segment a-b widened by the perpendicular p: corners a+p, b+p, b-p, a-p as
// the triangles (0, 1, 2) and (0, 2, 3), each vertex in the colour, at z 0, u and v 0.
void ExpectQuad(const TSpriteVertex* quad, Point a, Point b, Point p, uint32_t colour)
{
    const Point corners[4]
        = {{a.x + p.x, a.y + p.y}, {b.x + p.x, b.y + p.y}, {b.x - p.x, b.y - p.y}, {a.x - p.x, a.y - p.y}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(quad[i].x, corners[order[i]].x, 1e-3) << "vertex " << i;
        EXPECT_NEAR(quad[i].y, corners[order[i]].y, 1e-3) << "vertex " << i;
        EXPECT_EQ(quad[i].z, 0.0f);
        EXPECT_EQ(quad[i].color.GetValue(), colour);
        EXPECT_EQ(quad[i].u, 0.0f);
        EXPECT_EQ(quad[i].v, 0.0f);
    }
}

constexpr uint32_t kSilhouetteRed = 0xFFFF0000;

class SilhouetteTest : public RendererOnDeviceTest {
protected:
    // Builds with the renderer's current transforms and viewport.
    const TSpriteVertex* Build(const std::vector<TMeshVertex>& mesh, uint32_t& count, float width = 4,
        const std::vector<uint16_t>* indices = nullptr)
    {
        TSilhouette silhouette(width, TColor(1, 0, 0, 1));
        return silhouette.Build(mesh.data(), uint32_t(mesh.size()),
            indices != nullptr ? indices->data() : nullptr,
            indices != nullptr ? uint32_t(indices->size()) : 0, count);
    }
};

} // namespace

TEST_F(SilhouetteTest, TheOutlineCrossesWhereTheFacingChangesSignInScreenPixels)
{
    struct Case {
        const char* what;
        TMat4 world;
        TMat4 view;
        TMat4 projection;
        TVec3 offset; // moves the mesh; world and view move it back in front of the camera
        TRect viewport;
        float width;
        Point a;
        Point b;
        Point perpendicular;
    };
    const Case cases[] = {
        {"identity", TMat4(), TMat4(), TMat4(), TVec3(), TRect(0, 0, 800, 600), 4, {520, 210}, {280, 210},
            {0, -2}},
        {"divided by w", TMat4(), TMat4(), DepthDivide(), TVec3(), TRect(0, 0, 800, 600), 4, {550, 187.5f},
            {250, 187.5f}, {0, -2}},
        // The camera sits at (0, 0, -5) in the mesh's own space.
        {"moved by world and view", Translation(0, 0, 3), Translation(0, 0, 2), DepthDivide(),
            TVec3(0, 0, -5), TRect(0, 0, 800, 600), 4, {550, 187.5f}, {250, 187.5f}, {0, -2}},
        // Only the viewport's size counts, not its position.
        {"offset viewport", TMat4(), TMat4(), TMat4(), TVec3(), TRect(100, 100, 500, 400), 2, {260, 105},
            {140, 105}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetTransforms(c.world, c.view, c.projection);
        renderer.PushViewport(c.viewport);
        uint32_t count = 0;
        const TSpriteVertex* quad = Build(MixedTriangle(c.offset), count, c.width);
        ASSERT_EQ(count, 6u);
        ExpectQuad(quad, c.a, c.b, c.perpendicular, kSilhouetteRed);
        renderer.PopViewport();
    }
}

TEST_F(SilhouetteTest, AFacingOfZeroCountsAsFacingAway)
{
    // p0 is seen exactly edge-on. Counted as facing away, the outline runs from p0 (edge
    // p0-p1) to the middle of p1-p2; counted as facing the camera it would run the other
    // way round, with the opposite perpendicular.
    const std::vector<TMeshVertex> mesh
        = {Vertex(kP0, TVec3(0, 0.8f, -0.6f)), Vertex(kP1, kToward), Vertex(kP2, kAway)};
    uint32_t count = 0;
    const TSpriteVertex* quad = Build(mesh, count);
    ASSERT_EQ(count, 6u);
    // (0, 0, 0.8) is the middle of p1-p2.
    ExpectQuad(quad, {400, 120}, {400, 300}, {-2, 0}, kSilhouetteRed);
}

TEST_F(SilhouetteTest, TrianglesWithoutASoundCrossingGiveNothing)
{
    struct Case {
        const char* what;
        std::vector<TMeshVertex> mesh;
        TMat4 projection;
    };
    const Case cases[] = {
        {"all away", {Vertex(kP0, kAway), Vertex(kP1, kAway), Vertex(kP2, kAway)}, TMat4()},
        {"all toward", {Vertex(kP0, kToward), Vertex(kP1, kToward), Vertex(kP2, kToward)}, TMat4()},
        {"edge-on and away", {Vertex(kP0, TVec3(0, 0.8f, -0.6f)), Vertex(kP1, kAway), Vertex(kP2, kAway)},
            TMat4()},
        // Both crossings fall on p0: a segment of no length has no perpendicular.
        {"zero length", {Vertex(kP0, TVec3(0, 0.8f, -0.6f)), Vertex(kP1, kToward), Vertex(kP2, kToward)},
            TMat4()},
        // A vertex at the camera has no direction to it: its edges cross nowhere, which
        // leaves one crossing.
        {"vertex at the camera", {Vertex(TVec3(), kAway), Vertex(kP1, kToward), Vertex(kP2, kAway)}, TMat4()},
        // The crossing of the first edge is (1, 0, 0), on the camera's plane (w 0).
        {"crossing on the camera plane",
            {Vertex(TVec3(1, 0, -1), TVec3(-1, 0, 0)), Vertex(TVec3(1, 0, 1), TVec3(1, 0, 0)),
                Vertex(TVec3(1, 1, 1), TVec3(1, 0, 0))},
            DepthDivide()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetTransforms(TMat4(), TMat4(), c.projection);
        uint32_t count = 99;
        Build(c.mesh, count);
        EXPECT_EQ(count, 0u);
    }
}

TEST_F(SilhouetteTest, AnOutlineWithoutAFiniteWidthIsNotDrawn)
{
    const float widths[]
        = {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float width : widths) {
        SCOPED_TRACE(width);
        uint32_t count = 99;
        Build(MixedTriangle(), count, width);
        EXPECT_EQ(count, 0u);
    }
}

TEST_F(SilhouetteTest, IndicesChooseTheTrianglesAndBrokenOnesAreSkipped)
{
    // The first three vertices all face away; only the indices make the mixed triangle.
    const std::vector<TMeshVertex> mesh = {
        Vertex(kP1, kAway), Vertex(kP2, kAway), Vertex(TVec3(0, -0.6f, 0.8f), kAway), Vertex(kP0, kToward)};
    uint32_t count = 99;
    Build(mesh, count);
    EXPECT_EQ(count, 0u);

    struct Case {
        const char* what;
        std::vector<uint16_t> indices;
    };
    const Case cases[] = {
        {"one triangle", {3, 0, 1}},
        {"an index past the vertices", {0, 1, 9, 3, 0, 1, 4, 3, 0}},
        {"an unfinished triangle", {3, 0, 1, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TSpriteVertex* quad = Build(mesh, count, 4, &c.indices);
        ASSERT_EQ(count, 6u);
        ExpectQuad(quad, {520, 210}, {280, 210}, {0, -2}, kSilhouetteRed);
    }
}

TEST_F(SilhouetteTest, WithoutIndicesEveryThreeVerticesMakeATriangle)
{
    std::vector<TMeshVertex> mesh = MixedTriangle();
    mesh.push_back(Vertex(kP0, kAway));
    mesh.push_back(Vertex(kP1, kAway));
    mesh.push_back(Vertex(kP2, kAway));
    const std::vector<TMeshVertex> mixedAgain = MixedTriangle();
    mesh.insert(mesh.end(), mixedAgain.begin(), mixedAgain.end());
    mesh.push_back(Vertex(kP0, kToward)); // not a whole triangle

    uint32_t count = 0;
    const TSpriteVertex* quads = Build(mesh, count);
    ASSERT_EQ(count, 12u);
    ExpectQuad(quads, {520, 210}, {280, 210}, {0, -2}, kSilhouetteRed);
    ExpectQuad(quads + 6, {520, 210}, {280, 210}, {0, -2}, kSilhouetteRed);
}

TEST_F(SilhouetteTest, TheBuffersGrowForLargeMeshesAndAreThenReused)
{
    std::vector<TMeshVertex> large;
    for (int i = 0; i < 40; ++i) {
        const std::vector<TMeshVertex> triangle = MixedTriangle();
        large.insert(large.end(), triangle.begin(), triangle.end());
    }
    uint32_t count = 0;
    const TSpriteVertex* first = Build(large, count);
    ASSERT_EQ(count, 240u);
    ExpectQuad(first + 234, {520, 210}, {280, 210}, {0, -2}, kSilhouetteRed);

    EXPECT_EQ(Build(large, count), first);
    const TSpriteVertex* small = Build(MixedTriangle(), count);
    EXPECT_EQ(small, first); // never shrunk
    EXPECT_EQ(count, 6u);
}

TEST_F(SilhouetteTest, ReleasedBuffersGrowAgainForTheNextOutline)
{
    uint32_t count = 0;
    Build(MixedTriangle(), count);
    EXPECT_GT(TSilhouette::GetScratchBufferBytes(), 0u);
    TSilhouette::ReleaseScratchBuffers();
    EXPECT_EQ(TSilhouette::GetScratchBufferBytes(), 0u);
    Build(std::vector<TMeshVertex>(), count); // no vertices: nothing, and nothing to read
    EXPECT_EQ(count, 0u);

    const TSpriteVertex* quad = Build(MixedTriangle(), count);
    ASSERT_EQ(count, 6u);
    ExpectQuad(quad, {520, 210}, {280, 210}, {0, -2}, kSilhouetteRed);
}
