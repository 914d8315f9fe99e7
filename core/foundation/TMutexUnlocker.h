#pragma once

namespace Velt {

class TMutex;

// Releases a mutex completely when the calling thread holds it, remembering the depth it
// released; the owner locks the mutex that many times again when it wants it back.
// A thread that does not hold the mutex releases nothing (depth 0).
class TMutexUnlocker {
public:
    explicit TMutexUnlocker(TMutex& mutex);

    int GetCount() const { return m_count; }

private:
    TMutex* m_mutex;
    int m_count = 0;
};

} // namespace Velt
