#pragma once

namespace Velt {

// The portal bridge's total of the time, in milliseconds, that a portal host has kept the
// game paused; the engine timer subtracts it. The bridge has no portal mode to switch on,
// so no host ever pauses the game and the total is always 0.
unsigned GetPortalPausedTime();

} // namespace Velt
