/*
 * Runs a sound manager's service passes on a separate thread until a stop is requested.
 */
#include "core/sound/TSoundThread.h"

#include "core/sound/TSoundManager.h"

#include <chrono>
#include <thread>

namespace Velt {

TSoundThread::TSoundThread(TSoundManager& manager) : m_manager(manager)
{}

TSoundThread::~TSoundThread()
{
    // Has to happen in this destructor, while Run is still this class's override and m_manager can
    // still be used.
    Stop();
}

void TSoundThread::Run(const std::atomic<bool>* stopRequested)
{
    while (!stopRequested->load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kPeriodMs));
        m_manager.ServiceSounds();
    }
}

} // namespace Velt
