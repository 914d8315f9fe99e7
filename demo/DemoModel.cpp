/*
 * Draws a small 3D scene: a swaying worm built entirely in code and, when its assets load, a cat
 * walking to and fro. The constructor makes the textures and a toon effect with an ink pass, then
 * the worm from a mesh, a skeleton and a looping clip, which share the bone names "segment0" to
 * "segment2" and the segment length. LoadCat comes last because it clones the toon effect for the
 * cat's parts. Draw sets the camera, draws the worm, and places the cat by its clock before
 * drawing it.
 */
#include "demo/DemoModel.h"

#include "core/foundation/TClock.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TMat4.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TTask.h"
#include "core/foundation/TTaskList.h"
#include "core/foundation/TVgLinkList.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/animation/AnimationFromContainer.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/effects/T3dEffect.h"
#include "core/graphics/effects/TInkingEffect.h"
#include "core/graphics/effects/TLight.h"
#include "core/graphics/effects/TMaterial.h"
#include "core/graphics/effects/TToonShadingEffect.h"
#include "core/model/TMeshImpl.h"
#include "core/model/TModelInstance.h"
#include "core/model/TSkeletalAnimation.h"
#include "core/model/TSkeleton.h"
#include "core/model/TSkinMesh.h"
#include "core/model/TSkinnedModel.h"
#include "demo/DemoToon.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Velt;

