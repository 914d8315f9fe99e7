/*
 * Checks the toon shading effect from its defaults to its stored form. Some tests set fields on an
 * effect, call Apply and read the back end's wanted state; the batching test draws through the
 * renderer and counts what reaches the device. The copying tests compare a clone, or an effect
 * read back from a protobuf message, with the original field by field. Values are mostly chosen to
 * differ from the defaults, so a field that is not passed on shows up.
 */
#include "FakeTexture.h"
#include "RendererOnDeviceFixture.h"

#include "core/graphics/TVertexArray.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/effects/TInkingEffect.h"
#include "core/graphics/effects/TToonShadingEffect.h"
#include "core/model/proto/effect.pb.h"

#include <vector>

using namespace Velt;

namespace {

std::shared_ptr<TToonShadingEffect> NewToon()
{
    // The cast is unchecked and relies on Create making exactly this class; the first test
    // confirms it through the class ids.
    return std::static_pointer_cast<TToonShadingEffect>(TToonShadingEffect::Create());
}

// A light told apart by its range.
TLight LightOfRange(float range, bool enabled = true)
{
    TLight light;
    light.range = range;
    // The flag is stored as a number, so the tests compare it with 0 and 1.
    light.enabled = enabled ? 1 : 0;
    return light;
}

using ToonShadingEffectTest = RendererOnDeviceTest;

} // namespace

TEST_F(ToonShadingEffectTest, ANewToonCullsAndTestsDepthWithItsLightsOff)
{
    const auto toon = NewToon();
    EXPECT_EQ(toon->GetCullMode(), kCullCounterClockwise);
    EXPECT_TRUE(toon->GetDepthTest());
    EXPECT_TRUE(toon->GetDepthWrite());
    EXPECT_EQ(toon->GetBlendMode(), kBlendAlpha);
    for (int i = 0; i < TToonShadingEffect::kLightCount; ++i) {
        EXPECT_EQ(toon->GetLight(i).enabled, 0);
    }
    EXPECT_EQ(toon->GetTexture(), nullptr);
    EXPECT_FALSE(toon->GetUseOwnAmbient());
    EXPECT_STREQ(toon->GetClassName(), "TToonShadingEffect");
    EXPECT_TRUE(toon->IsKindOf(&TToonShadingEffect::ClassId));
    EXPECT_TRUE(toon->IsKindOf(&TEffect::ClassId));
    // The toon effect is a sibling of the basic effect, not a kind of it, so code that has tested
    // for TBasicEffect before a cast must not receive one.
    EXPECT_FALSE(toon->IsKindOf(&TBasicEffect::ClassId));
}

