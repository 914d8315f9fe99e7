/*
 * Draws triangles in software into a small 32-bit target, so that a device without a display still
 * leaves real pixels to read back. DrawPrimitives turns each primitive into three corners,
 * ReadVertex projects them onto the target, and DrawTriangle tests pixel by pixel which ones are
 * covered, then shades, alpha-tests and blends them. The states come from the device at each call,
 * so they must be set before the draw or clear. Clear and drawing share PixelBounds, which keeps
 * every write inside the target. Both step four bytes per pixel, so KeepsPixelsOf must have
 * accepted the target first.
 */
#include "platform/recording/TRecordingRasterizer.h"

#include "core/foundation/TMat4.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/device/PixelFormats.h"
#include "platform/recording/TRecordingDevice.h"
#include "platform/recording/TRecordingSurface.h"
#include "platform/recording/TRecordingTexture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace Velt {

// Channels run from 0 to 1 for texels and packed colours. Inside a TScreenPoint they are divided
// by w, so they are not usable as a colour until DrawTriangle multiplies w back in.
struct TRecordingRasterizer::TFragmentColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// A vertex on the target: pixel position, reciprocal clip w, and its attributes divided by
// w, so that they interpolate linearly across the screen.
struct TRecordingRasterizer::TScreenPoint {
    float x = 0.0f;
    float y = 0.0f;
    float invW = 1.0f;
    TFragmentColor color;
    float u = 0.0f;
    float v = 0.0f;
};

// How the vertices of one draw reach the target: world, view and projection already
// multiplied, since they do not change within a draw.
struct TRecordingRasterizer::TVertexSource {
    TVertexLayout layout = TVertexLayout::kPositionColorTexture;
    // Filled, like the viewport, for kPositionColorTexture alone; vertices that are already
    // transformed carry target positions and need neither.
    TMat4 toClip;
    TDeviceViewport viewport;
};

// What colours a fragment: the bound texture's level 0 with its stage-0 combination and
// addressing, the alpha test and the blend, as the device's states give them.
struct TRecordingRasterizer::TFragmentStates {
    // Borrowed from the texture bound at stage 0; null when there is none, and Shade then returns
    // the vertex colour unchanged.
    const TRecordingSurface* level = nullptr;
    uint32_t colorOp = 0;
    uint32_t colorArg1 = 0;
    uint32_t colorArg2 = 0;
    uint32_t alphaOp = 0;
    uint32_t alphaArg1 = 0;
    uint32_t alphaArg2 = 0;
    uint32_t textureFactor = 0;
    uint32_t addressU = 0;
    uint32_t addressV = 0;
    bool alphaTest = false;
    // Compared with the fragment's alpha as a byte, so it counts from 0 to 255 and not from 0 to
    // 1.
    uint32_t alphaRef = 0;
    uint32_t alphaFunc = 0;
    bool blend = false;
    uint32_t srcFactor = 0;
    uint32_t destFactor = 0;
    // The alpha factors equal the colour factors unless separate alpha blending is enabled, so
    // Blend needs no case for it.
    uint32_t srcAlphaFactor = 0;
    uint32_t destAlphaFactor = 0;
};

// The device's states for one draw: the pixels it may write, and the fragment states, read
// at the first fragment (most triangles of a small target cover no pixel at all).
class TRecordingRasterizer::TDrawStates {
public:
    // Make a new one for each draw: the bounds are taken here and the fragment states are cached
    // once, so neither follows a later change of the device's states.
    explicit TDrawStates(const TRecordingRasterizer& rasterizer)
        : m_rasterizer(rasterizer), m_bounds(rasterizer.PixelBounds())
    {}

    const TRect& Bounds() const { return m_bounds; }

    const TFragmentStates& Fragment()
    {
        // The flag is never reset. The returned reference points into this object and stays valid
        // as long as the object does.
        if (!m_fragmentRead) {
            m_fragment = m_rasterizer.ReadFragmentStates();
            m_fragmentRead = true;
        }
        return m_fragment;
    }

private:
    const TRecordingRasterizer& m_rasterizer;
    TRect m_bounds;
    bool m_fragmentRead = false;
    TFragmentStates m_fragment;
};

