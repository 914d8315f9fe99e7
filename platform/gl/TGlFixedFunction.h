#pragma once

#include "core/foundation/TMat4.h"
#include "core/foundation/TRect.h"
#include "core/graphics/device/RenderDeviceTypes.h"
#include "core/graphics/effects/TMaterial.h"
#include "platform/gl/GlConventions.h"

#include <cstdint>
#include <memory>

namespace Velt {

class TGlCubeTexture;
class TGlTexture;

// The device's fixed-function state in the device's own terms (render, texture-stage and
// sampler states, transforms, viewport, scissor, lights, material, textures) and its
// translation into OpenGL's fixed-function pipeline and texture combiners. Setters only
// record; what changed reaches OpenGL just before the next draw.
//
// A stage without a texture leaves the colour and alpha it is given unchanged, so an
// untextured draw shows its vertex colours and alpha.
class TGlFixedFunction {
public:
    static constexpr uint32_t kStateCount = 64;
    static constexpr uint32_t kStageCount = 8;
    // Texture units driven; stages above keep their states but draw nothing.
    static constexpr uint32_t kUnitCount = 4;
    static constexpr uint32_t kLightCount = 8;

    TGlFixedFunction();

    // The device's initial states; everything is sent at the next draw.
    void Reset();
    // OpenGL's state is unknown (a new or reset context): everything is sent again.
    void Invalidate() { m_dirty = kAllDirty; }
    // The texture unit bindings were changed behind this object's back.
    void InvalidateTextures() { m_dirty |= kStagesDirty; }
    // A clear or a copy changed the scissor and the write masks behind its back.
    void InvalidateScissorAndMasks() { m_dirty |= kScissorDirty | kDepthDirty; }

    void SetRenderState(TRenderStateType state, uint32_t value);
    uint32_t GetRenderState(TRenderStateType state) const;
    HRESULT SetTextureStageState(uint32_t stage, TTextureStageStateType type, uint32_t value);
    uint32_t GetTextureStageState(uint32_t stage, TTextureStageStateType type) const;
    HRESULT SetSamplerState(uint32_t sampler, TSamplerStateType type, uint32_t value);
    void SetTransform(TTransformType type, const TMat4& matrix);
    HRESULT GetTransform(TTransformType type, TMat4& matrix) const;
    void SetViewport(const TDeviceViewport& viewport);
    const TDeviceViewport& GetViewport() const { return m_viewport; }
    void SetScissorRect(const TRect& rect);
    HRESULT SetLight(uint32_t index, const TDeviceLight& light);
    HRESULT LightEnable(uint32_t index, bool enable);
    void SetMaterial(const TMaterial& material);
    HRESULT SetTexture(uint32_t stage, const std::shared_ptr<TGlTexture>& texture);
    // A cube texture takes the stage's place of a plain one (and the other way round).
    // The fixed-function stages draw as if the stage had none; only programs sample it.
    HRESULT SetCubeTexture(uint32_t stage, const std::shared_ptr<TGlCubeTexture>& texture);
    void SetLayout(TVertexLayout layout);
    TVertexLayout GetLayout() const { return m_layout; }
    // The target drawn into: its size and whether its rows are flipped. Like a new render
    // target, it resets the viewport and the scissor rectangle to the whole target.
    void SetTarget(uint32_t width, uint32_t height, bool flipped);
    uint32_t GetTargetWidth() const { return m_targetWidth; }
    uint32_t GetTargetHeight() const { return m_targetHeight; }
    bool IsTargetFlipped() const { return m_flipped; }

    // Context thread: sends what changed. unitsWithTextures gets a bit per texture unit
    // that samples a texture (its coordinates must be fed).
    HRESULT ApplyForDraw(uint32_t& unitsWithTextures);
    // Context thread, for a draw with programs: sends what changed of the states that
    // still act under programs (rasterisation, blending, alpha test, depth, culling,
    // viewport, scissor) and binds every unit's texture, plain or cube, with its sampler
    // states. Lighting, transforms and the combiners wait for the next fixed-function draw.
    HRESULT ApplyForProgram();
    // Context thread: the area a clear touches (the viewport, cut by the scissor when it
    // is on), in OpenGL window coordinates.
    TGlWindowRect GetClearArea() const;

private:
    enum : uint32_t {
        kRasterDirty = 1,
        kBlendDirty = 2,
        kAlphaTestDirty = 4,
        kDepthDirty = 8,
        kCullDirty = 16,
        kLightingDirty = 32,
        kLightsDirty = 64,
        kMaterialDirty = 128,
        kTransformDirty = 256,
        kViewportDirty = 512,
        kScissorDirty = 1024,
        kStagesDirty = 2048,
        kAllDirty = 0xFFFFFFFF,
    };

    uint32_t DirtyBitsOf(TRenderStateType state) const;
    void ApplyPipelineStates(uint32_t dirty);
    void ApplyRaster();
    void ApplyBlend();
    void ApplyAlphaTest();
    void ApplyDepth();
    void ApplyCull();
    void ApplyLighting();
    void ApplyLights();
    void ApplyMaterial();
    void ApplyTransforms();
    void ApplyViewport();
    void ApplyScissor();
    HRESULT ApplyStages(uint32_t& unitsWithTextures);
    HRESULT UpdateTextures(uint32_t& unitsWithTextures);
    void ApplyCombiner(uint32_t stage);
    HRESULT BindUnitForProgram(uint32_t unit);
    bool IsScreenLayout() const { return m_layout == TVertexLayout::kTransformedColorTexture; }

    uint32_t m_renderStates[kStateCount];
    uint32_t m_stageStates[kStageCount][kStateCount];
    uint32_t m_samplerStates[kStageCount][kStateCount];
    TMat4 m_world;
    TMat4 m_view;
    TMat4 m_projection;
    TDeviceViewport m_viewport;
    TRect m_scissor;
    TDeviceLight m_lights[kLightCount];
    bool m_lightEnabled[kLightCount];
    TMaterial m_material;
    std::weak_ptr<TGlTexture> m_textures[kStageCount];
    std::weak_ptr<TGlCubeTexture> m_cubeTextures[kStageCount];
    TVertexLayout m_layout = TVertexLayout::kPositionColorTexture;
    uint32_t m_targetWidth = 0;
    uint32_t m_targetHeight = 0;
    bool m_flipped = false;

    uint32_t m_dirty = kAllDirty;
    // The units that sample a texture as last applied.
    uint32_t m_unitsWithTextures = 0;
};

} // namespace Velt
