/*
 * Exercises the sorted list that draws 2D actors and 3D objects together. Stub objects and actors
 * write their name and the renderer's current block to a shared journal when drawn, so one
 * comparison covers both the order and the block of each draw. The usual path is to add entries,
 * sort them, then call Drawn, which runs one frame and returns the journal. The last test bypasses
 * the list to check the camera and the scene lights.
 */
#include "GameFixture.h"

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/effects/T3dEffect.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject3D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

using Journal = std::vector<std::string>;

// Where the renderer stood when something was drawn.
std::string BlockState(const char* what)
{
    const TRenderer& renderer = *TRenderer::GetInstance();
    // A draw made in neither block reads " outside", so an entry drawn without its block fails the
    // comparison by its text.
    return std::string(what) + (renderer.IsIn3d() ? " in 3d" : renderer.IsIn2d() ? " in 2d" : " outside");
}

// Holds the journal by reference and the name as a bare pointer, so both must outlive the object;
// the tests pass string literals.
class JournalObject : public MouseObject3D {
public:
    JournalObject(Journal& journal, const char* name, float x, float y) : m_journal(journal), m_name(name)
    {
        SetOffset2D(x, y);
    }
    void Draw() override { m_journal.push_back(BlockState(m_name)); }
    // The joined string is a temporary that lasts until the whole expression is done, long enough
    // for BlockState to copy it.
    void DrawOverlay() override { m_journal.push_back(BlockState((std::string(m_name) + " overlay").c_str())); }

private:
    Journal& m_journal;
    const char* m_name;
};

class JournalActor : public GSActor {
public:
    // The y given here is the depth that SortEntries orders by, with x deciding ties. The cyclic
    // order test is the one that also sets orientation and floor.
    JournalActor(Journal& journal, const char* name, float x, float y, int orientation = 0, TVec2 floor = TVec2(-1, -1))
        : m_journal(journal), m_name(name)
    {
        SetSpriteOffset(TVec2(x, y));
        SetOrientation(orientation);
        SetFloorPosition(floor);
    }
    void Draw(const TDrawSpec& /*spec*/) override { m_journal.push_back(BlockState(m_name)); }

private:
    Journal& m_journal;
    const char* m_name;
};

class Draw3DManagerTest : public GameTest::GameFixture {
protected:
    // Clears the journal first, so the result holds the draws of one frame. DrawEntries has to
    // close the blocks it opens, which is checked before the frame ends.
    Journal Drawn()
    {
        TRenderer& renderer = *TRenderer::GetInstance();
        journal.clear();
        EXPECT_TRUE(renderer.BeginDraw());
        manager.DrawEntries();
        EXPECT_FALSE(renderer.IsIn2d());
        EXPECT_FALSE(renderer.IsIn3d());
        renderer.EndDraw(false);
        return journal;
    }

    Journal journal;
    Draw3DManager manager;
};

TEST_F(Draw3DManagerTest, ActorsAndObjectsDrawTopToBottomInTheirOwnBlocks)
{
    const auto cat = std::make_shared<JournalObject>(journal, "cat", 200.0f, 300.0f);
    const auto chair = std::make_shared<JournalActor>(journal, "chair", 100.0f, 400.0f);
    const auto lamp = std::make_shared<JournalActor>(journal, "lamp", 500.0f, 100.0f);
    manager.Add(Draw3DEntry::Of(chair));
    manager.Add(Draw3DEntry::Of(cat));
    manager.Add(Draw3DEntry::Of(lamp));
    // Smaller y comes first whichever kind an entry is: lamp 100, cat 300, chair 400, the reverse
    // of the order they were added in.
    manager.SortEntries(0.02f);
    EXPECT_EQ(Drawn(), (Journal{"lamp in 2d", "cat in 3d", "cat overlay in 2d", "chair in 2d"}));

    // Level with the chair: the smaller x first.
    const auto stool = std::make_shared<JournalObject>(journal, "stool", 300.0f, 400.0f);
    // At y 400 the x values 50, 100 and 300 give bowl, chair, stool. The actor falls between two
    // objects, so the 3D block must be left and entered again.
    const auto bowl = std::make_shared<JournalObject>(journal, "bowl", 50.0f, 400.0f);
    manager.Add(Draw3DEntry::Of(stool));
    manager.Add(Draw3DEntry::Of(bowl));
    manager.SortEntries(0.02f);
    EXPECT_EQ(Drawn(), (Journal{"lamp in 2d", "cat in 3d", "cat overlay in 2d", "bowl in 3d", "bowl overlay in 2d",
                           "chair in 2d", "stool in 3d", "stool overlay in 2d"}));
}

