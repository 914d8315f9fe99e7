/*
 * Finds, loads and wraps an optional shared object that supplies the string comparison. The
 * look-up tries two places below a folder, and LoadModule turns a file into a handler only when it
 * both opens and has the export. From then on the handler holds the module handle and the function
 * taken from it, and closes the module when destroyed. Every failure ends in a null handler rather
 * than an exception from the look-up's own checks.
 */
#include "core/foundation/TDllCollateHandler.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace Velt {

namespace {

const char* const kModuleName = "vglocale.dll";
const char* const kExportName = "vgCollate";

// The folder of the running program, without a trailing "/"; empty when it is unknown.
std::string ProgramFolder()
{
    const std::string program = Os::ExecutablePath();
    const size_t slash = program.rfind('/');
    if (slash == std::string::npos) {
        return std::string();
    }
    return program.substr(0, slash);
}

} // namespace

TDllCollateHandler::TDllCollateHandler(Os::ModuleHandle module, CollateFunction collate)
    : m_module(module), m_collate(collate)
{}

TDllCollateHandler::TDllCollateHandler(TDllCollateHandler&& other) noexcept
    : m_module(other.m_module), m_collate(other.m_collate)
{
    // Emptying the source keeps its destructor from closing the module that now belongs to this
    // object.
    other.m_module = nullptr;
    other.m_collate = nullptr;
}

TDllCollateHandler::~TDllCollateHandler()
{
    if (m_module != nullptr) {
        Os::CloseModule(m_module);
    }
}

int TDllCollateHandler::Collate(const char* a, const char* b) const
{
    return m_collate(a != nullptr ? a : "", b != nullptr ? b : "");
}

namespace {

std::unique_ptr<TDllCollateHandler> LoadModule(const char* absolutePath)
{
    // With an error code the check does not throw for a path that cannot be examined; such a path
    // counts as absent.
    std::error_code missing;
    if (!std::filesystem::exists(absolutePath, missing)) {
        return nullptr; // absent: the normal case, nothing to report
    }
    std::string reason;
    Os::ModuleHandle module = Os::OpenModule(absolutePath, &reason);
    if (module == nullptr) {
        std::fprintf(stderr, "LoadCollateHandler: cannot load %s: %s\n", absolutePath, reason.c_str());
        return nullptr;
    }
    auto collate
        = reinterpret_cast<TDllCollateHandler::CollateFunction>(Os::FindModuleSymbol(module, kExportName));
    if (collate == nullptr) {
        // No handler owns the module yet, so it has to be closed by hand on this path.
        Os::CloseModule(module); // no collation export: the engine's own comparison stays
        return nullptr;
    }
    return std::make_unique<TDllCollateHandler>(module, collate);
}

} // namespace

std::unique_ptr<TDllCollateHandler> LoadCollateHandlerFromFolder(const char* folder)
{
    if (folder == nullptr || folder[0] != '/') {
        return nullptr;
    }
    const std::string base(folder);
    std::unique_ptr<TDllCollateHandler> handler = LoadModule((base + "/" + kModuleName).c_str());
    // The second place is also tried when a file in the first one exists but fails to load or
    // lacks the export.
    if (!handler) {
        handler = LoadModule((base + "/assets/" + kModuleName).c_str());
    }
    return handler;
}

std::unique_ptr<TDllCollateHandler> LoadCollateHandler()
{
    // An unknown program folder arrives as an empty text, which fails the test for a leading '/',
    // so nothing is loaded.
    return LoadCollateHandlerFromFolder(ProgramFolder().c_str());
}

} // namespace Velt
