#pragma once

#include "core/graphics/effects/TEffect.h"

namespace Velt {

// An effect with a texture and the sampler settings it is drawn with. Only its subclasses
// are made.
class TBasicEffect : public TEffect {
public:
    // The filter and address modes are those of RenderModes.h.

    VG_DECLARE_CLASS(TBasicEffect);

    std::shared_ptr<TEffect> Clone() const override;
    bool Apply(TRendererImpl& backEnd, TRenderer& renderer) override;
    // Wrapping addresses, then the base defaults.
    void SetDefaults() override;
    std::shared_ptr<TTexture> GetTexture() const override;
    void WriteToProtobuf(VgProtoBuf::Effect& message) const override;
    void ReadFromProtobuf(const VgProtoBuf::Effect& message, const TString& modelPath) override;

    void SetTexture(std::shared_ptr<TTexture> texture) { m_texture = std::move(texture); }
    void SetTextureFilter(int32_t filter);
    int32_t GetTextureFilter() const { return m_textureFilter; }
    void SetAddressU(int32_t address);
    int32_t GetAddressU() const { return m_addressU; }
    void SetAddressV(int32_t address);
    int32_t GetAddressV() const { return m_addressV; }

protected:
    TBasicEffect() = default;
    TBasicEffect(const TBasicEffect& other) = default;

private:
    std::shared_ptr<TTexture> m_texture;
    int32_t m_textureFilter = kFilterLinear;
    int32_t m_addressU = kAddressClamp;
    int32_t m_addressV = kAddressClamp;
};

} // namespace Velt
