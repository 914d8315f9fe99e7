#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TVec2.h"

#include <memory>

namespace Velt {
class TDrawSpec;
class TTexture;
} // namespace Velt

class Polygon;

// The tutorial's talking host: a cartoon head drawn from five layers of one size laid over
// one another (face, first and second eyebrow, glasses, mouth), each a textured 512 x 512
// quad. He rests in one of four placements (bottom right, bottom left, top right, top left;
// the top ones hang upside down from the top edge) and slides in from the side over one
// second whenever he is placed; then he sways between -3 and +3 degrees in swings of random
// length, twitches glasses and eyebrows within a small box around his anchor, and while he
// talks changes mouth frames, never showing one twice in a row, ending with a grin or a
// smile. Random draws come from the platform's generator.
//
// A plain object, neither a window nor a clickable object: the tutorial player holds one,
// updates it while a tutorial runs and draws it with its speech panel. Owns its layers and
// mouth textures; a missing picture leaves its layer without texture. Main thread only.
class Roredu : public std::enable_shared_from_this<Roredu> {
public:
    VG_DECLARE_ROOT_CLASS(Roredu);

    // The pictures of the layers he shows as he slides in (face, glasses, closed mouth,
    // eyebrows): a tutorial places him on its first frame, often the day's first.
    static constexpr const char* kFacePicture = "roredu/roredu_base.png";
    static constexpr const char* kGlassesPicture = "roredu/roredu_glasses.png";
    static constexpr const char* kClosedMouthPicture = "roredu/roredu_mouth_closed.png";
    static constexpr const char* kBrowPicture1 = "roredu/roredu_brow1.png";
    static constexpr const char* kBrowPicture2 = "roredu/roredu_brow2.png";
    static constexpr const char* kFirstLayerPictures[]
        = {kFacePicture, kGlassesPicture, kClosedMouthPicture, kBrowPicture1, kBrowPicture2};

    // Placed bottom right, sliding in, not talking.
    Roredu();
    ~Roredu();
    Roredu(const Roredu&) = delete;
    Roredu& operator=(const Roredu&) = delete;

    // Draws face, first eyebrow, second eyebrow, glasses and mouth, in that order.
    virtual void Draw(const Velt::TDrawSpec& spec);
    // One animation step of dt seconds: slide, sway, twitch, mouth.
    virtual void Update(float dt);
    // The face layer's hit test, else the glasses'. Nothing in the game asks it.
    virtual bool HitTest(
        const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer);

    // Puts him into a placement and restarts the slide-in from that placement's start.
    void SetPlacement(bool top, bool left);
    // Starts or restarts talking for the given time (set, not added).
    void Talk(float seconds);

    bool IsSliding() const { return mSliding; }
    bool IsTalking() const { return mTalking; }
    float GetTalkTime() const { return mTalkTime; }
    float GetSwayAngle() const { return mSwayAngle; }
    Velt::TVec2 GetAnchor() const { return mAnchor; }
    Velt::TVec2 GetGlassesPosition() const { return mGlassesPos; }
    Velt::TVec2 GetBrow1Position() const { return mBrow1Pos; }
    Velt::TVec2 GetBrow2Position() const { return mBrow2Pos; }
    int GetMouthFrame() const { return mMouthFrame; }
    // The texture the mouth layer shows, and the five it chooses from.
    std::shared_ptr<Velt::TTexture> GetMouthTexture() const;
    const std::shared_ptr<Velt::TTexture>& GetClosedMouth() const { return mMouthClosed; }
    const std::shared_ptr<Velt::TTexture>& GetGrin() const { return mMouthGrin; }
    const std::shared_ptr<Velt::TTexture>& GetSmile() const { return mMouthSmile; }
    const std::shared_ptr<Polygon>& GetFace() const { return mFace; }

private:
    std::shared_ptr<Polygon> mFace;
    float mSwayAngle = 0.0f;
    float mSwayFrom = 0.0f;
    float mSwayTo = 0.0f;
    float mSwayTime = 0.0f;
    float mSwayDuration = 1.0f;
    std::shared_ptr<Polygon> mGlasses;
    Velt::TVec2 mAnchor;
    Velt::TVec2 mGlassesPos;
    Velt::TVec2 mGlassesFrom;
    Velt::TVec2 mGlassesTo;
    float mTwitchTime = 1.0f;
    float mTwitchDuration = 1.0f;
    std::shared_ptr<Polygon> mMouth;
    std::shared_ptr<Velt::TTexture> mMouthClosed;
    std::shared_ptr<Velt::TTexture> mMouthTalk1;
    std::shared_ptr<Velt::TTexture> mMouthTalk2;
    std::shared_ptr<Velt::TTexture> mMouthGrin;
    std::shared_ptr<Velt::TTexture> mMouthSmile;
    int mMouthFrame = 0;
    float mMouthFrameTime = 0.0f;
    bool mTalking = false;
    float mTalkTime = 0.0f;
    std::shared_ptr<Polygon> mBrow1;
    std::shared_ptr<Polygon> mBrow2;
    Velt::TVec2 mBrow2Pos;
    Velt::TVec2 mBrow2From;
    Velt::TVec2 mBrow2To;
    Velt::TVec2 mBrow1Pos;
    Velt::TVec2 mBrow1From;
    Velt::TVec2 mBrow1To;
    bool mSliding = false;
    Velt::TVec2 mSlidePos;
    Velt::TVec2 mSlideFrom;
    Velt::TVec2 mSlideTo;
    float mSlideT = 0.0f;
};
