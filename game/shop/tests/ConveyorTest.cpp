// The conveyor as a piece of furniture: construction, definition, the belt picture and its
// frames, stations held at path points, the speed control, the hover outline and drawing,
// and how pets are put on and taken off trays.
#include "ConveyorFixture.h"

#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/ui/text/TTextGraphic.h"
#include "game/framework/app/GameText.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/TexTrickManager.h"
#include "game/shop/conveyor/ConveyorSpeed.h"
#include "platform/recording/TRecordingDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The belt picture runs four frames; "still" names it without frames, "bare" has no path.
const char* const kConveyorLooks
    = "New_DataObject shiny string handle conveyor string Belt_Texture belt/b_[1].png int Belt_Frame_Number "
      "4 "
      "end_object\n"
      "New_DataObject ring string handle roundabout string Belt_Texture belt/b_[1].png int Belt_Frame_Number "
      "4 "
      "end_object\n"
      "New_DataObject still string handle conveyor string Belt_Texture belt/b_[1].png int Belt_Frame_Number "
      "0 "
      "end_object\n"
      "New_DataObject unnamed string handle conveyor int Belt_Texture 7 int Belt_Frame_Number 4 end_object\n"
      "New_DataObject bare string handle conveyor TVec2 imageOffset 100 100 end_object\n"
      "New_DataObject speedy string handle conveyor TVec2 imageOffset 100 100 bool Use_Speed_Button true "
      "end_object\n"
      "New_DataObject shifted string handle conveyor TVec2 imageOffset 10 20 int NumTrayPathPoints 2 "
      "TVec2 TPP_0_pos 1 2 TPoint TPP_0_tile 3 4 TVec2 TPP_0_offset 5 6 TVec2 TPP_1_pos 7 8 end_object\n"
      "New_DataObject offsetter string handle groomer TVec2 Conveyor_Offset 3 4 end_object\n"
      "New_DataObject rb_named string handle roundabout end_object\n";

// Builds a roundabout definition named after its point count. Point i lies at (10i, 20i), so with
// four points the last one is (30, 60), which the waiting line test uses for its expected
// position.
std::string RoundaboutOf(int points)
{
    std::vector<ShopTest::BeltPoint> path;
    for (int i = 0; i < points; ++i) {
        path.push_back({float(10 * i), float(20 * i)});
    }
    return ShopTest::ConveyorDefinition("ring" + std::to_string(points), "roundabout", path);
}

// Tests that need a game mode, floor grids and the fixture's station definitions. The definitions
// particular to this suite are handed to the base as one text, and single tests add more with
// Define before they make the conveyor that uses them.
class ConveyorTest : public ShopTest::ConveyorFixture {
protected:
    // The three rings differ only in name and point count, so a test can vary the count alone.
    ConveyorTest() : ConveyorFixture(kConveyorLooks + RoundaboutOf(3) + RoundaboutOf(4) + RoundaboutOf(5)) {}

    // Provides the four pictures that the pattern belt/b_[1].png leads to when the frame number
    // takes the place of [1]. The tests call it before making a conveyor, so that the definition
    // finds its frames.
    void BeltPictures()
    {
        for (int frame = 0; frame < 4; ++frame) {
            Picture(("belt/b_" + std::to_string(frame) + ".png").c_str());
        }
    }

    // The file name of the picture the belt shows; "-" for none.
    static std::string BeltPicture(const Conveyor& conveyor)
    {
        // Both arms of the conditional are plain C strings. The text is copied into the returned
        // string, so the result stays valid when the belt moves on to its next frame.
        const std::shared_ptr<TTexture>& texture = conveyor.GetBeltSprite()->GetTexture();
        return texture != nullptr ? texture->GetFileName().c_str() : "-";
    }

    // Draws the conveyor in a 2D draw block and answers whether the device drew the hover
    // outline's yellow anywhere.
    bool DrawsYellow(Conveyor& conveyor)
    {
        // Without clearing the record first, yellow from an earlier call would still be found, and
        // the tests that expect no outline after one was drawn would fail.
        device.ClearRecord();
        TRenderer& renderer = *TRenderer::GetInstance();
        EXPECT_TRUE(renderer.BeginDraw());
        EXPECT_TRUE(renderer.Begin2d());
        conveyor.Draw(TDrawSpec(TVec2(0, 0), 1, 1, 0));
        renderer.End2d();
        renderer.EndDraw(false);
        // Opaque yellow with alpha in the highest byte, then red, green and blue.
        const std::uint32_t yellow = 0xFFFFFF00u;
        for (const TRecordingDevice::TDraw& draw : device.GetDraws()) {
            // The search goes through the vertex data four bytes at a time and needs no knowledge
            // of the vertex layout, as long as colours sit on a four-byte boundary. Writing the
            // bound as at + 4 <= size also copes with an empty buffer, where size - 4 would wrap
            // around.
            for (std::size_t at = 0; at + 4 <= draw.vertices.size(); at += 4) {
                std::uint32_t word = 0;
                // Copying the bytes avoids reading the buffer through a pointer of another type,
                // which would break the aliasing rules and might be misaligned.
                std::memcpy(&word, draw.vertices.data() + at, 4);
                if (word == yellow) {
                    return true;
                }
            }
        }
        return false;
    }

    // The sine of the rotation of a label's text once it is laid out.
    static float LabelTurn(TextPackage& label)
    {
        // The steps build on each other: markup first, then the graphics made from it, then the
        // layout. The rotation is read only after all three, so the label's current state is what
        // gets measured.
        label.BuildMarkup();
        label.RebuildGraphics();
        label.UpdateLayout();
        return label.GetTextGraphic()->GetRotationSin();
    }
};

