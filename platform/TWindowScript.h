#pragma once

namespace Velt {

class TScriptFunctionBinder;

// The main script object, owned by the window manager. It has no script state, so it
// offers no function binder and nothing is published to scripts. Main thread only.
class TWindowScript {
public:
    // The flags argument is reserved; the platform passes 0.
    explicit TWindowScript(int flags);
    TWindowScript(const TWindowScript&) = delete;
    TWindowScript& operator=(const TWindowScript&) = delete;
    virtual ~TWindowScript();

    // The binder of the main script's state; null when there is no state to bind into.
    virtual TScriptFunctionBinder* GetScriptBinder();
};

} // namespace Velt
