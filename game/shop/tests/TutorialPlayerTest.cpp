/*
 * Checks how a script of text lines is loaded, held and stopped by the player of the shop's
 * tutorials. Each test writes small scripts into the fixture's files and loads them; loading
 * appends lines to a queue, and a tutorial counts as running while that queue holds lines. The
 * wait flags and the pointer results are then read against that state: a wait holds the script
 * just while lines are queued, and the pointer passes to the owner just while none are. Most
 * checks read the state straight after a load or a change of flags, so the order of calls within a
 * test matters.
 */
#include "ShopFixture.h"

#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/world/MouseObject.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with an empty queue
// and no waits left by another.
class TutorialPlayerTest : public ShopTest::ShopFixture {
protected:
    // Copies the pending lines into standard strings, so a test can compare the whole queue, its
    // order included, in one expectation.
    std::vector<std::string> Queue() const
    {
        std::vector<std::string> lines;
        for (const TString& line : tutorial.GetQueue()) {
            lines.push_back(line.c_str());
        }
        return lines;
    }

    TutorialPlayer tutorial;
};

TEST_F(TutorialPlayerTest, LoadingQueuesTheNonEmptyLinesAfterThosePending)
{
    // The script is split at the newline alone: the blank line is dropped, while the carriage
    // return before the last newline stays, so the second queued line is "Arrow 10 20\r".
    AddFile("tutorials/first.tut", "Say hello\n\nArrow 10 20\r\n");
    AddFile("tutorials/second.tut", "Wait\n");
    EXPECT_FALSE(tutorial.IsRunning());
    tutorial.Load("tutorials/first.tut");
    tutorial.Load("tutorials/missing.tut");
    tutorial.Load("tutorials/second.tut");
    EXPECT_EQ(Queue(), (std::vector<std::string>{"Say hello", "Arrow 10 20\r", "Wait"}));
    EXPECT_TRUE(tutorial.IsRunning());

    tutorial.Stop();
    EXPECT_FALSE(tutorial.IsRunning());
}

// A missing tutorial, an empty one and lines that are no command are no fault of the player's
// and write nothing to the log: the missing or empty file queues nothing, the lines not
// understood are queued and do nothing when they run.
TEST_F(TutorialPlayerTest, AMissingEmptyOrUnknownTutorialWritesNoWarning)
{
    std::string random(600, '\0');
    // A fixed start value gives the same bytes on every run, so a failure can be repeated.
    // Unsigned arithmetic wraps by definition, and the top eight bits of each state become the
    // byte: the first state is 3310558080, which gives 197.
    unsigned state = 3;
    for (char& byte : random) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    const std::string good = "# the host says hello\nSetTitle welcome\nSetText hi\n";
    AddFile("tutorials/blank.tut", "\n\n\n");
    AddFile("tutorials/good.tut", good);
    AddFile("tutorials/random.tut", random);
    AddFile("tutorials/zeroed.tut", std::string(good.size(), '\0'));
    AddFile("tutorials/unknown.tut", "SetTitle welcome\nSay hi\nSetText hi\nWave\n");
    // The flag tells whether the tutorial runs straight after loading, before any tick has
    // consumed a line.
    struct Case {
        const char* file;
        bool queues;
    };
    const Case cases[] = {
        {"tutorials/missing.tut", false},
        {"tutorials/blank.tut", false},
        {"tutorials/good.tut", true},
        {"tutorials/random.tut", true},
        {"tutorials/zeroed.tut", true},
        {"tutorials/unknown.tut", true},
    };
    for (const Case& c : cases) {
        // Drops what was logged before this case, so a warning found below belongs to this file.
        log.Take();
        tutorial.Load(c.file);
        EXPECT_EQ(tutorial.IsRunning(), c.queues) << c.file;
        // Ten ticks at most, since a script may stop at a wait and never run out by itself.
        for (int tick = 0; tick < 10 && tutorial.IsRunning(); ++tick) {
            tutorial.Update(0.02f);
        }
        for (const std::string& line : log.Take()) {
            EXPECT_EQ(line.find("Warning:"), std::string::npos) << c.file << ": " << line;
        }
        // Loading appends, so lines left over here would run in the next case.
        tutorial.Stop();
    }
}

