// The sprite button and the check and radio buttons: states under the registry's hover,
// their images and sounds, the deferred work behind the dirty flags, the state animation,
// the overlay's fit, and radio groups.
#include "SpriteWidgetFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSprite.h"
#include "game/framework/widgets/RadioGroup.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteRadio.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Velt;

namespace {

// Both overloads yield a pair of ints, so a TPoint can be compared with plain coordinates and a
// failing check prints both numbers.
std::pair<int, int> XY(int x, int y)
{
    return {x, y};
}

std::pair<int, int> XY(const TPoint& point)
{
    return {point.x, point.y};
}

// The recording device draws no pixels, so the registry's alpha test would never hit: these
// buttons are hit by their images' boxes alone.
template <typename Button>
class BoxHit : public Button {
public:
    // Overrides the virtual test that the registry calls and replaces its alpha threshold with -1,
    // which leaves the image's box as the hit area.
    bool HitTest(const TPoint& point, const TDrawSpec& spec, int /*alphaThreshold*/, int layer) override
    {
        return Button::HitTest(point, spec, -1, layer);
    }
};

// Puts the registry in front of the buttons, so a test moves and clicks the mouse at points and
// the registry turns that into hover and handler calls. The constructor provides the pictures
// under the names that new buttons and radios show by default, so it has to run before a test
// creates one.
class SpriteButtonTest : public SpriteWidgetTest {
protected:
    SpriteButtonTest()
    {
        Picture("buttons/buttonup.png", 120, 40);
        Picture("buttons/buttondown.png", 120, 40);
        Picture("buttons/buttonrollover.png", 120, 40);
        Picture("buttons/checkup.png", 24, 24);
        Picture("buttons/checkdown.png", 24, 24);
        Picture("buttons/checkover.png", 24, 24);
        Picture("buttons/checkdownover.png", 24, 24);
    }

    // The button centred at (200, 100) in the registry.
    template <typename Button>
    std::shared_ptr<Button> Register(const char* name)
    {
        // The object is a BoxHit, but the caller gets it as a plain Button. The override still
        // applies because the registry calls HitTest virtually.
        auto button = std::make_shared<BoxHit<Button>>();
        button->SetSpriteOffset(TVec2(200, 100));
        registry.Add(name, 2, button);
        return button;
    }

    void Move(int x, int y, bool down = false) { registry.OnMouseMove(TPoint(x, y), identity, down); }
    void Press(int x, int y) { registry.OnMouseDown(TPoint(x, y), identity); }
    void Release(int x, int y) { registry.OnMouseUp(TPoint(x, y), identity); }

    // The name of the picture the button's sprite shows after a draw.
    static std::string Shown(SpriteButton& button)
    {
        // A sprite without a texture yields "-", so a comparison fails with a readable value and
        // no null is dereferenced.
        const std::shared_ptr<TTexture>& texture = button.GetSprite()->GetTexture();
        return texture != nullptr ? texture->GetFileName().c_str() : "-";
    }

    void Draw(SpriteButton& button)
    {
        DrawnIn2d([&] { button.Draw(identity); });
    }

