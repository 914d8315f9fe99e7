/*
 * Drives the back end on a recording device and compares the calls that come out, as text and in
 * order. Wanted state is compared at a draw with what was last sent, and only differences go out,
 * so tests set state, draw and then read the record. Viewport, clip rectangle and the 2D and 3D
 * blocks go out at once, without a draw. Because the cache carries over from draw to draw, tests
 * take or clear the record in between to separate the calls of one step from those of the next.
 */
#include "BackEndFixture.h"
#include "FakeTexture.h"

#include "core/graphics/TNullTexture.h"
#include "core/graphics/TProxyTexture.h"
#include "platform/recording/TRecordingTexture.h"

#include <functional>

using namespace Velt;

namespace {

// Four vertices in a fan make 4 - 2 = 2 triangles. The stride of 24 is that of a sprite vertex; a
// mesh vertex has 32.
const char* const kSpriteDraw = "DrawPrimitiveUp(TriangleFan, 2, stride 24)";

// The calls that choose the programs and the vertex layout.
Lines InputCalls(const Lines& calls)
{
    // The opening bracket is part of each prefix, so a call whose name merely begins the same way
    // is not picked up.
    Lines input;
    for (const std::string& call : calls) {
        if (call.rfind("SetPixelShader(", 0) == 0 || call.rfind("SetVertexShader(", 0) == 0
            || call.rfind("SetVertexLayout(", 0) == 0) {
            input.push_back(call);
        }
    }
    return input;
}

} // namespace

TEST_F(BackEndTest, UnchangedStateSendsNothingButTheDraw)
{
    WantTwoDState();
    DrawQuad();
    // Even the null programs are sent the first time, because the cache does not yet know what the
    // device holds.
    EXPECT_EQ(InputCalls(device.TakeCalls()),
        (Lines{"SetPixelShader(null)", "SetVertexShader(null)", "SetVertexLayout(PositionColorTexture)"}));

    DrawQuad();
    EXPECT_EQ(device.TakeCalls(), Lines{kSpriteDraw});

    // The three depth states go out as a group, so ZWriteEnable is sent although its value of 0
    // has not changed.
    backEnd.SetCullMode(kCullCounterClockwise);
    backEnd.SetDepthTest(true);
    DrawQuad();
    EXPECT_EQ(TakeStateCalls(),
        (Lines{"SetRenderState(CullMode, CounterClockwise)", "SetRenderState(ZEnable, 1)",
            "SetRenderState(ZWriteEnable, 0)", "SetRenderState(ZFunc, LessEqual)"}));
}

// The programs and the layout go out again once the device may hold others: after a
// reset, a new display mode, another device, a draw of another layout, or a call that
// failed.
TEST_F(BackEndTest, ProgramsAndLayoutAreSentAgainOnlyWhenTheDeviceMayHoldOthers)
{
    const Lines everything
        = {"SetPixelShader(null)", "SetVertexShader(null)", "SetVertexLayout(PositionColorTexture)"};
    // Declared before the table, whose actions refer to it.
    Velt::TRecordingDevice other;
    const struct {
        const char* what;
        std::function<void()> action;
        Lines resent;
    } cases[] = {
        {"nothing", [] {}, {}},
        {"a reset", [&] { backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins); }, everything},
        {"a new display mode", [&] { backEnd.InvalidateRenderStates(); }, everything},
        {"another device",
            [&] {
                // The same device is in use again at the end, yet everything has to go out: a
                // change of device empties the cache, whichever device comes next.
                backEnd.SetDevice(&other);
                backEnd.SetDevice(&device);
            },
            everything},
        {"a screen-format draw", [&] { DrawQuad(TVertexArray::kScreenFormat); },
            {"SetVertexLayout(PositionColorTexture)"}},
        {"a mesh draw", [&] { DrawQuad(TVertexArray::kMeshFormat); },
            {"SetVertexLayout(PositionColorTexture)"}},
        {"a failed layout call",
            [&] {
                // The failure hits the screen-format layout. The back end then cannot count on
                // either layout, so the sprite layout is sent again.
                device.FailCall("SetVertexLayout", D3DERR_INVALIDCALL);
                DrawQuad(TVertexArray::kScreenFormat);
            },
            {"SetVertexLayout(PositionColorTexture)"}},
        {"a failed program call",
            [&] {
                // Without the invalidation the program would count as sent, the draw would not
                // call SetVertexShader, and the failure would wait for the draw under test. The
                // pixel program and the layout go through, so only the vertex program is repeated.
                backEnd.InvalidateRenderStates();
                device.FailCall("SetVertexShader", D3DERR_INVALIDCALL);
                DrawQuad();
            },
            {"SetVertexShader(null)"}},
    };
    WantTwoDState();
    for (const auto& c : cases) {
        // Brings the cache and the device into agreement before each case, whatever the previous
        // case left behind.
        DrawQuad();
        c.action();
        // Drops the calls and draws of the action itself. Taking the calls below leaves the list
        // of draws in place, so it can still be examined after that.
        device.ClearRecord();
        DrawQuad();
        EXPECT_EQ(InputCalls(device.TakeCalls()), c.resent) << c.what;
        ASSERT_EQ(device.GetDraws().size(), 1u) << c.what;
        EXPECT_EQ(device.GetDraws()[0].layout, TVertexLayout::kPositionColorTexture) << c.what;
        EXPECT_EQ(device.GetVertexShaderProgram(), nullptr) << c.what;
    }
}

