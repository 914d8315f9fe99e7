// Two pets of different kinds from a level's pet section, one walking and one standing on a
// floor grid, toon-shaded and inked, with their want bubbles above them, drawn on the
// recording device. The pets wear whatever of the game's pet art the build made; the test
// checks what was drawn, not how it looks: each pet's model and each pet's bubble.
#include "PetFixture.h"

#include "core/foundation/TColor.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/model/ContainerFiles.h"
#include "core/model/TModelInstance.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/tests/ToonLook.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/FloorGrid.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/CatManager.h"
#include "testing/ScopedWorkingFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

using namespace Velt;
using namespace ShopTest;

namespace {

class PetsOnFloorPictureTest : public PetFixture {
protected:
    PetsOnFloorPictureTest() : m_programFolder(VG_GAME_PROGRAM_FOLDER)
    {
        RegisterFolderFiles("assets", "");
        RegisterContainerAssetCreators();
        Game();
    }

    ~PetsOnFloorPictureTest() override
    {
        TAssetManager::RegisterCreator("p3d", nullptr);
        TAssetManager::RegisterCreator("dae", nullptr);
        TAssetManager::SetContainedAssetLookup(nullptr);
    }

    // A bubble part without its picture (art the build has not made) gets a blank one, so
    // that its place on the screen still shows.
    static void EnsurePicture(MouseObject& part)
    {
        if (part.GetSprite()->GetTexture() == nullptr) {
            part.GetSprite()->SetTexture(TTexture::CreateBlank(48, 48, true, 0));
        }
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

    TAssetManager m_assets; // no loader thread: the containers load on this thread
    VeltTest::ScopedWorkingFolder m_programFolder;
};

TEST_F(PetsOnFloorPictureTest, TwoKindsOfPetWalkAndStandWithTheirBubbles)
{
    const auto mode = std::make_unique<GameMode1>();
    WordList section = Words("Cat Cat_Type 4 Health 30 Wants 2 end Scale 1.9 end "
                             "Cat Cat_Type 10 Health 30 Wants 0 4 end Scale 1.9 end end");
    LevelWordReader reader(section, "picture.lvl");
    mode->GetCats().Load(reader);
    const std::vector<std::shared_ptr<Cat>> pets = mode->GetCats().GetPets();
    ASSERT_EQ(pets.size(), 2u);

    const auto grid = std::make_shared<FloorGrid>();
    grid->SetShape(TVec2(400.0f, 200.0f), TVec2(64.0f, 24.0f), TVec2(-64.0f, 24.0f));
    grid->SetSize(6, 6);
    pets[0]->SetFloorTile(grid, 0, 2);
    pets[1]->SetFloorTile(grid, 3, 4);
    for (const std::shared_ptr<Cat>& pet : pets) {
        pet->HandleMessage("Reset_Look");
        EnsurePicture(*pet->GetBubbleBackground());
        EnsurePicture(*pet->GetWantIcon());
        if (pet->GetRestModel() != nullptr) {
            ToonLook::ToonShade(*pet->GetRestModel(), pet->skin, nullptr, TColor(0.2f, 0.17f, 0.25f, 1.0f), 3.0f,
                TVec3(0.4f, -0.6f, -0.7f));
        }
    }
    EXPECT_EQ(pets[0]->GetCurrentWant(), kServiceDry);
    EXPECT_EQ(pets[1]->GetCurrentWant(), kServiceShampoo);

    // The first pet walks two tiles; the second stands.
    PathStep step;
    step.floor = grid;
    step.y = 2;
    for (int x : {1, 2}) {
        step.x = x;
        pets[0]->QueueStep(step);
    }
    for (int frame = 0; frame < 60; ++frame) {
        pets[0]->WalkStep(1.0f / 30.0f);
    }
    EXPECT_TRUE(pets[0]->IsIdle());
    EXPECT_EQ(pets[0]->GetTileXY().x, 2);
    EXPECT_EQ(pets[0]->GetFloorPoint().x, grid->GetTilePosition(2, 2).x);
    mode->GetDraw3D().SortEntries(0.02f);

    TRenderer& renderer = *TRenderer::GetInstance();
    for (const std::shared_ptr<Cat>& pet : pets) {
        device.ClearRecord();
        ASSERT_TRUE(renderer.BeginDraw());
        mode->GetDraw3D().Draw3D(pet);
        renderer.EndDraw(true);
        EXPECT_GT(Recorded3dDraws(), 0u) << "pet type " << pet->GetPetType();

        // The bubble stands above the pet.
        const TVec2 at = pet->GetDrawPositionXY();
        std::uint32_t primitives = 0;
        const std::vector<TSpriteVertex> bubble = DrawnIn2d(
            [&] {
                for (const std::shared_ptr<MouseObject>& part : {pet->GetBubbleBackground(), pet->GetWantIcon()}) {
                    part->SetPosition(TVec3(at.x, at.y, 0.0f));
                    part->Draw(IdentitySpec());
                }
            },
            &primitives);
        EXPECT_EQ(primitives, 4u) << "two quads, pet type " << pet->GetPetType();
        ASSERT_FALSE(bubble.empty());
        float top = bubble[0].y;
        for (const TSpriteVertex& vertex : bubble) {
            top = std::min(top, vertex.y);
        }
        EXPECT_LE(top, at.y - 60.0f) << "pet type " << pet->GetPetType();
    }
}

} // namespace