    MouseObjectRegistry registry;
};

TEST_F(SpriteButtonTest, HoverAndPressWalkTheStatesAndEachEnterAndPressClicks)
{
    const auto button = Register<SpriteButton>("ok");
    EXPECT_EQ("buttons/buttonup.png", Shown(*button));
    struct Step {
        const char* what;
        std::function<void()> act;
        int state;
        const char* image;
        std::size_t sounds;
    };
    // The sound counts are running totals. Entering plays the first and pressing the second;
    // moving inside, releasing and leaving add none. Entering with the mouse button held goes
    // straight to the down state and plays the third.
    const std::vector<Step> steps = {
        {"enter", [&] { Move(200, 100); }, SpriteButton::kOver, "buttons/buttonrollover.png", 1},
        {"move inside", [&] { Move(210, 100); }, SpriteButton::kOver, "buttons/buttonrollover.png", 1},
        {"press", [&] { Press(210, 100); }, SpriteButton::kDown, "buttons/buttondown.png", 2},
        {"release", [&] { Release(210, 100); }, SpriteButton::kOver, "buttons/buttonrollover.png", 2},
        {"leave", [&] { Move(500, 500); }, SpriteButton::kUp, "buttons/buttonup.png", 2},
        {"enter held down", [&] { Move(200, 100, true); }, SpriteButton::kDown, "buttons/buttondown.png", 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(step.state, button->GetState());
        // The image changes in the draw and not in the mouse handler, so the picture can be
        // checked only after this.
        Draw(*button);
        EXPECT_EQ(step.image, Shown(*button));
        EXPECT_EQ(step.sounds, SoundsPlayed());
    }
}

TEST_F(SpriteButtonTest, ADisabledButtonIsNeverHoveredAndAMissingSoundIsSkipped)
{
    const auto button = Register<SpriteButton>("ok");
    // The registry passes over a disabled button, so nothing is hovered and the state stays up.
    button->SetEnabled(false);
    Move(200, 100);
    EXPECT_EQ(nullptr, registry.GetHovered());
    EXPECT_EQ(SpriteButton::kUp, button->GetState());

    button->SetEnabled(true);
    // Null sounds switch the noise off but not the behaviour: the button still reaches the down
    // state while the count stays 0.
    button->SetRolloverSound(nullptr);
    button->SetClickSound(nullptr);
    Move(201, 100);
    Press(201, 100);
    EXPECT_EQ(button, registry.GetHovered());
    EXPECT_EQ(SpriteButton::kDown, button->GetState());
    EXPECT_EQ(0u, SoundsPlayed());
}

TEST_F(SpriteButtonTest, SettersOnlyMarkAndTheDrawDoesTheWork)
{
    const auto button = std::make_shared<SpriteButton>();
    // A new button starts with all three flags set, so its first draw does the complete setup and
    // clears them.
    EXPECT_TRUE(button->IsImageDirty() && button->IsLabelDirty() && button->IsOverlayDirty());
    Draw(*button);
    EXPECT_FALSE(button->IsImageDirty() || button->IsLabelDirty() || button->IsOverlayDirty());

    button->SetLabelOffset(5, -3);
    EXPECT_TRUE(button->IsLabelDirty());
    EXPECT_FALSE(button->IsImageDirty() || button->IsOverlayDirty());
    // The offset is stored but not yet applied: the anchor remains (0, 0) until the next draw.
    EXPECT_EQ(XY(0, 0), XY(button->GetLabelPackage()->GetAnchor()));
    button->SetSpriteOffset(TVec2(300.7f, 200.2f));
    Draw(*button);
    // Label anchor: the sprite position truncated plus the offset; its box fits the up image.
    EXPECT_EQ(XY(305, 197), XY(button->GetLabelPackage()->GetAnchor()));
    EXPECT_EQ(120, button->GetLabelPackage()->GetWidth());

    button->SetOverlayTexture(Picture("art/soap.png", 10, 10));
    EXPECT_TRUE(button->IsOverlayDirty());
    EXPECT_FALSE(button->IsImageDirty());
    Draw(*button);

    // A state change marks all three.
    button->SetHovered(true);
    // SetHoverState picks the state from the hovered flag, so the flag has to be set first. The
    // argument false leads to the over state and not to the down state.
    button->SetHoverState(false);
    EXPECT_TRUE(button->IsImageDirty() && button->IsLabelDirty() && button->IsOverlayDirty());
    // The state has changed but the sprite still shows the up image, since swapping it is left to
    // the draw.
    EXPECT_EQ("buttons/buttonup.png", Shown(*button));
    Draw(*button);
    EXPECT_EQ("buttons/buttonrollover.png", Shown(*button));

    // Without fitting, the label keeps its own box width.
    button->SetFitLabelWidth(false);
    button->GetLabelPackage()->SetWidth(333);
    Draw(*button);
    EXPECT_EQ(333, button->GetLabelPackage()->GetWidth());
}

TEST_F(SpriteButtonTest, TheOverlayIsScaledToFitInsideTheButtonImage)
{
    const struct {
        int width, height;
        float scale;
    } cases[] = {{64, 32, 0.5f}, {32, 32, 1.0f}, {16, 8, 2.0f}, {8, 32, 1.0f}};
    // The scale is the smaller of 32/width and 32/height, so the overlay keeps its proportions and
    // fits both ways. 64x32 gives min(0.5, 1) = 0.5, 16x8 gives min(2, 4) = 2, and 8x32 gives
    // min(4, 1) = 1. Small overlays are therefore enlarged too.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto button = std::make_shared<SpriteButton>();
        button->SetImages(Picture("art/square.png", 32, 32), nullptr, Picture("art/square.png", 32, 32));
        // A position is set beforehand to prove that the fit writes the scale and leaves the
        // translation row alone.
        button->GetOverlaySprite()->GetSpec().transform.m[2] = TVec3(3, 4, 1);
        button->SetOverlayTexture(Picture("art/icon.png", c.width, c.height));
        Draw(*button);
        const TMat3& transform = button->GetOverlaySprite()->GetSpec().transform;
        EXPECT_FLOAT_EQ(c.scale, transform.m[0].x);
        EXPECT_FLOAT_EQ(c.scale, transform.m[1].y);
        EXPECT_EQ(0.0f, transform.m[0].y);
        EXPECT_EQ(TVec3(3, 4, 1), transform.m[2]);
    }
}

TEST_F(SpriteButtonTest, AnAnimationThatDoesNotLoopHoldsItsLastFrameAndOneThatLoopsStartsOver)
{
    struct Case {
        bool looping;
        std::vector<float> seconds;
        float frame;
        bool finished;
    };
    // At 10 frames a second, 0.79 seconds give frame 7.9, still inside the 8 frames. At 0.8 the
    // position reaches 8: the single run is held at 7 and finished, the looping one wraps to 0.
    // 1.75 seconds give 17.5, which after two rounds of 8 leaves 1.5.
    const std::vector<Case> cases = {
        {false, {0.35f}, 3.5f, false},
        {false, {0.5f, 0.29f}, 7.9f, false},
        {false, {0.5f, 0.3f}, 7.0f, true},
        {false, {5.0f}, 7.0f, true},
        {true, {0.5f, 0.3f}, 0.0f, false},
        {true, {1.75f}, 1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.looping ? "looping " : "once ") + std::to_string(c.seconds.size()));
        const auto button = std::make_shared<SpriteButton>();
        button->SetAnimatedImage(SpriteButton::kUp, Strip(8), 10.0f, c.looping);
        Draw(*button);
        for (float seconds : c.seconds) {
            button->UpdateAnimation(seconds);
        }
        EXPECT_NEAR(c.frame, button->GetFrame(SpriteButton::kUp), 1e-4f);
        EXPECT_EQ(c.finished, button->IsFinished(SpriteButton::kUp));
        // The sprite shows the whole part of the position, so 7.9 still means frame 7. The small
        // addition keeps rounding from pushing an expected whole number down by one.
        EXPECT_EQ(int(c.frame + 1e-4f), button->GetSprite()->GetFrame());
    }