namespace {

// Where the colour (followed by the texture coordinates) lies in the two layouts drawn.
constexpr uint32_t kColorOffset = offsetof(TSpriteVertex, color);
constexpr uint32_t kTransformedColorOffset = offsetof(TScreenVertex, color);
constexpr uint32_t kRhwOffset = offsetof(TScreenVertex, rhw);

// Both formats hold four bytes with red at bit 16, green at 8 and blue at 0, which Pack, Channel
// and the pixel address arithmetic rely on.
bool IsKeptFormat(TDeviceFormat format)
{
    return format == TDeviceFormat::kA8R8G8B8 || format == TDeviceFormat::kX8R8G8B8;
}

float Channel(uint32_t packed, int shift)
{
    // For example, 0x80FF0000 with shift 16 gives 255 / 255 = 1.0, and with shift 24 gives 128 /
    // 255, about 0.502.
    return float((packed >> shift) & 0xFFu) / 255.0f;
}

uint32_t Byte(float channel)
{
    // Clamping comes first because a blend sum may exceed 1. Rounding to nearest lets a byte that
    // went through Channel come back unchanged; truncation could lose one. A channel of 0.5
    // becomes 127.5 and rounds to 128.
    return uint32_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

uint32_t Pack(float r, float g, float b, float a)
{
    return (Byte(a) << 24) | (Byte(r) << 16) | (Byte(g) << 8) | Byte(b);
}

float ReadFloat(const uint8_t* bytes, uint32_t offset)
{
    // Copied rather than read through a cast pointer, since the caller's vertex bytes need not be
    // aligned for a float.
    float value = 0.0f;
    std::memcpy(&value, bytes + offset, sizeof(value));
    return value;
}

uint32_t ReadWord(const uint8_t* bytes, uint32_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes + offset, sizeof(value));
    return value;
}

// A state the engine never sent reads 0 on the recording device; it then has the value
// that a fresh device starts with.
uint32_t OrDefault(uint32_t value, uint32_t fallback)
{
    // An unset state and one set to 0 cannot be told apart here, so a state for which 0 is a real
    // value, such as the alpha reference, is read without this function.
    return value != 0 ? value : fallback;
}

// The texel index of coordinate t on a side of size texels, nearest, by the address mode.
int32_t TexelIndex(float t, int32_t size, uint32_t address)
{
    // The limits keep the conversion to an integer defined for huge coordinates, and a NaN or
    // infinity takes texel 0. Floor, unlike truncation, puts -0.25 on a side of 4 at index -1 and
    // not at 0 or beyond.
    const float scaled = std::isfinite(t) ? std::clamp(t * float(size), -1.0e6f, 1.0e6f) : 0.0f;
    const int32_t index = int32_t(std::floor(scaled));
    if (address == uint32_t(TTextureAddressValue::kWrap) || address == 0) {
        // The remainder of a negative index is negative in C++, hence the second step: on a side
        // of 4, index -1 gives 3 and index 5 gives 1. An address of 0, a state never sent, also
        // wraps.
        return ((index % size) + size) % size;
    }
    if (address == uint32_t(TTextureAddressValue::kMirror)) {
        // One period is the side forwards and then backwards. On a side of 4, index 5 lies in the
        // second half and gives 8 - 1 - 5 = 2, and index -1 becomes 7 and gives 0.
        const int32_t period = ((index % (2 * size)) + 2 * size) % (2 * size);
        return period < size ? period : 2 * size - 1 - period;
    }
    return std::clamp(index, 0, size - 1);
}

// A channel of a packed texel as 0..1, by its mask.
float TexelChannel(uint32_t texel, uint32_t mask, float absent)
{
    // This return also protects the loop below, which needs at least one set bit to stop.
    if (mask == 0) {
        return absent;
    }
    uint32_t shift = 0;
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    // Dividing by the mask's own maximum makes a full channel exactly 1 whatever its width: mask
    // 0xF800 has shift 11 and maximum 31, so a stored 31 gives 1.0 and a stored 16 gives about
    // 0.516.
    return float((texel & mask) >> shift) / float(mask >> shift);
}

// sourceChannel is the channel being blended, so for the alpha channel the colour factors work on
// alpha too. A factor outside the listed cases counts as one.
float BlendFactor(uint32_t factor, float sourceChannel, float sourceAlpha)
{
    switch (TBlendFactor(factor)) {
    case TBlendFactor::kZero:
        return 0.0f;
    case TBlendFactor::kOne:
        return 1.0f;
    case TBlendFactor::kSrcColor:
        return sourceChannel;
    case TBlendFactor::kInvSrcColor:
        return 1.0f - sourceChannel;
    case TBlendFactor::kSrcAlpha:
        return sourceAlpha;
    case TBlendFactor::kInvSrcAlpha:
        return 1.0f - sourceAlpha;
    }
    return 1.0f;
}

float BlendChannel(
    float source, float destination, float sourceAlpha, uint32_t srcFactor, uint32_t destFactor)
{
    // The result may exceed 1 and is clamped later by Pack. With kSrcAlpha and kInvSrcAlpha,
    // source 1.0 at alpha 0.5 over 0.5 gives 0.5 + 0.25 = 0.75.
    return source * BlendFactor(srcFactor, source, sourceAlpha)
        + destination * BlendFactor(destFactor, source, sourceAlpha);
}

// Twice the signed area of a, b, p: positive when p lies to the inside of the edge a -> b
// of a triangle wound so that its area is positive.
float EdgeFunction(float ax, float ay, float bx, float by, float px, float py)
{
    // For a (0,0), b (4,0) and p (0,4) this is 4 * 4 - 0 = 16, twice the area of 8. As y grows
    // downwards on the target, the inside of a left-to-right edge is below it.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// A pixel centre exactly on an edge belongs to the triangle that has the edge as its top or
// left edge, so that two triangles sharing the edge do not both draw the pixel.
bool IsTopLeft(float ax, float ay, float bx, float by)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    // This holds for positive area with y downwards: a left edge then runs upwards (dy < 0) and a
    // top edge runs to the right. Two triangles on either side of a shared edge run it in opposite
    // directions, so just one of them passes this test.
    return dy < 0.0f || (dy == 0.0f && dx > 0.0f);
}

bool Covers(float edge, bool topLeft)
{
    return edge > 0.0f || (edge == 0.0f && topLeft);
}

} // namespace

