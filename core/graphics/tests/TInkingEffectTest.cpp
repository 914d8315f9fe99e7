/*
 * Checks an effect that draws a mesh's outline as flat coloured quads in pixel space. The drawing
 * tests run on a recording device that keeps each draw with the transforms in force at that
 * moment, so a helper can compare both the quad corners and the matrices. They open a 3D block,
 * set the effect, draw a small triangle and close the block; opening it also empties the record,
 * so draw indices start at 0. The other tests work on the effect's state alone: its defaults, what
 * applying it asks of the back end, cloning and its protobuf form.
 */
#include "RendererOnDeviceFixture.h"

#include "core/graphics/TVertexArray.h"
#include "core/graphics/effects/T3dEffect.h"
#include "core/graphics/effects/TInkingEffect.h"
#include "core/model/proto/effect.pb.h"

#include <cstring>
#include <vector>

using namespace Velt;

namespace {

// The static cast makes no runtime check, so it relies on Create returning a TInkingEffect behind
// its base pointer; the first test checks the class ids.
std::shared_ptr<TInkingEffect> NewInk()
{
    return std::static_pointer_cast<TInkingEffect>(TInkingEffect::Create());
}

// Compares bit for bit with no tolerance: a restored matrix must be the very values that were set,
// not ones recomputed with rounding, and 0 and -0 count as different.
bool SameMatrix(const TMat4& a, const TMat4& b)
{
    return std::memcmp(&a, &b, sizeof(TMat4)) == 0;
}

// Bottom is height and top is 0, so y grows downwards and (0, 0) is the upper left corner, which
// lets vertex positions be given directly in viewport pixels.
TMat4 PixelProjection(float width, float height)
{
    TMat4 projection;
    projection.SetOrthoOffCenter(0, width, height, 0, 0, 1);
    return projection;
}

// One triangle whose first corner faces the camera, five units behind the camera's origin
// so that the transforms of the draw test bring it back in front (see the silhouette test).
const TMeshVertex kMesh[3] = {Vertex(TVec3(0, 0.6f, -4.2f), TVec3(0, 0, -1)),
    Vertex(TVec3(0.6f, 0, -4.2f), TVec3(0, 0, 1)), Vertex(TVec3(-0.6f, 0, -4.2f), TVec3(0, 0, 1))};

class InkingEffectTest : public RendererOnDeviceTest {
protected:
    // World and view together add 5 to z, so the mesh's -4.2 becomes 0.8. Divided by that depth,
    // 0.6 becomes 0.75, which puts the corners at (200, 37.5), (350, 150) and (50, 150) in the 400
    // x 300 viewport.
    const TMat4 world = Translation(0, 0, 3);
    const TMat4 view = Translation(0, 0, 2);
    const TMat4 projection = DepthDivide();

    // A 3D block with the draw test's transforms and a 400 x 300 viewport.
    void Open3d()
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller
        // still runs on.
        ASSERT_TRUE(renderer.BeginDraw());
        ASSERT_TRUE(renderer.Begin3d());
        renderer.PushViewport(TRect(0, 0, 400, 300));
        SetTransforms(world, view, projection);
        // Clearing comes after the transforms are set, so that setup calls don't count in the
        // tests. The two records are emptied together because ExpectInkQuad uses one index for
        // both.
        device.ClearRecord();
        device.atDraw.clear();
    }

    void Close3d()
    {
        renderer.End3d();
        renderer.EndDraw(true);
    }

    void ExpectTransformsRestored()
    {
        TMat4 now;
        renderer.GetWorldTransform(now);
        EXPECT_TRUE(SameMatrix(now, world));
        renderer.GetViewTransform(now);
        EXPECT_TRUE(SameMatrix(now, view));
        renderer.GetProjection(now);
        EXPECT_TRUE(SameMatrix(now, projection));
    }