    // Entering the state again starts from its first frame; without fitting the label the
    // animation stands still.
    const auto button = std::make_shared<SpriteButton>();
    button->SetAnimatedImage(SpriteButton::kOver, Strip(8), 10.0f, false);
    button->SetHovered(true);
    button->SetHoverState(false);
    button->UpdateAnimation(0.45f);
    EXPECT_NEAR(4.5f, button->GetFrame(SpriteButton::kOver), 1e-4f);
    // Leaving and entering again is what rewinds the animation: 4.5 frames had passed, and the new
    // entry begins at 0.
    button->SetHovered(false);
    button->SetHoverState(false);
    button->SetHovered(true);
    button->SetHoverState(false);
    Draw(*button);
    EXPECT_EQ(0.0f, button->GetFrame(SpriteButton::kOver));
    button->SetFitLabelWidth(false);
    button->UpdateAnimation(0.45f);
    EXPECT_EQ(0.0f, button->GetFrame(SpriteButton::kOver));

    // A looping image without frames stands still rather than wrapping for ever.
    const auto empty = std::make_shared<SpriteButton>();
    // Marked as loaded by hand, so that the button takes it as a usable image whose frame count is
    // 0.
    const auto frameless = std::make_shared<TAnimatedTexture>("frameless");
    frameless->SetLoadState(TAsset::kLoaded);
    ASSERT_EQ(0, frameless->GetFrameCount());
    empty->SetAnimatedImage(SpriteButton::kUp, frameless, 10.0f, true);
    empty->UpdateAnimation(1.0f);
    EXPECT_EQ(0.0f, empty->GetFrame(SpriteButton::kUp));
    EXPECT_FALSE(empty->IsFinished(SpriteButton::kUp));
}

