/*
 * Drives a TPortalBridge against a recording host and an engine time set by hand, and checks the
 * commands it posts and how it pauses, mutes, starts and restarts. Commands leave the bridge as
 * pairs of 32-bit words, which RecordingHost keeps and turns back into text for comparison. Two
 * separate times are in play: the engine time feeds the portal clock, which gives the seconds in
 * payloads and the restart interval, while the host's tick count measures broadcast gaps and host
 * pauses. Apart from the raw PostCommand checks, a test sets Qir or Vandu mode before it expects
 * any effect.
 */
#include "core/services/TPortalBridge.h"

#include "core/foundation/TClock.h"
#include "core/services/TPortalHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velt;

namespace {

// The engine time the portal clock reads.
std::uint32_t g_engineTime = 0;

// Handed by address to TClock::SetTimeSource, so the value it returns lives in a global that the
// tests can change.
std::uint32_t EngineTime()
{
    return g_engineTime;
}

// A host that records what the bridge does to it and whose tick count the test sets.
class RecordingHost : public TPortalHost {
public:
    std::uint32_t GetTickCount() override { return ticks; }
    bool HasPqArgument() override { return pq; }
    void PostPiece(std::uint32_t low, std::uint32_t high) override { pieces.push_back({low, high}); }
    void ReleaseMouseCapture() override { ++captureReleases; }
    void ShowHostCursor() override { hostCursor = true; }
    void RestoreEngineCursor() override { hostCursor = false; }
    float GetMasterVolume() override { return volume; }
    void SetMasterVolume(float v) override { volume = v; }

    // The commands posted so far, rebuilt from the pieces up to each NUL.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> commands;
        std::string text;
        for (const auto& piece : pieces) {
            for (int i = 0; i < 8; ++i) {
                // Bytes 0 to 3 come from the first word and 4 to 7 from the second, lowest byte
                // first: a first word of 0x44434241 gives 'A' at i = 0 and 'D' at i = 3.
                const std::uint32_t word = i < 4 ? piece.first : piece.second;
                const char byte = char((word >> (8 * (i % 4))) & 0xFF);
                if (byte == '\0') {
                    commands.push_back(text);
                    text.clear();
                    // What follows the NUL in a piece is padding, and the next command begins with
                    // a new piece. Without the break, every zero byte of padding would add an
                    // empty command.
                    break;
                }
                text += byte;
            }
        }
        // Text still waiting for its NUL is left out, so an unterminated command shows up as a
        // missing entry.
        return commands;
    }

    std::uint32_t ticks = 100000;
    bool pq = false;
    bool hostCursor = false;
    int captureReleases = 0;
    float volume = 0.8f;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pieces;
};

class PortalBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The global outlives a test, so the time left by the previous one has to be cleared.
        g_engineTime = 0;
        TClock::SetTimeSource(&EngineTime);
    }
    void TearDown() override { TClock::SetTimeSource(nullptr); }

    // Works on the fixture's own bridge, so tests call it for its effect and go on with the
    // member.
    TPortalBridge& Qir()
    {
        bridge.SetQirMode(true);
        bridge.EnsureClock();
        return bridge;
    }

    std::vector<std::string> Commands() const { return host.Commands(); }

    RecordingHost host;
    // The bridge is built from host, and members are constructed in the order they are declared,
    // so host has to stay above it.
    TPortalBridge bridge{host};
};

} // namespace

