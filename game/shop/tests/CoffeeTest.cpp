/*
 * Runs a coffee table through its pot's life: cups poured, the timed refill, the drag and the
 * drawing, with no level running. Each test makes a table at (400, 300), drives it with Serve,
 * Update and the mouse handlers, then reads back the cup count, the refill timer and the name of
 * the pot's picture. The fixture's game record supplies the large-pot upgrade and counts the cups
 * served. The test pictures record their draws, so a drawing test has to clear them before it
 * counts.
 */
#include "StaffFixture.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TSprite.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/shop/furniture/Coffee.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// A coffee table that counts its refill cues instead of playing them.
class CueCountingCoffee : public Coffee {
public:
    // Counts for this table alone, from zero, so a test reads it as the number of times the refill
    // countdown has run out.
    int cues = 0;

protected:
    void PlayRefillCue() override { ++cues; }
};

// The table and its two parts come first, then the pot's pictures. A pot showing a picture not
// listed here fails the last test.
const char* const kCoffeePictures[] = {"coffee/table.png", "coffee/coffee_bottom.png", "coffee/coffee_top.png",
    "coffee/coffepot_empty.png", "coffee/coffepot_full.png", "coffee/coffe_optimistic.png", "coffee/coffe_1-4.png",
    "coffee/coffe_3-4.png"};

class CoffeeTest : public ShopTest::StaffFixture {
protected:
    CoffeeTest()
    {
        // Keeps a pointer to each picture, so that a test can look up by file name what the table
        // drew.
        for (const char* name : kCoffeePictures) {
            pictures[name] = Picture(name);
        }
    }

    std::shared_ptr<CueCountingCoffee> MakeCoffee()
    {
        auto coffee = std::make_shared<CueCountingCoffee>();
        // The expected places in the tests below are all worked out from this point.
        coffee->SetSpriteOffset(TVec2(400.0f, 300.0f));
        return coffee;
    }

    static std::string PotPicture(const Coffee& coffee)
    {
        const std::shared_ptr<TTexture>& texture = coffee.GetPot()->GetSprite()->GetTexture();
        // The dash stands for a pot with no picture. It matches no picture name, so comparisons
        // fail with a readable text instead of a crash.
        return texture != nullptr ? texture->GetFileName().c_str() : "-";
    }

    // Runs the table's update in steps of a fiftieth of a second.
    static void Run(Coffee& coffee, float seconds)
    {
        // Rounded, not cut off: 9.9f times 50 can land just under 495, and losing that tick would
        // shift the tests that stop 0.1 s before a refill.
        for (int tick = 0; tick < int(std::lround(seconds * 50.0f)); ++tick) {
            coffee.Update(0.02f);
        }
    }

    void ClearDraws()
    {
        for (auto& picture : pictures) {
            picture.second->draws.clear();
        }
    }

    std::map<std::string, std::shared_ptr<PixelTexture>> pictures;
};

TEST_F(CoffeeTest, ThePotPictureFollowsTheCupsLeftInBothPotSizes)
{
    // The small pot comes first because the upgrade bought for the second case stays bought. Both
    // sizes share the half-full picture: one cup left of 2, or two left of 4.
    const struct {
        bool largePot;
        std::vector<const char*> pictures; // full, then after each cup
    } cases[] = {
        {false, {"coffee/coffepot_full.png", "coffee/coffe_optimistic.png", "coffee/coffepot_empty.png"}},
        {true,
            {"coffee/coffepot_full.png", "coffee/coffe_3-4.png", "coffee/coffe_optimistic.png", "coffee/coffe_1-4.png",
                "coffee/coffepot_empty.png"}},
    };
    for (const auto& c : cases) {
        if (c.largePot) {
            // Bought before the table is made, so the new pot already starts with 4 cups.
            SetUpgradeBought(Coffee::kLargePotUpgrade);
        }
        const auto coffee = MakeCoffee();
        EXPECT_EQ(coffee->GetCups(), c.pictures.size() - 1) << c.largePot;
        // The picture is read before each cup. The last pass meets an empty pot, so its Serve has
        // to return false: with 2 cups the results are true, true, false.
        for (std::size_t served = 0; served < c.pictures.size(); ++served) {
            EXPECT_EQ(PotPicture(*coffee), c.pictures[served]) << c.largePot << " after " << served;
            EXPECT_EQ(coffee->Serve(), served + 1 < c.pictures.size()) << c.largePot << " cup " << served + 1;
        }
        // The refused cup must leave the count at 0, not take it below.
        EXPECT_EQ(coffee->GetCups(), 0u);
    }
}

