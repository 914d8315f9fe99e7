#pragma once

#include "core/graphics/TRenderState.h"

#include <cstdint>

namespace Velt {

class TAdapterQuirks;
class TDeviceContext;

// Brings the device to a wanted render state. It keeps the state the device is known to
// have (the applied record), compares the wanted state with it and sends only what
// differs, most of it through the context's value caches. A step that needs the device and
// finds none leaves its applied field as it was, so that the next Apply tries it again.
// Main thread only.
class TRenderStateApplier {
public:
    TRenderStateApplier(TDeviceContext& context, TAdapterQuirks& quirks);

    // Sends what differs. A light that cannot be enabled ends the pass there: the material
    // waits for the next Apply.
    void Apply(const TRenderState& wanted);
    const TRenderState& GetApplied() const { return m_applied; }
    // The device's states are unknown: the next Apply sends everything.
    void Invalidate();
    // Stage 0 holds a texture that the applied record does not know of: the next Apply
    // binds the wanted texture again, even when it is the one applied before.
    void ForgetStageZeroTexture();

private:
    // The steps below are called only for fields that differ; each copies the wanted
    // value and sends it.
    void ApplyWriteFlags(const TRenderState& wanted);
    void ApplyAmbient(const TColor& ambient);
    void ApplyTexture(const std::shared_ptr<TTexture>& texture);
    bool ApplyShadeMode(int32_t mode);
    bool ApplyBlendMode(int32_t mode);
    void ApplyBlendRow(int32_t mode);
    void ApplyAccumulateAlphaRow();
    void ApplyAlphaRef(uint32_t reference);
    void ApplyTextureFilter(int32_t filter);
    void ApplyCullMode(int32_t mode);
    bool AddressesDiffer(const TRenderState& wanted) const;
    void ApplyAddresses(const TRenderState& wanted);
    void SetUpStageZero();
    void ApplyDepth(const TRenderState& wanted);
    bool ApplyLights(const TRenderState& wanted);
    bool ApplyLight(uint32_t index, const TLight& light);
    void ApplyMaterial(const TMaterial& material);

    TDeviceContext& m_context;
    TAdapterQuirks& m_quirks;
    TRenderState m_applied;
    // The blend mode that stage 0 was last set up for, and the generation of the value
    // caches it went through; kModeUnset while stage 0 is unknown.
    int32_t m_stageZeroBlendMode;
    uint32_t m_stageZeroCacheGeneration = 0;
};

} // namespace Velt
