/*
 * Checks effects from their settings to what they hand the renderer: change tracking, defaults,
 * cloning, the protobuf message and the lights of a 3D effect. Effects can be chained through a
 * next pass, and the dirty flag and the message both follow that chain. Asking IsDirty also resets
 * it, so the order of the checks matters and a repeated call is part of the test. The last test
 * uses the global renderer and destroys it when done, while most of the others work on effects
 * alone.
 */
#include "FakeTexture.h"

#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/effects/T2dEffect.h"
#include "core/graphics/effects/T3dEffect.h"
#include "core/model/proto/effect.pb.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

using namespace Velt;

namespace {

// The cast is not checked, so the effect must be known to derive from TBasicEffect. One read from
// a message with just an abstract part is a plain TEffect and must not be passed here.
std::shared_ptr<TBasicEffect> AsBasic(const std::shared_ptr<TEffect>& effect)
{
    return std::static_pointer_cast<TBasicEffect>(effect);
}

// Unchecked as well; a test that reads an effect back confirms the class with IsA before it uses
// the fields of a T3dEffect.
std::shared_ptr<T3dEffect> As3d(const std::shared_ptr<TEffect>& effect)
{
    return std::static_pointer_cast<T3dEffect>(effect);
}

// Writes the effect and reads it back through the wire encoding.
std::shared_ptr<TEffect> RoundTrip(const TEffect& effect, const TString& modelPath = "model.p3d")
{
    VgProtoBuf::Effect written;
    effect.WriteToProtobuf(written);
    VgProtoBuf::Effect read;
    // Going through the serialized bytes shows that the values survive the encoding and not just
    // the copy into a message object.
    EXPECT_TRUE(read.ParseFromString(written.SerializeAsString()));
    return TEffect::CreateFromProtobuf(read, modelPath);
}

} // namespace

TEST(TEffectTest, BlendModeSetsTheAlphaTestAndFlagsChangesOnce)
{
    const auto effect = T2dEffect::Create();
    EXPECT_FALSE(effect->IsDirty());
    effect->SetBlendMode(kBlendOpaque);
    EXPECT_EQ(effect->GetAlphaRef(), 0);
    // The first call reports the change and clears it, so the second returns false. Setting the
    // same mode again afterwards is not a change.
    EXPECT_TRUE(effect->IsDirty());
    EXPECT_FALSE(effect->IsDirty());
    effect->SetBlendMode(kBlendOpaque);
    EXPECT_FALSE(effect->IsDirty());
    effect->SetBlendMode(kBlendAdditive);
    EXPECT_EQ(effect->GetAlphaRef(), 1);
    // The additive change has not been asked for yet, so the single IsDirty below stands for both
    // changes. Opaque and copy put the alpha reference at 0, additive at 1.
    effect->SetBlendMode(kBlendCopy);
    EXPECT_EQ(effect->GetAlphaRef(), 0);
    EXPECT_TRUE(effect->IsDirty());

    // Each setter gets the value that is already there, which must not mark the effect as changed.
    effect->SetCullMode(effect->GetCullMode());
    effect->SetDepthTest(effect->GetDepthTest());
    AsBasic(effect)->SetTextureFilter(AsBasic(effect)->GetTextureFilter());
    EXPECT_FALSE(effect->IsDirty());
    AsBasic(effect)->SetAddressV(kAddressMirror);
    EXPECT_TRUE(effect->IsDirty());
}

TEST(TEffectTest, AChainIsDirtyOnceWhenALaterPassChanged)
{
    const auto first = T2dEffect::Create();
    const auto second = T2dEffect::Create();
    first->SetNextPass(second);
    EXPECT_TRUE(first->IsDirty()); // the new pass
    EXPECT_FALSE(first->IsDirty());
    // The change is made on the second pass but is reported by the first, and asking the first
    // clears it for the whole chain. Otherwise the second question would still return true.
    second->SetColorWrite(false);
    EXPECT_TRUE(first->IsDirty());
    EXPECT_FALSE(first->IsDirty());
    // Linking the pass that is already linked is not a change.
    first->SetNextPass(second);
    EXPECT_FALSE(first->IsDirty());
}

