/*
 * Moves one value of a 3D image over time and writes it into the image. The type number steers the
 * whole path: it selects the float or vector form of the run, whether a finished run lands or
 * swings back, and the setter that receives the result. The two factories read the start from the
 * object once, at creation, so later changes to the object do not shift the path.
 */
#include "game/screens/story/ImageEffect3D.h"

#include "game/framework/app/GameMath.h"
#include "game/framework/world/MouseObject3D.h"

#include <utility>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(ImageEffect3D);

ImageEffect3D::ImageEffect3D(
    int type, std::weak_ptr<MouseObject3D> target, float duration, float start, float end)
    : m_type(type),
      m_run(duration, start, end),
      m_target(std::move(target))
{}

ImageEffect3D::ImageEffect3D(
    int type, std::weak_ptr<MouseObject3D> target, float duration, const TVec3& start, const TVec3& end)
    : m_type(type),
      m_run(duration, start, end),
      m_target(std::move(target))
{}

ImageEffect3D ImageEffect3D::FromCurrentValue(
    int type, const std::shared_ptr<MouseObject3D>& object, float duration, float end)
{
    const bool isAlpha = type == kAlpha || type == kAlphaSwing;
    const float start = object != nullptr && isAlpha ? object->GetAlpha() : 0.0f;
    // A null object leaves the weak pointer empty, so such an effect starts from 0 and later
    // advances without writing.
    return ImageEffect3D(type, object, duration, start, end);
}

ImageEffect3D ImageEffect3D::FromCurrentVector(
    int type, const std::shared_ptr<MouseObject3D>& object, float duration, const TVec3& end)
{
    TVec3 start;
    if (object != nullptr) {
        switch (type) {
        case kOffset:
        case kOffsetSwing:
            // Read here and written through SetOffset in Apply: getter and setter must address the
            // same property, or the first update would make the image jump.
            start = object->GetDrawPosition();
            break;
        case kScale:
        case kScaleSwing:
            start = object->GetScale();
            break;
        case kRotation:
        case kRotationSwing:
            start = object->GetRotation();
            break;
        default:
            break;
        }
    }
    return ImageEffect3D(type, object, duration, start, end);
}

void ImageEffect3D::Update(float dt)
{
    m_run.Advance(dt, !IsScalarType(), RunEndOfType());
    // The run has already advanced, so a lost object cannot delay its end; the locked pointer
    // keeps the object alive while Apply writes.
    if (const std::shared_ptr<MouseObject3D> object = m_target.lock()) {
        Apply(*object);
    }
}

EffectRun<TVec3>::RunEnd ImageEffect3D::RunEndOfType() const
{
    using RunEnd = EffectRun<TVec3>::RunEnd;
    // Type 5 lies within 4 to 7 and swings back; 2 lands, and so does 8.
    return IsSwingType() ? RunEnd::kSwingBack : RunEnd::kLand;
}

void ImageEffect3D::Apply(MouseObject3D& object) const
{
    switch (m_type) {
    case kOffset:
    case kOffsetSwing:
        object.SetOffset(m_run.GetCurrentVector());
        break;
    case kScale:
    case kScaleSwing:
        object.SetScale(m_run.GetCurrentVector());
        break;
    case kRotation:
    case kRotationSwing:
        object.SetRotation(m_run.GetCurrentVector());
        break;
    case kAlpha:
    case kAlphaSwing:
        object.SetAlpha(m_run.GetCurrent());
        break;
    default:
        break;
    }
}