// With an empty cache every state of the 2D setup goes out once, and the order is part of the
// expectation. The alpha test compares with 1 by GreaterEqual, so only pixels whose alpha is 0 are
// dropped.
TEST_F(BackEndTest, FirstDrawSendsTheWholeTwoDState)
{
    WantTwoDState();
    DrawQuad();
    EXPECT_EQ(TakeStateCalls(),
        (Lines{
            "SetRenderState(SrcBlendAlpha, One)",
            "SetRenderState(DestBlendAlpha, Zero)",
            "SetRenderState(SeparateAlphaBlendEnable, 0)",
            "SetRenderState(SrcBlend, SrcAlpha)",
            "SetRenderState(DestBlend, InvSrcAlpha)",
            "SetRenderState(AlphaBlendEnable, 1)",
            "SetRenderState(AlphaTestEnable, 1)",
            "SetRenderState(AlphaRef, 1)",
            "SetRenderState(AlphaFunc, GreaterEqual)",
            "SetSamplerState(0, MagFilter, Linear)",
            "SetSamplerState(0, MinFilter, Linear)",
            "SetSamplerState(0, MipFilter, Linear)",
            "SetRenderState(CullMode, None)",
            "SetSamplerState(0, AddressU, Clamp)",
            "SetSamplerState(0, AddressV, Clamp)",
            "SetRenderState(TextureFactor, 0xFFFFFFFF)",
            "SetTextureStageState(0, ColorArg1, Texture)",
            "SetTextureStageState(0, ColorArg2, Current)",
            "SetTextureStageState(0, ColorOp, Modulate)",
            "SetTextureStageState(0, AlphaArg1, Texture)",
            "SetTextureStageState(0, AlphaOp, Modulate)",
            "SetRenderState(ZEnable, 0)",
            "SetRenderState(ZWriteEnable, 0)",
            "SetRenderState(ZFunc, Always)",
            "SetRenderState(Lighting, 0)",
        }));
}

TEST_F(BackEndTest, ColourWriteChangeResendsTheBlendMode)
{
    WantTwoDState();
    DrawQuad();
    device.ClearRecord();

    // Changing a write flag makes the blend mode count as unsent. Three states therefore change
    // and change back within one draw: separate blending to 1 and then 0, the source to Zero and
    // then SrcAlpha, the target to One and then InvSrcAlpha.
    backEnd.SetColorWrite(false);
    DrawQuad();
    // The colour-write rows go out, then mode 0's row puts back what differs from them.
    EXPECT_EQ(TakeStateCalls(),
        (Lines{"SetRenderState(SeparateAlphaBlendEnable, 1)", "SetRenderState(SrcBlend, Zero)",
            "SetRenderState(DestBlend, One)", "SetRenderState(SeparateAlphaBlendEnable, 0)",
            "SetRenderState(SrcBlend, SrcAlpha)", "SetRenderState(DestBlend, InvSrcAlpha)"}));

    backEnd.SetAlphaWrite(false);
    DrawQuad();
    // Only the first two calls are pinned: the alpha factors have to go out ahead of the blend
    // mode's own states.
    const Lines alphaOff = TakeStateCalls();
    EXPECT_EQ(alphaOff.front(), "SetRenderState(SrcBlendAlpha, Zero)");
    EXPECT_EQ(alphaOff[1], "SetRenderState(DestBlendAlpha, One)");

    // The same mode and flags again send nothing.
    backEnd.SetBlendMode(kBlendAlpha);
    DrawQuad();
    EXPECT_TRUE(TakeStateCalls().empty());
}

