#pragma once

// What the scenes of one game window share: the game object made first (the window reads the
// record, the database and the assets through it) and let go last, the window made over it,
// ticked once a frame (its Animate) and drawing itself (its Draw, which opens and closes its
// own 2D blocks). One such scene runs in a process; each window type has its own slot.
//
//   bool Build() { SCT& board = GameWindowScene::Open<SCT>(); ...; return true; }
//   SceneEntry Entry() { return GameWindowScene::RepeatableEntry<SCT>(kCaptureFrame, &Build, kBackdrop); }

#include "SceneProgram.h"

#include "game/framework/root/GameBase.h"

#include <memory>

namespace GameWindowScene {

template <class Window>
struct Slot {
    std::unique_ptr<GameBase> game;
    std::unique_ptr<Window> window;
};

template <class Window>
Slot<Window>& Current()
{
    static Slot<Window> slot;
    return slot;
}

// The game object, then prepare (when given) on it, then the window; the close request ends
// the run with exit code 1 until the scene reports otherwise.
template <class Window>
Window& Open(void (*prepare)(GameBase& game) = nullptr)
{
    SceneProgram::SetCloseExitCode(1);
    Slot<Window>& slot = Current<Window>();
    slot.game = std::make_unique<GameBase>();
    if (prepare != nullptr) {
        prepare(*slot.game);
    }
    slot.window = std::make_unique<Window>();
    return *slot.window;
}

template <class Window>
Window& Get()
{
    return *Current<Window>().window;
}

template <class Window>
void Animate(long /*frame*/)
{
    Get<Window>().Animate();
}

template <class Window>
void Draw()
{
    Get<Window>().Draw();
}

// The window goes before the game object.
template <class Window>
void Close()
{
    Slot<Window>& slot = Current<Window>();
    slot.window.reset();
    slot.game.reset();
}

// The entry of a scene of the window in a repeatable run: build opens it (Open), update runs
// after each frame (the window's Animate unless given), and the window draws itself over the
// backdrop.
template <class Window>
SceneEntry RepeatableEntry(long captureFrame, bool (*build)(), const Velt::TColor& backdrop,
    void (*update)(long frame) = &Animate<Window>)
{
    SceneEntry entry{captureFrame, {build, backdrop, nullptr, &Draw<Window>, update, &Close<Window>}};
    entry.repeatable = true;
    return entry;
}

} // namespace GameWindowScene
