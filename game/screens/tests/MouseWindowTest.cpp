// The in-world panel: its class identity, the size and point helpers, the child transform
// that follows the panel's position only, the draw of an inactive panel, the drag state and
// the handled flag.
#include "game/screens/dialogs/MouseWindow.h"

#include "core/foundation/TVec3.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/screens/dialogs/TutorialWindow.h"
#include "game/screens/tests/PopupFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;
using PopupTest::Pictured;

namespace {

class MouseWindowTest : public PopupTest::PopupFixture {};

// Checks the class names and the answers of IsKindOf and IsA through the base pointer. An object
// must own up to its own class and its bases, and deny the rest.
TEST_F(MouseWindowTest, ClassNamesAndKinds)
{
    struct Case {
        std::shared_ptr<MouseObject> object;
        const char* name;
        std::vector<TClassId> kinds;
    };
    // Objects are asked about ids outside their own chain too, so a class that answers yes to
    // everything fails: a MouseWindow must deny TutorialWindow and SpriteButton.
    const std::vector<TClassId> everyId
        = {&MouseObject::ClassId, &MouseWindow::ClassId, &TutorialWindow::ClassId, &SpriteButton::ClassId};
    const Case cases[] = {
        {std::make_shared<MouseWindow>(), "MouseWindow", {&MouseObject::ClassId, &MouseWindow::ClassId}},
        {std::make_shared<TutorialWindow>(), "TutorialWindow",
            {&MouseObject::ClassId, &MouseWindow::ClassId, &TutorialWindow::ClassId}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.object->GetClassName()), c.name);
        for (TClassId id : everyId) {
            const bool expected = std::find(c.kinds.begin(), c.kinds.end(), id) != c.kinds.end();
            EXPECT_EQ(c.object->IsKindOf(id), expected) << c.name;
            EXPECT_EQ(c.object->IsA(id), expected) << c.name;
        }
    }
}

TEST_F(MouseWindowTest, SizesFollowPictureAndScaleAndLocalPointsTruncateTowardsZero)
{
    struct Case {
        const char* name;
        int width;
        int height;
        TVec2 scale;
        TVec2 place;
        // Half sizes keep their fraction while the scaled width and height are cut to whole
        // numbers: 301 at scale 0.5 is 150.5, which gives a width of 150 but a half width of
        // 75.25.
        TVec2 halfSize;
        int scaledWidth;
        int scaledHeight;
        // The local point is the window point less the panel's place, with the fraction dropped
        // towards zero: 10 - 15.5 = -5.5 gives -5, where rounding down would give -6. The scale
        // plays no part; that same case has scale (2, 3).
        TPoint local; // of the window point (10, 20)
    };
    const Case cases[] = {
        {"unscaled", 300, 200, TVec2(1, 1), TVec2(400, 300), TVec2(150, 100), 300, 200, TPoint(-390, -280)},
        {"halved odd size", 301, 201, TVec2(0.5f, 0.5f), TVec2(0, 0), TVec2(75.25f, 50.25f), 150, 100,
            TPoint(10, 20)},
        {"fractional place left and above", 64, 32, TVec2(2, 3), TVec2(15.5f, 25.75f), TVec2(64, 48), 128, 96,
            TPoint(-5, -5)},
        {"fractional place right and below", 64, 32, TVec2(1, 1), TVec2(4.5f, 14.25f), TVec2(32, 16), 64, 32,
            TPoint(5, 5)},
        {"no picture", 0, 0, TVec2(2, 2), TVec2(0, 0), TVec2(0, 0), 0, 0, TPoint(10, 20)},
    };
    for (const Case& c : cases) {
        MouseWindow panel;
        // A width of 0 leaves the sprite without a texture, and the helpers must then report sizes
        // of 0 whatever the scale.
        if (c.width > 0) {
            panel.GetSprite()->SetTexture(std::make_shared<PixelTexture>(c.width, c.height, ""));
        }
        panel.SetScale(c.scale);
        panel.SetSpriteOffset(c.place);
        EXPECT_EQ(MouseWindow::GetHalfSize(panel), c.halfSize) << c.name;
        EXPECT_EQ(MouseWindow::GetScaledWidth(panel), c.scaledWidth) << c.name;
        EXPECT_EQ(MouseWindow::GetScaledHeight(panel), c.scaledHeight) << c.name;
        const TPoint local = MouseWindow::ToLocal(panel, 10, 20);
        EXPECT_EQ(local.x, c.local.x) << c.name;
        EXPECT_EQ(local.y, c.local.y) << c.name;
    }
}