namespace {

// One blend mode with the device state expected after a single draw. The adapter name is part of
// the input because one of the modes is sent differently on certain cards.
struct BlendRow {
    int mode;
    const char* adapter;
    uint32_t separate;
    uint32_t src; // 0: never sent
    uint32_t dest;
    uint32_t blend;
    uint32_t srcAlpha;
    uint32_t destAlpha;
    TTextureArg alphaArg;
    TTextureOp alphaOp;
};

uint32_t F(TBlendFactor factor)
{
    return uint32_t(factor);
}

} // namespace

TEST(BackEndBlendTableTest, EveryRowSetsItsStates)
{
    using B = TBlendFactor;
    // The opaque row has no colour factors, because with blending switched off they are not sent.
    // Accumulating alpha normally needs separate alpha blending; on the two named cards it falls
    // back to One and One without it. Those names are recognised inside a longer description.
    const BlendRow rows[] = {
        {kBlendAlpha, "", 0, F(B::kSrcAlpha), F(B::kInvSrcAlpha), 1, F(B::kOne), F(B::kZero),
            TTextureArg::kTexture, TTextureOp::kModulate},
        {kBlendOpaque, "", 0, 0, 0, 0, F(B::kOne), F(B::kZero), TTextureArg::kTextureFactor,
            TTextureOp::kSelectArg1},
        {kBlendAdditive, "", 0, F(B::kSrcAlpha), F(B::kOne), 1, F(B::kOne), F(B::kZero),
            TTextureArg::kTexture, TTextureOp::kModulate},
        {kBlendDarken, "", 0, F(B::kZero), F(B::kInvSrcColor), 1, F(B::kOne), F(B::kZero),
            TTextureArg::kTextureFactor, TTextureOp::kSelectArg1},
        {kBlendMultiply, "", 0, F(B::kZero), F(B::kSrcColor), 1, F(B::kOne), F(B::kZero),
            TTextureArg::kTexture, TTextureOp::kModulate},
        {kBlendCopy, "", 1, F(B::kOne), F(B::kZero), 1, F(B::kOne), F(B::kZero), TTextureArg::kTexture,
            TTextureOp::kSelectArg1},
        {kBlendAccumulateAlpha, "Some Card", 1, F(B::kSrcAlpha), F(B::kInvSrcAlpha), 1, F(B::kOne),
            F(B::kOne), TTextureArg::kTexture, TTextureOp::kModulate},
        {kBlendAccumulateAlpha, "ATI Radeon 9600 XT (Omega)", 0, F(B::kOne), F(B::kOne), 1, F(B::kOne),
            F(B::kZero), TTextureArg::kTexture, TTextureOp::kModulate},
        {kBlendAccumulateAlpha, "Matrox Mirage 3 Pro", 0, F(B::kOne), F(B::kOne), 1, F(B::kOne), F(B::kZero),
            TTextureArg::kTexture, TTextureOp::kModulate},
    };
    VeltTest::LogCapture log;
    for (const BlendRow& row : rows) {
        // Each row needs a new device and back end: the card is judged only once per back end, and
        // a state that was never sent must still read 0.
        TRecordingDevice device;
        device.SetAdapterDescription(row.adapter);
        TRendererImpl backEnd;
        backEnd.SetDevice(&device);
        // Both write flags are on, so that the states read below come from the blend mode alone.
        backEnd.SetColorWrite(true);
        backEnd.SetAlphaWrite(true);
        backEnd.SetBlendMode(row.mode);
        // The contents do not matter. Mesh vertices are larger than sprite vertices, so four of
        // them cover what a sprite draw of four may read.
        TMeshVertex quad[4];
        backEnd.DrawVertices(kTriangleFan, TVertexArray(TVertexArray::kSpriteFormat, quad, 4));

        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " on '" << row.adapter << "'");
        EXPECT_EQ(device.GetRenderState(TRenderStateType::kSeparateAlphaBlendEnable), row.separate);
        EXPECT_EQ(device.GetRenderState(TRenderStateType::kSrcBlend), row.src);
        EXPECT_EQ(device.GetRenderState(TRenderStateType::kDestBlend), row.dest);
        EXPECT_EQ(device.GetRenderState(TRenderStateType::kAlphaBlendEnable), row.blend);
        EXPECT_EQ(device.GetRenderState(TRenderStateType::kSrcBlendAlpha), row.srcAlpha);
        EXPECT_EQ(device.GetRenderState(TRenderStateType::kDestBlendAlpha), row.destAlpha);
        EXPECT_EQ(device.GetTextureStageState(0, TTextureStageStateType::kAlphaArg1), uint32_t(row.alphaArg));
        EXPECT_EQ(device.GetTextureStageState(0, TTextureStageStateType::kAlphaOp), uint32_t(row.alphaOp));
        EXPECT_TRUE(log.Take().empty());
    }
}