namespace {

constexpr int kBones = 3;
constexpr float kSegment = 0.8f; // bone length
constexpr float kWormHeight = kBones * kSegment;
// 24 steps over a height of 2.4 put a ring every 0.1, eight steps to a segment, so each bulge is
// sampled alike.
constexpr int kWormRings = 25;
constexpr int kSides = 16;
constexpr uint32_t kWormRampSize = 32;
constexpr int kKeys = 16;
constexpr float kSwaySeconds = 2.0f;
// The cat crosses from x = -kCatRange to kCatRange and back, kCatSpeed units a second.
constexpr float kCatRange = 3.2f;
constexpr float kCatSpeed = 0.55f;
constexpr float kCatScale = 2.2f;

// Bulges once a segment, a rounded head at the top.
float RadiusAt(float height)
{
    // 0.40 at the joints (heights 0, 0.8, 1.6) and 0.32 halfway between them.
    const float bulge = 0.36f + 0.04f * std::cos(2.0f * kPi * height / kSegment);
    // Rises from 0 at height 2.0 to 1 at the top, 2.4, so the root below rounds the head off and
    // closes it to a point: at 2.2 it is 0.5 and the factor about 0.87.
    const float head = std::max(0.0f, (height - (kWormHeight - 0.4f)) / 0.4f);
    return bulge * std::sqrt(std::max(0.0f, 1.0f - head * head));
}

// The two bones nearest to a height, weighted by distance.
TSkinVertex InfluencesAt(float height)
{
    // Height 1.2 gives along 1.5, so bones 1 and 2 share the vertex half and half. From 1.6
    // upwards along is held at 2 and the last bone carries the vertex alone. The weights add up to
    // 1.
    const float along = std::min(height / kSegment, float(kBones) - 1.0f);
    const int lower = std::min(int(along), kBones - 1);
    const float upperWeight = along - float(lower);
    TSkinVertex skin;
    skin.bones[0] = uint16_t(lower);
    skin.weights[0] = 1.0f - upperWeight;
    if (upperWeight > 0.0f && lower + 1 < kBones) {
        skin.bones[1] = uint16_t(lower + 1);
        skin.weights[1] = upperWeight;
    }
    return skin;
}

// Builds an open tube with one vertex for each ring and side: 25 x 16 = 400, well within uint16_t
// indices.
std::shared_ptr<TSkinMesh> MakeWormMesh()
{
    std::vector<TMeshVertex> vertices;
    std::vector<TSkinVertex> skin;
    for (int ring = 0; ring < kWormRings; ++ring) {
        const float height = kWormHeight * float(ring) / float(kWormRings - 1);
        for (int side = 0; side < kSides; ++side) {
            const float angle = 2.0f * kPi * float(side) / float(kSides);
            TMeshVertex vertex;
            const float radius = RadiusAt(height);
            vertex.position = TVec3(radius * std::cos(angle), height, radius * std::sin(angle));
            vertex.u = float(side) / float(kSides);
            vertex.v = height / kWormHeight;
            vertices.push_back(vertex); // normals are generated from the faces
            skin.push_back(InfluencesAt(height));
        }
    }
    std::vector<uint16_t> indices;
    for (int ring = 0; ring + 1 < kWormRings; ++ring) {
        for (int side = 0; side < kSides; ++side) {
            // a and b are neighbours on one ring, c and d the vertices above them. The modulo
            // closes the tube: ring 0, side 15 gives 15, 0, 31 and 16.
            const uint16_t a = uint16_t(ring * kSides + side);
            const uint16_t b = uint16_t(ring * kSides + (side + 1) % kSides);
            const uint16_t c = uint16_t(a + kSides);
            const uint16_t d = uint16_t(b + kSides);
            // Clockwise seen from outside: the front faces of a left-handed view.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    auto inner = std::make_shared<TMeshImpl>("worm", vertices, indices, kTriangleList);
    std::vector<TMat4> binds;
    std::vector<TString> names;
    for (int bone = 0; bone < kBones; ++bone) {
        TMat4 bind;
        bind.m[1].w = -kSegment * float(bone); // into the space of a bone at its height
        binds.push_back(bind);
        names.push_back(TString::Format("segment%d", bone));
    }
    return std::make_shared<TSkinMesh>("worm", inner, skin, binds, names);
}

std::shared_ptr<TSkeleton> MakeWormSkeleton()
{
    std::vector<TBone> bones;
    for (int bone = 0; bone < kBones; ++bone) {
        TMat4 bind;
        // An offset from the parent, so bone 2 stands at 0.8 + 0.8 = 1.6, the height that its bind
        // in MakeWormMesh takes away again. Change both together.
        bind.m[1].w = bone == 0 ? 0.0f : kSegment;
        const TString name = TString::Format("segment%d", bone);
        bones.emplace_back(name, name, bone == 0 ? TBone::kNoParent : uint32_t(bone - 1), bind);
    }
    return std::make_shared<TSkeleton>("worm", bones);
}

// Each segment leans about z and a little about x, a quarter wave behind the one below.
std::shared_ptr<TSkeletalAnimation> MakeSwayClip()
{
    std::vector<TSkeletalAnimation::TAnimationChannel> channels;
    for (int bone = 0; bone < kBones; ++bone) {
        TSkeletalAnimation::TAnimationChannel channel;
        channel.boneName = TString::Format("segment%d", bone);
        for (int key = 0; key < kKeys; ++key) {
            // The keys cover one turn without repeating the first, ending at 337.5 degrees. Each
            // bone trails the one below by 0.9 radians, about 52 degrees.
            const float phase = 2.0f * kPi * float(key) / float(kKeys) - 0.9f * float(bone);
            // For small leans x and z are about half the angle, with w at 1 before normalising:
            // 0.08 is a lean of about 9 degrees.
            TVec4 rotation(0.04f * std::cos(phase), 0.0f, 0.08f * std::sin(phase), 1.0f);
            channel.rotations.push_back(rotation.Normalize());
            // The same offsets as in MakeWormSkeleton, so that the segments keep their length
            // while they lean.
            channel.translations.push_back(TVec3(0.0f, bone == 0 ? 0.0f : kSegment, 0.0f));
            // Twice the sway's frequency, and across the worm only, so its height is unaffected.
            const float breathe = 1.0f + 0.04f * std::sin(phase * 2.0f);
            channel.scales.push_back(TVec3(breathe, 1.0f, breathe));
        }
        channels.push_back(channel);
    }
    return std::make_shared<TSkeletalAnimation>("Sway", channels, kSwaySeconds);
}

// Three flat bands that depend on the column alone: 0 to 10 dark, 11 to 23 middle, 24 to 31 white.
uint32_t WormRampTexel(uint32_t x)
{
    const float lit = float(x) / float(kWormRampSize - 1);
    const uint32_t level = lit < 0.35f ? 0xA8 : (lit < 0.75f ? 0xDC : 0xFF);
    return 0xFF000000u | level << 16 | level << 8 | level;
}

} // namespace

TDemoModel::TDemoModel(float screenWidth, float screenHeight) : m_aspect(screenWidth / screenHeight)
{
    m_ramp = TTexture::CreateBlank(int(kWormRampSize), int(kWormRampSize), false, 0);
    m_white = TTexture::CreateBlank(4, 4, false, 0);
    PaintTextures();
    m_repaint = new TRepaintAfterReset<TDemoModel>(*this);
    TPlatform::GetInstance()->GetDeviceResetTaskList()->Add(m_repaint);

    auto toon = std::static_pointer_cast<TToonShadingEffect>(TToonShadingEffect::Create());
    toon->SetTexture(m_white);
    toon->SetRampTexture(m_ramp);
    TMaterial material;
    material.diffuse = TColor(0.62f, 0.9f, 0.76f, 1.0f); // pastel mint
    toon->SetMaterial(material);
    TLight light;
    light.direction = TVec3(-0.4f, -0.5f, 0.75f);
    light.direction.Normalize();
    toon->SetLight(0, light);
    auto ink = std::static_pointer_cast<TInkingEffect>(TInkingEffect::Create());
    ink->SetInkColour(TColor(0.18f, 0.12f, 0.25f, 1.0f));
    ink->SetLineWidth(3.0f);
    toon->SetNextPass(ink);
    // Must be set before LoadCat runs below, since ToonLike clones it.
    m_toon = toon;

    TVgLinkList<TModel::TModelMeshData> parts;
    TModel::TModelMeshData part;
    part.mesh = MakeWormMesh();
    part.effect = toon;
    parts.PushBack(part);
    TMat4 place;
    // The worm's foot stands at y = -1.8, so its head reaches 0.6.
    place.m[3] = TVec4(2.4f, -1.8f, 0.0f, 1.0f);
    const auto model = std::make_shared<TSkinnedModel>("worm", parts, MakeWormSkeleton(), place);
    m_instance = CreateModelInstance(model);
    m_instance->GetAnimations().PushBack(
        Create3dAnimationInstance(MakeSwayClip(), T3dAnimationInstance::kLoop, 0.0f, 1.0f, nullptr));
    LoadCat();
}

void TDemoModel::LoadCat()
{
    TAssetManager* manager = GetAssetManager();
    if (manager == nullptr)
        return;
    const std::shared_ptr<TModel> model
        = CastToModel(manager->LoadAsset("cats/models/cat_base.dae<MaxScene>", true, true));
    const std::shared_ptr<TAnimation> walk
        = GetAnimationFromContainer("cats/models/cat_walk.dae<animation>", true);
    // m_cat stays null unless both the model and the clip are there; Draw then shows the worm
    // alone.
    if (model == nullptr || walk == nullptr)
        return;
    m_cat = CreateModelInstance(model);
    TModel::TMeshDataList& parts = m_cat->GetMeshData();
    for (auto it = parts.Begin(); it != parts.End(); ++it)
        it->effect = ToonLike(it->effect.get());
    // The walk clip and PlaceCat read this same clock, which keeps the legs and the path in step.
    m_catClock = TClock::Create();
    m_cat->GetAnimations().PushBack(
        Create3dAnimationInstance(walk, T3dAnimationInstance::kLoop, 0.0f, 1.0f, m_catClock));
}

// Each part gets its own clone, so that setting a material leaves the worm's effect alone. The
// material is taken over only from a T3dEffect, which the IsA test makes sure of before the cast;
// for another kind, or null, the clone keeps the mint one.
std::shared_ptr<TEffect> TDemoModel::ToonLike(const TEffect* loaded) const
{
    const std::shared_ptr<TEffect> toon = m_toon->Clone();
    if (loaded != nullptr && loaded->IsA(&T3dEffect::ClassId))
        static_cast<TToonShadingEffect&>(*toon).SetMaterial(
            static_cast<const T3dEffect*>(loaded)->GetMaterial());
    return toon;
}

// Walks right, turns, walks back: the clip moves the legs, the transform the cat.
void TDemoModel::PlaceCat()
{
    const float seconds = float(m_catClock->GetTime()) / 1000.0f;
    // There and back is 12.8 units, about 23.3 seconds.
    const float lap = 4.0f * kCatRange / kCatSpeed;
    const float along = std::fmod(seconds, lap) * kCatSpeed; // 0 .. 4 x range
    const bool right = along < 2.0f * kCatRange;
    // At 10 seconds along is 5.5 and x = 2.3, walking right; at 15 seconds it is 8.25 and x =
    // 1.35, on the way back. Both formulas give 3.2 at the turn, so the cat does not jump.
    const float x = right ? along - kCatRange : 3.0f * kCatRange - along;
    // The cat's nose points along -x: turned half round to walk right.
    const float facing = right ? -1.0f : 1.0f;
    TMat4& world = m_cat->GetTransform();
    world = TMat4();
    // Negating the x and z axes together is a half turn about y. Negating one alone would mirror
    // the cat and reverse the winding of its faces.
    world.m[0] = TVec4(facing * kCatScale, 0.0f, 0.0f, 0.0f);
    world.m[1] = TVec4(0.0f, kCatScale, 0.0f, 0.0f);
    world.m[2] = TVec4(0.0f, 0.0f, facing * kCatScale, 0.0f);
    world.m[3] = TVec4(x, -2.3f, 0.8f, 1.0f);
}

TDemoModel::~TDemoModel()
{
    // The task was given this object, so it must leave the list before the object goes. It is
    // deleted only when Remove returns true.
    if (TPlatform::GetInstance()->GetDeviceResetTaskList()->Remove(m_repaint)) {
        delete m_repaint;
    }
}

void TDemoModel::PaintTextures()
{
    if (m_ramp != nullptr) {
        FillTexture(*m_ramp, &WormRampTexel);
    }
    if (m_white != nullptr) {
        FillTexture(*m_white, &WhiteTexel);
    }
}

void TDemoModel::Draw(TRenderer& renderer)
{
    // When Begin3d returns false, End3d is not called either.
    if (!renderer.Begin3d()) {
        return;
    }
    renderer.ClearDepth(1.0f);
    TMat4 projection;
    projection.SetPerspective(1.0f, 20.0f, 0.8f, m_aspect);
    TMat4 view;
    // The eye is 6 units back along -z with +x to the right, so the cat starts on the left.
    view.SetLookAt(TVec3(0.0f, 0.0f, -6.0f), TVec3(0.0f, 0.0f, 0.0f), TVec3(0.0f, 1.0f, 0.0f));
    renderer.SetProjection(projection);
    renderer.SetViewTransform(view);
    m_instance->Draw();
    if (m_cat != nullptr) {
        // The place follows from the clock alone, so a skipped frame does not make the cat lag.
        PlaceCat();
        m_cat->Draw();
    }
    renderer.End3d();
}
