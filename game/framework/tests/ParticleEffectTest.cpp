// The particle emitter: bursts at a rate with catch-up, on-demand spawns, the curves, the
// flight of a particle under velocity and gravity, its end of life, and following a sprite
// or a 3D object that moves or goes away.
#include "game/framework/effects/ParticleEffect.h"

#include "core/foundation/TRand15.h"
#include "core/graphics/TSprite.h"
#include "game/framework/world/MouseObject3D.h"

#include "GameFixture.h"
#include "PixelTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Velt;

namespace {

class ParticleEffectTest : public GameTest::GameFixture {
protected:
    // An emitter whose particles live long enough to be counted, with count velocities of
    // (100, 0, 0) and a burst of one particle per velocity.
    static std::shared_ptr<ParticleEffect> Emitter(unsigned velocityCount)
    {
        // The spawn rate is left at its default, under which an update makes no bursts. Tests that
        // call Spawn themselves can therefore update freely and still know how many particles
        // there are; the others set a rate.
        auto emitter = std::make_shared<ParticleEffect>();
        emitter->lifeTime = 100.0f;
        emitter->numberToSpawn = velocityCount;
        emitter->SetVelocities(std::vector<TVec3>(velocityCount, TVec3(100, 0, 0)));
        return emitter;
    }

    // The one particle of the emitter.
    static const Particle& Only(const ParticleEffect& emitter)
    {
        EXPECT_EQ(emitter.GetParticles().size(), 1u);
        static const Particle none(0.0f, TVec3(0, 0, 0), 0.0f, TVec3(0, 0, 0), nullptr,
            TDrawSpec(TVec2(-1, -1), 1.0f, 1.0f, 0), TColor(0, 0, 0, 0));
        return emitter.GetParticles().empty() ? none : emitter.GetParticles().front();
    }

