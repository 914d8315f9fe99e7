/*
 * Runs the 2D drawing helpers inside one frame on the recording device, then judges them by the
 * sprite vertices and primitive counts recorded and by the state left on the renderer's shared 2D
 * effect. The texture test swaps the global asset map in and out, and the last test enters and
 * leaves 2D blocks by guard and watches the renderer's in-2D flag.
 */
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/Scoped2dBlock.h"

#include "core/foundation/TColor32.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/graphics/effects/TBasicEffect.h"

#include "GameFixture.h"

#include <cstring>
#include <functional>

using namespace Velt;

namespace {

class GameDrawTest : public GameTest::GameFixture {
protected:
    GameDrawTest() : renderer(*TRenderer::GetInstance())
    {
        device.ClearRecord();
        // Both helpers under test must leave 1 here, so starting from 5 makes a helper that
        // forgets to set the address modes fail.
        effect().SetAddressU(5);
        effect().SetAddressV(5);
    }

    TBasicEffect& effect() { return static_cast<TBasicEffect&>(*renderer.Get2dEffect()); }

    std::vector<TSpriteVertex> Drawn(const std::function<void()>& draw)
    {
        // The count is added to primitives, not assigned, so a test that draws twice must zero it
        // in between.
        return DrawnIn2d(draw, &primitives);
    }

    TRenderer& renderer;
    uint32_t primitives = 0;
};

TEST_F(GameDrawTest, ATexturedQuadIsOneFanAtDepthOneWithItsColourAndWrap)
{
    const TVec3 corners[4] = {TVec3(10, 20, 7), TVec3(50, 20, 7), TVec3(50, 60, 7), TVec3(10, 60, 7)};
    const TVec2 uvs[4] = {TVec2(0, 0), TVec2(2, 0), TVec2(2, 2), TVec2(0, 2)};
    const std::vector<TSpriteVertex> vertices
        = Drawn([&] { DrawTexturedQuad(corners, uvs, TColor(1, 0, 0, 0.5f), nullptr, 1); });
    EXPECT_EQ(2u, primitives);
    ASSERT_FALSE(vertices.empty());
    const uint32_t red = TColor32(TColor(1, 0, 0, 0.5f)).GetValue();
    for (const TSpriteVertex& vertex : vertices) {
        // The corners carry z = 7, so this shows the quad's own depth being replaced by 1.
        EXPECT_EQ(1.0f, vertex.z);
        EXPECT_EQ(red, vertex.color.GetValue());
    }
    EXPECT_EQ(1, effect().GetAddressU());
    EXPECT_EQ(1, effect().GetAddressV());
    EXPECT_EQ(nullptr, effect().GetTexture());
}

TEST_F(GameDrawTest, APolygonIsOneUntexturedFanThatKeepsItsDepth)
{
    const TVec3 points[5] = {TVec3(100, 100, 0.5f), TVec3(140, 90, 0.5f), TVec3(160, 130, 0.5f),
        TVec3(130, 170, 0.5f), TVec3(95, 150, 0.5f)};
    const std::vector<TSpriteVertex> vertices
        = Drawn([&] { DrawColoredPolygon(points, 5, TColor(0, 0, 1, 1)); });
    // A fan over n corners has n - 2 triangles: five corners give 3.
    EXPECT_EQ(3u, primitives);
    ASSERT_FALSE(vertices.empty());
    for (const TSpriteVertex& vertex : vertices) {
        EXPECT_EQ(0.5f, vertex.z);
        EXPECT_EQ(0.0f, vertex.u);
    }
    EXPECT_EQ(1, effect().GetAddressU());
    EXPECT_EQ(nullptr, effect().GetTexture());

    primitives = 0;
    Drawn([&] { DrawColoredPolygon(points, 2, TColor(0, 0, 1, 1)); });
    EXPECT_EQ(0u, primitives);
}

TEST_F(GameDrawTest, GameTexturesComeFromTheGameAssetMapFirst)
{
    TAssetMap map;
    std::shared_ptr<TTexture> inMap = TTexture::CreateBlank(4, 4, true, 0);
    ASSERT_NE(nullptr, inMap);
    map.AddAsset("buttons/ok", inMap, true);
    SetGameAssetMap(&map);
    EXPECT_EQ(inMap, GetGameTexture("buttons/ok"));
    EXPECT_EQ(nullptr, GetGameTexture("buttons/none"));
    // The map is a local, so the global pointer has to be cleared before the test returns.
    SetGameAssetMap(nullptr);
    EXPECT_EQ(nullptr, GetGameAssetMap());
    EXPECT_NE(inMap, GetGameTexture("buttons/ok"));
}

} // namespace

TEST_F(GameDrawTest, TheBlockGuardLeavesOnlyABlockItEntered)
{
    ASSERT_TRUE(renderer.BeginDraw());
    {
        Scoped2dBlock outer(&renderer);
        EXPECT_TRUE(renderer.IsIn2d());
        {
            // The block is already open, so this guard does not own it and its Leave must do
            // nothing.
            Scoped2dBlock inner(&renderer);
            inner.Leave();
            EXPECT_TRUE(renderer.IsIn2d()) << "a guard inside an open block must leave it open";
        }
        EXPECT_TRUE(renderer.IsIn2d());
        outer.Leave();
        EXPECT_FALSE(renderer.IsIn2d());
        // Destroyed before outer, this guard closes the block; outer has already left and must not
        // close it twice.
        Scoped2dBlock again(&renderer);
        EXPECT_TRUE(renderer.IsIn2d()) << "a block left early can be entered again";
    }
    EXPECT_FALSE(renderer.IsIn2d());
    renderer.EndDraw(true);
    Scoped2dBlock outsideDrawing(&renderer);
    EXPECT_FALSE(renderer.IsIn2d()) << "a refused block is not left";
    Scoped2dBlock none(nullptr);
    none.Leave();
}
