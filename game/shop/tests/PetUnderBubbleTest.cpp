// The want bubble over the game's own pet models: each kind, in every pose the shop shows it
// in off the hand and the wall and facing any way, stands whole under its bubble, which
// floats just over its head.
#include "PetFixture.h"

#include "core/foundation/TVgLinkList.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/animation/TAnimation.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/model/ContainerFiles.h"
#include "core/model/TSkeleton.h"
#include "core/model/TSkinMesh.h"
#include "core/model/TSkinnedModel.h"
#include "game/framework/world/ModelFileAssets.h"
#include "game/shop/pets/CatModelsByType.h"
#include "testing/ScopedWorkingFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

using namespace Velt;
using namespace ShopTest;

namespace {

// The clips a pet plays on the counter, the belt, the stations and the floor, and while its
// owner takes it.
const char* const kShownClips[] = {"Idle", "Sit_Idle_01", "Sit_Idle_02", "Stretch", "OnBack", "Walking", "CustomerPickup"};
constexpr int kFacings = 8;
constexpr int kSamplesPerClip = 24;
// The balloon picture is 64 px tall, drawn centred 60 px above the bubble's place.
constexpr float kBalloonLowerEdge = 32.0f - 60.0f;
// "Just over the head": the balloon's lower edge stands no higher above it than this.
constexpr float kMostHeadRoom = 6.0f;

class PetUnderBubbleTest : public PetFixture {
protected:
    PetUnderBubbleTest() : m_programFolder(VG_GAME_PROGRAM_FOLDER)
    {
        RegisterFolderFiles("assets", "");
        RegisterContainerAssetCreators();
        Game();
    }

    ~PetUnderBubbleTest() override
    {
        TAssetManager::RegisterCreator("p3d", nullptr);
        TAssetManager::RegisterCreator("dae", nullptr);
        TAssetManager::SetContainedAssetLookup(nullptr);
    }

    // How far above a pet's feet, in screen pixels at the default scale, the model of the
    // file reaches at its highest: over the whole clip (none for a base model) and every
    // facing. Each file is measured once.
    float ModelTop(const TString& file, bool withClip)
    {
        const std::string key = file.c_str();
        const auto known = m_tops.find(key);
        if (known != m_tops.end()) {
            return known->second;
        }
        TAssetMap& assets = Game().GetGameAssets();
        const std::shared_ptr<TModel> model = assets.GetModel(file + "<MaxScene>");
        EXPECT_TRUE(model != nullptr && model->IsKindOf(&TSkinnedModel::ClassId)) << key;
        if (model == nullptr || !model->IsKindOf(&TSkinnedModel::ClassId)) {
            return 0.0f;
        }
        TSkeleton& skeleton = *static_cast<TSkinnedModel&>(*model).GetSkeleton();
        const std::shared_ptr<TAnimation> clip = withClip ? FindModelFileClip(assets, file) : nullptr;
        EXPECT_EQ(clip == nullptr, !withClip) << key;
        const int samples = clip != nullptr ? kSamplesPerClip : 1;
        float top = 0.0f;
        for (int facing = 0; facing < kFacings; ++facing) {
            const auto standIn = std::make_shared<Cat>();
            standIn->SetDirection(facing);
            for (int sample = 0; sample < samples; ++sample) {
                const float seconds = clip != nullptr ? clip->GetDuration() * float(sample) / float(samples - 1) : 0.0f;
                Pose(skeleton, clip, seconds);
                top = std::max(top, standIn->GetDrawPosition().y - HighestPoint(*model, skeleton, standIn->GetWorld()));
            }
        }
        m_tops[key] = top;
        return top;
    }

    // The kind's tallest shown pose, at the default scale.
    float TallestShownPose(int type)
    {
        float top = ModelTop(GetPetBaseModelFile(type), false);
        for (const char* name : kShownClips) {
            top = std::max(top, ModelTop(GetPetAnimationFile(type, name), true));
        }
        return top;
    }

