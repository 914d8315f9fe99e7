/*
 * Checks which object a MouseObjectRegistry puts under the pointer and which handler calls follow
 * from moves, presses and releases. The test objects are boxes that write their calls into one
 * shared list, so the order across several objects can be compared as text, and Take empties that
 * list between steps. The fixture's boxes span y 0 to 99 and the pointer stays at y 50, so x alone
 * decides what is hit. A smaller priority wins; ties, actor order and the two front rules refine
 * that choice. The remaining tests cover names, empty entries and removal.
 */
#include "GameFixture.h"

#include "core/graphics/TDrawSpec.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

using Events = std::vector<std::string>;

// What every test object does: it is hit inside a box and notes its handler calls as
// "<tag> <call>".
template <typename Base>
class Noting : public Base {
public:
    // Keeps a reference to the list, not a copy, so objects made with the same list add to one
    // common sequence.
    Noting(Events& events, std::string tag, TRect box) : m_events(events), m_tag(std::move(tag)), m_box(box)
    {}

    bool HitTest(const TPoint& point, const TDrawSpec& /*spec*/, int alphaThreshold, int layer) override
    {
        // The registry has to pass exactly these two values whenever it hit-tests, so any test
        // that moves the mouse over a box checks them as well.
        EXPECT_EQ(alphaThreshold, 1);
        EXPECT_EQ(layer, -1);
        // Left and top edges count as inside, right and bottom do not. A box ending at 100 and one
        // starting at 100 therefore never share a point.
        return m_box.left <= point.x && point.x < m_box.right && m_box.top <= point.y
            && point.y < m_box.bottom;
    }
    bool CapturesMouse() override { return captures; }
    // Records whether the button was held at the moment of entering, which tells a press or drag
    // from a plain move.
    void OnMouseEnter(bool buttonDown) override { Note(buttonDown ? "enter down" : "enter"); }
    void OnMouseLeave() override { Note("leave"); }
    void OnMouseUp() override { Note("up"); }

    // Set by a test to make the object hold on to the mouse after a press.
    bool captures = false;

protected:
    void Note(const std::string& call) { m_events.push_back(m_tag + " " + call); }

private:
    Events& m_events;
    std::string m_tag;
    TRect m_box;
};

// Move and press are noted here and not in the base, because 2D objects receive the point as a
// TVec2 and 3D objects as a TPoint.
class Box : public Noting<MouseObject> {
public:
    using Noting::Noting;
    // Only x goes into the note, cut to a whole number, since y is the same in each call.
    void OnMouseMove(const TVec2& point) override { Note("move " + std::to_string(int(point.x))); }
    void OnMouseDown(const TVec2& point) override { Note("down " + std::to_string(int(point.x))); }
};

class Box3D : public Noting<MouseObject3D> {
public:
    using Noting::Noting;
    void OnMouseMove(const TPoint& point) override { Note("move " + std::to_string(point.x)); }
    void OnMouseDown(const TPoint& point) override { Note("down " + std::to_string(point.x)); }
};

// Notes enter, leave and release only; the actor tests ask who is hovered and not what was moved
// or pressed.
class BoxActor : public Noting<GSActor> {
public:
    BoxActor(Events& events, std::string tag, TRect box, float y) : Noting(events, std::move(tag), box)
    {
        // The sprite's y is what decides which of two actors stands in front: the one at 20 is in
        // front of the one at 10.
        SetSpriteOffset(TVec2(0.0f, y));
    }
};

class RegistryTest : public GameTest::GameFixture {
protected:
    std::shared_ptr<Box> AddBox(const char* name, int left, int right, std::uint32_t priority = 10)
    {
        auto box = std::make_shared<Box>(events, name, TRect(left, 0, right, 100));
        box->SetPriority(priority);
        // The registry keeps the box alive, so callers may ignore the returned pointer. The name
        // also serves as the tag in the notes, so both speak of the same object.
        registry.Add(name, 2, box);
        return box;
    }
    std::shared_ptr<Box3D> AddBox3D(const char* name, int left, int right, std::uint32_t priority = 10)
    {
        auto box = std::make_shared<Box3D>(events, name, TRect(left, 0, right, 100));
        box->SetPriority(priority);
        registry.Add3D(name, 2, box);
        return box;
    }

