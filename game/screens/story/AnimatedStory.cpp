/*
 * Builds the cut-scene window, drives it from a timer and turns clicks into story actions.
 * Construction makes the pictures and buttons and ends in the same reset that a replay uses; Init
 * then connects the window to Lua, starts the tick and loads the requested script. Each tick
 * passes one frame time through the clock, effects, objects, lightning and rain, which share the
 * scene and effect lists. Mouse input goes through the object registry first, and the object under
 * the release decides what happens.
 */
#include "game/screens/story/AnimatedStory.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/script/TLuaGlobalBindings.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(AnimatedStory, BaseWindow, TWindow);

namespace {

const TVec2 kStoryButtonPosition(713.0f, 33.0f);
const TVec2 kStoryScreenCentre(400.0f, 300.0f);
constexpr int kStoryRainFrameCount = 5;
constexpr float kStoryVeilAlpha = 0.35f;

} // namespace

AnimatedStory::AnimatedStory()
{
    mBackground = TSprite::Create(0, nullptr);
    // Row 2 of the transform holds the translation, so the background sits at (400, 300), the
    // middle of the 800 by 600 area that the veil corners span.
    mBackground->GetSpec().transform.m[2].x = kStoryScreenCentre.x;
    mBackground->GetSpec().transform.m[2].y = kStoryScreenCentre.y;
    BuildButtons();
    // The corners run around the rectangle, so neighbouring indexes share an edge; keep this order
    // if the size changes.
    mVeilCorners[0] = TVec3(0.0f, 0.0f, 1.0f);
    mVeilCorners[1] = TVec3(0.0f, 600.0f, 1.0f);
    mVeilCorners[2] = TVec3(800.0f, 600.0f, 1.0f);
    mVeilCorners[3] = TVec3(800.0f, 0.0f, 1.0f);
    for (int frame = 1; frame <= kStoryRainFrameCount; ++frame) {
        // File numbers start at 1 but vector indexes at 0: frame 1 loads raininess0001.png into
        // mRainFrames[0], and frame 5 fills index 4.
        mRainFrames.push_back(TTexture::Get(TString::Format("comics/rain/raininess%04d.png", frame)));
    }
    // Must come after BuildButtons, because Reset dereferences both buttons.
    Reset();
}

AnimatedStory::~AnimatedStory()
{
    // Releasing the set leaves "OnGameMessage" nil when it still holds this window's binding
    // and leaves a binding that another window made since.
    mBindings.reset();
}

void AnimatedStory::BuildButtons()
{
    mSkipButton = std::make_shared<SpriteButton>();
    mSkipButton->SetLabel(GetLocalizedString("comic_skip"));
    TextPackage& skipLabel = *mSkipButton->GetLabelPackage();
    skipLabel.SetColorBytes(210, 231, 236);
    skipLabel.SetOutlineColor(51 / 255.0f, 159 / 255.0f, 214 / 255.0f, 1.0f);
    skipLabel.SetOutlineWidth(1);
    skipLabel.SetFont("fonts/advert.mvec");
    mSkipButton->SetSpriteOffset(kStoryButtonPosition);
    mObjects.AddUnnamed(mSkipButton);
    mReplayButton = std::make_shared<SpriteButton>();
    mReplayButton->SetLabel(GetLocalizedString("comic_replay"));
    // Light letters without the skip label's outline: the button's face is deep blue.
    mReplayButton->GetLabelPackage()->SetColorBytes(210, 231, 236);
    // Both buttons share one position, so only one may be active at a time; replay starts inactive
    // and Reset restores that state.
    mReplayButton->SetSpriteOffset(kStoryButtonPosition);
    mReplayButton->SetActive(false);
    mObjects.AddUnnamed(mReplayButton);
}

