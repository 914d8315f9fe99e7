// A game-state plug-in for the tests. It takes the key "plugin" (and nothing else),
// reports "filtered by module" for the key "plugin-filter", asks for a restart once it
// was given "restart", and, once told an address through the key "destroyflag", sets the
// bool there when its object is destroyed.
#include "core/foundation/TGameStateHandler.h"

#include <cstdio>
#include <cstring>

namespace {

class TestHandler : public TGameStateHandler {
public:
    ~TestHandler() override
    {
        if (m_destroyedFlag != nullptr) {
            *m_destroyedFlag = true;
        }
    }

    bool OnSetState(const char* key, const char* value) override
    {
        if (std::strcmp(key, "destroyflag") == 0) {
            void* address = nullptr;
            std::sscanf(value, "%p", &address);
            m_destroyedFlag = static_cast<bool*>(address);
        }
        if (std::strcmp(key, "restart") == 0) {
            m_restart = true;
        }
        return std::strcmp(key, "plugin") == 0;
    }

    const char* FilterState(const char* key, const char* value) override
    {
        return std::strcmp(key, "plugin-filter") == 0 ? "filtered by module" : value;
    }

    bool QueryRestartMode() override { return m_restart; }

private:
    bool* m_destroyedFlag = nullptr;
    bool m_restart = false;
};

} // namespace

extern "C" __attribute__((visibility("default"))) TGameStateHandler* CreateHandler()
{
    return new TestHandler();
}

extern "C" __attribute__((visibility("default"))) void DestroyHandler(TGameStateHandler* handler)
{
    delete handler;
}
