/*
 * Maps a device result to a fixed text; the returned literals last as long as the program, so
 * callers never free them.
 */
#include "core/graphics/RenderDeviceTypes.h"

namespace Velt {

const char* GetDeviceResultText(TDeviceResult result)
{
    switch (result) {
    case TDeviceResult::kOk:
        return "OK";
    case TDeviceResult::kFalse:
        return "FALSE";
    case TDeviceResult::kDeviceLost:
        return "DEVICELOST";
    case TDeviceResult::kDeviceNotReset:
        return "DEVICENOTRESET";
    case TDeviceResult::kOutOfVideoMemory:
        return "OUTOFVIDEOMEMORY";
    case TDeviceResult::kInvalidCall:
        return "INVALIDCALL";
    case TDeviceResult::kNotAvailable:
        return "NOTAVAILABLE";
    case TDeviceResult::kFailed:
        return "FAILED";
    }
    // Reached only by a value outside the enumerators above, such as a cast integer.
    return "UNKNOWN";
}

} // namespace Velt
