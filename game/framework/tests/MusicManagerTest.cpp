/*
 * Runs a MusicManager against a fake output that records each request as text and plays nothing. A
 * test serves a playlist, builds the manager, starts tracks and then compares the recorded calls.
 * Tracks end only when a test fires the stored callback; the manager notes that and starts the
 * next pool track at its next Update. The playlist has to be served before the manager is made,
 * and the first PlayTrack never starts the pool, so the pool tests begin with a fixed track.
 */
#include "game/framework/audio/MusicManager.h"
#include "testing/TestDeadline.h"

#include "core/foundation/TMersenneTwister.h"
#include "core/sound/TSound.h"
#include "core/sound/TSoundCallBack.h"
#include "core/sound/TSoundInstance.h"
#include "game/framework/audio/MusicOutput.h"

#include "GameFixture.h"

#include <chrono>
#include <map>
#include <thread>

using namespace Velt;

namespace {

// Stands in for the sound system: every sound is found (an empty name is not), every play
// starts an instance, and the test finishes instances by firing their callbacks.
class FakeMusicOutput : public MusicOutput {
public:
    // One entry per play. It shares ownership of the instance, so lookups by address stay valid
    // after the manager lets go of it.
    struct Started {
        std::string name;
        bool loop;
        std::shared_ptr<TSoundInstance> instance;
        TSoundCallBack* callBack = nullptr;
    };

    std::shared_ptr<TSound> GetSound(const TString& name) override
    {
        return name.IsEmpty() ? nullptr : std::make_shared<TSound>(name, 0, false);
    }
    std::shared_ptr<TSoundInstance> Play(TSound& sound, bool loop) override
    {
        // The manager passes a reference, but an instance needs shared ownership of its sound, so
        // the shared pointer is recovered from the sound itself.
        auto shared = std::static_pointer_cast<TSound>(sound.shared_from_this());
        auto instance = std::make_shared<TSoundInstance>(shared, loop);
        // The entry must exist before Play returns, because SetCallBack finds its target by
        // searching this list.
        started.push_back({sound.GetName().c_str(), loop, instance});
        calls.push_back(std::string("play ") + sound.GetName().c_str() + (loop ? " loop" : " once"));
        return instance;
    }
    // Only recorded: stopping does not fire the callback, so a stopped track is not mistaken for a
    // finished one.
    void Stop(TSoundInstance& instance) override { calls.push_back("stop " + NameOf(instance)); }
    void SetPaused(TSoundInstance& instance, bool pause) override
    {
        calls.push_back((pause ? "pause " : "resume ") + NameOf(instance));
    }
    void SetCallBack(TSoundInstance& instance, TSoundCallBack* callBack) override
    {
        // Instances are matched by address, since the same name can be started more than once. A
        // null callback clears the stored one.
        for (Started& entry : started) {
            if (entry.instance.get() == &instance) {
                entry.callBack = callBack;
            }
        }
    }
    void SetGroupVolume(int group, float volume) override
    {
        calls.push_back("volume " + std::to_string(group) + " " + std::to_string(volume));
    }

    // Tells the latest started instance's callback that it has finished, as the sound
    // system does; false when it has none.
    bool FinishLatest()
    {
        if (started.empty() || started.back().callBack == nullptr) {
            return false;
        }
        // Only the latest start can be finished this way, which is enough because a new start
        // replaces the one before it.
        started.back().callBack->OnDonePlaying(started.back().instance);
        return true;
    }

    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<Started> started;
    std::vector<std::string> calls;

private:
    std::string NameOf(TSoundInstance& instance) const
    {
        for (const Started& entry : started) {
            if (entry.instance.get() == &instance) {
                return entry.name;
            }
        }
        return "?";
    }
};

class MusicManagerTest : public GameTest::GameFixture {
protected:
    // A playlist of count pool tracks p1 .. pN after the fixed tracks f0 .. f4.
    void ServePlaylist(int count)
    {
        // The first word is the size of the pool alone; the five fixed tracks that follow are not
        // counted in it.
        std::string text = std::to_string(count) + "\n";
        for (int i = 0; i < 5; ++i) {
            text += "f" + std::to_string(i) + "\n";
        }
        for (int i = 1; i <= count; ++i) {
            text += "p" + std::to_string(i) + " ";
        }
        AddFile(MusicManager::kPlaylist, text);
    }

