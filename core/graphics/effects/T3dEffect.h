#pragma once

#include "core/foundation/TColor.h"
#include "core/graphics/effects/TBasicEffect.h"
#include "core/graphics/effects/TLight.h"
#include "core/graphics/effects/TMaterial.h"

namespace Velt {

// A lit 3D effect: a material, up to four lights of its own, an ambient colour (its own or
// the renderer's) and a shade mode. A new one culls counter-clockwise faces, tests and
// writes depth and wraps its texture.
class T3dEffect : public TBasicEffect {
public:
    static constexpr int kLightCount = 4;

    VG_DECLARE_CLASS(T3dEffect);
    static std::shared_ptr<TEffect> Create();

    std::shared_ptr<TEffect> Clone() const override;
    // The basic states, then material, shade mode, ambient colour and lights: the effect's
    // own enabled lights first, then the renderer's, at most four in all.
    bool Apply(TRendererImpl& backEnd, TRenderer& renderer) override;
    void WriteToProtobuf(VgProtoBuf::Effect& message) const override;
    void ReadFromProtobuf(const VgProtoBuf::Effect& message, const TString& modelPath) override;

    void SetShadeMode(int32_t mode);
    int32_t GetShadeMode() const { return m_shadeMode; }
    void SetMaterial(const TMaterial& material);
    const TMaterial& GetMaterial() const { return m_material; }
    void SetLight(int index, const TLight& light);
    const TLight& GetLight(int index) const { return m_lights[index]; }
    void SetAmbient(const TColor& color);
    const TColor& GetAmbient() const { return m_ambient; }
    void SetUseOwnAmbient(bool use);
    bool GetUseOwnAmbient() const { return m_useOwnAmbient; }

protected:
    T3dEffect();
    T3dEffect(const T3dEffect& other) = default;

private:
    TMaterial m_material;
    TLight m_lights[kLightCount];
    TColor m_ambient;
    bool m_useOwnAmbient = false;
    int32_t m_shadeMode = kShadeGouraud;
};

} // namespace Velt
