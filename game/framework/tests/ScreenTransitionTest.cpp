/*
 * Drives a ScreenTransition through time and checks its panel, sparkles, falling stars and drawn
 * frames on an 800 by 600 screen. Start picks a type and duration, Update moves the time on and
 * changes the particles, and Draw paints the state reached. Even types from 0 to 10 cover the
 * screen, and the odd type after each uncovers it. DrawnCalls records one frame, which
 * DrewBlackScreen then examines, so the two must be called in that order.
 */
#include "game/framework/effects/ScreenTransition.h"

#include "core/foundation/TColor32.h"
#include "core/foundation/TRand15.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TVertexArray.h"

#include "GameFixture.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

using namespace Velt;

namespace {

class ScreenTransitionTest : public GameTest::GameFixture {
protected:
    ScreenTransitionTest()
    {
        sparkle = TTexture::CreateBlank(8, 8, true, 0);
        // Without at least one texture no sparkles or stars are made, and the particle tests would
        // have nothing to look at.
        transition.SetTextures({sparkle});
    }

    // The panel's extent along the wipe's axis.
    std::pair<float, float> PanelSpan(bool horizontal) const
    {
        // Corner 1 differs from corner 0 in x and corner 2 differs from it in y, so these pairs
        // give the width and the height.
        const TVec3* panel = transition.GetPanel();
        return horizontal ? std::make_pair(panel[0].x, panel[1].x) : std::make_pair(panel[0].y, panel[2].y);
    }

    // Draws the transition in one frame's 2D block; the device calls of that frame.
    std::vector<std::string> DrawnCalls()
    {
        TRenderer& renderer = *TRenderer::GetInstance();
        // Drops the calls of earlier frames, so the record afterwards holds this frame alone.
        device.ClearRecord();
        EXPECT_TRUE(renderer.BeginDraw());
        EXPECT_TRUE(renderer.Begin2d());
        transition.Draw();
        renderer.End2d();
        renderer.EndDraw(true);
        return device.GetCalls();
    }

    // The frame was one opaque black quad over the whole screen.
    bool DrewBlackScreen() const
    {
        // Exactly one draw is asked for, so a black screen with sparkles or stars drawn over it
        // does not count.
        if (device.GetDraws().size() != 1) {
            return false;
        }
        const std::vector<uint8_t>& bytes = device.GetDraws()[0].vertices;
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (std::size_t at = 0; at + sizeof(TSpriteVertex) <= bytes.size(); at += sizeof(TSpriteVertex)) {
            TSpriteVertex vertex;
            // Copied out because the record is a plain byte array, which need not be aligned for a
            // vertex.
            std::memcpy(&vertex, bytes.data() + at, sizeof(vertex));
            if (vertex.color.GetValue() != 0xFF000000u) {
                return false;
            }
            left = std::min(left, vertex.x);
            top = std::min(top, vertex.y);
            right = std::max(right, vertex.x);
            bottom = std::max(bottom, vertex.y);
        }
        // Half a pixel of slack on each side allows for a pixel-centre offset. With no vertices
        // the starting extremes remain and the result is false.
        return left <= 0.5f && top <= 0.5f && right >= 799.5f && bottom >= 599.5f;
    }

    void RunToTheEnd()
    {
        // The limit of 100 steps, ten seconds in all, keeps a transition that never finishes from
        // hanging the test.
        for (int i = 0; i < 100 && !transition.IsFinished(); ++i) {
            transition.Update(0.1f);
        }
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(transition.IsFinished());
    }