    void MakeManager()
    {
        auto output = std::make_unique<FakeMusicOutput>();
        // Taken before ownership moves into the manager. The pointer is good only as long as the
        // manager lives, so it must not be used after music is reset.
        fake = output.get();
        music = std::make_unique<MusicManager>(std::move(output));
    }

    // Seeds the platform's generator and answers the pool's first track the manager will
    // pick among the first choices tracks.
    int SeedPoolStart(std::uint32_t seed, int choices)
    {
        // The platform's generator and a second one get the same seed, so both yield the same next
        // number. Call this directly before the start being tested; any draw in between would put
        // them out of step.
        data->GetRandom().Seed(seed);
        TMersenneTwister reference;
        reference.Seed(seed);
        return int(reference.NextUInt32() % std::uint32_t(choices));
    }

    // The names started since the last call.
    std::vector<std::string> NamesStarted()
    {
        std::vector<std::string> names;
        // Begins where the last call stopped, so each start is reported once.
        for (std::size_t i = m_seen; i < fake->started.size(); ++i) {
            names.push_back(fake->started[i].name);
        }
        m_seen = fake->started.size();
        return names;
    }

    std::unique_ptr<MusicManager> music;
    FakeMusicOutput* fake = nullptr;

private:
    std::size_t m_seen = 0;
};

TEST_F(MusicManagerTest, ReadsTheFixedTracksAndThePoolFromThePlaylist)
{
    ServePlaylist(8);
    MakeManager();
    EXPECT_EQ(MusicManager::GetInstance(), music.get());
    EXPECT_EQ(8, music->GetPoolSize());
    // Five fixed tracks and eight from the pool make 13, so the pool begins at index 5 and ends at
    // 12. Indexes outside the list answer with an empty name.
    ASSERT_EQ(13, music->GetTrackCount());
    EXPECT_STREQ("f0", music->GetTrackName(0).c_str());
    EXPECT_STREQ("p1", music->GetTrackName(5).c_str());
    EXPECT_STREQ("p8", music->GetTrackName(12).c_str());
    EXPECT_TRUE(music->GetTrackName(13).IsEmpty());
    EXPECT_TRUE(music->GetTrackName(-1).IsEmpty());
    EXPECT_EQ(MusicManager::kNoSlot, music->GetSlot());
    // Before anything has been started the manager counts as paused.
    EXPECT_TRUE(music->IsPaused());
    music.reset();
    EXPECT_EQ(nullptr, MusicManager::GetInstance());
}

TEST_F(MusicManagerTest, ShortOrBrokenPlaylistsReadNoNamesPastTheirEnd)
{
    struct Case {
        const char* text;
        int poolSize;
        int tracks;
    };
    // At most five names plus the pool size are read, and never more than there are: "8 f0 f1 f2"
    // gives 3 and the huge size gives 6. With size 1 the limit is 5 + 1 = 6, so "extra" is left
    // out. A size of zero or less reads no names but is still reported.
    const Case cases[] = {
        {"", 0, 0},
        {"0 f0 f1 f2 f3 f4 p1", 0, 0},
        {"-3 f0 f1", -3, 0},
        {"words", 0, 0},
        {"8 f0 f1 f2", 8, 3},
        {"2000000000 f0 f1 f2 f3 f4 p1", 2000000000, 6},
        {"1 f0 f1 f2 f3 f4 p1 extra", 1, 6},
    };
    for (const Case& c : cases) {
        WordList words;
        AppendWords(c.text, int(std::strlen(c.text)), words);
        // The old name and the 99 show that both results are overwritten even when the text holds
        // nothing.
        std::vector<TString> tracks{"stale"};
        int poolSize = 99;
        MusicManager::ReadPlaylist(words, tracks, poolSize);
        EXPECT_EQ(c.poolSize, poolSize) << c.text;
        EXPECT_EQ(std::size_t(c.tracks), tracks.size()) << c.text;
    }
}

TEST_F(MusicManagerTest, AnEmptyPlaylistPlaysNothingAndNeverFails)
{
    AddFile(MusicManager::kPlaylist, "");
    MakeManager();
    EXPECT_EQ(0, music->GetTrackCount());
    music->PlayTrack(0, 0, true);
    music->PlayTrack(5, 3, false);
    music->Update(0.02f);
    EXPECT_TRUE(fake->started.empty());
    EXPECT_FALSE(music->IsShuffling());
    // Asking for a track ends the paused state, even though there was no track to start.
    EXPECT_FALSE(music->IsPaused());
}

TEST_F(MusicManagerTest, TheFirstStartIsAFixedTrackInSlotZeroWhateverItsMode)
{
    ServePlaylist(8);
    MakeManager();
    // Index 5 in mode 3 would normally start the pool. As the first start it plays that very
    // track, p1, looped and with the mode set to 0.
    music->PlayTrack(5, 3, true);
    EXPECT_EQ(0, music->GetSlot());
    EXPECT_EQ(0, music->GetMode());
    EXPECT_FALSE(music->IsShuffling());
    EXPECT_FALSE(music->IsPaused());
    EXPECT_EQ((std::vector<std::string>{"play p1 loop"}), fake->TakeCalls());
    EXPECT_NE(nullptr, music->GetSlotInstance(0));
}

TEST_F(MusicManagerTest, EachStartStopsAllSlotsAndMovesToTheNextSlot)
{
    ServePlaylist(8);
    MakeManager();
    music->PlayTrack(0, 0, true);
    music->PlayTrack(2, 1, false);
    EXPECT_EQ(1, music->GetSlot());
    EXPECT_EQ(1, music->GetMode());
    EXPECT_EQ(nullptr, music->GetSlotInstance(0));
    // The slot playing is stopped before the new track begins, and its instance is released.
    EXPECT_EQ((std::vector<std::string>{"play f0 loop", "stop f0", "play f2 once"}), fake->TakeCalls());
    music->PlayTrack(1, 0, true);
    music->PlayTrack(3, 0, true);
    // There are three slots: the four starts used 0, 1, 2 and then 0 again.
    EXPECT_EQ(0, music->GetSlot());
    EXPECT_EQ((std::vector<std::string>{"stop f2", "play f1 loop", "stop f1", "play f3 loop"}), fake->TakeCalls());
}

TEST_F(MusicManagerTest, ThePoolStartsAtARandomOneOfSixAndPlaysOnInOrderWrapping)
{
    ServePlaylist(8);
    MakeManager();
    // Uses up the first start, which would otherwise play a single track in place of the pool.
    music->PlayTrack(0, 0, true);
    const int start = SeedPoolStart(7, 6);
    music->PlayTrack(5, 3, false);
    EXPECT_TRUE(music->IsShuffling());
    EXPECT_EQ(3, music->GetMode());
    EXPECT_EQ(start, music->GetPoolIndex());
    NamesStarted();
    std::vector<std::string> expected;
    // Ten names from a pool of eight make sure the order passes the end: from start 4 it would run
    // p5 to p8 and go on with p1.
    for (int step = 0; step <= 9; ++step) {
        expected.push_back("p" + std::to_string((start + step) % 8 + 1));
    }
    std::vector<std::string> played{fake->started.back().name};
    EXPECT_FALSE(fake->started.back().loop);
    for (int step = 1; step <= 9; ++step) {
        // Nothing moves before the track has ended.
        music->Update(0.02f);
        ASSERT_TRUE(NamesStarted().empty());
        // The callback only reports the end; the next track appears after the following Update.
        ASSERT_TRUE(fake->FinishLatest());
        music->Update(0.02f);
        const std::vector<std::string> next = NamesStarted();
        ASSERT_EQ(1u, next.size());
        played.push_back(next[0]);
    }
    EXPECT_EQ(expected, played);
    EXPECT_FALSE(music->IsPaused());
}

TEST_F(MusicManagerTest, APoolOfThreeTracksStartsWithinItsOwnTracks)
{
    ServePlaylist(3);
    MakeManager();
    music->PlayTrack(0, 0, true);
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // The random start is drawn from six tracks, or from the whole pool when it is smaller, so
        // here from three.
        const int start = SeedPoolStart(seed, 3);
        music->PlayTrack(5, 2, true);
        ASSERT_EQ(start, music->GetPoolIndex()) << seed;
        EXPECT_EQ("p" + std::to_string(start + 1), fake->started.back().name);
    }
    const int index = music->GetPoolIndex();
    ASSERT_TRUE(fake->FinishLatest());
    music->Update(0.02f);
    // The step wraps at the pool's own size: after index 2 comes (2 + 1) % 3 = 0, which is p1.
    EXPECT_EQ("p" + std::to_string((index + 1) % 3 + 1), fake->started.back().name);
}