// Keeps references to both and copies no state; the device and the target must outlive the
// rasterizer.
TRecordingRasterizer::TRecordingRasterizer(const TRecordingDevice& device, TRecordingSurface& target)
    : m_device(device), m_target(target)
{}

bool TRecordingRasterizer::KeepsPixelsOf(const TRecordingSurface& target)
{
    TSurfaceDesc desc;
    target.GetDesc(desc);
    // The product is taken in 64 bits, so that a large width times height cannot wrap round to a
    // small number and be accepted.
    return IsKeptFormat(desc.format) && uint64_t(desc.width) * desc.height <= kMaxKeptPixels;
}

// Returns the viewport cut to the target and, when the scissor test is on, to the scissor
// rectangle. Right and bottom are exclusive. Left and top are never negative, which the casts to
// size_t in the pixel addresses depend on.
TRect TRecordingRasterizer::PixelBounds() const
{
    TSurfaceDesc desc;
    m_target.GetDesc(desc);
    TDeviceViewport viewport;
    m_device.GetViewport(viewport);
    // A viewport at x 8 with width 100 on a target 64 wide gives 8 to 64. The sums are made in 64
    // bits so that a viewport with a huge width does not wrap.
    TRect bounds(int32_t(std::min(viewport.x, desc.width)), int32_t(std::min(viewport.y, desc.height)),
        int32_t(std::min<uint64_t>(uint64_t(viewport.x) + viewport.width, desc.width)),
        int32_t(std::min<uint64_t>(uint64_t(viewport.y) + viewport.height, desc.height)));
    if (m_device.GetRenderState(TRenderStateType::kScissorTestEnable) != 0) {
        const TRect scissor = m_device.GetScissorRect();
        // If the scissor lies outside the viewport, right may end up below left; the pixel loops
        // then run zero times, so no separate test for an empty rectangle is needed.
        bounds = TRect(std::max(bounds.left, scissor.left), std::max(bounds.top, scissor.top),
            std::min(bounds.right, scissor.right), std::min(bounds.bottom, scissor.bottom));
    }
    return bounds;
}

