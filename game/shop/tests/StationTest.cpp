/*
 * Checks how a single station takes on the values of its data definition, and how it then answers
 * hit tests and shows its timer. A typical test writes a definition as text, lets a new station
 * read it by object name and compares the result with a table or with the defaults from
 * construction. Reading also depends on state outside the station: the play level picks job range
 * and conveyor point, the current station list supplies the conveyor, and the floor grids supply
 * the floor. That state must therefore be in place before the definition is applied.
 */
#include "StationFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/ui/text/TTextGraphic.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/stations/StationManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace Velt;

namespace {

class StationTest : public ShopTest::StationFixture {
protected:
    // Each call starts from a newly constructed station, so a value the definition does not set
    // shows its default. The definition is applied at once; level, strings and grids have to be
    // set before the call.
    std::shared_ptr<Station> Defined(const std::string& name)
    {
        auto station = std::make_shared<Station>();
        station->SetDefinition(name.c_str());
        return station;
    }
};

bool SameColour(const TColor& a, const TColor& b)
{
    // Half a step of an 8-bit channel is 0.5 / 255, about 0.00196, so a channel rounded to a byte
    // still matches, while one a whole step off, about 0.0039, does not.
    const float close = 0.002f;
    return std::fabs(a.r - b.r) < close && std::fabs(a.g - b.g) < close && std::fabs(a.b - b.b) < close
        && std::fabs(a.a - b.a) < close;
}

// Gives expected points the same type as Anchor, so that one EXPECT_EQ compares and prints both
// coordinates.
std::pair<int, int> XY(int x, int y)
{
    return {x, y};
}

// Where the station's label is anchored.
std::pair<int, int> Anchor(const Station& station)
{
    const TPoint anchor = station.GetLabel()->GetAnchor();
    return {anchor.x, anchor.y};
}

const TColor kYellowLabel(1.0f, 1.0f, 0.0f, 1.0f);
// The label colour of stations that need an employee; the others keep the yellow from
// construction.
const TColor kBrownLabel(140 / 255.0f, 105 / 255.0f, 50 / 255.0f, 1.0f);

TEST_F(StationTest, ConstructionSetsTheStationDefaults)
{
    Station station;
    EXPECT_EQ(station.GetPriority(), 9u);
    EXPECT_TRUE(station.HasOrderingFlag());
    EXPECT_EQ(station.GetGroup(), 0);
    // Job and both ends of the range start at 8 and stay there when a definition sets none of
    // them, which later tests rely on.
    EXPECT_EQ(station.GetJob(), 8);
    EXPECT_EQ(station.GetMinJob(), 8);
    EXPECT_EQ(station.GetMaxJob(), 8);
    EXPECT_EQ(station.GetTimerSprite()->GetSpec().transform.m[2].y, -100.0f);
    EXPECT_TRUE(SameColour(station.GetLabel()->GetColor(), kYellowLabel));
    EXPECT_STREQ(station.GetLabel()->GetFont().c_str(), "fonts/led_font.mvec");
    EXPECT_EQ(Anchor(station), XY(-20, -25));
    EXPECT_EQ(station.GetParticles(), nullptr);
    EXPECT_EQ(station.GetSpeedFactor(), 1.0f);
    EXPECT_TRUE(station.IsKindOf(&GSTileActor::ClassId));
}

TEST_F(StationTest, UnknownDefinitionChangesNothing)
{
    // The database holds another object, so the lookup below fails by name and not because there
    // is nothing to search.
    Define("New_DataObject other string handle other end_object");
    const std::shared_ptr<Station> station = Defined("missing");
    EXPECT_TRUE(station->GetName().IsEmpty());
    EXPECT_EQ(station->GetJob(), 8);
}

TEST_F(StationTest, RobotHandlesLoseTheHover)
{
    // Any handle containing "_rob" raises the priority from 9 to 11, wherever it stands: "x_robot"
    // counts. "rob" lacks the underscore and "station_2_ROB" differs in case, so both stay at 9.
    const struct {
        const char* handle;
        unsigned priority;
    } cases[] = {{"station_2_rob", 11}, {"station_2_man", 9}, {"_rob", 11}, {"x_robot", 11}, {"rob", 9},
        {"station_2_ROB", 9}};
    for (const auto& c : cases) {
        // Each pass defines the object s again, and the newest definition must win. The station
        // takes its name from the handle, not from the object name.
        Define(std::string("New_DataObject s string handle ") + c.handle + " end_object");
        const std::shared_ptr<Station> station = Defined("s");
        EXPECT_STREQ(station->GetName().c_str(), c.handle);
        EXPECT_EQ(station->GetPriority(), c.priority) << c.handle;
    }
}

TEST_F(StationTest, JobRangeFollowsThePlayLevel)
{
    Define("New_DataObject s bool Max_Job true bool Min_Job true end_object "
           "New_DataObject off bool Max_Job false bool Min_Job false end_object");
    // The rows stand on both sides of each step: the upper end is 2, then 3 from level 2, 4 from
    // level 8 and 5 from level 18, while the lower end drops from 1 to 0 at level 13. Level -1
    // counts like level 0.
    const struct {
        int level;
        int minJob;
        int maxJob;
    } cases[] = {{-1, 1, 2}, {0, 1, 2}, {1, 1, 2}, {2, 1, 3}, {7, 1, 3}, {8, 1, 4}, {12, 1, 4}, {13, 0, 4},
        {17, 0, 4}, {18, 0, 5}, {47, 0, 5}};
    for (const auto& c : cases) {
        SetPlayLevel(c.level);
        const std::shared_ptr<Station> station = Defined("s");
        EXPECT_EQ(station->GetMinJob(), c.minJob) << "level " << c.level;
        EXPECT_EQ(station->GetMaxJob(), c.maxJob) << "level " << c.level;
    }
    // The level is still 47 from the last row, so the range stays at 8 because the flags are
    // false; their mere presence must not switch it on.
    const std::shared_ptr<Station> off = Defined("off");
    EXPECT_EQ(off->GetMinJob(), 8);
    EXPECT_EQ(off->GetMaxJob(), 8);
}

TEST_F(StationTest, MannedStationsWaitWithABrownLabelAndTakeTheirServiceTint)
{
    // The label text is expected right after a definition is read, so the strings have to be there
    // first.
    AddStrings({{"caf_dry", "DRY"}, {"caf_burrito", "BURRITO"}});
    // "Need_Emp" is read before "StationJob", so the tint of the job applies.
    Define("New_DataObject manned int StationJob 2 bool Need_Emp true end_object "
           "New_DataObject robot int StationJob 2 bool Need_Emp false end_object "
           "New_DataObject wrap int StationJob 6 bool Need_Emp true end_object");
    const std::shared_ptr<Station> manned = Defined("manned");
    EXPECT_TRUE(manned->NeedsEmployee());
    EXPECT_TRUE(SameColour(manned->GetLabel()->GetColor(), kBrownLabel));
    EXPECT_STREQ(manned->GetLabel()->GetText().c_str(), "DRY");
    EXPECT_TRUE(SameColour(manned->GetSprite()->GetSpec().color, TColor(0.98f, 0.54f, 0.21f, 0.9f)));

    const std::shared_ptr<Station> robot = Defined("robot");
    EXPECT_FALSE(robot->NeedsEmployee());
    EXPECT_TRUE(SameColour(robot->GetLabel()->GetColor(), kYellowLabel));
    EXPECT_STREQ(robot->GetLabel()->GetText().c_str(), "DRY");
    // The job is the same as above and so is the label text, but without an employee the sprite
    // keeps plain white.
    EXPECT_TRUE(SameColour(robot->GetSprite()->GetSpec().color, TColor(1, 1, 1, 1)));

    // The specials show no label text and clear the tint.
    const std::shared_ptr<Station> wrap = Defined("wrap");
    EXPECT_EQ(wrap->GetJob(), 6);
    // The strings above include one for the burrito, so the empty label does not come from a
    // missing entry.
    EXPECT_TRUE(wrap->GetLabel()->GetText().IsEmpty());
    EXPECT_TRUE(SameColour(wrap->GetSprite()->GetSpec().color, TColor(1, 1, 1, 0)));
}

TEST_F(StationTest, LabelAndEmployeePlacesFollowTheFlipOfTheSprite)
{
    Define("New_DataObject s TPoint Label_Pos 11 12 TPoint Label_Pos2 21 22 TVec2 Emp_Pos 1 2 TVec2 Emp_Pos2 3 4 "
           "end_object");
    const std::shared_ptr<Station> plain = Defined("s");
    EXPECT_EQ(Anchor(*plain), XY(21, 22));
    EXPECT_EQ(plain->GetEmployeeOffset().x, 3.0f);

    auto flipped = std::make_shared<Station>();
    // The flip is already set when the definition arrives, so the first place of each kind is
    // taken, 11, 12 and 1; an unflipped sprite takes the second.
    flipped->GetSprite()->GetSpec().flags |= TDrawSpec::kFlipHorizontal;
    flipped->SetDefinition("s");
    EXPECT_EQ(Anchor(*flipped), XY(11, 12));
    EXPECT_EQ(flipped->GetEmployeeOffset().x, 1.0f);
}

// One byte per level in each of twelve numbers, level 4k + i in byte i of number k.
std::string AttachmentValue(const std::string& handle, int byteForLevel0, int byteForLevel5)
{
    // With "belt", 8 and 16 the result is "belt_8_4096" followed by ten times "_0". Twelve numbers
    // of four bytes cover levels 0 to 47.
    std::string value = handle;
    for (int word = 0; word < 12; ++word) {
        int number = 0;
        if (word == 0) {
            number = byteForLevel0;
        } else if (word == 1) {
            // Level 5 is 4 * 1 + 1, so its byte is byte 1 of number 1: 16 << 8 gives 4096.
            number = byteForLevel5 << 8;
        }
        value += "_" + std::to_string(number);
    }
    return value;
}

TEST_F(StationTest, ConveyorAttachmentTakesTheLevelsPointBeforeTheLabelPlace)
{
    const std::string attachment = " string Attatch_To_Conveyor " + AttachmentValue("belt", 8, 16);
    Define("New_DataObject belt string handle belt end_object New_DataObject plain string handle plain end_object "
           "New_DataObject s string handle s"
        + attachment + " TPoint Label_Pos 1 1 TPoint Label_Pos2 2 2 end_object New_DataObject round string handle "
        + "roundabout" + attachment + " end_object New_DataObject stray string handle stray string "
        + "Attatch_To_Conveyor " + AttachmentValue("plain", 8, 16) + " TPoint Label_Pos 1 1 TPoint Label_Pos2 2 2 "
        + "end_object");
    // The stations made further down get no reference to this list, so they find their conveyor
    // through the current instance. The list must exist and hold the belt before they read their
    // definitions.
    StationManager stations;
    const auto belt = std::make_shared<ShopTest::FakeConveyor>();
    // The two loads share one reader and take a word each, so their order must match the words:
    // first the belt, then the plain station.
    WordList words = ShopTest::Words("belt plain");
    LevelWordReader reader(words, "test.lvl");
    stations.AddFromLevel(belt, reader);
    stations.LoadStation(reader);

    // The byte is a code and not the point itself: 8 comes out as point 3, 16 as point 5. Level 1
    // has a zero byte, and levels -1 and 48 lie outside the 48 stored ones, so all three give
    // point 0. The point also decides the label: 5 takes the second place, 0 and 3 the first.
    const struct {
        int level;
        int point;
        TPoint label;
    } cases[] = {{0, 3, TPoint(1, 1)}, {5, 5, TPoint(2, 2)}, {1, 0, TPoint(1, 1)}, {-1, 0, TPoint(1, 1)},
        {48, 0, TPoint(1, 1)}};
    for (const auto& c : cases) {
        SetPlayLevel(c.level);
        // The belt outlives the rows, so its record is emptied to let each row see just its own
        // attachment.
        belt->attached.clear();
        const std::shared_ptr<Station> station = Defined("s");
        EXPECT_EQ(belt->attached, (std::vector<std::pair<TString, int>>{{"s", c.point}})) << "level " << c.level;
        EXPECT_EQ(station->GetConveyorIndex(), c.point) << "level " << c.level;
        EXPECT_EQ(Anchor(*station), XY(c.label.x, c.label.y)) << "level " << c.level;
    }

    // The roundabout always goes to point 11 and keeps its index.
    belt->attached.clear();
    auto roundabout = std::make_shared<Station>();
    // An index that no row above produces, so that overwriting it would show.
    roundabout->SetConveyorIndex(-7);
    roundabout->SetDefinition("round");
    EXPECT_EQ(belt->attached, (std::vector<std::pair<TString, int>>{{"roundabout", 11}}));
    EXPECT_EQ(roundabout->GetConveyorIndex(), -7);

    // A station that holds no trays attaches nothing.
    belt->attached.clear();
    const std::shared_ptr<Station> stray = Defined("stray");
    EXPECT_TRUE(belt->attached.empty());
    // The named holder exists but is a plain station, so the index keeps its default and the label
    // takes the second place, as on any unflipped station.
    EXPECT_EQ(stray->GetConveyorIndex(), 0);
    EXPECT_EQ(Anchor(*stray), XY(2, 2));
    stations.Clear();
}

TEST_F(StationTest, ShadowStandsAtTheSpriteAndTheWorkCloudOverThePet)
{
    Define("New_DataObject s TVec2 imageOffset 100 50 TVec2 Cat_Pos 5 -30 TVec2 Shadow_Offset 7 9 end_object");
    const std::shared_ptr<Station> station = Defined("s");
    EXPECT_EQ(station->GetShadow()->GetSpritePosition().x, station->GetSpriteX() + 7.0f);
    EXPECT_EQ(station->GetShadow()->GetSpritePosition().y, station->GetSpriteY() + 9.0f);
    EXPECT_EQ(station->GetPetPosition().x, 5.0f);
    EXPECT_EQ(station->GetPetPosition().y, -30.0f);
    // The work cloud stands exactly at the pet's place; the image offset of 100, 50 must not be
    // added to it, whereas the shadow is measured from the sprite.
    EXPECT_EQ(station->GetWorkAnimation()->GetSpritePosition().x, 5.0f);
    EXPECT_EQ(station->GetWorkAnimation()->GetSpritePosition().y, -30.0f);
}

TEST_F(StationTest, TheBurritoLabelIsTurned)
{
    Define("New_DataObject b string handle burrito end_object New_DataObject o string handle other end_object");
    for (const char* name : {"b", "o"}) {
        const std::shared_ptr<Station> station = Defined(name);
        TextPackage& label = *station->GetLabel();
        // The rotation is read from the text graphics, so these have to be built and laid out
        // before the checks.
        label.BuildMarkup();
        label.RebuildGraphics();
        label.UpdateLayout();
        // The turn is -20 degrees, a sine of about -0.342, and it hangs on the handle "burrito",
        // not on the object name. The std::string makes the comparison go by content instead of by
        // pointer.
        const float expectedSin = name == std::string("b") ? std::sin(-20.0f * 3.14159265f / 180.0f) : 0.0f;
        EXPECT_NEAR(label.GetTextGraphic()->GetRotationSin(), expectedSin, 1e-4f) << name;
        EXPECT_NEAR(label.GetOutlineGraphic()->GetRotationSin(), expectedSin, 1e-4f) << name;
    }
}

TEST_F(StationTest, TheBurritoStationIsHitAnywhereInItsRectangle)
{
    Define("New_DataObject b string handle burrito end_object New_DataObject o string handle other end_object");
    const TDrawSpec spec = IdentitySpec();
    for (const char* name : {"b", "o"}) {
        const std::shared_ptr<Station> station = Defined(name);
        // Fully transparent pixels, and a threshold of its own that must not be consulted.
        station->GetSprite()->SetTexture(std::make_shared<PixelTexture>(64, 32, "station.png"));
        // Both thresholds must give the same answers: the burrito station is hit, and the other is
        // missed on its transparent pixels.
        station->SetHitThreshold(-1);
        EXPECT_EQ(station->HitTest(TPoint(0, 0), spec, 1, -1), name == std::string("b")) << name;
        station->SetHitThreshold(0);
        EXPECT_EQ(station->HitTest(TPoint(0, 0), spec, 1, -1), name == std::string("b")) << name;
        // The point lies far outside the 64 by 32 picture, so even the burrito station must miss
        // it.
        EXPECT_FALSE(station->HitTest(TPoint(500, 0), spec, 1, -1)) << name;
    }
}

TEST_F(StationTest, ParticlesBurstAroundACircle)
{
    Define("New_DataObject s string Particle_Effect misc/stars.png end_object");
    const std::shared_ptr<Station> station = Defined("s");
    const std::shared_ptr<ParticleEffect> particles = station->GetParticles();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->numberToSpawn, 10u);
    EXPECT_EQ(particles->spawnRate, 0.0f);
    EXPECT_TRUE(particles->randomVelocity);
    // The 32 directions are 11.25 degrees apart, so entry 8 is a quarter turn from entry 0: the
    // speed of 70 moves from x to negative y.
    ASSERT_EQ(particles->GetVelocities().size(), 32u);
    EXPECT_NEAR(particles->GetVelocities()[0].x, 70.0f, 1e-3f);
    // Clockwise on the screen: the second velocity points up (negative y).
    EXPECT_LT(particles->GetVelocities()[1].y, 0.0f);
    EXPECT_NEAR(particles->GetVelocities()[8].y, -70.0f, 1e-3f);
}

