/*
 * Plays a short timed transition in which a logo quad and a star picture change shape together,
 * then closes its own dialog. Each tick passes a clamped frame time to Advance, which adds it to
 * mElapsed and derives the corners and the scale from that total alone. LogoCornersAt and
 * StarScaleAt keep no state, so errors do not build up from tick to tick. Draw only shows what the
 * last Advance stored.
 */
#include "game/screens/startmenu/StarTrans.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/world/MouseObject.h"

#include <algorithm>
#include <cmath>

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(StarTrans, BaseWindow, TWindow);

namespace {

constexpr float kPhaseSeconds = 0.25f;
// Must equal StarTrans::kDuration divided by kPhaseSeconds: 1.5 / 0.25 = 6.
constexpr int kPhaseCount = 6;

constexpr float kStarScaleSmall = 0.1f;
constexpr float kStarScaleLarge = 2.0f;
// Half of the duration, the same moment at which the logo reaches its mirrored key frame.
constexpr float kStarPeakTime = 0.75f;

// The stars' pivot as a fraction of the picture, and where it sits on the screen.
constexpr float kStarPivotAcross = 0.5f;
constexpr float kStarPivotDown = 0.75f;
const TVec2 kStarPivotOnScreen(400.0f, 620.0f);

// The logo's corners (top left, bottom left, bottom right, top right) at 0, 0.25, .. 1.5 s:
// a point at the centre, the full logo, edge-on, mirrored, edge-on, the full logo, the point.
TVec3 Corner(float x, float y)
{
    return TVec3(x, y, 1.0f);
}

const StarQuad::Corners kCentrePoint = {Corner(399, 299), Corner(399, 301), Corner(401, 301), Corner(401, 299)};
const StarQuad::Corners kFullLogo
    = {Corner(145, 154.5f), Corner(145, 445.5f), Corner(655, 445.5f), Corner(655, 154.5f)};
// All four corners share x 400, so the quad has no width. The picture's left edge is 251 high and
// its right edge 331, against 291 for both in the full logo, which gives a look of depth on the
// way in and out.
const StarQuad::Corners kEdgeOn
    = {Corner(400, 174.5f), Corner(400, 425.5f), Corner(400, 465.5f), Corner(400, 134.5f)};
const StarQuad::Corners kMirrored
    = {Corner(655, 154.5f), Corner(655, 445.5f), Corner(145, 445.5f), Corner(145, 154.5f)};

const StarQuad::Corners* const kKeyFrames[kPhaseCount + 1]
    = {&kCentrePoint, &kFullLogo, &kEdgeOn, &kMirrored, &kEdgeOn, &kFullLogo, &kCentrePoint};

// Phase k runs after 0.25 k up to and including 0.25 (k + 1); phase 0 also holds 0.
int PhaseAt(float elapsed)
{
    // A time on a boundary belongs to the phase that ends there: 0.25 gives ceil(1) - 1 = 0 and
    // 0.3 gives ceil(1.2) - 1 = 1. The clamp lifts the -1 that time 0 yields, and the upper limit
    // of 5 keeps phase + 1 inside the seven key frames.
    const int phase = static_cast<int>(std::ceil(elapsed / kPhaseSeconds)) - 1;
    return std::clamp(phase, 0, kPhaseCount - 1);
}

} // namespace

StarTrans::StarTrans()
{
    BuildStars();
    mQuad.SetTexture(GetGameTexture("logo_pow_2.png"));
    mQuad.SetColor(TColor(1.0f, 1.0f, 1.0f, 1.0f));
    // The same shape as LogoCornersAt(0), so a draw before the first tick already shows the start.
    mQuad.SetCorners(kCentrePoint);
}

StarTrans::~StarTrans()
{
    mQuad.ReleaseTexture();
    mStars.reset();
}

void StarTrans::BuildStars()
{
    mStars = std::make_shared<MouseObject>();
    const std::shared_ptr<TTexture> picture = GetGameTexture("misc/stars.png");
    TDrawSpec& spec = mStars->GetSprite()->GetSpec();
    // The pivot is computed from the picture's size, so without a picture the origin stays as it
    // was.
    if (picture != nullptr) {
        mStars->GetSprite()->SetTexture(picture);
        spec.origin = TVec2(static_cast<float>(picture->GetWidth()) * kStarPivotAcross,
            static_cast<float>(picture->GetHeight()) * kStarPivotDown);
    }
    spec.flags |= TDrawSpec::kAnchorAtOrigin;
    mStars->SetSpriteOffset(kStarPivotOnScreen);
    mStars->SetScaleXY(mStarScale, mStarScale);
}

StarQuad::Corners StarTrans::LogoCornersAt(float elapsed)
{
    const float held = std::clamp(elapsed, 0.0f, kDuration);
    const int phase = PhaseAt(held);
    // The fraction of the phase that has passed. At 0.3 s the phase is 1 and u is 0.05 / 0.25 =
    // 0.2, so the top left x goes from 145 towards 400 and stands at 196.
    const float u = (held - kPhaseSeconds * static_cast<float>(phase)) / kPhaseSeconds;
    const StarQuad::Corners& from = *kKeyFrames[phase];
    const StarQuad::Corners& to = *kKeyFrames[phase + 1];
    StarQuad::Corners corners;
    for (int i = 0; i < StarQuad::kCornerCount; ++i) {
        corners[std::size_t(i)] = LerpVec3(u, from[std::size_t(i)], to[std::size_t(i)]);
    }
    return corners;
}

// Two straight ramps that meet at the peak. At 0.375 s and again at 1.125 s the weight is one
// half, and the scale is 2.0 * 0.5 + 0.1 * 0.5 = 1.05.
float StarTrans::StarScaleAt(float elapsed)
{
    const float held = std::clamp(elapsed, 0.0f, kDuration);
    if (held <= kStarPeakTime) {
        const float f = held / kStarPeakTime;
        return kStarScaleLarge * f + kStarScaleSmall * (1.0f - f);
    }
    const float g = (held - kStarPeakTime) / (kDuration - kStarPeakTime);
    return kStarScaleSmall * g + kStarScaleLarge * (1.0f - g);
}

void StarTrans::Init(TWindowStyle& style)
{
    BaseWindow::Init(style);
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
    SetAnimInterval(kTickMs, 1);
}

float StarTrans::NextFrameTime()
{
    GameBase* game = GameBase::GetInstance();
    return ClampedFrameTime(game != nullptr ? game->GetFrameClock() : mFrameClock);
}

bool StarTrans::Animate()
{
    Advance(NextFrameTime());
    return true;
}

void StarTrans::Advance(float dt)
{
    mElapsed += dt;
    // Exactly 1.5 s still counts as part of the burst and gets its final picture; only a later
    // time closes the dialog.
    if (mElapsed > kDuration) {
        PopParentModal(this);
        return;
    }
    mQuad.SetCorners(LogoCornersAt(mElapsed));
    mStarScale = StarScaleAt(mElapsed);
    mStars->SetScaleXY(mStarScale, mStarScale);
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
}

void StarTrans::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    Scoped2dBlock block(renderer);
    mStars->Draw(IdentitySpec());
    mQuad.Draw();
}