void TRecordingRasterizer::Clear(uint32_t color)
{
    const TRect bounds = PixelBounds();
    std::vector<uint8_t>& bytes = m_target.GetBytes();
    for (int32_t y = bounds.top; y < bounds.bottom; ++y) {
        for (int32_t x = bounds.left; x < bounds.right; ++x) {
            // The packed colour is stored as it is, alpha byte included. Rows are addressed by the
            // pitch, which may differ from width times four.
            std::memcpy(bytes.data() + size_t(y) * m_target.GetPitch() + size_t(x) * 4, &color, 4);
        }
    }
}

void TRecordingRasterizer::DrawPrimitives(int32_t primitiveType, uint32_t primitiveCount,
    const void* vertices, uint32_t vertexCount, uint32_t stride, const uint16_t* indices)
{
    // Points, lines and draws without vertices leave the target untouched.
    if (vertices == nullptr
        || (primitiveType != kTriangleList && primitiveType != kTriangleStrip
            && primitiveType != kTriangleFan)) {
        return;
    }
    const auto* bytes = static_cast<const uint8_t*>(vertices);
    const TVertexSource source = ReadVertexSource();
    TDrawStates states(*this);
    auto corner = [&](uint32_t slot, TScreenPoint& point) {
        const uint32_t index = indices != nullptr ? indices[slot] : slot;
        // The index is checked before any byte of the vertex is read, so an index past the given
        // vertices drops its triangle instead of reading beyond the data.
        return index < vertexCount && ReadVertex(source, bytes + size_t(index) * stride, stride, point);
    };
    for (uint32_t primitive = 0; primitive < primitiveCount; ++primitive) {
        uint32_t slots[3] = {primitive * 3, primitive * 3 + 1, primitive * 3 + 2};
        if (primitiveType == kTriangleStrip) {
            // Odd strip triangles swap their last two corners to keep the winding of the even
            // ones: triangle 0 uses 0, 1, 2 and triangle 1 uses 1, 3, 2. DrawTriangle accepts
            // either winding, so coverage does not depend on it.
            slots[0] = primitive;
            slots[1] = primitive + 1 + (primitive & 1u);
            slots[2] = primitive + 2 - (primitive & 1u);
        } else if (primitiveType == kTriangleFan) {
            slots[0] = 0;
            slots[1] = primitive + 1;
            slots[2] = primitive + 2;
        }
        TScreenPoint a;
        TScreenPoint b;
        TScreenPoint c;
        // A triangle is drawn whole or not at all: one corner that ReadVertex refuses drops it,
        // and no clipped part is made.
        if (corner(slots[0], a) && corner(slots[1], b) && corner(slots[2], c)) {
            DrawTriangle(a, b, c, states);
        }
    }
}

TRecordingRasterizer::TVertexSource TRecordingRasterizer::ReadVertexSource() const
{
    TVertexSource source;
    source.layout = m_device.GetVertexLayout();
    if (source.layout == TVertexLayout::kPositionColorTexture) {
        TMat4 world;
        TMat4 view;
        TMat4 projection;
        m_device.GetTransform(TTransformType::kWorld, world);
        m_device.GetTransform(TTransformType::kView, view);
        m_device.GetTransform(TTransformType::kProjection, projection);
        // Vertices are multiplied as rows from the left, so world has to come first and projection
        // last.
        source.toClip = world * view * projection;
        m_device.GetViewport(source.viewport);
    }
    return source;
}

