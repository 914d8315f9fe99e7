// The game's own pet models under their overlay: each kind, in every pose the shop shows it
// in off the hand and the wall and facing any way, and in each clip it can play on a counter,
// stands under its want bubble and its row of hearts at their own places over the draw point,
// and within a few pixels of the pet's hit area, so that a click on its body takes it.
#include "PetFixture.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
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
#include <cmath>
#include <map>
#include <memory>
#include <string>

using namespace Velt;
using namespace ShopTest;

namespace {

// The clips a pet plays on the counter, the belt, the stations and the floor, where the
// player may click it.
const char* const kShownClips[] = {"Idle", "Sit_Idle_01", "Sit_Idle_02", "Stretch", "OnBack", "Walking"};
constexpr int kFacings = 8;
constexpr int kSamplesPerClip = 24;
// The balloon picture is 64 px tall, drawn centred 60 px above the bubble's place; its
// lowest pixels are the tip of its tail, 51 px down the picture.
constexpr float kBalloonLowerEdge = 51.0f - 32.0f - 60.0f;
constexpr float kBalloonTail = 6.0f;
// The pets are grown to be told apart at a glance: the tip of a stretched tail or nose, or a
// paw, may reach this far past the hit area, whose middle the player clicks.
constexpr float kReachPastHitArea = 6.0f;
// The ways a pet stands on a counter, each in the one turn it has there, its bubble and
// hearts over it: sitting as its owner hands it over, resting on its idle clip (a rabbit, a
// pet wrapped in its burrito), let go there from the hand where no tray was free (still
// dangling as in the hand, turned as it was carried), and waiting on the pick-up counter.
enum class CounterPose { kAsPlaced, kLetGoFromHand, kCollected };
const struct {
    const char* clip;
    CounterPose pose;
} kCounterClips[] = {{"Sit_Idle_01", CounterPose::kAsPlaced}, {"Idle", CounterPose::kAsPlaced},
    {"On_Mouse", CounterPose::kLetGoFromHand}, {"CustomerPickup", CounterPose::kCollected}};
// There the top of the figure stands at most this far below the row of hearts: further
// down, the bubble and hearts float over the counter apart from their pet.
constexpr float kMostGapUnderHearts = 20.0f;

// The screen box of a model around its draw point, in pixels.
struct FigureBox {
    float left = 1.0e9f;
    float top = 1.0e9f;
    float right = -1.0e9f;
    float bottom = -1.0e9f;

    void Add(const FigureBox& other)
    {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
};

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

    // The box around the pet's draw point, in screen pixels at the default scale, that the
    // model of the file fills over the whole clip (none for a base model) and every facing,
    // or only in the one turn of a pet on a counter. Each file is measured once for each.
    FigureBox ModelBox(const TString& file, bool withClip, const CounterPose* onCounter = nullptr)
    {
        const std::string turn = onCounter != nullptr ? " on counter " + std::to_string(int(*onCounter)) : "";
        const std::string key = std::string(file.c_str()) + turn;
        const auto known = m_boxes.find(key);
        if (known != m_boxes.end()) {
            return known->second;
        }
        TAssetMap& assets = Game().GetGameAssets();
        const std::shared_ptr<TModel> model = assets.GetModel(file + "<MaxScene>");
        EXPECT_TRUE(model != nullptr && model->IsKindOf(&TSkinnedModel::ClassId)) << key;
        if (model == nullptr || !model->IsKindOf(&TSkinnedModel::ClassId)) {
            return FigureBox();
        }
        TSkeleton& skeleton = *static_cast<TSkinnedModel&>(*model).GetSkeleton();
        const std::shared_ptr<TAnimation> clip = withClip ? FindModelFileClip(assets, file) : nullptr;
        EXPECT_EQ(clip == nullptr, !withClip) << key;
        const int samples = clip != nullptr ? kSamplesPerClip : 1;
        FigureBox box;
        for (int facing = 0; facing < (onCounter != nullptr ? 1 : kFacings); ++facing) {
            const auto standIn = std::make_shared<Cat>();
            if (onCounter != nullptr) {
                TurnAsOnCounter(*standIn, *onCounter);
            } else {
                standIn->SetDirection(facing);
            }
            for (int sample = 0; sample < samples; ++sample) {
                const float seconds = clip != nullptr ? clip->GetDuration() * float(sample) / float(samples - 1) : 0.0f;
                Pose(skeleton, clip, seconds);
                FigureBox posed = Bounds(*model, skeleton, standIn->GetWorld());
                const TVec3 drawn = standIn->GetDrawPosition();
                box.Add({posed.left - drawn.x, posed.top - drawn.y, posed.right - drawn.x, posed.bottom - drawn.y});
            }
        }
        m_boxes[key] = box;
        return box;
    }

