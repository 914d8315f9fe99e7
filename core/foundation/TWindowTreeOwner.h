#pragma once

namespace Velt {

// The object that owns the engine's window tree and the main script: the window manager,
// as the platform data object holds it. The foundation only passes it on, from the data
// object (TPlatformDataInterface::GetWindowManager) to the neighbours of the platform
// facade (TPlatformNeighbours), which reach the window system through it; it has no
// operations of its own. The window manager derives from it and is deleted through its
// own type, never through this one.
class TWindowTreeOwner {
protected:
    TWindowTreeOwner() = default;
    TWindowTreeOwner(const TWindowTreeOwner&) = default;
    TWindowTreeOwner& operator=(const TWindowTreeOwner&) = default;
    ~TWindowTreeOwner() = default;
};

} // namespace Velt