TEST_F(ConveyorTest, ConstructionSetsTheConveyorDefaults)
{
    // No definition is set here, so the values below come from the constructor alone.
    auto conveyor = std::make_shared<Conveyor>();
    EXPECT_STREQ(conveyor->GetClassName(), "Conveyor");
    EXPECT_TRUE(conveyor->IsKindOf(&Station::ClassId));
    EXPECT_TRUE(conveyor->IsA(&GSTileActor::ClassId));
    EXPECT_EQ(conveyor->GetPriority(), 8u);
    EXPECT_FALSE(conveyor->GetTimerSprite()->IsVisible());
    EXPECT_EQ(conveyor->GetSpeedFactor(), 1.0f);
    EXPECT_TRUE(conveyor->GetTrays().empty());
    EXPECT_FALSE(conveyor->IsSpeedControlShown());
    const std::shared_ptr<FloorGrid> grid = mode->GetFloorGrids().GetGrid(0);
    // The approach tile follows from the conveyor's own tile, two further along both axes: (1, 1)
    // gives (3, 3).
    conveyor->SetTile(grid, 1, 1);
    EXPECT_EQ(conveyor->GetApproachTile(), TileRef(grid, 3, 3));

    const TextPackage& label = *conveyor->GetSpeedLabel();
    EXPECT_STREQ(label.GetText().c_str(), GetLocalizedString("conv_norm").c_str());
    EXPECT_EQ(label.GetSize(), 14);
    EXPECT_EQ(label.GetAnchor().x, -18);
    EXPECT_EQ(label.GetAnchor().y, 105);
    const SpriteButton& slower = *conveyor->GetSlowerButton();
    const SpriteButton& faster = *conveyor->GetFasterButton();
    // Row 2 of the transform holds the translation, so comparing it checks the sprite's place
    // without its scale or rotation.
    EXPECT_EQ(slower.GetSprite()->GetSpec().transform.m[2], TVec3(-81, 105, 1));
    EXPECT_EQ(faster.GetSprite()->GetSpec().transform.m[2], TVec3(43, 106, 1));
    // Both buttons are checked for the flip because they share one set of arrow pictures; the
    // faster one is the mirrored one.
    EXPECT_EQ(slower.GetSprite()->GetSpec().flags & TDrawSpec::kFlipHorizontal, 0u);
    EXPECT_NE(faster.GetSprite()->GetSpec().flags & TDrawSpec::kFlipHorizontal, 0u);
    EXPECT_EQ(slower.GetHitThreshold(), 0);
    EXPECT_STREQ(
        slower.GetStateImage(SpriteButton::kUp)->GetFileName().c_str(), "buttons/conv_button_up.png");
    EXPECT_STREQ(
        faster.GetStateImage(SpriteButton::kDown)->GetFileName().c_str(), "buttons/conv_button_down.png");
    EXPECT_EQ(conveyor->GetBeltSprite()->GetSpec().transform.m[2], TVec3(0, -20, 1));
    // The belt sprite exists and has its place from the start, but it gets a picture only from a
    // definition.
    EXPECT_EQ(conveyor->GetBeltSprite()->GetTexture(), nullptr);

    // Only conveyors cast to conveyors.
    EXPECT_EQ(CastToConveyor(conveyor.get()), conveyor);
    // A station of another kind and a null pointer both give null, so a caller can cast first and
    // test the result afterwards.
    EXPECT_EQ(CastToConveyor(MakeStation("robot").get()), nullptr);
    EXPECT_EQ(CastToConveyor(nullptr), nullptr);
}

TEST_F(ConveyorTest, PathPointsLieOffTheSpriteAndEveryTrayStartsItsRunFromItsPoint)
{
    const std::shared_ptr<Conveyor> shifted = MakeConveyor("shifted");
    ASSERT_EQ(shifted->GetPathPoints().size(), 2u);
    // The image offset (10, 20) is added to the point's own position: (1, 2) becomes (11, 22), and
    // below (7, 8) becomes (17, 28).
    EXPECT_EQ(shifted->GetPathPoints()[0].position, TVec2(11, 22));
    EXPECT_EQ(shifted->GetPathPoints()[0].tile.x, 3);
    EXPECT_EQ(shifted->GetPathPoints()[0].tile.y, 4);
    EXPECT_EQ(shifted->GetPathPoints()[0].stationPosition, TVec3(5, 6, 0)) << "not offset by the sprite";
    EXPECT_EQ(shifted->GetPathPoints()[1].position, TVec2(17, 28));
    // The second point is defined without an offset, and its station position is then zero. The
    // image offset does not leak into it.
    EXPECT_EQ(shifted->GetPathPoints()[1].stationPosition, TVec3(0, 0, 0));

    const std::shared_ptr<Conveyor> belt = MakeConveyor("belt");
    // There is one tray for each of the twelve points.
    ASSERT_EQ(belt->GetTrays().size(), 12u);
    for (std::size_t k = 0; k < 12; ++k) {
        const ConveyorTray& tray = belt->GetTrays()[k];
        EXPECT_EQ(tray.GetMode(), ConveyorTray::kStraight) << k;
        // The modulo closes the loop: tray 11 heads for point 0. A fresh tray is always on a
        // straight run towards its direct neighbour, even where the moves that follow skip a
        // corner.
        EXPECT_EQ(tray.GetTargetPoint(), int((k + 1) % 12)) << k;
        EXPECT_EQ(tray.GetStart(), BeltPoint(int(k))) << k;
        EXPECT_EQ(tray.GetEnd(), BeltPoint(int((k + 1) % 12))) << k;
        EXPECT_EQ(tray.GetElapsed(), 0.0f);
    }

    // A name the database lacks changes nothing, not even the station part.
    belt->SetDefinition("missing");
    EXPECT_EQ(belt->GetTrays().size(), 12u);
    EXPECT_STREQ(belt->GetName().c_str(), "conveyor");
}

TEST_F(ConveyorTest, AConveyorWithoutPathDrawsTakesClicksAndCarriesNothing)
{
    // "bare" has an image offset but neither points nor a belt picture, so it stands for the
    // emptiest conveyor that a definition can give.
    const std::shared_ptr<Conveyor> bare = MakeConveyor("bare");
    EXPECT_TRUE(bare->GetPathPoints().empty());
    EXPECT_TRUE(bare->GetTrays().empty());
    EXPECT_FALSE(bare->HasFreeTray());
    const std::shared_ptr<Cat> pet = Pet({1});
    // With no tray to offer, the conveyor leaves the pet wholly untouched: it stays loose and gets
    // no place.
    bare->PutPetOnTray(pet, TVec2(0, 0));
    EXPECT_EQ(pet->GetState(), Cat::kStateLoose);
    EXPECT_EQ(pet->GetPlace(), nullptr);

    // Ticking must cope with an empty tray list and a belt without frames.
    Tick(*bare, 10);
    bare->SetHovered(true);
    // Hovering alone is not enough here, since there is no belt picture from which an outline
    // could be made.
    EXPECT_FALSE(DrawsYellow(*bare));
    bare->OnMouseDown(TVec2(100, 100));
    // The pressed state is kept although there is no speed control for the press to act on.
    EXPECT_TRUE(bare->IsPressed());
    bare->OnMouseUp();
    EXPECT_FALSE(bare->IsPressed());
}

