// The slider: orientation from its keys, thumb placement, dragging and the messages it hands
// its parent, pages, the size across the rail, the rail pieces, and a thumb with no travel.
#include "TestFonts.h"
#include "UiFixture.h"

#include "core/ui/TImage.h"
#include "core/ui/TSlider.h"

using namespace Velt;
using namespace VeltTest;

namespace {

using TextTest::PixelTexture;

std::shared_ptr<TTexture> Picture(uint32_t width, uint32_t height)
{
    return std::make_shared<PixelTexture>(width, height);
}

// Puts each slider into a panel that notes the messages handed to it, which TakeEvents returns as
// "panel message <type> <name>". In these tests type 9 is a drag move, 10 the end of a drag, 11 a
// page towards the start and 12 a page towards the end.
class SliderTest : public UiTest {
protected:
    SliderTest()
    {
        NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 600, 400));
        parent = AddWindow(dialog, "panel", TRect(0, 0, 600, 400));
        parent->handlesMessages = true;
    }

    // A slider of the given rail length with a thumb of the given size along and 10 across.
    TSlider* MakeSlider(bool horizontal, int length, int thumbAlong)
    {
        TSlider* slider = new TSlider();
        slider->SetName("volume");
        slider->SetHorizontal(horizontal);
        parent->AddChild(slider, true);
        slider->SetPosition(50, 50);
        slider->SetSize(horizontal ? length : 10, horizontal ? 10 : length);
        // Kept in the fixture so a test can tell which of the two pictures the thumb shows. They
        // are the same size, so swapping them doesn't alter the travel.
        normal = horizontal ? Picture(uint32_t(thumbAlong), 10) : Picture(10, uint32_t(thumbAlong));
        rollover = horizontal ? Picture(uint32_t(thumbAlong), 10) : Picture(10, uint32_t(thumbAlong));
        slider->SetThumbImages(normal, rollover);
        // Called last, as the thumb's place depends on both the rail length and the size of its
        // picture.
        slider->PositionThumb();
        return slider;
    }

    // Builds the slider from keys alone, as a layout would. The name is among the keys because the
    // messages carry it.
    TSlider* Initialised(std::map<std::string, double> keys)
    {
        TSlider* slider = new TSlider();
        parent->AddChild(slider, true);
        MapStyle style(std::move(keys), {{"name", "volume"}});
        slider->Init(style);
        return slider;
    }

    NotingWindow* parent = nullptr;
    std::shared_ptr<TTexture> normal;
    std::shared_ptr<TTexture> rollover;
};

// The hslider key wins when it is 0 or 1, so a slider of 200 by 20 can still be vertical. -1
// counts as not given and falls back to the longer side, and equal sides make a vertical slider.
TEST_F(SliderTest, OrientationFollowsHsliderElseTheLongerSide)
{
    struct Case {
        std::map<std::string, double> keys;
        bool horizontal;
    };
    const Case cases[] = {
        {{{"w", 200}, {"h", 20}}, true},
        {{{"w", 20}, {"h", 200}}, false},
        {{{"w", 200}, {"h", 20}, {"hslider", 0}}, false},
        {{{"w", 200}, {"h", 20}, {"hslider", -1}}, true},
        {{{"w", 20}, {"h", 200}, {"hslider", 1}}, true},
        {{{"w", 50}, {"h", 50}}, false},
    };
    for (const Case& c : cases) {
        TSlider* slider = Initialised(c.keys);
        EXPECT_EQ(c.horizontal, slider->IsHorizontal())
            << "w " << c.keys.at("w") << " h " << c.keys.at("h") << " hslider " << c.keys.count("hslider");
    }
}

// 1.5 and -0.2 are brought to the ends of the range 0 to 1, and setting the starting value tells
// the parent nothing.
TEST_F(SliderTest, TheStartingValueIsClampedAndSilent)
{
    EXPECT_FLOAT_EQ(1.0f, Initialised({{"w", 20}, {"h", 200}, {"value", 1.5}})->GetValue());
    EXPECT_FLOAT_EQ(0.0f, Initialised({{"w", 20}, {"h", 200}, {"value", -0.2}})->GetValue());
    EXPECT_FLOAT_EQ(0.25f, Initialised({{"w", 20}, {"h", 200}, {"value", 0.25}})->GetValue());
    EXPECT_EQ(Events{}, TakeEvents());
}

// The second Init brings a new value and orientation, yet the slider stays vertical at 0.5. Only
// its width follows the new keys.
TEST_F(SliderTest, ASecondInitOnlyLaysOutAgain)
{
    TSlider* slider = Initialised({{"w", 20}, {"h", 200}, {"value", 0.5}});
    MapStyle again({{"w", 200}, {"h", 20}, {"value", 0.9}, {"hslider", 1}});
    slider->Init(again);
    EXPECT_FALSE(slider->IsHorizontal());
    EXPECT_FLOAT_EQ(0.5f, slider->GetValue());
    EXPECT_EQ(200, slider->GetWidth()) << "the layout keys still apply";
}