    static void Pose(TSkeleton& skeleton, const std::shared_ptr<TAnimation>& clip, float seconds)
    {
        TVgLinkList<std::shared_ptr<T3dAnimationInstance>> playing;
        if (clip != nullptr) {
            const auto instance = Create3dAnimationInstance(clip, T3dAnimationInstance::kClamp, 0.0f, 1.0f, nullptr);
            instance->SetPaused(true);
            instance->SetTime(seconds);
            playing.PushBack(instance);
        }
        skeleton.BlendAnimationPose(playing);
        skeleton.ComputeBoneMatrices();
    }

    // The smallest screen y of the posed model's vertices under the world matrix.
    static float HighestPoint(TModel& model, const TSkeleton& skeleton, const TMat4& world)
    {
        float highest = 1.0e9f;
        const TModel::TMeshDataList& parts = model.GetMeshData();
        for (auto part = parts.Begin(); part != parts.End(); ++part) {
            if (part->mesh == nullptr) {
                continue;
            }
            if (part->mesh->IsKindOf(&TSkinMesh::ClassId)) {
                static_cast<TSkinMesh&>(*part->mesh).SkinVertices(skeleton);
            }
            const TMeshVertex* vertices = part->mesh->GetVertices();
            for (uint32_t i = 0; vertices != nullptr && i < part->mesh->GetVertexCount(); ++i) {
                highest = std::min(highest, (vertices[i].position * world).y);
            }
        }
        return highest;
    }

    TAssetManager m_assets; // no loader thread
    VeltTest::ScopedWorkingFolder m_programFolder;
    std::map<std::string, float> m_tops;
};

TEST_F(PetUnderBubbleTest, EveryKindStandsWholeUnderItsBubbleJustBelowTheBalloon)
{
    struct Case {
        int type;
        float recordScale;
    };
    std::vector<Case> cases;
    for (int type = 0; type < kPetTypeCount; ++type) {
        cases.push_back({type, 1.0f});
    }
    // A record's scale grows or shrinks the pet and lifts its bubble with it.
    cases.push_back({10, 1.5f});
    cases.push_back({0, 0.6f});
    for (const Case& c : cases) {
        const auto pet = std::make_shared<Cat>();
        CatModelsByType(*pet, c.type);
        ASSERT_NE(pet->GetRestModel(), nullptr) << c.type;
        pet->SetUniformScale(100.0f * c.recordScale);
        pet->SetOffset2D(400.0f, 420.0f);
        const float headTop = 420.0f - TallestShownPose(c.type) * c.recordScale;
        const float balloonEdge = pet->GetBubblePlace().y + kBalloonLowerEdge;
        EXPECT_LE(balloonEdge, headTop) << "type " << c.type << " x" << c.recordScale << ": the bubble covers the head";
        EXPECT_GE(balloonEdge, headTop - kMostHeadRoom)
            << "type " << c.type << " x" << c.recordScale << ": the bubble floats off the head";
        EXPECT_EQ(pet->GetBubblePlace().x, 400.0f);
    }

    // A pet small enough for the bubble's plain place keeps it, and so does a carried one:
    // 10 below its draw position, or 10 above it in the hand.
    const auto kitten = std::make_shared<Cat>();
    CatModelsByType(*kitten, 0);
    kitten->SetUniformScale(15.0f);
    kitten->SetOffset2D(400.0f, 420.0f);
    EXPECT_EQ(kitten->GetBubblePlace(), TVec2(400.0f, 430.0f));
    const auto carried = std::make_shared<Cat>();
    CatModelsByType(*carried, 10);
    carried->SetOffset2D(400.0f, 420.0f);
    carried->SetCarried(true);
    EXPECT_EQ(carried->GetBubblePlace(), TVec2(400.0f, 410.0f));

    // At the back of the shop the 64 px balloon, drawn centred 60 above the bubble's place,
    // rises no further than the top of the screen, and never below its plain place.
    const auto atTheBack = std::make_shared<Cat>();
    CatModelsByType(*atTheBack, 10);
    const struct {
        float drawY;
        float bubbleY;
    } backRows[] = {{150.0f, 92.0f}, {100.0f, 92.0f}, {60.0f, 70.0f}, {-20.0f, -10.0f}};
    for (const auto& row : backRows) {
        atTheBack->SetOffset2D(400.0f, row.drawY);
        EXPECT_EQ(atTheBack->GetBubblePlace(), TVec2(400.0f, row.bubbleY)) << row.drawY;
    }
}

} // namespace
