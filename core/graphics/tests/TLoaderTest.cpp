#include "LoaderFixture.h"

#include "core/foundation/TFatalProblem.h"
#include "core/foundation/TThread.h"
#include "core/graphics/TDxTextureData.h"
#include "testing/StderrCapture.h"
#include "testing/TestDeadline.h"

#include <chrono>
#include <future>
#include <new>
#include <thread>

using namespace Velt;

namespace {

using Names = std::vector<std::string>;

// Holds the renderer mutex like a draw block of the main thread.
class DrawBlock {
public:
    explicit DrawBlock(TRenderer& renderer) : m_mutex(renderer.GetMutex())
    {
        m_mutex.Lock(TMutex::kWaitForever);
    }
    ~DrawBlock() { m_mutex.Unlock(); }

private:
    TMutex& m_mutex;
};

// A load that makes device textures: it needs the renderer mutex.
void UseDevice()
{
    TMutex& mutex = TRenderer::GetInstance()->GetMutex();
    mutex.Lock(TMutex::kWaitForever);
    mutex.Unlock();
}

// A load that runs out of memory fails without taking the loader thread (or the process)
// with it: the shortage is handed on as the run's fatal problem, and the next job runs.
TEST_F(LoaderTest, AJobShortOfMemoryFailsAndTheNextRuns)
{
    TFatalProblem::Forget();
    VeltTest::StderrCapture errors;
    auto shortOfMemory = MakeAsset("short of memory");
    shortOfMemory->during = [] { throw std::bad_alloc(); };
    auto next = MakeAsset("next");
    loader->QueueJob(shortOfMemory, false);
    loader->QueueJob(next, false);
    RunThrough("marker");

    EXPECT_EQ((Names{"short of memory", "next", "marker"}), journal.Get());
    EXPECT_EQ(TAsset::kLoadFailed, shortOfMemory->GetLoadState());
    EXPECT_EQ(TAsset::kLoaded, next->GetLoadState());
    EXPECT_TRUE(TFatalProblem::HasOccurred());
    const std::vector<std::string> lines = errors.Lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(0u, lines[0].find("not enough memory to load an asset (")) << lines[0];
    TFatalProblem::Forget();
}

TEST_F(LoaderTest, JobsRunInTheOrderTheyCameAndEndLoadedOrFailed)
{
    auto first = MakeAsset("first");
    auto failing = MakeAsset("failing");
    failing->result = false;
    auto third = MakeAsset("third");
    auto base = std::make_shared<TAsset>();
    auto alreadyLoaded = MakeAsset("already loaded");
    alreadyLoaded->SetLoadState(TAsset::kLoaded);
    auto alreadyFailed = MakeAsset("already failed");
    alreadyFailed->SetLoadState(TAsset::kLoadFailed);

    for (const std::shared_ptr<TAsset>& job :
        std::vector<std::shared_ptr<TAsset>>{first, failing, third, base, alreadyLoaded, alreadyFailed}) {
        loader->QueueJob(job, false);
    }
    RunThrough("marker");

    EXPECT_EQ((Names{"first", "failing", "third", "marker"}), journal.Get());
    EXPECT_EQ(TAsset::kLoaded, first->GetLoadState());
    EXPECT_EQ(TAsset::kLoadFailed, failing->GetLoadState());
    EXPECT_EQ(TAsset::kLoaded, third->GetLoadState());
    EXPECT_EQ(TAsset::kLoadFailed, base->GetLoadState());
    EXPECT_EQ(TAsset::kLoaded, alreadyLoaded->GetLoadState());
    EXPECT_EQ(TAsset::kLoadFailed, alreadyFailed->GetLoadState());
}

// The main thread waits inside a draw block while the loader runs a job that needs the
// renderer mutex: the wait hands the mutex over, the job ends, and the waited-for job
// runs next, ahead of the queue, and only once.
TEST_F(LoaderTest, WaitedForJobJumpsTheQueueOnceWithoutDeadlock)
{
    auto slow = MakeAsset("slow");
    slow->during = UseDevice;
    auto b = MakeAsset("b");
    auto c = MakeAsset("c");
    auto d = MakeAsset("d");
    {
        DrawBlock frame(renderer);
        loader->QueueJob(slow, false);
        slow->started.Acquire();
        loader->QueueJob(b, false);
        loader->QueueJob(c, false);
        loader->QueueJob(d, false);

        c->LoadAndWait();
        EXPECT_EQ(TAsset::kLoaded, c->GetLoadState());
    }
    RunThrough("marker");
    EXPECT_EQ((Names{"slow", "c", "b", "d", "marker"}), journal.Get());
}

TEST_F(LoaderTest, WaitingForTheJobInProgressOnlyWaits)
{
    auto slow = MakeAsset("slow");
    slow->during = UseDevice;
    auto queued = MakeAsset("queued");
    {
        DrawBlock frame(renderer);
        loader->QueueJob(slow, false);
        slow->started.Acquire();
        loader->QueueJob(queued, false);
        loader->QueueJob(slow, true);
        EXPECT_EQ(TAsset::kLoaded, slow->GetLoadState());
    }
    RunThrough("marker");
    EXPECT_EQ((Names{"slow", "queued", "marker"}), journal.Get());
}

// The waiting thread looks at its asset again as soon as a job ends, not only after its
// longest pause between looks, set here far beyond any test's run: a waiter that sat the
// pause out would still wait at the hang deadline.
TEST_F(LoaderTest, AWaitEndsWhenTheJobEndsWithoutWaitingOutThePause)
{
    loader->SetLongestWaitBetweenLooks(std::chrono::hours(24));
    auto gated = MakeAsset("gated");
    gated->gatedRuns = 1;
    std::thread opener([&gated] {
        gated->started.Acquire();
        gated->gate.Release();
    });
    std::promise<void> waited;
    std::future<void> waitEnded = waited.get_future();
    std::thread waiter([this, &gated, &waited] {
        loader->QueueJob(gated, true);
        waited.set_value();
    });
    const bool ended = waitEnded.wait_for(VeltTest::kHangDeadline) == std::future_status::ready;
    EXPECT_TRUE(ended) << "the wait sat out its pause after the job ended";
    if (!ended) {
        // Another job's end wakes the waiter, which then finds its asset loaded.
        loader->SetLongestWaitBetweenLooks(std::chrono::milliseconds(5));
        RunThrough("waker");
    }
    waiter.join();
    opener.join();
    EXPECT_EQ(TAsset::kLoaded, gated->GetLoadState());
}

TEST_F(LoaderTest, WaitingForALoadedAssetLoadsItAgain)
{
    auto asset = MakeAsset("asset");
    asset->LoadAndWait();
    EXPECT_EQ(TAsset::kLoaded, asset->GetLoadState());
    asset->LoadAndWait();
    EXPECT_EQ(TAsset::kLoaded, asset->GetLoadState());
    EXPECT_EQ((Names{"asset", "asset"}), journal.Get());
}

TEST_F(LoaderTest, WithoutADeviceAWaitReturnsAtOnce)
{
    auto blocker = MakeAsset("blocker");
    blocker->gatedRuns = 1;
    loader->QueueJob(blocker, false);
    blocker->started.Acquire();

    renderer.GetBackEnd().SetDevice(nullptr);
    auto waited = MakeAsset("waited");
    waited->LoadAndWait();
    EXPECT_EQ(TAsset::kNotLoaded, waited->GetLoadState());

    blocker->gate.Release();
    waited->processed.Acquire(); // still urgent: it runs next
}

TEST_F(LoaderTest, WaitingOnTheLoaderThreadNeitherQueuesNorWaits)
{
    auto inner = MakeAsset("inner");
    auto outer = MakeAsset("outer");
    outer->during = [&] { inner->LoadAndWait(); };
    loader->QueueJob(outer, false);
    RunThrough("marker");
    EXPECT_EQ((Names{"outer", "marker"}), journal.Get());
    EXPECT_EQ(TAsset::kNotLoaded, inner->GetLoadState());
}

TEST_F(LoaderTest, JobFinishedDuringAPauseIsQueuedAgain)
{
    auto job = MakeAsset("job");
    job->gatedRuns = 1;
    loader->QueueJob(job, false);
    job->started.Acquire();

    // The pause is held by another thread, which resumes on request.
    TVgSemaphore paused;
    TVgSemaphore resume;
    std::thread renderThread([&] {
        loader->Pause();
        paused.Release();
        resume.Acquire();
        loader->Resume();
    });
    while (loader->IsRunning()) {
        std::this_thread::yield();
    }
    job->gate.Release();
    job->processed.Acquire();
    paused.Acquire(); // the pause holds the processing lock: the job has ended
    EXPECT_EQ(TAsset::kNotLoaded, job->GetLoadState());
    EXPECT_EQ(Names{"job"}, journal.Get());

    // A job queued during the pause wakes the loader, which waits for the resume.
    auto next = MakeAsset("next");
    loader->QueueJob(next, false);
    resume.Release();
    renderThread.join();
    EXPECT_TRUE(loader->IsRunning());

    // The wake-up of "next" runs the queue's front: the job that was put back.
    job->processed.Acquire();
    auto later = MakeAsset("later");
    loader->QueueJob(later, false);
    next->processed.Acquire();
    EXPECT_EQ((Names{"job", "job", "next"}), journal.Get());
    EXPECT_EQ(TAsset::kLoaded, job->GetLoadState());
}

TEST_F(LoaderTest, DiscardedWorkIsRedoneAndTheNextQueuedJobEndsTheDiscard)
{
    TDxTextureData data;
    ASSERT_TRUE(data.Allocate(2, 2, false));
    const uint32_t pixels[4] = {1, 2, 3, 4};
    bool uploaded = true;

    auto job = MakeAsset("job");
    job->gatedRuns = 1;
    job->during = [&] { uploaded = data.Upload(2, 2, pixels); };
    loader->QueueJob(job, false);
    job->started.Acquire();
    loader->SetDiscard();
    job->gate.Release();
    job->processed.Acquire();
    WaitForIdleLoader();

    EXPECT_FALSE(uploaded) << "device work on the loader thread is refused while discarding";
    EXPECT_TRUE(data.Upload(2, 2, pixels)) << "the main thread is not affected";
    EXPECT_EQ(TAsset::kNotLoaded, job->GetLoadState());
    EXPECT_TRUE(loader->IsDiscarding());

    auto next = MakeAsset("next");
    loader->QueueJob(next, false);
    EXPECT_FALSE(loader->IsDiscarding());
    job->processed.Acquire();
    WaitForIdleLoader();
    EXPECT_TRUE(uploaded);
    EXPECT_EQ(TAsset::kLoaded, job->GetLoadState());
}

TEST_F(LoaderTest, FinishedJobsAreReleasedOnTheMainThreadOnly)
{
    std::atomic<std::thread::id> destroyedOn{};
    std::thread::id loaderThread;
    {
        auto job = MakeAsset("job");
        job->destroyedOn = &destroyedOn;
        loader->QueueJob(job, false);
    }
    auto marker = MakeAsset("marker");
    marker->during = [&] {
        loaderThread = std::this_thread::get_id();
        loader->ReleaseFinishedJobs(); // does nothing on the loader thread
    };
    loader->QueueJob(marker, false);
    marker->processed.Acquire();
    EXPECT_EQ(std::thread::id(), destroyedOn.load()) << "the finished list keeps the job alive";

    manager->ReleaseFinishedLoads();
    EXPECT_EQ(std::this_thread::get_id(), destroyedOn.load());
    EXPECT_NE(loaderThread, destroyedOn.load());
}

TEST_F(LoaderTest, DeferredReleaseWaitsForTheMainThread)
{
    std::atomic<std::thread::id> destroyedOn{};
    auto asset = MakeAsset("asset");
    asset->destroyedOn = &destroyedOn;
    manager->DeferRelease(asset);
    manager->DeferRelease(nullptr);
    asset.reset();
    EXPECT_EQ(std::thread::id(), destroyedOn.load());
    manager->ReleaseFinishedLoads();
    EXPECT_EQ(std::this_thread::get_id(), destroyedOn.load());
}

TEST_F(LoaderTest, StopWakesTheLoaderWhichTakesNoFurtherJob)
{
    auto running = MakeAsset("running");
    running->gatedRuns = 1;
    auto waiting = MakeAsset("waiting");
    loader->QueueJob(running, false);
    running->started.Acquire();
    loader->QueueJob(waiting, false);
    loader->RequestStop();
    running->gate.Release();
    loader->Stop();
    EXPECT_EQ(Names{"running"}, journal.Get());
    EXPECT_EQ(TAsset::kNotLoaded, waiting->GetLoadState());
}

TEST(Loader, StopEndsALoaderAsleepOnItsSignal)
{
    TLoader loader;
    EXPECT_EQ(&loader, TLoader::GetInstance());
    loader.Stop();
    loader.Stop();
}

TEST(Loader, InstanceIsClearedOnDestruction)
{
    {
        TLoader loader;
    }
    EXPECT_EQ(nullptr, TLoader::GetInstance());
}

} // namespace