    std::shared_ptr<TTexture> sparkle;
    ScreenTransition transition;
};

TEST_F(ScreenTransitionTest, APanelWipesAcrossTheScreenAsItsTypeSays)
{
    // Positions at half the duration. For type 2 the line has moved from 800 to 800 - 1200 * 0.5 =
    // 200, and the panel's leading edge follows 400 behind at 600. Vertical wipes do the same with
    // 900 over the height: type 6 has its line at 600 - 450 = 150 and its panel at 450.
    const struct {
        int type;
        bool horizontal;
        float lo;
        float hi;
        float line;
    } halfway[] = {
        {2, true, 600, 1400, 200},
        {3, true, -600, 200, 200},
        {4, true, -600, 200, 600},
        {5, true, 600, 1400, 600},
        {6, false, 450, 1050, 150},
        {7, false, -450, 150, 150},
        {8, false, -450, 150, 450},
        {9, false, 450, 1050, 450},
        {10, false, -450, 150, 0},
        {11, false, 450, 1050, 0},
    };
    for (const auto& c : halfway) {
        transition.Start(c.type, 2.0f);
        transition.Update(1.0f);
        const std::pair<float, float> span = PanelSpan(c.horizontal);
        EXPECT_FLOAT_EQ(c.lo, span.first) << c.type;
        EXPECT_FLOAT_EQ(c.hi, span.second) << c.type;
        // Types 10 and 11 bring stars instead of a sparkle line, so their 0 in the table is not
        // compared.
        if (c.type < 10) {
            EXPECT_FLOAT_EQ(c.line, transition.GetLinePosition()) << c.type;
        }
        const TVec3* panel = transition.GetPanel();
        EXPECT_EQ(1.0f, panel[0].z);
        // The other axis is always covered whole.
        EXPECT_FLOAT_EQ(c.horizontal ? 600.0f : 800.0f, c.horizontal ? panel[2].y : panel[1].x) << c.type;
        // Goes far past the end. Time stops at the duration, so the panel rests at its final place
        // instead of running on.
        transition.Update(5.0f);
        const std::pair<float, float> end = PanelSpan(c.horizontal);
        // A cover must end exactly on the screen, while an uncover only has to be wholly off it,
        // on either side.
        if (c.type % 2 == 0) {
            EXPECT_FLOAT_EQ(0.0f, end.first) << c.type;
            EXPECT_FLOAT_EQ(c.horizontal ? 800.0f : 600.0f, end.second) << c.type;
        } else {
            EXPECT_TRUE(end.second <= 0.0f || end.first >= (c.horizontal ? 800.0f : 600.0f)) << c.type;
        }
    }
}

TEST_F(ScreenTransitionTest, FadesDarkenAndLightenWithTime)
{
    transition.Start(0, 2.0f);
    transition.Update(0.5f);
    // The cover's alpha is time over duration, 0.5 / 2 = 0.25, and the uncover's is 1 minus that.
    EXPECT_FLOAT_EQ(0.25f, transition.GetOverlayColor().a);
    transition.Start(1, 2.0f);
    transition.Update(0.5f);
    EXPECT_FLOAT_EQ(0.75f, transition.GetOverlayColor().a);
    // A step back beyond the start is held at 0 instead of giving a negative time.
    transition.Update(-10.0f);
    EXPECT_EQ(0.0f, transition.GetTime());
}

TEST_F(ScreenTransitionTest, TheSparkleLineBurstsAtEachColumnItPasses)
{
    transition.Start(2, 1.0f);
    EXPECT_TRUE(transition.GetParticles().empty());
    // An update of no length moves the line over no column, so the one at the starting edge must
    // not burst.
    transition.Update(0.0f);
    EXPECT_TRUE(transition.GetParticles().empty());

    // From x = 800 to x = 680: column 700, the eighth (odd), bursts at three heights.
    transition.Update(0.1f);
    const std::vector<TransitionParticle>& first = transition.GetParticles();
    ASSERT_EQ(3u, first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_FLOAT_EQ(700.0f, first[i].spec.transform.m[2].x);
        EXPECT_FLOAT_EQ(100.0f + 200.0f * float(i), first[i].spec.transform.m[2].y);
        // The line moves 1200 a second, so it crossed column 700 after 100 / 1200 s, about 0.083.
        // The sparkles are therefore already 0.017 s old, not new at the end of the update.
        EXPECT_NEAR(0.1f - 100.0f / 1200.0f, first[i].age, 1e-5f);
        EXPECT_EQ(1.0f, first[i].spec.alpha);
        EXPECT_EQ(sparkle, first[i].texture);
    }
}

TEST_F(ScreenTransitionTest, ALongUpdateBurstsEveryPassedColumnWithItsOwnAge)
{
    transition.Start(2, 1.0f);
    // The line runs from 800 to 200: columns 700 to 200; column 700 crossed at 1/12 s is
    // older than the sparkles' life of 0.35 s and already gone.
    transition.Update(0.5f);
    std::map<float, std::set<float>> columns;
    for (const TransitionParticle& particle : transition.GetParticles()) {
        columns[particle.spec.transform.m[2].x].insert(particle.spec.transform.m[2].y);
        const float crossing = (800.0f - particle.spec.transform.m[2].x) / 1200.0f;
        EXPECT_NEAR(0.5f - crossing, particle.age, 1e-5f);
    }
    // Columns at even multiples of 100 burst at four heights from 0, odd ones at three heights
    // from 100.
    EXPECT_EQ((std::set<float>{0, 200, 400, 600}), columns[600.0f]);
    EXPECT_EQ((std::set<float>{100, 300, 500}), columns[500.0f]);
    EXPECT_EQ((std::set<float>{0, 200, 400, 600}), columns[200.0f]);
    EXPECT_EQ(0u, columns.count(700.0f));
    EXPECT_EQ(0u, columns.count(100.0f));
    // Five columns survive, 600 down to 200, with 4 + 3 + 4 + 3 + 4 sparkles. Column 600 was
    // crossed at 1/6 s and at 0.33 s old is just within the life of 0.35 s.
    EXPECT_EQ(18u, transition.GetParticles().size());
}

TEST_F(ScreenTransitionTest, AtATwoThirdsTheLineHasCrossedTheScreenAndBurstsNoMore)
{
    transition.Start(2, 1.0f);
    transition.Update(1.0f / 3.0f);
    // A third of the way in, the panel is only now reaching the right edge, while the line is
    // already in the middle.
    EXPECT_FLOAT_EQ(800.0f, PanelSpan(true).first);
    EXPECT_NEAR(400.0f, transition.GetLinePosition(), 1e-3f);
    // The small extra time takes the line just past 0, so rounding cannot leave the last column
    // uncrossed.
    transition.Update(1.0f / 3.0f + 1e-4f);
    std::set<float> burst;
    for (const TransitionParticle& particle : transition.GetParticles()) {
        burst.insert(particle.spec.transform.m[2].x);
    }
    EXPECT_EQ(1u, burst.count(0.0f));
    transition.Update(0.1f);
    for (const TransitionParticle& particle : transition.GetParticles()) {
        // Column 0 burst slightly more than 0.1 s ago. A sparkle of 0.1 s or less would come from
        // a burst after the line had left the screen.
        EXPECT_GT(particle.age, 0.1f);
    }
    RunToTheEnd();
    EXPECT_TRUE(transition.GetParticles().empty());
}

TEST_F(ScreenTransitionTest, WithoutImagesNoSparklesOrStarsAreMade)
{
    transition.SetTextures({});
    transition.Start(4, 1.0f);
    transition.Update(0.5f);
    EXPECT_TRUE(transition.GetParticles().empty());
    // Stars are made by Start itself and sparkles only by Update, so this type can be checked
    // without an update.
    transition.Start(10, 1.0f);
    EXPECT_TRUE(transition.GetParticles().empty());
}

TEST_F(ScreenTransitionTest, StarsFallFromTheirStartToTheirEndSmallestFirst)
{
    // The stars' places and sizes come from the shared generator, so a fixed seed gives the same
    // set on each run.
    TRand15::GetInstance().Seed(99);
    transition.Start(11, 2.0f);
    // A copy, not a reference: the updates below move the stars and finally remove them, and their
    // starting values are still needed.
    const std::vector<TransitionParticle> stars = transition.GetParticles();
    ASSERT_EQ(50u, stars.size());
    EXPECT_TRUE(std::is_sorted(stars.begin(), stars.end(),
        [](const TransitionParticle& a, const TransitionParticle& b) { return a.scale < b.scale; }));
    for (const TransitionParticle& star : stars) {
        EXPECT_GE(star.scale, 0.5f);
        EXPECT_LE(star.scale, 1.0f);
        // The bounds come to -12.5 and 812.5, so each star starts above the screen and ends below
        // it, and falls straight down.
        EXPECT_LE(star.start.y, 400.0f - 275.0f * 1.5f);
        EXPECT_GE(star.end.y, 400.0f + 275.0f * 1.5f);
        EXPECT_EQ(star.start.x, star.end.x);
    }
    transition.Update(1.0f);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Matching by index relies on updates keeping the stars in order. Half the time puts each
        // one midway, so they fall at an even speed.
        const TVec3& moved = transition.GetParticles()[i].spec.transform.m[2];
        EXPECT_FLOAT_EQ((stars[i].start.y + stars[i].end.y) / 2.0f, moved.y);
    }
    transition.Update(1.0f);
    EXPECT_TRUE(transition.GetParticles().empty());
    EXPECT_TRUE(transition.IsFinished());
}