TEST_F(ConveyorTest, OnlyAFourPointRoundaboutPlacesItsWaitingLine)
{
    // Counts on both sides of four are tried, so that a check for "at least four" or "at most
    // four" would fail.
    for (int points : {3, 4, 5}) {
        const std::shared_ptr<Conveyor> ring = MakeConveyor(("ring" + std::to_string(points)).c_str());
        const CatLine& line = ring->GetWaitingLine();
        if (points == 4) {
            // The line starts at an offset of (20, -30) from the last point: (30, 60) gives (50,
            // 30). Each further pet stands (5, -15) on from the one before.
            EXPECT_EQ(line.GetFirstPosition(), TVec2(30 + 20, 60 - 30));
            EXPECT_EQ(line.GetStep(), TVec2(5, -15));
        } else {
            EXPECT_EQ(line.GetFirstPosition(), TVec2(0, 0)) << points;
            EXPECT_EQ(line.GetStep(), TVec2(0, 0)) << points;
        }
    }
    // A belt with four points is no roundabout.
    Define("New_DataObject four string handle conveyor int NumTrayPathPoints 4 end_object");
    EXPECT_EQ(MakeConveyor("four")->GetWaitingLine().GetStep(), TVec2(0, 0));
}

TEST_F(ConveyorTest, TheBeltRunsItsFramesBackwardAndTheRoundaboutForward)
{
    // The pictures have to exist before the two conveyors are made, because frame 0 is expected to
    // show straight after the definition.
    BeltPictures();
    const std::shared_ptr<Conveyor> belt = MakeConveyor("shiny");
    const std::shared_ptr<Conveyor> ring = MakeConveyor("ring");
    ASSERT_TRUE(belt->IsBeltAnimated());
    EXPECT_EQ(BeltPicture(*belt), "belt/b_0.png");
    EXPECT_EQ(belt->GetBeltSprite()->GetParent(), belt->GetSprite().get());
    EXPECT_EQ(belt->GetBeltSprite()->GetSpec().transform.m[2], TVec3(0, -20, 1));
    // The roundabout's belt picture has a place of its own, so the constructor's (0, -20) must be
    // replaced when the definition is applied.
    EXPECT_EQ(ring->GetBeltSprite()->GetSpec().transform.m[2], TVec3(-3, 1, 1));

    // 1/16 s is 0.875 frames at 14 frames per second.
    std::vector<std::string> beltFrames;
    std::vector<std::string> ringFrames;
    // The belt's frame position goes 0, then -0.875, which wraps to 3.125 and shows frame 3, then
    // 2.25, 1.375, 0.5, and wraps again to 3.625. The roundabout goes 0.875, 1.75, 2.625, 3.5,
    // then wraps to 0.375. These steps are exact in binary, so rounding cannot shift a frame.
    for (int tick = 0; tick < 6; ++tick) {
        belt->Update(0.0625f);
        ring->Update(0.0625f);
        beltFrames.push_back(BeltPicture(*belt));
        ringFrames.push_back(BeltPicture(*ring));
    }
    EXPECT_EQ(beltFrames,
        (std::vector<std::string>{
            "belt/b_3.png", "belt/b_2.png", "belt/b_1.png", "belt/b_0.png", "belt/b_3.png", "belt/b_2.png"}));
    EXPECT_EQ(ringFrames,
        (std::vector<std::string>{
            "belt/b_0.png", "belt/b_1.png", "belt/b_2.png", "belt/b_3.png", "belt/b_0.png", "belt/b_1.png"}));
    // Changing frames must leave the belt sprite attached to the conveyor's sprite.
    EXPECT_EQ(belt->GetBeltSprite()->GetParent(), belt->GetSprite().get());

    // No frames, or no usable name: the belt stays still and shows nothing.
    for (const char* still : {"still", "unnamed"}) {
        const std::shared_ptr<Conveyor> conveyor = MakeConveyor(still);
        Tick(*conveyor, 20);
        EXPECT_FALSE(conveyor->IsBeltAnimated()) << still;
        EXPECT_EQ(BeltPicture(*conveyor), "-") << still;
        EXPECT_EQ(conveyor->GetBeltSprite()->GetParent(), nullptr) << still;
    }
}

