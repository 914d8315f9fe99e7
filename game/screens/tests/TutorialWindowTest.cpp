// The tutorial pop-up: what it draws at each size and during its tweens, the closing shrink
// and the closed flag, the close button's place, the clicks on its two buttons and the move
// tween.
#include "game/screens/dialogs/TutorialWindow.h"

#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/screens/tests/PopupFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Velt;
using PopupTest::Pictured;

namespace {

// Builds a panel from parts whose pictures record their draws, so a test can ask what one draw
// reached. The constructor makes the first panel; a test that needs an untouched one calls
// MakePanel again.
class TutorialWindowTest : public PopupTest::PopupFixture {
protected:
    TutorialWindowTest() { MakePanel(); }

    // A 300 x 200 panel centred at (400, 300) with a child, a text, a 100 x 40 first button
    // hit at its place (400, 250) and a 50 x 30 close button hit where it is placed; both
    // buttons are registered in the panel.
    void MakePanel()
    {
        panel = std::make_shared<Pictured<TutorialWindow>>(300, 200);
        child = std::make_shared<Pictured<MouseObject>>(20, 20);
        text = std::make_shared<TextPackage>();
        button = std::make_shared<Pictured<SpriteButton>>(100, 40);
        closeButton = std::make_shared<Pictured<MouseObject>>(50, 30);

        panel->SetSpriteOffset(TVec2(400, 300));
        panel->AddChild(child);
        text->SetText("Drag the pet onto the tub");
        panel->SetText(text);
        button->SetImages(button->picture, button->picture, button->picture);
        button->SetSpriteOffset(TVec2(400, 250));
        button->hitBox = TRect(350, 230, 450, 270);
        panel->SetButton(button);
        closeButton->hitBox = TRect(470, 370, 520, 400);
        panel->SetCloseButton(closeButton);
        panel->GetRegistry().Add("button", 1, button);
        panel->GetRegistry().Add("close", 1, closeButton);
        // The panel was placed before it had a close button, so the button still has to be put in
        // its corner.
        panel->Invalidate();
    }

    struct Drawn {
        bool panel;
        bool child;
        bool text;
        bool buttons; // the first button and the close button alike
    };

    // Which parts one draw of the panel reaches. The pictures note their draws; the text is
    // the only part that reaches the device.
    Drawn DrawOnce()
    {
        // Recorded draws would pile up between calls, so only those of this draw are kept.
        for (PixelTexture* picture :
            {panel->picture.get(), child->picture.get(), button->picture.get(), closeButton->picture.get()}) {
            picture->draws.clear();
        }
        const std::size_t deviceDraws = DeviceDrawsIn([&] { panel->Draw(Identity()); });
        const bool buttonDrawn = !button->picture->draws.empty();
        const bool closeButtonDrawn = !closeButton->picture->draws.empty();
        // Both buttons are drawn or left out together, unless the close button is inactive. That
        // is what lets one flag stand for the two.
        EXPECT_TRUE(buttonDrawn == closeButtonDrawn || !closeButton->IsActive());
        return {!panel->picture->draws.empty(), !child->picture->draws.empty(), deviceDraws > 0, buttonDrawn};
    }

    // The mouse-up carries no position; it acts on the child found by the hover update, which
    // therefore has to come first.
    void Click(int x, int y)
    {
        panel->GetRegistry().UpdateHover(TPoint(x, y), Identity(), false);
        panel->OnMouseUp();
    }

