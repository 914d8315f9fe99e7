#pragma once

#include "core/foundation/TColor.h"
#include "core/graphics/effects/TEffect.h"
#include "core/graphics/effects/TLight.h"
#include "core/graphics/effects/TMaterial.h"

namespace Velt {

// The cel-shading pass: the back end lights the mesh through a ramp texture on its toon
// shader path, whose steps give the flat bands of a cartoon. Up to three lights reach the
// path: the effect's own enabled ones first, then the renderer's. A new one culls
// counter-clockwise faces and tests and writes depth.
class TToonShadingEffect : public TEffect {
public:
    static constexpr int kLightCount = 3;

    VG_DECLARE_CLASS(TToonShadingEffect);
    static std::shared_ptr<TEffect> Create();

    std::shared_ptr<TEffect> Clone() const override;
    // Textures, lights, the own ambient colour (only when it is used: otherwise the one in
    // force stays), material and the toon shade mode, then the base states.
    bool Apply(TRendererImpl& backEnd, TRenderer& renderer) override;
    std::shared_ptr<TTexture> GetTexture() const override;
    void WriteToProtobuf(VgProtoBuf::Effect& message) const override;
    // Texture names are used as stored, not looked up beside the model.
    void ReadFromProtobuf(const VgProtoBuf::Effect& message, const TString& modelPath) override;

    void SetTexture(std::shared_ptr<TTexture> texture);
    void SetRampTexture(std::shared_ptr<TTexture> texture);
    const std::shared_ptr<TTexture>& GetRampTexture() const { return m_rampTexture; }
    void SetLight(int index, const TLight& light);
    const TLight& GetLight(int index) const { return m_lights[index]; }
    void SetMaterial(const TMaterial& material);
    const TMaterial& GetMaterial() const { return m_material; }
    void SetUseOwnAmbient(bool use);
    bool GetUseOwnAmbient() const { return m_useOwnAmbient; }
    void SetAmbient(const TColor& color);
    const TColor& GetAmbient() const { return m_ambient; }

protected:
    TToonShadingEffect();
    TToonShadingEffect(const TToonShadingEffect& other) = default;

private:
    std::shared_ptr<TTexture> m_texture;
    std::shared_ptr<TTexture> m_rampTexture;
    TLight m_lights[kLightCount];
    TMaterial m_material;
    bool m_useOwnAmbient = false;
    TColor m_ambient;
};

} // namespace Velt
