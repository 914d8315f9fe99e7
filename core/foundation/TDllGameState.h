#pragma once

#include "core/foundation/OsServices.h"
#include "core/foundation/TGameStateHandler.h"
#include "core/foundation/TString.h"

namespace Velt {

// A game-state handler that a plug-in module provides: a shared object with the extension
// ".vgmod" exporting "CreateHandler" (no arguments, returns a new TGameStateHandler or
// null) and "DestroyHandler" (takes that object and destroys it). The wrapper forwards
// every question to the module's object; without one it takes nothing, filters nothing
// and answers false.
class TDllGameState : public TGameStateHandler {
public:
    using CreateHandlerFunction = TGameStateHandler* (*)();
    using DestroyHandlerFunction = void (*)(TGameStateHandler*);

    TDllGameState();
    // Destroys the module's object, then unloads the module.
    ~TDllGameState() override;

    // Loads the module of a virtual file name and creates its handler object. Code is only
    // taken from the program's own asset folder: the name must end in ".vgmod" and resolve
    // to a file directly in that folder, which is then loaded by its absolute path. False
    // for any other name, a module that does not load, a missing export or a null object.
    bool Load(const TString& path);

    bool OnSetState(const char* key, const char* value) override;
    const char* FilterState(const char* key, const char* value) override;
    bool QueryRestartMode() override;
    bool QueryJumpToMenu() override;
    bool QueryMuteGame() override;
    bool QueryFourth() override;

    // The folder that modules are loaded from: the program's folder + "assets/".
    static TString GetModuleFolder();

private:
    TString ResolveModulePath(const TString& path) const;

    struct TModule {
        Os::ModuleHandle handle = nullptr;
        CreateHandlerFunction create = nullptr;
        DestroyHandlerFunction destroy = nullptr;
        TGameStateHandler* object = nullptr;
    };

    TModule m_module;
};

} // namespace Velt