TEST_F(ConveyorTest, StationsAreHeldAtTheirPointsFacingTheBelt)
{
    const std::shared_ptr<FloorGrid> grid = mode->GetFloorGrids().GetGrid(0);
    const std::shared_ptr<Conveyor> belt = MakeConveyor("belt");
    // The conveyor gets its floor before anything is attached, because an attached station is
    // expected to end up on the same grid.
    belt->SetTile(grid, 0, 0);

    const std::shared_ptr<Station> near = MakeStation("offsetter");
    EXPECT_TRUE(belt->AttachStation(near, 2));
    // The point (205, -40) gains 20 in y and then the station's own Conveyor_Offset of (3, 4),
    // which gives (208, -16).
    EXPECT_EQ(near->GetPosition(), TVec3(205 + 3, -40 + 20 + 4, 0));
    EXPECT_EQ(near->GetFloor().lock(), grid);
    EXPECT_EQ(near->GetTileXY().x, 2);
    EXPECT_EQ(near->GetTileXY().y, 2);
    // On this side the station's sprite is mirrored and the employee's is not; at point 5 below it
    // is the other way round. The label leans 18 degrees one way here and 18 the other way there.
    EXPECT_NE(near->GetSprite()->GetSpec().flags & TDrawSpec::kFlipHorizontal, 0u);
    EXPECT_EQ(near->GetEmployeeSpriteFlags(), 0u);
    // The sine is compared because it keeps the sign of the turn, which tells the two sides apart.
    EXPECT_NEAR(LabelTurn(*near->GetLabel()), std::sin(18.0f * 3.14159265f / 180.0f), 1e-4f);

    const std::shared_ptr<Station> far = MakeStation("offsetter");
    belt->AttachStation(far, 5);
    EXPECT_EQ(far->GetSprite()->GetSpec().flags & TDrawSpec::kFlipHorizontal, 0u);
    EXPECT_EQ(far->GetEmployeeSpriteFlags(), TDrawSpec::kFlipHorizontal);
    EXPECT_NEAR(LabelTurn(*far->GetLabel()), std::sin(-18.0f * 3.14159265f / 180.0f), 1e-4f);

    // The roundabout stands on the point itself, unturned.
    const std::shared_ptr<Station> roundabout = MakeStation("rb_named");
    belt->AttachStation(roundabout, 11);
    // Neither the 20 in y nor an offset is added: the position is the point (5, 60) itself.
    EXPECT_EQ(roundabout->GetPosition(), TVec3(5, 60, 0));
    EXPECT_EQ(roundabout->GetTileXY().x, 3);
    EXPECT_EQ(roundabout->GetTileXY().y, 3);
    EXPECT_EQ(roundabout->GetSprite()->GetSpec().flags & TDrawSpec::kFlipHorizontal, 0u);
    EXPECT_NEAR(LabelTurn(*roundabout->GetLabel()), 0.0f, 1e-6f);

    // A point outside the path leaves the station where it is.
    const std::shared_ptr<Station> lost = MakeStation("offsetter");
    lost->SetPosition(TVec3(1, 2, 0));
    // The path has twelve points, so index 20 names none. The station is not moved, yet it still
    // takes a slot and keeps the number 20, as the last check of this test shows.
    belt->AttachStation(lost, 20);
    EXPECT_EQ(lost->GetPosition(), TVec3(1, 2, 0));

    // Nine at most; the answer stays yes.
    for (int more = 0; more < 7; ++more) {
        EXPECT_TRUE(belt->AttachStation(MakeStation("robot"), 1));
    }
    ASSERT_EQ(belt->GetAttachedStations().size(), 9u);
    // Slots keep the order of attachment, and the refused ones at the end push nothing out.
    EXPECT_EQ(belt->GetAttachedStations()[1].point, 5);
    EXPECT_EQ(belt->GetAttachedStations()[3].point, 20);
}

// Each attachment is a slot of its own: a station attached twice is met at both points and
// stands where it was attached last.
TEST_F(ConveyorTest, AStationAttachedAgainTakesASecondSlot)
{
    const std::shared_ptr<Conveyor> belt = MakeConveyor("belt");
    const std::shared_ptr<Station> twice = MakeStation("offsetter");
    belt->AttachStation(twice, 2);
    belt->AttachStation(twice, 5);
    ASSERT_EQ(belt->GetAttachedStations().size(), 2u);
    for (std::size_t slot = 0; slot < 2; ++slot) {
        // The slots hold weak references, so attaching a station does not keep it alive.
        EXPECT_EQ(belt->GetAttachedStations()[slot].station.lock(), twice) << slot;
    }
    EXPECT_EQ(belt->GetAttachedStations()[0].point, 2);
    EXPECT_EQ(belt->GetAttachedStations()[1].point, 5);
    // The second attachment has moved it: (405, 60) plus 20 in y plus the offset (3, 4) gives
    // (408, 84).
    EXPECT_EQ(twice->GetPosition(), TVec3(405 + 3, 60 + 20 + 4, 0));
}

TEST_F(ConveyorTest, AStationDefinitionAttachesAtItsLevelsPointAndRecordsIt)
{
    // The conveyor comes first in the list, so it is there when the washer, the dryer and the
    // roundabout look for it.
    LoadStations("Conveyor belt Station washer Station dryer Conveyor rb end");
    const std::shared_ptr<Conveyor> belt = FindConveyor("conveyor");
    ASSERT_NE(belt, nullptr);
    ASSERT_EQ(belt->GetAttachedStations().size(), 3u);
    EXPECT_EQ(belt->GetAttachedStations()[0].point, 2);
    EXPECT_EQ(belt->GetAttachedStations()[1].point, 8);
    EXPECT_EQ(belt->GetAttachedStations()[2].point, 11);
    EXPECT_EQ(mode->GetStations().FindStation("wash_1")->GetConveyorIndex(), 2);
    EXPECT_EQ(mode->GetStations().FindStation("dry_1")->GetConveyorIndex(), 8);
    // It does sit in the belt's third slot at point 11, so the link can be followed from the belt
    // but not from the roundabout's own index.
    EXPECT_EQ(FindConveyor("roundabout")->GetConveyorIndex(), 0) << "the roundabout records no point";
    EXPECT_STREQ(mode->GetObjects().FindName(belt.get()).c_str(), "conveyor") << "registered with the level";

    // A full belt still lets the station record the point it asked for.
    for (int more = 0; more < 6; ++more) {
        belt->AttachStation(MakeStation("robot"), 1);
    }
    auto late = std::make_shared<Station>();
    // Setting the definition alone triggers the attachment. The slot count stays at nine, but the
    // index is recorded regardless of whether a slot was found.
    late->SetDefinition("dryer");
    EXPECT_EQ(belt->GetAttachedStations().size(), 9u);
    EXPECT_EQ(late->GetConveyorIndex(), 8);
}

