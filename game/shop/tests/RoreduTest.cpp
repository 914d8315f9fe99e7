/*
 * Checks the shop host's motion, mouth and drawing by passing seconds to Update and reading the
 * state back through getters. SetPlacement begins a one-second slide, so tests that need a settled
 * anchor first run Update for a full second. Talk sets a countdown that Update runs down while the
 * mouth changes frames, and the update that ends it leaves a grin or a smile. The sway and the
 * twitching layers vary at random, so they are checked by bounds over many small steps rather than
 * by exact paths.
 */
#include "ShopFixture.h"

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/widgets/Polygon.h"
#include "game/shop/tutorial/Roredu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// Three degrees in radians, pi / 60. The sway runs from minus this to plus this.
constexpr float kTilt = 0.05235988f;

class RoreduTest : public ShopTest::ShopFixture {
protected:
    // The pictures are served so that each layer and mouth has a texture of its own name.
    RoreduTest()
    {
        for (const char* layer : {"base", "glasses", "brow1", "brow2", "mouth_closed", "mouth_talk1",
                 "mouth_talk2", "mouth_grin", "mouth_smile"}) {
            AddFile(std::string("roredu/roredu_") + layer + ".png", "served, not read");
        }
    }

    // Names the current mouth by its texture's file name, or "-" when there is no texture, so a
    // failed comparison prints something readable instead of crashing on a null pointer.
    static std::string MouthName(const Roredu& host)
    {
        const std::shared_ptr<TTexture> texture = host.GetMouthTexture();
        return texture != nullptr ? texture->GetFileName().c_str() : "-";
    }

    // Compares each coordinate with gtest's float tolerance of a few units in the last place,
    // which allows for rounding in the slide's arithmetic but not for a visible offset.
    static void ExpectAt(const TVec2& actual, const TVec2& expected)
    {
        EXPECT_FLOAT_EQ(actual.x, expected.x);
        EXPECT_FLOAT_EQ(actual.y, expected.y);
    }
};

TEST_F(RoreduTest, NeverUpdatedHeStandsAtTheStartTiltedBackWithTheClosedMouth)
{
    Roredu host;
    ExpectAt(host.GetAnchor(), TVec2(1056, 610));
    ExpectAt(host.GetFace()->GetPosition(), TVec2(1056, 610));
    EXPECT_EQ(host.GetFace()->GetRotation(), -kTilt);
    EXPECT_EQ(host.GetSwayAngle(), -kTilt);
    EXPECT_TRUE(host.IsSliding());
    EXPECT_FALSE(host.IsTalking());
    EXPECT_EQ(host.GetTalkTime(), 0.0f);
    EXPECT_EQ(host.GetMouthTexture(), host.GetClosedMouth());
    EXPECT_EQ(MouthName(host), "roredu/roredu_mouth_closed.png");
    // This has to be an ASSERT, because the next line dereferences the texture.
    ASSERT_NE(host.GetFace()->GetTexture(), nullptr);
    EXPECT_EQ(std::string(host.GetFace()->GetTexture()->GetFileName().c_str()), "roredu/roredu_base.png");

    // The corners run clockwise from the top left of the texture, and each is inset by a hundredth
    // of its size.
    const TVec2 texCoords[4]
        = {TVec2(0.01f, 0.01f), TVec2(0.99f, 0.01f), TVec2(0.99f, 0.99f), TVec2(0.01f, 0.99f)};
    ASSERT_EQ(host.GetFace()->GetVertexCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const Polygon::Vertex vertex = host.GetFace()->GetVertex(i);
        ExpectAt(vertex.texCoord, texCoords[i]);
        EXPECT_EQ(vertex.colour, TColor(1, 1, 1, 1)) << i;
    }
}