// Source times 0 plus target times 1 leaves the target as it is, for colour and for alpha.
// Separate blending has to be on, or the alpha factors would have no effect.
TEST_F(BackEndTest, ModeSixWithoutColourOrAlphaWriteKeepsTheTarget)
{
    backEnd.SetColorWrite(false);
    backEnd.SetAlphaWrite(false);
    backEnd.SetBlendMode(kBlendAccumulateAlpha);
    DrawQuad();
    EXPECT_EQ(device.GetRenderState(TRenderStateType::kSeparateAlphaBlendEnable), 1u);
    EXPECT_EQ(device.GetRenderState(TRenderStateType::kSrcBlend), F(TBlendFactor::kZero));
    EXPECT_EQ(device.GetRenderState(TRenderStateType::kDestBlend), F(TBlendFactor::kOne));
    EXPECT_EQ(device.GetRenderState(TRenderStateType::kSrcBlendAlpha), F(TBlendFactor::kZero));
    EXPECT_EQ(device.GetRenderState(TRenderStateType::kDestBlendAlpha), F(TBlendFactor::kOne));
}

TEST_F(BackEndTest, UnknownBlendModeIsLoggedOnceAndRemembered)
{
    WantTwoDState();
    // The unknown mode is stored as applied. Otherwise it would differ from the applied state at
    // each draw and be logged every time.
    backEnd.SetBlendMode(7);
    DrawQuad();
    DrawQuad();
    EXPECT_EQ(log.Take(), Lines{"Unknown blendMode 7"});
    EXPECT_EQ(backEnd.GetAppliedState().blendMode, 7);

    // The mode is written in hexadecimal, which 7 does not show but -1 does.
    backEnd.SetBlendMode(-1);
    DrawQuad();
    EXPECT_EQ(log.Take(), Lines{"Unknown blendMode ffffffff"});
}

TEST_F(BackEndTest, QuirkIsDecidedOnceFromTheAdapter)
{
    // The first question settles the answer for both cards, so the later change of the description
    // has no effect.
    device.SetAdapterDescription("Radeon 9600 XT");
    EXPECT_TRUE(backEnd.IsRadeon9600XTAdapter());
    EXPECT_FALSE(backEnd.IsMirage3Adapter());
    device.SetAdapterDescription("Mirage 3");
    EXPECT_TRUE(backEnd.IsRadeon9600XTAdapter());
    EXPECT_FALSE(backEnd.IsMirage3Adapter());

    TRendererImpl undecided;
    TRecordingDevice anonymous;
    // Without a description the answer is no, but it is not kept, so a description that arrives
    // later still counts.
    anonymous.SetAdapterDescription(nullptr);
    undecided.SetDevice(&anonymous);
    EXPECT_FALSE(undecided.IsMirage3Adapter());
    anonymous.SetAdapterDescription("Mirage 3");
    EXPECT_TRUE(undecided.IsMirage3Adapter()); // nothing was stored without adapter information
}

TEST_F(BackEndTest, PrimitiveCountsFollowThePrimitiveType)
{
    struct Case {
        int type;
        uint32_t primitives;
    };
    const Case cases[] = {{kLineList, 4}, {kLineStrip, 7}, {kTriangleList, 2}, {kTriangleStrip, 6},
        {kTriangleFan, 6}, {kPointList, 8}};
    TSpriteVertex vertices[8];
    for (const Case& c : cases) {
        device.ClearRecord();
        backEnd.DrawVertices(c.type, TVertexArray::FromSpriteVertices(vertices, 8));
        ASSERT_EQ(device.GetDraws().size(), 1u);
        EXPECT_EQ(device.GetDraws()[0].primitiveCount, c.primitives) << c.type;

        device.ClearRecord();
        const uint16_t indices[8] = {};
        // The count comes from the 8 indices, not from the 3 vertices, so it has to match the
        // unindexed draw above. The indices are all 0 and so stay within the three vertices.
        backEnd.DrawIndexedVertices(c.type, TVertexArray::FromSpriteVertices(vertices, 3), indices, 8);
        ASSERT_EQ(device.GetDraws().size(), 1u);
        EXPECT_EQ(device.GetDraws()[0].primitiveCount, c.primitives) << c.type;
        EXPECT_EQ(device.GetDraws()[0].vertexCount, 3u);
    }
}

