/*
 * Loads optional shared modules: game-state plug-ins found through the file registry, and a test
 * harness found beside the program.
 */
#include "core/foundation/PlugInModules.h"

#include "core/foundation/OsServices.h"
#include "core/foundation/TDllGameState.h"
#include "core/foundation/TGameState.h"
#include "core/foundation/files/FileLayer.h"

namespace Velt {

namespace {

bool IsModuleCandidate(const TString& name)
{
    const TString extension(".vgmod");
    int start = name.Length() - extension.Length();
    // Requiring start above 0 refuses a bare ".vgmod" and keeps a negative position from Mid for
    // shorter names; "a.vgmod" gives 1 and passes.
    return name.FindChar(':') < 0 && name != "vistrel.vgmod" && start > 0 && name.Mid(start) == extension;
}

} // namespace

int LoadPlugInModules()
{
    int loaded = 0;
    TString name;
    while (FindNextRegisteredFile(TString(), name, false)) {
        if (!IsModuleCandidate(name)) {
            continue;
        }
        TDllGameState* module = new TDllGameState();
        if (module->Load(name)) {
            RegisterGameStateHandler(module);
            ++loaded;
        } else {
            // Only a module that failed to load is deleted; a loaded one is now known to the
            // registry and must outlive this call.
            delete module;
        }
    }
    return loaded;
}

bool CallTestHarnessHook(const char** commandLine)
{
    using HookFunction = int (*)(const char**);
    TString programFolder = GetProgramFolder();
    if (programFolder.IsEmpty()) {
        return false;
    }
    TString path = programFolder + "vgHarness.so";
    Os::ModuleHandle module = Os::OpenModule(path.c_str());
    if (module == nullptr) {
        return false;
    }
    HookFunction hook = reinterpret_cast<HookFunction>(Os::FindModuleSymbol(module, "TestHook"));
    if (hook == nullptr) {
        Os::CloseModule(module);
        return false;
    }
    hook(commandLine);
    // The module is left open because the hook may have pointed commandLine at text inside it.
    return true;
}

} // namespace Velt
