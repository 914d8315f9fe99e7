#include "core/graphics/effects/TMaterial.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Velt;

namespace {

constexpr int kFloatCount = 17; // four colours of four floats, then the power

// The material's floats in their order: diffuse, ambient, specular, emissive, power.
float& FloatAt(TMaterial& material, int index)
{
    TColor* colors[4] = {&material.diffuse, &material.ambient, &material.specular, &material.emissive};
    if (index == kFloatCount - 1) {
        return material.power;
    }
    TColor& color = *colors[index / 4];
    float* components[4] = {&color.r, &color.g, &color.b, &color.a};
    return *components[index % 4];
}

TMaterial Numbered()
{
    TMaterial material;
    for (int i = 0; i < kFloatCount; ++i) {
        FloatAt(material, i) = float(i + 1) * 0.25f;
    }
    return material;
}

} // namespace

TEST(TMaterial, EveryFloatTakesPartInTheComparison)
{
    const TMaterial original = Numbered();
    EXPECT_TRUE(original == Numbered());
    for (int i = 0; i < kFloatCount; ++i) {
        TMaterial changed = original;
        FloatAt(changed, i) += 1.0f;
        EXPECT_FALSE(original == changed) << "float " << i;
        EXPECT_TRUE(original != changed) << "float " << i;
    }
}

TEST(TMaterial, FloatsCompareAsNumbers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < kFloatCount; ++i) {
        // Minus zero is zero.
        TMaterial zero;
        TMaterial minusZero;
        FloatAt(minusZero, i) = -0.0f;
        EXPECT_TRUE(zero == minusZero) << "float " << i;

        // A NaN equals nothing, itself included, so such a material is sent at every draw.
        TMaterial withNan = Numbered();
        FloatAt(withNan, i) = nan;
        const TMaterial copy = withNan;
        EXPECT_FALSE(withNan == copy) << "float " << i;
    }
}
