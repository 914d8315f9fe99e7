#pragma once

#include "core/graphics/device/RenderDeviceTypes.h"

#include <memory>

namespace Velt {

class TDeviceContext;
class TDeviceCubeTexture;
class TMat4;
class TRenderState;

// The programmable path that draws meshes of the toon shade mode cel-style: the diffuse
// term of light 0 looks up a ramp texture (stage 2), modulated by the object's texture
// (stage 3), with the normal renormalised through a normalisation cube map (stage 0). The
// path owns that cube map, which it builds itself and which lives until the device is lost
// or destroyed. Failing device calls are logged and the path carries on; a program that
// cannot be made leaves the one set before. Main thread only.
class TToonShaderPath {
public:
    explicit TToonShaderPath(TDeviceContext& context) : m_context(context) {}

    // Programs, constants, vertex layout and stages for a mesh drawn with the wanted state.
    // Stage 0 then holds the cube map. Needs the device.
    void SetUpDraw(const TRenderState& wanted);

    // The six faces are computed, not read from pictures. A cube map that cannot be made is
    // logged and stays null.
    void BuildNormalCubeMap();
    void ReleaseNormalCubeMap() { m_normalCubeMap.reset(); }
    // Null before it is built, after it is released, or when it could not be made.
    TDeviceCubeTexture* GetNormalCubeMap() const { return m_normalCubeMap.get(); }

private:
    void SetShaders(int32_t textureFilter);
    void SetConstants(const TRenderState& wanted);
    void SetStages(const TRenderState& wanted);
    void ReadTransform(TTransformType type, TMat4& matrix) const;

    TDeviceContext& m_context;
    std::shared_ptr<TDeviceCubeTexture> m_normalCubeMap;
};

} // namespace Velt
