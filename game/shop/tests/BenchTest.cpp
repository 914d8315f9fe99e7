/*
 * Checks the bench of a running game mode: its class and place, the outline built for its picture,
 * when that outline shows, and that talking to it changes nothing. The fixture swaps in a picture
 * that records its own draws, so whatever reaches the recording device during a draw is the
 * outline. OutlineColoursDrawn turns those device draws into a list of colours, which the tests
 * compare with what the selected employee, the hover and the bench's own colour call for.
 */
#include "ShopFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/shop/mode/Bench.h"
#include "game/shop/staff/Employee.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

using namespace Velt;

namespace {

// Packed as alpha, red, green, blue from the highest byte down, as the colours stand in the
// vertices. The TColor(0, 0, 1, 1) of the cases below becomes 0xFF0000FF.
constexpr std::uint32_t kYellow = 0xFFFFFF00u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

// The running game mode's bench, given a picture that notes its own draws; the game object
// holds the texture-trick manager that builds outlines.
class BenchTest : public ShopTest::ShopFixture {
protected:
    BenchTest()
    {
        // The order matters: the game object and the texture formats must be there before
        // SetTexture, which has the outline built at once.
        Game();
        EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
        mode = std::make_unique<GameMode1>();
        bench = mode->GetBench();
        bench->SetTexture(picture);
    }
    // Ends the game mode while the bench and picture are still held; left to the members' reverse
    // order, the bench pointer would go first. A test that has already reset the mode is no
    // problem, as resetting an empty pointer does nothing.
    ~BenchTest() override { mode.reset(); }

    // The outline colours the device drew for one draw of the bench; the picture draws
    // nothing on the device.
    std::vector<std::uint32_t> OutlineColoursDrawn()
    {
        // Drops what setup or an earlier call drew, so the list covers this one draw of the bench.
        device.ClearRecord();
        TRenderer& renderer = *TRenderer::GetInstance();
        EXPECT_TRUE(renderer.BeginDraw());
        EXPECT_TRUE(renderer.Begin2d());
        bench->Draw(TDrawSpec(TVec2(0, 0), 1, 1, 0));
        renderer.End2d();
        renderer.EndDraw(false);
        std::vector<std::uint32_t> colours;
        for (const TRecordingDevice::TDraw& draw : device.GetDraws()) {
            for (std::uint32_t colour : {kYellow, kBlue}) {
                // Looks at the vertex bytes four at a time, without knowing the vertex layout, and
                // stops before an incomplete last word. The copy avoids reading the bytes through
                // a pointer of another type.
                for (std::size_t at = 0; at + 4 <= draw.vertices.size(); at += 4) {
                    std::uint32_t word = 0;
                    std::memcpy(&word, draw.vertices.data() + at, 4);
                    if (word == colour) {
                        colours.push_back(colour);
                        // One entry per draw and colour, however many vertices carry it. An
                        // expected list of one yellow therefore also demands that the outline took
                        // a single draw.
                        break;
                    }
                }
            }
        }
        return colours;
    }

