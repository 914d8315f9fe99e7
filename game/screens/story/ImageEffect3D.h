#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TVec3.h"
#include "game/screens/story/EffectRun.h"

#include <memory>

class MouseObject3D;

// One timed change of one property of a story 3D image: a value moved in a straight line from
// a start to an end over a duration and written into the object on every update. Types 0 to
// 3 land exactly on their end and report done; types 4 to 7 change the same properties back
// and forth, exchanging start and end after every run, until they are removed.
//
// Types 3 and 7 (the alpha) carry scalars, every other type a vector; the fields of the other
// form stay zero. A type above 7 is computed, ends like a one-way effect and changes nothing.
//
// The object is held weakly: an effect whose object is gone runs on and ends on time,
// applying nothing. A value record: copies are member-wise and refer to the same object. A
// duration of 0 or less ends each run at its first update. Main thread only.
class ImageEffect3D {
public:
    VG_DECLARE_ROOT_CLASS(ImageEffect3D);

    enum Type {
        kOffset = 0,   // vector: MouseObject3D::SetOffset, the draw position
        kScale = 1,    // vector
        kRotation = 2, // vector, radians about x, y and z
        kAlpha = 3,    // scalar
        kOffsetSwing = 4,
        kScaleSwing = 5,
        kRotationSwing = 6,
        kAlphaSwing = 7,
    };

    ImageEffect3D(int type, std::weak_ptr<MouseObject3D> target, float duration, float start, float end);
    ImageEffect3D(int type, std::weak_ptr<MouseObject3D> target, float duration, const Velt::TVec3& start,
        const Velt::TVec3& end);
    virtual ~ImageEffect3D() = default;
    ImageEffect3D(const ImageEffect3D&) = default;
    ImageEffect3D& operator=(const ImageEffect3D&) = default;

    // A scalar effect from the object's present alpha (kAlpha, kAlphaSwing); from 0 for any
    // other type.
    static ImageEffect3D FromCurrentValue(
        int type, const std::shared_ptr<MouseObject3D>& object, float duration, float end);
    // A vector effect from the object's present draw position, scale or rotation as the type
    // says; from (0, 0, 0) for a type without a vector property.
    static ImageEffect3D FromCurrentVector(
        int type, const std::shared_ptr<MouseObject3D>& object, float duration, const Velt::TVec3& end);

    // Advances by dt seconds, ends or repeats the run, then applies the value to the object
    // when it still exists.
    void Update(float dt);

    int GetType() const { return m_type; }
    float GetDuration() const { return m_run.GetDuration(); }
    float GetElapsed() const { return m_run.GetElapsed(); }
    float GetStart() const { return m_run.GetStart(); }
    Velt::TVec3 GetStartVector() const { return m_run.GetStartVector(); }
    float GetEnd() const { return m_run.GetEnd(); }
    Velt::TVec3 GetEndVector() const { return m_run.GetEndVector(); }
    float GetCurrent() const { return m_run.GetCurrent(); }
    Velt::TVec3 GetCurrentVector() const { return m_run.GetCurrentVector(); }
    bool IsDone() const { return m_run.IsDone(); }
    const std::weak_ptr<MouseObject3D>& GetTarget() const { return m_target; }

private:
    bool IsScalarType() const { return m_type == kAlpha || m_type == kAlphaSwing; }
    bool IsSwingType() const { return m_type >= kOffsetSwing && m_type <= kAlphaSwing; }
    EffectRun<Velt::TVec3>::RunEnd RunEndOfType() const;
    void Apply(MouseObject3D& object) const;

    int m_type;
    EffectRun<Velt::TVec3> m_run;
    std::weak_ptr<MouseObject3D> m_target;
};