TEST_F(CoffeeTest, AnEmptyPotServesNothingAndCountsNothing)
{
    const auto coffee = MakeCoffee();
    ASSERT_TRUE(coffee->Serve());
    ASSERT_TRUE(coffee->Serve());
    EXPECT_EQ(Game().GetIntMetric(Coffee::kCupsServedMetric), 2) << "one per cup";
    // Moves the countdown on from its start, so that a refused cup restarting it would show in the
    // comparison below.
    Run(*coffee, 5.0f);
    const float timer = coffee->GetRefillTimer();

    EXPECT_FALSE(coffee->Serve());
    EXPECT_EQ(coffee->GetCups(), 0u);
    EXPECT_EQ(coffee->GetRefillTimer(), timer);
    EXPECT_EQ(Game().GetIntMetric(Coffee::kCupsServedMetric), 2);
    // Nothing to drag until the refill.
    EXPECT_FALSE(coffee->IsMouseEnabled());
    EXPECT_FALSE(coffee->CapturesMouse());
    coffee->OnMouseDown(TVec2(0.0f, 0.0f));
    EXPECT_FALSE(coffee->IsPotDragged());
}

TEST_F(CoffeeTest, ThePotRefillsThirtySecondsAfterTheFirstCupFromAFullPot)
{
    SetUpgradeBought(Coffee::kLargePotUpgrade);
    const auto coffee = MakeCoffee();
    // A full pot that waited 20 s restarts its countdown with the first cup.
    Run(*coffee, 20.0f);
    ASSERT_TRUE(coffee->Serve());
    // The countdown runs from the first cup, and later cups must not restart it: 10 + 10 + 9.9 s
    // leaves it 0.1 s short with 1 of 4 cups left, and the next 0.2 s passes the mark.
    Run(*coffee, 10.0f);
    ASSERT_TRUE(coffee->Serve());
    Run(*coffee, 10.0f);
    ASSERT_TRUE(coffee->Serve());
    EXPECT_EQ(PotPicture(*coffee), "coffee/coffe_1-4.png");
    Run(*coffee, 9.9f);
    EXPECT_EQ(coffee->GetCups(), 1u);
    EXPECT_EQ(coffee->cues, 0);

    Run(*coffee, 0.2f);
    EXPECT_EQ(coffee->GetCups(), 4u);
    EXPECT_EQ(PotPicture(*coffee), "coffee/coffepot_full.png");
    EXPECT_EQ(coffee->cues, 1);
}

TEST_F(CoffeeTest, AFullPotNobodyUsesPlaysTheCueEveryThirtySeconds)
{
    const auto coffee = MakeCoffee();
    // The 0.1 s margin on either side of the mark absorbs the rounding error of adding up 0.02 s
    // steps.
    Run(*coffee, 29.9f);
    EXPECT_EQ(coffee->cues, 0);
    Run(*coffee, 0.2f);
    EXPECT_EQ(coffee->cues, 1);
    // The total is now 90.1 s, past the marks at 30, 60 and 90 s, hence three cues.
    Run(*coffee, 60.0f);
    EXPECT_EQ(coffee->cues, 3);
    EXPECT_EQ(coffee->GetCups(), 2u);
}

TEST_F(CoffeeTest, ThePartsAndThePotStandAboutTheTableAndThePotIsDraggedHome)
{
    const auto coffee = MakeCoffee();
    // Row 2 of the transform holds the translation. From the table's point the bottom part is 60
    // up, the top part 6 right and 75 up, and the pot 5 right and 55 up.
    const TVec3 bottom = coffee->GetBottomPart()->GetSpec().transform.m[2];
    const TVec3 top = coffee->GetTopPart()->GetSpec().transform.m[2];
    EXPECT_EQ(TVec2(bottom.x, bottom.y), TVec2(400.0f, 240.0f));
    EXPECT_EQ(TVec2(top.x, top.y), TVec2(406.0f, 225.0f));
    EXPECT_EQ(coffee->GetPotHome(), TVec2(405.0f, 245.0f));
    EXPECT_EQ(coffee->GetPot()->GetSpritePosition(), TVec2(405.0f, 245.0f));

    ASSERT_TRUE(coffee->IsMouseEnabled());
    coffee->OnMouseMove(TVec2(10.0f, 10.0f));
    EXPECT_EQ(coffee->GetPot()->GetSpritePosition(), TVec2(405.0f, 245.0f)) << "not dragged yet";
    coffee->OnMouseDown(TVec2(405.0f, 245.0f));
    EXPECT_TRUE(coffee->IsPotDragged());
    // A pot in the hand can't be picked up again, but the table keeps the mouse so that moves and
    // the release still reach it.
    EXPECT_FALSE(coffee->IsMouseEnabled());
    EXPECT_TRUE(coffee->CapturesMouse());
    coffee->OnMouseMove(TVec2(100.0f, 500.0f));
    EXPECT_EQ(coffee->GetPot()->GetSpritePosition(), TVec2(100.0f, 500.0f));
    // The table moving under a dragged pot leaves the pot in the player's hand.
    coffee->SetSpriteOffset(TVec2(410.0f, 300.0f));
    EXPECT_EQ(coffee->GetPot()->GetSpritePosition(), TVec2(100.0f, 500.0f));
    EXPECT_TRUE(coffee->HitTest(TPoint(101, 501), IdentitySpec(), -1, -1)) << "the pot, away from the table";
    EXPECT_FALSE(coffee->HitTest(TPoint(200, 500), IdentitySpec(), -1, -1));

    coffee->OnMouseUp();
    EXPECT_FALSE(coffee->IsPotDragged());
    // Home follows the table: it moved 10 to the right during the drag, so the pot returns to 415,
    // not 405.
    EXPECT_EQ(coffee->GetPot()->GetSpritePosition(), TVec2(415.0f, 245.0f));

    // A cup poured from the dragged pot also sends it home.
    coffee->OnMouseDown(TVec2(0.0f, 0.0f));
    coffee->OnMouseMove(TVec2(100.0f, 500.0f));
    ASSERT_TRUE(coffee->Serve());
    EXPECT_FALSE(coffee->IsPotDragged());
    EXPECT_EQ(coffee->GetPot()->GetSpritePosition(), TVec2(415.0f, 245.0f));
}

