/*
 * Checks a game mode that is built but never ticked: that it is the running one while it lives,
 * that its class is registered, and how it names, finds and removes objects. Each test gets a
 * fresh mode from the fixture. Objects go in through the two add calls, and the results are read
 * back through FindActor, the object registry and the draw list, which have to agree after every
 * removal.
 */
#include "ShopFixture.h"

#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/shop/ShopWindowClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Velt;

namespace {

class GameMode1Test : public ShopTest::ShopFixture {
protected:
    GameMode1Test() : mode(std::make_unique<GameMode1>()) {}
    ~GameMode1Test() override { mode.reset(); }

    std::unique_ptr<GameMode1> mode;
};

TEST_F(GameMode1Test, OneGameModeRunsWhileItLivesAndOwnsTheCurrentFloorGrids)
{
    EXPECT_EQ(GameMode1::GetRunning(), mode.get());
    EXPECT_EQ(FloorGridManager::GetCurrent(), &mode->GetFloorGrids());
    EXPECT_TRUE(mode->IsKindOf(&GameMode1::ClassId));
    EXPECT_TRUE(mode->IsKindOf(&BaseWindow::ClassId));
    EXPECT_TRUE(mode->IsA(&TWindow::ClassId));
    EXPECT_STREQ(mode->GetClassName(), "GameMode1");
    bool registered = false;
    for (const GameWindowClass& windowClass : GetShopWindowClasses()) {
        // Name and factory must match in the same entry; a right name with another class's factory
        // does not count.
        registered |= windowClass.name == TString("GameMode1") && windowClass.factory == &GameMode1::ClassId;
    }
    EXPECT_TRUE(registered);
    // The test destroys the mode early to see the running pointer cleared; the reset in the
    // fixture's destructor then finds null and does nothing.
    mode.reset();
    EXPECT_EQ(GameMode1::GetRunning(), nullptr);
}

TEST_F(GameMode1Test, ObjectsRegisterUnderFreeNamesAndActorsJoinTheDrawList)
{
    auto first = std::make_shared<GSActor>();
    auto second = std::make_shared<GSActor>();
    auto third = std::make_shared<GSActor>();
    auto plain = std::make_shared<MouseObject>();
    auto pet = std::make_shared<MouseObject3D>();
    auto otherPet = std::make_shared<MouseObject3D>();

    // A taken name gets a number starting at 2. An empty name becomes mouseobject_N, and 2D and 3D
    // objects share that numbering: the plain object takes 0, so the unnamed pet gets 1.
    EXPECT_STREQ(mode->AddObject("station", first).c_str(), "station");
    EXPECT_STREQ(mode->AddObject("station", second).c_str(), "station_2");
    EXPECT_STREQ(mode->AddObject("station", third).c_str(), "station_3");
    EXPECT_STREQ(mode->AddObject("", plain).c_str(), "mouseobject_0");
    EXPECT_STREQ(mode->Add3DObject("cat_0", pet).c_str(), "cat_0");
    EXPECT_STREQ(mode->Add3DObject("", otherPet).c_str(), "mouseobject_1");
    // Three actors and two 3D objects are drawn; the plain 2D object is clickable only.
    EXPECT_EQ(mode->GetDraw3D().GetEntries().size(), 5u);

    EXPECT_EQ(mode->FindActor("station_2"), second);
    EXPECT_EQ(mode->FindActor("mouseobject_0"), nullptr); // no actor
    EXPECT_EQ(mode->FindActor("cat_0"), nullptr);         // a 3D object
    EXPECT_EQ(mode->FindActor("nobody"), nullptr);

    mode->RemoveObject(second);
    mode->Remove3DObject(pet);
    EXPECT_EQ(mode->FindActor("station_2"), nullptr);
    EXPECT_TRUE(mode->GetObjects().Get3D("cat_0").expired());
    // Five entries less one actor and one pet leave three.
    EXPECT_EQ(mode->GetDraw3D().GetEntries().size(), 3u);

    // Unknown objects change nothing.
    mode->RemoveObject(std::make_shared<GSActor>());
    mode->Remove3DObject(std::make_shared<MouseObject3D>());
    mode->RemoveObject(nullptr);
    EXPECT_EQ(mode->GetDraw3D().GetEntries().size(), 3u);
    EXPECT_EQ(mode->FindActor("station_3"), third);
}

TEST_F(GameMode1Test, AnActorThatIsGoneIsNotFound)
{
    auto actor = std::make_shared<GSActor>();
    mode->AddObject("bench", actor);
    mode->GetObjects().Clear();
    // The registry has let go already, so this drops the test's own reference; the lookup must
    // then give null, not a dangling actor.
    actor.reset();
    EXPECT_EQ(mode->FindActor("bench"), nullptr);
    EXPECT_EQ(mode->GetCarriedPet(), nullptr);
    EXPECT_EQ(mode->GetHeldEmployee(), nullptr);
}

} // namespace
