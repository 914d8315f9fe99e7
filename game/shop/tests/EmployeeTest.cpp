/*
 * Checks how an employee is built from a database definition and how its health, poses, speech
 * bubble, hearts, drawing and hit test behave afterwards. The fixture registers pictures and loads
 * a few definitions; a test then hires an employee from one of them and drives it with health
 * changes, messages and updates. Upgrades and extra definitions have to be in place before Hire,
 * because the picture folder and the maximum health are settled there. The bubble appears or
 * vanishes at an Update, not when an icon is added or removed. What was drawn is read from the
 * draws that the pictures record.
 */
#include "StaffFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TSprite.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/SpeechBubble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The word after New_DataObject is what Hire looks up, while the handle becomes the employee's
// name. The entries differ in what they leave out: "groomer" is complete, "pink" has no health and
// no pictures, "tired" starts exactly at the coffee limit of 4, and "frail" has 12 points, which
// make three hearts.
const char* const kGroomers =
    "New_DataObject groomer string handle emp_3 string Texture employees/dornel/ int Health 12 int Type 1"
    "  int Level 3 TVec2 Idle_Sit 8 2 TVec2 Idle_Station 6 3 TVec2 Work_Station 10 1.5 end_object\n"
    "New_DataObject pink string handle emp_2 int Type 0 end_object\n"
    "New_DataObject tired string handle emp_1 string Texture employees/mivo/ int Health 4 end_object\n"
    "New_DataObject frail string handle emp_1 int Health 12 end_object\n";

// An employee without a picture gives "-", so a comparison fails with a readable text instead of
// following a null pointer. The characters are copied into the returned string while the file name
// is still alive.
std::string TextureName(const Employee& employee)
{
    const std::shared_ptr<TTexture>& texture = employee.GetSprite()->GetTexture();
    return texture != nullptr ? texture->GetFileName().c_str() : "-";
}

class EmployeeTest : public ShopTest::StaffFixture {
protected:
    EmployeeTest()
    {
        back = Picture("speech/bubble_back.png");
        coffee = Picture("speech/coffee.png");
        ProvideHeartAnimation();
        // The type2 folder holds the pictures of the second uniform. The default folder
        // "employee/" gets none, which is why an employee without a definition has no texture in
        // these tests.
        PosePictures("employees/dornel/");
        PosePictures("employees/mivo/");
        PosePictures("employees/mivo/type2/");
        Define(kGroomers);
    }

    // Draws the bubble, the only thing of it that shows.
    void DrawBubble(SpeechBubble& bubble)
    {
        // The pictures go on collecting draws over the whole test, so they are emptied first and
        // the counts that follow belong to this one drawing.
        back->draws.clear();
        coffee->draws.clear();
        DrawnIn2d([&bubble] { bubble.Draw(IdentitySpec()); });
    }

    std::shared_ptr<PixelTexture> back;
    std::shared_ptr<PixelTexture> coffee;
};