TEST_F(MusicManagerTest, ANamedTrackStopsOnlyTheCurrentSlotAndEndsThePool)
{
    ServePlaylist(8);
    MakeManager();
    music->PlayNamed("audio/first.ogg", 4, true);
    EXPECT_EQ(0, music->GetSlot());
    // Unlike PlayTrack, a named first start keeps the mode it was given.
    EXPECT_EQ(4, music->GetMode());
    music->PlayTrack(5, 3, false);
    fake->TakeCalls();
    const std::size_t before = fake->started.size();
    music->PlayNamed("audio/jingle.ogg", 1, false);
    EXPECT_EQ(2, music->GetSlot());
    EXPECT_FALSE(music->IsShuffling());
    const std::vector<std::string> calls = fake->TakeCalls();
    // One stop and one play: the slot that was playing is stopped and the others are not touched.
    ASSERT_EQ(2u, calls.size());
    // The pool began at a random track, so only the start of the text is compared.
    EXPECT_EQ(0u, calls[0].rfind("stop p", 0));
    EXPECT_EQ("play audio/jingle.ogg once", calls[1]);
    // The pool's track ending now changes nothing.
    fake->started[before - 1].callBack = nullptr;
    music->Update(0.02f);
    EXPECT_EQ(before + 1, fake->started.size());
}

