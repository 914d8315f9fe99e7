/*
 * Exercises the sound manager together with its instances: volumes and pauses by group or for all,
 * stopping, and the queue that carries callback events to the ticking thread. All but the last two
 * tests run without the sound thread, so the test decides when a service pass runs, moves time
 * with AdvanceTime and then looks at the virtual device's voices or at the queue. A service pass
 * fills buffers and drops stopped instances from the set; DispatchEvents and every second Tick
 * hand out events that are due. The last two tests use the real thread.
 */
#include "SoundTestSupport.h"
#include "testing/TestDeadline.h"

#include "core/foundation/TSettings.h"
#include "core/sound/TSound.h"
#include "core/sound/TSoundCallBack.h"
#include "core/sound/TSoundEvent.h"
#include "core/sound/TSoundInstance.h"
#include "core/sound/TSoundSpooler.h"

#include <thread>

using namespace Velt;
using namespace SoundTest;

namespace {

// Records what it is told, and on which thread.
class RecordingCallBack : public TSoundCallBack {
public:
    void OnSoundEvent(const std::shared_ptr<TSoundInstance>& instance, int event) override
    {
        events.push_back(event);
        // Keeps a bare pointer for comparison, so the record does not hold the instance alive.
        instances.push_back(instance.get());
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<int> events;
    std::vector<TSoundInstance*> instances;
    std::vector<std::thread::id> threads;
};

// Offers a 100 ms sound, which one service pass writes completely, and a 3 s one that outlasts the
// time the tests let pass.
class TSoundManagerTest : public SoundAssetFixture {
protected:
    TSoundManagerTest()
    {
        AddFile("short.ogg", SineOgg(4410));  // 100 ms
        AddFile("long.ogg", SineOgg(132300)); // 3 s
    }

    // Starts an instance and keeps its sound in m_sounds. An instance does not keep its sound
    // alive for good, so without this the sound could be gone while a test still uses the
    // instance.
    std::shared_ptr<TSoundInstance> Play(const char* name, bool loop = false)
    {
        std::shared_ptr<TSound> sound = TSound::Get(name, true);
        m_sounds.push_back(sound);
        return sound->Play(loop, 0.0f);
    }

