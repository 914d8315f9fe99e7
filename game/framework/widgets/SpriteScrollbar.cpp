/*
 * Turns mouse points into a step or fraction, and that value back into a knob position on a rail
 * built of three sprites. PlaceByPoint converts a point, UpdateKnob places the knob from the
 * result and asks for a redraw, and the drag flag decides whether mouse moves count. Changes to
 * the rail go through LayOutRail, which places the caps, stretches the middle sprite and derives
 * from its bounds the quad that Draw tiles. That quad is cached in rail coordinates, so a new rail
 * or new pictures need a fresh layout.
 */
#include "game/framework/widgets/SpriteScrollbar.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameMath.h"

#include <cmath>

using namespace Velt;

VG_DEFINE_CLASS(SpriteScrollbar, MouseObject);

namespace {

const int kWrap = 1;

// A sprite without a texture counts as zero high; LayOutRail tests for that before it divides.
float HeightOf(const std::shared_ptr<TSprite>& sprite)
{
    return sprite->GetTexture() != nullptr ? float(sprite->GetTexture()->GetHeight()) : 0.0f;
}

float WidthOf(const std::shared_ptr<TSprite>& sprite)
{
    return sprite->GetTexture() != nullptr ? float(sprite->GetTexture()->GetWidth()) : 0.0f;
}

void PlaceAt(TSprite& sprite, const TVec2& point)
{
    // Row 2 holds the translation. The scale in the other rows is left alone, so placing a sprite
    // does not undo its stretch.
    sprite.GetSpec().transform.m[2] = TVec3(point.x, point.y, 1.0f);
}

} // namespace

SpriteScrollbar::SpriteScrollbar()
{
    GetSprite()->SetTexture(TTexture::Get("slider/sliderknobover.png"));
    MakeRailSprites("slider/sliderrailtop.png", "slider/sliderrailmid.png", "slider/sliderrailbot.png");
    // Same corner order as m_middleCorners: top left, bottom left, bottom right, top right.
    m_middleUvs = {TVec2(0, 0), TVec2(0, 1), TVec2(1, 1), TVec2(1, 0)};
    LayOutRail();
}

SpriteScrollbar::~SpriteScrollbar() = default;

void SpriteScrollbar::Draw(const TDrawSpec& spec)
{
    if (!IsActive() || !IsRendererDrawing()) {
        return;
    }
    ApplyTransform();
    m_railTop->Draw(spec, -1);
    TVec3 corners[4];
    // The cached corners were measured with an unscaled spec at the origin, so the transform of
    // this draw is applied here.
    for (std::size_t i = 0; i < m_middleCorners.size(); ++i) {
        const TVec2 point = TransformPointF(m_middleCorners[i].x, m_middleCorners[i].y, spec.transform);
        corners[i] = TVec3(point.x, point.y, m_middleCorners[i].z);
    }
    // The middle sprite itself is not drawn; it serves for bounds and hit tests. This quad carries
    // the repeated texture coordinates instead.
    DrawTexturedQuad(corners, m_middleUvs.data(), TColor(1, 1, 1, 1), m_railMiddle->GetTexture(), kWrap);
    m_railBottom->Draw(spec, -1);
    GetSprite()->Draw(spec, -1);
}

bool SpriteScrollbar::IsMouseEnabled()
{
    return IsActive() && m_enabled;
}

bool SpriteScrollbar::CapturesMouse()
{
    return true;
}

void SpriteScrollbar::OnMouseMove(const TVec2& localPoint)
{
    if (m_dragging) {
        PlaceByPoint(localPoint);
    }
}

void SpriteScrollbar::OnMouseDown(const TVec2& localPoint)
{
    m_dragging = true;
    // Placing the knob on the press lets a click without any movement set the value.
    PlaceByPoint(localPoint);
}

void SpriteScrollbar::OnMouseUp()
{
    m_dragging = false;
}

bool SpriteScrollbar::HitTest(const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer)
{
    if (m_dragging) {
        return true;
    }
    // The object's own threshold wins when it is 0 or more; a negative one defers to the caller's.
    const int threshold = GetHitThreshold() >= 0 ? GetHitThreshold() : alphaThreshold;
    return GetSprite()->HitTest(point, spec, threshold, layer) || m_railMiddle->HitTest(point, spec, threshold, layer)
        || m_railTop->HitTest(point, spec, threshold, layer) || m_railBottom->HitTest(point, spec, threshold, layer);
}

void SpriteScrollbar::MakeHorizontal()
{
    // The orientation must be set first, because SetRail aligns the end by it, and the new sprites
    // must exist before SetRail lays them out by their sizes.
    m_orientation = kHorizontal;
    MakeRailSprites("slider/sliderrailtophor.png", "slider/sliderrailmidhor.png", "slider/sliderrailbothor.png");
    SetRail(TVec2(350, 50), TVec2(750, 50));
}

void SpriteScrollbar::SetRail(const TVec2& start, const TVec2& end)
{
    m_railStart = start;
    m_railEnd = IsVertical() ? TVec2(start.x, end.y) : TVec2(end.x, start.y);
    LayOutRail();
}

void SpriteScrollbar::SetStepCount(int count)
{
    m_stepCount = count;
    if (m_step >= count) {
        // With step 5 and a new count of 3, the rail's end gives fraction 1 and int(3 * 1) = 3,
        // which is lowered to 2. The fraction becomes 1 as well.
        PlaceByPoint(m_railEnd);
    } else {
        UpdateKnob();
    }
}

