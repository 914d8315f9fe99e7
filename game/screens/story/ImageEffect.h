#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TVec2.h"
#include "game/screens/story/EffectRun.h"

#include <memory>

class MouseObject;

// One timed change of one property of a story image: a value moved in a straight line from
// a start to an end over a duration and written into the image on every update. The type
// says which property and what happens when a run is over: a one-way effect lands exactly
// on its end and reports done, a swing exchanges start and end and runs back, a looping
// frames effect starts again from frame 0.
//
// Types 0 and 1 carry vectors, every other type a scalar; the fields of the other form stay
// zero. A type without a property (4, 5, 7 and anything above 9) is computed, ends like a
// one-way effect and changes nothing.
//
// The image is held weakly: an effect whose image is gone runs on and ends on time, applying
// nothing. A value record: copies are member-wise and refer to the same image. A duration of
// 0 or less ends each run at its first update. Main thread only.
class ImageEffect {
public:
    VG_DECLARE_ROOT_CLASS(ImageEffect);

    enum Type {
        kOffset = 0,        // vector: MouseObject::SetSpriteOffset
        kScale = 1,         // vector: MouseObject::SetScale
        kRotation = 2,      // scalar, radians
        kAlpha = 3,         // scalar: the sprite's alpha and nothing else
        kSwing = 6,         // scalar rotation, back and forth until removed
        kFrames = 8,        // scalar: the sprite's frame, the value truncated
        kLoopingFrames = 9, // as kFrames, restarting from frame 0 after every run
    };

    ImageEffect(int type, std::weak_ptr<MouseObject> target, float duration, float start, float end);
    ImageEffect(int type, std::weak_ptr<MouseObject> target, float duration, const Velt::TVec2& start,
        const Velt::TVec2& end);
    virtual ~ImageEffect() = default;
    ImageEffect(const ImageEffect&) = default;
    ImageEffect& operator=(const ImageEffect&) = default;

    // A scalar effect from the image's present rotation (kRotation, kSwing) or alpha
    // (kAlpha); from 0 for any other type.
    static ImageEffect FromCurrentValue(
        int type, const std::shared_ptr<MouseObject>& image, float duration, float end);
    // A vector effect from the sprite's present position (kOffset) or the image's scale
    // (kScale); from (0, 0) for any other type.
    static ImageEffect FromCurrentVector(
        int type, const std::shared_ptr<MouseObject>& image, float duration, const Velt::TVec2& end);
    // Frames 0 up to the frame count of the image's sprite now (1 for a still picture).
    static ImageEffect Frames(const std::shared_ptr<MouseObject>& image, float duration, bool loop);

    // Advances by dt seconds, ends or repeats the run, then applies the value to the image
    // when it still exists.
    void Update(float dt);

    int GetType() const { return m_type; }
    float GetDuration() const { return m_run.GetDuration(); }
    float GetElapsed() const { return m_run.GetElapsed(); }
    float GetStart() const { return m_run.GetStart(); }
    Velt::TVec2 GetStartVector() const { return m_run.GetStartVector(); }
    float GetEnd() const { return m_run.GetEnd(); }
    Velt::TVec2 GetEndVector() const { return m_run.GetEndVector(); }
    float GetCurrent() const { return m_run.GetCurrent(); }
    Velt::TVec2 GetCurrentVector() const { return m_run.GetCurrentVector(); }
    bool IsDone() const { return m_run.IsDone(); }
    const std::weak_ptr<MouseObject>& GetTarget() const { return m_target; }

private:
    bool IsVectorType() const { return m_type == kOffset || m_type == kScale; }
    EffectRun<Velt::TVec2>::RunEnd RunEndOfType() const;
    void Apply(MouseObject& image) const;

    int m_type;
    EffectRun<Velt::TVec2> m_run;
    std::weak_ptr<MouseObject> m_target;
};
