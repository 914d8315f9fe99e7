#pragma once

#include "core/foundation/TGameStateHandler.h"

namespace Velt {

// The pre-release metrics handler, registered at start-up when the setting "vistrel" is
// enabled or metrics may be posted. It writes no metrics file: it takes no state (every
// state goes on to the other handlers) and keeps nothing.
class TVistrelHandler : public TGameStateHandler {
public:
    TVistrelHandler();
    ~TVistrelHandler() override;

    bool OnSetState(const char* key, const char* value) override;
};

} // namespace Velt
