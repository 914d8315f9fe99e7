/*
 * Pins down when a start of the program asks for glibc's large heap pages through a restart, and
 * with which tunables string. The first test covers how the setting is joined to a caller's
 * tunables; the second feeds whole sets of start facts to the decision built on top of that; the
 * third reads the facts of the running test program itself. In the first two an empty result means
 * that no restart takes place. Most rows of the second test guard against a restart that would
 * repeat or be pointless.
 */
#include "platform/main/TLargePageRestart.h"

#include <gtest/gtest.h>

#include <string>

namespace Velt {
namespace {

using TFacts = TLargePageRestart::TFacts;

TEST(TLargePageRestartTest, LargePagesAreAddedToTheTunablesUnlessTheHeapsPagesAreAlreadyChosen)
{
    struct Case {
        const char* current;
        const char* expected;
    };
    // A null and an empty value both give the bare setting, so no stray colon leads the list,
    // while an existing list gets it appended after a colon. Any value already given for this
    // tunable, 1 or 0, yields the empty string.
    const Case cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=1", ""},
        // A caller who turned large pages off keeps that, and no start loops.
        {"glibc.malloc.hugetlb=0", ""},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TLargePageRestart::TunablesWithLargePages(c.current), c.expected)
            << "tunables \"" << (c.current != nullptr ? c.current : "(none)") << "\"";
    }
}

TEST(TLargePageRestartTest, RestartsOnlyWhereTheLibraryHonoursTheTunableAndTheSameProgramStartsAgain)
{
    const char* valgrind = "/usr/libexec/valgrind/vgpreload_core-amd64-linux.so:"
                           "/usr/libexec/valgrind/vgpreload_memcheck-amd64-linux.so";
    struct Case {
        const char* name;
        TFacts facts;
        const char* expected;
    };
    // Each row starts from default facts and changes at most one, so an empty result can be put
    // down to that fact alone. This relies on the defaults leading to a restart, which the first
    // row checks.
    const auto facts = [](auto change) {
        TFacts plain;
        change(plain);
        return plain;
    };
    const Case cases[] = {
        {"a plain start", facts([](TFacts&) {}), "glibc.malloc.hugetlb=1"},
        {"other tunables", facts([](TFacts& f) { f.tunables = "glibc.malloc.arena_max=2"; }),
            "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        {"a preloaded object of another tool", facts([](TFacts& f) { f.preload = "libgamemodeauto.so.0"; }),
            "glibc.malloc.hugetlb=1"},
        // The library drops the tunables of a set-group-ID program: the new start would
        // never see them and start again for ever.
        {"a secure program", facts([](TFacts& f) { f.secure = true; }), ""},
        {"started through the dynamic loader", facts([](TFacts& f) { f.runsProgramFile = false; }), ""},
        {"under valgrind", facts([valgrind](TFacts& f) { f.preload = valgrind; }), ""},
        {"the tunable already asked for", facts([](TFacts& f) { f.tunables = "glibc.malloc.hugetlb=1"; }), ""},
        {"large pages turned off", facts([](TFacts& f) { f.tunables = "glibc.malloc.hugetlb=0"; }), ""},
        // The restarted start of a secure program, whose tunables the library dropped.
        {"the restart itself, tunables dropped", facts([](TFacts& f) { f.restartMark = "sudsby"; }), ""},
        {"the restart itself, first start unnamed", facts([](TFacts& f) { f.restartMark = ""; }), ""},
        {"a kernel without large pages", facts([](TFacts& f) { f.kernelGivesLargePages = false; }), ""},
        {"no arguments", facts([](TFacts& f) { f.hasArguments = false; }), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TLargePageRestart::RestartTunables(c.facts), c.expected) << c.name;
    }
}

TEST(TLargePageRestartTest, ATestProgramStartedDirectlyRunsItsOwnFile)
{
    // The argument list has the shape main receives: writable strings and a closing null pointer.
    // A string literal could not be used for the name.
    char name[] = "test";
    char* argv[] = {name, nullptr};
    const TFacts facts = TLargePageRestart::ReadFacts(argv);
    EXPECT_TRUE(facts.runsProgramFile);
    EXPECT_TRUE(facts.hasArguments);
    EXPECT_FALSE(facts.secure);
}

} // namespace
} // namespace Velt
