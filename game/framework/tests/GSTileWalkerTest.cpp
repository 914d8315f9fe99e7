/*
 * Drives a GSTileWalker through queued steps and timed animations by calling Update with chosen
 * time steps, then checks tile, sprite position, facing, frame and messages. A step claims its
 * target tile when it begins, and the sprite catches up at the walker's speed. An occupied target
 * makes the walker drop its path and wait, while a queued animation holds back the steps behind
 * it. The fixture's grid has 50 units between tiles and the walker covers 100 a second, so a
 * straight step takes half a second.
 */
#include "AnimationStripFixture.h"
#include "FloorFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/GSTileWalker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;
using namespace FloorTest;

namespace {

// Keeps the messages it receives.
class RecordingWalker : public GSTileWalker {
public:
    void HandleMessage(TString message) override { messages.emplace_back(message.c_str()); }
    std::vector<std::string> messages;
};

class GSTileWalkerTest : public AnimationStripTest {
protected:
    GSTileWalkerTest()
    {
        // Tiles 50 units apart along both axes.
        grid->SetShape(TVec2(0.0f, 0.0f), TVec2(50.0f, 0.0f), TVec2(0.0f, 50.0f));
        grid->SetSize(5, 5);
        manager.AddGrid(grid);
        walker->SetGroup(1);
        walker->SetSpeed(100.0f);
        // Tile (1, 1) puts the sprite at (50, 50), the starting point of the slides below.
        walker->SetTile(grid, 1, 1);
    }

    PathStep Step(int x, int y) const
    {
        // Fields not set here keep the defaults of PathStep. Tests that need a turn or a wait fill
        // them in on the returned copy.
        PathStep step;
        step.floor = grid;
        step.x = x;
        step.y = y;
        return step;
    }

    std::shared_ptr<RecordingWalker> WalkerAt(int group, int x, int y)
    {
        auto other = std::make_shared<RecordingWalker>();
        other->SetGroup(group);
        other->SetTile(grid, x, y);
        return other;
    }

    // A one-second animation of four frames at two frames a second that sends "Groomed" to
    // the target when it has played.
    WalkAnimEntry GroomingAnimation(const std::shared_ptr<RecordingWalker>& target)
    {
        WalkAnimEntry entry;
        entry.animation = Strip(4);
        entry.frameRate = 2.0f;
        // Shorter than the strip, which would need 2 s for four frames at this rate. Playback is
        // therefore cut off by the length and reaches frame 2 at 1.0 s.
        entry.length = 1.0f;
        entry.message = "Groomed";
        entry.target = target;
        return entry;
    }