    // A snapshot of the device's voices, which the tests index by the order in which they started
    // their instances.
    std::vector<TSoundMixer::TVoiceState> Voices() const { return device->GetVoiceStates(); }

private:
    std::vector<std::shared_ptr<TSound>> m_sounds;
};

TEST_F(TSoundManagerTest, EverySecondTickDeliversTheQueuedEvents)
{
    RecordingCallBack callBack;
    const std::shared_ptr<TSoundInstance> instance = Play("long");
    const bool delivers[] = {false, true, false, true};
    for (int tick = 0; tick < 4; ++tick) {
        // Queued only when nothing is waiting: the event queued before tick 1 goes out on tick 2,
        // a new one is queued before tick 3 and goes out on tick 4.
        if (manager->GetQueuedEventCount() == 0) {
            manager->QueueEvent(TSoundEvent{instance, &callBack, 0});
        }
        // Cleared before each tick, so the size below counts that tick's deliveries. After the
        // loop the event from tick 4 is what remains.
        callBack.events.clear();
        manager->Tick();
        EXPECT_EQ(delivers[tick] ? 1u : 0u, callBack.events.size()) << "tick " << tick + 1;
    }
    EXPECT_EQ(TSoundCallBack::kSourceFinished, callBack.events.at(0));
}

TEST_F(TSoundManagerTest, GroupVolumesScaleTheMasterVolumeAtOnceAndForNewInstances)
{
    manager->SetMasterVolume(0.8f);
    // Group 7 has been given no volume and -1 names no single group, so both report the master
    // volume.
    EXPECT_FLOAT_EQ(0.8f, manager->GetGroupVolume(7));
    EXPECT_FLOAT_EQ(0.8f, manager->GetGroupVolume(-1));
    const std::shared_ptr<TSoundInstance> music = Play("long?group=1");
    const std::shared_ptr<TSoundInstance> effect = Play("long");
    const long master = TSoundSpooler::GainToAttenuation(0.8f);
    EXPECT_EQ(master, Voices()[0].volume);

    // Group and master multiply: 0.5 * 0.8 = 0.4, and a gain of 0.4 becomes (0.4 - 1) * 5000 =
    // -3000. The voice changes during this call, before any service pass.
    manager->SetGroupVolume(1, 0.5f);
    EXPECT_FLOAT_EQ(0.4f, manager->GetGroupVolume(1));
    EXPECT_FLOAT_EQ(0.8f, manager->GetGroupVolume(-1));
    EXPECT_EQ(-3000, Voices()[0].volume);
    EXPECT_EQ(master, Voices()[1].volume);

    // An instance started later takes on the group's volume at its start, and the service pass
    // after it must not set the voices back to the plain master volume.
    const std::shared_ptr<TSoundInstance> more = Play("long?group=1&inmemory");
    EXPECT_EQ(-3000, Voices()[2].volume);
    manager->ServiceSounds();
    EXPECT_EQ(-3000, Voices()[0].volume);
    EXPECT_EQ(master, Voices()[1].volume);
}

TEST_F(TSoundManagerTest, PausingAllPausesEveryInstanceOnceAndNewOnesStartPaused)
{
    const std::shared_ptr<TSoundInstance> instance = Play("long");
    manager->ServiceSounds();
    ASSERT_TRUE(Voices()[0].playing);

    // Pausing twice must count as one pause: the single PauseAll(false) further down is enough to
    // resume.
    manager->PauseAll(true);
    manager->PauseAll(true);
    EXPECT_TRUE(instance->IsSystemPaused());
    EXPECT_FALSE(Voices()[0].playing);
    // The instance clock stops with the pause, so 500 ms of engine time leave it where it was.
    const std::uint32_t pausedAt = instance->GetClock()->GetTime();
    AdvanceTime(500);
    EXPECT_EQ(pausedAt, instance->GetClock()->GetTime());

    // Started during the pause, so it must stay silent even after a service pass, which would
    // otherwise begin its playback.
    const std::shared_ptr<TSoundInstance> late = Play("short");
    EXPECT_TRUE(late->IsSystemPaused());
    manager->ServiceSounds();
    EXPECT_FALSE(Voices()[1].playing);

    manager->PauseAll(false);
    manager->ServiceSounds();
    EXPECT_TRUE(Voices()[0].playing);
    EXPECT_FALSE(instance->IsSystemPaused());
    AdvanceTime(100);
    // The clock goes on from where it stopped: the 500 ms are left out and just the 100 ms since
    // resuming count.
    EXPECT_EQ(pausedAt + 100, instance->GetClock()->GetTime());
}

TEST_F(TSoundManagerTest, AUserPauseHoldsThroughASystemPauseWhileTheClockFollowsTheSystem)
{
    const std::shared_ptr<TSoundInstance> instance = Play("long");
    manager->ServiceSounds();
    // Without a fade the pause takes hold inside the call, on the voice and on the clock alike.
    instance->SetPaused(true, 0.0f);
    EXPECT_FALSE(Voices()[0].playing);
    const std::uint32_t t = instance->GetClock()->GetTime();
    AdvanceTime(100);
    EXPECT_EQ(t, instance->GetClock()->GetTime());

    // The user pause and the system pause are separate states. Ending the system pause sets the
    // clock running again but leaves the voice silent, so from here the clock advances although
    // nothing is heard.
    manager->PauseAll(true);
    manager->PauseAll(false);
    EXPECT_FALSE(Voices()[0].playing) << "the user pause holds";
    AdvanceTime(100);
    EXPECT_EQ(t + 100, instance->GetClock()->GetTime()) << "the clock follows the system pause";

    // Lifting the user pause restarts the voice in the call itself, with no service pass in
    // between.
    instance->SetPaused(false, 0.0f);
    EXPECT_TRUE(Voices()[0].playing);
}

TEST_F(TSoundManagerTest, AStoppedInstanceStaysStoppedAndLeavesTheSetWhileStillHeld)
{
    const std::shared_ptr<TSoundInstance> instance = Play("long", true);
    manager->ServiceSounds();
    instance->Stop(0.0f);
    // Neither resuming nor pausing changes a stopped instance: the voice stays silent and
    // IsStopped stays true.
    instance->SetPaused(false, 0.0f);
    EXPECT_FALSE(Voices()[0].playing);
    instance->SetPaused(true, 0.0f);
    EXPECT_TRUE(instance->IsStopped());
    // Stop leaves the instance in the manager's set, and the next service pass takes it out. The
    // use count of 1 then shows that the test holds the last reference.
    EXPECT_EQ(1u, manager->GetInstanceCount());
    manager->ServiceSounds();
    EXPECT_EQ(0u, manager->GetInstanceCount());
    EXPECT_EQ(1, instance.use_count());
}

TEST_F(TSoundManagerTest, StoppingAGroupStopsOnlyItsInstances)
{
    const std::shared_ptr<TSoundInstance> music = Play("long?group=1", true);
    const std::shared_ptr<TSoundInstance> effect = Play("long");
    // Unlike Stop on an instance, this also takes the instances out of the set at once, so the
    // count falls without a service pass.
    manager->StopGroup(1);
    EXPECT_TRUE(music->IsStopped());
    EXPECT_FALSE(effect->IsStopped());
    EXPECT_EQ(1u, manager->GetInstanceCount());
    // -1 addresses all groups, so it also reaches the effect, which was started without one.
    manager->StopGroup(-1);
    EXPECT_EQ(0u, manager->GetInstanceCount());
}

TEST_F(TSoundManagerTest, TheDoneEventWaitsForTheInstanceClockToReachTheSoundLength)
{
    RecordingCallBack callBack;
    const std::shared_ptr<TSoundInstance> instance = Play("short");
    manager->ServiceSounds(); // the whole sound is written
    // The data is already written when the callback is set, so setting it has to queue the done
    // event itself; no later fill would.
    instance->SetCallBack(&callBack);
    EXPECT_EQ(1u, manager->GetQueuedEventCount());
    // Written is not yet heard: the event stays queued at 99 ms and goes out at 100 ms, the length
    // of 4410 frames at 44100 Hz.
    AdvanceTime(99);
    manager->DispatchEvents();
    EXPECT_TRUE(callBack.events.empty());
    EXPECT_EQ(1u, manager->GetQueuedEventCount());
    AdvanceTime(1);
    manager->DispatchEvents();
    EXPECT_EQ(std::vector<int>{TSoundCallBack::kDonePlaying}, callBack.events);
    EXPECT_EQ(std::vector<TSoundInstance*>{instance.get()}, callBack.instances);
    EXPECT_EQ(0u, manager->GetQueuedEventCount());
}

TEST_F(TSoundManagerTest, AFillThatWritesTheLastDataQueuesTheDoneEvent)
{
    RecordingCallBack callBack;
    const std::shared_ptr<TSoundInstance> instance = Play("short");
    // Here the callback is set before any data is written, so nothing is queued until the service
    // pass writes the last of it.
    instance->SetCallBack(&callBack);
    EXPECT_EQ(0u, manager->GetQueuedEventCount());
    manager->ServiceSounds();
    EXPECT_EQ(1u, manager->GetQueuedEventCount());
    AdvanceTime(100);
    manager->DispatchEvents();
    EXPECT_EQ(std::vector<int>{TSoundCallBack::kDonePlaying}, callBack.events);
}

TEST_F(TSoundManagerTest, EventsOfAGoneCallBackOrAGoneSoundAreDroppedWithoutACall)
{
    auto callBack = std::make_unique<RecordingCallBack>();
    const std::shared_ptr<TSoundInstance> instance = Play("short");
    manager->ServiceSounds();
    instance->SetCallBack(callBack.get());
    // Destroying the callback clears it from the instance and from the queued event, so the
    // dispatch has nothing left to call.
    callBack.reset();
    EXPECT_EQ(nullptr, instance->GetCallBack());
    EXPECT_LE(1u, manager->GetQueuedEventCount()) << "the event stays queued, without its callback";
    // 200 ms is past the sound's 100 ms, so the clock is not what holds the event back.
    AdvanceTime(200);
    manager->DispatchEvents();
    EXPECT_EQ(0u, manager->GetQueuedEventCount());

    SetSetting("warnondeadsound", "1");
    RecordingCallBack kept;
    // Fetched directly and not through the fixture's Play, which would keep the sound in m_sounds
    // and stop it from going away.
    std::shared_ptr<TSound> sound = TSound::Get("short?group=5", true);
    const std::shared_ptr<TSoundInstance> orphan = sound->Play(false, 0.0f);
    manager->ServiceSounds(); // the spooler has left the sound
    manager->QueueEvent(TSoundEvent{orphan, &kept, 0});
    sound.reset();
    assets->ReleaseFinishedLoads();
    ASSERT_EQ(nullptr, orphan->GetSound());
    manager->DispatchEvents();
    EXPECT_TRUE(kept.events.empty());
    EXPECT_EQ(0u, manager->GetQueuedEventCount());
    SetSetting("warnondeadsound", "0");
}

TEST_F(TSoundManagerTest, WithWarnOnDeadSoundAnInstanceWhoseSoundIsGoneIsKilled)
{
    SetSetting("warnondeadsound", "1");
    std::shared_ptr<TSound> music = TSound::Get("short?group=1", true);
    std::shared_ptr<TSound> effect = TSound::Get("long", true);
    const std::shared_ptr<TSoundInstance> looping = music->Play(true, 0.0f);
    const std::shared_ptr<TSoundInstance> oneShot = effect->Play(false, 0.0f);
    EXPECT_EQ(1, looping->GetGroup());
    music.reset();
    effect.reset();
    assets->ReleaseFinishedLoads();
    // The spooler's queue still holds the sounds; a one-shot of group 0 is never tested.
    EXPECT_FALSE(looping->IsDonePlaying());
    log.Take();
    // A one-pass read moves the spooler past the sound's data.
    std::vector<std::uint8_t> scratch(TSoundSpooler::kBufferSize);
    std::uint32_t written = 0;
    looping->GetSpooler().ReadData(std::uint32_t(scratch.size()), scratch.data(), written, false);
    // Asking is what triggers the kill: this call notices the missing sound, logs the message and
    // stops the instance, so it has to come before the IsStopped check.
    EXPECT_TRUE(looping->IsDonePlaying());
    EXPECT_TRUE(looping->IsStopped());
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("::IsDonePlaying() notices no owner - calls Kill."));
    EXPECT_NE(std::string::npos, lines[0].find(":short.ogg]"));
    EXPECT_FALSE(oneShot->IsDonePlaying());
    SetSetting("warnondeadsound", "0");
}

// With the real sound thread and no output device: the sound ends after its length on the
// thread, and its callback comes on the thread that ticks.
class TSoundManagerThreadTest : public SoundFixture {
protected:
    // No output device, but the real thread, so the end of a sound depends on time alone.
    TSoundManagerThreadTest() : SoundFixture(false, true) {}
};

TEST_F(TSoundManagerThreadTest, CallbacksArriveOnTheTickingThread)
{
    // Declared before the file that is built on them, so the bytes are destroyed after it.
    std::vector<std::uint8_t> bytes = SineOgg(4410);
    VeltTest::ScopedMemoryFile file("threaded.ogg", bytes.data(), bytes.size());
    // This fixture has no asset manager, so the sound is built by hand: Process runs here and its
    // result decides the load state.
    auto sound = std::make_shared<TSound>("threaded.ogg", 0, false);
    sound->SetLoadState(sound->Process() ? TAsset::kLoaded : TAsset::kLoadFailed);
    RecordingCallBack callBack;
    std::shared_ptr<TSoundInstance> instance = sound->Play(false, 0.0f);
    ASSERT_NE(nullptr, instance);
    instance->SetCallBack(&callBack);
    // Moves engine time past the 100 ms length in one step. It stands still after that, so the
    // loops below are bounded by the steady clock instead.
    AdvanceTime(150);

    const auto deadline = std::chrono::steady_clock::now() + VeltTest::kHangDeadline;
    // How many ticks it takes is open: the sound thread runs at its own pace, and every second
    // tick delivers.
    while (callBack.events.empty() && std::chrono::steady_clock::now() < deadline) {
        manager->Tick();
        std::this_thread::yield();
    }
    // An assertion, because threads[0] below needs an entry to exist.
    ASSERT_EQ(std::vector<int>{TSoundCallBack::kDonePlaying}, callBack.events);
    EXPECT_EQ(std::this_thread::get_id(), callBack.threads[0]);
    while (manager->GetInstanceCount() != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(0u, manager->GetInstanceCount()) << "the finished instance left the set on the sound thread";
}

// Makes control calls in changing combinations while other threads run service passes. Two threads
// that took the same locks in opposite orders could block each other for good, so getting to the
// end is the result.
TEST_F(TSoundManagerThreadTest, ControlCallsAndServicePassesTakeTheLocksInOneOrder)
{
    std::vector<std::uint8_t> bytes = SineOgg(4410);
    VeltTest::ScopedMemoryFile file("busy.ogg", bytes.data(), bytes.size());
    auto sound = std::make_shared<TSound>("busy.ogg", 2, true);
    sound->SetLoadState(sound->Process() ? TAsset::kLoaded : TAsset::kLoadFailed);
    RecordingCallBack callBack;
    std::atomic<bool> stop{false};
    // Adds passes without a pause between them to those of the manager's own thread, which sleeps
    // 30 ms before each, so that calls and passes collide far more often.
    std::thread service([&] {
        while (!stop.load()) {
            manager->ServiceSounds();
        }
    });
    // Looping, the system pause and the stop fade follow the remainders by 2, 3 and 4, so their
    // combinations repeat every 12 rounds and 200 rounds go through them many times.
    for (int round = 0; round < 200; ++round) {
        std::shared_ptr<TSoundInstance> instance = sound->Play(round % 2 == 0, 0.0f);
        instance->SetCallBack(&callBack);
        instance->SetPaused(true, 0.1f);
        manager->SetGroupVolume(2, 0.5f);
        instance->SetPaused(false, 0.0f);
        manager->PauseAll(round % 3 == 0);
        // 60 ms outlast the 50 ms stop fade of the round before, so a fade can run out while the
        // next instance is being handled.
        AdvanceTime(60);
        instance->Stop(round % 4 == 0 ? 0.0f : 0.05f);
        manager->DispatchEvents();
    }
    manager->PauseAll(false);
    // The extra thread is joined before the locals it refers to go away, and the last dispatch
    // runs while callBack still exists.
    stop = true;
    service.join();
    manager->StopGroup(-1);
    manager->DispatchEvents();
    SUCCEED();
}

} // namespace
