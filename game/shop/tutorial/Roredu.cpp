#include "game/shop/tutorial/Roredu.h"

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/widgets/Polygon.h"
#include "game/shop/pets/ShopChance.h"

#include <algorithm>
#include <cstdint>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(Roredu);

namespace {

// The sway's limits, 3 degrees either way.
constexpr float kHostTilt = 0.05235988f;
constexpr int kHostVertexCount = 4;
// The twitch box around the anchor: glasses sideways, every layer up and down.
constexpr float kGlassesReachX = 5.0f;
constexpr float kTwitchReachUp = 10.0f;
constexpr float kTwitchReachDown = 5.0f;
// A new talking frame must differ from the last; after this many equal draws the next frame
// is taken instead, so that a generator stuck on one value cannot hang the game.
constexpr int kMouthFrameDraws = 32;

// Where a placement starts its slide, where it rests, and the corners of every layer's quad
// about its origin (the middle of the edge at the screen's border).
struct HostPlacement {
    TVec2 start;
    TVec2 rest;
    TVec2 corners[kHostVertexCount];
};

// Indexed by top * 2 + left: bottom right, bottom left, top right, top left.
const HostPlacement kHostPlacements[4] = {
    {TVec2(1056, 610), TVec2(683, 610), {TVec2(-256, -512), TVec2(256, -512), TVec2(256, 0), TVec2(-256, 0)}},
    {TVec2(-256, 610), TVec2(117, 610), {TVec2(256, -512), TVec2(-256, -512), TVec2(-256, 0), TVec2(256, 0)}},
    {TVec2(1056, -10), TVec2(683, -10), {TVec2(-256, 512), TVec2(256, 512), TVec2(256, 0), TVec2(-256, 0)}},
    {TVec2(-256, -10), TVec2(117, -10), {TVec2(256, 512), TVec2(-256, 512), TVec2(-256, 0), TVec2(256, 0)}},
};

const TVec2 kHostTexCoords[kHostVertexCount]
    = {TVec2(0.01f, 0.01f), TVec2(0.99f, 0.01f), TVec2(0.99f, 0.99f), TVec2(0.01f, 0.99f)};

// A quad layer of the host in the bottom-right layout, untinted, tilted to the sway's start.
std::shared_ptr<Polygon> MakeHostLayer(const std::shared_ptr<TTexture>& picture)
{
    auto layer = std::make_shared<Polygon>();
    layer->SetVertexCount(kHostVertexCount);
    layer->SetTexture(picture);
    for (int i = 0; i < kHostVertexCount; ++i) {
        layer->SetVertexPosition(i, kHostPlacements[0].corners[i]);
        layer->SetTexCoord(i, kHostTexCoords[i]);
        layer->SetVertexColor(i, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    layer->SetRotation(-kHostTilt);
    return layer;
}

// 1.00 to 3.00 seconds in hundredths.
float DrawSwayDuration()
{
    return 1.0f + float(ShopChance::Draw() % 201u) / 100.0f;
}

// 0.20 to 0.40 seconds in hundredths.
float DrawMouthFrameTime()
{
    return 0.2f + float(ShopChance::Draw() % 21u) / 100.0f;
}

// 0.50 to 1.00 seconds in hundredths.
float DrawTwitchDuration()
{
    return 0.5f + float(ShopChance::Draw() % 51u) / 100.0f;
}

// A sign draw (even adds), then a size draw below the bound.
float DrawTwitchStep(std::uint32_t bound)
{
    const bool add = (ShopChance::Draw() & 1u) == 0;
    const float size = float(ShopChance::Draw() % bound);
    return add ? size : -size;
}

// Moves the twitch targets by their draws, in the order glasses x, glasses y, second eyebrow,
// first eyebrow, and keeps them in the box around the anchor. The eyebrows never move sideways.
void DrawTwitchTargets(const TVec2& anchor, TVec2& glasses, TVec2& brow2, TVec2& brow1)
{
    glasses.x += DrawTwitchStep(5);
    glasses.y += DrawTwitchStep(3);
    brow2.y += DrawTwitchStep(3);
    brow1.y += DrawTwitchStep(3);
    glasses.x = std::clamp(glasses.x, anchor.x - kGlassesReachX, anchor.x + kGlassesReachX);
    for (TVec2* target : {&glasses, &brow2, &brow1}) {
        target->y = std::clamp(target->y, anchor.y - kTwitchReachUp, anchor.y + kTwitchReachDown);
    }
}

int DrawOtherMouthFrame(int last)
{
    for (int draw = 0; draw < kMouthFrameDraws; ++draw) {
        const int frame = int(ShopChance::Draw() % 3u);
        if (frame != last) {
            return frame;
        }
    }
    return (last + 1) % 3;
}

} // namespace

Roredu::Roredu()
{
    mFace = MakeHostLayer(GetGameTexture(kFacePicture));
    mSwayAngle = -kHostTilt;
    mSwayFrom = -kHostTilt;
    mSwayTo = kHostTilt;
    mSwayTime = 0.0f;
    mSwayDuration = DrawSwayDuration();
    mGlasses = MakeHostLayer(GetGameTexture(kGlassesPicture));
    // The mouth layer shows the very texture it later switches back to, so that the closed
    // mouth is one texture, not two loads of one picture.
    mMouthClosed = GetGameTexture(kClosedMouthPicture);
    mMouth = MakeHostLayer(mMouthClosed);
    mMouthTalk1 = GetGameTexture("roredu/roredu_mouth_talk1.png");
    mMouthTalk2 = GetGameTexture("roredu/roredu_mouth_talk2.png");
    mMouthGrin = GetGameTexture("roredu/roredu_mouth_grin.png");
    mMouthSmile = GetGameTexture("roredu/roredu_mouth_smile.png");
    mMouthFrame = 0;
    mMouthFrameTime = DrawMouthFrameTime();
    mBrow1 = MakeHostLayer(GetGameTexture(kBrowPicture1));
    mBrow2 = MakeHostLayer(GetGameTexture(kBrowPicture2));
    SetPlacement(false, false);
    mTalking = false;
    mTalkTime = 0.0f;
}

Roredu::~Roredu() = default;

void Roredu::SetPlacement(bool top, bool left)
{
    const HostPlacement& placement = kHostPlacements[(top ? 2 : 0) + (left ? 1 : 0)];
    for (const std::shared_ptr<Polygon>& layer : {mFace, mGlasses, mMouth, mBrow1, mBrow2}) {
        layer->SetPosition(placement.start);
        for (int i = 0; i < kHostVertexCount; ++i) {
            layer->SetVertexPosition(i, placement.corners[i]);
        }
    }
    mAnchor = placement.start;
    for (TVec2* twitching : {&mGlassesPos, &mGlassesFrom, &mGlassesTo, &mBrow1Pos, &mBrow1From, &mBrow1To,
             &mBrow2Pos, &mBrow2From, &mBrow2To}) {
        *twitching = placement.rest;
    }
    mTwitchTime = 1.0f;
    mTwitchDuration = 1.0f;
    mSlideFrom = placement.start;
    mSlidePos = placement.start;
    mSlideTo = placement.rest;
    mSliding = true;
    mSlideT = 0.0f;
}

void Roredu::Talk(float seconds)
{
    mTalking = true;
    mTalkTime = seconds;
    mMouth->SetTexture(mMouthClosed);
}

void Roredu::Update(float dt)
{
    mSwayTime += dt;
    if (mSliding) {
        mSlideT = std::min(mSlideT + dt, 1.0f);
        mSliding = mSlideT < 1.0f;
        mSlidePos = LerpVec2(mSlideT, mSlideFrom, mSlideTo);
        mAnchor = mSlidePos;
        for (const std::shared_ptr<Polygon>& layer : {mFace, mGlasses, mMouth, mBrow1, mBrow2}) {
            layer->SetPosition(mSlidePos);
        }
    }

    // Time beyond the end of a swing is dropped; the angle reaches the end exactly.
    mSwayTime = std::min(mSwayTime, mSwayDuration);
    const float f = mSwayTime / mSwayDuration;
    mSwayAngle = (1.0f - f) * mSwayFrom + f * mSwayTo;
    if (mSwayAngle == mSwayTo) {
        std::swap(mSwayFrom, mSwayTo);
        mSwayTime = 0.0f;
        mSwayDuration = DrawSwayDuration();
    }
    for (const std::shared_ptr<Polygon>& layer : {mFace, mGlasses, mMouth, mBrow1, mBrow2}) {
        layer->SetRotation(mSwayAngle);
    }

    // Runs already in the update that ends the slide.
    if (!mSliding) {
        mTwitchTime = std::min(mTwitchTime + dt, mTwitchDuration);
        const float k = mTwitchTime / mTwitchDuration;
        mGlassesPos = LerpVec2(k, mGlassesFrom, mGlassesTo);
        mBrow2Pos = LerpVec2(k, mBrow2From, mBrow2To);
        mBrow1Pos = LerpVec2(k, mBrow1From, mBrow1To);
        if (mTwitchTime == mTwitchDuration) {
            mTwitchTime = 0.0f;
            mTwitchDuration = DrawTwitchDuration();
            mGlassesFrom = mGlassesTo;
            mBrow2From = mBrow2To;
            mBrow1From = mBrow1To;
            DrawTwitchTargets(mAnchor, mGlassesTo, mBrow2To, mBrow1To);
        }
        mGlasses->SetPosition(mGlassesPos);
        mBrow2->SetPosition(mBrow2Pos);
        mBrow1->SetPosition(mBrow1Pos);
    }

    // The frame time runs down between talks too.
    mMouthFrameTime -= dt;
    if (!mTalking) {
        return;
    }
    mTalkTime -= dt;
    if (mMouthFrameTime <= 0.0f) {
        mMouthFrame = DrawOtherMouthFrame(mMouthFrame);
        const std::shared_ptr<TTexture>* frames[3] = {&mMouthClosed, &mMouthTalk1, &mMouthTalk2};
        mMouth->SetTexture(*frames[mMouthFrame]);
        mMouthFrameTime = DrawMouthFrameTime();
    }
    if (mTalkTime <= 0.0f) {
        mTalkTime = 0.0f;
        mTalking = false;
        mMouth->SetTexture((ShopChance::Draw() & 1u) == 0 ? mMouthGrin : mMouthSmile);
    }
}

void Roredu::Draw(const TDrawSpec& spec)
{
    for (const std::shared_ptr<Polygon>& layer : {mFace, mBrow1, mBrow2, mGlasses, mMouth}) {
        layer->Draw(spec);
    }
}

bool Roredu::HitTest(const TPoint& point, const TDrawSpec& spec, int /*alphaThreshold*/, int /*layer*/)
{
    return mFace->HitTest(point, spec.transform) || mGlasses->HitTest(point, spec.transform);
}

std::shared_ptr<TTexture> Roredu::GetMouthTexture() const
{
    return mMouth->GetTexture();
}
