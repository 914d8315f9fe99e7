/*
 * Checks how TDrawCache gathers draw calls into batches and when a batch goes out. The tests feed
 * vertices to the cache, which draws through a TRendererImpl onto a recording device, and then
 * read the recorded draws back from their raw bytes. A batchable call leaves no draw until
 * something flushes it: an explicit Flush, a change of vertex format, a switch between indexed and
 * plain drawing, a full array, or a call that has to be drawn at once. The x values of the
 * vertices serve as labels, so a recorded draw shows which corner ended up where.
 */
#include "BackEndFixture.h"
#include "FakeTexture.h"

#include "core/graphics/TDrawCache.h"

#include <cstring>

using namespace Velt;

namespace {

TSpriteVertex SpriteVertex(float x, float y, float u = 0, float v = 0)
{
    TSpriteVertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

// The x of every vertex of a recorded sprite draw.
std::vector<float> XsOf(const TRecordingDevice::TDraw& draw)
{
    // The loop condition takes whole vertices, so a shorter remainder at the end would be skipped.
    // The bytes are copied out with memcpy because the buffer need not be aligned for a
    // TSpriteVertex.
    std::vector<float> xs;
    for (size_t offset = 0; offset + sizeof(TSpriteVertex) <= draw.vertices.size();
         offset += sizeof(TSpriteVertex)) {
        TSpriteVertex vertex;
        std::memcpy(&vertex, draw.vertices.data() + offset, sizeof(vertex));
        xs.push_back(vertex.x);
    }
    return xs;
}

// The index counts vertices, not bytes, and is not checked against the size of the draw, so the
// caller has to stay below its vertex count.
TSpriteVertex VertexOf(const TRecordingDevice::TDraw& draw, size_t index)
{
    TSpriteVertex vertex;
    std::memcpy(&vertex, draw.vertices.data() + index * sizeof(TSpriteVertex), sizeof(vertex));
    return vertex;
}

class DrawCacheTest : public BackEndTest {
protected:
    // Init has to come before the first draw: a cache without it draws nothing, as
    // DrawCacheWithoutInitTest shows. The device and back end belong to the base class, so they
    // exist by the time the cache is built.
    DrawCacheTest() { cache.Init(); }

    // The four corners lie on one line, which does not matter here: what counts is that they carry
    // x, x + 1, x + 2 and x + 3, so each can be recognised in the recorded list.
    void DrawQuadAt(float x)
    {
        const TSpriteVertex corners[4]
            = {SpriteVertex(x, 0), SpriteVertex(x + 1, 0), SpriteVertex(x + 2, 0), SpriteVertex(x + 3, 0)};
        cache.DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(corners, 4));
    }

    // The vertices are left at their defaults, since the tests that use this look at the indices
    // and the counts. Indices count from 0 within this one call, as a caller would pass them.
    void DrawIndexedList(uint32_t vertexCount, std::vector<uint16_t> indices)
    {
        std::vector<TSpriteVertex> vertices(vertexCount);
        cache.DrawIndexedVertices(kTriangleList,
            TVertexArray::FromSpriteVertices(vertices.data(), vertexCount), indices.data(),
            uint32_t(indices.size()));
    }

    TDrawCache cache{nullptr, &backEnd};
};

} // namespace

TEST_F(DrawCacheTest, SpriteQuadsJoinOneTriangleList)
{
    DrawQuadAt(0);
    DrawQuadAt(10);
    EXPECT_TRUE(device.GetDraws().empty());
    cache.Flush();

    ASSERT_EQ(device.GetDraws().size(), 1u);
    const TRecordingDevice::TDraw& draw = device.GetDraws()[0];
    EXPECT_EQ(draw.primitiveType, kTriangleList);
    EXPECT_EQ(draw.primitiveCount, 4u);
    // Each fan 0, 1, 2, 3 is split into the triangles 0, 1, 2 and 0, 2, 3, so two quads give 4
    // triangles and 12 vertices, in the order they were submitted.
    EXPECT_EQ(XsOf(draw), (std::vector<float>{0, 1, 2, 0, 2, 3, 10, 11, 12, 10, 12, 13}));

    // The first flush emptied the batch, so a second one must not send it again.
    cache.Flush();
    EXPECT_EQ(device.GetDraws().size(), 1u);
}

TEST_F(DrawCacheTest, FlushWithNothingPendingSendsNothing)
{
    cache.Flush();
    // Looking at the calls rather than the draws is stricter: an empty flush may not leave any
    // other recorded call behind either.
    EXPECT_TRUE(device.GetCalls().empty());
}