    std::unique_ptr<GameMode1> mode;
    std::shared_ptr<PixelTexture> picture = std::make_shared<PixelTexture>(6, 4, "misc/bench.png");
    std::shared_ptr<Bench> bench;
};

TEST_F(BenchTest, IsAnActorOfItsOwnClass)
{
    EXPECT_STREQ(bench->GetClassName(), "Bench");
    EXPECT_TRUE(bench->IsKindOf(&Bench::ClassId));
    EXPECT_TRUE(bench->IsKindOf(&GSActor::ClassId));
    EXPECT_TRUE(bench->IsA(&MouseObject::ClassId));
    EXPECT_FALSE(bench->IsKindOf(&GSTileActor::ClassId));
    // Compares pointers: the name must lead to this very object, not to an equal one.
    EXPECT_EQ(mode->FindActor("bench"), bench);
    // The game mode's own bench stands by the back wall and gives way to other objects.
    EXPECT_EQ(bench->GetSpritePosition().x, 235.0f);
    EXPECT_EQ(bench->GetSpritePosition().y, 250.0f);
    EXPECT_EQ(bench->GetPriority(), 11u);
}

TEST_F(BenchTest, ANewTextureIsShownWithAnOutlineBuiltForIt)
{
    EXPECT_EQ(bench->GetSprite()->GetTexture(), picture);
    const std::shared_ptr<TTexture> first = bench->GetOutline();
    ASSERT_NE(first, nullptr);
    // Nothing has been drawn yet, so the outline must have been built by SetTexture and not put
    // off until the first draw.
    EXPECT_FALSE(bench->IsOutlineDirty());
    EXPECT_EQ(first->GetWidth(), picture->GetWidth() + 6u);

    auto wider = std::make_shared<PixelTexture>(10, 4, "misc/bench_wide.png");
    bench->SetTexture(wider);
    EXPECT_EQ(bench->GetSprite()->GetTexture(), wider);
    ASSERT_NE(bench->GetOutline(), nullptr);
    // The outline is 6 wider than its picture: 6 + 6 = 12 for the first and 10 + 6 = 16 here, so
    // an outline left over from the old picture would fail.
    EXPECT_EQ(bench->GetOutline()->GetWidth(), wider->GetWidth() + 6u);
}

// A selected employee is the condition for any outline. Then hovering gives yellow, which wins
// over the bench's own colour, and that colour shows only without the hover. A TColor of four
// zeros stands for no colour of its own.
TEST_F(BenchTest, TheOutlineShowsOnlyWhileAnEmployeeIsSelected)
{
    struct Case {
        const char* what;
        bool selected;
        bool hovered;
        bool coloured;
        std::vector<std::uint32_t> outline;
    };
    const Case cases[] = {
        {"nobody selected, hovered", false, true, false, {}},
        {"nobody selected, coloured", false, false, true, {}},
        {"selected, neither hovered nor coloured", true, false, false, {}},
        {"selected, hovered", true, true, false, {kYellow}},
        {"selected, hovered and coloured", true, true, true, {kYellow}},
        {"selected, coloured", true, false, true, {kBlue}},
    };
    auto employee = std::make_shared<Employee>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mode->SetSelectedEmployee(c.selected ? employee : std::shared_ptr<Employee>());
        bench->SetHovered(c.hovered);
        bench->SetOutlineColour(c.coloured ? TColor(0, 0, 1, 1) : TColor(0, 0, 0, 0));
        // The picture's record grows from case to case, so each case compares with the count
        // before its own draw.
        const std::size_t drawsBefore = picture->draws.size();
        EXPECT_EQ(OutlineColoursDrawn(), c.outline);
        EXPECT_EQ(picture->draws.size(), drawsBefore + 1) << "the bench itself is always drawn";
    }

    // An employee that is gone is no selection; neither is a game mode that is gone.
    bench->SetHovered(true);
    mode->SetSelectedEmployee(employee);
    // This was the test's only owning pointer, so the outline can vanish only if the game mode
    // does not keep the selected employee alive.
    employee.reset();
    EXPECT_TRUE(OutlineColoursDrawn().empty());
    // The fixture's pointer keeps the bench alive beyond its game mode, so drawing it must cope
    // with the mode being gone.
    mode.reset();
    EXPECT_TRUE(OutlineColoursDrawn().empty());
}

TEST_F(BenchTest, IsNotDrawnWhileInactive)
{
    mode->SetSelectedEmployee(std::make_shared<Employee>());
    bench->SetHovered(true);
    bench->SetActive(false);
    EXPECT_TRUE(OutlineColoursDrawn().empty());
    // The picture is new for each test, so an empty record means that it has not been drawn at
    // all.
    EXPECT_TRUE(picture->draws.empty());
}

// The message names the bench as its actor and carries further words. Position, picture, active
// state and lookup by name must all be as they were.
TEST_F(BenchTest, TalkingToTheBenchChangesNothing)
{
    const TVec2 position = bench->GetSpritePosition();
    mode->OnGameMessage("talk bench sit down please");
    EXPECT_EQ(bench->GetSpritePosition().x, position.x);
    EXPECT_EQ(bench->GetSpritePosition().y, position.y);
    EXPECT_EQ(bench->GetSprite()->GetTexture(), picture);
    EXPECT_TRUE(bench->IsActive());
    EXPECT_EQ(mode->FindActor("bench"), bench);
}

} // namespace
