#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TMat3.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TVec2.h"
#include "core/graphics/TVertexArray.h"

#include <memory>
#include <vector>

namespace Velt {
class TDrawSpec;
class TTexture;
} // namespace Velt

// A small 2D mesh drawn without a sprite: a convex polygon whose vertices, listed in order
// around its outline, each have a local position, a texture coordinate and a colour. The
// polygon is placed by its own position, rotation (radians) and scale (each vertex scaled
// first, then turned, then moved) and drawn as one triangle fan, the fan starting at the
// first vertex, with an optional texture through the renderer's 2D effect. It can also say
// whether a point lies inside it.
//
// Texture coordinates live only in the vertex records, so an owner may scroll them every
// frame; positions are placed again only after a change of a position, the rotation or the
// scale. Indices outside the vertex list are ignored. A polygon of fewer than three
// vertices draws nothing, and one without area is hit only on its outline.
// Held by shared pointers; main thread only; Draw inside a renderer 2D block.
class Polygon : public std::enable_shared_from_this<Polygon> {
public:
    VG_DECLARE_ROOT_CLASS(Polygon);

    // One vertex as its owner set it.
    struct Vertex {
        Velt::TVec2 position;
        Velt::TVec2 texCoord;
        Velt::TColor colour = Velt::TColor(0, 0, 0, 0);
    };

    // Three vertices at the origin, transparent black.
    Polygon();
    virtual ~Polygon();

    // Whether the point, carried with the placed vertices through the transform, lies
    // inside the polygon or on its outline.
    virtual bool HitTest(const Velt::TPoint& point, const Velt::TMat3& transform);

    // Resizes every per-vertex list, keeping the existing vertices; new ones are zero. A
    // negative count counts as 0.
    void SetVertexCount(int count);
    int GetVertexCount() const { return int(m_records.size()); }
    void SetVertexPosition(int index, const Velt::TVec2& position);
    void SetVertexColor(int index, float r, float g, float b, float a);
    void SetTexCoord(int index, const Velt::TVec2& uv);
    // All zero for an index outside the list.
    Vertex GetVertex(int index) const;
    // The vertex after placing; (0, 0) for an index outside the list.
    Velt::TVec2 GetPlacedPosition(int index);

    void SetPosition(const Velt::TVec2& position);
    const Velt::TVec2& GetPosition() const { return m_position; }
    void SetRotation(float radians);
    float GetRotation() const { return m_rotation; }
    void SetScale(float scale);
    float GetScale() const { return m_scale; }
    void SetTexture(const std::shared_ptr<Velt::TTexture>& texture) { m_texture = texture; }
    const std::shared_ptr<Velt::TTexture>& GetTexture() const { return m_texture; }
    // Address modes of the 2D effect (0 clamp, 1 wrap, 2 mirror); both wrap at first.
    void SetTextureWrap(int horizontal, int vertical);

    // Draws the fan: every vertex carried through the spec's transform at depth 1, its
    // colour multiplied by the spec's colour (red, green, blue) and the spec's alpha.
    void Draw(const Velt::TDrawSpec& spec);

private:
    bool IsIndex(int index) const { return index >= 0 && index < int(m_records.size()); }
    void PlaceVertices();

    Velt::TVec2 m_position;
    float m_rotation = 0.0f;
    float m_scale = 1.0f;
    bool m_dirty = true;
    std::vector<Velt::TVec2> m_localPositions;
    std::vector<Velt::TVec2> m_placedPositions;
    std::vector<Velt::TColor> m_colours;
    std::vector<Velt::TSpriteVertex> m_records;
    std::shared_ptr<Velt::TTexture> m_texture;
    int m_wrapHorizontal = 1;
    int m_wrapVertical = 1;
};
