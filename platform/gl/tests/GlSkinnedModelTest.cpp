// A skinned model posed by a skeletal clip, skinned on the processor, toon-shaded and inked
// on OpenGL: the screenshot shows the tube bent where the clip turned its upper bone, in
// the ramp's colours with a dark outline, and nothing where the unposed tube would stand.
// The capture is written as skinned-model.png into the test's temporary folder.
#include "GlFixture.h"

#include "core/foundation/TClock.h"
#include "core/foundation/TVgLinkList.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/effects/TInkingEffect.h"
#include "core/graphics/effects/TLight.h"
#include "core/graphics/effects/TMaterial.h"
#include "core/graphics/effects/TToonShadingEffect.h"
#include "core/graphics/image/PngCodec.h"
#include "core/model/TMeshImpl.h"
#include "core/model/TModelInstance.h"
#include "core/model/TSkeletalAnimation.h"
#include "core/model/TSkeleton.h"
#include "core/model/TSkinMesh.h"
#include "core/model/TSkinnedModel.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Velt;

namespace {

constexpr int kSides = 12;
constexpr int kRings = 5; // at heights 0, 0.5, 1, 1.5, 2
constexpr float kRadius = 0.3f;

// A tube standing on the origin, two units tall: the lower half follows the bone "base",
// the upper half the bone "tip" (at height 1), the middle ring both.
std::shared_ptr<TSkinMesh> MakeTube()
{
    std::vector<TMeshVertex> vertices;
    std::vector<TSkinVertex> skin;
    for (int ring = 0; ring < kRings; ++ring) {
        const float height = 0.5f * float(ring);
        for (int side = 0; side < kSides; ++side) {
            const float angle = 6.2831853f * float(side) / float(kSides);
            TMeshVertex vertex;
            vertex.normal = TVec3(std::cos(angle), 0.0f, std::sin(angle));
            vertex.position = TVec3(kRadius * vertex.normal.x, height, kRadius * vertex.normal.z);
            vertices.push_back(vertex);
            TSkinVertex influence;
            influence.bones[0] = height < 1.0f ? 0 : 1;
            if (height == 1.0f) {
                influence.bones[1] = 0;
                influence.weights[0] = 0.5f;
                influence.weights[1] = 0.5f;
            }
            skin.push_back(influence);
        }
    }
    std::vector<uint16_t> indices;
    for (int ring = 0; ring + 1 < kRings; ++ring) {
        for (int side = 0; side < kSides; ++side) {
            const uint16_t a = uint16_t(ring * kSides + side);
            const uint16_t b = uint16_t(ring * kSides + (side + 1) % kSides);
            const uint16_t c = uint16_t(a + kSides);
            const uint16_t d = uint16_t(b + kSides);
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    auto inner = std::make_shared<TMeshImpl>("tube", vertices, indices, kTriangleList);
    TMat4 tipBind;
    tipBind.m[1].w = -1.0f; // into the space of the bone at height 1
    return std::make_shared<TSkinMesh>(
        "tube", inner, skin, std::vector<TMat4>{TMat4(), tipBind}, std::vector<TString>{"base", "tip"});
}

std::shared_ptr<TSkeleton> MakeSkeleton()
{
    TMat4 up;
    up.m[1].w = 1.0f;
    return std::make_shared<TSkeleton>("tube",
        std::vector<TBone>{TBone("base", "Base", TBone::kNoParent, TMat4()), TBone("tip", "Tip", 0, up)});
}

// Turns the tip a quarter turn over one second, so that the upper half points along +x.
std::shared_ptr<TSkeletalAnimation> MakeBendClip()
{
    const float h = std::sqrt(0.5f);
    TSkeletalAnimation::TAnimationChannel channel;
    channel.boneName = "Tip";
    channel.rotations = {TVec4(0, 0, 0, 1), TVec4(0, 0, h, h)};
    channel.translations = {TVec3(0, 1, 0), TVec3(0, 1, 0)};
    channel.scales = {TVec3(1, 1, 1), TVec3(1, 1, 1)};
    return std::make_shared<TSkeletalAnimation>(
        "Bend", std::vector<TSkeletalAnimation::TAnimationChannel>{channel}, 1.0f);
}

} // namespace

class GlSkinnedModelTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        backEnd().OnDeviceEvent(TRendererImpl::kEventResetBegins);
        backEnd().OnDeviceEvent(TRendererImpl::kEventResetFinished);
        std::vector<uint32_t> ramp;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const uint32_t level = x < 2 ? 0xB0 : 0xFF;
                ramp.push_back(0xFF000000u | level << 16 | level << 8 | level);
            }
        }
        auto toon = std::static_pointer_cast<TToonShadingEffect>(TToonShadingEffect::Create());
        toon->SetRampTexture(MakeTexture(4, 4, ramp));
        toon->SetTexture(MakeTexture(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu)));
        TMaterial material;
        material.diffuse = TColor(1.0f, 0.72f, 0.78f, 1.0f); // pastel pink
        toon->SetMaterial(material);
        TLight light;
        light.diffuse = TColor(1, 1, 1, 1);
        light.direction = TVec3(0.3f, -0.4f, 0.8f);
        light.direction.Normalize();
        toon->SetLight(0, light);
        auto ink = std::static_pointer_cast<TInkingEffect>(TInkingEffect::Create());
        ink->SetInkColour(TColor(0.15f, 0.1f, 0.2f, 1.0f));
        ink->SetLineWidth(1.5f);
        toon->SetNextPass(ink);

        TVgLinkList<TModel::TModelMeshData> parts;
        TModel::TModelMeshData part;
        part.mesh = MakeTube();
        part.effect = toon;
        parts.PushBack(part);
        model = std::make_shared<TSkinnedModel>("tube", parts, MakeSkeleton(), TMat4());
        view.SetLookAt(TVec3(0.5f, 0.9f, -3.4f), TVec3(0.5f, 0.9f, 0.0f), TVec3(0, 1, 0));
        projection.SetPerspective(1.0f, 20.0f, 0.75f, float(kWidth) / float(kHeight));
    }

    TRendererImpl& backEnd() { return renderer->GetBackEnd(); }

    // The pixel where a model-space point lands.
    uint32_t PixelAt(const std::vector<uint32_t>& pixels, const TVec3& point) const
    {
        const TVec4 clip = TVec4(point, 1.0f) * (view * projection);
        const int x = int((clip.x / clip.w + 1.0f) * 0.5f * float(kWidth));
        const int y = int((1.0f - clip.y / clip.w) * 0.5f * float(kHeight));
        return pixels[size_t(y) * size_t(kWidth) + size_t(x)];
    }

    std::vector<uint32_t> DrawPosedAt(float seconds)
    {
        const std::shared_ptr<TModelInstance> instance = CreateModelInstance(model);
        instance->GetAnimations().PushBack(Create3dAnimationInstance(
            MakeBendClip(), T3dAnimationInstance::kClamp, seconds, 1.0f, TClock::Create()));
        EXPECT_TRUE(renderer->BeginDraw());
        ClearTarget(kModelBackground);
        EXPECT_TRUE(renderer->Begin3d());
        renderer->ClearDepth(1.0f);
        renderer->SetViewTransform(view);
        renderer->SetProjection(projection);
        instance->Draw();
        renderer->End3d();
        renderer->EndDraw(true);
        return ReadBackBuffer();
    }

    std::shared_ptr<TSkinnedModel> model;
    TMat4 view;
    TMat4 projection;
};