TEST_F(RoreduTest, EachPlacementSlidesFromItsStartToItsRestWithItsOwnQuadAndSlidesAgainWhenRepeated)
{
    struct Case {
        bool top;
        bool left;
        TVec2 start;
        TVec2 rest;
        TVec2 corners[4];
    };
    // Every slide covers 373 units in x and none in y: 1056 to 683 on the right, -256 to 117 on
    // the left. Vertex order stays fixed while the corners change, so left swaps the signs of x
    // and top puts the far edge at y +512 instead of -512. With unchanged texture coordinates this
    // mirrors the picture.
    const Case cases[] = {
        {false, false, TVec2(1056, 610), TVec2(683, 610),
            {TVec2(-256, -512), TVec2(256, -512), TVec2(256, 0), TVec2(-256, 0)}},
        {false, true, TVec2(-256, 610), TVec2(117, 610),
            {TVec2(256, -512), TVec2(-256, -512), TVec2(-256, 0), TVec2(256, 0)}},
        {true, false, TVec2(1056, -10), TVec2(683, -10),
            {TVec2(-256, 512), TVec2(256, 512), TVec2(256, 0), TVec2(-256, 0)}},
        {true, true, TVec2(-256, -10), TVec2(117, -10),
            {TVec2(256, 512), TVec2(-256, 512), TVec2(-256, 0), TVec2(256, 0)}},
    };
    // One host serves all cases, so each new placement starts from a finished slide in another
    // corner.
    Roredu host;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.top ? "top " : "bottom ") + (c.left ? "left" : "right"));
        // The second time round the placement is the one already in force.
        for (int round = 0; round < 2; ++round) {
            host.SetPlacement(c.top, c.left);
            EXPECT_TRUE(host.IsSliding());
            ExpectAt(host.GetAnchor(), c.start);
            ExpectAt(host.GetFace()->GetPosition(), c.start);
            for (int i = 0; i < 4; ++i) {
                ExpectAt(host.GetFace()->GetVertex(i).position, c.corners[i]);
            }
            // The slide is linear, so half a second gives the midpoint: for the first case x is
            // (1056 + 683) / 2 = 869.5.
            host.Update(0.5f);
            EXPECT_TRUE(host.IsSliding());
            ExpectAt(host.GetAnchor(), (c.start + c.rest) * 0.5f);
            host.Update(0.5f);
            EXPECT_FALSE(host.IsSliding());
            ExpectAt(host.GetAnchor(), c.rest);
            ExpectAt(host.GetFace()->GetPosition(), c.rest);
        }
    }
}