TEST_F(ScreenTransitionTest, ItIsFinishedOnlyOnceItsTimeIsUpAndItsLastSparkleHasFaded)
{
    // The line passes column 0 at two thirds of the second; those sparkles outlive the end.
    transition.Start(2, 1.0f);
    transition.Update(0.9f);
    EXPECT_FALSE(transition.IsFinished());
    transition.Update(0.1f);
    // Time has reached the duration, but the sparkles of column 0 are only about 1 - 0.667 = 0.333
    // s old, less than their life of 0.35 s.
    ASSERT_EQ(transition.GetDuration(), transition.GetTime());
    ASSERT_FALSE(transition.GetParticles().empty());
    EXPECT_FALSE(transition.IsFinished());
    // Time stays at the duration while the sparkles go on ageing. At 0.383 s the last ones are
    // gone, and only then is the transition finished.
    transition.Update(0.05f);
    EXPECT_EQ(transition.GetDuration(), transition.GetTime());
    EXPECT_TRUE(transition.GetParticles().empty());
    EXPECT_TRUE(transition.IsFinished());
}

TEST_F(ScreenTransitionTest, AFinishedCoverKeepsTheScreenBlackUntilItsUncover)
{
    for (int cover : {0, 2, 4, 6, 8, 10}) {
        transition.Start(cover, 1.0f);
        transition.Update(0.5f);
        DrawnCalls();
        // Halfway, a fade is not yet opaque and a panel does not yet fill the screen, so neither
        // passes as black.
        EXPECT_FALSE(DrewBlackScreen()) << cover;
        RunToTheEnd();
        DrawnCalls();
        // Still drawn after the end, so the screen does not show through between a cover and the
        // start of its uncover.
        EXPECT_TRUE(DrewBlackScreen()) << cover;
    }
    transition.Start(11, 1.0f);
    DrawnCalls();
    EXPECT_FALSE(DrewBlackScreen());
    RunToTheEnd();
    DrawnCalls();
    EXPECT_FALSE(DrewBlackScreen());
}