// Leaves mEvents alone, which is what lets the replay button run the loaded script again without
// reading the file.
void AnimatedStory::Reset()
{
    mScene.clear();
    mWaiting = false;
    mFlickerOn = false;
    mEffects2D.clear();
    mEffects3D.clear();
    mSkipButton->SetActive(true);
    mReplayButton->SetActive(false);
    mLightingObjects.clear();
    mFlashAlpha = 0.0f;
    mLightingOn = false;
    mLightingIndex = 0;
    mRainOn = false;
    mRainTimer = 0.125f;
    mRainFrame = 0;
    mStoryTime = 0.0f;
    mPreviousStoryTime = 0.0f;
}

void AnimatedStory::Init(TWindowStyle& style)
{
    BaseWindow::Init(style);
    TWindowManager* manager = GetWindowManager();
    // Without a manager or a script only the Lua binding is skipped; the tick, the focus and the
    // story are still set up below.
    if (manager != nullptr && manager->GetScript() != nullptr) {
        mBindings = std::make_unique<TLuaGlobalBindings>(manager->GetScript()->GetLuaState());
        mBindings->BindMember("OnGameMessage", this, &AnimatedStory::RunTimedEvent);
    }
    SetAnimInterval(kTickMs, 1);
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
    LoadRequestedStory();
}

void AnimatedStory::LoadRequestedStory()
{
    GameBase* game = GameBase::GetInstance();
    if (game == nullptr) {
        return;
    }
    const GameProgress::StoryRequest request = game->GetStoryRequest();
    // An early return here leaves the state the constructor's Reset made, with an empty scene and
    // the skip button active.
    if (request.value <= 0 || request.script.IsEmpty() || !FileExists(request.script)) {
        return;
    }
    WordList words;
    ReadWordsFromFile(request.script, words);
    LoadScript(words, *this, request.script);
}

bool AnimatedStory::Animate()
{
    Advance(ClampedFrameTime(mFrameClock));
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    return true;
}

void AnimatedStory::Advance(float dt)
{
    // The clock goes first, so an effect started by an event due in this tick is already updated
    // with the same dt. The later steps run even while the story waits for a click.
    AdvanceClock(dt);
    UpdateEffects(dt);
    UpdateObjects(dt);
    UpdateLightning(dt);
    UpdateRain(dt);
}

bool AnimatedStory::OnMessage(TMessage*)
{
    return false;
}

bool AnimatedStory::OnMouseDown(const TPoint& point)
{
    mButtonDown = true;
    mObjects.OnMouseDown(point, IdentitySpec());
    return true;
}

bool AnimatedStory::OnMouseButton(const TPoint&, int)
{
    return false;
}

bool AnimatedStory::OnMouseMove(const TPoint& point)
{
    mPointerX = point.x;
    mPointerY = point.y;
    mObjects.OnMouseMove(point, IdentitySpec(), mButtonDown);
    return true;
}

bool AnimatedStory::OnMouseUp(const TPoint& point)
{
    mButtonDown = false;
    // The registry ends its capture and hands the release to the hovered objects.
    mObjects.OnMouseUp(point, IdentitySpec());
    OnRelease(mObjects.GetHovered());
    return true;
}

void AnimatedStory::OnRelease(const std::shared_ptr<MouseObject>& released)
{
    if (released != nullptr && released == mSkipButton) {
        // Skipping takes the same path as a script's own "quit" command, so both endings behave
        // alike.
        RunTimedEvent("quit");
    } else if (released != nullptr && released == mReplayButton) {
        Reset();
    } else if (mWaiting) {
        // Reached for a release on nothing or on any object other than the two buttons; outside a
        // wait such a click has no effect.
        mWaiting = false;
    }
}

void AnimatedStory::OnDeviceReset() {}

bool AnimatedStory::OnKeyPress(std::uint32_t, std::uint32_t)
{
    return true;
}

// The pointer refers to the map's own entry: adding other names keeps it valid, but erasing this
// one or calling Reset leaves it dangling, so don't hold it across ticks.
const StoryObject* AnimatedStory::FindObject(const TString& name) const
{
    const auto found = mScene.find(name);
    return found != mScene.end() ? &found->second : nullptr;
}
