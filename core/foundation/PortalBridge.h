#pragma once

namespace Velt {

// The portal bridge's total of the time, in milliseconds, that a portal host has kept the
// game paused; the engine timer subtracts it. 0 outside the portal modes, and no portal
// mode exists in this build yet.
unsigned GetPortalPausedTime();

} // namespace Velt
