/*
 * Adds lighting to the textured effect: applying it sends the basic states first, then material,
 * shade mode, ambient colour and lights. The setters go through Change, so only a value that
 * differs marks the effect dirty. Reading from a file uses the same setters, after the base
 * classes have read their parts.
 */
#include "core/graphics/effects/T3dEffect.h"

#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/effects/EffectLights.h"
#include "core/graphics/effects/EffectProtoValues.h"
#include "core/graphics/effects/ProtoConversions.h"
#include "core/model/proto/effect.pb.h"

namespace Velt {

VG_DEFINE_CLASS_EXACT_ISA(T3dEffect, TBasicEffect);

std::shared_ptr<TEffect> T3dEffect::Create()
{
    return std::shared_ptr<TEffect>(new T3dEffect());
}

T3dEffect::T3dEffect()
{
    for (TLight& light : m_lights) {
        light.enabled = 0;
    }
    // These defaults differ from the initial field values, so a new effect starts dirty.
    SetDefaults();
}

std::shared_ptr<TEffect> T3dEffect::Clone() const
{
    return std::shared_ptr<TEffect>(new T3dEffect(*this));
}

bool T3dEffect::Apply(TRendererImpl& backEnd, TRenderer& renderer)
{
    TBasicEffect::Apply(backEnd, renderer);
    backEnd.SetMaterial(m_material);
    backEnd.SetShadeMode(m_shadeMode);
    backEnd.SetAmbient(m_useOwnAmbient ? m_ambient : renderer.GetAmbientLight());
    ApplyEffectLights(backEnd, renderer, m_lights, kLightCount, kLightCount);
    return true;
}

void T3dEffect::SetShadeMode(int32_t mode)
{
    Change(m_shadeMode, mode);
}

void T3dEffect::SetMaterial(const TMaterial& material)
{
    Change(m_material, material);
}

void T3dEffect::SetLight(int index, const TLight& light)
{
    // An index outside 0 to 3 is ignored and leaves the effect unflagged.
    if (index >= 0 && index < kLightCount) {
        Change(m_lights[index], light);
    }
}

void T3dEffect::SetAmbient(const TColor& color)
{
    Change(m_ambient, color);
}

void T3dEffect::SetUseOwnAmbient(bool use)
{
    Change(m_useOwnAmbient, use);
}

void T3dEffect::WriteToProtobuf(VgProtoBuf::Effect& message) const
{
    TBasicEffect::WriteToProtobuf(message);
    // The effect's own lights are not written; reading leaves the current ones alone.
    VgProtoBuf::Effect3d* lighting = message.mutable_effect3d();
    MaterialToProto(m_material, lighting->mutable_material());
    lighting->set_use_ambient(m_useOwnAmbient);
    lighting->set_shade_mode(ShadeModeToProto(m_shadeMode));
    ColorToProto(m_ambient, lighting->mutable_ambient());
}

void T3dEffect::ReadFromProtobuf(const VgProtoBuf::Effect& message, const TString& modelPath)
{
    TBasicEffect::ReadFromProtobuf(message, modelPath);
    const VgProtoBuf::Effect3d& lighting = message.effect3d();
    TMaterial material;
    MaterialFromProto(lighting.material(), material);
    SetMaterial(material);
    SetUseOwnAmbient(lighting.use_ambient());
    // Gouraud (2) is stored as 3 and comes back as 2. Toon and wireframe have no file value and
    // come back as -1.
    SetShadeMode(ShadeModeFromProto(lighting.shade_mode()));
    TColor ambient;
    ColorFromProto(lighting.ambient(), ambient);
    SetAmbient(ambient);
}

} // namespace Velt