    // The recorded draw holds the ink quad of kMesh in the 400 x 300 viewport, drawn as
    // one plain triangle list under world and view identity and the pixel projection.
    void ExpectInkQuad(size_t drawIndex, const TColor& ink, float width)
    {
        // Guards the indexing below; the size check further down likewise keeps memcpy from
        // reading past the recorded bytes.
        ASSERT_GT(device.GetDraws().size(), drawIndex);
        const TRecordingDevice::TDraw& draw = device.GetDraws()[drawIndex];
        EXPECT_EQ(draw.primitiveType, kTriangleList);
        EXPECT_FALSE(draw.indexed);
        EXPECT_EQ(draw.primitiveCount, 2u);
        ASSERT_EQ(draw.vertices.size(), 6 * sizeof(TSpriteVertex));
        TSpriteVertex quad[6];
        std::memcpy(quad, draw.vertices.data(), sizeof(quad));
        // The outline runs from (275, 93.75) to (125, 93.75).
        const float half = width / 2;
        // The normals of the first corner and the other two are equal and opposite, so the facing
        // changes sign halfway along two edges: (200, 37.5) to (350, 150) gives (275, 93.75), and
        // the left edge gives (125, 93.75). The line is level, so its width spreads only in y:
        // width 5 gives 91.25 and 96.25.
        const float expectedX[6] = {275, 125, 125, 275, 125, 275};
        const float expectedY[6]
            = {93.75f - half, 93.75f - half, 93.75f + half, 93.75f - half, 93.75f + half, 93.75f + half};
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(quad[i].x, expectedX[i], 1e-3) << i;
            EXPECT_NEAR(quad[i].y, expectedY[i], 1e-3) << i;
            EXPECT_EQ(quad[i].color.GetValue(), TColor32(ink).GetValue()) << i;
        }

        ASSERT_GT(device.atDraw.size(), drawIndex);
        const TransformNotingDevice::Transforms& used = device.atDraw[drawIndex];
        EXPECT_TRUE(SameMatrix(used.world, TMat4()));
        EXPECT_TRUE(SameMatrix(used.view, TMat4()));
        EXPECT_TRUE(SameMatrix(used.projection, PixelProjection(400, 300)));
    }
};

} // namespace

TEST_F(InkingEffectTest, ANewInkIsBlackThreePixelsWideAndLitLikeA3dEffect)
{
    const auto ink = NewInk();
    EXPECT_EQ(ink->GetInkColour(), TColor(0, 0, 0, 1));
    EXPECT_EQ(ink->GetLineWidth(), 3.0f);
    EXPECT_EQ(ink->GetCullMode(), kCullCounterClockwise);
    EXPECT_TRUE(ink->GetDepthTest());
    EXPECT_TRUE(ink->GetDepthWrite());
    EXPECT_EQ(ink->GetAddressU(), kAddressWrap);
    EXPECT_STREQ(ink->GetClassName(), "TInkingEffect");
    EXPECT_TRUE(ink->IsKindOf(&TInkingEffect::ClassId));
    EXPECT_TRUE(ink->IsKindOf(&T3dEffect::ClassId));
    EXPECT_TRUE(ink->IsKindOf(&TBasicEffect::ClassId));
    EXPECT_TRUE(ink->IsKindOf(&TEffect::ClassId));
    // IsA refuses the base class that IsKindOf has just accepted.
    EXPECT_FALSE(ink->IsA(&T3dEffect::ClassId));
}

