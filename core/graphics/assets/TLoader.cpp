#include "core/graphics/assets/TLoader.h"

#include "core/foundation/TFatalProblem.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/TMutexUnlocker.h"
#include "core/graphics/RendererAccess.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/assets/TAsset.h"
#include "core/graphics/assets/TAssetManager.h"

#include <algorithm>
#include <chrono>
#include <new>

namespace Velt {

namespace {

std::atomic<TLoader*> s_loaderInstance{nullptr};

constexpr int kBelowNormalPriority = -1;

// A load that runs out of memory fails, and the shortage is handed to the main thread, which
// ends the run: an exception leaving the loader thread would end the process without a word.
bool ProcessReportingShortage(TAsset& job)
{
    try {
        return job.Process();
    } catch (const std::bad_alloc&) {
        TFatalProblem::ReportMemoryShortage("load an asset (%s)", job.GetClassName());
        return false;
    }
}

} // namespace

TLoader::TLoader()
{
    s_loaderInstance.store(this);
    Start(kBelowNormalPriority);
}

TLoader::~TLoader()
{
    Stop();
    TLoader* self = this;
    s_loaderInstance.compare_exchange_strong(self, nullptr);
    std::vector<std::shared_ptr<TAsset>> dropped;
    {
        TMutexLock lock(&m_queueLock, TMutex::kWaitForever);
        dropped.swap(m_finished);
        dropped.insert(dropped.end(), m_queue.begin(), m_queue.end());
        dropped.push_back(m_urgentJob);
        dropped.push_back(m_currentJob);
        m_queue.clear();
        m_urgentJob.reset();
        m_currentJob.reset();
    }
}

TLoader* TLoader::GetInstance()
{
    return s_loaderInstance.load();
}

void TLoader::RequestStop()
{
    TThread::RequestStop();
    m_jobSignal.Release();
}

bool TLoader::IsLoaderThread() const
{
    return m_threadId.load() == std::this_thread::get_id();
}

bool TLoader::IsDiscardingOnLoaderThread()
{
    TLoader* loader = GetInstance();
    return loader != nullptr && loader->IsDiscarding() && loader->IsLoaderThread();
}

void TLoader::Run(const std::atomic<bool>* stopRequested)
{
    m_threadNumber.store(GetCurrentThreadNumber());
    m_threadId.store(std::this_thread::get_id());
    RunJobs(stopRequested);
    // A later thread may be given the same identity.
    m_threadId.store(std::thread::id());
}

void TLoader::RunJobs(const std::atomic<bool>* stopRequested)
{
    while (!stopRequested->load()) {
        m_jobSignal.Acquire();
        if (stopRequested->load()) {
            return;
        }
        m_processingLock.Lock(TMutex::kWaitForever);
        ProcessNextJob();
        m_processingLock.Unlock();
    }
}

void TLoader::ProcessNextJob()
{
    std::shared_ptr<TAsset> job = TakeNextJob();
    if (job == nullptr) {
        return; // a spare wake-up
    }
    const bool loaded = (job->GetLoadState() == TAsset::kNotLoaded && ProcessReportingShortage(*job))
        || job->GetLoadState() == TAsset::kLoaded;
    FinishJob(std::move(job), loaded);
}

std::shared_ptr<TAsset> TLoader::TakeNextJob()
{
    TMutexLock lock(&m_queueLock, TMutex::kWaitForever);
    if (m_urgentJob != nullptr) {
        m_currentJob = std::move(m_urgentJob);
        m_urgentJob.reset();
    } else if (!m_queue.empty()) {
        m_currentJob = std::move(m_queue.front());
        m_queue.pop_front();
    } else {
        return nullptr;
    }
    return m_currentJob;
}

// The job is moved into a list under the queue lock, so the loader keeps no reference of
// its own that could turn out to be the last one once the main thread empties the list.
// Its end state is set under the same lock as the job stops being the job in progress: a
// thread that saw the state and at once asks to wait for the asset again (MakeUrgent) finds
// that it is not in progress and queues it, instead of waiting for a job that has ended.
void TLoader::FinishJob(std::shared_ptr<TAsset>&& job, bool loaded)
{
    {
        TMutexLock lock(&m_queueLock, TMutex::kWaitForever);
        m_currentJob.reset();
        if (m_discard.load() || !m_running.load()) {
            job->SetLoadState(TAsset::kNotLoaded);
            m_queue.push_back(std::move(job));
            return;
        }
        job->SetLoadState(loaded ? TAsset::kLoaded : TAsset::kLoadFailed);
        m_finished.push_back(std::move(job));
    }
    AnnounceJobEnd();
}

void TLoader::AnnounceJobEnd()
{
    {
        std::lock_guard<std::mutex> lock(m_endLock);
        ++m_endedCount;
    }
    m_jobEnded.notify_all();
}

std::uint64_t TLoader::GetEndedCount()
{
    std::lock_guard<std::mutex> lock(m_endLock);
    return m_endedCount;
}

void TLoader::WaitForJobEnd(std::uint64_t endedBefore)
{
    std::unique_lock<std::mutex> lock(m_endLock);
    m_jobEnded.wait_for(lock, m_longestWaitBetweenLooks.load(), [&] { return m_endedCount != endedBefore; });
}

void TLoader::QueueJob(std::shared_ptr<TAsset> asset, bool wait)
{
    if (asset == nullptr) {
        return;
    }
    if (!wait) {
        {
            TMutexLock lock(&m_queueLock, TMutex::kWaitForever);
            m_discard.store(false);
            m_queue.push_back(asset);
        }
        m_jobSignal.Release();
        return;
    }
    if (IsLoaderThread()) {
        return;
    }
    MakeUrgent(asset);
    m_jobSignal.Release();
    WaitForLoad(*asset);
}

void TLoader::MakeUrgent(const std::shared_ptr<TAsset>& asset)
{
    TMutexLock lock(&m_queueLock, TMutex::kWaitForever);
    m_discard.store(false);
    if (asset == m_currentJob) {
        return;
    }
    // A job left in the slot by an earlier wait that ended early keeps its place at the
    // front instead of being dropped unprocessed; its wake-up is still pending.
    if (m_urgentJob != nullptr && m_urgentJob != asset) {
        m_queue.push_front(std::move(m_urgentJob));
    }
    m_urgentJob = asset;
    auto queued = std::find(m_queue.begin(), m_queue.end(), asset);
    if (queued != m_queue.end()) {
        m_queue.erase(queued);
    }
}

// The renderer mutex is given up for the whole wait: the job's Process needs it to make
// device textures. The wait ends early when there is no usable device, at shutdown, and
// while the loader is paused (the pause holds the processing lock, usually on this very
// thread, so the job could not finish before the resume).
void TLoader::WaitForLoad(const TAsset& asset)
{
    TRenderer* renderer = FindRenderer();
    if (renderer == nullptr) {
        return;
    }
    TMutex& rendererMutex = renderer->GetMutex();
    TMutexUnlocker unlocker(rendererMutex);
    for (;;) {
        const std::uint64_t endedBefore = GetEndedCount();
        if (asset.GetLoadState() != TAsset::kNotLoaded || renderer->GetOption("gfxnull") == "1" || !IsRunning()) {
            break;
        }
        if (TAssetManager* manager = GetAssetManager()) {
            manager->ReleaseFinishedLoads();
        } else {
            ReleaseFinishedJobs();
        }
        if (asset.GetLoadState() != TAsset::kNotLoaded) {
            break;
        }
        WaitForJobEnd(endedBefore);
    }
    for (int i = 0; i < unlocker.GetCount(); ++i) {
        rendererMutex.Lock(TMutex::kWaitForever);
    }
}

void TLoader::ReleaseFinishedJobs()
{
    if (IsLoaderThread()) {
        return;
    }
    std::vector<std::shared_ptr<TAsset>> finished;
    {
        TMutexLock lock(&m_queueLock, TMutex::kWaitForever);
        finished.swap(m_finished);
    }
    // Dropped outside the lock: a destructor may hand further assets to the list.
}

void TLoader::AddToReleaseList(std::shared_ptr<TAsset> asset)
{
    TMutexLock lock(&m_queueLock, TMutex::kWaitForever);
    m_finished.push_back(std::move(asset));
}

void TLoader::Pause()
{
    {
        TMutexLock lock(&m_queueLock, TMutex::kWaitForever);
        if (!m_running.load()) {
            return;
        }
        m_running.store(false);
    }
    m_processingLock.Lock(TMutex::kWaitForever);
}

void TLoader::Resume()
{
    {
        TMutexLock lock(&m_queueLock, TMutex::kWaitForever);
        if (m_running.load()) {
            return;
        }
        m_running.store(true);
    }
    m_processingLock.Unlock();
}

void TLoader::SetDiscard()
{
    TMutexLock lock(&m_queueLock, TMutex::kWaitForever);
    m_discard.store(true);
}

} // namespace Velt
