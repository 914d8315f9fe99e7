/*
 * Checks the plain values behind a sprite draw: how draw specs are built and combined, how lights
 * and materials compare, and how the four vertices of a quad are filled in. The tests call this
 * code directly and need no device or renderer. Points are row vectors multiplied from the left,
 * so row m[2] of a transform holds the translation and a child's transform takes effect before its
 * parent's. Expected values are exact, apart from those that pass through a rotation.
 */
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/SpriteQuad.h"
#include "core/graphics/effects/RenderModes.h"
#include "core/graphics/effects/TLight.h"
#include "core/graphics/effects/TMaterial.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Velt;

TEST(TDrawSpecTest, ConstructorPlacesAndScales)
{
    const TDrawSpec plain(TVec2(5, 7), 0.5f, 1.0f, 3);
    EXPECT_EQ(plain.transform.m[0], TVec3(1, 0, 0));
    EXPECT_EQ(plain.transform.m[1], TVec3(0, 1, 0));
    EXPECT_EQ(plain.transform.m[2], TVec3(5, 7, 1));
    EXPECT_EQ(plain.alpha, 0.5f);
    EXPECT_EQ(plain.flags, 3u);
    // A blend mode of -1 means that the spec has none of its own; Concat then takes the parent's.
    EXPECT_EQ(plain.blendMode, -1);
    EXPECT_EQ(plain.color, TColor(1, 1, 1, 1));

    // A 10 x 10 image centred on the position spans 20 x 20 pixels at scale 2.
    const TDrawSpec scaled(TVec2(100, 50), 1.0f, 2.0f, 0);
    // The scale applies before the position: -5 * 2 + 100 = 90 and -5 * 2 + 50 = 40.
    EXPECT_EQ(TVec2(-5, -5) * scaled.transform, TVec2(90, 40));
    EXPECT_EQ(TVec2(5, 5) * scaled.transform, TVec2(110, 60));
}

TEST(TDrawSpecTest, ConcatAppliesLocalTransformFirst)
{
    TDrawSpec child(TVec2(10, 0), 0.5f, 1.0f, 0);
    TDrawSpec parent(TVec2(0, 0), 0.5f, 2.0f, 0);
    parent.transform.Rotate(float(M_PI / 2));
    // The translation row is set after the turn, so the parent's own position is exactly (100,
    // 100).
    parent.transform.m[2] = TVec3(100, 100, 1);

    const TDrawSpec world = child.Concat(parent);
    // (0, 0) -> child: (10, 0) -> parent: scaled to (20, 0), turned a quarter to (0, 20), moved.
    const TVec2 p = TVec2(0, 0) * world.transform;
    // The sine and cosine of a float quarter turn are not exactly 1 and 0, hence the tolerance.
    // Alpha is a plain product, 0.5 * 0.5 = 0.25, and can be compared exactly.
    EXPECT_NEAR(p.x, 100.0f, 1e-4f);
    EXPECT_NEAR(p.y, 120.0f, 1e-4f);
    EXPECT_EQ(world.alpha, 0.25f);
}

TEST(TDrawSpecTest, ConcatTogglesFlipsAndInheritsBlendMode)
{
    struct Case {
        uint32_t childFlags;
        uint32_t parentFlags;
        uint32_t expectedFlags;
    };
    // Flags 1 and 2 are the flips, and they combine by exclusive or, so a flip under a flipped
    // parent cancels out. In the last case the child has 13 and the parent 50, of which only bit 2
    // counts: 13 ^ 2 = 15.
    const Case cases[] = {
        {1, 1, 0}, // two horizontal flips cancel
        {2, 1, 3}, {0, 3, 3},
        {4 | 8 | 1, 2 | 16 | 32, 4 | 8 | 1 | 2}, // only the flip bits come from the parent
    };
    for (const Case& c : cases) {
        const TDrawSpec child(TVec2(), 1, 1, c.childFlags);
        const TDrawSpec parent(TVec2(), 1, 1, c.parentFlags);
        EXPECT_EQ(child.Concat(parent).flags, c.expectedFlags) << c.childFlags << " under " << c.parentFlags;
    }

    TDrawSpec parent(TVec2(), 1, 1, 0);
    parent.blendMode = kBlendDarken;
    // The child's -1 takes the parent's mode, while a mode set on the child wins over the
    // parent's.
    TDrawSpec inheriting(TVec2(), 1, 1, 0);
    EXPECT_EQ(inheriting.Concat(parent).blendMode, kBlendDarken);
    TDrawSpec own(TVec2(), 1, 1, 0);
    own.blendMode = kBlendAlpha;
    EXPECT_EQ(own.Concat(parent).blendMode, kBlendAlpha);

    own.origin = TVec2(3, 4);
    own.sourceRect = TRect(1, 2, 3, 4);
    own.color = TColor(0.5f, 0.5f, 0.5f, 1);
    // The parent gets an origin of its own to show that it is ignored: origin, source rectangle
    // and colour come from the child alone.
    parent.origin = TVec2(9, 9);
    const TDrawSpec world = own.Concat(parent);
    EXPECT_EQ(world.origin, TVec2(3, 4));
    EXPECT_EQ(world.sourceRect.right, 3);
    EXPECT_EQ(world.color, TColor(0.5f, 0.5f, 0.5f, 1));
}