TEST_F(RoreduTest, ASlideEndsInTheUpdateThatReachesOneSecond)
{
    struct Case {
        std::vector<float> steps;
        bool sliding;
        float x;
    };
    // No placement is set here, so the default bottom right slide is measured. An update of 2.5
    // seconds must stop at 683 and not overshoot, while steps of 0.75 and 0.2 leave it at 1056 -
    // 373 * 0.95 = 701.65, still sliding.
    const Case cases[] = {
        {{1.0f}, false, 683},
        {{2.5f}, false, 683},
        {{0.25f}, true, 1056 - 373 * 0.25f},
        {{0.75f, 0.25f}, false, 683},
        {{0.75f, 0.2f}, true, 1056 - 373 * 0.95f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Roredu host;
        for (float step : c.steps) {
            host.Update(step);
        }
        EXPECT_EQ(host.IsSliding(), c.sliding);
        // The looser tolerance absorbs the rounding from adding up several steps.
        EXPECT_NEAR(host.GetAnchor().x, c.x, 1e-3);
        EXPECT_FLOAT_EQ(host.GetAnchor().y, 610);
    }
}

TEST_F(RoreduTest, GlassesAndEyebrowsTwitchOnlyInsideTheirBoxInEveryPlacement)
{
    Roredu host;
    for (int placement = 0; placement < 4; ++placement) {
        SCOPED_TRACE(placement);
        // The counter encodes both flags: 0 is bottom right, 1 bottom left, 2 top right and 3 top
        // left.
        host.SetPlacement(placement >= 2, placement % 2 == 1);
        // A full second finishes the slide, so the anchor read next must stay fixed for the whole
        // loop.
        host.Update(1.0f);
        const TVec2 anchor = host.GetAnchor();
        std::set<std::pair<float, float>> glassesSeen;
        std::set<float> browHeightsSeen;
        for (int step = 0; step < 2000; ++step) {
            host.Update(0.05f);
            ExpectAt(host.GetAnchor(), anchor);
            ExpectAt(host.GetFace()->GetPosition(), anchor);
            // Blending between two points may round in the last place.
            const float rounding = 1e-3f;
            const TVec2 glasses = host.GetGlassesPosition();
            // The box is lopsided in y. With the anchor at (683, 610) the glasses stay within x
            // 678 to 688 and y 600 to 615; the eyebrows share that height range but keep the
            // anchor's x.
            ASSERT_LE(std::abs(glasses.x - anchor.x), 5.0f + rounding) << step;
            for (const TVec2& layer : {glasses, host.GetBrow1Position(), host.GetBrow2Position()}) {
                ASSERT_GE(layer.y, anchor.y - 10.0f - rounding) << step;
                ASSERT_LE(layer.y, anchor.y + 5.0f + rounding) << step;
            }
            ASSERT_NEAR(host.GetBrow1Position().x, anchor.x, rounding) << step;
            ASSERT_NEAR(host.GetBrow2Position().x, anchor.x, rounding) << step;
            glassesSeen.insert({glasses.x, glasses.y});
            browHeightsSeen.insert(host.GetBrow1Position().y);
        }
        // The test means something only when the layers moved.
        EXPECT_GT(glassesSeen.size(), 10u);
        EXPECT_GT(browHeightsSeen.size(), 10u);
    }
}

TEST_F(RoreduTest, TheHeadSwaysSlowlyBetweenBothLimitsWithoutPassingThem)
{
    Roredu host;
    float last = host.GetSwayAngle();
    int atLeft = 0;
    int atRight = 0;
    for (int step = 0; step < 1200; ++step) {
        host.Update(0.05f);
        const float angle = host.GetSwayAngle();
        ASSERT_GE(angle, -kTilt) << step;
        ASSERT_LE(angle, kTilt) << step;
        ASSERT_EQ(host.GetFace()->GetRotation(), angle) << step;
        // A swing lasts at least one second.
        ASSERT_LE(std::abs(angle - last), 2 * kTilt * 0.05f + 1e-6f) << step;
        // Exact equality is intended: a swing must land on its limit itself in some update, not
        // merely come near it.
        atLeft += angle == -kTilt ? 1 : 0;
        atRight += angle == kTilt ? 1 : 0;
        last = angle;
    }
    // Sixty seconds hold between 20 and 60 swings, half of them ending on each side.
    EXPECT_GE(atLeft, 9);
    EXPECT_GE(atRight, 9);
    EXPECT_LE(atLeft + atRight, 61);
}

TEST_F(RoreduTest, ATalkOfNoTimeEndsAtTheNextUpdateWithAGrinOrASmile)
{
    std::set<std::string> endings;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // Seeding before the host is built makes its random choices repeatable, and twelve seeds
        // are enough for both endings to turn up.
        SeedRandom(seed);
        // Half the hosts let the mouth's frame time run out first, so the ending update also
        // changes the frame.
        const bool frameDue = seed % 2 == 0;
        Roredu host;
        if (frameDue) {
            host.Update(0.5f);
        }
        host.Talk(0.0f);
        EXPECT_TRUE(host.IsTalking());
        // A talk of zero seconds still counts as talking until an update runs, so this small step
        // is what ends it.
        host.Update(0.01f);
        EXPECT_FALSE(host.IsTalking()) << seed;
        EXPECT_EQ(host.GetTalkTime(), 0.0f);
        EXPECT_TRUE(host.GetMouthTexture() == host.GetGrin() || host.GetMouthTexture() == host.GetSmile())
            << MouthName(host);
        // Frame 0 is the closed mouth and a change never repeats a frame, so a due change must
        // give a nonzero one. The texture is still the grin or smile, which shows that the ending
        // wins over the frame.
        EXPECT_EQ(host.GetMouthFrame() != 0, frameDue) << seed;
        endings.insert(MouthName(host));
    }
    EXPECT_EQ(
        endings, (std::set<std::string>{"roredu/roredu_mouth_grin.png", "roredu/roredu_mouth_smile.png"}));
}

