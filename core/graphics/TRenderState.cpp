/*
 * Puts a state record into its unknown condition, at construction and again on Invalidate, so both
 * give identical placeholders.
 */
#include "core/graphics/TRenderState.h"

#include "core/graphics/TNullTexture.h"

namespace Velt {

namespace {

constexpr int32_t kUnsetValue = -1;
constexpr int32_t kUnsetFlag = 2;
constexpr float kUnsetMaterialAmbientAlpha = -100.0f;

} // namespace

TRenderState::TRenderState()
{
    Invalidate();
}

void TRenderState::Invalidate()
{
    shadeMode = kUnsetValue;
    blendMode = kUnsetValue;
    textureFilter = kUnsetValue;
    for (TAddress& pair : address) {
        pair = TAddress{kUnsetValue, kUnsetValue};
    }
    cullMode = kUnsetValue;
    texture = TNullTexture::GetInstance();
    // A raw pointer, valid because texture holds the same object.
    boundTexture = texture.get();
    depthWrite = kUnsetFlag;
    depthTest = kUnsetFlag;
    colorWrite = kUnsetFlag;
    alphaWrite = kUnsetFlag;
    // Becomes 0xFFFFFFFF, beyond the byte range of a real reference value.
    alphaRef = uint32_t(kUnsetValue);
    rampTexture = texture;
    lights.clear();
    ambient = TColor(0, 0, 0, -1);
    material = TMaterial();
    // Must follow the material reset, which would overwrite it.
    material.ambient.a = kUnsetMaterialAmbientAlpha;
}

} // namespace Velt
