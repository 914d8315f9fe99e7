/*
 * Passes a module handle from owner to owner so that one object at a time holds it, and closes it
 * through Reset, which the destructor and move assignment share.
 */
#include "core/services/TScopedModule.h"

#include <string>
#include <utility>

namespace Velt {

TScopedModule::~TScopedModule()
{
    Reset();
}

TScopedModule::TScopedModule(TScopedModule&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr))
{}

TScopedModule& TScopedModule::operator=(TScopedModule&& other) noexcept
{
    if (this != &other) {
        // The old module is closed before the new handle arrives; without the self check above,
        // this would close the very handle to be kept.
        Reset();
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

TScopedModule TScopedModule::Load(const TString& absolutePath, TString* error)
{
    if (absolutePath.CharAt(0) != '/') {
        if (error != nullptr)
            *error = "the path is not absolute";
        return TScopedModule();
    }
    std::string reason;
    Os::ModuleHandle handle = Os::OpenModule(absolutePath.c_str(), &reason);
    if (handle == nullptr && error != nullptr)
        *error = reason.c_str();
    return TScopedModule(handle);
}

void TScopedModule::Reset()
{
    Os::CloseModule(m_handle);
    m_handle = nullptr;
}

} // namespace Velt
