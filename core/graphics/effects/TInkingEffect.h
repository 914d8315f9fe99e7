#pragma once

#include "core/foundation/TColor.h"
#include "core/graphics/effects/T3dEffect.h"

namespace Velt {

// The ink pass: draws a mesh's silhouette as screen-space lines of a fixed pixel width in
// the ink colour, instead of the mesh itself. Its states are flat, unculled and lit only by
// the ink colour, so that the lines come out in exactly that colour.
class TInkingEffect : public T3dEffect {
public:
    static constexpr float kDefaultLineWidth = 3.0f;

    VG_DECLARE_CLASS(TInkingEffect);
    static std::shared_ptr<TEffect> Create();

    std::shared_ptr<TEffect> Clone() const override;
    // Ink-coloured material and ambient, the 3D states, flat shading and no culling. False:
    // the renderer hands the primitives to Draw instead of batching the mesh.
    bool Apply(TRendererImpl& backEnd, TRenderer& renderer) override;
    // Adds the silhouette of a mesh of format 0 to the batch as quads in pixels, drawn with
    // world and view identity under a pixel projection; the three transforms are restored.
    void Draw(TRenderer& renderer, int primitiveType, const TVertexArray& vertices, const uint16_t* indices,
        uint32_t indexCount) override;
    void WriteToProtobuf(VgProtoBuf::Effect& message) const override;
    void ReadFromProtobuf(const VgProtoBuf::Effect& message, const TString& modelPath) override;

    void SetInkColour(const TColor& colour);
    const TColor& GetInkColour() const { return m_inkColour; }
    void SetLineWidth(float width);
    float GetLineWidth() const { return m_lineWidth; }

protected:
    TInkingEffect();
    TInkingEffect(const TInkingEffect& other) = default;

private:
    void DrawInPixels(TRenderer& renderer, const TVertexArray& quads);

    TColor m_inkColour = TColor(0.0f, 0.0f, 0.0f, 1.0f);
    float m_lineWidth = kDefaultLineWidth;
};

} // namespace Velt