// Place and alpha reach the child, scale and rotation stop at the panel. The panel gets unequal
// scales and a turn so that either one leaking into the child's matrix would show.
TEST_F(MouseWindowTest, ChildrenFollowThePanelsPlaceButNotItsScaleOrTurn)
{
    auto panel = std::make_shared<Pictured<MouseWindow>>(300, 200);
    panel->SetSpriteOffset(TVec2(400, 300));
    panel->SetScaleXY(2.0f, 3.0f);
    panel->SetRotation(0.5f);
    panel->SetAlpha(0.5f);
    auto child = std::make_shared<Pictured<MouseObject>>(20, 20);
    child->SetSpriteOffset(TVec2(10, 20));
    panel->AddChild(child);

    // The outer offset adds to both places: the panel lands at (400 + 5, 300 + 7) = (405, 307),
    // and the child at (405 + 10, 307 + 20) = (415, 327).
    TDrawSpec outer(TVec2(5, 7), 1.0f, 1.0f, 0);
    DeviceDrawsIn([&] { panel->Draw(outer); });

    ASSERT_EQ(panel->picture->draws.size(), 1u);
    const TMat3& panelMatrix = panel->picture->draws[0].transform;
    // The panel's own picture does carry scale and turn, so its first matrix entry is the x scale
    // times the cosine of the angle.
    EXPECT_NEAR(panelMatrix.m[0].x, 2.0f * std::cos(0.5f), 1e-5f);
    EXPECT_EQ(panelMatrix.m[2].x, 405.0f);
    EXPECT_EQ(panelMatrix.m[2].y, 307.0f);

    ASSERT_EQ(child->picture->draws.size(), 1u);
    const TDrawSpec& drawn = child->picture->draws[0];
    // Unit axes prove that neither the scale of 2 and 3 nor the turn of 0.5 was handed down.
    EXPECT_EQ(drawn.transform.m[0], TVec3(1, 0, 0));
    EXPECT_EQ(drawn.transform.m[1], TVec3(0, 1, 0));
    EXPECT_EQ(drawn.transform.m[2].x, 415.0f);
    EXPECT_EQ(drawn.transform.m[2].y, 327.0f);
    // The child keeps its own alpha untouched here, so the 0.5 can only come from the panel.
    EXPECT_FLOAT_EQ(drawn.alpha, 0.5f);
}

// The active flag is honoured for children but not for the panel whose Draw is called, so
// switching a panel off does not hide it or its active children.
TEST_F(MouseWindowTest, AnInactivePanelIsStillDrawnButAnInactiveChildIsNot)
{
    auto panel = std::make_shared<Pictured<MouseWindow>>(300, 200);
    auto shown = std::make_shared<Pictured<MouseObject>>(20, 20);
    auto hidden = std::make_shared<Pictured<MouseObject>>(20, 20);
    hidden->SetActive(false);
    panel->AddChild(shown);
    panel->AddChild(hidden);
    panel->SetActive(false);

    // Outside a draw block nothing is drawn.
    panel->Draw(Identity());
    EXPECT_TRUE(panel->picture->draws.empty());

    DeviceDrawsIn([&] { panel->Draw(Identity()); });
    // The draw before the block recorded nothing, so the single entry belongs to the draw inside
    // it.
    EXPECT_EQ(panel->picture->draws.size(), 1u);
    EXPECT_EQ(shown->picture->draws.size(), 1u);
    EXPECT_TRUE(hidden->picture->draws.empty());
}

TEST_F(MouseWindowTest, APlainPanelNotesThePointerAndDragsWhileATutorialPanelDoesNot)
{
    struct Case {
        std::shared_ptr<MouseWindow> panel;
        // Whether the panel notes pointer positions and can be dragged; when false, the last point
        // must stay at its initial (0, 0).
        bool follows;
    };
    const Case cases[]
        = {{std::make_shared<MouseWindow>(), true}, {std::make_shared<TutorialWindow>(), false}};
    for (const Case& c : cases) {
        MouseWindow& panel = *c.panel;
        const std::string name = panel.GetClassName();
        panel.OnMouseMove(TVec2(3, 4));
        EXPECT_EQ(panel.GetLastPoint(), c.follows ? TVec2(3, 4) : TVec2(0, 0)) << name;
        // Moving alone notes the point but starts no drag; that takes a press.
        EXPECT_FALSE(panel.IsDragging()) << name;
        panel.OnMouseDown(TVec2(5, 6));
        EXPECT_EQ(panel.GetLastPoint(), c.follows ? TVec2(5, 6) : TVec2(0, 0)) << name;
        EXPECT_EQ(panel.IsDragging(), c.follows) << name;
        // A move between press and release must leave the drag state as the press set it.
        panel.OnMouseMove(TVec2(7, 8));
        EXPECT_EQ(panel.IsDragging(), c.follows) << name;
        panel.OnMouseUp();
        EXPECT_FALSE(panel.IsDragging()) << name;
    }
}

TEST_F(MouseWindowTest, CommandsAreAnsweredByTheHandledFlagAlone)
{
    // The command's text has no say: "close" is refused until the flag is set, and afterwards even
    // an empty command is answered with true.
    MouseWindow panel;
    EXPECT_FALSE(panel.HandleCommand("close"));
    panel.SetHandled(true);
    EXPECT_TRUE(panel.HandleCommand("close"));
    EXPECT_TRUE(panel.HandleCommand(""));
}

} // namespace
