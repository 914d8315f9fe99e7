#include "game/shop/stations/LabelPlate.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/widgets/TextPackage.h"

#include <algorithm>
#include <cmath>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(LabelPlate);

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr int kClampedEdges = 0;

// Where a point of the label's own coordinates lands on the screen: the label is drawn at the
// spec's whole-pixel translation, its lines scaled about their text point and turned about the
// pivot, as the label's text is.
class LabelPlacement {
public:
    LabelPlacement(const TDrawSpec& spec, TextPackage& label)
    {
        const TextSpecPlacement where = TextPlacementOf(spec);
        m_origin = TVec2(float(where.origin.x), float(where.origin.y));
        m_scale = where.scale;
        const TPoint text = label.GetTextPoint();
        m_textPoint = TVec2(float(text.x), float(text.y));
        m_pivot = TVec2(float(label.GetPivot().x), float(label.GetPivot().y));
        const float radians = label.GetRotation() * kDegreesToRadians;
        m_cos = std::cos(radians);
        m_sin = std::sin(radians);
    }

    TVec3 OnScreen(float x, float y) const
    {
        const float dx = (x - m_textPoint.x) * m_scale - m_pivot.x;
        const float dy = (y - m_textPoint.y) * m_scale - m_pivot.y;
        const float turnedX = m_pivot.x + dx * m_cos - dy * m_sin;
        const float turnedY = m_pivot.y + dx * m_sin + dy * m_cos;
        return TVec3(m_origin.x + m_textPoint.x + turnedX, m_origin.y + m_textPoint.y + turnedY, 0.0f);
    }

private:
    TVec2 m_origin;
    float m_scale = 1.0f;
    TVec2 m_textPoint;
    TVec2 m_pivot;
    float m_cos = 1.0f;
    float m_sin = 0.0f;
};

// One slice of the picture, from u0 to u1 of its width, drawn over x0 to x1 of the box.
void DrawSlice(const LabelPlacement& placement, const TRect& box, float x0, float x1, float u0, float u1,
    const TColor& colour, const std::shared_ptr<TTexture>& picture)
{
    const TVec3 corners[4] = {placement.OnScreen(x0, float(box.top)), placement.OnScreen(x1, float(box.top)),
        placement.OnScreen(x1, float(box.bottom)), placement.OnScreen(x0, float(box.bottom))};
    const TVec2 uvs[4] = {TVec2(u0, 0.0f), TVec2(u1, 0.0f), TVec2(u1, 1.0f), TVec2(u0, 1.0f)};
    DrawTexturedQuad(corners, uvs, colour, picture, kClampedEdges);
}

} // namespace

TRect LabelPlate::PlateBox(TextPackage& label)
{
    const TRect lines = label.GetDrawnBounds();
    return TRect(lines.left - kMarginX, lines.top - kMarginY, lines.right + kMarginX, lines.bottom + kMarginY);
}

void LabelPlate::Draw(const TDrawSpec& spec, TextPackage& label)
{
    if (label.GetText().IsEmpty() || !label.IsVisible()) {
        return;
    }
    if (m_picture == nullptr) {
        m_picture = GetGameTexture(kPicture);
    }
    if (m_picture == nullptr || m_picture->GetWidth() == 0 || m_picture->GetHeight() == 0) {
        return;
    }
    const TRect box = PlateBox(label);
    const LabelPlacement placement(spec, label);
    const TColor colour(1.0f, 1.0f, 1.0f, spec.alpha);
    // Each rounded end is half the picture's height wide there, scaled to the plate's height.
    const float endU = 0.5f * float(m_picture->GetHeight()) / float(m_picture->GetWidth());
    const float width = float(box.right - box.left);
    const float end = std::min(0.5f * float(box.bottom - box.top), width / 2.0f);
    const float left = float(box.left);
    const float right = float(box.right);
    DrawSlice(placement, box, left, left + end, 0.0f, endU, colour, m_picture);
    DrawSlice(placement, box, left + end, right - end, endU, 1.0f - endU, colour, m_picture);
    DrawSlice(placement, box, right - end, right, 1.0f - endU, 1.0f, colour, m_picture);
}
