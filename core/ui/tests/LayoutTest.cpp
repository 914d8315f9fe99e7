/*
 * Checks how a window gets its place and size from the creation keys of its style, and the order
 * in which the two set-up steps must run. A table drives the horizontal layout through coordinate
 * bands, anchors and rectangles set beforehand. The other tests run Init and PostChildrenInit as a
 * pair, or leave one or both out, and read the captured log to see which misuse is reported. Init
 * comes first and places what it can; PostChildrenInit then finishes windows whose size depends on
 * their children.
 */
#include "UiFixture.h"

#include "core/ui/LayoutCoordinates.h"

using namespace Velt;
using namespace VeltTest;

namespace {

struct LayoutCase {
    const char* what;
    int parentWidth;
    std::map<std::string, double> keys;
    // False stands for the pass made during Init, before the children exist; true for the pass
    // made after them, when a missing size may have been settled.
    bool afterChildren;
    // A left or width other than 0 here counts as already settled and wins over the keys, as the
    // last two cases show with 25 and 64.
    TRect before; // the child's rectangle before the layout
    int left;
    int width;
};

// Horizontal layout of a child of a parent 600 high, from the creation keys.
TEST(WindowLayout, PlacesAndSizesFromTheLayoutCoordinateBands)
{
    const int kFar = kLayoutFarEdge;
    // Some cases worked out for a parent 800 wide: 80000 with width 200 gives (800 - 200) / 2 =
    // 300, and 80010 moves that by 10. In a parent of 801 the half of 601 is cut to 300. A width
    // of kFar - 20 sets the right edge at 780, so from 10 the width is 770. A width of -200 at 500
    // extends leftwards and covers 300 to 500.
    const LayoutCase cases[] = {
        {"centred", 800, {{"x", 80000}, {"w", 200}}, true, {}, 300, 200},
        {"centred and moved", 800, {{"x", 80010}, {"w", 200}}, true, {}, 310, 200},
        {"centre truncates", 801, {{"x", 80000}, {"w", 200}}, true, {}, 300, 200},
        {"flush right", 800, {{"x", kFar - 200}, {"w", 200}}, true, {}, 600, 200},
        {"reaching the far edge", 800, {{"x", 10}, {"w", kFar - 20}}, true, {}, 10, 770},
        {"centred span", 800, {{"x", 80000}, {"w", kFar - 100}}, true, {}, 50, 700},
        {"moved centred span", 800, {{"x", 80010}, {"w", kFar - 100}}, true, {}, 70, 680},
        {"far-edge span", 800, {{"x", kFar - 300}, {"w", kFar - 100}}, true, {}, 500, 200},
        {"negative size", 800, {{"x", 500}, {"w", -200}}, true, {}, 300, 200},
        {"centre anchor", 800, {{"align", 1}, {"x", 400}, {"w", 200}}, true, {}, 300, 200},
        {"right anchor", 800, {{"align", 2}, {"x", 780}, {"w", 200}}, true, {}, 580, 200},
        {"right anchor from far edge", 800, {{"align", 2}, {"x", kFar - 10}, {"w", 200}}, true, {}, 590, 200},
        {"anchor without size stays raw", 800, {{"align", 1}, {"x", kFar - 10}, {"w", 0}}, true, {},
            kFar - 10, 0},
        {"align -1 is no anchor", 800, {{"align", -1}, {"x", 400}, {"w", 200}}, true, {}, 400, 200},
        {"align -2 is the far anchor", 800, {{"align", -2}, {"x", 780}, {"w", 200}}, true, {}, 580, 200},
        {"parent without width", 0, {{"x", 80000}, {"w", 200}}, true, {5, 0, 5, 0}, 5, 0},
        {"Init leaves a centred window without size", 800, {{"x", 80000}}, false, {}, 0, 0},
        {"Init places a sized window", 800, {{"x", 80000}, {"w", 200}}, false, {}, 300, 200},
        {"a placed window keeps its left", 800, {{"x", 400}, {"w", 200}}, true, {25, 0, 25, 0}, 25, 200},
        {"a sized window keeps its width", 800, {{"x", 80000}, {"w", 200}}, true, {0, 0, 64, 0}, 300, 64},
    };
    for (const LayoutCase& c : cases) {
        // A fresh parent and child for each case, since a left or width kept from the case before
        // would count as settled.
        TWindow parent;
        parent.SetSize(c.parentWidth, 600);
        TWindow* child = new TWindow();
        parent.AddChild(child, false);
        // Must come before the layout, which looks at the present rectangle to decide what is
        // still open.
        child->SetPosition(c.before.left, c.before.top);
        child->SetSize(c.before.right - c.before.left, 0);
        MapStyle style(c.keys);
        child->ApplyHorizontalLayout(style, c.afterChildren);
        EXPECT_EQ(c.left, child->GetRect().left) << c.what;
        EXPECT_EQ(c.width, child->GetWidth()) << c.what;
    }
}

TEST(WindowLayout, PostChildrenInitPlacesWhatInitSkippedOnceFitGaveTheSize)
{
    LogCapture log;
    TWindow parent;
    parent.SetSize(800, 600);
    TWindow* child = new TWindow();
    parent.AddChild(child, false);
    TWindow* grandChild = new TWindow();
    child->AddChild(grandChild, false);
    // This is the only source of a size for the fitted window: its own keys give a position but no
    // width or height.
    grandChild->SetSize(100, 40);

    MapStyle style({{"x", 80000}, {"y", 80000}, {"fit", 1}}, {{"name", "panel"}});
    // Both flags are raised by hand, because each step expects its own to be pending and clears
    // it.
    child->SetFlags(child->GetFlags() | TWindow::kFlagInitPending | TWindow::kFlagPostInitPending);
    child->Init(style);
    EXPECT_EQ(TString("panel"), child->GetName());
    // Without a width there is nothing to centre, so Init leaves the window alone.
    EXPECT_EQ(0, child->GetWidth());
    child->PostChildrenInit(style);

    // Fitted to 100 by 40, the window is then centred: (800 - 100) / 2 = 350 and (600 - 40) / 2 =
    // 280.
    EXPECT_EQ(TRect(350, 280, 450, 320), child->GetRect());
    EXPECT_FALSE(child->HasFlags(TWindow::kFlagInitPending));
    EXPECT_FALSE(child->HasFlags(TWindow::kFlagPostInitPending));
    EXPECT_TRUE(log.Take().empty());
}

TEST(WindowLayout, PostChildrenInitWithoutThePendingFlagLeavesATraceLine)
{
    LogCapture log;
    TWindow window;
    window.SetName("lonely");
    TWindowStyle noKeys;
    // No flag was raised and Init never ran, so this call comes out of turn and has to leave its
    // one line in the log.
    window.PostChildrenInit(noKeys);
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find(":TWindow:lonely]::PostChildrenInit()")) << lines[0];
}

TEST(WindowLayout, AWindowUsedBeforeItsBaseInitRanIsReportedOncePerStep)
{
    LogCapture log;
    TModalWindow parent;
    parent.SetSize(100, 100);
    TWindow* child = new TWindow();
    child->SetName("forgetful");
    child->SetSize(50, 50);
    parent.AddChild(child, false);
    // Raises both flags and then runs neither step, which is the state of a class that forgot to
    // call its base.
    child->SetFlags(child->GetFlags() | TWindow::kFlagInitPending | TWindow::kFlagPostInitPending);

    EXPECT_EQ(child, parent.FindWindowAt(TPoint(10, 10), -1));
    // The second look-up must add nothing: two lines in all, one for each pending step, rather
    // than four. The window is found all the same, so the report does not stop the routing.
    EXPECT_EQ(child, parent.FindWindowAt(TPoint(10, 10), -1));
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("ERROR: TWindow[forgetful]["));
    EXPECT_NE(std::string::npos,
        lines[0].find("being used before TWindow::Init() was called in the base class. "
                      "Are you forgetting to call the base class?"));
    EXPECT_NE(std::string::npos, lines[1].find("being used before TWindow::PostChildrenInit() was called"));
}

} // namespace
