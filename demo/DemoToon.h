#pragma once

#include "core/foundation/TTask.h"
#include "core/graphics/TTexture.h"

#include <cstdint>

// What the demo's toon-shaded models share: the circle constant of their meshes, the
// painting of their ramp and plain textures, and the task that paints them again after a
// device reset.

constexpr float kPi = 3.14159265f;

// Every texel of the texture set to the colour that texel gives for its column; nothing
// when the texture cannot be locked.
inline void FillTexture(Velt::TTexture& texture, uint32_t (*texel)(uint32_t x))
{
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    if (!texture.Lock(pixels, pitch, Velt::TTexture::kLockWriteAll)) {
        return;
    }
    for (uint32_t y = 0; y < texture.GetHeight(); ++y) {
        for (uint32_t x = 0; x < texture.GetWidth(); ++x) {
            pixels[y * pitch + x] = texel(x);
        }
    }
    texture.Unlock();
}

// The texel of a plain white texture.
inline uint32_t WhiteTexel(uint32_t)
{
    return 0xFFFFFFFFu;
}

// Blank textures come back from a device reset cleared: the model paints its own again
// (Model::PaintTextures). The model must outlive the task's place in the reset list.
template <typename Model>
class TRepaintAfterReset : public Velt::TTask {
public:
    explicit TRepaintAfterReset(Model& model) : m_model(model) {}
    bool Run() override
    {
        m_model.PaintTextures();
        return true;
    }

private:
    Model& m_model;
};
