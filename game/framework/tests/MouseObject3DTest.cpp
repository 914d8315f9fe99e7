/*
 * Exercises a MouseObject3D from placement to drawing: its world matrix, hit rectangle, animation
 * queue, the effects it writes when drawn, and its place on a floor grid. The fixture holds one
 * object per test, and its helpers make model instances that a test can tell apart by pointer,
 * which shows where a clip is playing. Time passes through explicit Update calls alone. The tests
 * that look at mesh effects first set an effect on the shared renderer, because what Draw writes
 * depends on the kind of effect found there.
 */
#include "FloorFixture.h"
#include "GameFixture.h"

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/effects/RenderModes.h"
#include "core/graphics/effects/T2dEffect.h"
#include "core/graphics/effects/T3dEffect.h"
#include "core/model/TModelInstance.h"
#include "game/framework/world/MouseObject3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Velt;
using namespace FloorTest;

namespace {

// As a float this is only close to a quarter turn, so its cosine is tiny but not zero.
const float kHalfPi = 1.57079632679f;

// Compares with an absolute tolerance because turned rows do not come out exact: the sine of a
// float half turn is about 9e-8 in size, which scale 100 raises to about 9e-6, still well inside
// 1e-4.
void ExpectRow(const TVec4& row, float x, float y, float z, float w)
{
    EXPECT_NEAR(row.x, x, 1e-4f);
    EXPECT_NEAR(row.y, y, 1e-4f);
    EXPECT_NEAR(row.z, z, 1e-4f);
    EXPECT_NEAR(row.w, w, 1e-4f);
}

// Holds the object under test and builds the clips and instances it plays. The test framework
// makes a new fixture for each test, so no queue or instance carries over.
class MouseObject3DTest : public GameTest::GameFixture {
protected:
    // A model instance with one part drawn with a 3D effect.
    std::shared_ptr<TModelInstance> InstanceWithPart()
    {
        auto instance = CreateModelInstance(nullptr);
        TModel::TModelMeshData part;
        part.effect = T3dEffect::Create();
        // The part is a local variable, so its effect has to be set before it goes into the list.
        instance->GetMeshData().PushBack(part);
        return instance;
    }

    // The clip loops, so running out of frames does not end it; how long it stays is decided by
    // the duration given to QueueAnimation.
    std::shared_ptr<T3dAnimationInstance> Clip()
    {
        return Create3dAnimationInstance(nullptr, T3dAnimationInstance::kLoop, 0.0f, 1.0f, nullptr);
    }

    // Adds a clip with its own instance under the name; returns that instance.
    std::shared_ptr<TModelInstance> AddClip(const char* name)
    {
        auto instance = InstanceWithPart();
        // With an instance of its own for the name, GetModelInstance tells which clip is showing.
        object->AddAnimation(name, Clip(), instance);
        return instance;
    }