TEST_F(BackEndTest, MeshFormatLightsAndWireframeShadeModes)
{
    // Wireframe is set just before the draw and solid is put back right after it, so that later
    // draws are not affected. The mesh format also switches lighting on.
    backEnd.SetShadeMode(kShadeWireframe);
    DrawQuad(TVertexArray::kMeshFormat);
    const Lines calls = device.TakeCalls();
    const Lines expectedTail = {"SetRenderState(Lighting, 1)", "SetRenderState(FillMode, Wireframe)",
        "SetPixelShader(null)", "SetVertexShader(null)", "SetVertexLayout(PositionNormalTexture)",
        "DrawPrimitiveUp(TriangleFan, 2, stride 32)", "SetRenderState(FillMode, Solid)",
        "SetRenderState(AntialiasedLineEnable, 0)"};
    // Needed before the iterator arithmetic below: with fewer calls than the tail has, it would
    // step in front of the beginning.
    ASSERT_GE(calls.size(), expectedTail.size());
    // Only the end is compared, because this first draw also sends states that have nothing to do
    // with shading.
    EXPECT_EQ(Lines(calls.end() - expectedTail.size(), calls.end()), expectedTail);

    // Gouraud draws solid; shade mode 0 leaves wireframe set after the draw.
    backEnd.SetShadeMode(kShadeGouraud);
    DrawQuad(TVertexArray::kMeshFormat);
    EXPECT_EQ(device.CallsStartingWith("SetRenderState(FillMode"), Lines{});
    device.ClearRecord();
    backEnd.SetShadeMode(0);
    DrawQuad(TVertexArray::kMeshFormat);
    EXPECT_EQ(
        device.CallsStartingWith("SetRenderState(FillMode"), Lines{"SetRenderState(FillMode, Wireframe)"});
    EXPECT_EQ(device.GetRenderState(TRenderStateType::kFillMode), uint32_t(TFillValue::kWireframe));
}

TEST_F(BackEndTest, ViewportIsClampedToTheTarget)
{
    struct Case {
        TRect request;
        uint32_t x, y, width, height;
    };
    // In the second case 1000 is cut to 800, leaving 800 - 100 = 700, and 700 is cut to 600,
    // leaving 600 - 50 = 550. In the third the negative corner moves to 0 while the far corner
    // stays, so the width is 100 and not 120. An inverted rectangle gives 0, since the device
    // sizes are unsigned and cannot hold a negative difference.
    const Case cases[] = {
        {TRect(0, 0, 800, 600), 0, 0, 800, 600},
        {TRect(100, 50, 1000, 700), 100, 50, 700, 550}, // wider than the target: cut at its edge
        {TRect(-20, -10, 100, 100), 0, 0, 100, 100},
        {TRect(900, 0, 1000, 10), 799, 0, 1, 10},    // left beyond the target: the last column
        {TRect(200, 200, 100, 100), 200, 200, 0, 0}, // inverted
    };
    for (const Case& c : cases) {
        backEnd.SetViewport(c.request.left, c.request.top, c.request.right, c.request.bottom);
        TDeviceViewport viewport;
        device.GetViewport(viewport);
        EXPECT_EQ(viewport.x, c.x);
        EXPECT_EQ(viewport.y, c.y);
        EXPECT_EQ(viewport.width, c.width);
        EXPECT_EQ(viewport.height, c.height);
        // The back end reports the rectangle as it was asked for: 1000 here, although the device
        // was given a narrower one.
        EXPECT_EQ(backEnd.GetViewportRect().right, c.request.right);
    }
}

TEST_F(BackEndTest, ViewportIsScaledAndKeptInsideTheClientArea)
{
    host.offset = TPoint(10, 20);
    host.scaling = true;
    host.scale = 1.5f;
    // The client size is in unscaled units. The scaled viewport ends at (15 + 1200) / 1.5 = 810
    // across and (30 + 900) / 1.5 = 620 down, so 1000 cuts neither.
    host.clientWidth = 1000;
    host.clientHeight = 1000;
    backEnd.SetViewport(0, 0, 800, 600);
    TDeviceViewport viewport;
    device.GetViewport(viewport);
    // (10, 20, 800, 600) x 1.5, rounded.
    EXPECT_EQ(viewport.x, 15u);
    EXPECT_EQ(viewport.y, 30u);
    EXPECT_EQ(viewport.width, 1200u);
    EXPECT_EQ(viewport.height, 900u);

    host.clientWidth = 700; // (15 + 1200) / 1.5 reaches past 700: width becomes 1050 - 15
    backEnd.SetViewport(0, 0, 800, 600);
    device.GetViewport(viewport);
    EXPECT_EQ(viewport.width, 1035u);
    // The height stays, because its end at 620 is still within the client height of 1000; the two
    // directions are limited separately.
    EXPECT_EQ(viewport.height, 900u);
}

