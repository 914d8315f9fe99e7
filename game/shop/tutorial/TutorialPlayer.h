#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <deque>
#include <memory>

namespace Velt {
class TDrawSpec;
} // namespace Velt

class MouseObject;
class MouseObjectRegistry;
class MouseObject3D;

// The tutorial player of a window that shows tutorials (the shop's game mode, the upgrade
// shop): it queues the lines of ".tut" script files and, while lines are queued, may hold
// the script until the player does what a line asks and may freeze the shop. A tutorial
// runs exactly while its queue holds lines. While none runs, its tick and draw do nothing
// and its pointer handlers answer true, so that the owner works as if it had none.
//
// The owner makes it in its constructor, attaches its clickable-object registry once
// (AttachToWindow) and destroys it with itself; the owner's registry is not owned. Missing
// files and files not allowed while tutorials are switched off are ignored silently.
// Main thread only.
class TutorialPlayer final {
public:
    VG_DECLARE_ROOT_CLASS(TutorialPlayer);

    // The tutorials that run also while the player has switched tutorials off.
    static const char* const kAlwaysShown[5];

    TutorialPlayer();
    ~TutorialPlayer();
    TutorialPlayer(const TutorialPlayer&) = delete;
    TutorialPlayer& operator=(const TutorialPlayer&) = delete;

    // Remembers the owner's registry and registers its "Pause" object, when it has one, in
    // the overlay's own registry.
    void AttachToWindow(MouseObjectRegistry* ownerRegistry);
    // Appends the file's non-empty lines to the queue (after lines still pending); nothing
    // when the file does not exist, or when tutorials are switched off and the file is not
    // one of kAlwaysShown.
    void Load(const Velt::TString& file);

    void Update(float seconds);
    void Draw(const Velt::TDrawSpec& spec);
    // False when the overlay takes the press or release, so that the owner ignores it.
    bool OnMouseDown(int x, int y);
    bool OnClick(int x, int y);
    void OnMouseMove(int x, int y);

    // Drops every queued line and clears every wait, the game freeze and the overlay's
    // registry; the presentation and the special targets stay.
    void Stop();

    bool IsRunning() const { return !m_queue.empty(); }
    // A tutorial runs and one of its waits holds it.
    bool IsWaiting() const;
    // The shop stands still: a pause or a click wait, unless a wait needs the shop to work.
    bool IsGameFrozen() const;
    bool IsWaitingForInteraction() const;
    bool IsWaitingForClick() const { return m_waitClick; }
    bool IsWaitingForClickAndDown() const { return m_waitClick && m_interactOnDown; }
    void ClearStationDoneWait() { m_waitStationDone = false; }
    void ClearCatPickedUpWait() { m_waitCatPickedUp = false; }
    void SetSpecialTarget(std::weak_ptr<MouseObject> target) { m_specialTarget = std::move(target); }
    void SetSpecialTarget3D(std::weak_ptr<MouseObject3D> target) { m_specialTarget3D = std::move(target); }
    std::shared_ptr<MouseObject3D> GetSpecialTarget3D() const { return m_specialTarget3D.lock(); }

    const std::deque<Velt::TString>& GetQueue() const { return m_queue; }
    MouseObjectRegistry& GetOverlayRegistry() { return m_overlayRegistry; }
    int GetDisplayMode() const { return m_displayMode; }

    // The waits and the freeze, as the script's commands set them.
    struct Waits {
        bool interaction = false;
        bool interactOnDown = false;
        bool interactOnClick = false;
        bool click = false;
        bool pauseGame = false;
        bool stationDone = false;
        bool catPickedUp = false;
    };
    void SetWaits(const Waits& waits);

private:
    static bool IsAlwaysShown(const Velt::TString& file);

    // 0 speech panel, 1 dialog box, 2 nothing.
    int m_displayMode = 2;
    std::deque<Velt::TString> m_queue;
    MouseObjectRegistry* m_ownerRegistry = nullptr;
    MouseObjectRegistry m_overlayRegistry;
    bool m_mouseDown = false;
    bool m_waitInteraction = false;
    bool m_interactOnDown = false;
    bool m_interactOnClick = false;
    bool m_waitClick = false;
    bool m_pauseGame = false;
    bool m_waitStationDone = false;
    bool m_waitCatPickedUp = false;
    bool m_arrowShown = false;
    std::weak_ptr<MouseObject> m_specialTarget;
    std::weak_ptr<MouseObject3D> m_specialTarget3D;
};
