/*
 * Plays effects and music through the real sound classes, with tones encoded in memory in place of
 * sound files. A typical test serves a name, preloads it into the asset map and asks for playback,
 * then reads the outcome from the sound manager's instance count or the log. The map is reached
 * through a global pointer that the fixture sets and clears, so the free functions find their
 * sounds without being handed a map. Further tests cover the effect groups and the random numbers
 * they use, the preloader's queue and progress, and the music slots.
 */
#include "game/framework/app/GameDraw.h"
#include "game/framework/audio/AssetPreloader.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/audio/SFXManager.h"
#include "game/framework/audio/SoundEffect.h"

#include "core/foundation/TMersenneTwister.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/sound/SoundDataSources.h"
#include "core/sound/TSound.h"
#include "core/sound/TSoundInstance.h"
#include "core/sound/TSoundManager.h"
#include "platform/audio/OggVorbisEncoding.h"

#include "GameFixture.h"

#include <cmath>

using namespace Velt;

namespace {

// Real sounds in memory, an asset manager that makes sounds of ".ogg" names and the game
// asset map installed, over the fixture's sound manager.
class SoundEffectTest : public GameTest::GameFixture {
protected:
    SoundEffectTest()
    {
        RegisterOggDataSource();
        assets = std::make_unique<TAssetManager>();
        // Starts its loader thread.
        assets->ReleaseFinishedLoads();
        TSound::RegisterAssetCreators();
        SetGameAssetMap(&map);
    }
    // The map pointer and the ogg and spx creators are global and would outlast this fixture. They
    // are reset while the map and the asset manager still exist, so nothing global points at a
    // destroyed member.
    ~SoundEffectTest() override
    {
        SetGameAssetMap(nullptr);
        TAssetManager::RegisterCreator("ogg", nullptr);
        TAssetManager::RegisterCreator("spx", nullptr);
    }

    // A tenth of a second of a soft tone, served under name.
    void ServeSound(const std::string& name)
    {
        // 4410 samples at 44100 Hz are 0.1 seconds. A step of 0.06 radians per sample gives a tone
        // near 421 Hz, and the peak of 8000 stays well inside the 16-bit range.
        std::vector<std::int16_t> samples(4410);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = std::int16_t(8000.0 * std::sin(double(i) * 0.06));
        }
        const std::vector<std::uint8_t> bytes = EncodeOggVorbis(samples, 1, 44100, 0.3f);
        AddFile(name, std::string(bytes.begin(), bytes.end()));
    }

    void Preload(const std::vector<std::string>& names)
    {
        // The preloader lives only for this call. What it loaded stays reachable through the map,
        // which is how later playback finds it.
        AssetPreloader preloader(&map);
        for (const std::string& name : names) {
            preloader.Add(name.c_str());
        }
        while (preloader.LoadNext()) {
        }
    }

    std::size_t Playing() const { return sound->GetInstanceCount(); }

    std::unique_ptr<TAssetManager> assets;
    // Let go of before the asset manager.
    TAssetMap map;
};

TEST_F(SoundEffectTest, AnEffectPlaysOnAndTwoOfOneNameOverlap)
{
    ServeSound("audio/sfx/buttonclick.ogg");
    Preload({"audio/sfx/buttonclick.ogg"});
    PlaySoundEffect("audio/sfx/buttonclick.ogg", false);
    PlaySoundEffect("audio/sfx/buttonclick.ogg", false);
    EXPECT_EQ(2u, Playing());
}

TEST_F(SoundEffectTest, AMissingEffectPlaysNothingAndIsLogged)
{
    PlaySoundEffect("audio/sfx/nothing.ogg", false);
    EXPECT_EQ(0u, Playing());
    EXPECT_TRUE(LogHas("Sound asset not found: audio/sfx/nothing.ogg"));
    // With no map installed the call must still return quietly, with no instance made.
    SetGameAssetMap(nullptr);
    PlaySoundEffect("audio/sfx/nothing.ogg", true);
    EXPECT_EQ(0u, Playing());
}