TEST_F(BackEndTest, FailedViewportKeepsThePreviousRectangle)
{
    backEnd.SetViewport(10, 10, 20, 20);
    // The second rectangle is refused by the device, so the back end has to go on reporting the
    // one that is really in force.
    device.FailCall("SetViewport", D3DERR_INVALIDCALL);
    backEnd.SetViewport(30, 30, 40, 40);
    EXPECT_EQ(backEnd.GetViewportRect().left, 10);
    const Lines lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    // The comparison stops before the line number, so that moving code in the back end does not
    // break the test.
    EXPECT_EQ(lines[0].rfind(
                  "DX Error: D3DERR_INVALIDCALL: Invalid call (0x8876086c), File rendererimpl, Line ", 0),
        0u)
        << lines[0];
}

TEST_F(BackEndTest, TwoDProjectionMapsViewportPixelsToClipSpace)
{
    struct Case {
        TRect viewport;
        TVec3 pixel;
        float clipX, clipY;
    };
    // Pixel 0.5 maps to the left or top edge, the half-pixel shift of Direct3D 9, and y points
    // down while clip y points up. In the third case only 400 x 300 is visible, so 400.5 is
    // already the right edge. In the last, 100 pixels lie left of the target, so 100.5 is the
    // first visible column.
    const Case cases[] = {
        {TRect(0, 0, 800, 600), TVec3(0.5f, 0.5f, 0), -1.0f, 1.0f},
        {TRect(0, 0, 800, 600), TVec3(800.5f, 600.5f, 0), 1.0f, -1.0f},
        // A viewport reaching past the target keeps only its visible part.
        {TRect(400, 300, 1200, 900), TVec3(400.5f, 300.5f, 0), 1.0f, -1.0f},
        {TRect(-100, 0, 700, 600), TVec3(100.5f, 0.5f, 0), -1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // The projection is built from the viewport in force, so the viewport has to be set first.
        backEnd.SetViewport(c.viewport.left, c.viewport.top, c.viewport.right, c.viewport.bottom);
        backEnd.Set2dProjection(0, 1);
        TMat4 projection;
        backEnd.GetProjection(projection);
        const TVec3 clip = c.pixel * projection;
        EXPECT_NEAR(clip.x, c.clipX, 1e-5f);
        EXPECT_NEAR(clip.y, c.clipY, 1e-5f);
    }
}

TEST_F(BackEndTest, ClipRectEnablesTheScissorOnlyWhenItCuts)
{
    host.offset = TPoint(5, 7);
    backEnd.SetClipRect(TRect(0, 0, 800, 600));
    backEnd.SetClipRect(TRect(0, 0, 800, 600));
    backEnd.SetClipRect(TRect(0, 0, 799, 600));
    // The host's offset is added to both corners: 800 + 5 = 805 and 600 + 7 = 607. The rectangle
    // is sent each time, but the switch only when it changes: the full target needs no scissor,
    // and one column less, 804, turns it on.
    EXPECT_EQ(device.TakeCalls(),
        (Lines{"SetScissorRect(5, 7, 805, 607)", "SetRenderState(ScissorTestEnable, 0)",
            "SetScissorRect(5, 7, 805, 607)", "SetScissorRect(5, 7, 804, 607)",
            "SetRenderState(ScissorTestEnable, 1)"}));
}

TEST_F(BackEndTest, ClearDepthClearsTheWholeTargetAndRestoresTheViewport)
{
    backEnd.SetViewport(10, 20, 110, 220);
    device.ClearRecord();
    // A device clear is limited to the viewport, so the viewport is widened to the whole target
    // and then put back, as a position and size: 110 - 10 = 100 and 220 - 20 = 200.
    backEnd.ClearDepth(1.0f);
    EXPECT_EQ(device.TakeCalls(),
        (Lines{"SetViewport(0, 0, 800, 600, 0, 1)", "Clear(flags 2, 0x00000000, 1, 0)",
            "SetViewport(10, 20, 100, 200, 0, 1)"}));
}

TEST_F(BackEndTest, LostDeviceStopsDrawingUntilAResetBegins)
{
    device.SetLost(true);
    EXPECT_FALSE(backEnd.BeginDraw());
    EXPECT_EQ(log.Take(), Lines{"TRenderer::BeginDraw: D3DERR_DEVICELOST on BeginScene"});
    EXPECT_FALSE(backEnd.IsDeviceAvailable());
    device.ClearRecord();

    // Once the loss is known, neither call may reach the device, not even to try whether the scene
    // can begin.
    EXPECT_FALSE(backEnd.BeginDraw());
    DrawQuad();
    EXPECT_TRUE(device.GetCalls().empty());

    // The back end learns of the recovery through the events, which are given in the order loss,
    // reset begins, reset finished.
    device.SetLost(false);
    backEnd.OnDeviceEvent(TRendererImpl::kEventLost);
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins);
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetFinished);
    EXPECT_TRUE(backEnd.IsDeviceAvailable());
    EXPECT_TRUE(backEnd.BeginDraw());
}

