/*
 * Checks the early scan of the raw command line, which runs on plain text and not on separated
 * arguments. Each test feeds a table of command lines to the same static scan and compares the
 * fields of the result, one group of switches per test. Matching is case sensitive and finds a
 * switch inside a longer word too, so new switch names must not contain an existing one by
 * accident.
 */
#include "platform/main/TStartUpSwitches.h"

#include <gtest/gtest.h>

namespace Velt {
namespace {

TEST(TStartUpSwitchesTest, SwitchesAreFoundAnywhereAsPlainSubstrings)
{
    struct TCase {
        const char* commandLine;
        bool allowMultipleIn;
        bool embedded;
        unsigned long hostWindow;
        bool cheat;
        bool allowMultiple;
        bool testHost;
    };
    // The window number is read as hexadecimal in either letter case: "1f2e" gives 0x1f2e and
    // "ABC" gives 0xabc. The switch alone marks the run as embedded and allows multiple instances,
    // even when no digits follow and the number stays 0. An allowance passed in by the caller is
    // kept without any switch.
    const TCase cases[] = {
        {"game", false, false, 0, false, false, false},
        {"game", true, false, 0, false, true, false},
        {"game --multiple", false, false, 0, false, true, false},
        {"game --multiplex", false, false, 0, false, true, false},
        {"game --MULTIPLE", false, false, 0, false, false, false},
        {"game -wnd=1f2e", false, true, 0x1f2e, false, true, false},
        {"game /x-wnd=ABC", false, true, 0xabc, false, true, false}, // inside another argument
        {"game -wnd=", false, true, 0, false, true, false},
        {"game -wnd=zz", false, true, 0, false, true, false},
        {"game --cheat", false, false, 0, true, false, false},
        {"game --cheatcode=x", false, false, 0, true, false, false},
        {"game --axtest", false, false, 0, false, false, true},
        {nullptr, false, false, 0, false, false, false},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.commandLine != nullptr ? row.commandLine : "(null)");
        const TStartUpSwitches switches = TStartUpSwitches::Scan(row.commandLine, row.allowMultipleIn);
        EXPECT_EQ(row.embedded, switches.embedded);
        EXPECT_EQ(row.hostWindow, switches.hostWindow);
        EXPECT_EQ(row.cheat, switches.cheat);
        EXPECT_EQ(row.allowMultiple, switches.allowMultiple);
        EXPECT_EQ(row.testHost, switches.testHost);
    }
}

TEST(TStartUpSwitchesTest, PortalSwitchesAndTheHostSocket)
{
    struct TCase {
        const char* commandLine;
        bool qir;
        bool vandu;
        bool uvo;
        const char* socket;
    };
    // "-pq=" selects the same portal as "-qir", but needs its equals sign: "-pq" at the end of the
    // line selects nothing. The socket path ends at the next space, and a socket switch by itself
    // selects no portal.
    const TCase cases[] = {
        {"game", false, false, false, ""},
        {"game -qir", true, false, false, ""},
        {"game -vandu -uvo", false, true, true, ""},
        {"game -QIR", false, false, false, ""},
        {"game -qir -portalsocket=/tmp/host.sock -pq=1", true, false, false, "/tmp/host.sock"},
        {"game -pq=1", true, false, false, ""},
        {"game -vandu x-pq=", true, true, false, ""}, // inside another argument
        {"game -PQ=1 -pq", false, false, false, ""},
        {"game -portalsocket=", false, false, false, ""},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.commandLine);
        const TStartUpSwitches switches = TStartUpSwitches::Scan(row.commandLine, false);
        EXPECT_EQ(row.qir, switches.qirPortal);
        EXPECT_EQ(row.vandu, switches.vanduPortal);
        EXPECT_EQ(row.uvo, switches.uvoPortal);
        // Compares the characters; comparing the two pointers would test addresses instead.
        EXPECT_STREQ(row.socket, switches.portalSocket.c_str());
    }
}

TEST(TStartUpSwitchesTest, ASeedOfDecimalDigitsBelowTwoToThe32MakesARepeatableRun)
{
    struct TCase {
        const char* commandLine;
        bool repeatable;
        std::uint32_t seed;
    };
    // The largest seed is 4294967295, or 2^32 - 1; one more is refused and does not wrap round to
    // 0. The whole value up to the space must be decimal digits, so "12a" is refused and not read
    // as 12. A refused seed also leaves 0 in the field, so only the repeatable flag tells it from
    // a real seed of 0.
    const TCase cases[] = {
        {"game", false, 0},
        {"game --seed=0", true, 0},
        {"game --seed=1234 --script=a.txt", true, 1234},
        {"game --seed=4294967295", true, 4294967295u},
        {"game --seed=4294967296", false, 0},
        {"game --seed=99999999999", false, 0},
        {"game --seed=", false, 0},
        {"game --seed=-1", false, 0},
        {"game --seed=12a", false, 0},
        {"game --seed=0x10", false, 0},
        {nullptr, false, 0},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.commandLine != nullptr ? row.commandLine : "(null)");
        const TStartUpSwitches switches = TStartUpSwitches::Scan(row.commandLine, false);
        EXPECT_EQ(row.repeatable, switches.repeatable);
        EXPECT_EQ(row.seed, switches.seed);
    }
}

} // namespace
} // namespace Velt
