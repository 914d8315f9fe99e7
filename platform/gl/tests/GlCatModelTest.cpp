// The sample cat as the game loads it: the model by name from its COLLADA file, walking by
// the clip of its walk file, toon-shaded in its own pastel colours and inked, on OpenGL.
// The capture is written as cat-walk.png into the test's temporary folder.
#include "GlFixture.h"

#include "core/foundation/TClock.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/animation/AnimationFromContainer.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/effects/T3dEffect.h"
#include "core/graphics/effects/TInkingEffect.h"
#include "core/graphics/effects/TLight.h"
#include "core/graphics/effects/TToonShadingEffect.h"
#include "core/graphics/image/PngCodec.h"
#include "core/model/ContainerFiles.h"
#include "core/model/TMesh.h"
#include "core/model/TModel.h"
#include "core/model/TModelInstance.h"
#include "testing/ScopedWorkingFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Velt;

class GlCatModelTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        RegisterContainerAssetCreators();
        std::vector<uint32_t> ramp;
        for (int x = 0; x < 4; ++x)
            ramp.push_back(0xFF000000u | (x < 2 ? 0xC0C0C0u : 0xFFFFFFu));
        m_ramp = MakeTexture(4, 1, ramp);
        m_white = MakeTexture(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    }

    void TearDown() override
    {
        TAssetManager::RegisterCreator("p3d", nullptr);
        TAssetManager::RegisterCreator("dae", nullptr);
        TAssetManager::SetContainedAssetLookup(nullptr);
        GlTest::TearDown();
    }

    // A toon effect in the material's diffuse colour, with an ink pass.
    std::shared_ptr<TEffect> ToonFor(const TEffect* loaded)
    {
        auto toon = std::static_pointer_cast<TToonShadingEffect>(TToonShadingEffect::Create());
        toon->SetRampTexture(m_ramp);
        toon->SetTexture(m_white);
        if (loaded != nullptr && loaded->IsA(&T3dEffect::ClassId))
            toon->SetMaterial(static_cast<const T3dEffect*>(loaded)->GetMaterial());
        TLight light;
        light.diffuse = TColor(1, 1, 1, 1);
        light.direction = TVec3(0.3f, -0.5f, 0.8f);
        light.direction.Normalize();
        toon->SetLight(0, light);
        auto ink = std::static_pointer_cast<TInkingEffect>(TInkingEffect::Create());
        ink->SetInkColour(TColor(0.2f, 0.14f, 0.26f, 1.0f));
        ink->SetLineWidth(1.0f);
        toon->SetNextPass(ink);
        return toon;
    }

    std::shared_ptr<TTexture> m_ramp;
    std::shared_ptr<TTexture> m_white;
};

TEST_F(GlCatModelTest, TheCatLoadsByNameAndWalksToonShadedAndInked)
{
    // The demo's asset folder, registered as the program's assets are at start-up.
    VeltTest::ScopedWorkingFolder programFolder(VG_SAMPLE_PROGRAM_FOLDER);
    RegisterFolderFiles("assets", "");
    TAssetManager manager; // without a loader thread: the containers load on this thread
    const std::shared_ptr<TModel> model
        = CastToModel(manager.LoadAsset("cats/models/cat_base.dae<MaxScene>", true, false));
    ASSERT_NE(model, nullptr);
    const std::shared_ptr<TAnimation> walk
        = GetAnimationFromContainer("cats/models/cat_walk.dae<animation>", true);
    ASSERT_NE(walk, nullptr);
    ASSERT_NE(GetAnimationFromContainer("cats/models/cat_idle.dae<animation>", true), nullptr);

    const std::shared_ptr<TModelInstance> instance = CreateModelInstance(model);
    TModel::TMeshDataList& parts = instance->GetMeshData();
    // The fur's smooth skin and the outline shell round it; the ink pass draws the outline here.
    ASSERT_EQ(parts.Size(), 2);
    for (auto it = parts.Begin(); it != parts.End(); ++it) {
        if (it->mesh != nullptr && it->mesh->GetName() == "PetRim-skin") {
            it->mesh = nullptr;
            continue;
        }
        it->effect = ToonFor(it->effect.get());
    }
    instance->GetAnimations().PushBack(
        Create3dAnimationInstance(walk, T3dAnimationInstance::kLoop, 0.25f, 1.0f, TClock::Create()));

    // The shop's cat stands with its feet a quarter unit below its origin, about 0.36 units
    // long: the camera looks at it from just over a body length away.
    TMat4 view;
    view.SetLookAt(TVec3(0.0f, -0.142f, -0.576f), TVec3(0.0f, -0.149f, 0.0f), TVec3(0, 1, 0));
    TMat4 projection;
    projection.SetPerspective(0.1f, 10.0f, 0.8f, float(kWidth) / float(kHeight));
    ASSERT_TRUE(renderer->BeginDraw());
    ClearTarget(kModelBackground);
    ASSERT_TRUE(renderer->Begin3d());
    renderer->ClearDepth(1.0f);
    renderer->SetViewTransform(view);
    renderer->SetProjection(projection);
    instance->Draw();
    renderer->End3d();
    renderer->EndDraw(true);
    const std::vector<uint32_t> pixels = ReadBackBuffer();

    SetVirtualFolders(UserFolder().c_str(), "", "");
    ASSERT_TRUE(SavePngImage(
        "user:cat-walk.png", reinterpret_cast<const uint8_t*>(pixels.data()), kWidth, kHeight, kWidth * 4));
    if (const char* folder = std::getenv("VG_TEST_TMP")) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::filesystem::copy_file(UserFolder() + "/cat-walk.png", std::string(folder) + "/cat-walk.png",
            std::filesystem::copy_options::overwrite_existing, error);
    }

    // The body's side, in the middle of the picture, is peach: red above blue.
    const TVec4 clip = TVec4(TVec3(0.0f, -0.12f, -0.04f), 1.0f) * (view * projection);
    const int x = int((clip.x / clip.w + 1.0f) * 0.5f * float(kWidth));
    const int y = int((1.0f - clip.y / clip.w) * 0.5f * float(kHeight));
    const uint32_t body = pixels[size_t(y) * size_t(kWidth) + size_t(x)];
    EXPECT_FALSE(PixelNear(body, kModelBackground, 8)) << std::hex << body;
    EXPECT_GT(Channel(body, 2), Channel(body, 0) + 20) << std::hex << body;
    // The corners show the background; somewhere an outline is dark.
    EXPECT_TRUE(PixelNear(pixels[0], kModelBackground, 2)) << std::hex << pixels[0];
    int dark = 0;
    for (uint32_t pixel : pixels)
        dark += Channel(pixel, 2) < 100 && Channel(pixel, 1) < 100 ? 1 : 0;
    EXPECT_GT(dark, 10);
}
