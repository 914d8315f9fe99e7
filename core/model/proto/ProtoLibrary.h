#pragma once

namespace Velt {

// Frees the protocol-buffer library's process-wide data. The engine's last step before the
// program exits, after every message has been destroyed; no message may be used afterwards.
void ShutdownProtoLibrary();

} // namespace Velt