TEST_F(PortalBridgeTest, CommandsTravelInEightBytePiecesEndingWithTheNul)
{
    struct Case {
        const char* text;
        std::size_t pieces;
    };
    // The NUL takes a byte too, so n characters need n / 8 + 1 pieces: 7 fit in one, 8 push the
    // NUL into a second, and 16 need a third. An empty command still costs one piece.
    const Case cases[]
        = {{"", 1}, {"1234567", 1}, {"12345678", 2}, {"1234567890", 2}, {"1234567890123456", 3}};
    for (const Case& c : cases) {
        host.pieces.clear();
        bridge.PostCommand(c.text, false);
        ASSERT_EQ(c.pieces, host.pieces.size()) << c.text;
        EXPECT_EQ(std::vector<std::string>{c.text}, Commands());
    }
    // Little-endian: the first byte of a piece is the lowest byte of the first word; the
    // bytes after the NUL are zero.
    host.pieces.clear();
    bridge.PostCommand("ABCDEFGHIJ", false);
    // The lines below index both pieces, so a wrong count has to stop the test here. Ten
    // characters and the NUL make eleven bytes: A to H fill the first piece, and I (0x49) and J
    // (0x4A) are the low bytes of the second.
    ASSERT_EQ(2u, host.pieces.size());
    EXPECT_EQ(0x44434241u, host.pieces[0].first);
    EXPECT_EQ(0x48474645u, host.pieces[0].second);
    EXPECT_EQ(0x00004A49u, host.pieces[1].first);
    EXPECT_EQ(0u, host.pieces[1].second);
}

TEST_F(PortalBridgeTest, NothingHappensWithoutAPortalMode)
{
    bridge.SessionReady();
    bridge.GameReady("play");
    bridge.ScoreSubmit(5);
    bridge.HandleEvent(4);
    bridge.HandleEvent(2);
    bridge.SetPaused(true);
    EXPECT_TRUE(host.pieces.empty());
    EXPECT_FALSE(bridge.IsHostPaused());
    EXPECT_FALSE(bridge.IsMuted());
    EXPECT_EQ(0u, bridge.GetPausedTime());
    EXPECT_FLOAT_EQ(0.8f, host.volume);
    EXPECT_FALSE(host.hostCursor);
}

TEST_F(PortalBridgeTest, PayloadsOfTheCommands)
{
    Qir();
    g_engineTime = 0;
    bridge.HandleEvent(7); // active, clock started at 0
    // Payload times are whole seconds, rounded down: 12999 ms is sent as 12.
    g_engineTime = 12999;
    bridge.ScoreSubmit(-42);
    bridge.ScoreBroadcast(7);
    bridge.GameBreak();
    // Event 5 hands control back to the game. The break count runs on across it, from 1 to 2.
    bridge.HandleEvent(5);
    bridge.GameBreak();
    bridge.GameReady("story");
    bridge.GameEnd();
    EXPECT_EQ((std::vector<std::string>{
                  "ScoreSubmit(\"<game><score>-42</score><time>12</time></game>\")",
                  "ScoreBroadcast(\"<game><score>7</score><time>12</time></game>\")",
                  "GameBreak(\"<data><breakpoint>1</breakpoint></data>\")",
                  "GameBreak(\"<data><breakpoint>2</breakpoint></data>\")",
                  "GameReady(\"<data><mode>story</mode></data>\")",
                  "GameEnd(\"<gamedata></gamedata>\")",
              }),
        Commands());
    EXPECT_FALSE(bridge.GetState().active);
}

// A restart is posted once the interval has passed and a score has been submitted. At 11000 ms the
// clock stands at 11 s, past the 10 set here, so the missing score alone holds back the first
// Restart.
TEST_F(PortalBridgeTest, VanduScoresCarryTheLevelAndEnableTheRestart)
{
    bridge.SetVanduMode(true);
    bridge.SetLevel(3, 2);
    bridge.SetRestartInterval(10);
    bridge.HandleEvent(7);
    g_engineTime = 11000;
    bridge.Restart(); // due, but no level score yet
    EXPECT_TRUE(host.pieces.empty());
    bridge.ScoreSubmit(900);
    bridge.Restart();
    EXPECT_EQ(
        (std::vector<std::string>{
            "ScoreSubmit(\"<game><score>900</score><time>11</time><level>3</level><sublevel>2</sublevel>"
            "</game>\")",
            "Restart",
        }),
        Commands());
}

