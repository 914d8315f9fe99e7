// A plug-in whose "CreateHandler" gives no object.
#include "core/foundation/TGameStateHandler.h"

extern "C" __attribute__((visibility("default"))) TGameStateHandler* CreateHandler()
{
    return nullptr;
}

extern "C" __attribute__((visibility("default"))) void DestroyHandler(TGameStateHandler* handler)
{
    delete handler;
}
