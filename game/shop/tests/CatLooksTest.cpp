// How a pet looks: the particles of its wanted service, the wrapped model once its burrito is
// done, when its model is drawn, and its overlay of bubble, heart meter, station work
// visuals, cash text and heart pop-up, drawn in order.
#include "CountingInstance.h"
#include "JobFixture.h"

#include "core/foundation/TMersenneTwister.h"
#include "core/foundation/TMutex.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TVgLinkList.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/graphics/effects/T3dEffect.h"
#include "core/model/TModelImpl.h"
#include "core/model/TModelInstance.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/customers/Customer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;
using namespace ShopTest;

namespace {

// What an overlay drew, in order: each picture by its label and place, with its scale, alpha
// and a red tint when they are not the plain ones, and "text" for the draws that reached the
// device since the last picture (only the texts draw there: the pictures of these tests
// only note their draws).
class DrawJournal {
public:
    explicit DrawJournal(const TRecordingDevice& device) : m_device(device) {}

    void NotePicture(const std::string& label, const TDrawSpec& spec)
    {
        NoteDeviceDraws();
        char place[64];
        std::snprintf(place, sizeof(place), " %g,%g", double(spec.transform.m[2].x), double(spec.transform.m[2].y));
        std::string entry = label + place;
        const float scale = spec.transform.m[0].x;
        if (scale != 1.0f) {
            std::snprintf(place, sizeof(place), " x%g", double(scale));
            entry += place;
        }
        if (spec.alpha != 1.0f) {
            std::snprintf(place, sizeof(place), " a%g", double(spec.alpha));
            entry += place;
        }
        if (spec.color.r == 1.0f && spec.color.g == 0.0f && spec.color.b == 0.0f) {
            entry += " red";
        }
        m_entries.push_back(entry);
    }

    void Note(const std::string& entry)
    {
        NoteDeviceDraws();
        m_entries.push_back(entry);
    }

    // The entries since the last call; the device's record starts again with each draw.
    std::vector<std::string> Take()
    {
        NoteDeviceDraws();
        m_deviceDraws = 0;
        std::vector<std::string> taken;
        taken.swap(m_entries);
        return taken;
    }

private:
    void NoteDeviceDraws()
    {
        // The renderer gathers the texts' quads into batches: a clip rectangle pushed and
        // popped again sends what it holds to the device first.
        TRenderer& renderer = *TRenderer::GetInstance();
        // Device work, kept from the loader's as a draw block keeps it.
        TMutexLock deviceWork(&renderer.GetMutex(), TMutex::kWaitForever);
        renderer.PushClipRect(renderer.GetClipRect());
        renderer.PopClipRect();
        const std::size_t draws = m_device.GetDraws().size();
        if (draws > m_deviceDraws) {
            m_entries.push_back("text");
        }
        m_deviceDraws = draws;
    }

    const TRecordingDevice& m_device;
    std::vector<std::string> m_entries;
    std::size_t m_deviceDraws = 0;
};

class JournalPicture final : public PixelTexture {
public:
    JournalPicture(DrawJournal& journal, const char* label) : PixelTexture(8, 8, label), m_journal(journal), m_label(label) {}
    void DrawSprite(const TDrawSpec& spec) override { m_journal.NotePicture(m_label, spec); }

private:
    DrawJournal& m_journal;
    std::string m_label;
};

// An animated texture without frames that notes its draws.
class JournalAnimation final : public TAnimatedTexture {
public:
    JournalAnimation(DrawJournal& journal, const char* label) : TAnimatedTexture(label), m_journal(journal), m_label(label)
    {
        SetLoadState(kLoaded);
    }
    void DrawSprite(const TDrawSpec& spec) override { m_journal.NotePicture(m_label, spec); }

private:
    DrawJournal& m_journal;
    std::string m_label;
};

// An unmanned wash station whose work visuals note their draw.
class JournalStation final : public Station {
public:
    explicit JournalStation(DrawJournal& journal) : m_journal(journal) {}
    void DrawEffects(const TDrawSpec& spec) override { m_journal.NotePicture("effects", spec); }

private:
    DrawJournal& m_journal;
};

// An owner whose reaction on collecting its pet is done or still to come: a customer
// without a pet counts its reaction done as soon as it is sent to collect.
std::shared_ptr<Customer> OwnerWithReaction(bool reactionDone)
{
    auto owner = std::make_shared<Customer>();
    if (reactionDone) {
        owner->HandleMessage("gotoCat");
    }
    return owner;
}

class CatLooksTest : public JobFixture {
protected:
    CatLooksTest()
    {
        // Text graphics take the pixel formats the device offers, as after a device start.
        EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
        Picture("speech/bubble_back.png", "bubble");
        Picture("speech/wash.png", "icon");
        Picture("speech/teeth.png", "teeth");
        Picture("speech/heart_outline.png", "outline");
        Animation("speech/heart.xml", "heart");
    }

