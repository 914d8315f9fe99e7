#include "testing/ScopedMemoryFile.h"

#include "core/foundation/files/FileRegistry.h"

namespace VeltTest {

namespace {

// A null block would remove the registration, so an empty file points here.
const std::uint8_t kNoBytes = 0;

} // namespace

ScopedMemoryFile::ScopedMemoryFile(const char* name, const std::uint8_t* data, std::size_t size)
    : m_name(name)
{
    Velt::RegisterMemoryFile(m_name.c_str(), size > 0 ? data : &kNoBytes, int(size));
}

ScopedMemoryFile::~ScopedMemoryFile()
{
    Velt::RegisterMemoryFile(m_name.c_str(), nullptr, 0);
}

} // namespace VeltTest
