/*
 * Tests which windows the window manager draws, in what order and with which clip rectangle. The
 * noting windows of the fixture record an event when they are drawn or animated, and TakeEvents
 * hands over the events since the last call, so each check covers one Draw or Update.
 */
#include "UiFixture.h"

#include "core/foundation/TEvent.h"

using namespace Velt;
using namespace VeltTest;

namespace {

using DrawingTest = UiTest;

TEST_F(DrawingTest, LayersAreDrawnFromTheTopmostCoveringModalUpAndOverlaysLast)
{
    AddWindow(screen, "onScreen", TRect(0, 0, 10, 10));
    NotingModal* full = PushDialog("full", TRect(0, 0, 800, 600));
    PushDialog("small", TRect(100, 100, 200, 200));
    manager->AddOverlayWindow(new NotingWindow(events, "overlay", TRect(0, 0, 50, 50)));

    manager->Draw();
    EXPECT_EQ(
        (Events{"onScreen draw clip 0,0,10,10", "full draw", "small draw", "overlay draw clip 0,0,50,50"}),
        TakeEvents());

    // A child that covers the whole 800 by 600 area passes its flag up to the dialog when it is
    // added. The window below the dialog then drops out of the drawing.
    NotingWindow* backdrop = new NotingWindow(events, "backdrop", TRect(0, 0, 800, 600));
    backdrop->AddFlags(TWindow::kFlagCovers);
    full->AddChild(backdrop, false);
    ASSERT_TRUE(full->HasFlags(TWindow::kFlagCovers));
    manager->Draw();
    EXPECT_EQ(
        (Events{"full draw", "backdrop draw clip 0,0,800,600", "small draw", "overlay draw clip 0,0,50,50"}),
        TakeEvents());

    // Now "full" is left out as well, although it lies directly below the top dialog; overlays are
    // drawn all the same.
    manager->SetTopModalOnly(true);
    manager->Draw();
    EXPECT_EQ((Events{"small draw", "overlay draw clip 0,0,50,50"}), TakeEvents());
}

// The flag alone is not enough: this dialog has it but is only 400 wide, so the window below is
// still drawn.
TEST_F(DrawingTest, ACoveringModalThatDoesNotFillTheScreenHidesNothing)
{
    AddWindow(screen, "onScreen", TRect(0, 0, 10, 10));
    NotingModal* half = PushDialog("half", TRect(0, 0, 400, 600));
    NotingWindow* backdrop = new NotingWindow(events, "backdrop", TRect(0, 0, 400, 600));
    backdrop->AddFlags(TWindow::kFlagCovers);
    half->AddChild(backdrop, false);
    ASSERT_TRUE(half->HasFlags(TWindow::kFlagCovers));
    manager->Draw();
    EXPECT_EQ((Events{"onScreen draw clip 0,0,10,10", "half draw", "backdrop draw clip 0,0,400,600"}),
        TakeEvents());
}

TEST_F(DrawingTest, HiddenSubtreesAndChildrenOutsideTheirParentAreNotDrawn)
{
    NotingModal* dialog = PushDialog("dialog", TRect(100, 100, 500, 400));
    NotingWindow* hidden = AddWindow(dialog, "hidden", TRect(0, 0, 100, 100));
    AddWindow(hidden, "underHidden", TRect(0, 0, 10, 10));
    hidden->SetFlags(hidden->GetFlags() & ~std::uint32_t(TWindow::kFlagVisible));
    NotingWindow* panel = AddWindow(dialog, "panel", TRect(0, 0, 100, 100));
    // Starts at x 150 in a panel 100 wide, so nothing of it can show.
    AddWindow(panel, "outside", TRect(150, 0, 200, 50));
    // Clips are in screen coordinates and cut to the parent: 80 to 120 inside a panel at 100
    // becomes 180 to 220, and the panel ends at 200.
    AddWindow(panel, "straddling", TRect(80, 80, 120, 120));
    NotingWindow* disabled = AddWindow(dialog, "disabled", TRect(300, 0, 310, 10));
    // Disabling a window, unlike hiding it, does not stop its drawing.
    disabled->SetFlags(disabled->GetFlags() & ~std::uint32_t(TWindow::kFlagEnabled));
    TakeEvents();

    manager->Draw();
    EXPECT_EQ((Events{"dialog draw", "panel draw clip 100,100,200,200",
                  "straddling draw clip 180,180,200,200", "disabled draw clip 400,100,410,110"}),
        TakeEvents());
}

TEST_F(DrawingTest, OnlyTheTopModalsTasksRun)
{
    NotingModal* lower = PushDialog("lower", TRect(0, 0, 100, 100));
    lower->StartAnimating();
    NotingModal* upper = PushDialog("upper", TRect(0, 0, 100, 100));
    upper->StartAnimating();
    manager->Update(0);
    EXPECT_EQ((Events{"upper animate"}), TakeEvents());
}

TEST_F(DrawingTest, NothingIsDrawnWithoutAModal)
{
    manager->PopTopModal();
    manager->Update(0);
    // Cleared after the Update, so that only calls made by Draw are counted.
    device.ClearRecord();
    manager->Draw();
    EXPECT_TRUE(device.GetCalls().empty());
}

} // namespace
