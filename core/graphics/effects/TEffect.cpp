/*
 * Holds the render states shared by all effects, hands them to the back end, and saves and loads
 * whole chains of passes. Setters compare before they store, so the dirty flag is raised only by a
 * real change; IsDirty reports and clears it. Loading starts at CreateFromProtobuf, which picks
 * the class and then calls its ReadFromProtobuf. That in turn calls CreateFromProtobuf for the
 * next pass, until a message has none.
 */
#include "core/graphics/effects/TEffect.h"

#include "core/foundation/Log.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/effects/EffectProtoValues.h"
#include "core/graphics/effects/T2dEffect.h"
#include "core/graphics/effects/T3dEffect.h"
#include "core/graphics/effects/TInkingEffect.h"
#include "core/graphics/effects/TToonShadingEffect.h"
#include "core/model/proto/effect.pb.h"

namespace Velt {

VG_DEFINE_ROOT_CLASS(TEffect);

// The fields are listed by hand, so a new field must be added here or clones will silently lose
// it. The shared_from_this base starts fresh, because a clone has owners of its own. The dirty
// flag is copied too, so a clone of a changed effect also reports a change.
TEffect::TEffect(const TEffect& other)
    : std::enable_shared_from_this<TEffect>(),
      m_nextPass(other.m_nextPass),
      m_blendMode(other.m_blendMode),
      m_cullMode(other.m_cullMode),
      m_colorWrite(other.m_colorWrite),
      m_alphaWrite(other.m_alphaWrite),
      m_depthTest(other.m_depthTest),
      m_depthWrite(other.m_depthWrite),
      m_alphaRef(other.m_alphaRef),
      m_dirty(other.m_dirty)
{}

std::shared_ptr<TEffect> TEffect::Clone() const
{
    return std::shared_ptr<TEffect>(new TEffect(*this));
}

bool TEffect::Apply(TRendererImpl& backEnd, TRenderer&)
{
    backEnd.SetBlendMode(m_blendMode);
    backEnd.SetColorWrite(m_colorWrite);
    backEnd.SetAlphaWrite(m_alphaWrite);
    backEnd.SetAlphaRef(m_alphaRef);
    backEnd.SetCullMode(m_cullMode);
    backEnd.SetDepthTest(m_depthTest);
    backEnd.SetDepthWrite(m_depthWrite);
    return true;
}

void TEffect::Draw(TRenderer&, int, const TVertexArray&, const uint16_t*, uint32_t)
{}

// Asking clears the flag. The next pass is not asked while this one is dirty, so its flag
// survives: with both dirty, two calls return true and the third false.
bool TEffect::IsDirty()
{
    if (m_dirty) {
        m_dirty = false;
        return true;
    }
    return m_nextPass != nullptr && m_nextPass->IsDirty();
}

void TEffect::SetDefaults()
{
    SetCullMode(kCullCounterClockwise);
    SetDepthTest(true);
    SetDepthWrite(true);
}

std::shared_ptr<TTexture> TEffect::GetTexture() const
{
    return nullptr;
}

void TEffect::SetBlendMode(int32_t mode)
{
    Change(m_blendMode, mode);
    // Opaque and copy give 0, which turns the alpha test off; any other mode gives 1, which
    // discards only pixels of alpha 0.
    const uint8_t reference = mode == kBlendOpaque || mode == kBlendCopy ? 0 : 1;
    Change(m_alphaRef, reference);
}

void TEffect::SetNextPass(std::shared_ptr<TEffect> next)
{
    // Change compares the pointers, not the effects' contents. A chain must never loop back on
    // itself, since IsDirty and WriteToProtobuf walk it by recursion.
    Change(m_nextPass, next);
}

void TEffect::SetCullMode(int32_t mode)
{
    Change(m_cullMode, mode);
}

void TEffect::SetColorWrite(bool enable)
{
    Change(m_colorWrite, enable);
}

void TEffect::SetAlphaWrite(bool enable)
{
    Change(m_alphaWrite, enable);
}

void TEffect::SetDepthTest(bool enable)
{
    Change(m_depthTest, enable);
}

void TEffect::SetDepthWrite(bool enable)
{
    Change(m_depthWrite, enable);
}

void TEffect::WriteToProtobuf(VgProtoBuf::Effect& message) const
{
    VgProtoBuf::AbstractEffect* states = message.mutable_abstract_effect();
    states->set_depth_write(m_depthWrite);
    states->set_depth_test(m_depthTest);
    states->set_color_write(m_colorWrite);
    // Additive (2) is stored as 4; copy and accumulate-alpha become unset and read back as -1.
    states->set_blend_mode(BlendModeToProto(m_blendMode));
    states->set_cull_mode(CullModeToProto(m_cullMode));
    if (m_nextPass != nullptr) {
        m_nextPass->WriteToProtobuf(*message.mutable_next_effect());
    }
}

void TEffect::ReadFromProtobuf(const VgProtoBuf::Effect& message, const TString& modelPath)
{
    // An absent part reads as its default values.
    const VgProtoBuf::AbstractEffect& states = message.abstract_effect();
    SetDepthWrite(states.depth_write());
    SetDepthTest(states.depth_test());
    SetColorWrite(states.color_write());
    // Stored as read: the alpha-test reference keeps its value.
    Change(m_blendMode, BlendModeFromProto(states.blend_mode()));
    SetCullMode(CullModeFromProto(states.cull_mode()));
    // Without a next message the present next pass is kept; one that selects no class sets it to
    // null.
    if (message.has_next_effect()) {
        SetNextPass(CreateFromProtobuf(message.next_effect(), modelPath));
    }
}

std::shared_ptr<TEffect> TEffect::CreateFromProtobuf(
    const VgProtoBuf::Effect& message, const TString& modelPath)
{
    std::shared_ptr<TEffect> effect;
    // The most derived classes are tested first because an effect also writes the parts of its
    // bases: an inking message has a 3D part too, and testing that first would create a plain
    // T3dEffect.
    if (message.has_inking_effect()) {
        effect = TInkingEffect::Create();
    } else if (message.has_toon_shading_effect()) {
        effect = TToonShadingEffect::Create();
    } else if (message.has_effect3d()) {
        effect = T3dEffect::Create();
    } else if (message.has_effect2d()) {
        effect = T2dEffect::Create();
    } else if (message.has_basic_effect()) {
        LogMessage("An un-subclassed TBasicEffect was found in the p3d file.  TBasicEffects cannot be "
                   "instantiated.");
        return nullptr;
    } else if (message.has_abstract_effect()) {
        effect = std::make_shared<TEffect>();
    } else {
        return nullptr;
    }
    // This call is virtual, so the chosen class reads its own part as well as those of its bases.
    effect->ReadFromProtobuf(message, modelPath);
    return effect;
}

} // namespace Velt
