#pragma once

#include "core/foundation/TMutex.h"
#include "core/foundation/TThread.h"
#include "core/foundation/TVgSemaphore.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Velt {

class TAsset;

// The engine's one background loading thread. It sleeps on a signal released once per
// queued job, takes the urgent job (the one a thread waits for) or else the oldest queued
// job, and runs its Process at below-normal priority, one job at a time. Finished jobs
// stay referenced until a thread other than the loader drops them (ReleaseFinishedJobs),
// so an asset whose last owner was the loader dies on the main thread, where the device
// lives. A job that runs out of memory (std::bad_alloc) fails, and the shortage is reported
// as the run's fatal problem (TFatalProblem) for the main thread to end the run.
//
// Around a device loss the renderer pauses the loader (running flag clear, processing lock
// held) and resumes it. A job that finishes while a pause is pending, or while the discard
// flag is set (a display-mode change or device reset made its device work worthless), is
// put back at the end of the queue with state 0; it runs again once the loader is woken
// by a later request.
//
// A waiting thread checks its asset at least every 5 ms (for a lost device, a pause or the
// shutdown; tests may set another pause) and at once whenever a job ends, so a short load is
// not waited for longer than it takes.
//
// Lock order: processing lock before queue lock. The loader takes the queue lock while it
// holds the processing lock; nobody takes the processing lock while holding the queue lock.
class TLoader : public TThread {
public:
    // Creates the locks and the signal, publishes the loader and starts its thread.
    TLoader();
    // Stops the thread, unpublishes the loader and drops every reference it holds.
    ~TLoader() override;

    // The one loader; null before it is made and after it is destroyed.
    static TLoader* GetInstance();

    // Stops the thread and wakes it when it sleeps on the signal.
    void RequestStop() override;

    // Without wait: appends the job. With wait, on any thread but the loader's: makes the
    // job urgent (unless it is the job in progress) and waits, without the renderer mutex,
    // until the job has left state 0, the device is gone or shutdown began. With wait on
    // the loader thread: nothing. Every call clears the discard flag.
    void QueueJob(std::shared_ptr<TAsset> asset, bool wait);
    // Drops the finished jobs on the calling thread; does nothing on the loader thread.
    void ReleaseFinishedJobs();
    // Hands an asset to the finished list, to be dropped by the next ReleaseFinishedJobs.
    void AddToReleaseList(std::shared_ptr<TAsset> asset);

    // Pause (only while running): clears the running flag, then takes the processing lock,
    // waiting for the job in progress, and holds it until Resume on the same thread.
    void Pause();
    // Resume (only while paused): sets the running flag, then releases the processing lock.
    void Resume();
    // Results of device work on the loader thread are thrown away until the next job is
    // queued.
    void SetDiscard();

    // Held by the loader thread while it takes and runs one job, and by a pause: taking it
    // waits for the job in progress to end.
    TMutex& GetProcessingLock() { return m_processingLock; }

    bool IsRunning() const { return m_running.load(); }
    bool IsDiscarding() const { return m_discard.load(); }
    // The loader thread's engine number; -1 until the thread runs.
    int GetThreadNumber() const { return m_threadNumber.load(); }
    bool IsLoaderThread() const;
    // True on the loader thread while the discard flag is set: device operations of the
    // texture data then refuse to run.
    static bool IsDiscardingOnLoaderThread();
    void SetLongestWaitBetweenLooks(std::chrono::milliseconds pause) { m_longestWaitBetweenLooks.store(pause); }

protected:
    void Run(const std::atomic<bool>* stopRequested) override;

private:
    void ProcessNextJob();
    std::shared_ptr<TAsset> TakeNextJob();
    void FinishJob(std::shared_ptr<TAsset>&& job, bool loaded);
    void RunJobs(const std::atomic<bool>* stopRequested);
    void MakeUrgent(const std::shared_ptr<TAsset>& asset);
    void WaitForLoad(const TAsset& asset);
    // The count of jobs ended so far; read before looking at an asset's state, it lets a wait
    // for the next end miss none that came after the look.
    std::uint64_t GetEndedCount();
    // Waits until a job ends after the count was read, or for the longest pause between looks.
    void WaitForJobEnd(std::uint64_t endedBefore);
    void AnnounceJobEnd();

    TMutex m_processingLock;
    TMutex m_queueLock;
    TVgSemaphore m_jobSignal;
    std::atomic<int> m_threadNumber{-1};
    std::atomic<std::thread::id> m_threadId{};
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_discard{false};
    std::atomic<std::chrono::milliseconds> m_longestWaitBetweenLooks{std::chrono::milliseconds(5)};
    // Guarded by the queue lock.
    std::shared_ptr<TAsset> m_currentJob;
    std::shared_ptr<TAsset> m_urgentJob;
    std::deque<std::shared_ptr<TAsset>> m_queue;
    std::vector<std::shared_ptr<TAsset>> m_finished;
    // Guarded by the end lock.
    std::mutex m_endLock;
    std::condition_variable m_jobEnded;
    std::uint64_t m_endedCount = 0;
};

} // namespace Velt
