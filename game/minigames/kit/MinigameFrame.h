#pragma once

#include "game/framework/app/BaseWindow.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/app/LiveScreens.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/minigames/kit/MinigameClassTable.h"

#include <memory>

namespace Velt {
class TLuaGlobalBindings;
}

class MouseObject;

// What the minigame hosts and the minigames do alike, for the class of its row in the
// minigame class table: the live-screen slot (filled by the constructor, cleared by the
// destructor only while it still names this window), Init (the "OnGameMessage" binding where
// the row asks for it, the tick interval, the focus of its dialog), the tick's auto-pause and
// frame time, the pause, the pause key and the mouse routed through the window's registry.
//
// The destructor ends the "OnGameMessage" binding only while the global still holds this
// window's own (a window bound later keeps its binding) and, for the rows that set the
// auto-pause flag, clears that flag while a game application exists.
//
// Identity: an uncreatable base; the classes built on it answer IsKindOf for themselves,
// BaseWindow and TWindow only (VG_DEFINE_MINIGAME_WINDOW_CLASS). Owned by the window tree;
// main thread only.
class MinigameFrame : public BaseWindow, public LiveScreen {
public:
    VG_DECLARE_FACTORY_CLASS(MinigameFrame);

    // The character of the pause key (Escape).
    static constexpr int kPauseKey = 27;

    explicit MinigameFrame(MinigameClass minigameClass);
    ~MinigameFrame() override;

    void Init(Velt::TWindowStyle& style) override;
    // Pausing opens "scripts/pause.lua" over the window (nothing without a window manager);
    // the music pauses or resumes as well unless the row says otherwise; the game's frame
    // clock restarts so that the first tick afterwards counts one short step.
    void SetPaused(bool paused) override;
    void OnGameMessage(Velt::TString message) override = 0;

    // Each answers true.
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;
    // Hands the object the release ended on (or null) to OnObjectReleased.
    bool OnMouseUp(const Velt::TPoint& point) override;

    // A key character: the pause key pauses and answers true; any other goes to OnOtherKey.
    // The minigames hand it their key presses (MinigameWindow::OnKeyDown); the hosts' is
    // called by nothing in the window manager.
    bool OnPauseKey(int character);

    const MinigameClassInfo& GetClassInfo() const { return mInfo; }
    MouseObjectRegistry& GetMouseObjects() { return mObjects; }
    bool IsButtonDown() const { return mButtonDown; }

protected:
    // The press of the pause key is followed by its character event (Escape); the pause
    // dialog opened on the press would take that character as its own Escape and close at
    // once, so the character is consumed. Nothing without a window manager.
    static void SwallowPauseKeyCharacter();
    // The tick's shared steps: the auto-pause flag (where the row sets it), then the seconds
    // since the last tick on the game's frame clock.
    float BeginTick();
    virtual void OnObjectReleased(const std::shared_ptr<MouseObject>& released);
    // The answer for a key that is not the pause key; false here.
    virtual bool OnOtherKey(int character);

private:
    const MinigameClassInfo& mInfo;
    MouseObjectRegistry mObjects;
    bool mButtonDown = false;
    // The frame clock while there is no game object.
    FrameTimer mOwnClock;
    std::unique_ptr<Velt::TLuaGlobalBindings> mBindings;
};

// The identity of a class built on the frame, written out per class: IsKindOf and IsA are
// true for the class's own id, BaseWindow's and TWindow's only.
#define VG_DEFINE_MINIGAME_WINDOW_CLASS(Class) VG_DEFINE_FACTORY_CLASS_KINDS(Class, BaseWindow, Velt::TWindow)
