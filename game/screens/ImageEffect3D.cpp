/*
 * Runs one timed change of a 3D object's offset, scale, rotation or alpha. The factories read the
 * start from the object, Update adds up time, computes the current value and writes it to the
 * target in the same call. Scalar and vector types keep separate start, end and current values,
 * and the type decides which set is used. The target is held weakly, so an effect outlives its
 * object and simply runs out its time.
 */
#include "game/screens/ImageEffect3D.h"

#include "game/framework/app/GameMath.h"
#include "game/framework/world/MouseObject3D.h"

#include <utility>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(ImageEffect3D);

ImageEffect3D::ImageEffect3D(
    int type, std::weak_ptr<MouseObject3D> target, float duration, float start, float end)
    : m_type(type),
      m_duration(duration),
      m_start(start),
      m_end(end),
      m_current(start),
      m_target(std::move(target))
{}

ImageEffect3D::ImageEffect3D(
    int type, std::weak_ptr<MouseObject3D> target, float duration, const TVec3& start, const TVec3& end)
    : m_type(type),
      m_duration(duration),
      m_startVector(start),
      m_endVector(end),
      m_currentVector(start),
      m_target(std::move(target))
{}

ImageEffect3D ImageEffect3D::FromCurrentValue(
    int type, const std::shared_ptr<MouseObject3D>& object, float duration, float end)
{
    // Alpha types alone have a scalar start to read; other types, or a null object, start at 0.
    const bool isAlpha = type == kAlpha || type == kAlphaSwing;
    const float start = object != nullptr && isAlpha ? object->GetAlpha() : 0.0f;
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
    m_elapsed += dt;
    // Once the run is over every value is replaced below, so the division by a duration of
    // 0 is never made.
    if (m_elapsed < m_duration) {
        Interpolate();
    } else {
        FinishRun();
    }
    if (const std::shared_ptr<MouseObject3D> object = m_target.lock()) {
        Apply(*object);
    }
}

void ImageEffect3D::Interpolate()
{
    // With a duration of 2 and 0.5 elapsed, t is 0.25, so a run from 0 to 8 stands at 2. LerpVec3
    // takes t first, Lerp takes it last.
    const float t = m_elapsed / m_duration;
    if (IsScalarType()) {
        m_current = Lerp(m_start, m_end, t);
    } else {
        m_currentVector = LerpVec3(t, m_startVector, m_endVector);
    }
}

void ImageEffect3D::FinishRun()
{
    // A swing never sets m_done: after a run from 0 to 1 the ends change places and the next run
    // goes from 1 to 0. Time beyond the end is dropped.
    if (IsSwingType()) {
        std::swap(m_start, m_end);
        std::swap(m_startVector, m_endVector);
        m_elapsed = 0.0f;
        m_current = m_start;
        m_currentVector = m_startVector;
    } else {
        m_done = true;
        m_current = m_end;
        m_currentVector = m_endVector;
    }
}

void ImageEffect3D::Apply(MouseObject3D& object) const
{
    switch (m_type) {
    case kOffset:
    case kOffsetSwing:
        object.SetOffset(m_currentVector);
        break;
    case kScale:
    case kScaleSwing:
        object.SetScale(m_currentVector);
        break;
    case kRotation:
    case kRotationSwing:
        object.SetRotation(m_currentVector);
        break;
    case kAlpha:
    case kAlphaSwing:
        object.SetAlpha(m_current);
        break;
    default:
        break;
    }
}