TEST_F(ConveyorTest, SpeedPressesStepWithinTheBoughtLimitsAndSetTheLabelAndLudicrousFlag)
{
    // A newUpgrade of -1 buys nothing. Upgrades pile up from row to row, since the level stays the
    // same, so the order of the rows matters. The range starts as 0.5 to 2; upgrade 0 lowers the
    // bottom to 0.25, 1 raises the top to 4 and 32 raises it to 8.
    const struct {
        int newUpgrade;
        const char* presses;
        std::vector<float> factors;
    } cases[] = {
        {-1, "fffssss", {2, 2, 2, 1, 0.5f, 0.5f, 0.5f}},
        {0, "sss", {0.5f, 0.25f, 0.25f}},
        {1, "fff", {2, 4, 4}},
        {32, "ffffffs", {2, 4, 8, 8, 8, 8, 4}},
    };
    for (const auto& c : cases) {
        if (c.newUpgrade >= 0) {
            SetUpgradeBought(c.newUpgrade);
        }
        // Each row gets a new conveyor, which starts again at factor 1 while the purchases remain.
        const std::shared_ptr<Conveyor> speedy = MakeShownConveyor("speedy");
        std::vector<float> factors;
        for (const char* press = c.presses; *press != '\0'; ++press) {
            // A press doubles or halves the factor and stops at the limit. In the first row
            // "fffssss" goes 1 to 2, stays there twice, then falls to 1 and 0.5 and stays at 0.5.
            Click(*speedy, *press == 'f' ? *speedy->GetFasterButton() : *speedy->GetSlowerButton());
            const float factor = speedy->GetSpeedFactor();
            factors.push_back(factor);
            EXPECT_STREQ(speedy->GetSpeedLabel()->GetText().c_str(),
                GetLocalizedString(ConveyorSpeed::LabelKey(factor)).c_str());
            // Factors are powers of two and so exact in a float, which makes the plain comparison
            // with 8 reliable.
            EXPECT_EQ(mode->IsConveyorLudicrous(), factor == 8.0f) << factor;
        }
        EXPECT_EQ(factors, c.factors) << c.presses;
    }
}

// A speed button at its limit shows the greyed picture, whether at rest, hovered or pressed,
// and its arrow again once a press on the other button moves the factor off the limit; the
// limits are those of the bought upgrades. A press on a greyed button still acts as a press.
TEST_F(ConveyorTest, AButtonAtItsLimitLooksGreyedInEveryStateUntilTheFactorLeavesTheLimit)
{
    const char* const greyed = "buttons/conv_button_off.png";
    const char* const arrow = "buttons/conv_button_up.png";
    // In the first row the first press reaches the top limit 2, so the faster button is greyed
    // ("ag"). The next gives 1, with both free ("aa"), then 0.5 greys the slower one ("ga"), and
    // the last press changes nothing. As in the speed test, upgrades add up over the rows.
    const struct {
        int newUpgrade;
        const char* presses;
        // After each press, what the slower and the faster button show at rest: 'g' greyed,
        // 'a' the arrow.
        std::vector<std::string> looks;
    } cases[] = {
        {-1, "fsss", {"ag", "aa", "ga", "ga"}},
        {0, "ssfff", {"aa", "ga", "aa", "aa", "ag"}},
        {1, "fff", {"aa", "ag", "ag"}},
        {32, "ffffs", {"aa", "aa", "ag", "ag", "aa"}},
    };
    // Only the two resting pictures are known here. The hovered or pressed arrow comes out as '?',
    // so a button that is not at rest cannot pass for a plain arrow.
    const auto shown = [&](const SpriteButton& button) {
        const std::shared_ptr<TTexture> picture = button.GetSprite()->GetTexture();
        const std::string name = picture != nullptr ? picture->GetFileName().c_str() : "";
        return name == greyed ? 'g' : name == arrow ? 'a' : '?';
    };
    // Hovered and held, the greyed button stays greyed; the press keeps the factor and label
    // (no upgrade bought yet).
    const std::shared_ptr<Conveyor> held = MakeShownConveyor("speedy");
    SpriteButton& slower = *held->GetSlowerButton();
    // One press takes the factor from 1 to 0.5, the lowest without upgrades.
    Click(*held, slower);
    held->OnMouseMove(ButtonMiddle(*held, slower));
    DrawOnce(*held);
    EXPECT_EQ(slower.GetState(), SpriteButton::kOver);
    EXPECT_EQ(shown(slower), 'g');
    held->OnMouseDown(ButtonMiddle(*held, slower));
    DrawOnce(*held);
    // The state still changes to pressed; only the picture and the factor are held back at the
    // limit.
    EXPECT_EQ(slower.GetState(), SpriteButton::kDown);
    EXPECT_EQ(shown(slower), 'g');
    EXPECT_EQ(held->GetSpeedFactor(), 0.5f);
    EXPECT_STREQ(held->GetSpeedLabel()->GetText().c_str(), GetLocalizedString("conv_slow").c_str());

    for (const auto& c : cases) {
        if (c.newUpgrade >= 0) {
            SetUpgradeBought(c.newUpgrade);
        }
        const std::shared_ptr<Conveyor> speedy = MakeShownConveyor("speedy");
        EXPECT_EQ(
            std::string() + shown(*speedy->GetSlowerButton()) + shown(*speedy->GetFasterButton()), "aa");
        std::vector<std::string> looks;
        for (const char* press = c.presses; *press != '\0'; ++press) {
            Click(*speedy, *press == 'f' ? *speedy->GetFasterButton() : *speedy->GetSlowerButton());
            // The pointer is moved off the buttons, because after the click it would still hover
            // one and the resting look could not be read.
            speedy->OnMouseMove(TVec2(700, 500));
            DrawOnce(*speedy);
            looks.push_back(
                std::string() + shown(*speedy->GetSlowerButton()) + shown(*speedy->GetFasterButton()));
        }
        EXPECT_EQ(looks, c.looks) << c.presses;
    }
}

TEST_F(ConveyorTest, APressAnywhereOnTheControlClearsTheLudicrousFlagThatTopSpeedSetsAgain)
{
    SetUpgradeBought(32);
    const std::shared_ptr<Conveyor> speedy = MakeShownConveyor("speedy");
    const TVec2 nowhere(700, 500);
    for (int press = 0; press < 3; ++press) {
        // Three presses take the factor from 1 through 2 and 4 to 8, which is possible only with
        // upgrade 32 bought above.
        Click(*speedy, *speedy->GetFasterButton());
    }
    ASSERT_EQ(speedy->GetSpeedFactor(), 8.0f);
    // The flag is cleared by hand, so that finding it set afterwards proves that the press worked
    // it out anew from the factor.
    mode->SetConveyorLudicrous(false);
    speedy->OnMouseDown(nowhere);
    EXPECT_TRUE(mode->IsConveyorLudicrous());
    EXPECT_EQ(speedy->GetSpeedFactor(), 8.0f);
    // This brings the factor down to 4. The flag is then raised by hand, so the next press has
    // something to clear.
    Click(*speedy, *speedy->GetSlowerButton());
    mode->SetConveyorLudicrous(true);
    speedy->OnMouseDown(nowhere);
    EXPECT_FALSE(mode->IsConveyorLudicrous());

    // Without the control a press leaves speed and flag alone.
    const std::shared_ptr<Conveyor> plain = MakeConveyor("bare");
    mode->SetConveyorLudicrous(true);
    Click(*plain, *plain->GetFasterButton());
    EXPECT_EQ(plain->GetSpeedFactor(), 1.0f);
    EXPECT_TRUE(mode->IsConveyorLudicrous());
}

