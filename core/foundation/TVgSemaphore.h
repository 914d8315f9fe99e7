#pragma once

#include <memory>

namespace Velt {

// Counting semaphore, created with count 0; the count never exceeds kMaxCount.
class TVgSemaphore {
public:
    static constexpr int kMaxCount = 10000000;

    TVgSemaphore();
    virtual ~TVgSemaphore();

    TVgSemaphore(const TVgSemaphore&) = delete;
    TVgSemaphore& operator=(const TVgSemaphore&) = delete;

    void Release();
    // Waits without time-out for a count. A failed wait is reported and the call returns
    // as if it had acquired.
    void Acquire();

private:
    struct TRecord;

    std::unique_ptr<TRecord> m_record;
};

} // namespace Velt