TEST(TEffectTest, NewEffectsHaveTheirDefaults)
{
    const auto flat = T2dEffect::Create();
    EXPECT_EQ(flat->GetBlendMode(), kBlendAlpha);
    EXPECT_EQ(flat->GetCullMode(), kCullNone);
    EXPECT_TRUE(flat->GetColorWrite());
    EXPECT_FALSE(flat->GetDepthTest());
    EXPECT_EQ(AsBasic(flat)->GetTextureFilter(), kFilterLinear);
    EXPECT_EQ(AsBasic(flat)->GetAddressU(), kAddressClamp);

    const auto lit = As3d(T3dEffect::Create());
    EXPECT_EQ(lit->GetCullMode(), kCullCounterClockwise);
    EXPECT_TRUE(lit->GetDepthTest());
    EXPECT_TRUE(lit->GetDepthWrite());
    EXPECT_EQ(lit->GetAddressU(), kAddressWrap);
    EXPECT_EQ(lit->GetAddressV(), kAddressWrap);
    EXPECT_EQ(lit->GetShadeMode(), kShadeGouraud);
    for (int i = 0; i < T3dEffect::kLightCount; ++i) {
        // A TLight on its own starts enabled, but the light slots of an effect start switched off,
        // so a new effect adds no lights.
        EXPECT_EQ(lit->GetLight(i).enabled, 0);
    }
    // IsKindOf accepts base classes too, while IsA is used where the exact class counts. T2dEffect
    // and T3dEffect both derive from TBasicEffect, and neither is a kind of the other.
    EXPECT_TRUE(lit->IsKindOf(&TBasicEffect::ClassId));
    EXPECT_TRUE(lit->IsKindOf(&TEffect::ClassId));
    EXPECT_FALSE(lit->IsKindOf(&T2dEffect::ClassId));
    EXPECT_STREQ(lit->GetClassName(), "T3dEffect");
}

TEST(TEffectTest, CloneCopiesFieldsAndSharesTheNextPass)
{
    const auto original = As3d(T3dEffect::Create());
    const auto next = T2dEffect::Create();
    original->SetNextPass(next);
    original->SetShadeMode(kShadeFlat);
    original->SetBlendMode(kBlendMultiply);
    TLight light;
    light.range = 7;
    original->SetLight(2, light);

    const auto copy = original->Clone();
    ASSERT_TRUE(copy->IsA(&T3dEffect::ClassId));
    EXPECT_NE(copy, original);
    // The chain is shared rather than copied: original and clone point to the same next pass, so a
    // change made to that pass affects both.
    EXPECT_EQ(copy->GetNextPass(), next);
    EXPECT_EQ(As3d(copy)->GetShadeMode(), kShadeFlat);
    EXPECT_EQ(copy->GetBlendMode(), kBlendMultiply);
    EXPECT_EQ(As3d(copy)->GetLight(2), light);
}

TEST(TEffectTest, TwoDEffectRoundTripsThroughItsMessage)
{
    const auto original = T2dEffect::Create();
    // Blend mode, cull mode, colour write, filter and both address modes are set to something
    // other than a new effect's defaults. A field lost in writing or reading would then show up as
    // the wrong value.
    original->SetBlendMode(kBlendDarken);
    original->SetCullMode(kCullClockwise);
    original->SetDepthWrite(true);
    original->SetColorWrite(false);
    AsBasic(original)->SetTextureFilter(kFilterPoint);
    AsBasic(original)->SetAddressU(kAddressMirror);
    AsBasic(original)->SetAddressV(kAddressWrap);

    const auto read = RoundTrip(*original);
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->IsA(&T2dEffect::ClassId));
    EXPECT_EQ(read->GetBlendMode(), kBlendDarken);
    EXPECT_EQ(read->GetCullMode(), kCullClockwise);
    EXPECT_TRUE(read->GetDepthWrite());
    EXPECT_FALSE(read->GetDepthTest());
    EXPECT_FALSE(read->GetColorWrite());
    EXPECT_EQ(AsBasic(read)->GetTextureFilter(), kFilterPoint);
    EXPECT_EQ(AsBasic(read)->GetAddressU(), kAddressMirror);
    EXPECT_EQ(AsBasic(read)->GetAddressV(), kAddressWrap);
}