TEST_F(SoundEffectTest, TheMapLoadsAnEffectOnItsFirstUseWhenItAutoLoads)
{
    ServeSound("audio/sfx/kitten_meow.ogg");
    // Serving the file is not enough: without auto load the map answers null for a name nobody
    // preloaded. After SetAutoLoad(true) the same request loads it.
    EXPECT_EQ(nullptr, GetGameSound("audio/sfx/kitten_meow.ogg"));
    map.SetAutoLoad(true);
    const std::shared_ptr<TSound> loaded = GetGameSound("audio/sfx/kitten_meow.ogg");
    ASSERT_NE(nullptr, loaded);
    // The name carries no group, and the sound ends up in group 0.
    EXPECT_EQ(0, loaded->GetGroup());
}

TEST_F(SoundEffectTest, GroupsPlayTheirPetsEffects)
{
    // The table probes both ends of the ranges that share an effect, such as 5 and 8 for the puppy
    // or 9 and 12 for the skunk, so a boundary moved by one shows up.
    const struct {
        int group;
        const char* name;
    } cases[] = {
        {0, "audio/sfx/kitten_cry.ogg"},
        {4, "audio/sfx/kitten_replace.ogg"},
        {5, "audio/sfx/puppy_happy.ogg"},
        {8, "audio/sfx/puppy_happy.ogg"},
        {9, "audio/sfx/skunk_happy.ogg"},
        {12, "audio/sfx/skunk_happy.ogg"},
        {13, "audio/sfx/rabbit_bounce.ogg"},
        {14, "audio/sfx/rabbit_bounce.ogg"},
        {15, "audio/sfx/station_start.ogg"},
        {16, "audio/sfx/station_stop.ogg"},
    };
    SFXManager effects;
    EXPECT_EQ(&effects, SFXManager::GetInstance());
    for (const auto& c : cases) {
        // With one name in the group, the random pick has a single possible result. The ASSERT
        // also guards the index 0 read on the next line.
        ASSERT_EQ(1u, effects.GetGroup(c.group).size()) << c.group;
        EXPECT_STREQ(c.name, effects.GetGroup(c.group)[0].c_str()) << c.group;
    }
    ServeSound("audio/sfx/puppy_happy.ogg");
    Preload({"audio/sfx/puppy_happy.ogg"});
    effects.PlayRandom(5);
    effects.PlayRandom(8);
    EXPECT_EQ(2u, Playing());
    // The effect of group 0 was not served, so the count stays at 2 and the miss is logged.
    effects.PlayRandom(0);
    EXPECT_EQ(2u, Playing());
    EXPECT_TRUE(LogHas("Sound asset not found: audio/sfx/kitten_cry.ogg"));
}

TEST_F(SoundEffectTest, EachValidCallDrawsExactlyOneRandomNumber)
{
    SFXManager effects;
    data->GetRandom().Seed(1234);
    // A second generator with the same seed runs in step with the game's. Groups 17 and -1 are out
    // of range and use no number, so the first numbers agree. PlayRandom(3) uses one, which the
    // reference skips; later 16 and 0 use two and 100 none, so it skips two. Each comparison
    // itself takes one number from both sides.
    TMersenneTwister reference;
    reference.Seed(1234);
    effects.PlayRandom(17);
    effects.PlayRandom(-1);
    EXPECT_EQ(reference.NextUInt32(), platform->Random());
    effects.PlayRandom(3);
    reference.NextUInt32();
    EXPECT_EQ(reference.NextUInt32(), platform->Random());
    effects.PlayRandom(16);
    effects.PlayRandom(100);
    effects.PlayRandom(0);
    reference.NextUInt32();
    reference.NextUInt32();
    EXPECT_EQ(reference.NextUInt32(), platform->Random());
}