// The travel is the rail length less the thumb, 200 - 20 = 180, so 0.5 puts the top at 90 and the
// bottom at 110. The offset of 3 moves the thumb across the rail, not along it. Values beyond the
// range stop at 180 and 0.
TEST_F(SliderTest, TheThumbSitsAtTheValueAlongTheTravel)
{
    TSlider* slider = MakeSlider(false, 200, 20);
    slider->SetThumbOffset(3);
    slider->SetValue(0.5f, true);
    EXPECT_EQ(TRect(3, 90, 13, 110), slider->GetThumb()->GetRect());
    slider->SetValue(2.0f, true);
    EXPECT_EQ(180, slider->GetThumb()->GetRect().top);
    slider->SetValue(-1.0f, true);
    EXPECT_EQ(0, slider->GetThumb()->GetRect().top);
    EXPECT_EQ(Events{}, TakeEvents()) << "silent";
}

// The travel is 300 - 40 = 260 and the thumb is grabbed 10 from its left edge. The pointer at 140
// puts that edge at 130, which is 130 / 260 = 0.5. At 400 the edge would be at 390 and is held at
// 260. The height of 80 lies off the slider and doesn't end the drag.
TEST_F(SliderTest, DraggingKeepsTheGrabPointUnderThePointerAndPostsEveryMove)
{
    TSlider* slider = MakeSlider(true, 300, 40);
    // Points in the slider's coordinates; the thumb starts at 0.
    EXPECT_TRUE(slider->OnMouseDown(TPoint(10, 5)));
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_FLOAT_EQ(0.0f, slider->GetValue()) << "the press does not move the thumb";

    EXPECT_TRUE(slider->OnMouseMove(TPoint(140, 5)));
    EXPECT_FLOAT_EQ(0.5f, slider->GetValue());
    EXPECT_EQ(130, slider->GetThumb()->GetRect().left);
    EXPECT_EQ(rollover, slider->GetThumb()->GetTexture());

    EXPECT_TRUE(slider->OnMouseMove(TPoint(400, 80)));
    EXPECT_FLOAT_EQ(1.0f, slider->GetValue());
    EXPECT_EQ(260, slider->GetThumb()->GetRect().left);
    // The value is already 1 and stays there, yet this move posts a message too, giving four moves
    // and one release in the list below.
    EXPECT_TRUE(slider->OnMouseMove(TPoint(420, 80)));
    EXPECT_TRUE(slider->OnMouseMove(TPoint(-50, 5)));
    EXPECT_FLOAT_EQ(0.0f, slider->GetValue());

    EXPECT_TRUE(slider->OnMouseUp(TPoint(-50, 5)));
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(normal, slider->GetThumb()->GetTexture()) << "released outside";
    EXPECT_EQ(Events({"panel message 9 volume", "panel message 9 volume", "panel message 9 volume",
                  "panel message 9 volume", "panel message 10 volume"}),
        TakeEvents());
    EXPECT_FALSE(slider->OnMouseUp(TPoint(5, 5))) << "no drag, nothing to end";
}

