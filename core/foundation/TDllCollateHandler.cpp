#include "core/foundation/TDllCollateHandler.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace Velt {

namespace {

const char* const kModuleName = "vglocale.dll";
const char* const kExportName = "vgCollate";

// The folder of the running program, from /proc/self/exe; empty when it cannot be read.
std::string ProgramFolder()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) {
        return std::string();
    }
    std::string program(path, static_cast<size_t>(length));
    const size_t slash = program.rfind('/');
    if (slash == std::string::npos) {
        return std::string();
    }
    return program.substr(0, slash);
}

} // namespace

TDllCollateHandler::TDllCollateHandler(void* module, CollateFunction collate)
    : m_module(module), m_collate(collate)
{
}

TDllCollateHandler::~TDllCollateHandler()
{
    if (m_module != nullptr) {
        dlclose(m_module);
    }
}

int TDllCollateHandler::Collate(const char* a, const char* b) const
{
    return m_collate(a != nullptr ? a : "", b != nullptr ? b : "");
}

namespace {

std::unique_ptr<TDllCollateHandler> LoadModule(const char* absolutePath)
{
    if (access(absolutePath, F_OK) != 0) {
        return nullptr; // absent: the normal case, nothing to report
    }
    void* module = dlopen(absolutePath, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "LoadCollateHandler: cannot load %s: %s\n", absolutePath, dlerror());
        return nullptr;
    }
    auto collate = reinterpret_cast<TDllCollateHandler::CollateFunction>(dlsym(module, kExportName));
    if (collate == nullptr) {
        std::fprintf(stderr, "LoadCollateHandler: %s has no export %s\n", absolutePath, kExportName);
        dlclose(module);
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
    if (!handler) {
        handler = LoadModule((base + "/assets/" + kModuleName).c_str());
    }
    return handler;
}

std::unique_ptr<TDllCollateHandler> LoadCollateHandler()
{
    return LoadCollateHandlerFromFolder(ProgramFolder().c_str());
}

} // namespace Velt