// Returns false when the vertex cannot be placed: an unhandled layout, a stride shorter than the
// vertex structure, a w not above zero, or a position that is not finite. The point may be partly
// written by then and must not be used.
bool TRecordingRasterizer::ReadVertex(
    const TVertexSource& source, const uint8_t* vertex, uint32_t stride, TScreenPoint& point)
{
    const TVertexLayout layout = source.layout;
    uint32_t colorOffset = kColorOffset;
    float w = 1.0f;
    if (layout == TVertexLayout::kTransformedColorTexture && stride >= sizeof(TScreenVertex)) {
        point.x = ReadFloat(vertex, 0);
        point.y = ReadFloat(vertex, 4);
        const float rhw = ReadFloat(vertex, kRhwOffset);
        // A reciprocal w of 0 would divide by zero, so such a vertex is treated as flat with w 1;
        // 0.5 gives w 2.
        w = rhw != 0.0f ? 1.0f / rhw : 1.0f;
        colorOffset = kTransformedColorOffset;
    } else if (layout == TVertexLayout::kPositionColorTexture && stride >= sizeof(TSpriteVertex)) {
        const TVec4 position(ReadFloat(vertex, 0), ReadFloat(vertex, 4), ReadFloat(vertex, 8), 1.0f);
        const TVec4 clip = position * source.toClip;
        // Written as a negation so that a NaN in w is refused as well; it also guarantees that the
        // divisions below are not by zero.
        if (!(clip.w > 0.0f)) {
            return false; // behind the eye: the devices clip such triangles away
        }
        const TDeviceViewport& viewport = source.viewport;
        w = clip.w;
        // Maps -1..1 to the viewport: with x 10 and width 100, a projected 0 lands at 60. The
        // vertical formula is flipped because clip y grows upwards and target rows grow downwards.
        point.x = float(viewport.x) + (clip.x / w + 1.0f) * 0.5f * float(viewport.width);
        point.y = float(viewport.y) + (1.0f - clip.y / w) * 0.5f * float(viewport.height);
    } else {
        return false;
    }
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(w)) {
        return false;
    }
    const uint32_t color = ReadWord(vertex, colorOffset);
    point.invW = 1.0f / w;
    // Dividing by w here is what DrawTriangle undoes for each pixel; a new attribute must be
    // divided in the same way to interpolate correctly.
    point.color = TFragmentColor{Channel(color, 16) * point.invW, Channel(color, 8) * point.invW,
        Channel(color, 0) * point.invW, Channel(color, 24) * point.invW};
    point.u = ReadFloat(vertex, colorOffset + 4) * point.invW;
    point.v = ReadFloat(vertex, colorOffset + 8) * point.invW;
    return true;
}