TEST_F(InkingEffectTest, ApplyWantsFlatUnculledInkAndAsksToDrawItself)
{
    TLight sceneLight;
    sceneLight.range = 100;
    renderer.SetLight(0, &sceneLight);
    renderer.SetAmbientLight(TColor(0.25f, 0.25f, 0.25f, 1));
    const auto ink = NewInk();
    const TColor blue(0, 0, 1, 1);
    ink->SetInkColour(blue);
    // Reading the flag also clears it, so this drops the change made by SetInkColour and the later
    // check sees only what Apply changed.
    ink->IsDirty();

    // False tells the renderer not to draw the mesh with these states, as the effect draws the
    // outline itself.
    EXPECT_FALSE(ink->Apply(backEnd, renderer));
    const TRenderState& wanted = backEnd.GetWantedState();
    EXPECT_EQ(wanted.shadeMode, kShadeFlat);
    EXPECT_EQ(wanted.cullMode, kCullNone);
    // The ink colour replaces the renderer's grey ambient, while the scene light set above still
    // comes through.
    EXPECT_EQ(wanted.ambient, blue);
    TMaterial inkMaterial;
    inkMaterial.diffuse = inkMaterial.ambient = inkMaterial.specular = inkMaterial.emissive = blue;
    EXPECT_EQ(wanted.material, inkMaterial);
    EXPECT_EQ(ink->GetMaterial(), inkMaterial);
    EXPECT_TRUE(ink->GetUseOwnAmbient());
    ASSERT_EQ(wanted.lights.size(), 1u);
    EXPECT_EQ(wanted.lights[0].range, 100.0f);
    EXPECT_EQ(wanted.depthTest, 1);

    // The ink states changed the effect once; applying again changes nothing.
    EXPECT_TRUE(ink->IsDirty());
    ink->Apply(backEnd, renderer);
    EXPECT_FALSE(ink->IsDirty());
    // The setter marks the effect dirty too, so the flag is cleared again before Apply has to
    // carry the new colour into the material and ambient.
    ink->SetInkColour(TColor(1, 0, 0, 1));
    ink->IsDirty();
    ink->Apply(backEnd, renderer);
    EXPECT_TRUE(ink->IsDirty());
    EXPECT_EQ(backEnd.GetWantedState().ambient, TColor(1, 0, 0, 1));
}

TEST_F(InkingEffectTest, TheOutlineIsOneDrawInPixelsAndTheTransformsComeBack)
{
    const auto ink = NewInk();
    const TColor red(1, 0, 0, 1);
    ink->SetInkColour(red);
    ink->SetLineWidth(5);
    const uint16_t indices[3] = {0, 1, 2};
    struct Case {
        const char* what;
        bool indexed;
    };
    // Both ways of drawing must give the same quad. Each case opens its own block, which empties
    // the record, so the draw is at index 0 both times.
    for (const Case c : {Case{"plain", false}, Case{"indexed", true}}) {
        SCOPED_TRACE(c.what);
        Open3d();
        renderer.SetEffect(ink);
        const TVertexArray mesh = TVertexArray::FromMeshVertices(kMesh, 3);
        if (c.indexed) {
            renderer.DrawIndexedVertices(kTriangleList, mesh, indices, 3);
        } else {
            renderer.DrawVertices(kTriangleList, mesh);
        }
        // Restoring the world transform drew the quads while the pixel projection was set.
        ASSERT_EQ(device.GetDraws().size(), 1u);
        ExpectInkQuad(0, red, 5);
        ExpectTransformsRestored();
        Close3d();
        // Counted again after the block has ended, to show that closing it doesn't send the quads
        // a second time.
        EXPECT_EQ(device.GetDraws().size(), 1u);
    }
}

TEST_F(InkingEffectTest, AsTheSecondPassItDrawsAfterTheMeshItself)
{
    const auto mesh = T3dEffect::Create();
    const auto ink = NewInk();
    mesh->SetNextPass(ink);
    Open3d();
    renderer.SetEffect(mesh);
    renderer.DrawVertices(kTriangleList, TVertexArray::FromMeshVertices(kMesh, 3));
    ASSERT_EQ(device.GetDraws().size(), 2u);
    EXPECT_EQ(device.GetDraws()[0].stride, sizeof(TMeshVertex));
    // The mesh pass must still see the scene's transforms; the pixel ones belong to the ink draw
    // at index 1.
    EXPECT_TRUE(SameMatrix(device.atDraw[0].world, world));
    EXPECT_TRUE(SameMatrix(device.atDraw[0].projection, projection));
    ExpectInkQuad(1, TColor(0, 0, 0, 1), 3);
    ExpectTransformsRestored();
    Close3d();
}

