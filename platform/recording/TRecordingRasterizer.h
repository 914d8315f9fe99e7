#pragma once

#include "core/foundation/TRect.h"

#include <cstdint>

namespace Velt {

class TRecordingDevice;
class TRecordingSurface;

// Draws into the memory of a small render target of the recording device, so that what
// the engine reads back from such a target (the sprites' hit-test probe) is what a real
// device would have drawn there. Big targets and the back buffer are never drawn into:
// the device's draws stay as cheap as a recording.
//
// Triangle lists, strips and fans (plain or indexed) of the layouts with a colour and
// texture coordinates are drawn: positions through the device's world, view and
// projection transforms and its viewport, or taken as screen pixels when pre-transformed.
// A pixel is covered when its centre lies inside a triangle (shared edges belong to one
// triangle only, top-left rule). Its colour is stage 0's combination of the vertex colour,
// the bound texture's nearest texel (the texture's memory) and the texture factor; the
// alpha test, then the blend factors of the device's render states, decide what is
// written. Points, lines, lit meshes and the programmable draws are not drawn.
//
// It reads the device's states at each call and owns nothing; the device and the target
// outlive it. Same thread as the device.
class TRecordingRasterizer {
public:
    // The largest target kept, in pixels.
    static constexpr uint32_t kMaxKeptPixels = 64 * 64;

    TRecordingRasterizer(const TRecordingDevice& device, TRecordingSurface& target);

    // Whether the device keeps the pixels of this render target: small 32-bit ones only.
    static bool KeepsPixelsOf(const TRecordingSurface& target);

    // Fills the viewport's part of the target with the packed colour 0xAARRGGBB.
    void Clear(uint32_t color);
    // indices may be null for a plain draw; vertexCount bounds what indices may name.
    void DrawPrimitives(int32_t primitiveType, uint32_t primitiveCount, const void* vertices,
        uint32_t vertexCount, uint32_t stride, const uint16_t* indices);

private:
    struct TScreenPoint;
    struct TFragmentColor;
    struct TVertexSource;
    struct TFragmentStates;
    class TDrawStates;

    // The layout and transforms of the device, read once per draw.
    TVertexSource ReadVertexSource() const;
    static bool ReadVertex(
        const TVertexSource& source, const uint8_t* vertex, uint32_t stride, TScreenPoint& point);
    // The states that colour a fragment, read once per draw, at its first fragment.
    TFragmentStates ReadFragmentStates() const;
    void DrawTriangle(
        const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c, TDrawStates& states);
    static TFragmentColor Shade(
        const TFragmentStates& states, const TFragmentColor& diffuse, float u, float v);
    static TFragmentColor ReadTexel(const TFragmentStates& states, float u, float v);
    static bool PassesAlphaTest(const TFragmentStates& states, const TFragmentColor& color);
    static void Blend(const TFragmentStates& states, uint32_t& pixel, const TFragmentColor& source);
    TRect PixelBounds() const;

    const TRecordingDevice& m_device;
    TRecordingSurface& m_target;
};

} // namespace Velt