TEST_F(EmployeeTest, TheDefinitionGivesNamePicturesHealthTypeAndAnimations)
{
    const auto employee = Hire("groomer");
    EXPECT_STREQ(employee->GetName().c_str(), "emp_3");
    EXPECT_STREQ(employee->GetPictureFolder().c_str(), "employees/dornel/");
    EXPECT_EQ(TextureName(*employee), "employees/dornel/at_line.png");
    EXPECT_EQ(employee->GetHealth(), 12.0f);
    EXPECT_EQ(employee->GetMaxHealth(), 12.0f);
    EXPECT_EQ(employee->GetType(), 1);
    EXPECT_EQ(employee->GetLevel(), 3);
    EXPECT_FALSE(employee->IsCoffeeShown());

    // A TVec2 in the definition becomes one animation: "Idle_Sit 8 2" gives 8 as the frame rate
    // and 2 as the length.
    ASSERT_EQ(employee->GetIdleSitAnimations().size(), 1u);
    EXPECT_EQ(employee->GetIdleSitAnimations()[0].frameRate, 8.0f);
    EXPECT_EQ(employee->GetIdleSitAnimations()[0].length, 2.0f);
    ASSERT_EQ(employee->GetIdleStationAnimations().size(), 1u);
    EXPECT_EQ(employee->GetIdleStationAnimations()[0].frameRate, 6.0f);
    ASSERT_EQ(employee->GetWorkAnimations().size(), 1u);
    // The work animation sends its message at its very end, 1.5 being both the length and the
    // message time, and sends it to the employee itself, which then goes back to standing at the
    // station. The target has to be locked because it is held weakly; an owning pointer in the
    // employee's own list would keep the employee alive for good.
    const WalkAnimEntry& work = employee->GetWorkAnimations()[0];
    EXPECT_EQ(work.length, 1.5f);
    EXPECT_STREQ(work.message.c_str(), "Set_Station_Still");
    EXPECT_EQ(work.messageTime, 1.5f);
    EXPECT_EQ(work.target.lock(), employee);
    // The idle animations stand still at their end.
    EXPECT_TRUE(employee->GetIdleSitAnimations()[0].message.IsEmpty());
    EXPECT_EQ(employee->GetIdleSitAnimations()[0].target.lock(), nullptr);

    EXPECT_EQ(employee->GetPosePath(Employee::kPoseWash), TString("employees/dornel/wash.xml"));
    // Pose numbers outside the range, on either side, give an empty path.
    EXPECT_EQ(employee->GetPosePath(8), TString());
    EXPECT_EQ(employee->GetPosePath(-1), TString());
}

TEST_F(EmployeeTest, AnUnknownOrPartialDefinitionKeepsTheDefaults)
{
    // Hire returns an employee even for a name the database lacks. What is checked here are
    // therefore the values an employee has before any definition is read: type 2, level 5 and the
    // hit rectangle of the line pose.
    const auto stranger = Hire("nobody");
    EXPECT_TRUE(stranger->GetName().IsEmpty());
    EXPECT_STREQ(stranger->GetPictureFolder().c_str(), "employee/");
    EXPECT_EQ(TextureName(*stranger), "-");
    EXPECT_EQ(stranger->GetType(), 2);
    EXPECT_EQ(stranger->GetLevel(), 5);
    EXPECT_EQ(stranger->GetHitRect(), TRect(-35, -70, 35, 70));

    // No "Health": no hearts, and the coffee icon waits for a health operation.
    const auto pink = Hire("pink");
    EXPECT_EQ(pink->GetMaxHealth(), 0.0f);
    EXPECT_FALSE(pink->IsCoffeeShown());
    EXPECT_TRUE(pink->GetHeartRow().empty());
    // Adding nothing leaves the health at 0 but still runs the check for the coffee icon, and 0 is
    // below 4.
    pink->AddHealth(0);
    EXPECT_TRUE(pink->IsCoffeeShown());
    EXPECT_EQ(pink->GetType(), 0);
}

