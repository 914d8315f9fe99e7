/*
 * Tests the label side of a sprite button: a separate label per state, and hits on the label text.
 * A state label is stored without changing the shown label, and DrawWithStateLabel puts it in
 * place while a plain Draw does not. The helpers imitate the hover calls of the registry, so these
 * tests need no registry of their own.
 */
#include "SpriteWidgetFixture.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velt;

namespace {

class SpriteButtonLabelTest : public SpriteWidgetTest {
protected:
    SpriteButtonLabelTest()
    {
        Picture("buttons/buttonup.png", 120, 40);
        Picture("buttons/buttondown.png", 120, 40);
        Picture("buttons/buttonrollover.png", 120, 40);
        button = std::make_shared<SpriteButton>();
        button->SetSpriteOffset(TVec2(200, 100));
        button->SetLabel("Play");
    }

    // The registry marks the hover before it calls the handlers.
    void Enter()
    {
        button->SetHovered(true);
        button->OnMouseEnter(false);
    }
    void Leave()
    {
        button->SetHovered(false);
        button->OnMouseLeave();
    }

    std::string Label() const { return button->GetLabel().c_str(); }

    std::shared_ptr<SpriteButton> button;
};

TEST_F(SpriteButtonLabelTest, TheStateLabelReplacesTheLabelOnlyInTheDrawThatAsksForIt)
{
    button->SetStateLabel(2, "Go!"); // hovered
    Enter();
    ASSERT_EQ(button->GetState(), 2);
    // The button is hovered and state 2 has its own label, yet the plain draw leaves "Play" in
    // place.
    DrawnIn2d([this] { button->Draw(identity); });
    EXPECT_EQ(Label(), "Play");
    Leave();
    Enter();
    DrawnIn2d([this] { button->DrawWithStateLabel(identity); });
    EXPECT_EQ(Label(), "Go!");
    // A state without a label of its own keeps the label it has.
    Leave();
    DrawnIn2d([this] { button->DrawWithStateLabel(identity); });
    EXPECT_EQ(Label(), "Go!");
    // 7 and -1 are no valid states. Both calls must be ignored without writing anywhere, and the
    // next draw still shows "Go!".
    button->SetStateLabel(7, "ignored");
    button->SetStateLabel(-1, "ignored");
    DrawnIn2d([this] { button->DrawWithStateLabel(identity); });
    EXPECT_EQ(Label(), "Go!");
}

TEST_F(SpriteButtonLabelTest, ThePointHitsInsideTheLaidOutLabelText)
{
    EXPECT_FALSE(button->HitTestWithLabel(TPoint(700, 500), identity, 1, -1));
    // Nothing is drawn in this test, so the label's bounds have to be available without a draw.
    TRect bounds;
    button->GetLabelPackage()->GetBounds(bounds);
    ASSERT_LT(bounds.left, bounds.right);
    ASSERT_LT(bounds.top, bounds.bottom);
    // The recording renderer never reads sprite alpha, so only the label can hit here.
    EXPECT_TRUE(button->HitTestWithLabel(TPoint(bounds.left, bounds.top), identity, 1, -1));
    // The bounds are half open: left and top belong to the text, right and bottom do not. The last
    // point that hits is therefore (right - 1, bottom - 1), and x = right or y = top - 1 already
    // misses.
    EXPECT_TRUE(button->HitTestWithLabel(TPoint(bounds.right - 1, bounds.bottom - 1), identity, 1, -1));
    EXPECT_FALSE(button->HitTestWithLabel(TPoint(bounds.right, bounds.top), identity, 1, -1));
    EXPECT_FALSE(button->HitTestWithLabel(TPoint(bounds.left, bounds.top - 1), identity, 1, -1));
}

} // namespace