    FloorGridManager manager;
    std::shared_ptr<FloorGrid> grid = std::make_shared<FloorGrid>();
    std::shared_ptr<RecordingWalker> walker = std::make_shared<RecordingWalker>();
};

TEST_F(GSTileWalkerTest, AStepSlidesTheSpriteAtTheWalkersVelocity)
{
    walker->QueueStep(Step(2, 1));
    // A zero time step begins the queued step without moving the sprite, so the starting state can
    // be checked by itself.
    walker->Update(0.0f);
    EXPECT_FLOAT_EQ(walker->GetStepDuration(), 0.5f);
    // The target tile is claimed as the walker sets out.
    EXPECT_EQ(walker->GetTile(), TileRef(grid, 2, 1));
    EXPECT_EQ(walker->GetSpritePosition(), TVec2(50.0f, 50.0f));
    walker->Update(0.25f);
    // 0.25 s at 100 units a second is 25 units: x goes from 50 to 75.
    EXPECT_EQ(walker->GetSpritePosition(), TVec2(75.0f, 50.0f));
    EXPECT_FLOAT_EQ(walker->GetWalkDistance(), 25.0f);
    walker->Update(0.25f);
    EXPECT_EQ(walker->GetSpritePosition(), TVec2(100.0f, 50.0f));
    EXPECT_TRUE(walker->IsIdle());
    // On arrival the walker is idle but has not turned yet. The standing facing comes with the
    // next update.
    walker->Update(0.02f);
    EXPECT_EQ(walker->GetFacing(), GSTileWalker::kStandingFacing);
}

TEST_F(GSTileWalkerTest, TheFacingEndsAsTheDirectionOfTravel)
{
    struct Case {
        // Target tile; the mover starts from (1, 1), so (0, 2) is one left and one down. The
        // facing follows from that difference alone, whatever turn the step carries.
        int x, y;
        bool relative;
        int turn;
        int facing;
    };
    const Case table[] = {
        {2, 1, true, 2, 2},  // right, whatever the turn said
        {1, 0, false, 3, 0}, // up
        {0, 2, false, 0, 5}, // down-left
        {1, 1, true, 1, 4},  // onto its own tile: standing
    };
    for (const Case& c : table) {
        // The fixture's walker stands on (1, 1) as well. Group 4 keeps the two from blocking each
        // other, even in the row where the mover steps onto its own tile.
        const auto mover = WalkerAt(4, 1, 1);
        PathStep step = Step(c.x, c.y);
        step.relativeTurn = c.relative;
        step.turn = c.turn;
        mover->QueueStep(step);
        EXPECT_TRUE(mover->BeginNextStep());
        EXPECT_EQ(mover->GetFacing(), c.facing) << c.x << "," << c.y;
        EXPECT_EQ(mover->GetWalkDistance(), 0.0f);
        grid->RemoveActor(mover);
    }
}

TEST_F(GSTileWalkerTest, OccupantsBlockTheStepByGroup)
{
    // Blocking depends on the pair and is not symmetric for all pairs of groups: 0 is stopped by 1
    // and 1 by 0, but 2 is stopped by another 2 while 3 is not stopped by another 3.
    struct Case {
        int walkerGroup;
        int occupantGroup;
        bool blocked;
    };
    const Case table[] = {
        {1, 0, true}, {1, 2, false}, {2, 2, true}, {2, 1, false}, {0, 1, true}, {4, 0, false}, {3, 3, false}};
    for (const Case& c : table) {
        const auto mover = WalkerAt(c.walkerGroup, 0, 0);
        const auto occupant = WalkerAt(c.occupantGroup, 1, 0);
        PathStep step = Step(1, 0);
        mover->QueueStep(step);
        EXPECT_EQ(mover->BeginNextStep(), !c.blocked) << c.walkerGroup << " onto " << c.occupantGroup;
        // Both leave the grid so that the next row finds (0, 0) and (1, 0) empty.
        grid->RemoveActor(mover);
        grid->RemoveActor(occupant);
    }
}

TEST_F(GSTileWalkerTest, ABlockedWalkerAsksTheOthersToMoveAndWaits)
{
    const auto employee = WalkerAt(2, 2, 1);
    const auto counter = std::make_shared<GSTileActor>();
    // Group 0 is what stops the walker, which is of group 1. The employee of group 2 would not
    // block it, yet is asked to move because it stands on the blocked tile.
    counter->SetGroup(0);
    counter->SetTile(grid, 2, 1);
    walker->QueueStep(Step(2, 1));
    walker->QueueStep(Step(3, 1));
    walker->Update(0.02f);
    EXPECT_EQ(employee->messages, std::vector<std::string>{"move"});
    // Both queued steps are dropped, including the one to (3, 1). In their place comes a short
    // wait on the walker's own tile, so the route has to be planned again.
    ASSERT_EQ(walker->GetPath().size(), 1u);
    EXPECT_EQ(walker->GetPath().front().x, 1);
    EXPECT_EQ(walker->GetPath().front().y, 1);
    EXPECT_FLOAT_EQ(walker->GetPath().front().wait, 0.1f);
    EXPECT_EQ(walker->GetTile(), TileRef(grid, 1, 1));

    // Steps to tiles that do not exist, or onto no grid, are blocked the same way.
    walker->ClearPath();
    walker->QueueStep(Step(9, 9));
    EXPECT_FALSE(walker->BeginNextStep());
    walker->ClearPath();
    // A default step has no floor, so there is no tile to look up and the step cannot begin.
    walker->QueueStep(PathStep());
    EXPECT_FALSE(walker->BeginNextStep());
}

TEST_F(GSTileWalkerTest, AWaitOnTheOwnTileHoldsBackTheNextStep)
{
    PathStep wait = Step(1, 1);
    wait.wait = 2.0f;
    walker->QueueStep(wait);
    walker->QueueStep(Step(2, 1));
    // Begins the wait without using up time. Nine updates of 0.2 s then make 1.8 s, still short of
    // the 2 s.
    walker->Update(0.0f);
    for (int i = 0; i < 9; ++i) {
        walker->Update(0.2f);
        EXPECT_EQ(walker->GetFacing(), GSTileWalker::kStandingFacing);
        EXPECT_EQ(walker->GetTile(), TileRef(grid, 1, 1));
    }
    // 2.05 s in total: the wait ends and the step to (2, 1) begins within the same update, so tile
    // and facing have both changed already.
    walker->Update(0.25f);
    EXPECT_EQ(walker->GetTile(), TileRef(grid, 2, 1));
    EXPECT_EQ(walker->GetFacing(), 2);
}

TEST_F(GSTileWalkerTest, ATimedAnimationHoldsTheWalkerAndSendsItsMessageOnce)
{
    const auto target = WalkerAt(4, 4, 4);
    const WalkAnimEntry entry = GroomingAnimation(target);
    walker->QueueAnimation(entry);
    walker->QueueStep(Step(2, 1));
    // The texture is in place before the first Update, so queueing onto an empty queue starts the
    // animation at once.
    EXPECT_EQ(walker->GetSprite()->GetTexture(), entry.animation);
    for (int i = 0; i < 5; ++i) {
        walker->Update(0.2f);
    }
    // 1.0 s played: not yet past the length.
    EXPECT_TRUE(target->messages.empty());
    EXPECT_EQ(walker->GetSprite()->GetFrame(), 2);
    EXPECT_EQ(walker->GetTile(), TileRef(grid, 1, 1));
    // The first of these passes the length of 1 s. Two updates are enough to send the message,
    // empty the queue and set out on the step that was held back.
    walker->Update(0.2f);
    walker->Update(0.2f);
    EXPECT_EQ(target->messages, std::vector<std::string>{"Groomed"});
    EXPECT_TRUE(walker->GetAnimationQueue().empty());
    EXPECT_EQ(walker->GetTile(), TileRef(grid, 2, 1));
}

TEST_F(GSTileWalkerTest, ClearedAnimationsSendNoMessageAndReleaseTheWalker)
{
    const auto target = WalkerAt(4, 4, 4);
    const WalkAnimEntry entry = GroomingAnimation(target);
    walker->QueueAnimation(entry);
    walker->QueueAnimation(entry);
    walker->QueueStep(Step(2, 1));
    walker->Update(0.5f);
    // Clearing in the middle of the first entry drops the second too. The 5 s that follow would be
    // enough for both animations and the step, so a message left over would show up.
    walker->ClearAnimationQueue();
    EXPECT_TRUE(walker->GetAnimationQueue().empty());
    for (int i = 0; i < 10; ++i) {
        walker->Update(0.5f);
    }
    EXPECT_TRUE(target->messages.empty());
    EXPECT_EQ(walker->GetTile(), TileRef(grid, 2, 1));
}

TEST_F(GSTileWalkerTest, TheWalkFrameFollowsDistanceFacingSlotsAndMirror)
{
    const auto upRight = Strip(4);
    const auto down = Strip(3);
    // Strip slots are not numbered like facings: facing 1 shows the strip set under 5, and the
    // standing facing shows the one set under 1.
    walker->SetWalkAnimation(5, upRight);
    walker->SetWalkAnimation(1, down);
    // At 0.1 frames per unit, 35 units walked give 3.5, which is cut down to frame 3.
    walker->SetWalkRate(4, 0.1f, true);
    walker->QueueStep(Step(2, 0));
    walker->Update(0.0f);
    ASSERT_EQ(walker->GetFacing(), 1);
    // 70.7 units per step; 35 walked give frame 3 of 4.
    walker->Update(35.0f / 100.0f);
    EXPECT_EQ(walker->GetSprite()->GetTexture(), upRight);
    EXPECT_EQ(walker->GetSprite()->GetFrame(), 3);
    EXPECT_NE(walker->GetSprite()->GetSpec().flags & TDrawSpec::kFlipHorizontal, 0u);
    // Far longer than the 0.7 s the diagonal takes, so the step ends here. The short update after
    // it switches to standing.
    walker->Update(10.0f);
    walker->Update(0.02f);
    // Standing: frame 0 of the down animation, not mirrored.
    EXPECT_EQ(walker->GetSprite()->GetTexture(), down);
    EXPECT_EQ(walker->GetSprite()->GetFrame(), 0);
    EXPECT_EQ(walker->GetSprite()->GetSpec().flags & TDrawSpec::kFlipHorizontal, 0u);
}

TEST_F(GSTileWalkerTest, TheWalkerBlockReadsBackTheTileActorBlockAndVelocity)
{
    walker->SetSpeed(80.0f);
    WordList words;
    walker->Save(words);
    const std::vector<std::string> written = Texts(words);
    EXPECT_EQ(written.front(), "tilewalker");
    // The walker adds its velocity and an end behind the nested tile actor block, so the last
    // three words are its own.
    const std::vector<std::string> tail(written.end() - 3, written.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"velocity", "80.000000", "end"}));
    const auto copy = std::make_shared<GSTileWalker>();
    copy->Load(words);
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(copy->GetSpeed(), 80.0f);
    // The tile is found through the grid number in the nested block, which needs the manager to
    // hold that grid while loading.
    EXPECT_EQ(copy->GetTile(), TileRef(grid, 1, 1));
    EXPECT_EQ(copy->GetGroup(), 1);

    // The list ends inside the nested block, right where the group's number should be. Both
    // readers have to stop at the end of the words.
    WordList cut = Words({"tilewalker", "tileactor", "group"});
    copy->Load(cut);
    EXPECT_TRUE(cut.empty());
}

TEST_F(GSTileWalkerTest, OnlyWalkersCastToWalkers)
{
    const auto actor = std::make_shared<GSTileActor>();
    // The cast takes a raw pointer and gives a shared_ptr that compares equal to the owner's. An
    // actor of another kind and a null pointer both give null.
    EXPECT_EQ(GSTileWalker::CastToGSTileWalker(walker.get()), walker);
    EXPECT_EQ(GSTileWalker::CastToGSTileWalker(actor.get()), nullptr);
    EXPECT_EQ(GSTileWalker::CastToGSTileWalker(nullptr), nullptr);
}

} // namespace