TEST_F(ConveyorTest, TheButtonsFollowThePointerAndThePress)
{
    const std::shared_ptr<Conveyor> speedy = MakeShownConveyor("speedy");
    SpriteButton& slower = *speedy->GetSlowerButton();
    SpriteButton& faster = *speedy->GetFasterButton();
    speedy->OnMouseMove(ButtonMiddle(*speedy, slower));
    EXPECT_TRUE(slower.IsHovered());
    EXPECT_FALSE(faster.IsHovered());
    EXPECT_EQ(slower.GetState(), SpriteButton::kOver);
    // The press is made over a button that is already hovered, and after the release the button
    // goes back to hovered rather than up, since the pointer has not moved.
    speedy->OnMouseDown(ButtonMiddle(*speedy, slower));
    EXPECT_EQ(slower.GetState(), SpriteButton::kDown);
    speedy->OnMouseUp();
    EXPECT_EQ(slower.GetState(), SpriteButton::kOver);

    // Entering while the button is held shows it pressed.
    speedy->OnMouseDown(TVec2(700, 500));
    speedy->OnMouseMove(ButtonMiddle(*speedy, faster));
    EXPECT_FALSE(slower.IsHovered());
    EXPECT_EQ(slower.GetState(), SpriteButton::kUp);
    EXPECT_EQ(faster.GetState(), SpriteButton::kDown);
    speedy->OnMouseUp();
    // Releasing first and then leaving brings the button back to its resting state.
    speedy->OnMouseMove(TVec2(700, 500));
    EXPECT_EQ(faster.GetState(), SpriteButton::kUp);
}

TEST_F(ConveyorTest, OneOutlineIsBuiltPerBeltPictureAndAgainOnlyAfterADeviceReset)
{
    BeltPictures();
    const std::shared_ptr<Conveyor> first = MakeConveyor("shiny");
    const std::shared_ptr<Conveyor> second = MakeConveyor("shiny");
    // This reference keeps the first outline alive to the end of the test. A rebuilt texture
    // therefore cannot land at the same address, and the later comparison for inequality means
    // something.
    const std::shared_ptr<TTexture> built = first->GetOutline();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(second->GetOutline(), built);
    // The outline is six wider than the picture: 8 + 6 = 14.
    EXPECT_EQ(built->GetWidth(), 8u + 6u);
    // Thirty ticks of 0.02 s at 14 frames per second are 8.4 frames, so the four pictures go round
    // twice. The outline must not depend on the frame being shown.
    for (int tick = 0; tick < 30; ++tick) {
        first->Update(0.02f);
        second->Update(0.02f);
        ASSERT_EQ(first->GetOutline(), built) << tick;
        ASSERT_EQ(second->GetOutline(), built) << tick;
    }

    platform->GetDeviceResetTaskList()->Run(0);
    // Only the first conveyor is ticked here, so it is the one that rebuilds. The second must
    // later take over that result instead of building another.
    first->Update(0.02f);
    const std::shared_ptr<TTexture> rebuilt = first->GetOutline();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, built);
    Tick(*first, 10);
    Tick(*second, 10);
    EXPECT_EQ(first->GetOutline(), rebuilt);
    EXPECT_EQ(second->GetOutline(), rebuilt);
}

TEST_F(ConveyorTest, WithASecondTextureTrickManagerNoOutlineIsDrawnAndNothingAborts)
{
    BeltPictures();
    // Having no frames, this belt shows its outline on hover without a pet being carried, which
    // keeps the test independent of the carried pet.
    const std::shared_ptr<Conveyor> still = MakeConveyor("still");
    still->SetHovered(true);
    Tick(*still, 2);
    ASSERT_NE(still->GetOutline(), nullptr);
    EXPECT_TRUE(DrawsYellow(*still));
    // Earlier lines are dropped so that the count below covers only the time with two managers.
    log.Take();
    {
        // The manager lives only inside this block. Its destruction at the closing brace brings
        // the instance count back to one.
        TexTrickManager second;
        Tick(*still, 5);
        EXPECT_EQ(still->GetOutline(), nullptr);
        EXPECT_FALSE(DrawsYellow(*still));
        int reports = 0;
        for (const std::string& line : log.Take()) {
            reports += line.find("Instance count for TexTrickManager != 1!") != std::string::npos ? 1 : 0;
        }
        // Five ticks and a draw give a single report, so the condition is not logged again on
        // every tick.
        EXPECT_EQ(reports, 1);
    }
    // One tick is enough to get the outline back, without setting the definition again.
    Tick(*still, 1);
    EXPECT_TRUE(DrawsYellow(*still));
}

// Uses the plainer fixture, in which no texture trick manager exists. The instance count is wrong
// here by being zero, where the test above makes it two.
class ConveyorWithoutGameTest : public ShopTest::ShopFixture {};

TEST_F(ConveyorWithoutGameTest, WithoutATextureTrickManagerAConveyorTicksAndDrawsWithoutOutline)
{
    // The rest of the test means nothing if a manager is present, so this stops it at once.
    ASSERT_FALSE(TexTrickManager::Exists());
    log.Take();
    auto conveyor = std::make_shared<Conveyor>();
    conveyor->SetHovered(true);
    for (int tick = 0; tick < 5; ++tick) {
        conveyor->Update(0.02f);
    }
    EXPECT_EQ(conveyor->GetOutline(), nullptr);
    TRenderer& renderer = *TRenderer::GetInstance();
    ASSERT_TRUE(renderer.BeginDraw());
    ASSERT_TRUE(renderer.Begin2d());
    conveyor->Draw(IdentitySpec());
    renderer.End2d();
    renderer.EndDraw(false);
    int reports = 0;
    for (const std::string& line : log.Take()) {
        reports += line.find("Instance count for TexTrickManager != 1!") != std::string::npos ? 1 : 0;
    }
    // As with two managers, the fault is reported once over five ticks and a draw.
    EXPECT_EQ(reports, 1);
}