void TRecordingRasterizer::DrawTriangle(
    const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c, TDrawStates& states)
{
    const TScreenPoint* p0 = &a;
    const TScreenPoint* p1 = &b;
    const TScreenPoint* p2 = &c;
    // Zero means the corners lie on one line, and the weights below would divide by it.
    // Coordinates that are finite but huge can still overflow the area, hence the second check.
    float area = EdgeFunction(p0->x, p0->y, p1->x, p1->y, p2->x, p2->y);
    if (area == 0.0f || !std::isfinite(area)) {
        return;
    }
    // The edge tests and IsTopLeft assume a positive area, so the other winding is turned round by
    // swapping two corners. Both windings are therefore drawn.
    if (area < 0.0f) {
        std::swap(p1, p2);
        area = -area;
    }
    const TRect& bounds = states.Bounds();
    // Pixel centres lie at whole coordinates, so the first candidate is the smallest corner
    // rounded up and the last is the largest rounded down: corners from 1.2 to 4.0 try columns 2
    // to 4. The loops include their last value, hence the - 1 on the exclusive bounds.
    const int32_t left = std::max(bounds.left, int32_t(std::ceil(std::min({p0->x, p1->x, p2->x}))));
    const int32_t right = std::min(bounds.right - 1, int32_t(std::floor(std::max({p0->x, p1->x, p2->x}))));
    const int32_t top = std::max(bounds.top, int32_t(std::ceil(std::min({p0->y, p1->y, p2->y}))));
    const int32_t bottom = std::min(bounds.bottom - 1, int32_t(std::floor(std::max({p0->y, p1->y, p2->y}))));
    // Edge n lies opposite corner n, and the order of its ends must match the edge function below,
    // or the tie rule would apply to the wrong side.
    const bool topLeft0 = IsTopLeft(p1->x, p1->y, p2->x, p2->y);
    const bool topLeft1 = IsTopLeft(p2->x, p2->y, p0->x, p0->y);
    const bool topLeft2 = IsTopLeft(p0->x, p0->y, p1->x, p1->y);
    std::vector<uint8_t>& bytes = m_target.GetBytes();
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            const float px = float(x);
            const float py = float(y);
            const float e0 = EdgeFunction(p1->x, p1->y, p2->x, p2->y, px, py);
            const float e1 = EdgeFunction(p2->x, p2->y, p0->x, p0->y, px, py);
            const float e2 = EdgeFunction(p0->x, p0->y, p1->x, p1->y, px, py);
            if (!Covers(e0, topLeft0) || !Covers(e1, topLeft1) || !Covers(e2, topLeft2)) {
                continue;
            }
            // The three edge values add up to the area, so these weights add up to 1. For corners
            // (0,0), (4,0), (0,4) and pixel (1,1) the values are 8, 4 and 4 of 16, giving 0.5,
            // 0.25 and 0.25.
            const float l0 = e0 / area;
            const float l1 = e1 / area;
            const float l2 = e2 / area;
            // The reciprocal of w is linear on the screen, w itself is not. Halfway between w 1
            // with u 0 and w 3 with u 1, the sum is 2/3 and w is 1.5; the stored u averages 1/6,
            // so u is 0.25 and not 0.5.
            const float w = 1.0f / (l0 * p0->invW + l1 * p1->invW + l2 * p2->invW);
            auto at = [&](float TScreenPoint::*field) {
                return (l0 * (p0->*field) + l1 * (p1->*field) + l2 * (p2->*field)) * w;
            };
            auto colorAt = [&](float TFragmentColor::*channel) {
                return (l0 * (p0->color.*channel) + l1 * (p1->color.*channel) + l2 * (p2->color.*channel))
                    * w;
            };
            const TFragmentColor diffuse{colorAt(&TFragmentColor::r), colorAt(&TFragmentColor::g),
                colorAt(&TFragmentColor::b), colorAt(&TFragmentColor::a)};
            // Asked for after the coverage test, so a draw that covers no pixel never reads the
            // fragment states.
            const TFragmentStates& fragment = states.Fragment();
            const TFragmentColor shaded
                = Shade(fragment, diffuse, at(&TScreenPoint::u), at(&TScreenPoint::v));
            // A rejected fragment leaves the pixel as it was. There is no depth test here, so
            // later triangles cover or blend over earlier ones in draw order.
            if (!PassesAlphaTest(fragment, shaded)) {
                continue;
            }
            uint32_t pixel = 0;
            uint8_t* address = bytes.data() + size_t(y) * m_target.GetPitch() + size_t(x) * 4;
            std::memcpy(&pixel, address, 4);
            Blend(fragment, pixel, shaded);
            std::memcpy(address, &pixel, 4);
        }
    }
}

