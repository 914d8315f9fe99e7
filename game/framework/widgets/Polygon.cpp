#include "game/framework/widgets/Polygon.h"

#include "core/foundation/TColor32.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/effects/RenderModes.h"
#include "core/graphics/effects/TBasicEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(Polygon);

namespace {

constexpr float kFanDepth = 1.0f;
constexpr int kFewestFanVertices = 3;

// A colour channel as a byte: the component times 255 times the factor, truncated toward
// zero and kept to its low byte. Values far outside any colour give 0 instead of an
// undefined conversion.
uint8_t ChannelByte(float component, float factor)
{
    const float scaled = component * 255.0f * factor;
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1.0e9f) {
        return 0;
    }
    return static_cast<uint8_t>(static_cast<int64_t>(scaled) & 0xFF);
}

// Whether the projections of the points on the axis leave the point's projection outside
// their range.
bool Separates(const TVec2& axis, const std::vector<TVec2>& points, const TVec2& point)
{
    float lowest = Dot(axis, points.front());
    float highest = lowest;
    for (const TVec2& p : points) {
        const float projection = Dot(axis, p);
        lowest = std::min(lowest, projection);
        highest = std::max(highest, projection);
    }
    const float projected = Dot(axis, point);
    return projected < lowest || projected > highest;
}

} // namespace

Polygon::Polygon()
{
    SetVertexCount(3);
}

Polygon::~Polygon() = default;

void Polygon::SetVertexCount(int count)
{
    const std::size_t size = std::size_t(std::max(count, 0));
    m_localPositions.resize(size);
    m_placedPositions.resize(size);
    m_colours.resize(size, TColor(0, 0, 0, 0));
    m_records.resize(size);
    m_dirty = true;
}

void Polygon::SetVertexPosition(int index, const TVec2& position)
{
    if (IsIndex(index)) {
        m_localPositions[std::size_t(index)] = position;
        m_dirty = true;
    }
}

void Polygon::SetVertexColor(int index, float r, float g, float b, float a)
{
    if (IsIndex(index)) {
        m_colours[std::size_t(index)] = TColor(r, g, b, a);
    }
}

void Polygon::SetTexCoord(int index, const TVec2& uv)
{
    if (IsIndex(index)) {
        m_records[std::size_t(index)].u = uv.x;
        m_records[std::size_t(index)].v = uv.y;
    }
}

Polygon::Vertex Polygon::GetVertex(int index) const
{
    Vertex vertex;
    if (IsIndex(index)) {
        const std::size_t at = std::size_t(index);
        vertex.position = m_localPositions[at];
        vertex.texCoord = TVec2(m_records[at].u, m_records[at].v);
        vertex.colour = m_colours[at];
    }
    return vertex;
}

TVec2 Polygon::GetPlacedPosition(int index)
{
    if (!IsIndex(index)) {
        return TVec2();
    }
    PlaceVertices();
    return m_placedPositions[std::size_t(index)];
}

void Polygon::SetPosition(const TVec2& position)
{
    m_position = position;
    m_dirty = true;
}

void Polygon::SetRotation(float radians)
{
    m_rotation = radians;
    m_dirty = true;
}

void Polygon::SetScale(float scale)
{
    m_scale = scale;
    m_dirty = true;
}

void Polygon::SetTextureWrap(int horizontal, int vertical)
{
    m_wrapHorizontal = horizontal;
    m_wrapVertical = vertical;
}

void Polygon::PlaceVertices()
{
    if (!m_dirty) {
        return;
    }
    TMat3 placement;
    placement.Scale(m_scale);
    placement.Rotate(m_rotation);
    for (std::size_t i = 0; i < m_localPositions.size(); ++i) {
        const TVec2 turned = m_localPositions[i] * placement;
        m_placedPositions[i] = TVec2(turned.x + m_position.x, turned.y + m_position.y);
    }
    m_dirty = false;
}

void Polygon::Draw(const TDrawSpec& spec)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (m_records.size() < std::size_t(kFewestFanVertices) || renderer == nullptr) {
        return;
    }
    PlaceVertices();
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const TVec2 drawn = m_placedPositions[i] * spec.transform;
        const TColor& colour = m_colours[i];
        TSpriteVertex& record = m_records[i];
        record.x = drawn.x;
        record.y = drawn.y;
        record.z = kFanDepth;
        record.color = TColor32(ChannelByte(colour.r, spec.color.r), ChannelByte(colour.g, spec.color.g),
            ChannelByte(colour.b, spec.color.b), ChannelByte(colour.a, spec.alpha));
    }
    std::shared_ptr<TEffect> effect = renderer->Get2dEffect();
    if (effect == nullptr || !effect->IsKindOf(&TBasicEffect::ClassId)) {
        return;
    }
    auto* basic = static_cast<TBasicEffect*>(effect.get());
    basic->SetTexture(m_texture);
    basic->SetAddressU(m_wrapHorizontal);
    basic->SetAddressV(m_wrapVertical);
    basic->SetBlendMode(kBlendAlpha);
    renderer->DrawVertices(
        kTriangleFan, TVertexArray::FromSpriteVertices(m_records.data(), uint32_t(m_records.size())));
}

bool Polygon::HitTest(const TPoint& point, const TMat3& transform)
{
    if (m_records.empty()) {
        return false;
    }
    PlaceVertices();
    std::vector<TVec2> corners;
    corners.reserve(m_placedPositions.size());
    for (const TVec2& placed : m_placedPositions) {
        corners.push_back(placed * transform);
    }
    const TVec2 target(float(point.x), float(point.y));
    // Each edge's normal and, so that a polygon without area (a line, a point) is not hit
    // along its whole line or everywhere, the edge's own direction too: a point inside a
    // convex polygon lies within its extent on every axis, so the extra axes never turn
    // away a hit of a polygon with area.
    bool anyEdge = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const TVec2& from = corners[i];
        const TVec2& to = corners[(i + 1) % corners.size()];
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (!(length > 0.0f)) {
            continue;
        }
        anyEdge = true;
        const TVec2 direction(dx / length, dy / length);
        const TVec2 normal(-direction.y, direction.x);
        if (Separates(normal, corners, target) || Separates(direction, corners, target)) {
            return false;
        }
    }
    // Every vertex in one place: only that place is inside.
    return anyEdge || (target.x == corners.front().x && target.y == corners.front().y);
}
