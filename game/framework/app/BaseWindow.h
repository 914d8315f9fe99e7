#pragma once

#include "core/ui/TWindow.h"
#include "game/framework/app/MinimizeHandlerTask.h"

#include <memory>

namespace Velt {
class TMessage;
class TSoundInstance;
}

// The base of every game screen, mode and minigame window. On top of TWindow it offers
// shared ownership of the window (a weak self pointer, empty until a shared pointer first
// holds the window), a slot for one sound instance the screen keeps playing, and a hook
// called after every device reset so that a screen can rebuild textures it made.
//
// Identity: the class id is the factory ClassId (it makes a new BaseWindow); IsKindOf is
// true for BaseWindow and TWindow. Like every window it is destroyed only through the
// window manager's deferred destruction; a shared pointer that holds a window in the tree
// must therefore not delete it. The window sits in the platform's device-reset list from
// construction to destruction (when a platform exists at construction) and must be
// destroyed before the platform. Main thread only.
class BaseWindow : public Velt::TWindow, public std::enable_shared_from_this<BaseWindow>, private DeviceResetTask::Owner {
public:
    VG_DECLARE_FACTORY_CLASS(BaseWindow);

    BaseWindow();
    ~BaseWindow() override;

    // Called once after every device reset; does nothing here.
    void OnDeviceReset() override;

    // The sound instance the window owns (may be empty).
    void SetOwnedSound(std::shared_ptr<Velt::TSoundInstance> sound) { m_ownedSound = std::move(sound); }
    const std::shared_ptr<Velt::TSoundInstance>& GetOwnedSound() const { return m_ownedSound; }
    // Stops the owned sound at once, releases it and notes that it was stopped; nothing
    // without an owned sound.
    void StopOwnedSound();
    bool IsOwnedSoundStopped() const { return m_soundStopped; }

    // Pops the modal window the given window lives in, naming it by its id text; nothing
    // without a window manager, a window or a modal parent.
    static void PopParentModal(Velt::TWindow* window);

    // The name of the button a screen script marks as its dialog's cancel button when the
    // dialog's own buttons are drawn by its window: Escape presses that button (it has no size
    // and takes no clicks), and the window answers the press as a click on its own cancel
    // button.
    static constexpr const char* kCancelButtonName = "cancel";
    // Whether the message is the press of that button.
    static bool IsCancelButtonPress(const Velt::TMessage* message);

private:
    MinimizeHandlerTask m_minimizeHandler;
    std::shared_ptr<Velt::TSoundInstance> m_ownedSound;
    bool m_soundStopped = false;
};