TEST_F(SpriteButtonTest, HitAllImagesHitsWhereAnyStateImageIsOpaqueAndKeepsTheShownImage)
{
    // Centred at x = 100, the narrow picture reaches about 10 pixels to each side and the wide one
    // 50. So x = 140 lies in the wide one alone and x = 160 in neither.
    const auto narrow = Picture("art/narrow.png", 20, 20);
    const auto wide = Picture("art/wide.png", 100, 20);
    const auto button = std::make_shared<SpriteButton>();
    button->SetImages(narrow, wide, narrow);
    button->SetSpriteOffset(TVec2(100, 100));
    Draw(*button);
    // 40 pixels right of the centre: outside the narrow picture, inside the wide one.
    EXPECT_FALSE(button->HitTest(TPoint(140, 100), identity, -1, -1));
    button->SetHitAllImages(true);
    EXPECT_TRUE(button->HitTest(TPoint(140, 100), identity, -1, -1));
    EXPECT_FALSE(button->HitTest(TPoint(160, 100), identity, -1, -1));
    // Testing the other images must not leave one of them on the sprite, or a mouse move would
    // change what is drawn.
    EXPECT_EQ(narrow, button->GetSprite()->GetTexture());
}

TEST_F(SpriteButtonTest, CopyFromTakesLabelImagesAnimationsAndOverlayButNotTheFlags)
{
    const auto source = std::make_shared<SpriteButton>();
    source->SetLabel("Wash");
    source->GetLabelPackage()->SetSize(30);
    const auto strip = Strip(4);
    source->SetAnimatedImage(SpriteButton::kOver, strip, 12.0f, true);
    source->SetOverlayTexture(Picture("art/icon.png", 8, 8));
    // The source is disabled so that the copy, which must stay enabled, shows that this flag is
    // not taken over.
    source->SetEnabled(false);

    const auto copy = std::make_shared<SpriteButton>();
    copy->CopyFrom(*source);
    EXPECT_EQ(TString("Wash"), copy->GetLabel());
    EXPECT_EQ(source->GetStateImage(SpriteButton::kOver), copy->GetStateImage(SpriteButton::kOver));
    EXPECT_EQ(source->GetStateImage(SpriteButton::kUp), copy->GetStateImage(SpriteButton::kUp));
    EXPECT_EQ(source->GetOverlayTexture(), copy->GetOverlayTexture());
    EXPECT_TRUE(copy->IsEnabled());
    copy->SetHovered(true);
    copy->SetHoverState(false);
    copy->UpdateAnimation(0.5f);
    // 0.5 seconds at 12 frames a second give 6, which wraps to 2 in a strip of 4. The result
    // proves that the rate and the looping were copied along with the image.
    EXPECT_NEAR(2.0f, copy->GetFrame(SpriteButton::kOver), 1e-4f);
}

using SpriteRadioTest = SpriteButtonTest;