TEST_F(PortalBridgeTest, RestartIsDueOnlyPastTheInterval)
{
    bridge.SetVanduMode(true);
    bridge.HandleEvent(7);
    g_engineTime = 1000000;
    EXPECT_FALSE(bridge.IsRestartDue()); // interval -1: never

    bridge.SetRestartInterval(10);
    // Time goes back to 0 before the second start, so the engine times below equal the time since
    // that start.
    g_engineTime = 0;
    bridge.HandleEvent(7);
    g_engineTime = 10999;
    EXPECT_FALSE(bridge.IsRestartDue()); // 10 s do not exceed 10
    g_engineTime = 11000;
    EXPECT_TRUE(bridge.IsRestartDue());
}

TEST_F(PortalBridgeTest, BroadcastsAreThrottledOverAWrappingTickCount)
{
    Qir();
    host.ticks = 0xFFFFF000u;
    bridge.HandleEvent(7);
    host.pieces.clear();
    struct Step {
        std::uint32_t ticks;
        bool posted;
    };
    // The start lies 4096 ticks before the wrap, so 6000 ms later the count reads 1904, and only
    // an unsigned difference still gives 6000. A gap of 5000 ms is enough and 4999 is not. Refused
    // calls do not move the reference point: had the one at 4999 done so, the call at 6000 would
    // come only 1001 ms later and be refused.
    const Step steps[] = {
        {0xFFFFF000u, true},          // the first after a start goes at once
        {0xFFFFF000u + 3000u, false}, // 3 s later
        {0xFFFFF000u + 4999u, false},
        {0xFFFFF000u + 6000u, true},          // past the wrap, 6 s after the first
        {0xFFFFF000u + 6000u + 4999u, false}, // measured from the last broadcast
        {0xFFFFF000u + 6000u + 5000u, true},
    };
    std::size_t expected = 0;
    for (const Step& step : steps) {
        host.ticks = step.ticks;
        bridge.ScoreBroadcast(1);
        expected += step.posted ? 1 : 0;
        // Counts whole commands, as one broadcast spans several pieces.
        EXPECT_EQ(expected, Commands().size()) << std::hex << step.ticks;
    }
    bridge.GameEnd(); // not active: no broadcast however long it has been
    host.ticks += 100000;
    bridge.ScoreBroadcast(1);
    EXPECT_EQ("GameEnd(\"<gamedata></gamedata>\")", Commands().back());
}

TEST_F(PortalBridgeTest, LoadBroadcastClampsAndStopsAtSessionReady)
{
    Qir();
    // Values outside 0 to 100 are clamped and still sent: -5 goes out as 0 and 250 as 100.
    for (int percent : {-5, 250, 37}) {
        bridge.LoadBroadcast(percent);
    }
    bridge.SessionReady();
    // Posts nothing, as the session was already reported ready.
    bridge.SessionReady();
    bridge.LoadBroadcast(50);
    EXPECT_EQ((std::vector<std::string>{
                  "LoadBroadcast(\"<data><percentcomplete>0</percentcomplete></data>\")",
                  "LoadBroadcast(\"<data><percentcomplete>100</percentcomplete></data>\")",
                  "LoadBroadcast(\"<data><percentcomplete>37</percentcomplete></data>\")",
                  "SessionReady(\"<data></data>\")",
              }),
        Commands());

    // A new bridge has not reported its session ready, so its silence comes from Vandu mode and
    // not from the SessionReady calls above.
    TPortalBridge vandu(host);
    vandu.SetVanduMode(true);
    host.pieces.clear();
    vandu.LoadBroadcast(10);
    EXPECT_TRUE(host.pieces.empty());
}

