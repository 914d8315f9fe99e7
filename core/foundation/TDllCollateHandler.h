#pragma once

#include "core/foundation/OsServices.h"

#include <memory>

namespace Velt {

// The optional collation module "vglocale.dll": a shared object exporting
// int vgCollate(const char* a, const char* b), a three-way comparison of two UTF-8 texts.
// When it is present every string comparison goes through it, whatever case flag the
// caller gives. The handler owns the module; a moved-from handler holds neither module nor
// function and must not collate.
class TDllCollateHandler {
public:
    using CollateFunction = int (*)(const char*, const char*);

    // Takes over the module: the destructor closes it.
    TDllCollateHandler(Os::ModuleHandle module, CollateFunction collate);
    ~TDllCollateHandler();
    TDllCollateHandler(TDllCollateHandler&& other) noexcept;
    TDllCollateHandler(const TDllCollateHandler&) = delete;
    TDllCollateHandler& operator=(const TDllCollateHandler&) = delete;

    // Negative, 0 or positive; a null text counts as empty.
    int Collate(const char* a, const char* b) const;

private:
    Os::ModuleHandle m_module;
    CollateFunction m_collate;
};

// Looks for "vglocale.dll" in the program's own folder, else for "assets/vglocale.dll"
// below it; null when neither loads with the export "vgCollate" (a module without it is
// closed again, silently). String comparison calls this once per process, on its first
// comparison, from whichever thread compares first; the look-up is made once even when
// several threads compare at the same moment.
std::unique_ptr<TDllCollateHandler> LoadCollateHandler();

// The same look-up below a given absolute folder (a relative one is refused, so the working
// folder never supplies code); LoadCollateHandler passes the program's folder.
std::unique_ptr<TDllCollateHandler> LoadCollateHandlerFromFolder(const char* folder);

// Replaces the handler that string comparisons use; null restores plain byte comparison.
// The caller keeps ownership and must uninstall the handler before destroying it. Meant for
// tests, which cannot place a module beside the program without changing every comparison.
void InstallCollateHandler(TDllCollateHandler* handler);

} // namespace Velt