TEST(TEffectTest, ThreeDEffectAndItsNextPassRoundTrip)
{
    // The material, the ambient colour and the flag for using it are stored separately, so each of
    // them is set and read back here.
    const auto original = As3d(T3dEffect::Create());
    TMaterial material;
    material.diffuse = TColor(1, 0, 0, 1);
    material.emissive = TColor(0, 0, 1, 0);
    material.power = 12.5f;
    original->SetMaterial(material);
    original->SetAmbient(TColor(0, 1, 0, 1));
    original->SetUseOwnAmbient(true);
    original->SetShadeMode(kShadeFlat);
    const auto pass = T2dEffect::Create();
    pass->SetBlendMode(kBlendAdditive);
    original->SetNextPass(pass);

    const auto read = As3d(RoundTrip(*original));
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->IsA(&T3dEffect::ClassId));
    EXPECT_EQ(read->GetMaterial(), material);
    EXPECT_EQ(read->GetAmbient(), TColor(0, 1, 0, 1));
    EXPECT_TRUE(read->GetUseOwnAmbient());
    EXPECT_EQ(read->GetShadeMode(), kShadeFlat);
    ASSERT_NE(read->GetNextPass(), nullptr);
    EXPECT_TRUE(read->GetNextPass()->IsA(&T2dEffect::ClassId));
    EXPECT_EQ(read->GetNextPass()->GetBlendMode(), kBlendAdditive);
    // The pass is written inside the message of the effect it follows, and reading ends the chain
    // with a null pass rather than an empty effect.
    EXPECT_EQ(read->GetNextPass()->GetNextPass(), nullptr);
}

TEST(TEffectTest, EnumerationsAreStoredShiftedAndUnlistedValuesReadAsInvalid)
{
    struct Case {
        int32_t blend;
        int storedBlend;
        int32_t readBlend;
    };
    // A stored 1 stands for no mode. Copy and accumulate alpha have no entry in the message, so
    // they are written as 1 just like -1 and read back as -1: these two modes do not survive a
    // round trip.
    const Case cases[] = {{kBlendAlpha, 2, kBlendAlpha}, {kBlendMultiply, 6, kBlendMultiply},
        {kBlendCopy, 1, -1}, {kBlendAccumulateAlpha, 1, -1}, {-1, 1, -1}};
    for (const Case& c : cases) {
        const auto effect = T2dEffect::Create();
        effect->SetBlendMode(c.blend);
        VgProtoBuf::Effect message;
        effect->WriteToProtobuf(message);
        EXPECT_EQ(message.abstract_effect().blend_mode(), c.storedBlend) << c.blend;
        const auto read = TEffect::CreateFromProtobuf(message, "");
        EXPECT_EQ(read->GetBlendMode(), c.readBlend) << c.blend;
    }

    const auto culled = T2dEffect::Create();
    // Neither 7 as a cull mode nor 2 as a filter has an entry in the message. The setters accept
    // them, writing turns them into the unset value, and reading gives -1.
    culled->SetCullMode(7);
    AsBasic(culled)->SetTextureFilter(2);
    VgProtoBuf::Effect message;
    culled->WriteToProtobuf(message);
    EXPECT_EQ(message.abstract_effect().cull_mode(), VgProtoBuf::CULL_MODE_UNSET);
    EXPECT_EQ(message.basic_effect().filter(), VgProtoBuf::TEXTURE_FILTER_UNSET);
    const auto read = TEffect::CreateFromProtobuf(message, "");
    EXPECT_EQ(read->GetCullMode(), -1);
    EXPECT_EQ(AsBasic(read)->GetTextureFilter(), -1);
    EXPECT_EQ(read->GetAlphaRef(), 1); // reading keeps the alpha-test reference
}

TEST(TEffectTest, TheMessagePartsChooseTheClass)
{
    VeltTest::LogCapture log;
    VgProtoBuf::Effect empty;
    // With no part set there is no class to create, so the result is null, and callers have to be
    // ready for that.
    EXPECT_EQ(TEffect::CreateFromProtobuf(empty, ""), nullptr);

    VgProtoBuf::Effect plain;
    plain.mutable_abstract_effect()->set_depth_test(true);
    const auto effect = TEffect::CreateFromProtobuf(plain, "");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->IsA(&TEffect::ClassId));
    EXPECT_TRUE(effect->GetDepthTest());
    // The blend mode was not set in the message, so it reads as -1 and not as the default of a new
    // effect.
    EXPECT_EQ(effect->GetBlendMode(), -1);

    VgProtoBuf::Effect basic;
    basic.mutable_abstract_effect();
    basic.mutable_basic_effect();
    // A basic part needs a 2D or 3D part beside it. Alone it gives null and a log line.
    EXPECT_EQ(TEffect::CreateFromProtobuf(basic, ""), nullptr);
    EXPECT_EQ(log.Take(),
        std::vector<std::string>{"An un-subclassed TBasicEffect was found in the p3d file.  "
                                 "TBasicEffects cannot be instantiated."});

    // Without an abstract part every state reads as off.
    VgProtoBuf::Effect lit;
    // With both parts present the 3D one decides the class. A new T3dEffect has depth test and
    // colour write on, yet both are off here, because the missing abstract part overrides the
    // defaults.
    lit.mutable_effect3d();
    lit.mutable_effect2d();
    const auto litEffect = TEffect::CreateFromProtobuf(lit, "");
    ASSERT_NE(litEffect, nullptr);
    EXPECT_TRUE(litEffect->IsA(&T3dEffect::ClassId));
    EXPECT_FALSE(litEffect->GetDepthTest());
    EXPECT_FALSE(litEffect->GetColorWrite());
}