TEST_F(PortalBridgeTest, QirCommandsPauseUntilTheHostGivesControlBack)
{
    Qir();
    bridge.HandleEvent(7);
    g_engineTime = 2000;
    // Each of these four events has to end the pause that GameReady began.
    for (int resume : {5, 6, 9, 10}) {
        bridge.GameReady("menu");
        EXPECT_TRUE(bridge.IsHostPaused());
        EXPECT_TRUE(host.hostCursor);
        g_engineTime += 5000; // the portal clock stands still meanwhile
        bridge.HandleEvent(resume);
        EXPECT_FALSE(bridge.IsHostPaused()) << resume;
        EXPECT_FALSE(host.hostCursor);
    }
    // The engine time is now 22000, but the four waits of 5000 ms all fell within pauses, so the
    // portal clock still shows the 2000 it had before the first.
    EXPECT_EQ(2000u, bridge.GetState().portalClock->GetTime());

    TPortalBridge vandu(host);
    vandu.SetVanduMode(true);
    vandu.HandleEvent(7);
    vandu.GameReady("menu");
    EXPECT_FALSE(vandu.IsHostPaused());
}

TEST_F(PortalBridgeTest, PqPostsNothingButActivates)
{
    bridge.SetQirMode(true);
    host.pq = true;
    bridge.GameReady("menu");
    EXPECT_TRUE(host.pieces.empty());
    EXPECT_TRUE(bridge.GetState().active);
    EXPECT_FALSE(bridge.IsHostPaused());

    bridge.HandleEvent(4); // with "-pq=" the capture is given up first
    EXPECT_EQ(1, host.captureReleases);
    EXPECT_TRUE(bridge.IsHostPaused());
    host.pq = false;
    bridge.HandleEvent(4);
    EXPECT_EQ(1, host.captureReleases);
}

TEST_F(PortalBridgeTest, HostPausesAddUpInTheTickCount)
{
    Qir();
    host.ticks = 0xFFFFFF00u;
    bridge.HandleEvent(4);
    bridge.HandleEvent(4);    // already paused: the start stays
    host.ticks = 0x00000100u; // 512 ms later, past the wrap
    bridge.HandleEvent(5);
    bridge.HandleEvent(5); // not paused: nothing added
    host.ticks = 0x00010000u;
    bridge.HandleEvent(4);
    host.ticks = 0x00010000u + 1000u;
    bridge.HandleEvent(10);
    // The first pause runs 256 ticks up to the wrap and 256 beyond it, 512 in all, and the second
    // adds 1000. The running time between them is not counted.
    EXPECT_EQ(1512u, bridge.GetPausedTime());
    EXPECT_EQ(0u, bridge.GetState().hostPauseStart);
}

// Whether event 7 is a plain start or a restart depends on the state it finds: with a game already
// active it raises a restart request. Event 1 ends that activity, so the start after it raises
// none.
TEST_F(PortalBridgeTest, StartsRestartsAndTheMenu)
{
    Qir();
    bridge.HandleEvent(7);
    EXPECT_FALSE(bridge.ConsumeRestartRequest()); // the first start is a plain start
    bridge.HandleEvent(7);
    EXPECT_TRUE(bridge.ConsumeRestartRequest());
    EXPECT_FALSE(bridge.ConsumeRestartRequest()); // cleared on reading
    bridge.HandleEvent(8);
    EXPECT_TRUE(bridge.ConsumeRestartRequest());

    bridge.HandleEvent(1);
    EXPECT_TRUE(bridge.ConsumeMenuRequest());
    EXPECT_FALSE(bridge.ConsumeMenuRequest());
    EXPECT_FALSE(bridge.GetState().active);
    bridge.HandleEvent(7); // after the menu, a plain start again
    EXPECT_FALSE(bridge.ConsumeRestartRequest());
    EXPECT_EQ(0, bridge.GetState().breakCount);
}