    // What the kind fills in all its shown poses, at the default scale.
    FigureBox ShownPoses(int type)
    {
        FigureBox box = ModelBox(GetPetBaseModelFile(type), false);
        for (const char* name : kShownClips) {
            box.Add(ModelBox(GetPetAnimationFile(type, name), true));
        }
        return box;
    }

    // Turns the pet as it stands on a counter in that way.
    static void TurnAsOnCounter(Cat& pet, CounterPose pose)
    {
        if (pose == CounterPose::kCollected) {
            pet.SetState(Cat::kStateCollected);
        } else if (pose == CounterPose::kLetGoFromHand) {
            pet.SetState(Cat::kStateOnCounter);
            pet.OnMouseDown(TPoint(400, 420));
            pet.OnMouseUp();
        }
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

    // The screen box of the posed model's vertices under the world matrix.
    static FigureBox Bounds(TModel& model, const TSkeleton& skeleton, const TMat4& world)
    {
        FigureBox box;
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
                const TVec3 p = vertices[i].position * world;
                box.Add({p.x, p.y, p.x, p.y});
            }
        }
        return box;
    }

    TAssetManager m_assets; // no loader thread
    VeltTest::ScopedWorkingFolder m_programFolder;
    std::map<std::string, FigureBox> m_boxes;
};

TEST_F(PetUnderBubbleTest, EveryKindFitsUnderItsBubbleAndHeartsAndInsideItsHitArea)
{
    // The hearts start 20 px over the draw point, their pictures standing 3 px above it.
    constexpr float kHeartRow = -23.0f;
    for (int type = 0; type < kPetTypeCount; ++type) {
        const auto pet = std::make_shared<Cat>();
        CatModelsByType(*pet, type);
        ASSERT_NE(pet->GetRestModel(), nullptr) << type;
        pet->SetOffset2D(400.0f, 420.0f);
        const FigureBox shown = ShownPoses(type);
        const float balloonEdge = pet->GetBubblePlace().y - 420.0f + kBalloonLowerEdge;
        // Only the tip of the balloon's tail may reach the tallest pose's head.
        EXPECT_GE(shown.top, balloonEdge - kBalloonTail) << "type " << type << ": the bubble covers the head";
        EXPECT_GE(shown.top, kHeartRow - kBalloonTail) << "type " << type << ": the head rises over the hearts";
        const TRect hit = pet->GetHitArea();
        EXPECT_GE(std::floor(shown.left), float(hit.left) - kReachPastHitArea)
            << "type " << type << ": its left out of reach";
        EXPECT_LE(std::ceil(shown.right), float(hit.right) + kReachPastHitArea)
            << "type " << type << ": its right out of reach";
        EXPECT_LE(std::ceil(shown.bottom), float(hit.bottom) + kReachPastHitArea)
            << "type " << type << ": its paws out of reach";
        EXPECT_GE(std::floor(shown.top), float(hit.top)) << "type " << type << ": its head out of reach";

        for (const auto& counterClip : kCounterClips) {
            const FigureBox onCounter = ModelBox(GetPetAnimationFile(type, counterClip.clip), true, &counterClip.pose);
            const std::string what = "type " + std::to_string(type) + " on a counter playing " + counterClip.clip;
            EXPECT_GE(onCounter.top, kHeartRow - kBalloonTail) << what << ": its head rises over the hearts";
            EXPECT_LE(onCounter.top, kHeartRow + kMostGapUnderHearts)
                << what << ": it stands far below its hearts and bubble";
            EXPECT_LE(std::ceil(onCounter.bottom), float(hit.bottom) + kReachPastHitArea)
                << what << ": its paws reach far below its place";
        }
    }

    // The bubble stands at its own place whatever the pet: 10 below the draw position, or 10
    // above it in the hand.
    const auto dog = std::make_shared<Cat>();
    CatModelsByType(*dog, 10);
    dog->SetOffset2D(400.0f, 420.0f);
    EXPECT_EQ(dog->GetBubblePlace(), TVec2(400.0f, 430.0f));
    dog->SetCarried(true);
    EXPECT_EQ(dog->GetBubblePlace(), TVec2(400.0f, 410.0f));
}

} // namespace