void SpriteScrollbar::SetFraction(float fraction)
{
    // fmin returns the other argument for a NaN, so a NaN fraction becomes 1. With two or more
    // steps the knob stays put, since UpdateKnob then goes by the step.
    m_fraction = std::fmin(fraction, 1.0f);
    UpdateKnob();
}

void SpriteScrollbar::ResetStep()
{
    m_step = m_stepCount > 0 ? 0 : m_stepCount - 1;
    UpdateKnob();
}

void SpriteScrollbar::UpdateKnob()
{
    // Step 2 of 6 gives 2 / 5 = 0.4, which is y 250 on a rail from 50 to 550. Using the fraction
    // below two steps also avoids dividing by zero for a count of 1.
    const float along = m_stepCount < 2 ? m_fraction : float(m_step) / float(m_stepCount - 1);
    SetSpriteOffset(m_railStart + (m_railEnd - m_railStart) * along);
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
}

int SpriteScrollbar::RepeatCountFor(float stretch)
{
    // A factor of 1 or less (or none at all) has no better fit than one image; the search
    // below would never end for a negative one.
    if (!(stretch > 1.0f)) {
        return 1;
    }
    int count = 1;
    // Climbs while the next count fits strictly better. A stretch of 2.5 misses 1 by 1.5, 0.25,
    // 0.167 and 0.375 for counts 1 to 4, so the search stops at 3.
    while (count < kMaxRepeats
        && std::fabs(stretch / float(count + 1) - 1.0f) < std::fabs(stretch / float(count) - 1.0f)) {
        ++count;
    }
    return count;
}

void SpriteScrollbar::PlaceByPoint(const TVec2& point)
{
    const float from = IsVertical() ? m_railStart.y : m_railStart.x;
    const float to = IsVertical() ? m_railEnd.y : m_railEnd.x;
    const float at = IsVertical() ? point.y : point.x;
    if (at <= from) {
        m_fraction = 0.0f;
    } else if (at >= to) {
        m_fraction = 1.0f;
    } else {
        // A rail of zero length is caught by the two tests above and does not reach this division.
        m_fraction = (at - from) / (to - from);
    }
    // Truncation splits the rail into equal bands, one for each step. With 6 steps on a rail from
    // 50 to 550, y 300 gives 0.5 and step 3, and the knob then snaps to 3 / 5, y 350.
    m_step = int(float(m_stepCount) * m_fraction);
    if (m_step < 0) {
        m_step = 0;
    }
    // Fraction 1 gives the count itself, one past the last step.
    if (m_step >= m_stepCount) {
        m_step = m_stepCount - 1;
    }
    UpdateKnob();
}

void SpriteScrollbar::LayOutRail()
{
    m_railMiddle->GetSpec().transform.SetIdentity();
    PlaceAt(*m_railTop, m_railStart);
    PlaceAt(*m_railMiddle, (m_railStart + m_railEnd) * 0.5f);
    PlaceAt(*m_railBottom, m_railEnd);

    float stretch = 0.0f;
    TMat3& middle = m_railMiddle->GetSpec().transform;
    if (IsVertical()) {
        // Half of each cap covers the rail, so the middle fills the rest: on a rail 500 long with
        // caps 20 high, 500 - 10 - 10 = 480. An image 100 high then gets a stretch of 4.8.
        const float length = (m_railEnd.y - m_railStart.y) - HeightOf(m_railTop) / 2 - HeightOf(m_railBottom) / 2;
        const float imageHeight = HeightOf(m_railMiddle);
        stretch = imageHeight > 0.0f ? length / imageHeight : 0.0f;
        middle.m[1].y = stretch;
    } else {
        const float length = (m_railEnd.x - m_railStart.x) - WidthOf(m_railTop) / 2 - WidthOf(m_railBottom) / 2;
        const float imageWidth = WidthOf(m_railMiddle);
        stretch = imageWidth > 0.0f ? length / imageWidth : 0.0f;
        middle.m[0].x = stretch;
    }

    TRect bounds;
    // Measured after the stretch and the placement are set, so the corners span the whole middle
    // piece.
    m_railMiddle->GetBounds(bounds, TDrawSpec(TVec2(0, 0), 1.0f, 1.0f, 0), -1);
    const float left = float(bounds.left);
    const float top = float(bounds.top);
    const float right = float(bounds.right);
    const float bottom = float(bounds.bottom);
    m_middleCorners = {TVec3(left, top, 1.0f), TVec3(left, bottom, 1.0f), TVec3(right, bottom, 1.0f),
        TVec3(right, top, 1.0f)};

    // A stretch of 4.8 gives 5 copies, each slightly squeezed. The count goes into v for a
    // vertical rail and into u for a horizontal one.
    m_repeatCount = RepeatCountFor(stretch);
    const float n = float(m_repeatCount);
    if (IsVertical()) {
        m_middleUvs = {TVec2(0, 0), TVec2(0, n), TVec2(1, n), TVec2(1, 0)};
    } else {
        m_middleUvs = {TVec2(0, 0), TVec2(0, 1), TVec2(n, 1), TVec2(n, 0)};
    }
    // The knob's offset is derived from the rail's ends, so it has to follow them.
    UpdateKnob();
}

// The new sprites have no placement or stretch yet; LayOutRail must run afterwards.
void SpriteScrollbar::MakeRailSprites(const char* top, const char* middle, const char* bottom)
{
    m_railTop = TSprite::Create(0, TTexture::Get(top));
    m_railMiddle = TSprite::Create(0, TTexture::Get(middle));
    m_railBottom = TSprite::Create(0, TTexture::Get(bottom));
}