TEST_F(BackEndTest, ResetSendsEveryStateAgain)
{
    WantTwoDState();
    TLight light;
    backEnd.SetLight(0, light);
    DrawQuad();
    const size_t firstDraw = device.TakeCalls().size();

    backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins);
    // The viewport is sent again and the light switched off at once, without waiting for a draw.
    // Both are taken out of the record here, so they do not count towards the draw that follows.
    EXPECT_EQ(device.TakeCalls(), (Lines{"SetViewport(0, 0, 800, 600, 0, 1)", "LightEnable(0, 0)"}));
    DrawQuad();
    // An equal number of calls shows that nothing is left over in the cache from before the reset.
    EXPECT_EQ(device.TakeCalls().size(), firstDraw);
}

TEST_F(BackEndTest, LightsAndMaterialReachTheDeviceWhenTheyChange)
{
    TLight spot;
    spot.type = TLight::kSpot;
    spot.range = 50;
    backEnd.SetLight(1, spot); // light 0 is filled in dark
    TMaterial material;
    material.power = 8;
    backEnd.SetMaterial(material);
    DrawQuad();
    // Light 0 is only a filler, so it is switched off and its data is not sent. The material goes
    // out although this sprite draw has lighting off.
    EXPECT_EQ(TakeStateCalls(),
        (Lines{"LightEnable(0, 0)", "LightEnable(1, 1)", "SetLight(1, Spot)", "SetMaterial",
            "SetRenderState(Lighting, 0)"}));
    EXPECT_EQ(device.GetLight(1)->range, 50.0f);
    // The test sets no falloff; 1 is the value the device has to receive in that case.
    EXPECT_EQ(device.GetLight(1)->falloff, 1.0f);
    EXPECT_EQ(device.GetMaterial().power, 8.0f);

    DrawQuad();
    EXPECT_TRUE(TakeStateCalls().empty());
}

TEST_F(BackEndTest, FailingLightCallsAreLoggedAndHandled)
{
    TLight light;
    backEnd.SetLight(0, light);
    // The light is enabled before its data is sent. When the data is refused, the light is
    // switched off again, so that it does not shine with old values.
    device.FailCall("SetLight", E_FAIL);
    DrawQuad();
    EXPECT_EQ(device.CallsStartingWith("LightEnable"), (Lines{"LightEnable(0, 1)", "LightEnable(0, 0)"}));
    EXPECT_EQ(log.Take().size(), 1u);
    device.ClearRecord();

    // A failing enable ends the state pass: the material waits for the next draw.
    TLight brighter;
    // A light equal to the previous one might count as sent; the changed colour makes the next
    // draw handle it again.
    brighter.diffuse = TColor(2, 2, 2, 0);
    backEnd.SetLight(0, brighter);
    TMaterial material;
    material.power = 3;
    backEnd.SetMaterial(material);
    device.FailCall("LightEnable", D3DERR_OUTOFVIDEOMEMORY);
    DrawQuad();
    EXPECT_TRUE(device.CallsStartingWith("SetMaterial").empty());
    EXPECT_EQ(host.outOfMemoryReports, 1);
    EXPECT_EQ(log.Take().size(), 1u);
    // The injected failure is used up, so this draw gets through the whole state pass and sends
    // the material that was held back.
    DrawQuad();
    EXPECT_EQ(device.CallsStartingWith("SetMaterial").size(), 1u);
}