    // Held by shared pointer so that a test can destroy the object early and look at what it
    // leaves behind, as the floor test does.
    std::shared_ptr<MouseObject3D> object = std::make_shared<MouseObject3D>();
};

TEST_F(MouseObject3DTest, TheWorldMatrixIsScaleThenYawPitchRollThenTheDrawPosition)
{
    // The default: scale 100, half a turn about x, at depth 500.
    object->SetPosition(TVec3(400.0f, 300.0f, 0.0f));
    const TMat4& standing = object->GetWorld();
    ExpectRow(standing.m[0], 100.0f, 0.0f, 0.0f, 0.0f);
    // Half a turn about x reverses y and z, so the scale of 100 appears as -100 in these two rows
    // and stays positive in the x row.
    ExpectRow(standing.m[1], 0.0f, -100.0f, 0.0f, 0.0f);
    ExpectRow(standing.m[2], 0.0f, 0.0f, -100.0f, 0.0f);
    // The last row is the translation: the anchor's x and y, and the default depth of 500 added to
    // the anchor's z of 0.
    ExpectRow(standing.m[3], 400.0f, 300.0f, 500.0f, 1.0f);

    // A quarter turn of yaw: x goes to -z; scale per axis applies first.
    object->SetScale(TVec3(2.0f, 3.0f, 4.0f));
    object->SetRotation(TVec3(0.0f, kHalfPi, 0.0f));
    const TMat4& turned = object->GetWorld();
    // Row 0 is where the x axis lands: its scale 2 is applied first and the turn then carries it
    // to -z. With the turn first, this row would hold the z scale of 4 instead.
    ExpectRow(turned.m[0], 0.0f, 0.0f, -2.0f, 0.0f);
    ExpectRow(turned.m[1], 0.0f, 3.0f, 0.0f, 0.0f);
    ExpectRow(turned.m[2], 4.0f, 0.0f, 0.0f, 0.0f);
    // Vectors multiply from the left, so the result is row 0 plus the translation row: z is -2 +
    // 500 = 498.
    const TVec3 tip = TVec3(1.0f, 0.0f, 0.0f) * turned;
    EXPECT_NEAR(tip.z, 498.0f, 1e-3f);
}

TEST_F(MouseObject3DTest, OffsetsStayWithTheAnchor)
{
    object->SetPosition(TVec3(100.0f, 200.0f, 0.0f));
    // The 2D form leaves the depth at its default: y becomes 200 - 20 = 180 and z stays 500.
    object->SetOffset2D(0.0f, -20.0f);
    EXPECT_EQ(object->GetDrawPosition(), TVec3(100.0f, 180.0f, 500.0f));
    // The offset is kept relative to the anchor, so y is now 50 - 20 = 30 without setting it
    // again.
    object->SetPosition(TVec3(50.0f, 50.0f, 0.0f));
    EXPECT_EQ(object->GetDrawPosition(), TVec3(50.0f, 30.0f, 500.0f));
    // The 3D form replaces the whole offset, depth included: 50 + 1, 50 + 2 and 0 + 3. Neither the
    // old -20 nor the 500 survives.
    object->SetOffset(TVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(object->GetDrawPosition(), TVec3(51.0f, 52.0f, 3.0f));
    EXPECT_EQ(object->GetWorld().m[3].z, 3.0f);
}

TEST_F(MouseObject3DTest, TheHitRectangleSitsAroundTheTruncatedPosition)
{
    // The anchor is still at the origin, so the offset alone gives the place. It is cut to (400,
    // 300); with the fraction kept, the left edge would lie at 373.7 and x 373 would miss.
    object->SetOffset2D(400.7f, 300.2f);
    const TDrawSpec spec(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    struct Case {
        int x, y;
        bool hit;
    };
    // These points pin the default rectangle to 27 left and right, 70 above and 30 below. Left and
    // top edges count as inside, right and bottom do not: 400 - 27 = 373 hits, 400 + 27 = 427
    // misses.
    const Case table[] = {{373, 230, true}, {426, 329, true}, {372, 230, false}, {427, 300, false},
        {400, 229, false}, {400, 330, false}};
    for (const Case& c : table) {
        EXPECT_EQ(object->HitTest(TPoint(c.x, c.y), spec, 0, 0), c.hit) << c.x << "," << c.y;
    }
    // The definition block replaces the rectangle and names the object.
    WordList words = Words({"Hit_Area", "-30", "-80", "30", "10", "junk", "Handle", "Tabby", "end", "after"});
    object->SetDefinition(words);
    // Reading skips the unknown word, stops behind "end" and leaves what follows for the next
    // reader.
    EXPECT_EQ(Texts(words), std::vector<std::string>{"after"});
    EXPECT_EQ(object->GetName(), "Tabby");
    // The new edges give x 370 to 429 and y 220 to 309. Both points would answer the other way
    // round with the default rectangle, so this also shows that the old one is gone.
    EXPECT_TRUE(object->HitTest(TPoint(370, 220), spec, 0, 0));
    EXPECT_FALSE(object->HitTest(TPoint(400, 310), spec, 0, 0));
    object->SetActive(false);
    EXPECT_FALSE(object->IsMouseEnabled());
}

TEST_F(MouseObject3DTest, AnAnimationOfDurationMinusOnePlaysUntilReplaced)
{
    const auto idle = AddClip("Idle");
    const auto stretch = AddClip("Stretch");
    object->QueueAnimation("Idle", MouseObject3D::kUntilReplaced);
    object->QueueAnimation("Stretch", 2.0f);
    // No clip has this name, yet it may be queued; names are not required to exist at this point.
    object->QueueAnimation("Never", 1.0f);
    // The first entry starts inside QueueAnimation, without waiting for an Update.
    EXPECT_EQ(object->GetModelInstance(), idle);
    EXPECT_EQ(idle->GetAnimations().Size(), 1);
    object->Update(0.5f);
    // Half a second gives frame 15, so frames are counted at 30 per second.
    EXPECT_EQ(object->GetAnimationFrame(), 15);
    // The entries waiting behind do not cut an until-replaced clip short, however much time
    // passes.
    object->Update(100.0f);
    EXPECT_EQ(object->GetCurrentAnimation(), "Idle");

    object->ClearAnimationQueue();
    EXPECT_EQ(object->GetModelInstance(), nullptr);
    // Stopping takes the clip off its instance too, so an instance used again later starts without
    // leftovers.
    EXPECT_TRUE(idle->GetAnimations().IsEmpty());
    object->QueueAnimation("Stretch", 2.0f);
    EXPECT_EQ(object->GetModelInstance(), stretch);
    object->Update(1.9f);
    EXPECT_EQ(object->GetModelInstance(), stretch);
    // 1.9 + 0.1 reaches the duration of 2 exactly, and reaching it is enough to end the clip. With
    // nothing queued behind it, no instance is shown any more.
    object->Update(0.1f);
    EXPECT_EQ(object->GetModelInstance(), nullptr);
    EXPECT_FALSE(object->IsPlaying());
    EXPECT_TRUE(stretch->GetAnimations().IsEmpty());
}

TEST_F(MouseObject3DTest, NamesNeverAddedAreSkippedWhenTheyComeUp)
{
    const auto idle = AddClip("Idle");
    const auto walk = AddClip("Walk");
    // A second clip under a name already in use does not replace the first: the instance that
    // comes up below is the one from AddClip.
    object->AddAnimation("Walk", Clip(), InstanceWithPart());
    object->QueueAnimation("Idle", 1.0f);
    object->QueueAnimation("Walk", 1.0f);
    object->Update(1.0f);
    EXPECT_EQ(object->GetModelInstance(), walk);
    // Idle used up the whole second, so Walk begins at 0 and is not advanced by the same Update.
    EXPECT_EQ(object->GetAnimationTime(), 0.0f);
}

TEST_F(MouseObject3DTest, OneInstanceCanPlayEveryAnimation)
{
    const auto idle = AddClip("Idle");
    const auto walk = AddClip("Walk");
    const auto costume = InstanceWithPart();
    // Set while nothing plays: shown at once, empty until a clip starts on it.
    object->PlayAnimationsOn(costume);
    EXPECT_EQ(object->GetModelInstance(), costume);
    object->QueueAnimation("Walk", 1.0f);
    object->QueueAnimation("Idle", MouseObject3D::kUntilReplaced);
    EXPECT_EQ(object->GetModelInstance(), costume);
    // Walk was queued after the costume was set, so it plays there and its own instance stays
    // empty.
    EXPECT_EQ(costume->GetAnimations().Size(), 1);
    EXPECT_TRUE(walk->GetAnimations().IsEmpty());
    object->Update(1.0f);
    EXPECT_EQ(object->GetCurrentAnimation(), "Idle");
    EXPECT_EQ(object->GetModelInstance(), costume);
    // Still one clip, not two: Walk was taken off the shared instance before Idle was put on it.
    EXPECT_EQ(costume->GetAnimations().Size(), 1);

    // Set while a clip plays: the clip moves with its time; null hands it back to its own.
    object->Update(0.5f);
    const auto other = InstanceWithPart();
    object->PlayAnimationsOn(other);
    EXPECT_TRUE(costume->GetAnimations().IsEmpty());
    EXPECT_EQ(other->GetAnimations().Size(), 1);
    EXPECT_EQ(object->GetAnimationTime(), 0.5f);
    object->PlayAnimationsOn(nullptr);
    EXPECT_EQ(object->GetModelInstance(), idle);
    EXPECT_EQ(idle->GetAnimations().Size(), 1);
    EXPECT_TRUE(other->GetAnimations().IsEmpty());
}

TEST_F(MouseObject3DTest, AHandedInstanceIsDrawnFromThenOnAndTheOneBeforeIsReleased)
{
    // Drawing needs a 3D effect on the renderer to do its work, so one is set before Draw is
    // called below.
    TRenderer::GetInstance()->SetEffect(T3dEffect::Create());
    std::weak_ptr<TModelInstance> first;
    {
        // The inner block drops the test's own reference at its end, which leaves the object as
        // the only owner.
        const auto held = InstanceWithPart();
        first = held;
        object->SetModelInstance(held);
    }
    EXPECT_FALSE(first.expired()) << "the object keeps what it draws";
    const auto second = InstanceWithPart();
    object->SetModelInstance(second);
    EXPECT_TRUE(first.expired());
    object->SetOffset(TVec3(0, 0, 120));
    object->Draw();
    // The instance gets its transform during Draw: anchor z 0 plus the offset's 120.
    EXPECT_EQ(second->GetTransform().m[3].z, 120.0f);

    // An instance handed back after the queue was cleared shows again (a story's base pose).
    AddClip("Dance");
    object->QueueAnimation("Dance", MouseObject3D::kUntilReplaced);
    EXPECT_NE(object->GetModelInstance(), second);
    object->ClearAnimationQueue();
    // Clearing the queue does not bring back the instance handed over earlier; the caller has to
    // hand it over again.
    EXPECT_EQ(object->GetModelInstance(), nullptr);
    object->SetModelInstance(second);
    EXPECT_EQ(object->GetModelInstance(), second);
}

TEST_F(MouseObject3DTest, DrawingPutsTheSkinAndSceneLightsOnEveryMesh)
{
    TRenderer& renderer = *TRenderer::GetInstance();
    const auto sceneEffect = std::static_pointer_cast<T3dEffect>(T3dEffect::Create());
    TLight scene[4];
    for (int i = 0; i < 4; ++i) {
        scene[i].type = TLight::kPoint;
        // A different x in each light makes a mix-up of their order visible when they are compared
        // by index.
        scene[i].position = TVec3(float(i), 0.0f, 0.0f);
        sceneEffect->SetLight(i, scene[i]);
    }
    // Set to wrap so that the clamp expected after Draw can only come from Draw itself.
    sceneEffect->SetAddressU(kAddressWrap);
    renderer.SetEffect(sceneEffect);

    const auto instance = InstanceWithPart();
    // The cast is unchecked and relies on InstanceWithPart having given the part a 3D effect.
    auto& mesh = static_cast<T3dEffect&>(*(*instance->GetMeshData().Begin()).effect);
    TMaterial old;
    // Distinct colours with alpha 1 show which parts of emissive survive: Draw keeps the three
    // colours and sets the alpha to 0.75.
    old.emissive = TColor(0.1f, 0.2f, 0.3f, 1.0f);
    mesh.SetMaterial(old);
    // Called for its side effect: reading the flag resets it, so the true value expected later
    // comes from Draw and not from this setup.
    mesh.IsDirty();
    object->SetModelInstance(instance);
    object->skin = TTexture::Get("cats/textures/tabby.png");
    object->Draw();

    EXPECT_EQ(sceneEffect->GetTexture(), object->skin);
    EXPECT_EQ(sceneEffect->GetAddressU(), kAddressClamp);
    EXPECT_EQ(mesh.GetTexture(), object->skin);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mesh.GetLight(i), scene[i]) << i;
    }
    // The first three scene lights are passed on; the fourth is switched off on the mesh even
    // though the scene has one.
    EXPECT_EQ(mesh.GetLight(3).enabled, 0);
    EXPECT_EQ(mesh.GetCullMode(), kCullClockwise);
    const TMaterial& material = mesh.GetMaterial();
    EXPECT_EQ(material.diffuse, TColor(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(material.ambient, TColor(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(material.emissive, TColor(0.1f, 0.2f, 0.3f, 0.75f));
    EXPECT_FLOAT_EQ(material.power, 0.01f);
    EXPECT_TRUE(mesh.IsDirty());
    EXPECT_EQ(instance->GetTransform().m[3].z, 500.0f);

    // A second draw of the same scene changes nothing.
    object->Draw();
    EXPECT_FALSE(mesh.IsDirty());
}

TEST_F(MouseObject3DTest, WithoutA3dEffectNothingIsTouched)
{
    // With a 2D effect on the renderer, Draw must leave the mesh alone, so cull mode and texture
    // are compared with those of an untouched effect.
    TRenderer::GetInstance()->SetEffect(T2dEffect::Create());
    const auto instance = InstanceWithPart();
    auto& mesh = static_cast<T3dEffect&>(*(*instance->GetMeshData().Begin()).effect);
    object->SetModelInstance(instance);
    object->Draw();
    EXPECT_EQ(mesh.GetCullMode(), T3dEffect::Create()->GetCullMode());
    EXPECT_EQ(mesh.GetTexture(), nullptr);
}

TEST_F(MouseObject3DTest, ItStandsOnTheFloorAsAnOccupantOfItsGroup)
{
    const auto grid = SquareGrid(4, 4);
    object->SetGroup(1);
    object->SetPosition(TVec3(0.0f, -20.0f, 0.0f));
    object->SetFloorTile(grid, 2, 3);
    EXPECT_EQ(object->GetDrawPosition(), TVec3(20.0f, 10.0f, 500.0f));
    // The -20 set beforehand moves the drawn y but not the depth: 10 against 30.
    EXPECT_EQ(object->GetDepth(), 30.0f);
    EXPECT_EQ(grid->GetTile(2, 3).GetObjects3D().size(), 1u);
    // The object belongs to group 1, so it blocks the tile for group 0 but not for its own group.
    EXPECT_TRUE(grid->GetTile(2, 3).BlocksStanding(0));
    EXPECT_FALSE(grid->GetTile(2, 3).BlocksStanding(1));
    // Coordinates outside the 4 x 4 grid are pulled to the nearest tile, (3, 3), and the object
    // leaves its old tile on the way.
    object->SetFloorTile(grid, 9, 9);
    EXPECT_EQ(XY(object->GetTileXY()), XY(TPoint(3, 3)));
    EXPECT_TRUE(grid->GetTile(2, 3).GetObjects3D().empty());
    // This was the last reference, so the object is destroyed here and must take itself off its
    // tile.
    object.reset();
    EXPECT_EQ(grid->GetTile(3, 3).GetOccupantMask(), 0u);
}

} // namespace