TEST_F(InkingEffectTest, NothingIsDrawnForAnythingButAMeshOrWithoutAnOutline)
{
    const auto ink = NewInk();
    Open3d();
    renderer.SetEffect(ink);
    // Sprite vertices have no normals to find an outline with.
    TSpriteVertex sprite[3];
    renderer.DrawVertices(kTriangleList, TVertexArray::FromSpriteVertices(sprite, 3));
    // A triangle facing away everywhere has no outline.
    const TMeshVertex away[3] = {kMesh[1], kMesh[2], kMesh[1]};
    renderer.DrawVertices(kTriangleList, TVertexArray::FromMeshVertices(away, 3));
    // Checked before the block closes, so that only the two draws are judged: with no outline the
    // transforms are not even switched.
    EXPECT_TRUE(device.CallsStartingWith("SetTransform").empty());
    Close3d();
    // Checked after the block closes, when quads held back in a batch would have been sent.
    EXPECT_TRUE(device.GetDraws().empty());
}

TEST_F(InkingEffectTest, CloneCopiesTheInkAndTheLighting)
{
    const auto original = NewInk();
    original->SetInkColour(TColor(0, 1, 0, 1));
    original->SetLineWidth(7.5f);
    original->SetShadeMode(kShadeFlat);
    TLight light;
    light.range = 9;
    original->SetLight(1, light);
    original->SetBlendMode(kBlendAdditive);
    const auto next = T3dEffect::Create();
    original->SetNextPass(next);

    const auto copy = std::static_pointer_cast<TInkingEffect>(original->Clone());
    ASSERT_TRUE(copy->IsA(&TInkingEffect::ClassId));
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->GetInkColour(), TColor(0, 1, 0, 1));
    EXPECT_EQ(copy->GetLineWidth(), 7.5f);
    EXPECT_EQ(copy->GetShadeMode(), kShadeFlat);
    EXPECT_EQ(copy->GetLight(1), light);
    EXPECT_EQ(copy->GetBlendMode(), kBlendAdditive);
    // The copy shares the next pass with the original: the same object, not a clone of it.
    EXPECT_EQ(copy->GetNextPass(), next);
}

TEST_F(InkingEffectTest, TheInkRoundTripsThroughItsMessage)
{
    const auto original = NewInk();
    original->SetInkColour(TColor(1, 0, 1, 1));
    original->SetLineWidth(4.5f);
    TMaterial material;
    material.diffuse = TColor(0, 1, 0, 1);
    material.power = 2;
    original->SetMaterial(material);
    original->SetShadeMode(kShadeFlat);
    original->SetCullMode(kCullClockwise);

    VgProtoBuf::Effect written;
    original->WriteToProtobuf(written);
    ASSERT_TRUE(written.has_inking_effect());
    EXPECT_EQ(written.inking_effect().width(), 4.5f);
    // Packed as alpha, red, green, blue: opaque magenta has every byte FF but green.
    EXPECT_EQ(written.inking_effect().color().argb(), 0xFFFF00FFu);
    // The 3D settings go into the outer message, not into the ink's own nested one.
    EXPECT_FALSE(written.inking_effect().has_effect3d());
    EXPECT_TRUE(written.has_effect3d());
    EXPECT_TRUE(written.has_basic_effect());

    VgProtoBuf::Effect read;
    ASSERT_TRUE(read.ParseFromString(written.SerializeAsString()));
    const auto copy = std::static_pointer_cast<TInkingEffect>(TEffect::CreateFromProtobuf(read, "model.p3d"));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->IsA(&TInkingEffect::ClassId));
    EXPECT_EQ(copy->GetInkColour(), TColor(1, 0, 1, 1));
    EXPECT_EQ(copy->GetLineWidth(), 4.5f);
    // The green material survives because Apply is not called here; it would overwrite the
    // material with the ink colour.
    EXPECT_EQ(copy->GetMaterial(), material);
    EXPECT_EQ(copy->GetShadeMode(), kShadeFlat);
    EXPECT_EQ(copy->GetCullMode(), kCullClockwise);
}