    void Picture(const char* name, const char* label)
    {
        Game().GetGameAssets().AddAsset(name, std::make_shared<JournalPicture>(journal, label), true);
    }

    std::shared_ptr<JournalAnimation> Animation(const char* name, const char* label)
    {
        auto animation = std::make_shared<JournalAnimation>(journal, label);
        Game().GetGameAssets().AddAsset(name, animation, true);
        return animation;
    }

    // A pet of health out of 30 drawn at (100, 300) that wants a wash, showing its icon.
    std::shared_ptr<Cat> PetAt(float health)
    {
        auto pet = std::make_shared<Cat>();
        pet->SetHealthAndMaximum(30.0f);
        pet->SetHealth(health);
        pet->AddWant(kServiceWash);
        pet->HandleMessage("Reset_Look");
        pet->SetOffset2D(100.0f, 300.0f);
        return pet;
    }

    std::vector<std::string> Overlay(Cat& pet)
    {
        journal.Take();
        DrawnIn2d([&pet] { pet.DrawOverlay(); });
        return journal.Take();
    }

    std::shared_ptr<JournalStation> RunningStation(Cat& pet)
    {
        auto station = std::make_shared<JournalStation>(journal);
        station->SetDefinition("robot");
        station->TakePet(std::static_pointer_cast<Cat>(pet.shared_from_this()));
        EXPECT_TRUE(station->IsWorking());
        return station;
    }

