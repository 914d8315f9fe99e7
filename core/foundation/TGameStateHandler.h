#pragma once

// The interface of every game-state handler: the usage-metrics and portal handlers and
// the objects that plug-in modules (".vgmod") create. It sits in the global namespace and
// is defined entirely in this header, so that a module built against it carries its own
// copy of the base behaviour and needs no symbol of the engine.
//
// Strings cross the interface as NUL-terminated UTF-8 texts. A text returned by
// FilterState must stay valid until the caller has copied it (the caller copies it at
// once). The order of the virtual operations is part of the module contract: add new
// operations only at the end.
class TGameStateHandler {
public:
    TGameStateHandler() = default;
    TGameStateHandler(const TGameStateHandler&) = delete;
    TGameStateHandler& operator=(const TGameStateHandler&) = delete;

    virtual ~TGameStateHandler() {}

    // A state was set; true when this handler took it, which ends the offer.
    virtual bool OnSetState(const char* key, const char* value) = 0;
    // May replace the value that GetState reports for the key.
    virtual const char* FilterState(const char* /*key*/, const char* value) { return value; }
    virtual bool QueryRestartMode() { return false; }
    virtual bool QueryJumpToMenu() { return false; }
    virtual bool QueryMuteGame() { return false; }
    // Part of the contract; the registry never asks it.
    virtual bool QueryFourth() { return false; }
    virtual void Shutdown() { shutDown = true; }

    bool shutDown = false;
};
