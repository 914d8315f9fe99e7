#pragma once

#include "core/foundation/TMat4.h"
#include "core/graphics/device/RenderDeviceTypes.h"

#include <cstdint>

namespace Velt {

// The toon-shaded meshes' vertex and pixel programs in GLSL 1.20, linked as one OpenGL
// program. They compute what the device's programs compute from the same constant
// registers:
//   vertex: position = (position, 1) dotted with c0..c3 (world x view x projection,
//           transposed); n = the normal dotted with c4..c6 (the inverse world's rows),
//           normalised; texture coordinates: 0 = n, 1 = c7, 2 = c8, 3 = the vertex's own;
//   pixel:  N = 2 cube(set 0) - 1; a = saturate(set 1 . N); b = saturate(set 2 . N);
//           colour = c3.rgb x (c2.rgb x base.rgb) x ramp(a, b).rgb, alpha 1,
// with the normalisation cube map at unit 0, the ramp at unit 2 and the base texture at
// unit 3. Context thread only.
class TGlToonProgram {
public:
    static constexpr uint32_t kCubeUnit = 0;
    static constexpr uint32_t kRampUnit = 2;
    static constexpr uint32_t kBaseUnit = 3;

    TGlToonProgram() = default;
    TGlToonProgram(const TGlToonProgram&) = delete;
    TGlToonProgram& operator=(const TGlToonProgram&) = delete;

    // Compiles and links unless done; a failure is logged with OpenGL's reason.
    HRESULT Build();
    bool IsBuilt() const { return m_program != 0; }
    // Makes the program current with the constant registers (float4 each) and the
    // correction from the device's clip space to OpenGL's, multiplied after it.
    void Use(const float* vertexConstants, const float* pixelConstants, const TMat4& correction);
    // Deletes the OpenGL program (a device loss, or the device going).
    void Release();

private:
    uint32_t m_program = 0;
    int32_t m_vertexConstants = -1;
    int32_t m_pixelConstants = -1;
    int32_t m_correction = -1;
};

} // namespace Velt
