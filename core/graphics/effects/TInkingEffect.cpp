/*
 * Draws the outline of a mesh as flat-coloured quads instead of the mesh itself. Apply sets up the
 * ink states and returns false, which makes the renderer call Draw with the primitives. Draw lets
 * TSilhouette turn the mesh into quads, and DrawInPixels puts them on screen under a temporary
 * pixel projection. Both ends share the ink colour: it feeds the material and the silhouette.
 */
#include "core/graphics/effects/TInkingEffect.h"

#include "core/graphics/TDrawCache.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/effects/ProtoConversions.h"
#include "core/graphics/effects/TSilhouette.h"
#include "core/model/proto/effect.pb.h"

namespace Velt {

VG_DEFINE_CLASS_EXACT_ISA(TInkingEffect, T3dEffect);

std::shared_ptr<TEffect> TInkingEffect::Create()
{
    return std::shared_ptr<TEffect>(new TInkingEffect());
}

TInkingEffect::TInkingEffect()
{
    TBasicEffect::SetDefaults();
}

std::shared_ptr<TEffect> TInkingEffect::Clone() const
{
    return std::shared_ptr<TEffect>(new TInkingEffect(*this));
}

bool TInkingEffect::Apply(TRendererImpl& backEnd, TRenderer& renderer)
{
    TMaterial ink;
    ink.diffuse = m_inkColour;
    ink.ambient = m_inkColour;
    ink.specular = m_inkColour;
    ink.emissive = m_inkColour;
    ink.power = 0.0f;
    // The material and ambient colour are rebuilt from the ink colour on every Apply, so values
    // set from outside do not last. Going through the setters flags the effect only when the ink
    // colour has changed.
    SetMaterial(ink);
    SetAmbient(m_inkColour);
    SetUseOwnAmbient(true);
    T3dEffect::Apply(backEnd, renderer);
    // These two must follow the base call, which sends the stored shade and cull modes. They go
    // straight to the back end, so the effect's own fields stay as they were.
    backEnd.SetShadeMode(kShadeFlat);
    backEnd.SetCullMode(kCullNone);
    return false;
}

void TInkingEffect::Draw(
    TRenderer& renderer, int, const TVertexArray& vertices, const uint16_t* indices, uint32_t indexCount)
{
    // The outline is found from positions and normals: only mesh vertices have both.
    if (vertices.GetFormat() != TVertexArray::kMeshFormat) {
        return;
    }
    const TRect& viewport = renderer.GetViewport();
    if (viewport.right <= viewport.left || viewport.bottom <= viewport.top) {
        return; // nothing can show, and no pixel projection exists for it
    }
    TSilhouette silhouette(m_lineWidth, m_inkColour);
    uint32_t quadVertexCount = 0;
    // The format check above is what makes this cast valid.
    const TSpriteVertex* quads = silhouette.Build(static_cast<const TMeshVertex*>(vertices.GetVertices()),
        vertices.GetCount(), indices, indexCount, quadVertexCount);
    // A mesh without an outline leaves the renderer's transforms untouched.
    if (quadVertexCount != 0) {
        DrawInPixels(renderer, TVertexArray::FromSpriteVertices(quads, quadVertexCount));
    }
}

void TInkingEffect::DrawInPixels(TRenderer& renderer, const TVertexArray& quads)
{
    TMat4 world;
    TMat4 view;
    TMat4 projection;
    // All three transforms are saved, since the caller's must be back in place for the next draw.
    renderer.GetWorldTransform(world);
    renderer.GetViewTransform(view);
    renderer.GetProjection(projection);

    const TRect& viewport = renderer.GetViewport();
    TMat4 pixels;
    // Top is 0 and bottom is the height, so y grows downwards. Only the size counts: a viewport
    // from x 100 to 900 gives a width of 800, with x running from 0 to 800.
    pixels.SetOrthoOffCenter(
        0.0f, float(viewport.right - viewport.left), float(viewport.bottom - viewport.top), 0.0f, 0.0f, 1.0f);
    renderer.SetWorldTransform(TMat4());
    renderer.SetViewTransform(TMat4());
    renderer.SetProjection(pixels);
    renderer.GetDrawCache().DrawVertices(kTriangleList, quads);

    // The first of these flushes the quads while the pixel projection is still in force.
    renderer.SetWorldTransform(world);
    renderer.SetViewTransform(view);
    renderer.SetProjection(projection);
}

void TInkingEffect::SetInkColour(const TColor& colour)
{
    Change(m_inkColour, colour);
}

void TInkingEffect::SetLineWidth(float width)
{
    Change(m_lineWidth, width);
}

void TInkingEffect::WriteToProtobuf(VgProtoBuf::Effect& message) const
{
    T3dEffect::WriteToProtobuf(message);
    // The presence of this part selects the class on loading, ahead of the 3D part written just
    // before.
    VgProtoBuf::InkingEffect* inking = message.mutable_inking_effect();
    inking->set_width(m_lineWidth);
    ColorToProto(m_inkColour, inking->mutable_color());
}

void TInkingEffect::ReadFromProtobuf(const VgProtoBuf::Effect& message, const TString& modelPath)
{
    // The material and ambient colour read here hold only until the next Apply; the width and ink
    // colour below are what shape the outline.
    T3dEffect::ReadFromProtobuf(message, modelPath);
    const VgProtoBuf::InkingEffect& inking = message.inking_effect();
    SetLineWidth(inking.width());
    TColor colour;
    ColorFromProto(inking.color(), colour);
    SetInkColour(colour);
}

} // namespace Velt
