/*
 * Builds timed image changes and plays them. The factories take the start value from the image as
 * it is at creation, and each Update moves the run's clock, lets the type decide how a finished
 * run ends, and writes the resulting value into the image. The run holds the numbers and the
 * effect only a weak reference, so timing does not depend on the image being alive.
 */
#include "game/screens/story/ImageEffect.h"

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
    // The test is negated so that NaN, which fails every comparison, is caught here too.
    if (!(value > -2.0f)) {
        return -2;
    }
    // The next float above the limit is 2^31 itself, which no longer fits an int32_t.
    return value >= kLargestFrameValue ? std::int32_t(kLargestFrameValue) : std::int32_t(value);
}

} // namespace

ImageEffect::ImageEffect(int type, std::weak_ptr<MouseObject> target, float duration, float start, float end)
    : m_type(type),
      m_run(duration, start, end),
      m_target(std::move(target))
{}

ImageEffect::ImageEffect(
    int type, std::weak_ptr<MouseObject> target, float duration, const TVec2& start, const TVec2& end)
    : m_type(type),
      m_run(duration, start, end),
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
    // The end is the frame count, not the last index, so that truncation gives each frame an equal
    // share: 4 frames over 2 seconds show for 0.5 seconds each, and at 1.25 seconds the value 2.5
    // shows frame 2.
    const float frameCount = image != nullptr ? float(image->GetSprite()->GetFrameCount()) : 1.0f;
    return ImageEffect(loop ? kLoopingFrames : kFrames, image, duration, 0.0f, frameCount);
}

void ImageEffect::Update(float dt)
{
    // Advancing comes before applying, so the update that finishes a one-way run also writes its
    // exact end value.
    m_run.Advance(dt, IsVectorType(), RunEndOfType());
    // The locked pointer keeps the image alive until Apply returns.
    if (const std::shared_ptr<MouseObject> image = m_target.lock()) {
        Apply(*image);
    }
}

EffectRun<TVec2>::RunEnd ImageEffect::RunEndOfType() const
{
    using RunEnd = EffectRun<TVec2>::RunEnd;
    if (m_type == kLoopingFrames) {
        // Every run starts on frame 0.
        return RunEnd::kRestartFromZero;
    }
    return m_type == kSwing ? RunEnd::kSwingBack : RunEnd::kLand;
}

void ImageEffect::Apply(MouseObject& image) const
{
    switch (m_type) {
    case kOffset:
        image.SetSpriteOffset(m_run.GetCurrentVector());
        break;
    case kScale:
        image.SetScale(m_run.GetCurrentVector());
        break;
    case kRotation:
    case kSwing:
        image.SetRotation(m_run.GetCurrent());
        break;
    case kAlpha:
        image.SetAlpha(m_run.GetCurrent());
        break;
    case kFrames:
    case kLoopingFrames:
        image.GetSprite()->SetFrame(FrameOfValue(m_run.GetCurrent()));
        break;
    default:
        break;
    }
}