    static TVec2 OriginOf(const ParticleEffect& emitter)
    {
        // Row 2 of the transform holds the translation, with x and y as the place on the screen.
        const TVec3& row = emitter.GetOrigin().transform.m[2];
        return TVec2(row.x, row.y);
    }
};

TEST_F(ParticleEffectTest, BurstsComeOncePerUpdateAndCatchUpAfterALongUpdate)
{
    // Four particles a second in bursts of two: one burst every half second.
    auto emitter = Emitter(2);
    emitter->spawnRate = 4.0f;
    emitter->numberToSpawn = 2;

    emitter->Update(0.125f);
    EXPECT_EQ(emitter->GetParticles().size(), 2u) << "the first update bursts";
    emitter->Update(0.25f);
    EXPECT_EQ(emitter->GetParticles().size(), 2u) << "the timer has a quarter second left";
    emitter->Update(0.25f);
    EXPECT_EQ(emitter->GetParticles().size(), 4u);

    // A stall of 1.75 s owes three more bursts; each later update pays one, then it is even.
    auto stalled = Emitter(2);
    stalled->spawnRate = 4.0f;
    stalled->numberToSpawn = 2;
    // This update pays one burst itself. The timer goes from 0 down by 1.75 and up by the 0.5 s
    // between bursts, which leaves -1.25.
    stalled->Update(1.75f);
    // Updates of no time still pay what is owed, one burst each: the timer goes -1.25, -0.75,
    // -0.25, 0.25 while the count goes 2, 4, 6, 8. Once the timer is positive the count stays at
    // 8.
    const std::size_t expected[] = {4, 6, 8, 8, 8};
    for (std::size_t count : expected) {
        stalled->Update(0.0f);
        EXPECT_EQ(stalled->GetParticles().size(), count) << "timer " << stalled->GetSpawnTimer();
    }
    EXPECT_FLOAT_EQ(stalled->GetSpawnTimer(), 0.25f);
}

TEST_F(ParticleEffectTest, SpawnMakesAsManyParticlesAsTheVelocitiesAllow)
{
    struct Case {
        const char* name;
        unsigned velocities;
        unsigned numberToSpawn;
        bool randomVelocity;
        unsigned count;
        std::size_t made;
    };
    // A count of 0 falls back on numberToSpawn, and any other count is used as it is. In order,
    // the result is the smaller of that count and the number of velocities, so 7 asked from 3
    // makes 3. At random the cap goes away, but an empty list must still make nothing, as there is
    // no velocity to pick.
    const Case cases[] = {
        {"0 means the burst size, capped at the velocities", 5, 8, false, 0, 5},
        {"0 with a burst smaller than the velocities", 5, 3, false, 0, 3},
        {"in order: one per velocity at most", 3, 0, false, 7, 3},
        {"at random: velocities may repeat", 3, 0, true, 7, 7},
        {"no velocities make nothing", 0, 4, false, 4, 0},
        {"no velocities make nothing at random either", 0, 4, true, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto emitter = Emitter(c.velocities);
        // This replaces the burst size that Emitter set to the number of velocities, so that the
        // two can differ.
        emitter->numberToSpawn = c.numberToSpawn;
        emitter->randomVelocity = c.randomVelocity;
        emitter->Spawn(c.count);
        EXPECT_EQ(emitter->GetParticles().size(), c.made);
    }
}

TEST_F(ParticleEffectTest, VelocitiesAreUsedInOrderUnlessRandom)
{
    auto emitter = Emitter(0);
    emitter->SetVelocities({TVec3(1, 0, 0), TVec3(2, 0, 0), TVec3(3, 0, 0)});
    emitter->Spawn(3);
    std::vector<float> speeds;
    for (const Particle& particle : emitter->GetParticles()) {
        speeds.push_back(particle.GetVelocity().x);
    }
    EXPECT_EQ(speeds, (std::vector<float>{1, 2, 3}));

    emitter->randomVelocity = true;
    // A fixed seed makes the picks the same on each run. The three particles from the ordered
    // spawn are still alive, so the loop below checks them along with the 40 new ones.
    TRand15::GetInstance().Seed(7);
    emitter->Spawn(40);
    for (const Particle& particle : emitter->GetParticles()) {
        EXPECT_TRUE(
            particle.GetVelocity().x == 1 || particle.GetVelocity().x == 2 || particle.GetVelocity().x == 3);
    }
}

TEST_F(ParticleEffectTest, CurvesStartFromAnImplicitFullKeyAndHoldTheirLastValue)
{
    struct Key {
        // Key times are fractions of the life, from 0 at birth to 1 at the end, not seconds.
        float time;
        float value;
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;
        bool smooth;
        float age;
        float life;
        float expected;
    };
    // The curve is read at age divided by life, between the two keys around that point. For the
    // two-second life, 0.5 / 2 = 0.25 lies halfway from (0, 1) to (0.5, 0), hence 0.5. Smoothing
    // replaces the fraction t between the keys with 6t^5 - 15t^4 + 10t^3: for t = 0.25 that is
    // 0.005859375 - 0.05859375 + 0.15625 = 0.103515625. A life of 0 cannot be divided by, so it
    // takes the last key's value.
    const Case cases[] = {
        {"no keys", {}, false, 0.3f, 1.0f, 1.0f},
        {"halfway from the implicit (0, 1)", {{0.5f, 0.0f}}, false, 0.25f, 1.0f, 0.5f},
        {"on the key", {{0.5f, 0.0f}}, false, 0.5f, 1.0f, 0.0f},
        {"after the last key", {{0.5f, 0.0f}}, false, 0.75f, 1.0f, 0.0f},
        {"fraction of a two-second life", {{0.5f, 0.0f}}, false, 0.5f, 2.0f, 0.5f},
        {"smooth middle", {{0.0f, 0.0f}, {1.0f, 1.0f}}, true, 0.5f, 1.0f, 0.5f},
        {"smooth quarter", {{0.0f, 0.0f}, {1.0f, 1.0f}}, true, 0.25f, 1.0f, 0.103515625f},
        {"straight quarter", {{0.0f, 0.0f}, {1.0f, 1.0f}}, false, 0.25f, 1.0f, 0.25f},
        {"keys added out of order", {{1.0f, 0.0f}, {0.0f, 0.5f}, {0.5f, 0.5f}}, false, 0.75f, 1.0f, 0.25f},
        {"flat stretch", {{0.0f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.0f}}, true, 0.4f, 1.0f, 0.5f},
        {"a first key at 0 replaces the implicit one", {{0.0f, 0.2f}}, false, 0.0f, 1.0f, 0.2f},
        {"no life reads as the end", {{0.0f, 0.0f}, {1.0f, 0.75f}}, false, 0.0f, 0.0f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleCurve curve;
        curve.smooth = c.smooth;
        for (const Key& key : c.keys) {
            // Keys go in exactly as listed, so the unordered case depends on the curve sorting
            // them: 0.75 then lies halfway between (0.5, 0.5) and (1, 0), which gives 0.25.
            curve.AddKey(key.time, key.value);
        }
        EXPECT_FLOAT_EQ(curve.Evaluate(c.age, c.life), c.expected);
    }
}

TEST_F(ParticleEffectTest, ParticlesFlyWithTheirVelocityAndGainGravityOncePerUpdate)
{
    auto emitter = Emitter(1);
    emitter->SetOrigin(TDrawSpec(TVec2(300, 200), 1.0f, 1.0f, 0));
    emitter->Spawn(0);
    emitter->Update(0.25f);
    emitter->Update(0.25f);
    const Particle& flying = Only(*emitter);
    // Two updates of 0.25 s at 100 pixels a second add 50 to the starting 300.
    EXPECT_FLOAT_EQ(flying.GetPosition().x, 350.0f);
    EXPECT_FLOAT_EQ(flying.GetPosition().y, 200.0f);

    auto falling = Emitter(0);
    falling->AddVelocity(TVec3(0, 0, 0));
    // Emitter(0) left the burst size at 0, so without this line Spawn(0) would make no particle.
    falling->numberToSpawn = 1;
    falling->gravity = TVec3(0, 1, 0);
    falling->Spawn(0);
    falling->Update(0.5f);
    falling->Update(0.1f);
    const Particle& dropped = Only(*falling);
    // Birth is an update too (by the start age, here 0), then two more.
    EXPECT_FLOAT_EQ(dropped.GetVelocity().y, 3.0f)
        << "one pixel per second more on each update, however long";
    // Gravity is added before the move, so each step uses the velocity it has just raised. Birth
    // makes it 1 but moves nothing in 0 s; the next update moves 0.5 s at 2 and the last one 0.1 s
    // at 3, which gives 1.3.
    EXPECT_FLOAT_EQ(dropped.GetPosition().y, 0.5f * 2.0f + 0.1f * 3.0f);
}

TEST_F(ParticleEffectTest, ParticlesAreBornAtTheOriginWithinTheVariances)
{
    auto exact = Emitter(4);
    exact->SetOrigin(TDrawSpec(TVec2(40, 60), 1.0f, 1.0f, 0));
    exact->tint = TColor(1, 0.5f, 0.25f, 1);
    exact->scale = 0.5f;
    exact->Spawn(0);
    ASSERT_EQ(exact->GetParticles().size(), 4u);
    // The particles have a velocity of 100, yet sit exactly on the origin, because a start age of
    // 0 gives them no time to move at birth.
    for (const Particle& particle : exact->GetParticles()) {
        EXPECT_EQ(particle.GetPosition().x, 40.0f);
        EXPECT_EQ(particle.GetPosition().y, 60.0f);
        EXPECT_EQ(particle.GetScale(), 0.5f);
        EXPECT_EQ(particle.GetSprite()->GetSpec().color.g, 0.5f);
    }

    auto spread = Emitter(1);
    spread->xVariance = 10.0f;
    spread->yVariance = 3.0f;
    // With a single velocity, an ordered spawn would stop at one particle. Random choice lets it
    // repeat for all 200.
    spread->randomVelocity = true;
    TRand15::GetInstance().Seed(99);
    spread->Spawn(200);
    ASSERT_EQ(spread->GetParticles().size(), 200u);
    float lowestX = 0.0f;
    float highestX = 0.0f;
    for (const Particle& particle : spread->GetParticles()) {
        const TVec2 at = particle.GetPosition();
        EXPECT_LE(std::abs(at.x), 10.0f);
        EXPECT_LE(std::abs(at.y), 3.0f);
        lowestX = std::min(lowestX, at.x);
        highestX = std::max(highestX, at.x);
    }
    // The absolute limits above would also hold if the offsets were all of one sign, so both ends
    // are checked. The seed keeps these two bounds from failing by chance.
    EXPECT_LT(lowestX, -5.0f) << "the spread reaches both sides";
    EXPECT_GT(highestX, 5.0f);
}

TEST_F(ParticleEffectTest, AParticleStaysOpaqueWithoutAlphaKeysUntilItsAgeReachesItsLife)
{
    auto emitter = Emitter(1);
    emitter->lifeTime = 1.0f;
    emitter->Spawn(0);
    // Quarter steps add up without rounding error, so the fourth update brings the age to exactly
    // 1.0 and tests the boundary itself.
    for (int step = 0; step < 3; ++step) {
        emitter->Update(0.25f);
        ASSERT_EQ(emitter->GetParticles().size(), 1u);
        EXPECT_EQ(emitter->GetParticles().front().GetSprite()->GetSpec().alpha, 1.0f);
    }
    emitter->Update(0.25f);
    EXPECT_TRUE(emitter->GetParticles().empty()) << "an age of exactly 1.0 ends a life of 1.0";

    // Fading keys apply at the age after the update; a start age advances a new particle.
    auto fading = Emitter(1);
    fading->lifeTime = 1.0f;
    fading->startAge = 0.25f;
    fading->alphaCurve.AddKey(1.0f, 0.0f);
    fading->Spawn(0);
    // Birth advances the particle by its start age, so it has already flown 100 * 0.25 = 25 pixels
    // before the first update.
    EXPECT_FLOAT_EQ(Only(*fading).GetPosition().x, 25.0f);
    fading->Update(0.25f);
    // The age is now 0.25 + 0.25 = 0.5, halfway from the implicit alpha of 1 to the key of 0.
    // Alpha thus uses the new age, while scale and rotation use the one before the update.
    EXPECT_FLOAT_EQ(Only(*fading).GetSprite()->GetSpec().alpha, 0.5f);
}

TEST_F(ParticleEffectTest, TheScaleAndRotationCurvesShapeTheSprite)
{
    auto emitter = Emitter(1);
    emitter->lifeTime = 1.0f;
    emitter->scaleCurve.AddKey(0.5f, 3.0f);
    emitter->rotationCurve.AddKey(0.0f, 0.0f);
    emitter->rotationCurve.AddKey(1.0f, 2.0f);
    emitter->Spawn(0);
    emitter->Update(0.25f); // the curves read the age before the update: 0
    emitter->Update(0.25f); // age 0.25: scale 2, rotation 0.5
    const Particle& particle = Only(*emitter);
    // A quarter of the life is halfway from the implicit scale of 1 to the key of 3, hence 2. The
    // rotation has its own key at 0, so it starts from 0 and not from 1.
    EXPECT_FLOAT_EQ(particle.GetScale(), 2.0f);
    EXPECT_FLOAT_EQ(particle.GetRotation(), 0.5f);
    const TMat3& transform = particle.GetSprite()->GetSpec().transform;
    // Row 0 is the sprite's x axis after scaling and rotation, so both curves must have reached
    // the transform for these two values to match.
    EXPECT_NEAR(transform.m[0].x, 2.0f * std::cos(0.5f), 1e-5f);
    EXPECT_NEAR(transform.m[0].y, 2.0f * std::sin(0.5f), 1e-5f);
}

TEST_F(ParticleEffectTest, TheOriginFollowsALiveSpriteAndStaysWhenItGoesAway)
{
    auto sprite = TSprite::Create(0, nullptr);
    sprite->GetSpec() = TDrawSpec(TVec2(100, 50), 1.0f, 1.0f, 0);
    auto emitter = Emitter(1);
    emitter->spawnRate = 1.0f;
    // The depth of 2 must not reach the origin, whose z of 1 is part of the transform and not a
    // position.
    emitter->SetFollowOffset(TVec3(5, -5, 2));
    emitter->SetFollow2D(sprite);
    EXPECT_EQ(OriginOf(*emitter), TVec2(100, 50)) << "at once, without the offset";

    sprite->GetSpec().transform.m[2] = TVec3(200, 80, 1);
    emitter->Update(0.01f);
    EXPECT_EQ(OriginOf(*emitter), TVec2(205, 75));
    EXPECT_EQ(emitter->GetOrigin().transform.m[2].z, 1.0f) << "the offset moves in x and y only";
    // Within one update the origin moves first, then the burst is born there, and the newborn
    // flies for the same 0.01 s. Another order would start it from the old place or leave it at
    // 205.
    EXPECT_EQ(Only(*emitter).GetPosition().x, 205.0f + 100.0f * 0.01f);

    // This drops the test's pointer to the sprite. The emitter must cope with the sprite being
    // gone and keep the last origin, offset included.
    sprite.reset();
    emitter->Update(0.01f);
    EXPECT_EQ(OriginOf(*emitter), TVec2(205, 75));
}

TEST_F(ParticleEffectTest, TheOriginFollowsALive3DObjectAndStaysWhenItGoesAway)
{
    auto object = std::make_shared<MouseObject3D>();
    object->SetPosition(TVec3(300, 400, 0));
    auto emitter = Emitter(1);
    emitter->spawnRate = 1.0f;
    // The depth of an offset is dropped: it would scale the translation in a draw.
    emitter->SetFollowOffset(TVec3(0, -60, 50));
    EXPECT_EQ(emitter->GetFollowOffset(), TVec3(0, -60, 0));
    emitter->SetFollow3D(object);
    EXPECT_EQ(OriginOf(*emitter), object->GetDrawPositionXY());

    object->SetPosition(TVec3(320, 410, 0));
    emitter->Update(0.01f);
    EXPECT_EQ(OriginOf(*emitter), object->GetDrawPositionXY() + TVec2(0, -60));
    // The place is saved now because the object cannot be asked once it is released below.
    const TVec2 last = OriginOf(*emitter);

    object.reset();
    emitter->Update(0.01f);
    EXPECT_EQ(OriginOf(*emitter), last);
}

TEST_F(ParticleEffectTest, AnIdleEmitterWithoutParticlesDoesNothing)
{
    auto sprite = TSprite::Create(0, nullptr);
    auto emitter = Emitter(1);
    emitter->numberToSpawn = 1;
    // The origin is taken here, before the sprite moves. With no spawn rate and no particles the
    // update does not even follow, so the move to (10, 10) must leave the origin at (0, 0).
    emitter->SetFollow2D(sprite);
    sprite->GetSpec().transform.m[2] = TVec3(10, 10, 1);
    emitter->Update(1.0f);
    EXPECT_TRUE(emitter->GetParticles().empty());
    EXPECT_EQ(OriginOf(*emitter), TVec2(0, 0));
}

TEST_F(ParticleEffectTest, DrawPlacesEveryParticleUnderTheParentInBirthOrder)
{
    auto emitter = Emitter(0);
    emitter->SetVelocities({TVec3(0, 0, 0), TVec3(10, 0, 3)}); // depth has no place on the screen
    emitter->numberToSpawn = 2;
    emitter->lifeTime = 1.0f;
    emitter->alphaCurve.AddKey(1.0f, 0.0f);
    emitter->Spawn(0);
    emitter->Update(0.5f);
    const auto picture = std::make_shared<PixelTexture>(4, 4, "particles/shiny.png");
    for (const Particle& particle : emitter->GetParticles()) {
        // The particles are const, but the sprites they point to are not. Both get the same
        // recording texture, so its list of draws also shows their order.
        particle.GetSprite()->SetTexture(picture);
    }

    TDrawSpec parent(TVec2(100, 0), 0.5f, 1.0f, 0);
    emitter->Draw(parent);
    ASSERT_EQ(picture->draws.size(), 2u);
    EXPECT_FLOAT_EQ(picture->draws[0].transform.m[2].x, 100.0f);
    // The second particle flew 10 * 0.5 = 5 pixels, and the parent adds 100. The first has no
    // velocity and stays at 100, which tells the two draws apart.
    EXPECT_FLOAT_EQ(picture->draws[1].transform.m[2].x, 105.0f);
    EXPECT_FLOAT_EQ(picture->draws[1].alpha, 0.25f) << "half faded, under a half-transparent parent";
}

// A copy of a particle shares its sprite, and keeps it when the emitter's next particle is
// born after the original's death; a sprite nobody else holds is born again, shown afresh
// whatever was done to it, so that a steady stream makes no sprites.
TEST_F(ParticleEffectTest, ACopySharesTheSpriteAndKeepsItPastTheOriginalsLife)
{
    auto emitter = Emitter(1);
    emitter->lifeTime = 1.0f;
    emitter->Spawn(0);
    // This must be a copy and not a reference: it keeps its hold on the sprite after the emitter
    // drops the original.
    const Particle copy = Only(*emitter);
    EXPECT_EQ(copy.GetSprite(), Only(*emitter).GetSprite());
    emitter->Update(0.5f);
    EXPECT_FLOAT_EQ(copy.GetPosition().x, 50.0f) << "the copy's sprite flies with the original";
    emitter->Update(0.5f);
    ASSERT_TRUE(emitter->GetParticles().empty());
    emitter->Spawn(0);
    // The copy still holds the old sprite, so the emitter may not reuse it for the newborn.
    EXPECT_NE(Only(*emitter).GetSprite(), copy.GetSprite());
    EXPECT_FLOAT_EQ(copy.GetPosition().x, 50.0f) << "a newborn particle moved the copy's sprite";
    EXPECT_FLOAT_EQ(Only(*emitter).GetPosition().x, 0.0f);

    emitter->SetTexture("particles/shiny.png");
    // The count is taken with one particle alive and the copy still holding its sprite, so both
    // are included at the start and at the end.
    const int32_t sprites = TSprite::GetLiveCount();
    for (int life = 0; life < 3; ++life) {
        // A reference to the pointer adds no owner. Copying the pointer would keep the sprite held
        // and force the emitter to make a new one. The reference must not be used after the update
        // below, which ends the particle.
        const std::shared_ptr<TSprite>& sprite = Only(*emitter).GetSprite();
        sprite->SetVisible(false);
        // The added child raises the live count until rebirth removes it, so a child left behind
        // would also show up in the final count.
        sprite->AddChild(TSprite::Create(0, nullptr), false);
        emitter->Update(1.0f);
        ASSERT_TRUE(emitter->GetParticles().empty());
        emitter->Spawn(0);
        const Particle& reborn = Only(*emitter);
        EXPECT_TRUE(reborn.GetSprite()->IsVisible()) << "life " << life;
        EXPECT_TRUE(reborn.GetSprite()->GetChildren().IsEmpty()) << "life " << life;
        EXPECT_EQ(reborn.GetSprite()->GetTexture(), emitter->GetTextures().front()) << "life " << life;
        EXPECT_EQ(reborn.GetSprite()->GetSpec().alpha, 1.0f) << "life " << life;
        EXPECT_FLOAT_EQ(reborn.GetPosition().x, 0.0f) << "life " << life;
    }
    EXPECT_EQ(TSprite::GetLiveCount(), sprites) << "each life made a sprite of its own";
}

TEST_F(ParticleEffectTest, TexturesAreNamedAndEmptyNamesIgnored)
{
    AddFile("particles/shiny.png", "not read in these tests");
    AddFile("particles/shiny2.png", "not read in these tests");
    ParticleEffect emitter;
    emitter.AddTexture("");
    emitter.AddTexture("particles/shiny.png");
    emitter.AddTexture("particles/shiny2.png");
    ASSERT_EQ(emitter.GetTextureNames().size(), 2u);
    EXPECT_EQ(emitter.GetTextures().size(), 2u);
    emitter.SetTexture("particles/shiny2.png");
    ASSERT_EQ(emitter.GetTextureNames().size(), 1u);
    EXPECT_EQ(emitter.GetTextureNames().front(), TString("particles/shiny2.png"));
    // An empty name adds nothing, but setting one still clears the list, which leaves the emitter
    // without textures.
    emitter.SetTexture("");
    EXPECT_TRUE(emitter.GetTextures().empty());
}

} // namespace