TEST(TEffectTest, TexturesAreLookedUpBesideTheModelFirst)
{
    TAssetManager manager;
    auto besideModel = std::make_shared<FakeTexture>();
    auto elsewhere = std::make_shared<FakeTexture>();
    auto shared = std::make_shared<FakeTexture>();
    // The same name is registered twice, once inside the model's folder and once without a folder,
    // so the result shows which of the two is tried first.
    manager.RegisterAsset("models/cat/tex.png", besideModel, false);
    manager.RegisterAsset("tex.png", elsewhere, false);
    manager.RegisterAsset("common.png", shared, false);

    VgProtoBuf::Effect message;
    message.mutable_effect2d();
    message.mutable_basic_effect()->set_texture("tex.png");
    EXPECT_EQ(TEffect::CreateFromProtobuf(message, "models/cat/cat.p3d")->GetTexture(), besideModel);

    message.mutable_basic_effect()->set_texture("common.png");
    // There is no models/cat/common.png, so the lookup falls back to the name as it stands in the
    // message.
    EXPECT_EQ(TEffect::CreateFromProtobuf(message, "models/cat/cat.p3d")->GetTexture(), shared);

    // The texture's file name is what gets written.
    shared->fileName = "common.png";
    VgProtoBuf::Effect written;
    TEffect::CreateFromProtobuf(message, "cat.p3d")->WriteToProtobuf(written);
    EXPECT_EQ(written.basic_effect().texture(), "common.png");
}

TEST(TEffectTest, ThreeDEffectAppliesItsOwnLightsBeforeTheRenderers)
{
    TRenderer& renderer = *TRenderer::GetInstance();
    TRendererImpl& backEnd = renderer.GetBackEnd();
    TLight sceneLight;
    // The range marks where a light came from: 100 for the renderer's lights, 5 for the effect's
    // own.
    sceneLight.range = 100;
    for (uint32_t i = 0; i < 3; ++i) {
        renderer.SetLight(i, &sceneLight);
    }
    renderer.SetLight(4, nullptr); // dark: skipped
    renderer.SetAmbientLight(TColor(0.25f, 0.25f, 0.25f, 1));

    const auto effect = As3d(T3dEffect::Create());
    TLight own;
    own.range = 5;
    // The own lights sit in slots 1 and 3. The disabled slots between them are skipped, so they
    // arrive as lights 0 and 1.
    effect->SetLight(1, own);
    effect->SetLight(3, own);
    effect->Apply(backEnd, renderer);

    const TRenderState& wanted = backEnd.GetWantedState();
    // Two own lights and three from the renderer would make five, but the wanted state holds four.
    // The effect's own lights are kept and one of the renderer's is left out.
    ASSERT_EQ(wanted.lights.size(), 4u);
    EXPECT_EQ(wanted.lights[0].range, 5.0f);
    EXPECT_EQ(wanted.lights[1].range, 5.0f);
    EXPECT_EQ(wanted.lights[2].range, 100.0f);
    EXPECT_EQ(wanted.lights[3].range, 100.0f);
    // The effect's own ambient colour is not in use yet, so the renderer's colour applies.
    EXPECT_EQ(wanted.ambient, TColor(0.25f, 0.25f, 0.25f, 1));
    EXPECT_EQ(wanted.shadeMode, kShadeGouraud);
    EXPECT_EQ(wanted.address[0].u, kAddressWrap);
    EXPECT_EQ(wanted.cullMode, kCullCounterClockwise);

    effect->SetAmbient(TColor(1, 0, 0, 1));
    effect->SetUseOwnAmbient(true);
    // The settings reach the back end when the effect is applied, so it has to be applied again
    // after the change.
    effect->Apply(backEnd, renderer);
    EXPECT_EQ(backEnd.GetWantedState().ambient, TColor(1, 0, 0, 1));
    // The lights and the ambient colour live in the global renderer; destroying it keeps them from
    // reaching a later test.
    TRenderer::DestroyInstance();
}