    DrawJournal journal{device};
};

using Lines = std::vector<std::string>;

// ---- service effects ----

TEST_F(CatLooksTest, FleasHopOffAlongThreeHundredSixtyDrawnVelocities)
{
    const auto pet = PetAt(30.0f);
    SeedRandom(7);
    pet->StartServiceEffect(kServiceShampoo);

    const ParticleEffect& fleas = *pet->GetParticles();
    EXPECT_EQ(fleas.GetTextureNames(), std::vector<TString>{"cats/misc/flea.png"});
    EXPECT_EQ(fleas.spawnRate, 10.0f);
    EXPECT_EQ(fleas.numberToSpawn, 1u);
    EXPECT_EQ(fleas.lifeTime, 0.5f);
    EXPECT_EQ(fleas.xVariance, 5.0f);
    EXPECT_EQ(fleas.yVariance, 2.5f);
    EXPECT_EQ(fleas.scale, 1.0f);
    // The emitter follows the pet.
    EXPECT_EQ(fleas.GetOrigin().transform.m[2].x, 100.0f);
    EXPECT_EQ(fleas.GetOrigin().transform.m[2].y, 300.0f);

    // Each velocity draws its direction in whole degrees, then its speed of 1 to 25.
    TMersenneTwister generator;
    generator.Seed(7);
    const std::vector<TVec3>& velocities = fleas.GetVelocities();
    ASSERT_EQ(velocities.size(), 360u);
    for (std::size_t i = 0; i < velocities.size(); ++i) {
        const double radians = double(generator.NextUInt32() % 360u) * kPi / 180.0;
        const double speed = double(generator.NextUInt32() % 25u + 1u);
        EXPECT_NEAR(velocities[i].x, speed * std::cos(radians), 1e-4) << i;
        EXPECT_NEAR(velocities[i].y, speed * std::sin(radians), 1e-4) << i;
        EXPECT_EQ(velocities[i].z, 0.0f) << i;
    }
}

TEST_F(CatLooksTest, LooksFollowOneAnotherAndTheirVelocitiesAndHairSwingsAccumulate)
{
    const auto pet = PetAt(30.0f);
    const struct {
        int service;
        const char* texture; // "" for a stopped emitter
        float spawnRate;
        float life;
        float xSpread;
        float ySpread;
        float scale;
        std::size_t velocities;
        TVec3 lastVelocity;
        std::size_t rotationKeys;
    } steps[] = {
        {kServiceShampoo, "cats/misc/flea.png", 10.0f, 0.5f, 5.0f, 2.5f, 1.0f, 360, TVec3(), 0},
        {kServiceBrushing, "cats/misc/hair.png", 15.0f, 1.0f, 10.0f, 5.0f, 0.125f, 361, TVec3(0, 20, 0), 5},
        {kServiceDry, "cats/misc/dropletnew.png", 6.0f, 0.5f, 5.0f, 2.5f, 0.125f, 362, TVec3(0, 50, 0), 5},
        {kServiceBrushing, "cats/misc/hair.png", 15.0f, 1.0f, 10.0f, 5.0f, 0.125f, 363, TVec3(0, 20, 0), 10},
        // Services without a look stop the particles and keep what the emitter holds.
        {kServiceWash, "", 0.0f, 1.0f, 10.0f, 5.0f, 0.125f, 363, TVec3(0, 20, 0), 10},
        {kServiceNone, "", 0.0f, 1.0f, 10.0f, 5.0f, 0.125f, 363, TVec3(0, 20, 0), 10},
        // Fleas start their list afresh.
        {kServiceShampoo, "cats/misc/flea.png", 10.0f, 0.5f, 5.0f, 2.5f, 1.0f, 360, TVec3(), 10},
    };
    const ParticleEffect& emitter = *pet->GetParticles();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.service);
        pet->StartServiceEffect(step.service);
        const std::vector<TString> textures = *step.texture != '\0' ? std::vector<TString>{step.texture}
                                                                      : std::vector<TString>();
        EXPECT_EQ(emitter.GetTextureNames(), textures);
        EXPECT_EQ(emitter.spawnRate, step.spawnRate);
        EXPECT_EQ(emitter.numberToSpawn, 1u);
        EXPECT_EQ(emitter.lifeTime, step.life);
        EXPECT_EQ(emitter.xVariance, step.xSpread);
        EXPECT_EQ(emitter.yVariance, step.ySpread);
        EXPECT_EQ(emitter.scale, step.scale);
        ASSERT_EQ(emitter.GetVelocities().size(), step.velocities);
        if (step.velocities > 360) {
            EXPECT_EQ(emitter.GetVelocities().back(), step.lastVelocity);
        }
        EXPECT_EQ(emitter.rotationCurve.GetKeys().size(), step.rotationKeys);
    }
}

TEST_F(CatLooksTest, HairSwingsToEitherSideOverItsLife)
{
    const auto pet = PetAt(30.0f);
    pet->StartServiceEffect(kServiceBrushing);
    const std::vector<ParticleCurve::Key>& keys = pet->GetParticles()->rotationCurve.GetKeys();
    const float times[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    const float angles[] = {0.0f, 0.959931f, 0.0f, -0.959931f, 0.0f};
    ASSERT_EQ(keys.size(), 5u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].time, times[i]) << i;
        EXPECT_EQ(keys[i].value, angles[i]) << i;
    }
    // Only the start velocities of the look: a new pet's emitter had none.
    EXPECT_EQ(pet->GetParticles()->GetVelocities(), std::vector<TVec3>{TVec3(0, 20, 0)});
}

// ---- the burrito wrap ----

class BurritoWrapTest : public CatLooksTest {
protected:
    BurritoWrapTest() { AddFile("cats/textures/persiancat.png", "served, not read"); }