    void Move(int x, bool buttonDown = false) { registry.OnMouseMove(TPoint(x, 50), identity, buttonDown); }
    void Press(int x) { registry.OnMouseDown(TPoint(x, 50), identity); }
    void Release(int x) { registry.OnMouseUp(TPoint(x, 50), identity); }

    // Looks at the 2D object first and then at the 3D one, and answers "-" when neither is
    // hovered.
    std::string Hovered() const
    {
        if (registry.GetHovered() != nullptr) {
            return registry.GetHovered()->GetName().c_str();
        }
        return registry.GetHovered3D() != nullptr ? registry.GetHovered3D()->GetName().c_str() : "-";
    }

    Events Take()
    {
        Events taken;
        // Swapping empties the list but leaves the member itself in place, which matters because
        // the boxes refer to it.
        taken.swap(events);
        return taken;
    }

    // Declared before the registry and so destroyed after it: the boxes the registry owns never
    // outlive the list they refer to.
    Events events;
    MouseObjectRegistry registry;
    const TDrawSpec identity = TDrawSpec(TVec2(0, 0), 1, 1, 0);
};

TEST_F(RegistryTest, HoverGoesToTheSmallerPriorityAndTiesStayWithTheHoveredObject)
{
    // "a" covers x 0..99 and "b" 50..149; they overlap at 75.
    struct Case {
        const char* what;
        std::uint32_t priorityA;
        std::uint32_t priorityB;
        std::vector<int> path;
        std::string expected;
    };
    const Case cases[] = {
        {"from nothing the first in name order wins", 10, 10, {75}, "a"},
        {"the hovered object keeps a tie", 10, 10, {120, 75}, "b"},
        {"the hovered object keeps a tie the other way", 10, 10, {20, 75}, "a"},
        {"a smaller priority wins from nothing", 10, 5, {75}, "b"},
        {"a smaller priority takes the hover", 5, 10, {120, 75}, "a"},
        {"a larger priority never takes it", 10, 5, {120, 75}, "b"},
        {"outside both nothing is hovered", 10, 10, {75, 200}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the case with no objects and nothing hovered; a hover left from the case before
        // would decide ties.
        registry.Clear();
        // "b" is added first on purpose, so a win for "a" shows name order and not the order of
        // adding.
        AddBox("b", 50, 150, c.priorityB);
        AddBox("a", 0, 100, c.priorityA);
        // The last point is the one judged. Those before it set up the hover: 120 lies in "b"
        // alone and 20 in "a" alone.
        for (int x : c.path) {
            Move(x);
        }
        EXPECT_EQ(Hovered(), c.expected);
    }
}

TEST_F(RegistryTest, EnterAndLeaveFollowTheHoverAndMarkTheWindowsChanged)
{
    const auto a = AddBox("a", 0, 100);
    AddBox("b", 50, 150, 5);
    Move(20);
    // Drawing clears the changed mark, so a later mark can be traced to a hover change.
    manager->Draw();
    ASSERT_FALSE(manager->IsDirty());
    // Moving inside the same object is reported to it but does not call for a redraw.
    Move(30);
    EXPECT_FALSE(manager->IsDirty());
    Move(75, true);
    EXPECT_TRUE(manager->IsDirty());
    // The old object is left before the new one is entered, and the move comes last, to the new
    // one only. The held button reaches the enter call.
    EXPECT_EQ(Take(), (Events{"a enter", "a move 20", "a move 30", "a leave", "b enter down", "b move 75"}));
    EXPECT_FALSE(a->IsHovered());

    // An object that stops being enabled loses the hover at the next move.
    registry.Get("b").lock()->SetActive(false);
    // The pointer has not moved since the last call, so the change comes from "b" being inactive
    // alone.
    Move(75);
    EXPECT_EQ(Take(), (Events{"b leave", "a enter", "a move 75"}));
}

TEST_F(RegistryTest, APressedCapturingObjectKeepsTheMouseUntilTheRelease)
{
    const auto grip = AddBox("grip", 0, 100);
    grip->captures = true;
    AddBox("other", 100, 200);
    // With no move before it, the press first finds the hover, so an enter comes ahead of the
    // down.
    Press(50);
    // x 150 lies in "other", yet the move still goes to "grip", because a captured press stops the
    // hover from being chosen anew.
    Move(150, true);
    Move(160, true);
    EXPECT_TRUE(registry.IsDragging());
    EXPECT_EQ(Hovered(), "grip");
    EXPECT_EQ(Take(), (Events{"grip enter down", "grip down 50", "grip move 150", "grip move 160"}));

    // The release goes to the object under the pointer; the captured one is left.
    Release(150);
    EXPECT_FALSE(registry.IsDragging());
    // The hover is settled before the release is delivered. So "grip" gets a leave but no up, and
    // "other" is entered and gets the up.
    EXPECT_EQ(Take(), (Events{"grip leave", "other enter", "other up"}));

    // A press on an object that does not capture does not freeze the hover.
    Press(150);
    Move(50, true);
    EXPECT_EQ(Hovered(), "grip");
}

TEST_F(RegistryTest, RemovingTheHoveredObjectClearsItWithoutALeave)
{
    const auto grip = AddBox("grip", 0, 100);
    grip->captures = true;
    // The same object stands under two names, and one Remove by pointer has to drop both entries,
    // hence the count of 0.
    registry.Add("grip again", 2, grip);
    Press(50);
    // Throws away the enter and the press, so the list checked next covers the removal alone.
    Take();
    registry.Remove(grip);
    EXPECT_TRUE(Take().empty());
    // The object's own hover state is reset even though no leave handler is called.
    EXPECT_FALSE(grip->IsHovered());
    EXPECT_FALSE(registry.IsDragging());
    EXPECT_EQ(registry.GetCount(), 0);
    EXPECT_EQ(registry.GetHovered(), nullptr);
}

TEST_F(RegistryTest, GettingAnUnknownNameLeavesAnEmptyEntryUntilTheNextHover)
{
    AddBox("b", 0, 100);
    // Asking for a name creates an entry for it, so the count rises to 2 without an object being
    // added.
    EXPECT_TRUE(registry.Get("a").expired());
    ASSERT_EQ(registry.GetCount(), 2);
    // Positions follow name order: the empty "a" comes first and "b" second. Null therefore means
    // either an empty entry or, as for position 2, one past the end.
    EXPECT_EQ(registry.GetAt(0), nullptr);
    EXPECT_NE(registry.GetAt(1), nullptr);
    EXPECT_EQ(registry.GetAt(2), nullptr);
    // Looking for the hover drops the empty entries on the way, which brings the count back to 1.
    Move(50);
    EXPECT_EQ(registry.GetCount(), 1);
    EXPECT_EQ(Hovered(), "b");
}

TEST_F(RegistryTest, NamesTakeSuffixesAndDefaultNamesShareOneCounter)
{
    Events ignored;
    // The tag "x" is not the object's name; the registry gives the name when the object is added.
    auto make = [&] { return std::make_shared<Box>(ignored, "x", TRect()); };
    const auto first = make();
    EXPECT_STREQ(registry.Add("n", 2, first).c_str(), "n");
    // The first repeat of a name gets the suffix 2, not 1, and the object is told the name it
    // ended up with.
    EXPECT_STREQ(registry.Add("n", 2, make()).c_str(), "n_2");
    const auto third = make();
    EXPECT_STREQ(registry.Add("n", 2, third).c_str(), "n_3");
    EXPECT_STREQ(third->GetName().c_str(), "n_3");
    EXPECT_STREQ(registry.FindName(first.get()).c_str(), "n");
    // Null is not registered and gets an empty name in answer.
    EXPECT_TRUE(registry.Add("n", 2, nullptr).IsEmpty());

    const auto unnamed = make();
    EXPECT_TRUE(registry.AddUnnamed(unnamed));
    EXPECT_TRUE(registry.AddUnnamed3D(std::make_shared<Box3D>(ignored, "y", TRect())));
    EXPECT_TRUE(registry.AddUnnamed(make()));
    EXPECT_STREQ(unnamed->GetName().c_str(), "mouseobject_0");
    // The 3D object took number 1 from the counter the 2D objects use, so the next 2D object is
    // number 2.
    EXPECT_FALSE(registry.Get3D("mouseobject_1").expired());
    EXPECT_FALSE(registry.Get("mouseobject_2").expired());

    // A default name taken by hand is passed over; the counter survives Clear.
    registry.Add("mouseobject_3", 2, make());
    const auto next = make();
    EXPECT_TRUE(registry.AddUnnamed(next));
    EXPECT_STREQ(next->GetName().c_str(), "mouseobject_4");
    registry.Clear();
    const auto afterClear = make();
    EXPECT_TRUE(registry.AddUnnamed(afterClear));
    // Number 5 follows the 4 given out before, although Clear has removed the objects that held
    // the earlier names.
    EXPECT_STREQ(afterClear->GetName().c_str(), "mouseobject_5");
}

TEST_F(RegistryTest, TheTwoDObjectWinsATieWithTheThreeDObject)
{
    AddBox("flat", 0, 100);
    // Both boxes cover the same range at priority 10, so only the rule between the two kinds can
    // decide.
    const auto model = AddBox3D("model", 0, 100);
    Move(50);
    EXPECT_EQ(Hovered(), "flat");
    EXPECT_EQ(registry.GetHovered3D(), nullptr);
    EXPECT_FALSE(model->IsHovered());
    // The loser was entered as its kind's candidate and is not told that it lost.
    EXPECT_EQ(Take(), (Events{"flat enter", "model enter", "flat move 50"}));

    model->SetPriority(5);
    Move(60);
    EXPECT_EQ(Hovered(), "model");
    EXPECT_EQ(registry.GetHovered(), nullptr);
    // The list holds no leave for "flat": losing to the other kind changes the hover without a
    // call to the loser.
    EXPECT_EQ(Take(), (Events{"model enter", "model move 60"}));
}

TEST_F(RegistryTest, APeekNamesTheObjectOnTopAndLeavesTheHoverAlone)
{
    // "a" covers x 0..99, "b" 50..149 and the model 140..249; "b" is hovered.
    AddBox("a", 0, 100, 10);
    AddBox("b", 50, 150, 10);
    const auto model = AddBox3D("model", 140, 250, 5);
    Move(120);
    // Drops the notes from setting up the hover, so the empty list at the end speaks for the peeks
    // alone.
    Take();
    struct Case {
        int x;
        std::string top;
    };
    // As from nothing hovered: at a tie the first in name order (the hovered "b" keeps no
    // tie), the model's smaller priority over "b", nothing outside all three.
    const Case cases[] = {{75, "a"}, {120, "b"}, {145, "model"}, {200, "model"}, {300, "-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        std::shared_ptr<MouseObject> top;
        std::shared_ptr<MouseObject3D> top3D;
        // The two out pointers are new in each round and at most one of them is filled, so the
        // kind of the winner can be read from them.
        registry.PeekHover(TPoint(c.x, 50), identity, top, top3D);
        const std::string name = top != nullptr ? top->GetName().c_str() : top3D != nullptr ? top3D->GetName().c_str() : "-";
        EXPECT_EQ(name, c.top);
        EXPECT_FALSE(top != nullptr && top3D != nullptr);
    }
    EXPECT_EQ(Hovered(), "b");
    EXPECT_FALSE(model->IsHovered());
    EXPECT_EQ(Take(), Events{});
}

TEST_F(RegistryTest, AnOrderedActorGivesTheHoverToTheActorInFrontOfIt)
{
    const auto back = std::make_shared<BoxActor>(events, "back", TRect(0, 0, 100, 100), 10.0f);
    const auto front = std::make_shared<BoxActor>(events, "front", TRect(0, 0, 100, 100), 20.0f);
    registry.Add("a", 2, back);
    registry.Add("b", 2, front);
    Move(50);
    // Without the ordering flag the equal priorities are settled by name order, although "b"
    // stands further in front.
    EXPECT_EQ(Hovered(), "a");

    registry.Clear();
    // The flag sits on the actor behind. It is chosen first as before and then gives way to the
    // actor in front of it.
    back->SetOrderingFlag(true);
    registry.Add("a", 2, back);
    registry.Add("b", 2, front);
    Move(50);
    EXPECT_EQ(Hovered(), "b");
}

TEST_F(RegistryTest, TheFrontRuleHasTheLastWordOnTheTwoDWinnerEverywhere)
{
    // "station" (priority 5) beats "groomer" over x 50..99; the rule hands the hover to the
    // groomer there, as the window sees her drawn in front. Elsewhere it keeps the choice.
    AddBox("station", 0, 100, 5);
    const auto groomer = AddBox("groomer", 50, 150, 10);
    registry.SetFrontRule([&](const TPoint& point, const std::shared_ptr<MouseObject>& chosen) {
        // The cast gives both branches the same pointer type. Returning the chosen object
        // unchanged keeps the registry's choice.
        return point.x >= 50 && point.x < 100 ? std::shared_ptr<MouseObject>(groomer) : chosen;
    });
    Move(20);
    EXPECT_EQ(Hovered(), "station");
    Move(75);
    EXPECT_EQ(Hovered(), "groomer");
    Move(20);
    Take();
    // A press looks for the hover again and asks the rule too: "station" was hovered at 20, so it
    // is left before the groomer is entered and pressed.
    Press(75);
    Release(75);
    EXPECT_EQ(Take(), (Events{"station leave", "groomer enter down", "groomer down 75", "groomer up"}));

    std::shared_ptr<MouseObject> top;
    std::shared_ptr<MouseObject3D> top3D;
    // Peeking follows the same rule, so it agrees with what a real move would hover.
    registry.PeekHover(TPoint(75, 50), identity, top, top3D);
    EXPECT_EQ(top, groomer);

    // A rule that gives nothing keeps the registry's choice.
    registry.SetFrontRule([](const TPoint&, const std::shared_ptr<MouseObject>&) { return nullptr; });
    Move(75);
    EXPECT_EQ(Hovered(), "station");
}

TEST_F(RegistryTest, TheFrontOfThreeDRuleGivesThePointToTheTwoDWinnerWhereItSaysSo)
{
    // The model (priority 5) ranks before "counter" over x 0..49 and "groomer" over x 50..99
    // (both 10); the rule hands the point to her only, whom the window draws in front of it.
    AddBox("counter", 0, 50, 10);
    const auto groomer = AddBox("groomer", 50, 100, 10);
    const auto model = AddBox3D("model", 0, 100, 5);
    // The rule is given the winner of each kind, and true hands the point to the 2D one. At x 20
    // it sees "counter" and answers false, so the model stays on top.
    registry.SetFrontOf3DRule([&](const std::shared_ptr<MouseObject>& flat, const std::shared_ptr<MouseObject3D>& deep) {
        EXPECT_EQ(deep, model);
        return flat == groomer;
    });
    struct Case {
        int x;
        const char* hovered;
        const char* peeked;
    };
    const Case cases[] = {{20, "model", "model"}, {75, "groomer", "groomer"}};
    for (const Case& c : cases) {
        Move(c.x);
        EXPECT_EQ(Hovered(), c.hovered) << c.x;
        std::shared_ptr<MouseObject> top;
        std::shared_ptr<MouseObject3D> top3D;
        registry.PeekHover(TPoint(c.x, 50), identity, top, top3D);
        const TString peeked = top != nullptr ? registry.FindName(top.get()) : top3D != nullptr ? "model" : "-";
        EXPECT_EQ(std::string(peeked.c_str()), c.peeked) << c.x;
    }
    // The press and the release there reach her, not the model.
    Move(20);
    // Discards the notes of the move to 20, which would otherwise mix the model's move into the
    // list below.
    Take();
    Press(75);
    Release(75);
    Events handled;
    for (const std::string& event : Take()) {
        // Enter and leave calls are filtered out, because the model can be entered as its kind's
        // candidate. What counts here is who received the press and the release.
        if (event.find("enter") == std::string::npos && event.find("leave") == std::string::npos) {
            handled.push_back(event);
        }
    }
    EXPECT_EQ(handled, (Events{"groomer down 75", "groomer up"}));
}

} // namespace