TEST_F(DrawCacheTest, OtherFansAreDrawnAtOnceAfterTheBatch)
{
    // The pending quad has to go out before the fan, or the two would be drawn in the wrong order.
    // The fan keeps its own type, and its 4 vertices make 4 - 2 = 2 triangles.
    DrawQuadAt(0);
    TColoredMeshVertex fan[4];
    cache.DrawVertices(kTriangleFan, TVertexArray::FromColoredMeshVertices(fan, 4));
    ASSERT_EQ(device.GetDraws().size(), 2u);
    EXPECT_EQ(device.GetDraws()[0].primitiveType, kTriangleList);
    EXPECT_EQ(device.GetDraws()[1].primitiveType, kTriangleFan);
    EXPECT_EQ(device.GetDraws()[1].primitiveCount, 2u);
    EXPECT_FALSE(cache.IsPending());

    // A fan of five sprite vertices is no quad either.
    TSpriteVertex five[5];
    cache.DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(five, 5));
    EXPECT_EQ(device.GetDraws().size(), 3u);
}

TEST_F(DrawCacheTest, IndexedListsAreRebasedOntoTheBatch)
{
    // The first list refers to six of its ten vertices, but all ten are stored. The second list is
    // therefore shifted by 10, not by 6: its 0 becomes 10 and its 3 becomes 13, and the batch
    // holds 10 + 4 = 14 vertices.
    DrawIndexedList(10, {0, 1, 2, 7, 8, 9});
    DrawIndexedList(4, {0, 1, 2, 0, 2, 3});
    cache.Flush();
    ASSERT_EQ(device.GetDraws().size(), 1u);
    const TRecordingDevice::TDraw& draw = device.GetDraws()[0];
    EXPECT_TRUE(draw.indexed);
    EXPECT_EQ(draw.vertexCount, 14u);
    EXPECT_EQ(draw.primitiveCount, 4u);
    EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 1, 2, 7, 8, 9, 10, 11, 12, 10, 12, 13}));

    // The next batch counts from 0 again.
    DrawIndexedList(3, {0, 1, 2});
    cache.Flush();
    EXPECT_EQ(device.GetDraws().back().indices, (std::vector<uint16_t>{0, 1, 2}));
}

TEST_F(DrawCacheTest, SwitchingBetweenIndexedAndPlainFlushes)
{
    DrawIndexedList(3, {0, 1, 2});
    // An indexed and a plain batch cannot share one draw, so the quad pushes out the list before
    // it, and the next list pushes out the quad as 6 plain vertices. The last list is still
    // pending when the test ends.
    DrawQuadAt(0);
    ASSERT_EQ(device.GetDraws().size(), 1u);
    EXPECT_TRUE(device.GetDraws()[0].indexed);
    DrawIndexedList(3, {0, 1, 2});
    ASSERT_EQ(device.GetDraws().size(), 2u);
    EXPECT_FALSE(device.GetDraws()[1].indexed);
    EXPECT_EQ(device.GetDraws()[1].vertexCount, 6u);
}

TEST_F(DrawCacheTest, OnlyAFormatChangeFlushes)
{
    DrawQuadAt(0);
    DrawQuadAt(5);
    EXPECT_TRUE(device.GetDraws().empty());
    TColoredMeshVertex list[3];
    // The new vertex format forces out the two quads, 2 x 6 = 12 vertices. The second list has the
    // same format and joins the first, so the draw count stays at 1 until the flush sends 3 + 3 =
    // 6 vertices.
    cache.DrawVertices(kTriangleList, TVertexArray::FromColoredMeshVertices(list, 3));
    ASSERT_EQ(device.GetDraws().size(), 1u);
    EXPECT_EQ(device.GetDraws()[0].vertexCount, 12u);
    cache.DrawVertices(kTriangleList, TVertexArray::FromColoredMeshVertices(list, 3));
    EXPECT_EQ(device.GetDraws().size(), 1u);
    cache.Flush();
    EXPECT_EQ(device.GetDraws()[1].vertexCount, 6u);
}

