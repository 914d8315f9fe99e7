// The sample cat as a clickable 3D object: loaded by name from its COLLADA file, playing its
// walk clip, stepping across a floor grid tile by tile and drawn through the 3D draw list
// together with its shadow, on the recording device.
#include "FloorFixture.h"
#include "GameFixture.h"

#include "core/foundation/TClock.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/animation/AnimationFromContainer.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/model/ContainerFiles.h"
#include "core/model/TModel.h"
#include "core/model/TModelInstance.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/ShadowManager.h"
#include "testing/ScopedWorkingFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;
using namespace FloorTest;

namespace {

// Notes where the shadow was drawn.
class ShadowBlot : public GSActor {
public:
    explicit ShadowBlot(std::vector<std::string>& journal) : m_journal(journal) {}
    void Draw(const TDrawSpec& /*spec*/) override
    {
        m_journal.push_back(TRenderer::GetInstance()->IsIn2d() ? "shadow in 2d" : "shadow outside 2d");
    }

private:
    std::vector<std::string>& m_journal;
};

class CatOnFloorTest : public GameTest::GameFixture {
protected:
    CatOnFloorTest() : m_programFolder(VG_SAMPLE_PROGRAM_FOLDER)
    {
        RegisterFolderFiles("assets", "");
        RegisterContainerAssetCreators();
    }

    ~CatOnFloorTest() override
    {
        TAssetManager::RegisterCreator("p3d", nullptr);
        TAssetManager::RegisterCreator("dae", nullptr);
        TAssetManager::SetContainedAssetLookup(nullptr);
    }

    // The 3D draws the device recorded (anything but 2D sprite vertices).
    std::size_t Recorded3dDraws() const
    {
        std::size_t count = 0;
        for (const TRecordingDevice::TDraw& draw : device.GetDraws()) {
            count += draw.stride != sizeof(TSpriteVertex) && draw.primitiveCount > 0 ? 1 : 0;
        }
        return count;
    }

    VeltTest::ScopedWorkingFolder m_programFolder;
};

TEST_F(CatOnFloorTest, TheCatWalksThreeTilesDrawnInDepthOrderWithItsShadow)
{
    TAssetManager assets; // no loader thread: the containers load on this thread
    const std::shared_ptr<TModel> model = CastToModel(assets.LoadAsset("cats/models/cat_base.dae<MaxScene>", true, false));
    ASSERT_NE(model, nullptr);
    const std::shared_ptr<TAnimation> walk = GetAnimationFromContainer("cats/models/cat_walk.dae<animation>", true);
    ASSERT_NE(walk, nullptr);

    const auto grid = std::make_shared<FloorGrid>();
    grid->SetShape(TVec2(400.0f, 200.0f), TVec2(47.5f, 16.0f), TVec2(-47.5f, 16.0f));
    grid->SetSize(5, 5);
    const auto cat = std::make_shared<MouseObject3D>();
    cat->SetGroup(1);
    cat->AddAnimation("Walk",
        Create3dAnimationInstance(walk, T3dAnimationInstance::kLoop, 0.0f, 1.0f, TClock::Create()),
        CreateModelInstance(model));
    cat->QueueAnimation("Walk", MouseObject3D::kUntilReplaced);
    std::vector<std::string> journal;
    const auto shadow = std::make_shared<ShadowBlot>(journal);
    ShadowManager shadows;
    shadows.Add(shadow);

    Draw3DManager drawList;
    drawList.Add(Draw3DEntry::Of(cat));
    TRenderer& renderer = *TRenderer::GetInstance();
    std::vector<float> depths;
    for (int x = 0; x < 4; ++x) {
        cat->SetFloorTile(grid, x, 1);
        cat->Update(0.25f);
        EXPECT_TRUE(grid->GetTile(x, 1).BlocksStanding(0));
        drawList.SortEntries(0.25f);
        device.ClearRecord();
        journal.clear();
        ASSERT_TRUE(renderer.BeginDraw());
        ASSERT_TRUE(renderer.Begin2d());
        shadows.Draw(TDrawSpec(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0));
        renderer.End2d();
        drawList.DrawEntries();
        renderer.EndDraw(true);
        EXPECT_EQ(journal, std::vector<std::string>{"shadow in 2d"});
        EXPECT_GT(Recorded3dDraws(), 0u) << "tile " << x;
        depths.push_back(cat->GetDepth());
    }
    // Walking down-right along +x: the cat comes nearer the bottom of the screen, one tile
    // (16 pixels) at a time, and has left the tiles behind it.
    EXPECT_EQ(depths, (std::vector<float>{216.0f, 232.0f, 248.0f, 264.0f}));
    EXPECT_EQ(grid->GetTile(0, 1).GetOccupantMask(), 0u);
    EXPECT_EQ(grid->GetTile(3, 1).GetOccupantMask(), 0x02u);
    EXPECT_EQ(cat->GetAnimationFrame(), 30);
}

} // namespace