TEST_F(EmployeeTest, TheSecondUniformFollowsTheNameAndItsOwnUpgrade)
{
    AddFile("database/manifest.dat", "uniforms.dat");
    AddFile("database/uniforms.dat",
        "New_DataObject one string handle emp_1 string Texture employees/mivo/ int Health 8 end_object\n"
        "New_DataObject two string handle emp_2 string Texture employees/mivo/ int Health 8 end_object\n"
        "New_DataObject three string handle emp_3 string Texture employees/mivo/ int Health 8 end_object\n"
        "New_DataObject four string handle emp_4 string Texture employees/mivo/ int Health 8 end_object\n"
        "New_DataObject five string handle emp_5 string Texture employees/mivo/ int Health 8 end_object\n"
        "New_DataObject late string Texture employees/mivo/ int Health 8 string handle emp_1 end_object\n"
        "end_file\n");
    // The manifest written above names a single file, so one LoadFile brings in all six
    // definitions. Both calls must come before the first Hire, which looks its definition up by
    // name.
    Game().GetDatabase().ReadManifest();
    Game().GetDatabase().LoadFile();

    struct Case {
        const char* definition;
        int upgrade;
        bool uniform;
    };
    // The matching pairs are upgrade 15 with emp_1, 23 with emp_2, 24 with emp_3 and 26 with
    // emp_4. A match adds "type2/" to the folder and 4 points to the health, so 8 becomes 12; the
    // other rows keep folder and health as defined.
    const Case cases[] = {
        {"one", 15, true},
        {"two", 23, true},
        {"three", 24, true},
        {"four", 26, true},
        {"two", 15, false},  // another employee's upgrade
        {"one", 26, false},
        {"five", 15, false}, // no uniform for this name
        {"one", -1, false},  // nothing bought
        // The keys are read in a fixed order: the name is set before the pictures and
        // health whatever the file's order.
        {"late", 15, true},
    };
    for (const Case& c : cases) {
        // The record is shared by all rows, so the purchase of the row before has to be undone, or
        // "two" with upgrade 15 would still own 23 or another one from earlier.
        Record().Upgrades.fill(ProgressRecord::kUpgradeBuyable);
        if (c.upgrade >= 0) {
            SetUpgradeBought(c.upgrade);
        }
        const auto employee = Hire(c.definition);
        const std::string tag = std::string(c.definition) + " with upgrade " + std::to_string(c.upgrade);
        EXPECT_STREQ(employee->GetPictureFolder().c_str(), c.uniform ? "employees/mivo/type2/" : "employees/mivo/")
            << tag;
        EXPECT_EQ(TextureName(*employee), c.uniform ? "employees/mivo/type2/at_line.png" : "employees/mivo/at_line.png")
            << tag;
        EXPECT_EQ(employee->GetMaxHealth(), c.uniform ? 12.0f : 8.0f) << tag;
        EXPECT_EQ(employee->GetHealth(), employee->GetMaxHealth()) << tag;
    }
}

TEST_F(EmployeeTest, PoseMessagesSwitchPicturesByTheirFirstWord)
{
    const auto employee = Hire("groomer");
    struct Case {
        const char* message;
        const char* picture;
        TRect hitRect;
    };
    const TRect line(-35, -70, 35, 70);
    const TRect station(-25, -80, 25, 80);
    // One employee runs through all rows, so their order matters: a row that changes nothing
    // expects what the rows before it left behind. Set_Lower_Hand shows the line picture and yet
    // keeps the station rectangle, which goes back to the line's size at Set_Line_Still. Blanks
    // before the first word are skipped, and words after it have no effect.
    const Case cases[] = {
        {"Set_Station_Still", "at_station.png", station},
        {"Set_Drag_Still", "on_mouse.png", station},
        {"Set_Rise_Hand", "hand_raised_line.png", station},
        {"Set_Lower_Hand", "at_line.png", station},
        {"Set_Line_Still and more words", "at_line.png", line},
        {"  Set_Station_Still", "at_station.png", station},
        {"Set_station_still", "at_station.png", station}, // case counts: ignored
        {"Dance", "at_station.png", station},
        {"", "at_station.png", station},
    };
    for (const Case& c : cases) {
        employee->HandleMessage(c.message);
        EXPECT_EQ(TextureName(*employee), std::string("employees/dornel/") + c.picture) << c.message;
        EXPECT_EQ(employee->GetHitRect(), c.hitRect) << c.message;
    }
}

TEST_F(EmployeeTest, PoseMessagesOtherThanStationStillDropTheQueuedAnimations)
{
    const auto employee = Hire("groomer");
    const char* const clearing[] = {"Set_Line_Still", "Set_Drag_Still", "Set_Rise_Hand", "Set_Lower_Hand"};
    for (const char* message : clearing) {
        // The work animation ends by sending Set_Station_Still, so that message must leave the
        // queue alone or it would drop whatever is waiting behind the animation. The expected size
        // of 1 also shows that the round before really emptied the queue.
        employee->QueueAnimation(employee->GetWorkAnimations()[0]);
        employee->HandleMessage("Set_Station_Still");
        EXPECT_EQ(employee->GetAnimationQueue().size(), 1u) << message;
        employee->HandleMessage(message);
        EXPECT_TRUE(employee->GetAnimationQueue().empty()) << message;
    }
}