TEST_F(GlSkinnedModelTest, TheClipBendsTheTubeWhichIsToonShadedAndInked)
{
    const std::vector<uint32_t> bent = DrawPosedAt(1.0f);
    // The screenshot goes through the engine's user folder (the program's own temporary
    // folder), then to the test's temporary folder, where it stays for a look.
    SetVirtualFolders(UserFolder().c_str(), "", "");
    ASSERT_TRUE(SavePngImage("user:skinned-model.png", reinterpret_cast<const uint8_t*>(bent.data()), kWidth,
        kHeight, kWidth * 4));
    if (const char* folder = std::getenv("VG_TEST_TMP")) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::filesystem::copy_file(UserFolder() + "/skinned-model.png",
            std::string(folder) + "/skinned-model.png", std::filesystem::copy_options::overwrite_existing,
            error);
    }
    // The lower half stands; the upper half lies along +x at height 1.
    const uint32_t lower = PixelAt(bent, TVec3(0.0f, 0.5f, -kRadius));
    const uint32_t upperBent = PixelAt(bent, TVec3(0.7f, 1.0f, -kRadius));
    const uint32_t upperStraight = PixelAt(bent, TVec3(0.0f, 1.8f, -kRadius));
    for (uint32_t lit : {lower, upperBent}) {
        EXPECT_FALSE(PixelNear(lit, kModelBackground, 8)) << std::hex << lit;
        // Pink: red above green and blue.
        EXPECT_GT(Channel(lit, 2), Channel(lit, 1) + 20) << std::hex << lit;
        EXPECT_GT(Channel(lit, 2), 120) << std::hex << lit;
    }
    EXPECT_TRUE(PixelNear(upperStraight, kModelBackground, 8)) << std::hex << upperStraight;

    int inked = 0;
    for (uint32_t pixel : bent) {
        if (Channel(pixel, 0) < 90 && Channel(pixel, 1) < 90 && Channel(pixel, 2) < 90) {
            ++inked;
        }
    }
    EXPECT_GT(inked, 10);

    // At the clip's start the tube stands straight.
    const std::vector<uint32_t> straight = DrawPosedAt(0.0f);
    EXPECT_FALSE(PixelNear(PixelAt(straight, TVec3(0.0f, 1.8f, -kRadius)), kModelBackground, 8));
    EXPECT_TRUE(PixelNear(PixelAt(straight, TVec3(0.7f, 1.0f, -kRadius)), kModelBackground, 8));
}