TEST(TLightTest, DefaultsAndExactComparison)
{
    const TLight light;
    EXPECT_EQ(light.type, TLight::kDirectional);
    EXPECT_EQ(light.diffuse, TColor(1, 1, 1, 0));
    EXPECT_EQ(light.direction, TVec3(0, 0, 1));
    EXPECT_FLOAT_EQ(light.range, 1.8446743e19f);
    EXPECT_EQ(light.enabled, 1);
    EXPECT_EQ(TLight(), TLight());

    TLight negativeZero;
    // For floats -0.0 == 0.0 holds, so a plain comparison would call these lights equal. The
    // attenuations are compared more strictly than that.
    negativeZero.attenuation0 = -0.0f;
    EXPECT_NE(negativeZero, TLight());

    // Outside the attenuations, -0.0 and 0.0 are the same value.
    TLight zeroTheta;
    zeroTheta.theta = -0.0f;
    EXPECT_EQ(zeroTheta, TLight());

    TLight disabled;
    disabled.enabled = 0;
    EXPECT_NE(disabled, TLight());
}

TEST(TMaterialTest, ComparesColoursAndPower)
{
    TMaterial a;
    TMaterial b;
    EXPECT_EQ(a, b);
    b.power = 1;
    EXPECT_NE(a, b);
    // Copying a back first leaves the emissive alpha as the single difference, so the result
    // cannot come from the power set above.
    b = a;
    b.emissive.a = 0.5f;
    EXPECT_NE(a, b);
}

TEST(SpriteQuadTest, BuildsCornersInFanOrderWithTextureCoordinates)
{
    const TVec2 corners[4] = {TVec2(0, 0), TVec2(10, 0), TVec2(10, 20), TVec2(0, 20)};
    // The four values are left, top, right, bottom. The corners run round the quad from the top
    // left, so u goes left, right, right, left and v goes top, top, bottom, bottom.
    const float uv[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    TSpriteVertex vertices[4];
    BuildSpriteQuad(vertices, corners, uv, 1.0f, TColor(1, 0.5f, 0, 1));

    const float expectedU[4] = {0.1f, 0.3f, 0.3f, 0.1f};
    const float expectedV[4] = {0.2f, 0.2f, 0.4f, 0.4f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vertices[i].x, corners[i].x);
        EXPECT_EQ(vertices[i].y, corners[i].y);
        EXPECT_EQ(vertices[i].z, 0.1f);
        EXPECT_EQ(vertices[i].u, expectedU[i]) << i;
        EXPECT_EQ(vertices[i].v, expectedV[i]) << i;
        EXPECT_EQ(vertices[i].color.GetValue(), 0xFFFF8000u) << i; // 127.5 rounds to 128
    }
}

TEST(SpriteQuadTest, ColourKeepsLowBitsAndAlphaClamps)
{
    const TVec2 corners[4];
    const float uv[4] = {0, 0, 1, 1};
    struct Case {
        TColor color;
        float alpha;
        uint32_t expected;
    };
    // Colour channels are multiplied by 255 and keep their low 8 bits, so 2.0 gives 510 = 0x1FE
    // and leaves 0xFE. Alpha is clamped instead, and it comes from the separate argument: the last
    // case has a TColor alpha of 0 and still gets 0x01.
    const Case cases[] = {
        {TColor(2.0f, 0, 0, 1), 2.0f, 0xFFFE0000u},        // 510 keeps 254; alpha clamps to 255
        {TColor(0, 0, 1, 1), -0.5f, 0x000000FFu},          // alpha below 0 clamps to 0
        {TColor(0, -1.0f / 255, 0, 1), 0.5f, 0x8000FF00u}, // -1 keeps 0xFF
        {TColor(0, 0, 0, 0), 0.002f, 0x01000000u},         // 0.51 rounds to 1
    };
    for (const Case& c : cases) {
        TSpriteVertex vertices[4];
        BuildSpriteQuad(vertices, corners, uv, c.alpha, c.color);
        EXPECT_EQ(vertices[0].color.GetValue(), c.expected);
    }
}

TEST(SpriteQuadTest, TransformedBuilderChangesCallerCornersAndAddsOffsetToVerticesOnly)
{
    TVec2 corners[4] = {TVec2(0, 0), TVec2(1, 0), TVec2(1, 1), TVec2(0, 1)};
    TMat3 transform;
    transform.Scale(10);
    transform.m[2] = TVec3(5, 5, 1);
    const float uv[4] = {0, 0, 1, 1};
    TSpriteVertex vertices[4];
    BuildTransformedSpriteQuad(TVec2(100, 200), vertices, corners, uv, transform, 1.0f, TColor(1, 1, 1, 1));

    // The transformed corners are written back, (1, 1) becoming 1 * 10 + 5 = 15 in both
    // directions, so a caller cannot pass the same array again and expect the original corners.
    // The offset reaches the vertices alone: 15 + 100 = 115 and 15 + 200 = 215.
    EXPECT_EQ(corners[2], TVec2(15, 15));
    EXPECT_EQ(vertices[2].x, 115.0f);
    EXPECT_EQ(vertices[2].y, 215.0f);
    EXPECT_EQ(vertices[0].x, 105.0f);
}
