#pragma once

#include "core/foundation/TMutex.h"
#include "core/foundation/TVgSemaphore.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/assets/TAsset.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/assets/TLoader.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The names of the jobs in the order their Process ran, and where assets died.
class Journal {
public:
    void Add(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back(name);
    }
    std::vector<std::string> Get()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// An asset whose load the test controls: it reports its start, may wait on a gate for
// its first gatedRuns loads, runs an optional action and reports its end.
class TestAsset : public Velt::TAsset {
public:
    TestAsset(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    ~TestAsset() override
    {
        if (destroyedOn != nullptr) {
            destroyedOn->store(std::this_thread::get_id());
        }
    }

    bool Process() override
    {
        m_journal.Add(m_name);
        started.Release();
        if (gatedRuns > 0) {
            --gatedRuns;
            gate.Acquire();
        }
        if (during) {
            during();
        }
        processed.Release();
        return result;
    }

    Velt::TVgSemaphore started;
    Velt::TVgSemaphore gate;
    Velt::TVgSemaphore processed;
    int gatedRuns = 0;
    bool result = true;
    std::function<void()> during;
    std::atomic<std::thread::id>* destroyedOn = nullptr;

private:
    Journal& m_journal;
    std::string m_name;
};

// A renderer on a recording device (so waits have a device to wait for) and an asset
// manager whose loader thread is running.
class LoaderTest : public ::testing::Test {
protected:
    LoaderTest() : renderer(*Velt::TRenderer::GetInstance())
    {
        renderer.GetBackEnd().SetDevice(&device);
        manager = std::make_unique<Velt::TAssetManager>();
        manager->ReleaseFinishedLoads();
        loader = manager->GetLoader();
    }
    ~LoaderTest() override
    {
        manager.reset();
        Velt::TRenderer::DestroyInstance();
    }

    std::shared_ptr<TestAsset> MakeAsset(const std::string& name)
    {
        return std::make_shared<TestAsset>(journal, name);
    }

    // Queues an asset and waits until it has been processed; every job queued before it
    // has been finished by then.
    void RunThrough(const std::string& name)
    {
        std::shared_ptr<TestAsset> marker = MakeAsset(name);
        loader->QueueJob(marker, false);
        marker->processed.Acquire();
    }

    // Waits until the job in progress, if any, has ended.
    void WaitForIdleLoader()
    {
        loader->GetProcessingLock().Lock(Velt::TMutex::kWaitForever);
        loader->GetProcessingLock().Unlock();
    }

    VeltTest::LogCapture log;
    Velt::TRecordingDevice device;
    Velt::TRenderer& renderer;
    std::unique_ptr<Velt::TAssetManager> manager;
    Velt::TLoader* loader = nullptr;
    Journal journal;
};