TEST_F(CoffeeTest, EveryPartIsHitAndDrawnOnce)
{
    const auto coffee = MakeCoffee();
    // The pictures are 8 x 8 and centred on their places.
    const TPoint points[] = {TPoint(400, 300), TPoint(400, 240), TPoint(406, 225), TPoint(405, 245)};
    for (const TPoint& point : points) {
        EXPECT_TRUE(coffee->HitTest(point, IdentitySpec(), -1, -1)) << point.x << ", " << point.y;
    }
    // This point lies in the gap between the table's picture, which starts near y 296, and the
    // pot's, which ends near 249. A hit test on one box round all the parts would wrongly accept
    // it.
    EXPECT_FALSE(coffee->HitTest(TPoint(400, 270), IdentitySpec(), -1, -1));

    ClearDraws();
    DrawnIn2d([&coffee] { coffee->DrawWithEmployeeHeld(IdentitySpec(), false); });
    for (const char* name : {"coffee/table.png", "coffee/coffee_bottom.png", "coffee/coffee_top.png",
             "coffee/coffepot_full.png"}) {
        EXPECT_EQ(pictures[name]->draws.size(), 1u) << name;
    }
    coffee->SetActive(false);
    // Without this the table's draw from the first pass would still be counted.
    ClearDraws();
    DrawnIn2d([&coffee] { coffee->Draw(IdentitySpec()); });
    EXPECT_TRUE(pictures["coffee/table.png"]->draws.empty());
}

TEST_F(CoffeeTest, HostileTimesAndUpgradeStatesKeepThePotSane)
{
    // There are 11 times and 8 upgrade states, which share no factor, so each pairing comes up
    // within 88 ticks and the 400 ticks repeat them all.
    const float times[] = {0.02f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), -5.0f, 1e30f, -1e30f, 0.0f, std::numeric_limits<float>::denorm_min(),
        31.0f, std::numeric_limits<float>::max()};
    const int upgradeStates[] = {2, 0, 1, 3, -1, 2, 1000, std::numeric_limits<int>::min()};
    const auto coffee = MakeCoffee();
    for (int tick = 0; tick < 400; ++tick) {
        // Written straight into the record so that values such as -1 and 1000 get there too.
        Record().Upgrades[Coffee::kLargePotUpgrade] = upgradeStates[tick % std::size(upgradeStates)];
        coffee->Update(times[tick % std::size(times)]);
        if (tick % 3 == 0) {
            // The result is ignored, since the pot may well be empty here.
            coffee->Serve();
        }
        if (tick % 5 == 0) {
            coffee->OnMouseDown(TVec2(float(tick), -float(tick)));
            // Also puts the pointer at NaN and infinite positions.
            coffee->OnMouseMove(TVec2(times[tick % std::size(times)], 1.0f));
        }
        if (tick % 7 == 0) {
            coffee->OnMouseUp();
        }
        ASSERT_LE(coffee->GetCups(), Coffee::kLargePot) << tick;
        // A NaN timer fails both comparisons, so this catches it as well as a timer out of range.
        ASSERT_TRUE(coffee->GetRefillTimer() > 0.0f && coffee->GetRefillTimer() <= Coffee::kRefillSeconds) << tick;
        // Uses count because operator[] would add the missing name and hide the failure.
        ASSERT_NE(pictures.count(PotPicture(*coffee)), 0u) << tick;
    }
}

} // namespace