TEST_F(RoreduTest, ATalkDuringATalkReplacesTheTimeLeftAndClosesTheMouth)
{
    Roredu host;
    host.Talk(5.0f);
    // Half a second outlasts any mouth frame, so the mouth is sure to have left the closed one.
    host.Update(0.5f);
    EXPECT_NE(host.GetMouthFrame(), 0);
    EXPECT_NE(host.GetMouthTexture(), host.GetClosedMouth());
    host.Talk(2.0f);
    // The new time replaces the 4.5 seconds left and is not added to them. From here 2.0 - 0.1 -
    // 1.8 leaves about 0.1, so he still talks, and the last 0.2 ends it.
    EXPECT_EQ(host.GetTalkTime(), 2.0f);
    EXPECT_EQ(host.GetMouthTexture(), host.GetClosedMouth());
    host.Update(0.1f);
    EXPECT_FLOAT_EQ(host.GetTalkTime(), 1.9f);
    host.Update(1.8f);
    EXPECT_TRUE(host.IsTalking());
    host.Update(0.2f);
    EXPECT_FALSE(host.IsTalking());
}

TEST_F(RoreduTest, TwoFrameChangesInARowNeverPickTheSameFrame)
{
    const std::string names[3] = {
        "roredu/roredu_mouth_closed.png", "roredu/roredu_mouth_talk1.png", "roredu/roredu_mouth_talk2.png"};
    Roredu host;
    // The 300 updates take 135 seconds, so the talk cannot run out and swap in an ending mouth.
    host.Talk(1000.0f);
    int last = host.GetMouthFrame();
    std::set<int> shown;
    // Each update outlasts the longest frame, so every one changes the frame.
    for (int change = 0; change < 300; ++change) {
        host.Update(0.45f);
        const int frame = host.GetMouthFrame();
        ASSERT_GE(frame, 0);
        ASSERT_LE(frame, 2);
        ASSERT_NE(frame, last) << change;
        EXPECT_EQ(MouthName(host), names[frame]);
        shown.insert(frame);
        last = frame;
    }
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_TRUE(host.IsTalking());
}

TEST_F(RoreduTest, DrawsFiveQuadsTheFirstAndLastAtTheFaceAndIsHitOnHisFace)
{
    Roredu host;
    host.Update(1.0f);
    std::uint32_t triangles = 0;
    // Five quads of two triangles give 10 triangles and 30 vertices, six to a quad.
    const std::vector<TSpriteVertex> vertices = DrawnIn2d([&] { host.Draw(IdentitySpec()); }, &triangles);
    EXPECT_EQ(triangles, 10u);
    ASSERT_EQ(vertices.size(), 30u);
    // Accepts a vertex that lies on any of the face's four placed corners, so the check does not
    // depend on how a quad is split into triangles.
    const auto onFace = [&](const TSpriteVertex& vertex) {
        for (int i = 0; i < 4; ++i) {
            const TVec2 corner = host.GetFace()->GetPlacedPosition(i);
            if (std::abs(vertex.x - corner.x) < 1e-3f && std::abs(vertex.y - corner.y) < 1e-3f) {
                return true;
            }
        }
        return false;
    };
    // Indices 0 to 5 are the first quad drawn and 24 to 29 the last.
    for (std::size_t at : {0u, 1u, 2u, 3u, 4u, 5u, 24u, 25u, 26u, 27u, 28u, 29u}) {
        EXPECT_TRUE(onFace(vertices[at])) << at;
    }
    // At rest at (683, 610) the untilted face spans x 427 to 939 and y 98 to 610. The first point
    // is well inside and the second well outside, even with three degrees of tilt.
    EXPECT_TRUE(host.HitTest(TPoint(683, 400), IdentitySpec(), 0, 0));
    EXPECT_FALSE(host.HitTest(TPoint(100, 100), IdentitySpec(), 0, 0));
}

} // namespace