TEST_F(ConveyorTest, TheHoverOutlineLightsABeltForUnfinishedPetsAndARoundaboutForFinishedOnes)
{
    BeltPictures();
    const std::shared_ptr<Conveyor> belt = MakeConveyor("shiny");
    const std::shared_ptr<Conveyor> ring = MakeConveyor("ring");
    const std::shared_ptr<Conveyor> still = MakeConveyor("still");
    // The numbers given to Pet are what it still needs; an empty list makes a finished pet.
    const std::shared_ptr<Cat> unfinished = Pet({1});
    const std::shared_ptr<Cat> finished = Pet({});
    const auto notAPet = std::make_shared<MouseObject3D>();
    using Outline = Conveyor::HoverOutline;
    // A belt without frames lights up under its sprite on any hover, whatever is carried. A
    // running one needs something suitable in hand and then lights up over its sprite. An object
    // that is no pet counts as suitable for a belt. The raw pointers stay valid because the shared
    // pointers above outlive the table.
    const struct {
        Conveyor* conveyor;
        bool hovered;
        MouseObject3D* carried;
        Outline outline;
    } cases[] = {
        {still.get(), true, nullptr, Outline::kUnderSprite},
        {still.get(), true, finished.get(), Outline::kUnderSprite},
        {still.get(), false, unfinished.get(), Outline::kNone},
        {belt.get(), true, unfinished.get(), Outline::kOverSprite},
        {belt.get(), true, notAPet.get(), Outline::kOverSprite},
        {belt.get(), true, finished.get(), Outline::kNone},
        {belt.get(), true, nullptr, Outline::kNone},
        {belt.get(), false, unfinished.get(), Outline::kNone},
        {ring.get(), true, finished.get(), Outline::kOverSprite},
        {ring.get(), true, unfinished.get(), Outline::kNone},
    };
    for (const auto& c : cases) {
        // The choice depends on the hover state and on the object passed in, so the table can be
        // tested without changing what the level holds.
        c.conveyor->SetHovered(c.hovered);
        EXPECT_EQ(c.conveyor->ChooseHoverOutline(c.carried), c.outline)
            << c.conveyor->GetName().c_str() << " " << c.hovered << " " << (c.carried == finished.get());
    }

    // The drawing asks the level which pet is carried.
    belt->SetHovered(true);
    // Nothing is carried yet, so hovering alone leaves a running belt dark.
    EXPECT_FALSE(DrawsYellow(*belt));
    mode->SetHeldCat(unfinished);
    EXPECT_TRUE(DrawsYellow(*belt));
    mode->SetHeldCat(finished);
    EXPECT_FALSE(DrawsYellow(*belt));
}

TEST_F(ConveyorTest, APetIsPlacedFirstAndThenRidesTheNearestFreeTrayWithinReach)
{
    const std::shared_ptr<Conveyor> belt = MakeConveyor("belt");
    // Before the first tick every tray is drawn at the origin.
    const std::shared_ptr<Cat> tooFar = Pet({1});
    // With the trays at the origin the distance is simply the x value. The limit is strict: 9000
    // is refused and 8999, used below, is accepted.
    belt->PutPetOnTray(tooFar, TVec2(9000, 0));
    EXPECT_EQ(TrayOf(*belt, tooFar), -1) << "no tray 9000 away or further";
    EXPECT_EQ(PlaceName(*tooFar), "conveyor") << "placed and set before the tray is chosen";
    // The pet now counts as being on the conveyor although no tray holds it.
    EXPECT_EQ(tooFar->GetState(), Cat::kStateOnConveyor);

    std::vector<std::shared_ptr<Cat>> riders;
    for (int k = 0; k < 3; ++k) {
        riders.push_back(Pet({1}));
        // All twelve trays are equally far away, so the choice falls on the lowest free index: 0,
        // then 1, then 2.
        belt->PutPetOnTray(riders.back(), TVec2(8999, 0));
        EXPECT_EQ(TrayOf(*belt, riders.back()), k) << "of equally near trays the first";
    }

    // One tick moves the trays from the origin to their places on the path. Only then can a
    // position pick out one certain tray.
    Tick(*belt, 1);
    const std::shared_ptr<Cat> nearFive = Pet({1});
    belt->PutPetOnTray(nearFive, BeltPoint(5) + TVec2(3, 3));
    EXPECT_EQ(TrayOf(*belt, nearFive), 5);

    // Trays turned by their moves hand their turn to a new rider.
    Tick(*belt, 60);
    // Tray 1 has to be freed first, or the nearest free tray would be another one.
    belt->RemovePet(riders[1]);
    EXPECT_EQ(TrayOf(*belt, riders[1]), -1);
    const std::shared_ptr<Cat> turned = Pet({1});
    // Aiming at the tray's current position makes the distance zero, so no other tray can win
    // unless it lies on the same spot.
    belt->PutPetOnTray(turned, belt->GetTrays()[1].GetCurrentPosition());
    ASSERT_EQ(TrayOf(*belt, turned), 1);
    EXPECT_EQ(turned->GetRotation(), belt->GetTrays()[1].GetCurrentRotation());
    EXPECT_NE(turned->GetRotation(), TVec3(0, 0, 0));

    // A full belt takes nobody; nor does it take a pet that is gone.
    while (belt->HasFreeTray()) {
        riders.push_back(Pet({1}));
        belt->PutPetOnTray(riders.back(), TVec2(0, 0));
    }
    const std::shared_ptr<Cat> late = Pet({1});
    belt->PutPetOnTray(late, TVec2(0, 0));
    // Unlike the pet that was too far away, this one is left loose and without a place. Whether
    // any tray is free is settled before the pet is touched.
    EXPECT_EQ(late->GetState(), Cat::kStateLoose);
    EXPECT_EQ(PlaceName(*late), "-");
    // The weak pointer is made from a temporary, so it has expired by the next line unless
    // something else holds the pet.
    std::weak_ptr<Cat> gone = Pet({1});
    // A tray is freed so that the refusal below is due to the missing pet and not to a full belt.
    belt->RemovePet(riders.back());
    belt->PutPetOnTray(gone, TVec2(0, 0));
    EXPECT_TRUE(belt->HasFreeTray());
}