TEST_F(EmployeeTest, LosingAPointPopsTheHeartWhenAHeartGoesBelowTheMaximum)
{
    // The popping rows are those where the health left, taken modulo 4, is 0 or at least 3. From 9
    // to 8 leaves 0 and from 8 to 7 leaves 3, so both pop; from 7 to 6 leaves 2 and does not. From
    // 12 to 11 also leaves 3, but a loss from the full maximum is exempt. At 0 the health stays
    // where it is and the heart still pops.
    struct Case {
        float health;
        float after;
        bool popped;
    };
    // Maximum 12: the pop-up marks the loss of a heart's last points.
    const Case cases[] = {
        {12.0f, 11.0f, false}, // from the maximum: never
        {11.0f, 10.0f, false},
        {10.0f, 9.0f, false},
        {9.0f, 8.0f, true},
        {8.0f, 7.0f, true},
        {7.0f, 6.0f, false},
        {5.0f, 4.0f, true},
        {4.5f, 3.5f, true},
        {2.0f, 1.0f, false},
        {1.0f, 0.0f, true},
        {0.5f, 0.0f, true},
        {0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        // A new employee for each row, because a pop-up started by one row would still be running
        // in the next.
        const auto employee = Hire("frail");
        employee->SetHealth(c.health);
        employee->LoseHealthPoint();
        EXPECT_EQ(employee->GetHealth(), c.after) << c.health;
        // A pop-up that has just started has its whole time of 1 left. Comparing the two truth
        // values tests both directions, so a heart that pops when it should not fails as well.
        const float remaining = employee->GetHeartPop()->GetRemaining();
        EXPECT_EQ(remaining == 1.0f, c.popped) << c.health;
        EXPECT_EQ(employee->IsCoffeeShown(), c.after < 4.0f) << c.health;
    }
}

TEST_F(EmployeeTest, HealthStaysWithinZeroAndTheMaximum)
{
    struct Case {
        float health;
        int points;
        float after;
    };
    // The sum is cut off at both ends: 11 + 4 would be 15 and becomes 12, and 2 - 5 would be -3
    // and becomes 0. Fractions survive, as 3.5 + 1 gives 4.5.
    const Case cases[] = {
        {11.0f, 4, 12.0f},
        {3.5f, 1, 4.5f},
        {2.0f, -5, 0.0f},
        {6.0f, 0, 6.0f},
    };
    for (const Case& c : cases) {
        const auto employee = Hire("frail");
        employee->SetHealth(c.health);
        employee->AddHealth(c.points);
        EXPECT_EQ(employee->GetHealth(), c.after) << c.health << " + " << c.points;
        EXPECT_EQ(employee->IsCoffeeShown(), c.after < 4.0f) << c.health << " + " << c.points;
    }
}

TEST_F(EmployeeTest, TheCoffeeIconShowsBelowFourPointsFromTheNextUpdateOn)
{
    const auto employee = Hire("tired");
    SpeechBubble& bubble = *employee->GetBubble();
    EXPECT_FALSE(employee->IsCoffeeShown());
    DrawBubble(bubble);
    EXPECT_TRUE(back->draws.empty());

    // Two points down: the first tick off a station gives one back.
    employee->LoseHealthPoint();
    // The second loss is needed: after a single one the tick would lift the health from 3 back to
    // 4, and the icon would be gone before the bubble could show it. From 2 the tick leads to 3,
    // still below the limit.
    employee->LoseHealthPoint();
    EXPECT_TRUE(employee->IsCoffeeShown());
    EXPECT_TRUE(bubble.HoldsIcon(employee->GetCoffeeIcon()));
    DrawBubble(bubble);
    EXPECT_TRUE(back->draws.empty()) << "before the update";

    employee->Update(0.02f);
    EXPECT_EQ(employee->GetHealth(), 3.0f);
    DrawBubble(bubble);
    EXPECT_EQ(back->draws.size(), 2u) << "the back and its overlay";
    EXPECT_EQ(coffee->draws.size(), 1u);

    // Back at 4 points the icon goes at once, the back at the next update.
    employee->AddHealth(1);
    EXPECT_FALSE(employee->IsCoffeeShown());
    DrawBubble(bubble);
    // The icon has been taken out, but whether the back shows was decided at the last update, so
    // for this one drawing the bubble is empty.
    EXPECT_EQ(back->draws.size(), 2u);
    EXPECT_TRUE(coffee->draws.empty());
    employee->Update(0.02f);
    DrawBubble(bubble);
    EXPECT_TRUE(back->draws.empty());
}

TEST_F(EmployeeTest, TheBubbleHoldsEachIconOnceAndShowsOnlyAfterAnUpdate)
{
    SpeechBubble bubble;
    // Both sprites use the same picture, so the bubble has to tell its icons apart by the sprite
    // itself. Removing the stranger must not take the real icon away.
    const auto icon = TSprite::Create(0, coffee);
    const auto stranger = TSprite::Create(0, coffee);
    bubble.AddIcon(false, icon);
    bubble.AddIcon(true, icon);
    EXPECT_EQ(bubble.GetIconCount(), 1);
    DrawBubble(bubble);
    EXPECT_TRUE(back->draws.empty());
    EXPECT_EQ(bubble.GetCurrentIcon(), -1);

    // No time passes, yet the update is what picks the current icon, moving the index from -1 to 0
    // and making the bubble visible.
    bubble.Update(0.0f);
    EXPECT_EQ(bubble.GetCurrentIcon(), 0);
    DrawBubble(bubble);
    EXPECT_EQ(back->draws.size(), 2u);
    EXPECT_EQ(coffee->draws.size(), 1u);
    // The icon sits just above the back's centre.
    EXPECT_EQ(icon->GetSpec().transform.m[2].y, -2.0f);

    bubble.RemoveIcon(stranger);
    EXPECT_EQ(bubble.GetIconCount(), 1);
    bubble.RemoveIcon(icon);
    EXPECT_EQ(bubble.GetIconCount(), 0);
    EXPECT_EQ(icon->GetParent(), nullptr);
    bubble.Update(0.0f);
    DrawBubble(bubble);
    EXPECT_TRUE(back->draws.empty());
    EXPECT_TRUE(coffee->draws.empty());
}

TEST_F(EmployeeTest, TheBubbleFollowsThePictureAndKeepsItsBackWithoutThePinkPicture)
{
    const auto employee = Hire("groomer");
    employee->SetSpriteOffset(TVec2(100.0f, 200.0f));
    // The bubble floats 80 above the employee's own position, hence 200 - 80 = 120, at the same x.
    EXPECT_EQ(employee->GetBubble()->GetSpritePosition(), TVec2(100.0f, 120.0f));
    EXPECT_EQ(employee->GetBubble()->GetSprite()->GetTexture(), back);

    // Type 0 asks for the pink back by name; without that picture the grey one stays.
    const auto pink = Hire("pink");
    EXPECT_EQ(pink->GetType(), 0);
    EXPECT_EQ(pink->GetBubble()->GetSprite()->GetTexture(), back);
    EXPECT_EQ(pink->GetBubble()->GetOverlay()->GetTexture(), back);
}

TEST_F(EmployeeTest, TheHeartRowShowsWholeHeartsPulsingAndBlinking)
{
    // A heart stands for 4 points, so 12 points give three marks. At 10 the third heart holds 2
    // points and pulses while the blink is on; at 7 the second one holds 3 and rests. With the
    // blink off the pulse stops, and once 4 points or fewer are left the last heart turns empty,
    // as the rows for 4 and 0.5 show.
    struct Case {
        float health;
        bool blinkOn;
        const char* row; // F full, P pulsing full, E empty
    };
    // Maximum 12.
    const Case cases[] = {
        {12.0f, true, "FFF"},
        {10.0f, true, "FFP"},
        {10.0f, false, "FFF"},
        {8.0f, true, "FFE"},
        {7.0f, true, "FFE"},
        {5.0f, true, "FPE"},
        {4.0f, true, "FEE"},
        {4.0f, false, "EEE"},
        {1.0f, true, "PEE"},
        {0.5f, false, "EEE"},
        {0.0f, true, "EEE"},
    };
    for (const Case& c : cases) {
        const auto employee = Hire("frail");
        employee->SetHealth(c.health);
        // Below the maximum the blink flips every half second; the tick also gives a
        // resting point back, which is taken away again.
        if (!c.blinkOn) {
            employee->Update(0.5f);
            employee->SetHealth(c.health);
        }
        ASSERT_EQ(employee->IsBlinkOn(), c.blinkOn) << c.health;
        std::string row;
        for (const Employee::HeartMark& mark : employee->GetHeartRow()) {
            // Fullness is tested first, so the scale of an empty mark plays no part; a scale above
            // 1 is what tells a pulsing heart from a resting one.
            row += !mark.full ? 'E' : mark.scale > 1.0f ? 'P' : 'F';
        }
        EXPECT_EQ(row, c.row) << c.health << (c.blinkOn ? " on" : " off");
    }
}

TEST_F(EmployeeTest, AHugeHealthDrawsABoundedRowOfHearts)
{
    AddFile("database/manifest.dat", "giant.dat");
    AddFile("database/giant.dat",
        "New_DataObject giant string handle emp_1 int Health 2147483647 end_object end_file\n");
    Game().GetDatabase().ReadManifest();
    Game().GetDatabase().LoadFile();
    // The definition already has the largest 32-bit int, and this upgrade adds 4 more points for
    // emp_1. Added as ints they would overflow, so a maximum still above two thousand million
    // shows that the sum did not wrap round.
    SetUpgradeBought(15);
    const auto giant = Hire("giant");
    EXPECT_GT(giant->GetMaxHealth(), 2.0e9f);
    // At 4 points a heart the row would need more than 500 million marks; the cap keeps it short
    // whether the hearts are full or empty.
    EXPECT_EQ(int(giant->GetHeartRow().size()), Employee::kMaxHeartMarks);
    giant->SetHealth(0.0f);
    EXPECT_EQ(int(giant->GetHeartRow().size()), Employee::kMaxHeartMarks);
    giant->LoseHealthPoint();
    giant->RestoreFullHealth();
    EXPECT_EQ(giant->GetHealth(), giant->GetMaxHealth());
}

TEST_F(EmployeeTest, DrawingShowsThePictureItsHighlightTheBubbleAndTheEmptyHearts)
{
    const auto picture = std::static_pointer_cast<PixelTexture>(GetGameTexture("employees/dornel/at_line.png"));
    const auto emptyHeart = Picture("speech/heart_outline.png");
    const auto employee = Hire("groomer");
    employee->SetSpriteOffset(TVec2(100.0f, 200.0f));
    // The tick gives one resting point back.
    employee->SetHealth(2.0f);
    // The icon has to be in the bubble before the update, since the bubble becomes visible only at
    // an update that finds one.
    employee->UpdateCoffeeBubble();
    employee->Update(0.02f);
    ASSERT_EQ(employee->GetHealth(), 3.0f);

    DrawnIn2d([&employee] { employee->Draw(IdentitySpec()); });
    EXPECT_EQ(picture->draws.size(), 1u);
    EXPECT_EQ(back->draws.size(), 2u);
    EXPECT_EQ(coffee->draws.size(), 1u);
    // 3 of 12 points: one full heart (frameless here), two empty ones after it.
    ASSERT_EQ(emptyHeart->draws.size(), 2u);
    // The row starts 20 to the left of the employee and 75 above it, with 15 between hearts. The
    // full heart takes place 0, so the empty ones stand at x = 95 and x = 110, both at y = 125.
    EXPECT_EQ(emptyHeart->draws[0].transform.m[2].x, 100.0f - 20.0f + 15.0f);
    EXPECT_EQ(emptyHeart->draws[1].transform.m[2].x, 100.0f - 20.0f + 30.0f);
    EXPECT_EQ(emptyHeart->draws[0].transform.m[2].y, 200.0f - 75.0f);

    picture->draws.clear();
    employee->SetHovered(true);
    DrawnIn2d([&employee] { employee->Draw(IdentitySpec()); });
    // Hovering keeps the normal drawing and lays the same picture over it a second time, in yellow
    // and with another blend mode.
    ASSERT_EQ(picture->draws.size(), 2u);
    EXPECT_EQ(picture->draws[1].color, TColor(1.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(picture->draws[1].blendMode, 4);

    picture->draws.clear();
    employee->SetActive(false);
    DrawnIn2d([&employee] { employee->Draw(IdentitySpec()); });
    EXPECT_TRUE(picture->draws.empty());
}

TEST_F(EmployeeTest, TheHitRectangleAroundThePictureCatchesTheMouse)
{
    const auto employee = Hire("groomer");
    employee->SetSpriteOffset(TVec2(100.0f, 200.0f));
    struct Case {
        TPoint point;
        bool hit;
    };
    // The line rectangle from (-35, -70) to (35, 70), moved by the offset (100, 200), covers 65 to
    // 135 across and 130 to 270 down. The last points inside are therefore x = 134 and y = 269.
    const Case cases[] = {
        {TPoint(100, 200), true},
        {TPoint(65, 130), true},  // left and top edges belong to the rectangle
        {TPoint(134, 269), true},
        {TPoint(135, 200), false}, // right and bottom edges do not
        {TPoint(100, 270), false},
        {TPoint(64, 200), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(employee->HitTest(c.point, IdentitySpec(), -1, -1), c.hit) << c.point.x << "," << c.point.y;
    }
}

TEST_F(EmployeeTest, OnlyEmployeesCastToEmployee)
{
    const auto employee = std::make_shared<Employee>();
    const auto bubble = std::make_shared<SpeechBubble>();
    EXPECT_EQ(CastToEmployee(employee.get()), employee);
    EXPECT_EQ(CastToEmployee(bubble.get()), nullptr);
    EXPECT_EQ(CastToEmployee(nullptr), nullptr);

    EXPECT_STREQ(employee->GetClassName(), "Employee");
    // The ids are compared by address, and the list climbs from the employee's own class to the
    // base it shares with the bubble. PaperAnimation lies outside that line, just as GSActor does
    // for the bubble.
    for (TClassId id : {&Employee::ClassId, &GSTileWalker::ClassId, &GSTileActor::ClassId, &GSActor::ClassId,
             &MouseObject::ClassId}) {
        EXPECT_TRUE(employee->IsKindOf(id));
        EXPECT_TRUE(employee->IsA(id));
    }
    EXPECT_FALSE(employee->IsKindOf(&PaperAnimation::ClassId));
    EXPECT_STREQ(bubble->GetClassName(), "SpeechBubble");
    EXPECT_TRUE(bubble->IsKindOf(&MouseObject::ClassId));
    EXPECT_FALSE(bubble->IsKindOf(&GSActor::ClassId));

    // The employee lives on the employees' floor group and never captures the mouse.
    EXPECT_EQ(employee->GetGroup(), 2);
    EXPECT_FALSE(employee->CapturesMouse());
    // Saving adds no words at all, so an employee leaves no record in a saved level.
    WordList words;
    employee->Save(words);
    EXPECT_TRUE(words.empty());
}

} // namespace