    // The wrapped model, served under the name of its COLLADA file.
    void ServeWrap()
    {
        wrap->SetLoadState(TAsset::kLoaded);
        Game().GetGameAssets().AddAsset("cats/models/cat_burrito_3_combined.dae<MaxScene>", wrap, true);
    }

    // A persian cat whose burrito is done.
    std::shared_ptr<Cat> WrappedPet()
    {
        auto pet = PetAt(30.0f);
        pet->SetPetType(3);
        pet->AddWant(kServiceBurrito);
        pet->CompleteWant(kServiceBurrito);
        return pet;
    }

    static std::string ModelName(const Cat& pet)
    {
        const std::shared_ptr<TModelInstance>& instance = pet.GetModelInstance();
        return instance != nullptr ? instance->GetName().c_str() : "-";
    }

    std::shared_ptr<TModelImpl> wrap
        = std::make_shared<TModelImpl>("wrapped cat", TVgLinkList<TModel::TModelMeshData>(), TMat4());
};

TEST_F(BurritoWrapTest, EveryLookOfADoneBurritoPutsOnANewWrapInTheKindsSkin)
{
    ServeWrap();
    const auto pet = WrappedPet();
    pet->StartServiceEffect(kServiceNone);
    const std::shared_ptr<TModelInstance> first = pet->GetModelInstance();
    EXPECT_EQ(ModelName(*pet), "wrapped cat");
    ASSERT_NE(pet->skin, nullptr);
    EXPECT_STREQ(pet->skin->GetFileName().c_str(), "cats/textures/persiancat.png");

    // Any service: a fresh wrap again, and the look of the service besides.
    pet->StartServiceEffect(kServiceShampoo);
    EXPECT_EQ(ModelName(*pet), "wrapped cat");
    EXPECT_NE(pet->GetModelInstance(), first);
    EXPECT_EQ(pet->GetParticles()->spawnRate, 10.0f);
    EXPECT_STREQ(pet->skin->GetFileName().c_str(), "cats/textures/persiancat.png");
}

TEST_F(BurritoWrapTest, OnlyADoneBurritoWrapsAndAMissingWrapKeepsTheModel)
{
    const auto shown = std::make_shared<CountingInstance>();
    // No wrapped model to be had: the pet keeps what it shows, in its kind's skin.
    const auto pet = WrappedPet();
    pet->SetModelInstance(shown);
    pet->StartServiceEffect(kServiceNone);
    EXPECT_EQ(pet->GetModelInstance(), shown);
    ASSERT_NE(pet->skin, nullptr);
    EXPECT_STREQ(pet->skin->GetFileName().c_str(), "cats/textures/persiancat.png");

    ServeWrap();
    const auto waiting = PetAt(30.0f);
    waiting->AddWant(kServiceBurrito);
    waiting->SetModelInstance(shown);
    const std::shared_ptr<TTexture> skin = waiting->skin;
    waiting->StartServiceEffect(kServiceNone);
    EXPECT_EQ(waiting->GetModelInstance(), shown) << "burrito not done";
    EXPECT_EQ(waiting->skin, skin);
}

TEST_F(BurritoWrapTest, TheWrapQueuesIdleToPlayWithoutEnd)
{
    ServeWrap();
    const auto pet = WrappedPet();
    for (const char* name : {"Walking", "Idle"}) {
        pet->AddAnimation(
            name, Create3dAnimationInstance(nullptr, T3dAnimationInstance::kLoop, 0.0f, 1.0f, nullptr), nullptr);
    }
    pet->QueueAnimation("Walking", 0.5f);
    pet->StartServiceEffect(kServiceNone);
    // "Walking" still plays on the wrap; "Idle" waits behind it and then stays.
    EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), "Walking");
    EXPECT_EQ(ModelName(*pet), "wrapped cat");
    pet->MouseObject3D::Update(1.0f);
    EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), "Idle");
    pet->MouseObject3D::Update(100.0f);
    EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), "Idle");
}

