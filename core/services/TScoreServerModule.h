#pragma once

#include "core/foundation/TString.h"
#include "core/services/TScopedModule.h"

#include <vector>

namespace Velt {

// The optional local score-server module "vgservlet_stub.dll" (ScoreServerExports.h). It is
// handed the data key, so it is loaded only by absolute path from a given folder (the
// program's own), never through a search path. When it is absent nothing happens and
// nothing is reported; a file of that name that does not load is logged.
//
// Start: create the server; then, without the setting "vggamehandle", let it load its
// definition file; with it, hand it the game handle, the key text and the names of the
// settings "vggamemodename1", "vggamemodename2" ... and "vggamemedalname1" ... up to the
// first empty one (only when there is at least one game mode). A module without the create
// export is unloaded at once. Stop (also the destructor): free the server when there is
// one, then unload. Main thread only.
class TScoreServerModule {
public:
    static constexpr const char* kModuleName = "vgservlet_stub.dll";

    TScoreServerModule() = default;
    ~TScoreServerModule();
    TScoreServerModule(const TScoreServerModule&) = delete;
    TScoreServerModule& operator=(const TScoreServerModule&) = delete;

    // Loads the module from folder (absolute, with or without a trailing "/") and sets it
    // up; nothing when a module is loaded already. True when a module is running.
    bool Start(const TString& folder, const TString& gameHandle, const TString& keyText);
    void Stop();
    bool IsLoaded() const { return m_module.IsLoaded(); }

    // The values of the settings prefix1, prefix2 ... up to the first empty one.
    static std::vector<TString> NumberedSettings(const char* prefix);

private:
    void SetUp(const TString& gameHandle, const TString& keyText);

    TScopedModule m_module;
    void* m_server = nullptr;
};

} // namespace Velt