TEST_F(MusicManagerTest, PauseFollowsTheCurrentSlotAndVolumeGoesToTheMusicGroup)
{
    ServePlaylist(8);
    MakeManager();
    // With no slot in use this changes the flag only, which is why the recorded calls below begin
    // with the play.
    music->SetPaused(false);
    EXPECT_FALSE(music->IsPaused());
    music->SetPaused(true);
    EXPECT_TRUE(music->IsPaused());
    music->PlayTrack(4, 0, true);
    music->SetPaused(true);
    music->SetPaused(false);
    music->SetVolume(0.5f);
    EXPECT_EQ((std::vector<std::string>{"play f4 loop", "pause f4", "resume f4", "volume 1002 0.500000"}),
        fake->TakeCalls());
    music->StopMusic();
    // Stopping returns to the paused state and empties the slot.
    EXPECT_TRUE(music->IsPaused());
    EXPECT_EQ(nullptr, music->GetSlotInstance(0));
    EXPECT_EQ((std::vector<std::string>{"stop f4"}), fake->TakeCalls());
}

TEST_F(MusicManagerTest, ACompletionFromTheSoundThreadIsSeenByTheMainThread)
{
    ServePlaylist(8);
    MakeManager();
    music->PlayTrack(0, 0, true);
    music->PlayTrack(5, 3, false);
    const std::size_t before = fake->started.size();
    // A copy, because the main thread may add to the list and move its entries while the other
    // thread is still reading this one.
    FakeMusicOutput::Started current = fake->started.back();
    ASSERT_NE(nullptr, current.callBack);
    std::thread soundThread([&current] { current.callBack->OnDonePlaying(current.instance); });
    // The main thread's ticks meanwhile, until the next track starts.
    const auto deadline = std::chrono::steady_clock::now() + VeltTest::kHangDeadline;
    // The deadline turns a lost signal into a failed count below instead of an endless loop.
    while (fake->started.size() == before && std::chrono::steady_clock::now() < deadline) {
        music->Update(0.02f);
        std::this_thread::yield();
    }
    // The thread refers to a local variable, so it has to end before the test does.
    soundThread.join();
    EXPECT_EQ(before + 1, fake->started.size());
}

TEST_F(MusicManagerTest, ItsTaskTicksThePoolOnThePlatformsTaskList)
{
    ServePlaylist(8);
    MakeManager();
    music->PlayTrack(0, 0, true);
    music->PlayTrack(5, 3, false);
    const std::size_t before = fake->started.size();
    ASSERT_TRUE(fake->FinishLatest());
    // The task runs by the platform's clock, so the test moves that forward before running the
    // list; Update is not called directly here.
    data->now += 40;
    platform->GetTaskList()->Run(0);
    EXPECT_EQ(before + 1, fake->started.size());
    music.reset();
    // With the manager gone, running the list once more checks that its task no longer reaches it.
    data->now += 40;
    platform->GetTaskList()->Run(0);
}

} // namespace