// A pet's clips each come with a model of their own, as a pet's kind gives them; the wrap
// must win over all of them once the burrito is done.
class WrappedClipsTest : public BurritoWrapTest {
protected:
    void GiveOwnClips(Cat& pet)
    {
        for (const char* name : {"Idle", "Sit_Idle_01", "Walking"}) {
            auto model = std::make_shared<TModelImpl>(
                TString(name) + " model", TVgLinkList<TModel::TModelMeshData>(), TMat4());
            clips[name] = Create3dAnimationInstance(nullptr, T3dAnimationInstance::kLoop, 0.0f, 1.0f, nullptr);
            pet.AddAnimation(name, clips[name], CreateModelInstance(model));
        }
    }

    // The model shown and the clips playing on it, by name.
    std::string Shown(const Cat& pet) const
    {
        const std::shared_ptr<TModelInstance>& instance = pet.GetModelInstance();
        if (instance == nullptr) {
            return "-";
        }
        std::string shown = instance->GetName().c_str();
        TModel::TAnimationList& playing = instance->GetAnimations();
        for (auto it = playing.Begin(); it != playing.End(); ++it) {
            for (const auto& clip : clips) {
                shown += *it == clip.second ? " + " + clip.first : "";
            }
        }
        return shown;
    }

    std::map<std::string, std::shared_ptr<T3dAnimationInstance>> clips;
};

TEST_F(WrappedClipsTest, AWrappedPetPlaysEveryLaterClipOnTheWrap)
{
    ServeWrap();
    const auto pet = WrappedPet();
    GiveOwnClips(*pet);
    pet->StartServiceEffect(kServiceShampoo);
    EXPECT_EQ(Shown(*pet), "wrapped cat + Idle");

    // Handed over at a counter: the queue starts again with the sitting clip.
    pet->ClearAnimationQueue();
    pet->QueueAnimation("Sit_Idle_01", MouseObject3D::kUntilReplaced);
    EXPECT_EQ(Shown(*pet), "wrapped cat + Sit_Idle_01");

    // A clip that ends hands over to the next one on the wrap too.
    pet->ClearAnimationQueue();
    pet->QueueAnimation("Walking", 0.5f);
    pet->QueueAnimation("Idle", MouseObject3D::kUntilReplaced);
    pet->MouseObject3D::Update(1.0f);
    EXPECT_EQ(Shown(*pet), "wrapped cat + Idle");

    // The next look puts on a fresh wrap: the clip playing moves over, keeping its time.
    const std::shared_ptr<TModelInstance> first = pet->GetModelInstance();
    pet->StartServiceEffect(kServiceNone);
    EXPECT_NE(pet->GetModelInstance(), first);
    EXPECT_EQ(Shown(*pet), "wrapped cat + Idle");
    EXPECT_TRUE(first->GetAnimations().IsEmpty());
}

TEST_F(WrappedClipsTest, APetWithoutItsBurritoDonePlaysEachClipOnItsOwnModel)
{
    ServeWrap();
    const auto pet = PetAt(30.0f);
    pet->AddWant(kServiceBurrito);
    GiveOwnClips(*pet);
    pet->StartServiceEffect(kServiceShampoo);
    pet->QueueAnimation("Idle", MouseObject3D::kUntilReplaced);
    EXPECT_EQ(Shown(*pet), "Idle model + Idle");
    pet->ClearAnimationQueue();
    pet->QueueAnimation("Sit_Idle_01", MouseObject3D::kUntilReplaced);
    EXPECT_EQ(Shown(*pet), "Sit_Idle_01 model + Sit_Idle_01");
}

// ---- the model ----

