#pragma once

#include <cstdint>
#include <memory>

namespace Velt {

class TSoundCallBack;
class TSoundInstance;

// A completion event waiting in the sound manager's queue for delivery on the main thread.
struct TSoundEvent {
    std::shared_ptr<TSoundInstance> instance;
    // Not owned; null once the callback was unregistered.
    TSoundCallBack* callBack = nullptr;
    // Milliseconds on the instance's clock; 0 delivers at once (a queued sound finished
    // and the next one began), any other time delivers "done playing" once reached.
    std::uint32_t dueTime = 0;
};

} // namespace Velt