TEST_F(BackEndTest, OutOfVideoMemoryOnADrawWritesItsOwnLine)
{
    // Here the draw writes a single line of its own and the host is not told, unlike the same
    // error from a light call, which is reported to the host.
    device.FailCall("DrawPrimitiveUp", D3DERR_OUTOFVIDEOMEMORY);
    DrawQuad();
    EXPECT_EQ(log.Take(), Lines{"DrawVertices out of video memory"});
    EXPECT_EQ(host.outOfMemoryReports, 0);
}

TEST_F(BackEndTest, AddressModesOfHigherSamplersGoOutUncached)
{
    backEnd.SetTextureAddress(kAddressWrap, kAddressMirror, 0);
    // Mode 7 is not a known address mode and falls back to Clamp.
    backEnd.SetTextureAddress(kAddressWrap, 7, 5);
    DrawQuad();
    EXPECT_EQ(device.CallsStartingWith("SetSamplerState"),
        (Lines{"SetSamplerState(0, AddressU, Wrap)", "SetSamplerState(0, AddressV, Mirror)",
            "SetSamplerState(5, AddressU, Wrap)", "SetSamplerState(5, AddressV, Clamp)"}));
    device.ClearRecord();
    // Sampler 5 had Clamp for V already and gets it again, because only sampler 0 is compared with
    // what was sent before. Sampler 0 is unchanged and stays silent.
    backEnd.SetTextureAddress(kAddressClamp, kAddressClamp, 5);
    DrawQuad();
    EXPECT_EQ(device.CallsStartingWith("SetSamplerState"),
        (Lines{"SetSamplerState(5, AddressU, Clamp)", "SetSamplerState(5, AddressV, Clamp)"}));
}

TEST_F(BackEndTest, TexturesBindTheirStorageOnlyWhenItChanges)
{
    const std::shared_ptr<TTexture> atlas = MakeSurface(256, 256);
    const std::shared_ptr<TTexture> plain = MakeSurface(64, 64);
    const std::shared_ptr<TTexture> first
        = TProxyTexture::Create("first.png", TRect(0, 0, 64, 64), atlas, false);
    const std::shared_ptr<TTexture> second
        = TProxyTexture::Create("second.png", TRect(64, 0, 128, 64), atlas, false);
    device.ClearRecord();

    backEnd.SetTexture(first);
    DrawQuad();
    // The rectangle differs but the storage is the same page, so the binding is kept. Two calls
    // are therefore expected for three draws.
    backEnd.SetTexture(second); // another rectangle of the same page
    DrawQuad();
    backEnd.SetTexture(plain);
    DrawQuad();
    EXPECT_EQ(device.CallsStartingWith("SetTexture("), (Lines{"SetTexture(0, tex1)", "SetTexture(0, tex2)"}));

    device.ClearRecord();
    // Null is bound again at each draw, while the applied state records the shared null texture in
    // its place.
    backEnd.SetTexture(nullptr);
    DrawQuad();
    DrawQuad();
    EXPECT_EQ(device.CallsStartingWith("SetTexture("), (Lines{"SetTexture(0, null)", "SetTexture(0, null)"}));
    EXPECT_EQ(backEnd.GetAppliedState().boundTexture, TNullTexture::GetInstance().get());
}

TEST_F(BackEndTest, WithoutADeviceNothingHappens)
{
    // This back end never receives a device, so each call has to return early with a neutral
    // answer and without a log line.
    TRendererImpl alone;
    EXPECT_FALSE(alone.BeginDraw());
    EXPECT_EQ(alone.GetMaxPrimitiveCount(), 0u);
    alone.SetViewport(0, 0, 10, 10);
    alone.DrawVertices(kTriangleFan, TVertexArray(TVertexArray::kSpriteFormat, quad, 4));
    EXPECT_FALSE(alone.IsMirage3Adapter());
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(BackEndTest, BeginBlocksSwitchSpecularAndClippingThroughTheCache)
{
    backEnd.Begin2d();
    // The repeated call sends nothing because both states already have their values; the 3D block
    // then changes both.
    backEnd.Begin2d();
    backEnd.Begin3d();
    EXPECT_EQ(device.TakeCalls(),
        (Lines{"SetRenderState(SpecularEnable, 0)", "SetRenderState(Clipping, 0)",
            "SetRenderState(SpecularEnable, 1)", "SetRenderState(Clipping, 1)"}));
}
