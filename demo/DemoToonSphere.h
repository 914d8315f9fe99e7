#pragma once

#include "core/graphics/TVertexArray.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {
class TEffect;
class TTask;
class TRenderer;
class TTexture;
} // namespace Velt

// A smooth sphere drawn as a cartoon: a toon-shading pass lights it through a three-band
// ramp, an ink pass outlines its silhouette. Its shading does not depend on its turn (the
// light stays fixed and the sphere is plain), so a capture can check fixed colours.
class TDemoToonSphere {
public:
    // The sphere's colour where the middle band of the ramp lights it.
    static constexpr uint32_t kMiddleBandColor = 0xFFBF7226;

    TDemoToonSphere(float screenWidth, float screenHeight);
    ~TDemoToonSphere();

    // Inside a draw block; opens and closes a 3D block of its own.
    void Draw(Velt::TRenderer& renderer, float turn);
    // Paints the ramp and the plain texture (again after a device reset).
    void PaintTextures();

private:
    void BuildMesh();
    void BuildEffects();

    float m_aspect;
    std::vector<Velt::TMeshVertex> m_vertices;
    std::vector<uint16_t> m_indices;
    std::shared_ptr<Velt::TTexture> m_ramp;
    std::shared_ptr<Velt::TTexture> m_white;
    std::shared_ptr<Velt::TEffect> m_effect;
    Velt::TTask* m_repaint = nullptr; // owned by the device-reset task list while listed
};
