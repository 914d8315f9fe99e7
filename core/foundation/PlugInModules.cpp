#include "core/foundation/PlugInModules.h"

#include "core/foundation/files/FileLayer.h"
#include "core/foundation/TDllGameState.h"
#include "core/foundation/TGameState.h"

#include <dlfcn.h>

namespace Velt {

namespace {

bool IsModuleCandidate(const TString& name)
{
    const TString extension(".vgmod");
    int start = name.Length() - extension.Length();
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
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        return false;
    }
    HookFunction hook = reinterpret_cast<HookFunction>(dlsym(module, "TestHook"));
    if (hook == nullptr) {
        dlclose(module);
        return false;
    }
    hook(commandLine);
    return true;
}

} // namespace Velt
