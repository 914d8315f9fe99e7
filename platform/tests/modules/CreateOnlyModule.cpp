// A broken plug-in: it has no "DestroyHandler", so the engine must not take it.
#include "core/foundation/TGameStateHandler.h"

namespace {

class UnusedHandler : public TGameStateHandler {
public:
    bool OnSetState(const char*, const char*) override { return true; }
};

} // namespace

extern "C" __attribute__((visibility("default"))) TGameStateHandler* CreateHandler()
{
    return new UnusedHandler();
}
