#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"

#include <array>
#include <memory>

namespace Velt {
class TTexture;
}

// One textured quad drawn on its own: four corners in the order top left, bottom left,
// bottom right, top right of the picture, the whole picture mapped onto them ((0, 0), (0, 1),
// (1, 1), (1, 0)), a tint and a texture. The corners are free, so the quad can be pinched to
// a line or turned over (its picture then shows mirrored).
//
// A new quad is white, has no texture and all corners at the origin. Drawing without a
// texture, or outside a 2D draw block, draws nothing. Held by value; main thread only.
class StarQuad {
public:
    VG_DECLARE_ROOT_CLASS(StarQuad);

    static constexpr int kCornerCount = 4;
    using Corners = std::array<Velt::TVec3, kCornerCount>;

    StarQuad();

    void SetCorners(const Corners& corners) { m_corners = corners; }
    const Corners& GetCorners() const { return m_corners; }
    const std::array<Velt::TVec2, kCornerCount>& GetTextureCoordinates() const { return m_uvs; }

    void SetTexture(std::shared_ptr<Velt::TTexture> texture) { m_texture = std::move(texture); }
    const std::shared_ptr<Velt::TTexture>& GetTexture() const { return m_texture; }
    void ReleaseTexture() { m_texture.reset(); }

    void SetColor(const Velt::TColor& color) { m_color = color; }
    const Velt::TColor& GetColor() const { return m_color; }

    // The picture on the corners as one triangle fan, its edges clamped.
    void Draw() const;

private:
    Corners m_corners{};
    std::array<Velt::TVec2, kCornerCount> m_uvs;
    std::shared_ptr<Velt::TTexture> m_texture;
    Velt::TColor m_color = Velt::TColor(1.0f, 1.0f, 1.0f, 1.0f);
};