TEST_F(TutorialPlayerTest, WithTutorialsSwitchedOffOnlyTheAlwaysShownOnesLoad)
{
    Record().ShowTutorials = false;
    AddFile("tutorials/skunk_tut.tut", "Skunk\n");
    AddFile("tutorials/coffee_tut.tut", "Coffee\n");
    tutorial.Load("tutorials/coffee_tut.tut");
    // The file layer finds the file in any case; the list compares exactly.
    tutorial.Load("tutorials/Skunk_tut.tut");
    // The single "Skunk" expected below also shows that the capitalised name before it queued
    // nothing, or the line would stand there twice.
    tutorial.Load("tutorials/skunk_tut.tut");
    EXPECT_EQ(Queue(), (std::vector<std::string>{"Skunk"}));
}

TEST_F(TutorialPlayerTest, WaitsHoldTheScriptAndFreezeTheShopByTheirKind)
{
    // Nothing ticks the player in this test, so these lines stay queued and the flags alone decide
    // each result.
    AddFile("tutorials/one.tut", "a\nb\n");
    struct Case {
        const char* what;
        TutorialPlayer::Waits waits;
        bool waiting;
        bool frozen;
    };
    TutorialPlayer::Waits pause;
    pause.pauseGame = true;
    TutorialPlayer::Waits click;
    click.click = true;
    TutorialPlayer::Waits clickWhileStationWorks = click;
    clickWhileStationWorks.stationDone = true;
    TutorialPlayer::Waits pauseWhileCustomerComes = pause;
    pauseWhileCustomerComes.catPickedUp = true;
    TutorialPlayer::Waits interaction;
    interaction.interaction = true;
    const Case cases[] = {
        {"nothing", {}, false, false},
        {"pause alone does not hold the script", pause, false, true},
        {"click", click, true, true},
        {"a station's job lifts the freeze", clickWhileStationWorks, true, false},
        {"a customer's collection lifts the freeze", pauseWhileCustomerComes, true, false},
        {"an interaction without targets does not hold", interaction, false, false},
    };
    tutorial.Load("tutorials/one.tut");
    // Each call has to replace the whole set of flags: the last case expects no wait although
    // earlier ones set a click.
    for (const Case& c : cases) {
        tutorial.SetWaits(c.waits);
        EXPECT_EQ(tutorial.IsWaiting(), c.waiting) << c.what;
        EXPECT_EQ(tutorial.IsGameFrozen(), c.frozen) << c.what;
    }

    // With a target in the overlay the interaction holds the script.
    tutorial.SetWaits(interaction);
    tutorial.GetOverlayRegistry().Add("cat_0", 2, std::make_shared<MouseObject>());
    EXPECT_TRUE(tutorial.IsWaitingForInteraction());
    EXPECT_TRUE(tutorial.IsWaiting());

    TutorialPlayer::Waits clickAndDown = click;
    clickAndDown.interactOnDown = true;
    tutorial.SetWaits(clickAndDown);
    EXPECT_TRUE(tutorial.IsWaitingForClickAndDown());
    tutorial.ClearStationDoneWait();
    tutorial.ClearCatPickedUpWait();

    // Without lines nothing holds, whatever the flags say.
    tutorial.Stop();
    tutorial.SetWaits(click);
    EXPECT_FALSE(tutorial.IsWaiting());
}

TEST_F(TutorialPlayerTest, WhileIdleThePointerReachesTheOwnerAndThePauseButtonJoinsTheOverlay)
{
    MouseObjectRegistry owner;
    auto pause = std::make_shared<SpriteButton>();
    owner.Add("Pause", 2, pause);
    // Attached before any script is loaded; the overlay must then hold the very same button object
    // as the owner, not a copy.
    tutorial.AttachToWindow(&owner);
    EXPECT_EQ(tutorial.GetOverlayRegistry().Get("Pause").lock(), pause);
    EXPECT_TRUE(tutorial.OnMouseDown(10, 10));
    EXPECT_TRUE(tutorial.OnClick(10, 10));

    AddFile("tutorials/one.tut", "a\n");
    tutorial.Load("tutorials/one.tut");
    // One queued line is enough to turn both results round, with no tick run and no wait set.
    EXPECT_FALSE(tutorial.OnMouseDown(10, 10));
    EXPECT_FALSE(tutorial.OnClick(10, 10));

    // An owner without a pause button registers nothing.
    TutorialPlayer shop;
    MouseObjectRegistry empty;
    shop.AttachToWindow(&empty);
    EXPECT_FALSE(shop.GetOverlayRegistry().HoldsAnyObject());
}

} // namespace
