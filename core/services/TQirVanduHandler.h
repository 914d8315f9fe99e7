#pragma once

#include "core/foundation/TGameStateHandler.h"

namespace Velt {

class TPortalBridge;

// The portal game-state handler that the portal switches register: through its queries the
// game's scripts learn whether the host asked for a restart or a return to the menu,
// whether the game must stay silent and whether the host holds it paused; the filtered
// state "systemmode" names the portal and "restartbutton" says whether a restart is due.
// It takes no game state itself. Works on the process's bridge unless given another,
// which must outlive it. The game-state registry owns it. Main thread only.
class TQirVanduHandler : public TGameStateHandler {
public:
    explicit TQirVanduHandler(TPortalBridge* bridge = nullptr);
    ~TQirVanduHandler() override;

    bool OnSetState(const char* key, const char* value) override;
    // The text returned for the two portal keys lives until the next call of any handler
    // of this class.
    const char* FilterState(const char* key, const char* value) override;
    bool QueryRestartMode() override;
    bool QueryJumpToMenu() override;
    bool QueryMuteGame() override;
    // Whether the host holds the game paused.
    bool QueryFourth() override;

    // The third portal: "systemmode" then reads "uvo".
    void SetThirdPortal(bool on) { m_thirdPortal = on; }

private:
    TPortalBridge& Bridge() const;

    bool m_thirdPortal = false;
    TPortalBridge* m_bridge;
};

// The portal switches of the command line: each registers a new TQirVanduHandler with the
// game-state store (created when missing). "-qir" and "-vandu" also turn the bridge's mode
// on; "-qir" creates the portal clock.
void EnableQirPortal();
void EnableVanduPortal();
void EnableUvoPortal();

} // namespace Velt