TEST_F(ToonShadingEffectTest, ItsOwnLightsComeFirstThenTheRenderersThreeAtMost)
{
    // The position in a list decides the range: own light i gets i + 1 and scene light i gets 10 +
    // i. The wanted ranges thus tell which light landed in which slot, and in what order.
    struct Case {
        const char* what;
        std::vector<bool> own;     // enabled flags of the effect's lights, ranges 1, 2, 3
        std::vector<bool> scene;   // enabled flags of the renderer's lights, ranges 10, 11, ...
        std::vector<float> wanted; // ranges of the back end's light slots
    };
    // In the second row only own light 2 is on, so it takes the first slot. The scene offers 10,
    // 12 and 13; the first two fill the remaining slots and 13 is dropped, because three is the
    // limit.
    const Case cases[] = {
        {"own fill every slot", {true, true, true}, {true, true}, {1, 2, 3}},
        {"dark lights are skipped", {false, true, false}, {true, false, true, true}, {2, 10, 12}},
        {"scene lights only", {false, false, false}, {true, true}, {10, 11}},
        {"own only", {false, false, true}, {false, false}, {3}},
        {"no light", {false, false, false}, {false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto toon = NewToon();
        for (size_t i = 0; i < c.own.size(); ++i) {
            toon->SetLight(int(i), LightOfRange(float(i + 1), c.own[i]));
        }
        // The renderer is shared by all rows, so all four of its lights are set each time. Those
        // past the end of the row's list are turned off, or lights of an earlier row would leak
        // into this one.
        for (uint32_t i = 0; i < 4; ++i) {
            const TLight light = LightOfRange(float(10 + i), i < c.scene.size() && c.scene[i]);
            renderer.SetLight(i, &light);
        }
        // Emptied so that the result comes from this Apply alone. The last row expects no lights
        // and would otherwise still find the range 3 light of the row before if Apply left the
        // list untouched.
        backEnd.GetWantedState().lights.clear();

        EXPECT_TRUE(toon->Apply(backEnd, renderer));
        const std::vector<TLight>& lights = backEnd.GetWantedState().lights;
        // A fatal check, because the loop below indexes c.wanted by slot and would run past its
        // end if there were too many lights.
        ASSERT_EQ(lights.size(), c.wanted.size());
        for (size_t slot = 0; slot < lights.size(); ++slot) {
            EXPECT_EQ(lights[slot].range, c.wanted[slot]) << "slot " << slot;
            EXPECT_EQ(lights[slot].enabled, 1);
        }
    }
}

TEST_F(ToonShadingEffectTest, ApplyWantsTheToonPathWithBothTextures)
{
    // Two separate objects, so that swapping the picture and the ramp would fail the comparisons
    // below.
    const auto texture = std::make_shared<FakeTexture>();
    const auto ramp = std::make_shared<FakeTexture>();
    const auto toon = NewToon();
    toon->SetTexture(texture);
    toon->SetRampTexture(ramp);
    TMaterial material;
    material.diffuse = TColor(1, 0.5f, 0, 1);
    toon->SetMaterial(material);
    // Opaque differs from the default alpha blending, which proves that the value is taken from
    // the effect.
    toon->SetBlendMode(kBlendOpaque);

    EXPECT_TRUE(toon->Apply(backEnd, renderer));
    const TRenderState& wanted = backEnd.GetWantedState();
    EXPECT_EQ(wanted.shadeMode, kShadeToon);
    EXPECT_EQ(wanted.rampTexture, ramp);
    EXPECT_EQ(wanted.texture, texture);
    EXPECT_EQ(wanted.material, material);
    EXPECT_EQ(wanted.blendMode, kBlendOpaque);
    EXPECT_EQ(wanted.alphaRef, 0);
    // Cull mode and depth writing were not set above, so these are the effect's defaults passed
    // on.
    EXPECT_EQ(wanted.cullMode, kCullCounterClockwise);
    EXPECT_EQ(wanted.depthWrite, 1);
}

TEST_F(ToonShadingEffectTest, WithoutItsOwnAmbientThePreviousAmbientStays)
{
    // The previous, own and renderer colours all differ, so the wanted ambient shows which source
    // was used.
    const TColor previous(0.5f, 0.5f, 0.5f, 1);
    const TColor own(0, 1, 0, 1);
    renderer.SetAmbientLight(TColor(0.25f, 0.25f, 0.25f, 1));
    backEnd.SetAmbient(previous); // left by the draw before
    const auto toon = NewToon();
    toon->SetAmbient(own);

    // With the flag off, Apply writes neither the effect's own green nor the renderer's 0.25 grey;
    // the 0.5 grey in the wanted state is left alone.
    toon->Apply(backEnd, renderer);
    EXPECT_EQ(backEnd.GetWantedState().ambient, previous);

    toon->SetUseOwnAmbient(true);
    toon->Apply(backEnd, renderer);
    EXPECT_EQ(backEnd.GetWantedState().ambient, own);
}

TEST_F(ToonShadingEffectTest, ToonMeshesBatchUntilTheRampChanges)
{
    const auto toon = NewToon();
    const auto firstRamp = std::make_shared<FakeTexture>();
    toon->SetRampTexture(firstRamp);
    TMeshVertex triangle[3];
    const TVertexArray mesh = TVertexArray::FromMeshVertices(triangle, 3);

    // The calls nest: BeginDraw, then Begin3d, with End3d before EndDraw.
    ASSERT_TRUE(renderer.BeginDraw());
    ASSERT_TRUE(renderer.Begin3d());
    renderer.SetEffect(toon);
    renderer.DrawVertices(kTriangleList, mesh);
    renderer.DrawVertices(kTriangleList, mesh);
    // Both triangles are still waiting in the batch, although the wanted state already names the
    // toon path.
    EXPECT_TRUE(device.GetDraws().empty());
    EXPECT_EQ(backEnd.GetWantedState().shadeMode, kShadeToon);

    // The ramp is not part of the texture batching: the batch drawn so far keeps its own.
    toon->SetRampTexture(std::make_shared<FakeTexture>());
    // This draw brings the new ramp, so the waiting batch has to go out first: one device draw
    // with 2 * 3 = 6 vertices. The third triangle starts a new batch that reaches the device by
    // the end of EndDraw, which makes two draws.
    renderer.DrawVertices(kTriangleList, mesh);
    ASSERT_EQ(device.GetDraws().size(), 1u);
    EXPECT_EQ(device.GetDraws()[0].vertexCount, 6u);
    renderer.End3d();
    renderer.EndDraw(true);
    EXPECT_EQ(device.GetDraws().size(), 2u);
    // The applied state is checked only now, after the draws have been sent; before that only the
    // wanted state was known to hold the toon path.
    EXPECT_EQ(backEnd.GetAppliedState().shadeMode, kShadeToon);
}

TEST_F(ToonShadingEffectTest, CloneCopiesEveryFieldAndSharesTheTextures)
{
    const auto original = NewToon();
    const auto texture = std::make_shared<FakeTexture>();
    const auto ramp = std::make_shared<FakeTexture>();
    original->SetTexture(texture);
    original->SetRampTexture(ramp);
    // One light is changed and the others stay off, so the copy can be checked for both a set and
    // an untouched slot.
    original->SetLight(2, LightOfRange(42));
    TMaterial material;
    material.specular = TColor(0, 0, 1, 1);
    material.power = 8;
    original->SetMaterial(material);
    original->SetAmbient(TColor(1, 1, 0, 1));
    original->SetUseOwnAmbient(true);
    original->SetCullMode(kCullNone);
    const auto next = TToonShadingEffect::Create();
    original->SetNextPass(next);

    const auto copy = std::static_pointer_cast<TToonShadingEffect>(original->Clone());
    ASSERT_TRUE(copy->IsA(&TToonShadingEffect::ClassId));
    EXPECT_NE(copy, original);
    // Shared pointers compare by address, so this demands the very same texture object and not an
    // equal one. The ramp and the next pass below are shared in the same way.
    EXPECT_EQ(copy->GetTexture(), texture);
    EXPECT_EQ(copy->GetRampTexture(), ramp);
    EXPECT_EQ(copy->GetLight(2), LightOfRange(42));
    EXPECT_EQ(copy->GetLight(0).enabled, 0);
    EXPECT_EQ(copy->GetMaterial(), material);
    EXPECT_EQ(copy->GetAmbient(), TColor(1, 1, 0, 1));
    EXPECT_TRUE(copy->GetUseOwnAmbient());
    EXPECT_EQ(copy->GetCullMode(), kCullNone);
    EXPECT_EQ(copy->GetNextPass(), next);
}

TEST_F(ToonShadingEffectTest, TheToonRoundTripsWithTextureNamesAsStored)
{
    // CreateFromProtobuf is given no manager and must find this one itself, so it has to stay
    // alive, with the names registered, until the effects are read.
    TAssetManager manager;
    auto texture = std::make_shared<FakeTexture>();
    auto ramp = std::make_shared<FakeTexture>();
    auto rampBesideModel = std::make_shared<FakeTexture>();
    texture->fileName = "cat.png";
    ramp->fileName = "ramp.png";
    manager.RegisterAsset("cat.png", texture, false);
    manager.RegisterAsset("ramp.png", ramp, false);
    // A decoy in the folder of the model name passed to CreateFromProtobuf. The copy must get the
    // plain "ramp.png", which shows that the stored name is looked up as it is and not beside the
    // model.
    manager.RegisterAsset("models/cat/ramp.png", rampBesideModel, false);

    const auto original = NewToon();
    original->SetTexture(texture);
    original->SetRampTexture(ramp);
    original->SetUseOwnAmbient(true);
    original->SetAmbient(TColor(0, 0, 1, 1));
    TMaterial material;
    material.diffuse = TColor(1, 0, 0, 1);
    material.power = 3;
    original->SetMaterial(material);
    original->SetBlendMode(kBlendMultiply);
    original->SetNextPass(TInkingEffect::Create());

    VgProtoBuf::Effect written;
    original->WriteToProtobuf(written);
    const VgProtoBuf::ToonShadingEffect& toon = written.toon_shading_effect();
    EXPECT_EQ(toon.texture(), "cat.png");
    EXPECT_EQ(toon.second_texture(), "ramp.png");
    // The use_color and color fields carry the own-ambient flag and the ambient colour.
    EXPECT_TRUE(toon.use_color());
    // Colours are packed with alpha in the top byte, then red, green and blue: opaque blue is
    // 0xFF0000FF and the opaque red below is 0xFFFF0000.
    EXPECT_EQ(toon.color().argb(), 0xFF0000FFu);
    EXPECT_EQ(toon.material().diffuse().argb(), 0xFFFF0000u);
    EXPECT_EQ(written.abstract_effect().blend_mode(), VgProtoBuf::BLEND_MODE_MULTIPLY);
    // The reader picks the class by the parts that are present, so a toon effect must not write a
    // basic part as well.
    EXPECT_FALSE(written.has_basic_effect());

    VgProtoBuf::Effect read;
    // The message goes through its bytes, so the copy can only know what was really serialized.
    ASSERT_TRUE(read.ParseFromString(written.SerializeAsString()));
    const auto copy = std::static_pointer_cast<TToonShadingEffect>(
        TEffect::CreateFromProtobuf(read, "models/cat/cat.p3d"));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->IsA(&TToonShadingEffect::ClassId));
    EXPECT_EQ(copy->GetTexture(), texture);
    EXPECT_EQ(copy->GetRampTexture(), ramp);
    EXPECT_TRUE(copy->GetUseOwnAmbient());
    EXPECT_EQ(copy->GetAmbient(), TColor(0, 0, 1, 1));
    EXPECT_EQ(copy->GetMaterial(), material);
    EXPECT_EQ(copy->GetBlendMode(), kBlendMultiply);
    ASSERT_NE(copy->GetNextPass(), nullptr);
    EXPECT_TRUE(copy->GetNextPass()->IsA(&TInkingEffect::ClassId));

    // Without textures no names are written and none are read.
    VgProtoBuf::Effect bare;
    NewToon()->WriteToProtobuf(bare);
    EXPECT_FALSE(bare.toon_shading_effect().has_texture());
    EXPECT_FALSE(bare.toon_shading_effect().has_second_texture());
    const auto bareCopy = std::static_pointer_cast<TToonShadingEffect>(TEffect::CreateFromProtobuf(bare, ""));
    EXPECT_EQ(bareCopy->GetTexture(), nullptr);
    EXPECT_EQ(bareCopy->GetRampTexture(), nullptr);
}

TEST_F(ToonShadingEffectTest, TheInkPartWinsOverTheOtherParts)
{
    VgProtoBuf::Effect message;
    // Calling a mutable accessor marks an empty part as present, which is enough for the choice of
    // class. The toon part beats effect3d, and the ink part added later beats both.
    message.mutable_effect3d();
    message.mutable_toon_shading_effect();
    EXPECT_TRUE(TEffect::CreateFromProtobuf(message, "")->IsA(&TToonShadingEffect::ClassId));
    message.mutable_inking_effect();
    EXPECT_TRUE(TEffect::CreateFromProtobuf(message, "")->IsA(&TInkingEffect::ClassId));
}
