/*
 * Runs the behaviour common to the minigame windows, branching on the flags of the table row
 * instead of on the class. Mouse events go through the object registry, and a release ends in a
 * virtual hook that derived classes fill in. Ticks and pauses use the same frame clock, so a pause
 * changes what the next tick measures.
 */
#include "game/minigames/kit/MinigameFrame.h"

#include "core/graphics/TDrawSpec.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/script/TLuaGlobalBindings.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameDraw.h"
#include "game/screens/shared/ScreenPause.h"

using namespace Velt;

VG_DEFINE_UNCREATABLE_CLASS(MinigameFrame, BaseWindow);

MinigameFrame::MinigameFrame(MinigameClass minigameClass) : mInfo(GetMinigameClassInfo(minigameClass))
{
    LiveScreens::SetLive(mInfo.liveSlot, this);
}

MinigameFrame::~MinigameFrame()
{
    // The binding points at this window, so it ends before anything else is taken down and no
    // message reaches a half-destroyed object.
    mBindings.reset();
    LiveScreens::ClearLive(mInfo.liveSlot, this);
    GameApplication* application = GameApplication::GetInstance();
    if (mInfo.setsAutoPause && application != nullptr) {
        application->DisableAutoPause();
    }
}

void MinigameFrame::Init(TWindowStyle& style)
{
    BaseWindow::Init(style);
    TWindowManager* manager = GetWindowManager();
    if (mInfo.bindsGameMessage && manager != nullptr && manager->GetScript() != nullptr) {
        // The binding needs the Lua state of the manager's script, so without a manager or script
        // the window simply runs unbound.
        mBindings = std::make_unique<TLuaGlobalBindings>(manager->GetScript()->GetLuaState());
        mBindings->BindMember("OnGameMessage", this, &MinigameFrame::OnGameMessage);
    }
    SetAnimInterval(mInfo.tickMs, 1);
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
}

float MinigameFrame::BeginTick()
{
    GameApplication* application = GameApplication::GetInstance();
    if (mInfo.setsAutoPause && application != nullptr) {
        application->EnableAutoPause();
    }
    return ClampedFrameTime(ScreenFrameClock(mOwnClock));
}

void MinigameFrame::SetPaused(bool paused)
{
    if (mInfo.pausesMusic) {
        PauseScreen(this, paused, mOwnClock);
        return;
    }
    if (paused) {
        OpenPauseDialogOver(this);
    }
    // Reached for both values of paused: resuming opens no dialog, and restarting the clock is
    // then all that happens.
    ScreenFrameClock(mOwnClock).started = false;
}

bool MinigameFrame::OnMouseDown(const TPoint& point)
{
    mObjects.OnMouseDown(point, IdentitySpec());
    mButtonDown = true;
    return true;
}

bool MinigameFrame::OnMouseMove(const TPoint& point)
{
    mObjects.OnMouseMove(point, IdentitySpec(), mButtonDown);
    return true;
}

bool MinigameFrame::OnMouseUp(const TPoint& point)
{
    mObjects.OnMouseUp(point, IdentitySpec());
    mButtonDown = false;
    // The registry has handled the release and the button already counts as up when the hook runs,
    // so IsButtonDown is false inside it.
    OnObjectReleased(mObjects.GetHovered());
    return true;
}

void MinigameFrame::OnObjectReleased(const std::shared_ptr<MouseObject>& /*released*/) {}

bool MinigameFrame::OnPauseKey(int character)
{
    if (character == kPauseKey) {
        SetPaused(true);
        return true;
    }
    return OnOtherKey(character);
}

void MinigameFrame::SwallowPauseKeyCharacter()
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetSwallowNextCharacter(true);
    }
}

bool MinigameFrame::OnOtherKey(int /*character*/)
{
    return false;
}
