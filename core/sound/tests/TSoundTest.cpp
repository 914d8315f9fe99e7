/*
 * Checks how sounds are found by name, loaded and played, using the small Ogg files that the
 * constructor adds. A name may carry options after a question mark, and the asset manager keeps
 * the sound under the full name, options included. Playback moves on only when a test calls
 * ServiceSounds or advances the device, so the order of those calls decides what each check sees.
 */
#include "SoundTestSupport.h"

#include "core/foundation/TSettings.h"
#include "core/sound/TSound.h"
#include "core/sound/TSoundCallBack.h"
#include "core/sound/TSoundInstance.h"
#include "core/sound/TSoundSpooler.h"

using namespace Velt;
using namespace SoundTest;

namespace {

class TSoundTest : public SoundAssetFixture {
protected:
    TSoundTest()
    {
        AddFile("sfx/click.ogg", SineOgg(4410));
        AddFile("music/theme.ogg", SineOgg(4410));
        AddFile("x.ogg", SineOgg(4410));
        // The file exists but 3000 equal bytes are no Ogg stream, so finding it succeeds and
        // loading it fails.
        AddFile("broken.ogg", std::vector<std::uint8_t>(3000, 0x33));
    }
};

TEST_F(TSoundTest, OptionsAfterTheQuestionMarkGiveGroupAndStorage)
{
    struct Case {
        const char* name;
        int group;
        bool inMemory;
        const char* path;
    };
    // A group that is not a number reads as 0, a negative one is kept, and ".ogg" is added only
    // where the name lacks it.
    const Case cases[] = {
        {"sfx/click?group=2", 2, false, "sfx/click.ogg"},
        {"music/theme?group=1&inmemory", 1, true, "music/theme.ogg"},
        {"x?inmemory", 0, true, "x.ogg"},
        {"x?group=abc", 0, false, "x.ogg"},
        {"x.ogg?group=-3", -3, false, "x.ogg"},
        {"sfx/click", 0, false, "sfx/click.ogg"},
    };
    std::vector<std::shared_ptr<TSound>> held;
    for (const Case& c : cases) {
        const std::shared_ptr<TSound> sound = TSound::Get(c.name, true);
        ASSERT_NE(nullptr, sound) << c.name;
        EXPECT_EQ(c.group, sound->GetGroup()) << c.name;
        EXPECT_EQ(c.inMemory, sound->IsInMemory()) << c.name;
        EXPECT_STREQ(c.path, sound->GetName().c_str()) << c.name;
        EXPECT_EQ(TAsset::kLoaded, sound->GetLoadState()) << c.name;
        // A second Get with the same full name must return the object already made, not load
        // another.
        EXPECT_EQ(sound, TSound::Get(c.name, false)) << c.name;
        EXPECT_EQ(sound, assets->FindAsset(c.name)) << c.name;
        // Holding every sound keeps the first and last alive together, so their addresses can be
        // compared after the loop.
        held.push_back(sound);
    }
    EXPECT_NE(held[0], held[5]) << "the same file under another name is another asset";
}

TEST_F(TSoundTest, NamesWithoutASoundGiveNull)
{
    EXPECT_EQ(nullptr, TSound::Get("", true));
    EXPECT_EQ(nullptr, TSound::Get("sfx/missing?group=1", true));
    // The failed Get must not leave an entry behind under the name.
    EXPECT_EQ(nullptr, assets->FindAsset("sfx/missing?group=1"));

    // An asset of another type under the name is not taken for a sound.
    auto other = std::make_shared<TAsset>();
    // The file sfx/click.ogg does exist, so the null below comes from the type of the registered
    // asset and not from a missing file.
    assets->RegisterAsset("sfx/click?group=9", other, false);
    EXPECT_EQ(nullptr, TSound::Get("sfx/click?group=9", true));
}

TEST_F(TSoundTest, AFailedLoadIsLoggedAndPlaysNothing)
{
    // Empties the log first, so that the count below covers this load alone.
    log.Take();
    const std::shared_ptr<TSound> sound = TSound::Get("broken", true);
    // Unlike a missing file, an unreadable one still gives a sound object, which carries the
    // failed state.
    ASSERT_NE(nullptr, sound);
    EXPECT_EQ(TAsset::kLoadFailed, sound->GetLoadState());
    EXPECT_EQ(nullptr, sound->Play(false, 0.0f));
    EXPECT_EQ(0u, manager->GetInstanceCount());
    EXPECT_EQ(0.0f, sound->GetLength());
    const std::vector<std::string> lines = log.Take();
    EXPECT_EQ(
        1, std::count(lines.begin(), lines.end(), "TSound Loader: No valid sound file found: broken.ogg"));
}

TEST_F(TSoundTest, TheAssetManagerMakesSoundsForOggFiles)
{
    TSound::RegisterAssetCreators();
    const std::shared_ptr<TAsset> asset = assets->LoadAsset("x.ogg?group=4", true, false);
    ASSERT_NE(nullptr, asset);
    ASSERT_TRUE(asset->IsKindOf(&TSound::ClassId));
    EXPECT_EQ(4, std::static_pointer_cast<TSound>(asset)->GetGroup());
    // Creators are set on the class and not on the fixture's object, so they are replaced with
    // null for the tests that follow.
    TAssetManager::RegisterCreator("ogg", nullptr);
    TAssetManager::RegisterCreator("spx", nullptr);
}

TEST_F(TSoundTest, PlayingMakesAnInstanceThatTheManagerKeepsUntilItIsDone)
{
    const std::shared_ptr<TSound> sound = TSound::Get("sfx/click", true);
    // 4410 samples last 0.1 seconds, which puts the test files at 44100 samples per second.
    EXPECT_FLOAT_EQ(0.1f, sound->GetLength());
    std::shared_ptr<TSoundInstance> instance = sound->Play(false, 0.0f);
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ(1u, manager->GetInstanceCount());
    EXPECT_EQ(sound, instance->GetSound());

    manager->ServiceSounds(); // half 1: the whole sound
    ASSERT_EQ(1u, device->GetVoiceStates().size());
    EXPECT_TRUE(device->GetVoiceStates()[0].playing);
    manager->ServiceSounds(); // half 2: silence
    device->Advance(TSoundSpooler::kHalfSize / 4 + 1, false);
    manager->ServiceSounds(); // done
    EXPECT_TRUE(instance->IsDonePlaying());
    // The instance already reports that it is done; the manager's count is checked after one more
    // pass.
    manager->ServiceSounds();
    EXPECT_EQ(0u, manager->GetInstanceCount());
    // The manager has let go by now, so this pointer is the last owner and the voice lives until
    // it is reset.
    instance.reset();
    EXPECT_TRUE(device->GetVoiceStates().empty()) << "the last owner's release frees the buffer";
}

} // namespace