TEST_F(StationTest, TimerShowsNineFramesAndHidesOutsideThem)
{
    Station station;
    // The rows fit nine times the progress cut towards zero: 0.999 gives frame 8, 1.0 gives 9 and
    // hides, -0.05 gives -0.45 and so frame 0, -0.2 gives -1 and hides. The huge values and NaN
    // have no int equivalent, so they need a check before any conversion.
    const struct {
        float progress;
        bool visible;
    } cases[] = {{0.0f, true}, {0.5f, true}, {0.999f, true}, {1.0f, false}, {-0.05f, true}, {-0.2f, false},
        {1.0e30f, false}, {-1.0e30f, false}, {std::nanf(""), false}};
    for (const auto& c : cases) {
        // Starts from the opposite state, so a call that leaves the visibility alone fails the
        // row.
        station.GetTimerSprite()->SetVisible(!c.visible);
        station.ShowTimerProgress(c.progress);
        EXPECT_EQ(station.GetTimerSprite()->IsVisible(), c.visible) << c.progress;
    }
}

TEST_F(StationTest, FloorPositionOffTheFloorIsSkippedWithAWarning)
{
    // The station is not handed these grids, so the manager has to stay alive while the
    // definitions below are read.
    FloorGridManager grids;
    auto grid = std::make_shared<FloorGrid>();
    grid->SetSize(6, 4);
    grids.AddGrid(grid);
    // On a grid of 6 by 4, x runs from 0 to 5 and y from 0 to 3. The third number picks the grid,
    // and with one grid just 0 is valid. 1e20 and nan cannot become a cell index at all and must
    // be turned down like the rest.
    const struct {
        const char* place;
        bool placed;
    } cases[] = {{"2 3 0", true}, {"6 0 0", false}, {"0 4 0", false}, {"-1 0 0", false}, {"1 1 1", false},
        {"1 1 -1", false}, {"1e20 1 0", false}, {"1 1 nan", false}};
    for (const auto& c : cases) {
        Define(std::string("New_DataObject s TVec3 floorpos ") + c.place + " end_object");
        // Drops what has been logged so far, so a warning from an earlier row cannot satisfy this
        // one.
        log.Take();
        const std::shared_ptr<Station> station = Defined("s");
        // A station left off the floor gives null here, which differs from the grid; the row thus
        // checks both the refusal and the warning that goes with it.
        EXPECT_EQ(station->GetFloor().lock() == grid, c.placed) << c.place;
        EXPECT_EQ(LogHas("Warning: station definition s: floorpos"), !c.placed) << c.place;
    }
}

} // namespace