TRecordingRasterizer::TFragmentStates TRecordingRasterizer::ReadFragmentStates() const
{
    using S = TTextureStageStateType;
    using R = TRenderStateType;
    TFragmentStates states;
    // The cast gives null for an unbound stage and for a texture of another type, such as a cube
    // texture; both then draw with the vertex colour.
    const auto* texture = dynamic_cast<const TRecordingTexture*>(m_device.GetBoundTexture(0));
    states.level = texture != nullptr ? texture->GetLevel(0) : nullptr;
    const auto stage = [this](S type, auto fallback) {
        return OrDefault(m_device.GetTextureStageState(0, type), uint32_t(fallback));
    };
    // With no stage state set, colour is the texel times the vertex colour while alpha is the
    // texel's alone.
    states.colorOp = stage(S::kColorOp, TTextureOp::kModulate);
    states.colorArg1 = stage(S::kColorArg1, TTextureArg::kTexture);
    states.colorArg2 = stage(S::kColorArg2, TTextureArg::kCurrent);
    states.alphaOp = stage(S::kAlphaOp, TTextureOp::kSelectArg1);
    states.alphaArg1 = stage(S::kAlphaArg1, TTextureArg::kTexture);
    states.alphaArg2 = stage(S::kAlphaArg2, TTextureArg::kCurrent);
    states.textureFactor = m_device.GetRenderState(R::kTextureFactor);
    states.addressU = m_device.GetSamplerState(0, TSamplerStateType::kAddressU);
    states.addressV = m_device.GetSamplerState(0, TSamplerStateType::kAddressV);
    states.alphaTest = m_device.GetRenderState(R::kAlphaTestEnable) != 0;
    states.alphaRef = m_device.GetRenderState(R::kAlphaRef);
    states.alphaFunc = m_device.GetRenderState(R::kAlphaFunc);
    states.blend = m_device.GetRenderState(R::kAlphaBlendEnable) != 0;
    states.srcFactor = OrDefault(m_device.GetRenderState(R::kSrcBlend), uint32_t(TBlendFactor::kOne));
    states.destFactor = OrDefault(m_device.GetRenderState(R::kDestBlend), uint32_t(TBlendFactor::kZero));
    // Without the separate switch, the alpha channel is blended with the colour's factors, even if
    // alpha factors were set earlier.
    const bool separateAlpha = m_device.GetRenderState(R::kSeparateAlphaBlendEnable) != 0;
    states.srcAlphaFactor = separateAlpha
        ? OrDefault(m_device.GetRenderState(R::kSrcBlendAlpha), uint32_t(TBlendFactor::kOne))
        : states.srcFactor;
    states.destAlphaFactor = separateAlpha
        ? OrDefault(m_device.GetRenderState(R::kDestBlendAlpha), uint32_t(TBlendFactor::kZero))
        : states.destFactor;
    return states;
}

TRecordingRasterizer::TFragmentColor TRecordingRasterizer::Shade(
    const TFragmentStates& states, const TFragmentColor& diffuse, float u, float v)
{
    // A stage without a texture passes the vertex colour on, as the display devices do.
    if (states.level == nullptr || states.colorOp == uint32_t(TTextureOp::kDisable)) {
        return diffuse;
    }
    const TFragmentColor texel = ReadTexel(states, u, v);
    const uint32_t factorWord = states.textureFactor;
    const TFragmentColor factor{
        Channel(factorWord, 16), Channel(factorWord, 8), Channel(factorWord, 0), Channel(factorWord, 24)};
    // In the first stage there is no earlier result, so the current colour is the vertex colour
    // and shares the default case.
    auto argument = [&](uint32_t arg) {
        switch (TTextureArg(arg)) {
        case TTextureArg::kTexture:
            return texel;
        case TTextureArg::kTextureFactor:
            return factor;
        default:
            return diffuse;
        }
    };
    auto combine = [&](uint32_t op, const TFragmentColor& first, const TFragmentColor& second,
                       float TFragmentColor::*channel) {
        // Modulate multiplies the two arguments, 0.5 by 0.5 giving 0.25. An operation other than
        // modulate or select-first yields the vertex colour's channel, which also covers a
        // disabled alpha operation.
        if (op == uint32_t(TTextureOp::kModulate)) {
            return first.*channel * (second.*channel);
        }
        return op == uint32_t(TTextureOp::kSelectArg1) ? first.*channel : diffuse.*channel;
    };
    const TFragmentColor colorFirst = argument(states.colorArg1);
    const TFragmentColor colorSecond = argument(states.colorArg2);
    const TFragmentColor alphaFirst = argument(states.alphaArg1);
    const TFragmentColor alphaSecond = argument(states.alphaArg2);
    const uint32_t colorOp = states.colorOp;
    const uint32_t alphaOp = states.alphaOp;
    return TFragmentColor{combine(colorOp, colorFirst, colorSecond, &TFragmentColor::r),
        combine(colorOp, colorFirst, colorSecond, &TFragmentColor::g),
        combine(colorOp, colorFirst, colorSecond, &TFragmentColor::b),
        combine(alphaOp, alphaFirst, alphaSecond, &TFragmentColor::a)};
}