TEST_F(PortalBridgeTest, QirMuteFollowsActivityPausesAndMuteRequests)
{
    Qir();
    // Called by hand because no event has come yet. The later steps do without it, since
    // HandleEvent, SetGameMute and SetPaused bring the volume up to date themselves.
    bridge.UpdateMute();
    EXPECT_TRUE(bridge.IsMuted()); // no game running yet
    EXPECT_FLOAT_EQ(0.0f, host.volume);
    bridge.HandleEvent(7);
    EXPECT_FALSE(bridge.IsMuted());
    EXPECT_FLOAT_EQ(0.8f, host.volume);

    // The lambdas capture nothing, so they convert to plain function pointers and get the bridge
    // as an argument.
    struct Case {
        const char* what;
        void (*silence)(TPortalBridge&);
        void (*restore)(TPortalBridge&);
    };
    const Case cases[] = {
        {"host mute", [](TPortalBridge& b) { b.HandleEvent(2); }, [](TPortalBridge& b) { b.HandleEvent(3); }},
        {"game mute", [](TPortalBridge& b) { b.SetGameMute(true); },
            [](TPortalBridge& b) { b.SetGameMute(false); }},
        {"game pause", [](TPortalBridge& b) { b.SetPaused(true); },
            [](TPortalBridge& b) { b.SetPaused(false); }},
        {"host pause", [](TPortalBridge& b) { b.HandleEvent(4); },
            [](TPortalBridge& b) { b.HandleEvent(6); }},
    };
    for (const Case& c : cases) {
        // Set while the sound is on and different from the earlier 0.8, so the restore has to
        // bring back the volume found at this mute and not an older one.
        host.volume = 0.5f; // the player's volume now
        c.silence(bridge);
        EXPECT_TRUE(bridge.IsMuted()) << c.what;
        EXPECT_FLOAT_EQ(0.0f, host.volume) << c.what;
        c.restore(bridge);
        EXPECT_FALSE(bridge.IsMuted()) << c.what;
        EXPECT_FLOAT_EQ(0.5f, host.volume) << c.what;
    }
    // Two reasons at once: the saved volume survives the second and returns after both.
    bridge.HandleEvent(2);
    // The host volume is already 0 here. Saving it again would make the last restore bring back
    // silence instead of 0.5.
    bridge.SetGameMute(true);
    bridge.HandleEvent(3);
    EXPECT_TRUE(bridge.IsMuted());
    bridge.SetGameMute(false);
    EXPECT_FLOAT_EQ(0.5f, host.volume);
}

// Unlike Qir mode, Vandu mode does not treat a game that has not started as a reason for silence,
// so the mute below comes from the game's own pause alone.
TEST_F(PortalBridgeTest, VanduIsAudibleBeforeAStartAndPostsItsPauses)
{
    bridge.SetVanduMode(true);
    bridge.UpdateMute();
    EXPECT_FALSE(bridge.IsMuted());
    bridge.SetPaused(true);
    bridge.SetPaused(true); // unchanged: nothing posted
    EXPECT_TRUE(bridge.IsMuted());
    EXPECT_FALSE(bridge.IsHostPaused()); // Vandu commands never pause
    bridge.SetPaused(false);
    EXPECT_EQ(
        (std::vector<std::string>{"GamePause(\"<data>true</data>\")", "GamePause(\"<data>false</data>\")"}),
        Commands());
}

// Two pauses overlap and the host's ends first. The clock and the cursor may go back to the game
// only when neither pause is left.
TEST_F(PortalBridgeTest, GamePauseUnderAHostPauseLeavesTheClockToTheHost)
{
    bridge.SetVanduMode(true);
    bridge.HandleEvent(7);
    bridge.HandleEvent(4);
    host.pieces.clear();
    bridge.SetPaused(true); // the host holds the game: no command
    EXPECT_TRUE(host.pieces.empty());
    bridge.HandleEvent(5); // the game's own pause keeps the clock and cursor
    // These 3000 ms pass after the host has let go. Had event 5 set the clock running, it would
    // read 3000 instead of 0.
    g_engineTime = 3000;
    EXPECT_EQ(0u, bridge.GetState().portalClock->GetTime());
    EXPECT_TRUE(host.hostCursor);
}
