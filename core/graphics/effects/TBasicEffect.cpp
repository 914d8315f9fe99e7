/*
 * Adds a texture and its sampler settings to the render states of TEffect. Apply hands over filter
 * and addresses, then lets the base send its states and give the answer; the texture itself is
 * only offered through GetTexture. Reading and writing likewise handle the sampler part here and
 * leave the rest, including the next passes, to the base.
 */
#include "core/graphics/effects/TBasicEffect.h"

#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/effects/EffectProtoValues.h"
#include "core/model/proto/effect.pb.h"

namespace Velt {

namespace {

// The folder of a file path: everything before its last "/", empty without one.
TString FolderOf(const TString& path)
{
    // Searching from the end finds the last separator: "models/hero/body.p3d" gives "models/hero".
    const int slash = path.FindChar('/', TStringSearchFlags(TStringSearchFlags::kBackward));
    return slash < 0 ? TString() : path.Mid(0, slash);
}

} // namespace

VG_DEFINE_CLASS_EXACT_ISA(TBasicEffect, TEffect);

std::shared_ptr<TEffect> TBasicEffect::Clone() const
{
    return std::shared_ptr<TEffect>(new TBasicEffect(*this));
}

bool TBasicEffect::Apply(TRendererImpl& backEnd, TRenderer& renderer)
{
    backEnd.SetTextureFilter(m_textureFilter);
    backEnd.SetTextureAddress(m_addressU, m_addressV, 0);
    return TEffect::Apply(backEnd, renderer);
}

void TBasicEffect::SetDefaults()
{
    // The address fields start as clamp, so an effect wraps its texture only once this has run or
    // an address setter is called.
    SetAddressU(kAddressWrap);
    SetAddressV(kAddressWrap);
    TEffect::SetDefaults();
}

std::shared_ptr<TTexture> TBasicEffect::GetTexture() const
{
    return m_texture;
}

void TBasicEffect::SetTextureFilter(int32_t filter)
{
    Change(m_textureFilter, filter);
}

void TBasicEffect::SetAddressU(int32_t address)
{
    Change(m_addressU, address);
}

void TBasicEffect::SetAddressV(int32_t address)
{
    Change(m_addressV, address);
}

void TBasicEffect::WriteToProtobuf(VgProtoBuf::Effect& message) const
{
    VgProtoBuf::BasicEffect* sampling = message.mutable_basic_effect();
    sampling->set_filter(TextureFilterToProto(m_textureFilter));
    sampling->set_address_u(TextureAddressToProto(m_addressU));
    sampling->set_address_v(TextureAddressToProto(m_addressV));
    // Without a texture the name stays unset, which reading sees as an empty name.
    if (m_texture != nullptr) {
        sampling->set_texture(m_texture->GetFileName().c_str());
    }
    TEffect::WriteToProtobuf(message);
}

void TBasicEffect::ReadFromProtobuf(const VgProtoBuf::Effect& message, const TString& modelPath)
{
    const VgProtoBuf::BasicEffect& sampling = message.basic_effect();
    // The file values are shifted by 2: linear (1) is stored as 3. An unlisted file value arrives
    // here as -1.
    SetTextureFilter(TextureFilterFromProto(sampling.filter()));
    SetAddressU(TextureAddressFromProto(sampling.address_u()));
    SetAddressV(TextureAddressFromProto(sampling.address_v()));
    // An empty name keeps the texture the effect already holds.
    if (!sampling.texture().empty()) {
        const TString name(sampling.texture().data(), int(sampling.texture().size()));
        // Textures of a model are looked up beside the model file first.
        m_texture = TTexture::Get(FolderOf(modelPath) + "/" + name);
        // The name is then tried as it stands; if that fails too, the effect is left without a
        // texture.
        if (m_texture == nullptr) {
            m_texture = TTexture::Get(name);
        }
    }
    TEffect::ReadFromProtobuf(message, modelPath);
}

} // namespace Velt
