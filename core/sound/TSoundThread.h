#pragma once

#include "core/foundation/TThread.h"

namespace Velt {

class TSoundManager;

// The sound service thread: sleeps kPeriodMs, then runs one service pass of its manager,
// until a stop is requested (the flag is tested before each sleep). Owned by the manager,
// which it must not outlive.
class TSoundThread : public TThread {
public:
    static constexpr unsigned kPeriodMs = 30;

    explicit TSoundThread(TSoundManager& manager);
    // Stops the thread and waits for it.
    ~TSoundThread() override;

protected:
    void Run(const std::atomic<bool>* stopRequested) override;

private:
    TSoundManager& m_manager;
};

} // namespace Velt
