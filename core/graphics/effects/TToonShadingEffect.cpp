/*
 * Holds the inputs of a toon-shaded draw and hands them to the back end in Apply. The setters go
 * through Change, and ReadFromProtobuf uses those same setters, so loading a model counts as a
 * change just as a call from code does. Texture, material and ambient travel to and from the
 * protobuf message, with textures stored by file name.
 */
#include "core/graphics/effects/TToonShadingEffect.h"

#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/effects/EffectLights.h"
#include "core/graphics/effects/ProtoConversions.h"
#include "core/model/proto/effect.pb.h"

namespace Velt {

namespace {

std::shared_ptr<TTexture> TextureNamed(const std::string& name)
{
    // An empty name yields null, so an unset texture field clears the texture instead of starting
    // a lookup.
    return name.empty() ? nullptr : TTexture::Get(TString(name.data(), int(name.size())));
}

} // namespace

VG_DEFINE_CLASS_EXACT_ISA(TToonShadingEffect, TEffect);

std::shared_ptr<TEffect> TToonShadingEffect::Create()
{
    return std::shared_ptr<TEffect>(new TToonShadingEffect());
}

TToonShadingEffect::TToonShadingEffect()
{
    // A TLight starts enabled; left so, three white lights would take all the slots ahead of the
    // renderer's own.
    for (TLight& light : m_lights) {
        light.enabled = 0;
    }
    TEffect::SetDefaults();
}

std::shared_ptr<TEffect> TToonShadingEffect::Clone() const
{
    // The copy shares both textures with this effect but has its own lights, material and ambient.
    return std::shared_ptr<TEffect>(new TToonShadingEffect(*this));
}

bool TToonShadingEffect::Apply(TRendererImpl& backEnd, TRenderer& renderer)
{
    backEnd.SetRampTexture(m_rampTexture);
    // The back end gets the texture that the renderer returns, not m_texture directly.
    backEnd.SetTexture(renderer.SetTexture(m_texture));
    ApplyEffectLights(backEnd, renderer, m_lights, kLightCount, kLightCount);
    if (m_useOwnAmbient) {
        backEnd.SetAmbient(m_ambient);
    }
    backEnd.SetMaterial(m_material);
    backEnd.SetShadeMode(kShadeToon);
    TEffect::Apply(backEnd, renderer);
    // True lets the renderer batch the mesh rather than call Draw.
    return true;
}

std::shared_ptr<TTexture> TToonShadingEffect::GetTexture() const
{
    return m_texture;
}

void TToonShadingEffect::SetTexture(std::shared_ptr<TTexture> texture)
{
    Change(m_texture, texture);
}

void TToonShadingEffect::SetRampTexture(std::shared_ptr<TTexture> texture)
{
    // The ramp is no part of the batching key: a change must flush the batch.
    Change(m_rampTexture, texture);
}

void TToonShadingEffect::SetLight(int index, const TLight& light)
{
    // An index outside 0 to 2 is ignored.
    if (index >= 0 && index < kLightCount) {
        Change(m_lights[index], light);
    }
}

void TToonShadingEffect::SetMaterial(const TMaterial& material)
{
    Change(m_material, material);
}

void TToonShadingEffect::SetUseOwnAmbient(bool use)
{
    Change(m_useOwnAmbient, use);
}

void TToonShadingEffect::SetAmbient(const TColor& color)
{
    Change(m_ambient, color);
}

void TToonShadingEffect::WriteToProtobuf(VgProtoBuf::Effect& message) const
{
    VgProtoBuf::ToonShadingEffect* toon = message.mutable_toon_shading_effect();
    // A null texture leaves its field unset, which reads back as an empty name and so as null
    // again.
    if (m_texture != nullptr) {
        toon->set_texture(m_texture->GetFileName().c_str());
    }
    if (m_rampTexture != nullptr) {
        toon->set_second_texture(m_rampTexture->GetFileName().c_str());
    }
    toon->set_use_color(m_useOwnAmbient);
    ColorToProto(m_ambient, toon->mutable_color());
    MaterialToProto(m_material, toon->mutable_material());
    TEffect::WriteToProtobuf(message);
}

void TToonShadingEffect::ReadFromProtobuf(const VgProtoBuf::Effect& message, const TString& modelPath)
{
    // If the message holds no toon part, protobuf supplies a default one, so both textures become
    // null and the own ambient is switched off.
    const VgProtoBuf::ToonShadingEffect& toon = message.toon_shading_effect();
    SetTexture(TextureNamed(toon.texture()));
    SetRampTexture(TextureNamed(toon.second_texture()));
    SetUseOwnAmbient(toon.use_color());
    TColor ambient;
    ColorFromProto(toon.color(), ambient);
    SetAmbient(ambient);
    TMaterial material;
    MaterialFromProto(toon.material(), material);
    SetMaterial(material);
    TEffect::ReadFromProtobuf(message, modelPath);
}

} // namespace Velt