// The nearest texel of level 0 at u, v; opaque white for a format without whole bytes.
TRecordingRasterizer::TFragmentColor TRecordingRasterizer::ReadTexel(
    const TFragmentStates& states, float u, float v)
{
    const TRecordingSurface& level = *states.level;
    TSurfaceDesc desc;
    level.GetDesc(desc);
    const TPixelFormatInfo format = GetPixelFormatInfo(desc.format);
    if (format.bits % 8 != 0 || format.bits == 0 || desc.width == 0 || desc.height == 0) {
        return TFragmentColor{1.0f, 1.0f, 1.0f, 1.0f};
    }
    const int32_t column = TexelIndex(u, int32_t(desc.width), states.addressU);
    const int32_t row = TexelIndex(v, int32_t(desc.height), states.addressV);
    const uint32_t bytes = format.bits / 8;
    // Starts at zero because a narrower format fills just the low bytes: a 16-bit texel leaves the
    // upper half 0, and its masks then apply directly on a little-endian machine.
    uint32_t packed = 0;
    std::memcpy(
        &packed, level.GetBytes().data() + size_t(row) * level.GetPitch() + size_t(column) * bytes, bytes);
    // A colour channel the format lacks reads as 0, but missing alpha reads as 1, so a format
    // without alpha is opaque.
    return TFragmentColor{TexelChannel(packed, format.redMask, 0.0f),
        TexelChannel(packed, format.greenMask, 0.0f), TexelChannel(packed, format.blueMask, 0.0f),
        TexelChannel(packed, format.alphaMask, 1.0f)};
}

bool TRecordingRasterizer::PassesAlphaTest(const TFragmentStates& states, const TFragmentColor& color)
{
    if (!states.alphaTest) {
        return true;
    }
    // Rounded to a byte before comparing, so alpha 0.5 becomes 128 and passes kGreaterEqual
    // against a reference of 128. A comparison other than the two listed lets the fragment pass.
    const uint32_t alpha = Byte(color.a);
    switch (TCompareFunc(states.alphaFunc)) {
    case TCompareFunc::kLessEqual:
        return alpha <= states.alphaRef;
    case TCompareFunc::kGreaterEqual:
        return alpha >= states.alphaRef;
    default:
        return true;
    }
}

void TRecordingRasterizer::Blend(const TFragmentStates& states, uint32_t& pixel, const TFragmentColor& source)
{
    if (!states.blend) {
        pixel = Pack(source.r, source.g, source.b, source.a);
        return;
    }
    const float sa = source.a;
    // The old pixel is read for all four channels before the result is stored. With kSrcAlpha and
    // kInvSrcAlpha for all channels, white at alpha 0.5 over opaque black gives colour bytes of
    // 128 and alpha 0.25 + 0.5 = 0.75, which is 191.
    pixel = Pack(BlendChannel(source.r, Channel(pixel, 16), sa, states.srcFactor, states.destFactor),
        BlendChannel(source.g, Channel(pixel, 8), sa, states.srcFactor, states.destFactor),
        BlendChannel(source.b, Channel(pixel, 0), sa, states.srcFactor, states.destFactor),
        BlendChannel(source.a, Channel(pixel, 24), sa, states.srcAlphaFactor, states.destAlphaFactor));
}

} // namespace Velt
