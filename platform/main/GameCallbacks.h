#pragma once

#include "platform/framework/TPlatformEvents.h"

namespace Velt {

// The game's five callbacks, handed to RunGame. The message callback is TMessageCallback.
// init: false ends the program before the main loop (the shutdown still runs).
using TInitCallback = bool (*)(const char* commandLine);
// Once per rendered frame.
using TDrawCallback = void (*)();
// Once per frame move, with the seconds since the previous one.
using TUpdateCallback = void (*)(float elapsedSeconds);
// Once, after the main loop or after a failed init.
using TShutdownCallback = void (*)();

} // namespace Velt