    std::shared_ptr<Pictured<TutorialWindow>> panel;
    std::shared_ptr<Pictured<MouseObject>> child;
    std::shared_ptr<TextPackage> text;
    std::shared_ptr<Pictured<SpriteButton>> button;
    std::shared_ptr<Pictured<MouseObject>> closeButton;
};

TEST_F(TutorialWindowTest, WhatIsDrawnDependsOnTheSizeAndTheRunningTween)
{
    struct Case {
        const char* name;
        float scale;
        bool moving;
        Drawn drawn;
    };
    // Nothing is drawn at 0.01, the size at which closing ends. The buttons are still missing at
    // 0.25 and present at 0.3, and a move hides only the text. The moving case must stay last:
    // nothing ends its tween, so a later case would be drawn as moving too.
    const Case cases[] = {
        {"closed size", 0.01f, false, {false, false, false, false}},
        {"just above the closed size", 0.011f, false, {true, true, true, false}},
        {"small", 0.2f, false, {true, true, true, false}},
        {"a quarter", 0.25f, false, {true, true, true, false}},
        {"large enough for the buttons", 0.3f, false, {true, true, true, true}},
        {"full size", 1.0f, false, {true, true, true, true}},
        {"moving", 1.0f, true, {true, true, false, true}},
    };
    for (const Case& c : cases) {
        panel->SetUniformScale(c.scale);
        if (c.moving) {
            panel->StartMove(TVec2(100, 100), TVec2(-600, -400));
        }
        const Drawn drawn = DrawOnce();
        EXPECT_EQ(drawn.panel, c.drawn.panel) << c.name;
        EXPECT_EQ(drawn.child, c.drawn.child) << c.name;
        EXPECT_EQ(drawn.text, c.drawn.text) << c.name;
        EXPECT_EQ(drawn.buttons, c.drawn.buttons) << c.name;
    }
}

TEST_F(TutorialWindowTest, ClosingShrinksToAHundredthInThirteenFramesAndTheNextLowersTheClosedFlag)
{
    panel->StartClosing();
    EXPECT_TRUE(panel->IsClosed());
    EXPECT_TRUE(panel->IsScaling());
    // The shrink hides the text and both buttons at once.
    const Drawn shrinking = DrawOnce();
    EXPECT_TRUE(shrinking.panel);
    EXPECT_FALSE(shrinking.text);
    EXPECT_FALSE(shrinking.buttons);

    // The way from 1 to 0.01 is covered in a quarter of a second: 0.99 / 0.25 = 3.96 a second, or
    // 0.0792 a frame. Frame 12 leaves 1 - 0.9504 = 0.0496.
    for (int frame = 1; frame <= 12; ++frame) {
        panel->Update(0.02f);
        EXPECT_NEAR(panel->GetScale().x, 1.0f - 0.0792f * float(frame), 1e-5f) << frame;
        EXPECT_NEAR(panel->GetScale().y, 1.0f - 0.0792f * float(frame), 1e-5f) << frame;
        EXPECT_TRUE(panel->IsScaling()) << frame;
    }
    // A full step more would give -0.0296, so the end sets the scale to exactly 0.01.
    panel->Update(0.02f);
    EXPECT_EQ(panel->GetScale(), TVec2(0.01f, 0.01f));
    EXPECT_FALSE(panel->IsScaling());
    EXPECT_TRUE(panel->IsClosed());
    EXPECT_FALSE(DrawOnce().panel);

    // The flag, up since the shrink began, falls one update after it ended, so for one frame the
    // panel has its final size with the flag still raised.
    panel->Update(0.02f);
    EXPECT_FALSE(panel->IsClosed());
    EXPECT_EQ(panel->GetScale(), TVec2(0.01f, 0.01f));
}

TEST_F(TutorialWindowTest, TheCloseButtonKeepsToTheBottomRightCorner)
{
    struct Case {
        const char* name;
        TVec2 panelPlace;
        float panelScale;
        TVec2 buttonAnchor;
        TVec2 expected;
    };
    // The button sits 55 left of and 15 above the panel's bottom right corner. The panel's half
    // size scales but this inset does not: at half size x is 400 + 75 - 55 = 420 and y is 300 + 50
    // - 15 = 335. The button's own anchor is added on top.
    const Case cases[] = {
        {"full size", TVec2(400, 300), 1.0f, TVec2(0, 0), TVec2(495, 385)},
        {"button anchored away from the origin", TVec2(400, 300), 1.0f, TVec2(10, 20), TVec2(505, 405)},
        {"half size", TVec2(400, 300), 0.5f, TVec2(0, 0), TVec2(420, 335)},
        {"moved", TVec2(100, 50), 1.0f, TVec2(0, 0), TVec2(195, 135)},
    };
    for (const Case& c : cases) {
        // Anchor and scale are set before the sprite moves, because the move works out the
        // button's place from them.
        closeButton->SetPosition(TVec3(c.buttonAnchor.x, c.buttonAnchor.y, 0));
        panel->SetUniformScale(c.panelScale);
        // Moving the panel's sprite places the button.
        panel->SetSpriteOffset(c.panelPlace);
        EXPECT_EQ(closeButton->GetSpritePosition(), c.expected) << c.name;
    }
}

TEST_F(TutorialWindowTest, TheShrinkCarriesTheCloseButtonAlong)
{
    panel->StartClosing();
    // Even the last frame must move the button: the scale falls from 0.0496 to 0.01, which shifts
    // it 5.94 left and 3.96 up.
    for (int frame = 1; frame <= 13; ++frame) {
        const TVec2 before = closeButton->GetSpritePosition();
        panel->Update(0.02f);
        const TVec2 after = closeButton->GetSpritePosition();
        EXPECT_LT(after.x, before.x) << frame;
        EXPECT_LT(after.y, before.y) << frame;
        // Where the panel's own hook puts it at the new size.
        panel->Invalidate();
        EXPECT_EQ(closeButton->GetSpritePosition(), after) << frame;
    }
}

TEST_F(TutorialWindowTest, ClicksOnTheFirstButtonHideTheCloseButtonAndOnTheCloseButtonClose)
{
    struct Case {
        const char* name;
        TPoint point;
        bool closeButtonActive;
        bool closing;
    };
    // The third point is on the panel but in neither hit box. The first button only takes the
    // close button away; the close button starts the shrink and switches both off.
    const Case cases[] = {
        {"first button", TPoint(400, 250), false, false},
        {"close button", TPoint(495, 385), false, true},
        {"empty panel", TPoint(300, 350), true, false},
    };
    for (const Case& c : cases) {
        // A click leaves a button hidden or the panel closing, so each case needs a new panel.
        MakePanel();
        Click(c.point.x, c.point.y);
        EXPECT_EQ(closeButton->IsActive(), c.closeButtonActive) << c.name;
        EXPECT_EQ(panel->IsClosed(), c.closing) << c.name;
        EXPECT_EQ(panel->IsScaling(), c.closing) << c.name;
        EXPECT_EQ(button->IsActive(), !c.closing) << c.name;
    }
}

TEST_F(TutorialWindowTest, AHiddenCloseButtonIsNeitherDrawnNorClickable)
{
    Click(400, 250);
    panel->GetRegistry().UpdateHover(TPoint(495, 385), Identity(), false);
    // The point is inside the close button's hit box, so finding nothing shows that inactive
    // children are passed over.
    EXPECT_EQ(panel->GetHoveredChild(), nullptr);
    panel->OnMouseUp();
    EXPECT_FALSE(panel->IsClosed());

    DrawOnce();
    EXPECT_FALSE(button->picture->draws.empty());
    EXPECT_TRUE(closeButton->picture->draws.empty());
}

TEST_F(TutorialWindowTest, AMoveLandsOnItsTargetAfterHalfASecond)
{
    struct Case {
        const char* name;
        TVec3 anchor;
    };
    const Case cases[]
        = {{"anchored at the origin", TVec3(0, 0, 0)}, {"anchored elsewhere", TVec3(30, 40, 0)}};
    for (const Case& c : cases) {
        panel->SetPosition(c.anchor);
        // The offset makes up for the anchor, so both cases start at (400, 300) on the screen.
        panel->SetSpriteOffset(TVec2(400 - c.anchor.x, 300 - c.anchor.y));
        // A velocity that does not quite reach the target: the end puts the panel on it.
        panel->StartMove(TVec2(250, 150), TVec2(-290, -290));
        // Sixteen frames make 0.48 s, which puts x at 400 - 139.2 = 260.8. The seventeenth passes
        // half a second; the velocity alone would stop at (255, 155), 5 short on each axis.
        for (int frame = 1; frame <= 16; ++frame) {
            panel->Update(0.03f);
            ASSERT_TRUE(panel->IsMoving()) << c.name << frame;
        }
        EXPECT_NEAR(panel->GetSpriteX(), 400.0f - 290.0f * 0.48f, 1e-3f) << c.name;
        EXPECT_NEAR(panel->GetSpriteY(), 300.0f - 290.0f * 0.48f, 1e-3f) << c.name;
        panel->Update(0.03f);
        EXPECT_FALSE(panel->IsMoving()) << c.name;
        EXPECT_EQ(panel->GetSpritePosition(), TVec2(250, 150)) << c.name;
        // The close button has followed: 250 + 150 - 55 = 345 and 150 + 100 - 15 = 235.
        EXPECT_EQ(closeButton->GetSpritePosition(), TVec2(345, 235)) << c.name;
        panel->Update(0.03f);
        EXPECT_EQ(panel->GetSpritePosition(), TVec2(250, 150)) << c.name;
    }
}

} // namespace
