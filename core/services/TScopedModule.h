#pragma once

#include "core/foundation/OsServices.h"
#include "core/foundation/TString.h"

namespace Velt {

// Owns one reference to a loaded shared module (Os::OpenModule) and drops it when it goes
// or is reset; addresses found in the module must not be used after that. Movable, not
// copyable; one thread at a time.
class TScopedModule {
public:
    TScopedModule() = default;
    ~TScopedModule();
    TScopedModule(TScopedModule&& other) noexcept;
    TScopedModule& operator=(TScopedModule&& other) noexcept;
    TScopedModule(const TScopedModule&) = delete;
    TScopedModule& operator=(const TScopedModule&) = delete;

    // Loads the module at an absolute path; a relative path is refused (the working folder
    // never supplies code). Empty on failure, with the reason in error when it is not null.
    static TScopedModule Load(const TString& absolutePath, TString* error = nullptr);

    bool IsLoaded() const { return m_handle != nullptr; }
    // The export's address as a function pointer type; null when the module lacks it.
    template <class Function>
    Function Find(const char* name) const
    {
        return reinterpret_cast<Function>(Os::FindModuleSymbol(m_handle, name));
    }
    // Drops the reference now.
    void Reset();

private:
    explicit TScopedModule(Os::ModuleHandle handle) : m_handle(handle) {}

    Os::ModuleHandle m_handle = nullptr;
};

} // namespace Velt
