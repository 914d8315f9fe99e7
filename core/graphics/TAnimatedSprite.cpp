/*
 * Lets several sprites share one animated texture while each shows its own frame. The texture
 * holds a single current frame, so drawing, hit testing and bounds each select this sprite's frame
 * just before the base class does its work. Bounds also bring in the frame's transform and
 * registration point.
 */
#include "core/graphics/TAnimatedSprite.h"

#include "core/graphics/TAnimatedTexture.h"

namespace Velt {

VG_DEFINE_CLASS(TAnimatedSprite, TSprite);

std::shared_ptr<TAnimatedSprite> TAnimatedSprite::Create(int32_t layer)
{
    return std::shared_ptr<TAnimatedSprite>(new TAnimatedSprite(layer));
}

TAnimatedSprite::TAnimatedSprite(int32_t layer) : TSprite(layer)
{}

void TAnimatedSprite::SelectFrame()
{
    if (m_animatedTexture != nullptr)
        m_animatedTexture->SetFrame(m_frame);
}

bool TAnimatedSprite::HasFrame()
{
    // Guards the frame lookups in GetBounds, since SetFrame also stores -1 and frames past the
    // end.
    return m_animatedTexture != nullptr && m_frame >= 0 && m_frame < m_animatedTexture->GetFrameCount();
}

void TAnimatedSprite::Draw(const TDrawSpec& parentSpec, int32_t depth)
{
    SelectFrame();
    TSprite::Draw(parentSpec, depth);
}

bool TAnimatedSprite::HitTest(
    const TPoint& point, const TDrawSpec& parentSpec, int32_t alphaThreshold, int32_t depth)
{
    SelectFrame();
    return TSprite::HitTest(point, parentSpec, alphaThreshold, depth);
}

void TAnimatedSprite::GetBounds(TRect& bounds, const TDrawSpec& parentSpec, int32_t depth)
{
    TDrawSpec framed = parentSpec;
    // The transform and registration point are those of this sprite's frame, not of
    // whatever frame another sprite left selected on the shared texture; a frame the
    // texture does not have has neither.
    const bool hasFrame = HasFrame();
    TMat3 frameTransform;
    // The frame's transform goes on the left, the same order as in TAnimatedTexture::DrawSprite,
    // so bounds follow what is drawn.
    if (hasFrame && m_animatedTexture->GetFrameTransform(m_frame, frameTransform))
        framed.transform = frameTransform * framed.transform;

    TDrawSpec& own = GetSpec();
    const bool anchorHere = hasFrame && (own.flags & TDrawSpec::kAnchorAtOrigin) == 0;
    if (anchorHere) {
        const TPoint reg = m_animatedTexture->GetFrameRegPoint(m_frame);
        // Set only for the base call below; clearing it afterwards lets the next query take the
        // registration point of whichever frame is current then.
        own.flags |= TDrawSpec::kAnchorAtOrigin;
        own.origin = TVec2(static_cast<float>(reg.x), static_cast<float>(reg.y));
    }
    SelectFrame();
    TSprite::GetBounds(bounds, framed, depth);
    if (anchorHere)
        own.flags &= ~TDrawSpec::kAnchorAtOrigin;
}

void TAnimatedSprite::SetTexture(std::shared_ptr<TTexture> texture)
{
    TSprite::SetTexture(texture);
    if (texture == nullptr) {
        m_animatedTexture = nullptr;
        return;
    }
    // A texture of another class is still shown by the base; only the frame handling is switched
    // off, and the frame returns to 0.
    m_animatedTexture = texture->IsKindOf(&TAnimatedTexture::ClassId)
        ? std::static_pointer_cast<TAnimatedTexture>(texture)
        : nullptr;
    SetFrame(0);
}

void TAnimatedSprite::SetFrame(int32_t frame)
{
    if (frame < -1)
        return;
    m_frame = frame;
    if (m_animatedTexture != nullptr && frame < m_animatedTexture->GetFrameCount())
        m_animatedTexture->SetFrame(frame);
}

int32_t TAnimatedSprite::GetFrameCount()
{
    return m_animatedTexture != nullptr ? m_animatedTexture->GetFrameCount() : 1;
}

} // namespace Velt