TEST_F(CatLooksTest, TheModelHidesWhenInactiveBeingBroughtInOrInsideARunningMachine)
{
    TRenderer::GetInstance()->SetEffect(T3dEffect::Create());
    const std::shared_ptr<Station> robot = MakeStation("robot");
    const std::shared_ptr<Station> idleRobot = MakeStation("robot");
    const std::shared_ptr<Station> manned = Staffed("manned", "plain");

    enum class Place { kNone, kRunningRobot, kIdleRobot, kRunningManned };
    enum class OwnerIs { kNone, kWaiting, kReacted, kGone };
    const struct {
        const char* what;
        int state;
        Place place;
        OwnerIs owner;
        bool active;
        bool drawn;
    } cases[] = {
        {"loose", Cat::kStateLoose, Place::kNone, OwnerIs::kNone, true, true},
        {"inactive", Cat::kStateLoose, Place::kNone, OwnerIs::kNone, false, false},
        {"with an owner still to react", Cat::kStateWithOwner, Place::kNone, OwnerIs::kWaiting, true, false},
        {"with an owner that reacted", Cat::kStateWithOwner, Place::kNone, OwnerIs::kReacted, true, true},
        {"with no owner", Cat::kStateWithOwner, Place::kNone, OwnerIs::kNone, true, false},
        {"with an owner that is gone", Cat::kStateWithOwner, Place::kNone, OwnerIs::kGone, true, false},
        {"inside a running robot", Cat::kStateInStation, Place::kRunningRobot, OwnerIs::kNone, true, false},
        {"in a running manned station", Cat::kStateInStation, Place::kRunningManned, OwnerIs::kNone, true, true},
        {"in an idle robot", Cat::kStateInStation, Place::kIdleRobot, OwnerIs::kNone, true, true},
        {"on a tray by a running robot", Cat::kStateOnConveyor, Place::kRunningRobot, OwnerIs::kNone, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pet = PetAt(30.0f);
        auto model = std::make_shared<CountingInstance>();
        pet->SetModelInstance(model);
        if (c.place == Place::kRunningRobot) {
            robot->ReleasePet();
            robot->TakePet(pet);
            ASSERT_TRUE(robot->IsWorking());
        } else if (c.place == Place::kRunningManned) {
            manned->ReleasePet();
            manned->TakePet(pet);
            ASSERT_TRUE(manned->IsWorking());
        } else if (c.place == Place::kIdleRobot) {
            pet->PlaceOnStation(idleRobot);
            ASSERT_FALSE(idleRobot->IsWorking());
        }
        std::shared_ptr<Customer> owner = OwnerWithReaction(c.owner == OwnerIs::kReacted || c.owner == OwnerIs::kGone);
        if (c.owner != OwnerIs::kNone) {
            pet->SetOwner(owner);
        }
        if (c.owner == OwnerIs::kGone) {
            owner.reset();
        }
        pet->SetModelInstance(model);
        pet->SetState(c.state);
        pet->SetActive(c.active);
        pet->Draw();
        EXPECT_EQ(model->draws, c.drawn ? 1 : 0);
    }
}

// Whoever hands a pet to a station clears its clips; the pet still shows its model there
// after its next update, except inside a running machine without an employee. A press on it
// once the job is over clears its clips again, but takes it nowhere.
TEST_F(CatLooksTest, APetHandedToAStationShowsItsModelUnlessInsideARunningMachine)
{
    TRenderer::GetInstance()->SetEffect(T3dEffect::Create());
    // A seed whose first draw shows no pick-up clip: the press leaves the pet only what it
    // queues itself.
    constexpr unsigned kNoPickUpSeed = 7;
    TMersenneTwister generator;
    generator.Seed(kNoPickUpSeed);
    ASSERT_NE(generator.NextUInt32() & 3u, 0u);
    const struct {
        const char* what;
        const char* station;
        const char* employee;
        bool pressedAfterItsJob;
        bool drawn;
    } cases[] = {
        {"at a manned station at work", "manned", "plain", false, true},
        {"inside a running robot", "robot", nullptr, false, false},
        {"pressed at a manned station after its job", "manned", "plain", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<Station> station = c.employee != nullptr ? Staffed(c.station, c.employee)
                                                                       : MakeStation(c.station);
        const auto pet = PetAt(30.0f);
        const auto model = std::make_shared<CountingInstance>();
        for (const char* clip : {"Idle", "Sit_Idle_01", "Walking"}) {
            pet->AddAnimation(clip,
                Create3dAnimationInstance(nullptr, T3dAnimationInstance::kLoop, 0.0f, 1.0f, nullptr), model);
        }
        pet->QueueAnimation("Walking", MouseObject3D::kUntilReplaced);
        // As a conveyor hands it over: state 5, clips cleared, then the station takes it.
        ASSERT_TRUE(pet->PlaceOnStation(station));
        pet->SetState(Cat::kStateInStation);
        pet->ClearAnimationQueue();
        station->TakePet(pet);
        if (c.pressedAfterItsJob) {
            for (int tick = 0; tick < 100 && station->IsWorking(); ++tick) {
                station->Update(0.1f);
            }
            ASSERT_FALSE(station->IsWorking());
            SeedRandom(kNoPickUpSeed);
            pet->OnMouseDown(TPoint(100, 300));
        }
        pet->Update(0.02f);
        pet->Draw();
        EXPECT_EQ(model->draws, c.drawn ? 1 : 0);
    }
}

// ---- the overlay ----

TEST_F(CatLooksTest, TheHeartMeterCountsTensAndBlinksAgainstTheBubbleAtLowHealth)
{
    const struct {
        float health;
        bool blinkOn;
        Lines drawn;
    } cases[] = {
        {30.0f, true,
            {"bubble 100,250", "icon 100,250", "heart 80,280", "heart 95,280", "heart 110,280"}},
        // 12 -> 2 -> below 0: the second heart holds 5 or less and pulses.
        {12.0f, true,
            {"bubble 100,250", "icon 100,250", "heart 80,280", "heart 95,280 x1.25", "outline 110,280"}},
        {8.0f, true, {"heart 80,280", "outline 95,280", "outline 110,280"}},
        {8.0f, false,
            {"bubble 100,250", "icon 100,250", "outline 80,280", "outline 95,280", "outline 110,280"}},
        {4.0f, true, {"heart 80,280 x1.25", "outline 95,280", "outline 110,280"}},
        {0.0f, true, {"outline 80,280", "outline 95,280", "outline 110,280"}},
    };
    for (const auto& c : cases) {
        const auto pet = PetAt(c.health);
        pet->SetHeartBlinkOn(c.blinkOn);
        EXPECT_EQ(Overlay(*pet), c.drawn) << c.health << (c.blinkOn ? " on" : " off");
    }
}

TEST_F(CatLooksTest, HealthBelowZeroOrBeyondAnyMeterKeepsTheRowBounded)
{
    using Mark = Cat::HeartMark;
    const Mark full{true, 1.0f};
    const Mark empty{false, 1.0f};
    const std::vector<Mark> threeEmpty = {empty, empty, empty};
    // The drain of a pet that waits with its burrito done has no floor: the meter reads the
    // health as 0 rather than growing a heart for every 10 below it.
    EXPECT_EQ(Cat::GetHeartRow(-45.0f, 30.0f, true), threeEmpty);
    EXPECT_EQ(Cat::GetHeartRow(-45.0f, 30.0f, false), (std::vector<Mark>{empty, empty, empty, empty}));
    EXPECT_EQ(Cat::GetHeartRow(-0.5f, 30.0f, true), threeEmpty);
    EXPECT_EQ(Cat::GetHeartRow(25.0f, 30.0f, false), (std::vector<Mark>{full, full, full}));
    EXPECT_TRUE(Cat::GetHeartRow(std::nanf(""), 30.0f, true).empty());

    // A huge or endless health from a record: a bounded row, drawn as such.
    for (float health : {1.0e30f, std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(Cat::GetHeartRow(health, health, true).size(), std::size_t(Cat::kMaxHeartMarks)) << health;
        EXPECT_EQ(Cat::GetHeartRow(-health, 30.0f, false).size(), 4u) << -health;
    }
    const auto huge = std::make_shared<Cat>();
    huge->SetHealthAndMaximum(1.0e30f);
    EXPECT_EQ(int(Overlay(*huge).size()), 1 + Cat::kMaxHeartMarks) << "the bubble's back and a bounded row";
}

TEST_F(CatLooksTest, ACarriedPetARunnerAndAWaitingWrapShowTheirOwnOverlay)
{
    const auto carried = PetAt(30.0f);
    carried->SetCarried(true);
    EXPECT_EQ(Overlay(*carried),
        (Lines{"bubble 100,230", "icon 100,230", "heart 80,260", "heart 95,260", "heart 110,260"}));

    // A runner has no hearts and always shows its bubble.
    const auto runner = PetAt(4.0f);
    runner->MakeRunner();
    EXPECT_EQ(Overlay(*runner), (Lines{"bubble 100,250", "teeth 100,250"}));

    // Full hearts are red while the burrito wrap is still wanted, and half see-through with
    // the pet.
    const auto wrapping = PetAt(20.0f);
    wrapping->AddWant(kServiceBurrito);
    wrapping->SetAlpha(0.5f);
    EXPECT_EQ(Overlay(*wrapping),
        (Lines{"bubble 100,250 a0.5", "icon 100,250 a0.5", "heart 80,280 a0.5 red", "heart 95,280 a0.5 red",
            "outline 110,280 a0.5"}));
    wrapping->CompleteWant(kServiceBurrito);
    EXPECT_EQ(Overlay(*wrapping)[2], "heart 80,280 a0.5");
}

TEST_F(CatLooksTest, TheHeartLossAnimationTakesTheBubbleEvenWhileItBlinks)
{
    const auto loss = Animation("speech/heart_loss.xml", "loss");
    const auto pet = PetAt(8.0f);
    pet->GetHeartLossAnimation()->Play(0.1f, 1.0f, loss);
    EXPECT_EQ(Overlay(*pet), (Lines{"bubble 100,250", "loss 100,250 x2", "heart 80,280", "outline 95,280",
                                 "outline 110,280"}));
}

TEST_F(CatLooksTest, NothingWithItsOwnerAndOnlyTheMachineWhileInsideIt)
{
    const auto pet = PetAt(30.0f);
    pet->SetState(Cat::kStateWithOwner);
    EXPECT_EQ(Overlay(*pet), Lines());
    pet->SetState(Cat::kStateLoose);
    pet->SetActive(false);
    EXPECT_EQ(Overlay(*pet), Lines());

    pet->SetActive(true);
    pet->SetAlpha(0.5f);
    const auto station = RunningStation(*pet);
    pet->SetState(Cat::kStateInStation);
    EXPECT_EQ(Overlay(*pet), Lines{"effects 0,0 a0.5"});
    // A station that is not working is no machine to hide in.
    const std::shared_ptr<Station> idle = MakeStation("robot");
    pet->PlaceOnStation(idle);
    ASSERT_EQ(pet->GetPlace(), idle);
    EXPECT_EQ(Overlay(*pet).size(), 5u);
}

TEST_F(CatLooksTest, OverThePetTheStationsWorkThenTheCashTextThenTheHeartPopUp)
{
    const auto pet = PetAt(30.0f);
    const auto station = RunningStation(*pet);
    pet->SetState(Cat::kStateOnConveyor);
    const Lines bubbleAndHearts
        = {"bubble 100,250", "icon 100,250", "heart 80,280", "heart 95,280", "heart 110,280"};
    Lines expected = bubbleAndHearts;
    expected.push_back("effects 0,0");
    EXPECT_EQ(Overlay(*pet), expected);

    pet->GetCashText()->SetText("$25");
    pet->GetCashText()->SetPlacement(400, 500, 2, 1);
    pet->SetCashTextShown(true);
    expected.push_back("text");
    EXPECT_EQ(Overlay(*pet), expected);

    // The pop-up's text goes before its heart, 100 above the pet at twice the size.
    pet->SetCashTextShown(false);
    pet->AddHealth(0.0f, true);
    expected = bubbleAndHearts;
    expected.insert(expected.end(), {"effects 0,0", "text", "heart 100,200 x2"});
    EXPECT_EQ(Overlay(*pet), expected);
    pet->GetHeartPopupText()->SetVisible(false);
    expected.erase(expected.end() - 2);
    EXPECT_EQ(Overlay(*pet), expected);
}

} // namespace