TEST_F(SoundEffectTest, TheGlobalPointerLivesWithTheManager)
{
    {
        // The inner scope ends the manager's life, so the check after it sees the pointer cleared.
        SFXManager effects;
        EXPECT_EQ(&effects, SFXManager::GetInstance());
        EXPECT_TRUE(effects.GetGroup(17).empty());
        EXPECT_TRUE(effects.GetGroup(-1).empty());
    }
    EXPECT_EQ(nullptr, SFXManager::GetInstance());
}

TEST_F(SoundEffectTest, ThePreloaderQueuesNamesWholeWithTheirContainerItems)
{
    AssetPreloader preloader(&map);
    // An empty queue counts as finished: nothing to load, done, and progress 1 with no division by
    // a zero total.
    EXPECT_FALSE(preloader.LoadNext());
    EXPECT_TRUE(preloader.IsDone());
    EXPECT_EQ(1.0f, preloader.GetProgress());
    // The item is what the game later asks the map for.
    const char* const names[] = {"cats/models/cat_walk.dae<MaxScene>", "cats/models/cat_walk.dae<animation>",
        "cats/models/cat.dae", "anims/run.xml<run>", "shop/floor"};
    for (const char* name : names) {
        preloader.Add(name);
        EXPECT_STREQ(name, preloader.GetPending().back().c_str());
    }
    EXPECT_EQ(5u, preloader.GetPending().size());
}

TEST_F(SoundEffectTest, PreloadingCountsEveryNameAndStoresSoundsUnderTheirPlainName)
{
    ServeSound("audio/sfx/buttonclick.ogg");
    AssetPreloader preloader(&map);
    for (const char* name : {"audio/sfx/buttonclick.ogg", "missing/picture", "missing/sound.ogg", "x"}) {
        preloader.Add(name);
    }
    ASSERT_TRUE(preloader.LoadNext());
    // One of four names is done, 1/4 = 0.25. Adding a fifth makes it 1/5 = 0.2, so progress can
    // fall when names are added during loading.
    EXPECT_FLOAT_EQ(0.25f, preloader.GetProgress());
    preloader.Add("y");
    EXPECT_FLOAT_EQ(0.2f, preloader.GetProgress());
    // The asset manager knows the sound by its name with the group appended, while the map finds
    // the same object under the plain name the game uses.
    const std::shared_ptr<TAsset> requested = assets->FindAsset("audio/sfx/buttonclick.ogg?group=0");
    ASSERT_NE(nullptr, requested);
    EXPECT_EQ(requested, map.FindTyped("audio/sfx/buttonclick.ogg", &TSound::ClassId, "%s"));
    EXPECT_EQ(TAsset::kLoaded, requested->GetLoadState());
    // A name that fails to load still returns true and counts as handled. Otherwise the loop below
    // would stop early and progress would not reach 1.
    ASSERT_TRUE(preloader.LoadNext());
    EXPECT_TRUE(LogHas("TAssetMap::AddAsset: Error loading missing/picture"));
    while (preloader.LoadNext()) {
    }
    EXPECT_TRUE(preloader.IsDone());
    EXPECT_EQ(1.0f, preloader.GetProgress());
}

TEST_F(SoundEffectTest, TheMusicPlaysThroughTheSoundSystemInItsGroup)
{
    ServeSound("audio/music/title.ogg");
    AddFile(MusicManager::kPlaylist, "1 audio/music/title.ogg?group=1002 b c d e f");
    MusicManager music;
    music.PlayTrack(0, 0, true);
    const std::shared_ptr<TSoundInstance> playing = music.GetSlotInstance(0);
    ASSERT_NE(nullptr, playing);
    EXPECT_EQ(1u, Playing());
    EXPECT_EQ(MusicManager::kMusicGroup, playing->GetGroup());
    EXPECT_TRUE(playing->IsLooping());
    // The volume is set on the whole music group in the sound manager, so it is read back there
    // and not from the instance.
    music.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(0.25f, sound->GetGroupVolume(MusicManager::kMusicGroup));
    music.SetPaused(true);
    EXPECT_TRUE(playing->IsUserPaused());
    music.StopMusic();
    EXPECT_TRUE(playing->IsStopped());
}

} // namespace
