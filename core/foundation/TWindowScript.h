#pragma once

namespace Velt {

class TScriptBinder;

// The main script object. The window system's Lua API lives here; until the scripting
// layer provides a Lua state, the object exists (the window manager keeps it) but offers
// no binder, so nothing is published to scripts.
class TWindowScript {
public:
    // The flags argument is reserved; the platform passes 0.
    explicit TWindowScript(int flags);
    TWindowScript(const TWindowScript&) = delete;
    TWindowScript& operator=(const TWindowScript&) = delete;
    virtual ~TWindowScript();

    // The binder of the main script's Lua state; null while there is no Lua state.
    virtual TScriptBinder* GetScriptBinder();
};

} // namespace Velt
