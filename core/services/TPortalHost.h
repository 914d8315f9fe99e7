#pragma once

#include "core/foundation/ClassIdentity.h"

#include <cstdint>

namespace Velt {

// What the portal bridge needs of the world around it: the system tick count, the command
// line's "-pq=" switch, the channel to the host, the mouse capture, the cursor and the
// master volume.
//
// This base reaches the engine where the engine has the service: the platform facade's
// command line and cursor, the sound manager's master volume (each skipped while it does
// not exist), and a monotonic millisecond counter. It has no host to talk to: pieces are
// dropped and there is no capture to release. The platform layer derives the host of a
// real portal from it. Main thread only.
class TPortalHost {
public:
    VG_DECLARE_ROOT_CLASS(TPortalHost);

    TPortalHost() = default;
    TPortalHost(const TPortalHost&) = delete;
    TPortalHost& operator=(const TPortalHost&) = delete;
    virtual ~TPortalHost();

    // Milliseconds of a counter that runs whether or not the game is paused; it wraps.
    virtual std::uint32_t GetTickCount();
    // The command line holds "-pq=" (a host that takes no messages).
    virtual bool HasPqArgument();
    // One 8-byte piece of a command text: bytes 0 to 3 in low, 4 to 7 in high, the first
    // byte lowest. Dropped here.
    virtual void PostPiece(std::uint32_t low, std::uint32_t high);
    // Gives the mouse capture up when the game holds it. Nothing here.
    virtual void ReleaseMouseCapture();
    // The host takes control: the engine's cursor is hidden and the system arrow shown.
    virtual void ShowHostCursor();
    // Control comes back: the engine's cursor image, hot spot and cursor again.
    virtual void RestoreEngineCursor();
    // The sound output's master volume; 0 and ignored while there is no sound manager.
    virtual float GetMasterVolume();
    virtual void SetMasterVolume(float volume);
};

} // namespace Velt