TEST_F(ScreenTransitionTest, NoTransitionAndNoDurationDrawSafely)
{
    EXPECT_EQ(ScreenTransition::kNone, transition.GetType());
    EXPECT_TRUE(transition.IsFinished());
    DrawnCalls();
    EXPECT_TRUE(device.GetDraws().empty());
    EXPECT_FALSE(DrewBlackScreen());
    // With no duration there is no state in between: the first update finishes the cover and the
    // next frame is black.
    transition.Start(6, 0.0f);
    transition.Update(0.1f);
    EXPECT_TRUE(transition.IsFinished());
    DrawnCalls();
    EXPECT_TRUE(DrewBlackScreen());
    // Numbers that stand for no transition are accepted by Start and Update but draw nothing, even
    // once their time is up.
    for (int unknown : {-2, 13, 14}) {
        transition.Start(unknown, 1.0f);
        transition.Update(2.0f);
        DrawnCalls();
        EXPECT_TRUE(device.GetDraws().empty()) << unknown;
    }
}

TEST_F(ScreenTransitionTest, TypePairsAreACoverAndTheUncoverAfterIt)
{
    std::set<int> covers;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        TRand15::GetInstance().Seed(seed);
        // A second generator with the same seed foretells the number PickTypePair takes. If that
        // is 9, then 9 % 6 = 3 gives cover 6 and uncover 7. Taking another number first would
        // break the match.
        TRand15 reference(seed);
        transition.PickTypePair();
        EXPECT_EQ(2 * (reference.Next() % 6), transition.GetCoverType());
        EXPECT_EQ(transition.GetCoverType() + 1, transition.GetUncoverType());
        covers.insert(transition.GetCoverType());
    }
    // Shows that all six covers, 0 to 10, can be picked and none is left out.
    EXPECT_EQ(6u, covers.size());
}

TEST_F(ScreenTransitionTest, EdgeValuesInterpolateAlongTheLine)
{
    // 700 lies a quarter of the way from 800 to 400, so the value is a quarter of the way from 0
    // to 1. The ends may run downwards.
    EXPECT_FLOAT_EQ(0.25f, ScreenTransition::EdgeValue(700, 800, 0.0f, 400, 1.0f));
    // When both ends coincide there is no length to divide by, and the first end's value is
    // returned.
    EXPECT_FLOAT_EQ(2.0f, ScreenTransition::EdgeValue(5, 5, 2.0f, 5, 3.0f));
    ScreenTransition::SetCurrent(&transition);
    EXPECT_EQ(&transition, ScreenTransition::GetCurrent());
    // The current transition is a static pointer and would outlive this fixture's member, so it is
    // cleared before the test ends.
    ScreenTransition::SetCurrent(nullptr);
}

} // namespace
