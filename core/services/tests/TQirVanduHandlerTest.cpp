/*
 * Checks what the portal handler answers when the game reads a state or asks a query. The first
 * two tests build a bridge and a handler by hand over a host with a fixed clock, set modes or send
 * numbered events, and read the answers back through the handler. The last test goes through the
 * shared game state and the free portal functions instead, as the running game would.
 */
#include "core/services/TQirVanduHandler.h"

#include "UiFixture.h"

#include "core/foundation/TGameState.h"
#include "core/services/PortalBridge.h"
#include "core/services/TPortalBridge.h"
#include "core/services/TPortalHost.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velt;
using namespace VeltTest;

namespace {

// A host whose tick count stands still and that has no sound manager behind it.
class QuietHost : public TPortalHost {
public:
    std::uint32_t GetTickCount() override { return 5000; }
    float GetMasterVolume() override { return volume; }
    void SetMasterVolume(float v) override { volume = v; }

    float volume = 1.0f;
};

std::string Filter(TQirVanduHandler& handler, const char* key, const char* value)
{
    return handler.FilterState(key, value);
}

} // namespace

TEST(QirVanduHandler, FilteredStatesNameThePortalAndTheRestartButton)
{
    QuietHost host;
    TPortalBridge bridge(host);
    TQirVanduHandler handler(&bridge);
    struct Case {
        bool vandu, qir, third;
        const char* mode;
    };
    const Case cases[] = {
        {false, false, false, "stored"},
        {true, false, false, "vandu"},
        {false, true, false, "qir"},
        {true, true, false, "qir"},
        {true, true, true, "uvo"},
        {false, false, true, "uvo"},
    };
    // One bridge and one handler serve all rows, so each row sets all three flags; a flag left out
    // would carry over from the row before. The rows also fix the precedence: the third portal
    // wins over qir, qir wins over vandu, and with no flag the stored value passes through.
    for (const Case& c : cases) {
        bridge.SetVanduMode(c.vandu);
        bridge.SetQirMode(c.qir);
        handler.SetThirdPortal(c.third);
        EXPECT_EQ(c.mode, Filter(handler, "systemmode", "stored")) << c.vandu << c.qir << c.third;
    }
    EXPECT_EQ("kept", Filter(handler, "score", "kept"));
    EXPECT_EQ("0", Filter(handler, "restartbutton", "1")); // interval -1: never due
    bridge.SetRestartInterval(0);
    // The host's tick count stays at 5000, so the time elapsed since the clock was set is exactly
    // 0 s.
    bridge.EnsureClock();
    EXPECT_EQ("0", Filter(handler, "restartbutton", "")); // 0 s do not exceed 0
}

TEST(QirVanduHandler, QueriesReadTheBridge)
{
    QuietHost host;
    TPortalBridge bridge(host);
    TQirVanduHandler handler(&bridge);
    EXPECT_FALSE(handler.OnSetState("gamemode", "1"));

    bridge.SetQirMode(true);
    bridge.HandleEvent(7);
    bridge.HandleEvent(7); // a second start asks for a restart
    bridge.HandleEvent(1);
    bridge.HandleEvent(2);
    bridge.HandleEvent(4);
    EXPECT_TRUE(handler.QueryMuteGame());
    EXPECT_TRUE(handler.QueryFourth());
    // Asking uses up the request: the first call returns true and clears it, so the second returns
    // false. The jump to the menu works the same way.
    EXPECT_TRUE(handler.QueryRestartMode());
    EXPECT_FALSE(handler.QueryRestartMode());
    EXPECT_TRUE(handler.QueryJumpToMenu());
    EXPECT_FALSE(handler.QueryJumpToMenu());
}

using PortalSwitches = UiTest;

TEST_F(PortalSwitches, RegisterHandlersWithTheGameState)
{
    // Stored before a portal is enabled, so the test can tell a value passed through from one the
    // handler supplies.
    TGameState::Instance()->SetState("systemmode", "desktop");
    EnableUvoPortal();
    // No bridge mode: the stored value, and every query false.
    EXPECT_EQ("desktop", GetState("systemmode"));
    EXPECT_FALSE(QueryMuteGame());
    EXPECT_FALSE(QueryRestartMode());
    EXPECT_FALSE(QueryJumpToMenu());
    EXPECT_EQ(0u, GetPortalPausedTime());

    EnableVanduPortal();
    EXPECT_TRUE(IsVanduPortal());
    EXPECT_EQ("vandu", GetState("systemmode"));
    EXPECT_EQ("0", GetState("restartbutton"));
}