TEST_F(ConveyorTest, APetPutDownOnTheFloorLeavesItsTrayOrTheWaitingLine)
{
    const std::shared_ptr<FloorGrid> grid = mode->GetFloorGrids().GetGrid(0);
    const std::shared_ptr<Conveyor> belt = MakeConveyor("belt");
    const std::shared_ptr<Cat> rider = Pet({1});
    belt->PutPetOnTray(rider, TVec2(0, 0));
    ASSERT_EQ(TrayOf(*belt, rider), 0);
    // The call goes to the pet, not to the conveyor, so the pet itself must see to it that its
    // tray is emptied.
    rider->PlaceOnFloor(TileRef(grid, 1, 1));
    EXPECT_EQ(TrayOf(*belt, rider), -1);
    EXPECT_EQ(rider->GetState(), Cat::kStateLoose);
    EXPECT_EQ(PlaceName(*rider), "-");

    const std::shared_ptr<Conveyor> ring = MakeConveyor("ring4");
    const std::shared_ptr<Cat> waiting = Pet({});
    // Placing and queueing are separate steps: the first gives the pet its station, the second its
    // spot in the line. The move to the floor has to undo both.
    waiting->PlaceOnStation(std::static_pointer_cast<GSActor>(ring));
    ring->GetWaitingLine().Enqueue(waiting);
    waiting->PlaceOnFloor(TileRef(grid, 2, 2));
    EXPECT_TRUE(ring->GetWaitingLine().IsAbsent(waiting));
    EXPECT_TRUE(waiting->IsOnFloor());
}

TEST_F(ConveyorTest, TraysRunStraightBetweenPointsAndHopOverTheCornersInTwoSeconds)
{
    const std::shared_ptr<Conveyor> belt = MakeConveyor("belt");
    // The reference points into the conveyor's tray list. It stays good because no definition is
    // set during the loop.
    const ConveyorTray& tray = belt->GetTrays()[0];
    std::vector<int> reached;
    std::vector<float> times;
    int target = tray.GetTargetPoint();
    // The 651 ticks cover 13.02 s. The one extra tick leaves room for rounding, so that the move
    // due at 13 s still falls within the loop.
    for (int tick = 1; tick <= 13 * 50 + 1; ++tick) {
        belt->Update(kTick);
        if (tray.GetTargetPoint() != target) {
            // A changed target means the old one was reached, so the old value is recorded along
            // with the time.
            reached.push_back(target);
            times.push_back(float(tick) * kTick);
            target = tray.GetTargetPoint();
        }
    }
    // Points 4, 6, 10 and 0 are the corners and never become a target again. Runs such as 1 to 2
    // take one second and hops such as 3 to 5 take two, so a lap from point 1 back to it takes 4 x
    // 1 + 4 x 2 = 12 s.
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3, 5, 7, 8, 9, 11, 1}));
    const std::vector<float> expected = {1, 2, 3, 5, 7, 8, 9, 11, 13};
    ASSERT_EQ(times.size(), expected.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        // One and a half ticks, 0.03 s, are allowed, because a move can only end on a tick and the
        // elapsed time is a rounded sum.
        EXPECT_NEAR(times[i], expected[i], kTick * 1.5f) << reached[i];
    }

    // The roundabout hops from point to point every second; its first hop follows the
    // straight start and so begins half a second in.
    const std::shared_ptr<Conveyor> ring = MakeConveyor("ring4");
    const ConveyorTray& ringTray = ring->GetTrays()[0];
    reached.clear();
    times.clear();
    target = ringTray.GetTargetPoint();
    // Five seconds take in the fifth arrival at 4.5 s but not the next, due at 5.5 s.
    for (int tick = 1; tick <= 5 * 50; ++tick) {
        ring->Update(kTick);
        if (ringTray.GetTargetPoint() != target) {
            reached.push_back(target);
            times.push_back(float(tick) * kTick);
            target = ringTray.GetTargetPoint();
            EXPECT_EQ(ringTray.GetMode(), ConveyorTray::kHop);
            EXPECT_EQ(ringTray.GetDuration(), 1.0f);
        }
    }
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3, 0, 1}));
    // Point 1 is reached after the one-second start. The hop to point 2 lasts 1 s but begins half
    // done, so it ends at 1.5 s, and from then on each arrival is a full second later.
    const std::vector<float> ringTimes = {1, 1.5f, 2.5f, 3.5f, 4.5f};
    ASSERT_EQ(times.size(), ringTimes.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        EXPECT_NEAR(times[i], ringTimes[i], kTick * 1.5f) << reached[i];
    }
}

TEST_F(ConveyorTest, AFasterBeltChangesATraysMoveAtMostOncePerTick)
{
    SetUpgradeBought(32);
    Define(ShopTest::ConveyorDefinition(
        "fast", "conveyor", ShopTest::BeltPoints(), "bool Use_Speed_Button true"));
    const std::shared_ptr<Conveyor> fast = MakeShownConveyor("fast");
    for (int press = 0; press < 3; ++press) {
        // Three presses from factor 1 give 8, which is open only because upgrade 32 was bought
        // before.
        Click(*fast, *fast->GetFasterButton());
    }
    ASSERT_EQ(fast->GetSpeedFactor(), 8.0f);
    const ConveyorTray& tray = fast->GetTrays()[1];
    fast->Update(0.125f);
    // At factor 8 a one-second run takes 1 / 8 = 0.125 s. Tray 1 started towards point 2, so one
    // such tick ends that run and aims it at point 3.
    EXPECT_EQ(tray.GetTargetPoint(), 3) << "a run ends after 1/8 s";
    // Two seconds at this speed are worth 16 s of travel, more than a whole lap, yet the tray only
    // finishes its run to point 3 and begins the hop to 5.
    fast->Update(2.0f);
    EXPECT_EQ(tray.GetTargetPoint(), 5) << "one move per tick, however long";
    // The unused time is carried into the new move rather than dropped, so the elapsed time can
    // exceed the duration until a later tick.
    EXPECT_GT(tray.GetElapsed(), tray.GetDuration());
}

} // namespace