TEST_F(Draw3DManagerTest, EntriesAreKeptOnceAndRemovedTogether)
{
    EXPECT_EQ(Drawn(), Journal{});
    const auto cat = std::make_shared<JournalObject>(journal, "cat", 0.0f, 0.0f);
    auto chair = std::make_shared<JournalActor>(journal, "chair", 0.0f, 0.0f);
    manager.Add(Draw3DEntry::Of(cat));
    manager.Add(Draw3DEntry::Of(cat));
    manager.Add(Draw3DEntry::Of(chair));
    EXPECT_EQ(manager.GetEntries().size(), 2u);
    // A freshly built entry for the same cat finds the stored one: entries match by what they
    // refer to.
    manager.Remove(Draw3DEntry::Of(cat));
    EXPECT_EQ(manager.GetEntries().size(), 1u);

    // A gone actor is skipped, never ordered first, and stays until removed.
    chair.reset();
    manager.Add(Draw3DEntry::Of(cat));
    manager.SortEntries(0.02f);
    EXPECT_EQ(Drawn(), (Journal{"cat in 3d", "cat overlay in 2d"}));
    EXPECT_EQ(manager.GetEntries().size(), 2u);
    // Neither comes before the other, so a gone actor's entry ranks as level with a live one in
    // both directions.
    EXPECT_FALSE(Draw3DManager::EntryLess(manager.GetEntries()[0], manager.GetEntries()[1]));
    EXPECT_FALSE(Draw3DManager::EntryLess(manager.GetEntries()[1], manager.GetEntries()[0]));
}

TEST_F(Draw3DManagerTest, ACyclicOrderSortsWithoutFault)
{
    // Tall and wide actors order by floor position across orientations and by depth
    // otherwise: a before b (floor x), b before c (floor y), c before a (depth).
    std::vector<std::shared_ptr<GSActor>> actors;
    // Shifts of 0 to 19 keep the y bands apart (a from 300, b from 200, c from 100), so each round
    // holds the same cycle.
    for (int round = 0; round < 20; ++round) {
        const float shift = float(round);
        actors.push_back(std::make_shared<JournalActor>(journal, "a", 0.0f, 300.0f + shift, 1, TVec2(1.0f, 5.0f)));
        actors.push_back(std::make_shared<JournalActor>(journal, "b", 0.0f, 200.0f + shift, 2, TVec2(2.0f, 1.0f)));
        actors.push_back(std::make_shared<JournalActor>(journal, "c", 0.0f, 100.0f + shift, 1, TVec2(9.0f, 3.0f)));
    }
    // Floor x 1 is before 2, then floor y 1 is before 3, then depth 100 is before 300 for the two
    // actors of orientation 1.
    EXPECT_TRUE(GSActor::DrawsBefore(actors[0], actors[1]));
    EXPECT_TRUE(GSActor::DrawsBefore(actors[1], actors[2]));
    EXPECT_TRUE(GSActor::DrawsBefore(actors[2], actors[0]));
    for (const auto& actor : actors) {
        manager.Add(Draw3DEntry::Of(actor));
    }
    const auto cat = std::make_shared<JournalObject>(journal, "cat", 0.0f, 250.0f);
    manager.Add(Draw3DEntry::Of(cat));
    manager.SortEntries(0.02f);
    // A cycle has no right order and breaks what std::sort demands of a comparison, so the checks
    // count entries and ignore their places.
    ASSERT_EQ(manager.GetEntries().size(), actors.size() + 1);
    // Sixty actors give one line each and the cat gives two, 62 in all.
    EXPECT_EQ(Drawn().size(), actors.size() + 2);
}

TEST_F(Draw3DManagerTest, TheCameraMapsTheWorldOntoTheScreenUnderThreePointLights)
{
    // Points are row vectors here, so the view applies first and the projection second.
    const TMat4 viewProjection = manager.GetCamera().GetView() * manager.GetCamera().GetProjection();
    const TVec3 centre = TVec3(400.0f, 300.0f, 500.0f) * viewProjection;
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    // The top left corner maps to (-1, 1): world y grows downwards while clip y grows upwards.
    const TVec3 corner = TVec3(0.0f, 0.0f, 500.0f) * viewProjection;
    EXPECT_NEAR(corner.x, -1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    EXPECT_GT(centre.z, 0.0f);
    EXPECT_LT(centre.z, 1.0f);

    const auto cat = std::make_shared<JournalObject>(journal, "cat", 0.0f, 0.0f);
    TRenderer& renderer = *TRenderer::GetInstance();
    ASSERT_TRUE(renderer.BeginDraw());
    manager.Draw3D(cat);
    renderer.EndDraw(false);
    const auto& effect = *manager.GetCamera().GetEffect();
    for (int i = 0; i < Draw3DManager::kSceneLightCount; ++i) {
        EXPECT_EQ(effect.GetLight(i), manager.GetSceneLight(i));
        EXPECT_EQ(manager.GetSceneLight(i).type, TLight::kPoint);
    }
    EXPECT_EQ(manager.GetSceneLight(2).position, TVec3(0.0f, 600.0f, 1450.0f));
    EXPECT_EQ(journal, (Journal{"cat in 3d", "cat overlay in 2d"}));
    // An unchanged scene does not flag the effect again.
    manager.GetCamera().GetEffect()->IsDirty();
    ASSERT_TRUE(renderer.BeginDraw());
    manager.Draw3D(cat);
    renderer.EndDraw(false);
    EXPECT_FALSE(manager.GetCamera().GetEffect()->IsDirty());
}

} // namespace