TEST_F(SpriteRadioTest, AloneItTogglesOnEachClickShowsTheHoveredVariantsAndPlaysNothing)
{
    const auto box = Register<SpriteRadio>("agree");
    EXPECT_EQ("buttons/checkup.png", Shown(*box));
    struct Step {
        const char* what;
        std::function<void()> act;
        bool checked;
        const char* image;
    };
    // A press alone changes neither the check nor the image; the toggle comes with the release.
    // The last step joins move, press and release with commas to make one full click.
    const std::vector<Step> steps = {
        {"enter", [&] { Move(200, 100); }, false, "buttons/checkover.png"},
        {"press", [&] { Press(200, 100); }, false, "buttons/checkover.png"},
        {"click", [&] { Release(200, 100); }, true, "buttons/checkdownover.png"},
        {"leave", [&] { Move(500, 500); }, true, "buttons/checkdown.png"},
        {"click again", [&] { Move(200, 100), Press(200, 100), Release(200, 100); }, false,
            "buttons/checkover.png"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(step.checked, box->IsChecked());
        Draw(*box);
        EXPECT_EQ(step.image, Shown(*box));
    }
    EXPECT_EQ(0u, SoundsPlayed());

    // The label stands left-aligned right of the box's centre, half the box away.
    EXPECT_EQ(XY(212, 100), XY(box->GetLabelPackage()->GetAnchor()));
    EXPECT_EQ(0, box->GetLabelPackage()->GetHorizontalAlignment());
    EXPECT_EQ(200, box->GetLabelPackage()->GetWidth());
}

TEST_F(SpriteRadioTest, AClickInAGroupChecksExactlyTheClickedRadio)
{
    auto group = std::make_shared<RadioGroup>();
    EXPECT_EQ(-1, group->GetSelectedIndex());
    std::vector<std::shared_ptr<SpriteRadio>> radios;
    for (int i = 0; i < 3; ++i) {
        radios.push_back(std::make_shared<BoxHit<SpriteRadio>>());
        // The centres lie 50 apart at y = 100, 150 and 200. With boxes 24 high they don't overlap,
        // so a click at one centre reaches one radio.
        radios.back()->SetSpriteOffset(TVec2(100, 100 + 50 * float(i)));
        registry.Add("choice", 2, radios.back());
        // Both the registry and the local vector own the radios. The group does not keep them
        // alive, which the end of the test relies on.
        group->Add(radios.back());
    }
    const auto checkedOnes = [&] {
        std::string marks;
        for (const auto& radio : radios) {
            marks += radio->IsChecked() ? "x" : ".";
        }
        return marks;
    };
    // The second round clicks the radio that is already checked. In a group it stays checked,
    // where a radio on its own would toggle off.
    for (int click = 0; click < 2; ++click) {
        Move(100, 150);
        Press(100, 150);
        Release(100, 150);
        EXPECT_EQ(".x.", checkedOnes());
        EXPECT_EQ(1, group->GetSelectedIndex());
        // State 3 is checked and hovered, state 0 is unchecked and not hovered.
        EXPECT_EQ(3, radios[1]->GetState());
        EXPECT_EQ(0, radios[0]->GetState());
    }
    Move(100, 200);
    Press(100, 200);
    Release(100, 200);
    EXPECT_EQ("..x", checkedOnes());
    EXPECT_EQ(2, group->GetSelectedIndex());

    // A radio outside the group unchecks every member and leaves the index.
    group->Select(std::make_shared<SpriteRadio>());
    EXPECT_EQ("...", checkedOnes());
    EXPECT_EQ(2, group->GetSelectedIndex());

    // A member that is gone is skipped; once the group is gone a radio toggles alone.
    registry.Clear();
    // The registry was cleared first because it held the radio too; this erase drops the last
    // owner. The vector moves up by one but the group's slots do not, so radios[0] is still member
    // 1 and the selected index is 1.
    radios.erase(radios.begin());
    group->Select(radios[0]);
    EXPECT_EQ("x.", checkedOnes());
    EXPECT_EQ(1, group->GetSelectedIndex());
    const std::shared_ptr<SpriteRadio> second = radios[1];
    EXPECT_EQ(group, second->GetGroup());
    radios.clear();
    EXPECT_EQ(group, second->GetGroup());
    // The radio does not keep its group alive, so this ends the group. From here OnMouseUp has no
    // group to tell and simply flips the check, on and then off.
    group.reset();
    second->OnMouseUp();
    EXPECT_TRUE(second->IsChecked());
    second->OnMouseUp();
    EXPECT_FALSE(second->IsChecked());
}

TEST_F(SpriteRadioTest, TheCastFindsOnlyRadiosAndItsPointerKeepsTheRadioAlive)
{
    // Covers a null pointer, a plain object and a SpriteButton. The last matters most, since a
    // radio is a SpriteButton too and the cast must still tell them apart.
    const std::shared_ptr<MouseObject> others[] = {nullptr, std::make_shared<MouseObject>(),
        std::make_shared<SpriteButton>()};
    for (const std::shared_ptr<MouseObject>& other : others) {
        EXPECT_EQ(nullptr, SpriteRadio::CastToSpriteRadio(other.get()));
    }

    // The hovered radio of a dialog, cast through the registry's plain object pointer.
    Register<SpriteRadio>("player");
    Move(200, 100);
    std::shared_ptr<MouseObject> hovered = registry.GetHovered();
    ASSERT_NE(nullptr, hovered);
    // The cast starts from a raw pointer yet returns a shared one. That has to join the existing
    // ownership, as a second independent count would destroy the radio twice.
    const std::shared_ptr<SpriteRadio> radio = SpriteRadio::CastToSpriteRadio(hovered.get());
    ASSERT_NE(nullptr, radio);
    EXPECT_EQ(hovered.get(), radio.get());
    const std::weak_ptr<SpriteRadio> watched = radio;
    // The dialog drops every reference of its own; the cast one shares the ownership.
    hovered.reset();
    registry.Clear();
    EXPECT_FALSE(watched.expired());
    // With the registry and the hovered pointer gone, the cast pointer is the sole owner, and the
    // radio still reacts to a click.
    EXPECT_EQ(1, radio.use_count());
    radio->OnMouseUp();
    EXPECT_TRUE(radio->IsChecked());
}

} // namespace