// The thumb includes its first point but not its last: 130 grabs it and 170 pages. Only a point
// before the thumb's start pages backwards, so (150, 20), which is beside the thumb but level with
// it, pages forward.
TEST_F(SliderTest, PressesBesideTheThumbPageAndDoNotMoveIt)
{
    TSlider* slider = MakeSlider(true, 300, 40);
    // Makes the slider wider across than its 10 point thumb, leaving room for a press beside it.
    slider->SetSize(300, 30);
    slider->SetValue(0.5f, true); // thumb from 130 to 170, across 0 to 10
    struct Case {
        TPoint point;
        const char* want; // empty: the thumb is grabbed
    };
    const Case cases[] = {
        {TPoint(130, 5), ""},
        {TPoint(129, 5), "panel message 11 volume"},
        {TPoint(170, 5), "panel message 12 volume"},
        {TPoint(150, 20), "panel message 12 volume"}, // beside the thumb, across
        {TPoint(0, 5), "panel message 11 volume"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(slider->OnMouseDown(c.point));
        const bool grabbed = slider->IsDragging();
        // A grab has to be ended before the next case, and the messages of ending it are thrown
        // away so that the case compares against an empty list.
        if (grabbed) {
            slider->OnMouseUp(c.point);
            TakeEvents();
        }
        const Events events = TakeEvents();
        EXPECT_EQ(*c.want == '\0', grabbed) << c.point.x << "," << c.point.y;
        EXPECT_EQ(*c.want == '\0' ? Events{} : Events{c.want}, events) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(0.5f, slider->GetValue());
    }
}

// The travel is 100 - 100 = 0 for the first thumb and 100 - 140 = -40 for the second. Neither can
// be divided by to get a value, so the drag has to leave value and position at 0.
TEST_F(SliderTest, AThumbWithoutTravelStaysAtTheStartWhenDragged)
{
    for (int thumb : {100, 140}) {
        TSlider* slider = MakeSlider(false, 100, thumb);
        ASSERT_TRUE(slider->OnMouseDown(TPoint(5, 5)));
        EXPECT_TRUE(slider->OnMouseMove(TPoint(5, 60)));
        EXPECT_FLOAT_EQ(0.0f, slider->GetValue()) << thumb;
        EXPECT_EQ(0, slider->GetThumb()->GetRect().top) << thumb;
    }
}

// A thumb without a picture has no height and so contains no point, not even the one at its own
// position. A press at 0 isn't before the thumb's start either, so it pages forward.
TEST_F(SliderTest, WithoutAThumbPictureEveryPressPages)
{
    TSlider* slider = Initialised({{"w", 20}, {"h", 200}});
    EXPECT_EQ(0, slider->GetThumb()->GetHeight());
    slider->OnMouseDown(TPoint(5, 0));
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(Events{"panel message 12 volume"}, TakeEvents());
}

// The travel is 100 - 20 = 80. Grabbed at 1 and moved to 41, the thumb goes 40 along, half of it.
TEST_F(SliderTest, ASliderWithoutAParentPostsNothingButStillDrags)
{
    TSlider slider;
    slider.SetHorizontal(true);
    slider.SetSize(100, 10);
    slider.SetThumbImages(Picture(20, 10), Picture(20, 10));
    ASSERT_TRUE(slider.OnMouseDown(TPoint(1, 1)));
    slider.OnMouseMove(TPoint(41, 1));
    EXPECT_FLOAT_EQ(0.5f, slider.GetValue());
}

// Rail pictures count by their width, even in a horizontal slider: 16 * 2 = 32. The thumb counts
// by its height plus the offset, first -4 + 24 = 20, so the rail wins, and later 34, so the thumb
// does.
TEST_F(SliderTest, TheCrossSizeTakesTheWidestRailImageOrTheThumbWithItsOffset)
{
    TSlider* slider = new TSlider();
    slider->SetHorizontal(true);
    parent->AddChild(slider, true);
    slider->SetSize(300, 5);
    slider->SetScaleFactor(2.0f);
    slider->SetThumbOffset(-4);
    slider->SetRailImages(Picture(16, 8), Picture(16, 8), Picture(16, 8));
    slider->SetThumbImages(Picture(30, 12), Picture(30, 12));
    EXPECT_EQ(32, slider->GetCrossSize());
    EXPECT_EQ(TRect(0, 0, 300, 32), slider->GetRect()) << "the rail length is kept";

    slider->SetThumbOffset(10);
    slider->UpdateSize();
    EXPECT_EQ(34, slider->GetCrossSize()) << "10 + 24";
}

// The end pieces keep their lengths of 12 and 8 and the middle fills the rest, from 12 to 192.
// Across, (21 - 10) / 2 = 5.5 is cut to 5. In a horizontal slider the same pictures are turned, so
// their heights run along the rail.
TEST_F(SliderTest, RailPiecesFollowEachOtherCentredAcrossAndTheMiddleStretches)
{
    TSlider* slider = new TSlider();
    parent->AddChild(slider, true);
    slider->SetSize(21, 200);
    slider->SetRailImages(Picture(10, 12), Picture(10, 4), Picture(10, 8));
    // Setting the rail images fits the slider to their width, so the 21 has to be set again to
    // leave something to centre in.
    slider->SetSize(21, 200);
    EXPECT_EQ(std::vector<TRect>({TRect(5, 0, 15, 12), TRect(5, 12, 15, 192), TRect(5, 192, 15, 200)}),
        slider->GetRailRects());

    slider->SetRailImages(nullptr, Picture(10, 4), Picture(10, 8));
    slider->SetSize(21, 200);
    EXPECT_EQ(
        std::vector<TRect>({TRect(), TRect(5, 0, 15, 192), TRect(5, 192, 15, 200)}), slider->GetRailRects())
        << "a missing top piece puts the middle at the start";

    slider->SetHorizontal(true);
    slider->SetSize(200, 21);
    slider->SetRailImages(Picture(10, 12), Picture(10, 4), Picture(10, 8));
    slider->SetSize(200, 21);
    EXPECT_EQ(std::vector<TRect>({TRect(0, 5, 12, 15), TRect(12, 5, 192, 15), TRect(192, 5, 200, 15)}),
        slider->GetRailRects())
        << "laid on their side";
}

// The scale shrinks the slider to 16 * 0.5 = 8 across, but the piece keeps its 16 points. Centring
// gives (8 - 16) / 2 = -4, so it reaches 4 points beyond each side.
TEST_F(SliderTest, AWideRailImageSticksOutOfANarrowSlider)
{
    TSlider* slider = new TSlider();
    parent->AddChild(slider, true);
    slider->SetScaleFactor(0.5f);
    slider->SetSize(1, 100);
    slider->SetRailImages(Picture(16, 10), nullptr, nullptr);
    EXPECT_EQ(8, slider->GetCrossSize());
    EXPECT_EQ(TRect(-4, 0, 12, 10), slider->GetRailRects()[0]);
}

} // namespace
