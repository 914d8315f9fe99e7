#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TColor32.h"
#include "core/foundation/TMat4.h"
#include "core/graphics/TVertexArray.h"

#include <cstddef>
#include <cstdint>

namespace Velt {

// Builds the outline of a mesh as it is seen now: inside every triangle it finds where the
// surface turns from facing the camera to facing away, and joins those points with line
// quads of a fixed width in screen pixels. The camera, the transforms and the viewport are
// the renderer's at construction. Short-lived; main thread only, since the vertex buffers it
// fills are shared by every builder and reused from call to call.
class TSilhouette {
public:
    TSilhouette(float lineWidth, const TColor& colour);
    virtual ~TSilhouette() = default;

    // The quads as a triangle list of sprite vertices in pixels (y down, z 0, u and v 0),
    // quadVertexCount of them. Without indices the vertices are taken three at a time. The
    // buffer stays valid until the next Build of any builder.
    const TSpriteVertex* Build(const TMeshVertex* vertices, uint32_t vertexCount, const uint16_t* indices,
        uint32_t indexCount, uint32_t& quadVertexCount);

    // Frees the shared buffers (at the engine's teardown); the next Build grows them again.
    static void ReleaseScratchBuffers();
    // The memory the shared buffers hold, in bytes.
    static size_t GetScratchBufferBytes();

private:
    // How far vertex i turns away from the camera: the cosine between its normal and the
    // direction from the camera; not a number for a vertex at the camera itself.
    void ComputeFacing(const TMeshVertex* vertices, uint32_t vertexCount);
    void AddTriangle(const TMeshVertex* vertices, const uint32_t corners[3], uint32_t& count);
    bool ToScreen(const TVec3& point, float& x, float& y) const;
    void AddSegment(const TVec3& from, const TVec3& to, uint32_t& count);

    float m_lineWidth;
    TMat4 m_transform; // world x view x projection
    TMat4 m_worldView;
    TColor32 m_colour;
    float m_viewportWidth = 0.0f;
    float m_viewportHeight = 0.0f;
};

} // namespace Velt
