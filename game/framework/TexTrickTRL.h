#pragma once

#include "core/foundation/TTask.h"

// The texture-trick manager's device-reset listener: after a device reset it has the one
// manager rebuild its caches, so that no derived texture made before the reset is handed
// out again. Ready in every phase; it always stays in its list. The manager embeds it and
// adds it to and removes it from the platform's device-reset list. Main thread only.
class TexTrickTRL : public Velt::TTask {
public:
    bool IsReady(int phase) const override;
    bool Run() override;
};
