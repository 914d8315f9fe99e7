#include "game/screens/ImageEffect.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/world/MouseObject.h"

#include <cstdint>
#include <utility>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(ImageEffect);

namespace {

// The largest float below 2^31: every value up to it converts to an int32_t.
constexpr float kLargestFrameValue = 2147483520.0f;

// The frame a value shows, truncated toward zero. Values outside an int's range would make
// the conversion undefined: they are clamped, and NaN or anything below -1 becomes -2, a frame
// the sprite ignores as it ignores every frame below -1.
std::int32_t FrameOfValue(float value)
{
    if (!(value > -2.0f)) {
        return -2;
    }
    return value >= kLargestFrameValue ? std::int32_t(kLargestFrameValue) : std::int32_t(value);
}

} // namespace

ImageEffect::ImageEffect(int type, std::weak_ptr<MouseObject> target, float duration, float start, float end)
    : m_type(type),
      m_duration(duration),
      m_start(start),
      m_end(end),
      m_current(start),
      m_target(std::move(target))
{}

ImageEffect::ImageEffect(
    int type, std::weak_ptr<MouseObject> target, float duration, const TVec2& start, const TVec2& end)
    : m_type(type),
      m_duration(duration),
      m_startVector(start),
      m_endVector(end),
      m_currentVector(start),
      m_target(std::move(target))
{}

ImageEffect ImageEffect::FromCurrentValue(
    int type, const std::shared_ptr<MouseObject>& image, float duration, float end)
{
    float start = 0.0f;
    if (image != nullptr && (type == kRotation || type == kSwing)) {
        start = image->GetRotation();
    } else if (image != nullptr && type == kAlpha) {
        start = image->GetAlpha();
    }
    return ImageEffect(type, image, duration, start, end);
}

ImageEffect ImageEffect::FromCurrentVector(
    int type, const std::shared_ptr<MouseObject>& image, float duration, const TVec2& end)
{
    TVec2 start;
    if (image != nullptr && type == kOffset) {
        start = image->GetSpritePosition();
    } else if (image != nullptr && type == kScale) {
        start = image->GetScale();
    }
    return ImageEffect(type, image, duration, start, end);
}

ImageEffect ImageEffect::Frames(const std::shared_ptr<MouseObject>& image, float duration, bool loop)
{
    const float frameCount = image != nullptr ? float(image->GetSprite()->GetFrameCount()) : 1.0f;
    return ImageEffect(loop ? kLoopingFrames : kFrames, image, duration, 0.0f, frameCount);
}

void ImageEffect::Update(float dt)
{
    m_elapsed += dt;
    // Once the run is over every value is replaced below, so the division by a duration of
    // 0 is never made.
    if (m_elapsed < m_duration) {
        Interpolate();
    } else {
        FinishRun();
    }
    if (const std::shared_ptr<MouseObject> image = m_target.lock()) {
        Apply(*image);
    }
}

void ImageEffect::Interpolate()
{
    const float t = m_elapsed / m_duration;
    if (IsVectorType()) {
        m_currentVector = LerpVec2(t, m_startVector, m_endVector);
    } else {
        m_current = Lerp(m_start, m_end, t);
    }
}

void ImageEffect::FinishRun()
{
    if (m_type == kLoopingFrames) {
        // The time beyond the end is dropped: every run starts on frame 0.
        m_elapsed = 0.0f;
        m_current = 0.0f;
    } else if (m_type == kSwing) {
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

void ImageEffect::Apply(MouseObject& image) const
{
    switch (m_type) {
    case kOffset:
        image.SetSpriteOffset(m_currentVector);
        break;
    case kScale:
        image.SetScale(m_currentVector);
        break;
    case kRotation:
    case kSwing:
        image.SetRotation(m_current);
        break;
    case kAlpha:
        image.SetAlpha(m_current);
        break;
    case kFrames:
    case kLoopingFrames:
        image.GetSprite()->SetFrame(FrameOfValue(m_current));
        break;
    default:
        break;
    }
}