TEST_F(DrawCacheTest, CoordinatesAreMovedIntoTheTexturePart)
{
    auto texture = std::make_shared<FakeTexture>();
    texture->hasUvRect = true;
    // The rectangle is left, top, width, height: u becomes 0.25 + u * 0.5 and v becomes 0.5 + v *
    // 0.25. Corner (1, 1) thus lands on (0.75, 0.75). These fractions are exact in binary, so
    // plain equality works below.
    const float part[4] = {0.25f, 0.5f, 0.5f, 0.25f};
    std::memcpy(texture->uvRect, part, sizeof(part));
    backEnd.SetTexture(texture);

    const TSpriteVertex corners[4] = {SpriteVertex(0, 0, 0, 0), SpriteVertex(1, 0, 1, 0),
        SpriteVertex(1, 1, 1, 1), SpriteVertex(0, 1, 0, 1)};
    cache.DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(corners, 4));
    cache.Flush();
    const TRecordingDevice::TDraw& draw = device.GetDraws()[0];
    EXPECT_EQ(VertexOf(draw, 0).u, 0.25f);
    EXPECT_EQ(VertexOf(draw, 0).v, 0.5f);
    EXPECT_EQ(VertexOf(draw, 2).u, 0.75f);
    EXPECT_EQ(VertexOf(draw, 2).v, 0.75f);

    // The caller's vertices keep their own coordinates; the mesh format's sit elsewhere.
    EXPECT_EQ(corners[2].u, 1.0f);
    TMeshVertex mesh[3];
    mesh[0].u = 1;
    mesh[0].v = 1;
    cache.DrawVertices(kTriangleList, TVertexArray::FromMeshVertices(mesh, 3));
    cache.Flush();
    TMeshVertex stored;
    std::memcpy(&stored, device.GetDraws()[1].vertices.data(), sizeof(stored));
    EXPECT_EQ(stored.u, 0.75f);
    EXPECT_EQ(stored.v, 0.75f);
    // An untouched position shows that only the coordinate fields were rewritten; an offset meant
    // for another vertex format would have changed something else.
    EXPECT_EQ(stored.position, TVec3());
}

TEST_F(DrawCacheTest, FullArraysFlushAndOversizeCallsAreDropped)
{
    device.GetCapsForEdit().maxPrimitiveCount = 10; // 280 bytes: 11 sprite vertices
    // The fixture's cache was sized before the caps were lowered, so the small limit needs a back
    // end and a cache that are set up afterwards.
    TRendererImpl smallBackEnd;
    smallBackEnd.SetDevice(&device);
    TDrawCache small(nullptr, &smallBackEnd);
    small.Init();

    std::vector<TSpriteVertex> vertices(12);
    // Twelve vertices exceed the 11 that fit even an empty array, so the call is dropped without a
    // draw. Six fit, but 6 + 6 do not, so the second call of six flushes the first and then waits
    // for the explicit flush.
    small.DrawVertices(kTriangleList, TVertexArray::FromSpriteVertices(vertices.data(), 12));
    EXPECT_FALSE(small.IsPending());
    small.DrawVertices(kTriangleList, TVertexArray::FromSpriteVertices(vertices.data(), 6));
    small.DrawVertices(kTriangleList, TVertexArray::FromSpriteVertices(vertices.data(), 6));
    ASSERT_EQ(device.GetDraws().size(), 1u);
    EXPECT_EQ(device.GetDraws()[0].vertexCount, 6u);
    small.Flush();
    EXPECT_EQ(device.GetDraws().size(), 2u);
}

TEST_F(DrawCacheTest, FullIndexArrayFlushesAndLongerIndexListsAreDrawnAtOnce)
{
    std::vector<uint16_t> manyIndices(40000, 0);
    // Only the number of indices matters here, so they all name vertex 0. A list of 40000 fits one
    // batch and gives 13333 whole triangles, with one index left over.
    DrawIndexedList(3, manyIndices);
    DrawIndexedList(3, manyIndices); // 80000 indices do not fit one batch
    ASSERT_EQ(device.GetDraws().size(), 1u);
    EXPECT_EQ(device.GetDraws()[0].primitiveCount, 40000u / 3);

    std::vector<uint16_t> tooMany(70000, 0);
    // A list of 70000 is too long even for an empty batch. The second 40000 are still pending and
    // go out first, which keeps the order, so the long list is draw 2.
    DrawIndexedList(3, tooMany);
    ASSERT_EQ(device.GetDraws().size(), 3u); // the pending batch, then the long list at once
    EXPECT_EQ(device.GetDraws()[2].primitiveCount, 70000u / 3);
}

// This test does without the fixture because the fixture's constructor already calls Init. A
// batched quad, a strip and an indexed list must all be ignored before Init, and none of them may
// turn up once Init has run.
TEST(DrawCacheWithoutInitTest, DrawsNothing)
{
    TRecordingDevice device;
    TRendererImpl backEnd;
    backEnd.SetDevice(&device);
    TDrawCache cache(nullptr, &backEnd);
    TSpriteVertex quad[4];
    cache.DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(quad, 4));
    cache.DrawVertices(kTriangleStrip, TVertexArray::FromSpriteVertices(quad, 4));
    const uint16_t indices[3] = {0, 1, 2};
    cache.DrawIndexedVertices(kTriangleList, TVertexArray::FromSpriteVertices(quad, 3), indices, 3);
    cache.Flush();
    EXPECT_TRUE(device.GetDraws().empty());

    // Sizing the arrays later makes the current format usable at once.
    cache.Init();
    cache.DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(quad, 4));
    cache.Flush();
    EXPECT_EQ(device.GetDraws().size(), 1u);
}
