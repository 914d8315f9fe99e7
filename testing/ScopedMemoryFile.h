#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace VeltTest {

// Registers bytes as a read-only memory file of the file layer under a name for the
// object's scope (any letter case opens it) and removes the registration at the end.
// Empty input, a null pointer included, still makes a file, of size 0. The bytes are not
// copied: they must outlive the object. The caller keeps sizes within int. The registry
// is process-wide and locked: any thread may open the file meanwhile.
class ScopedMemoryFile {
public:
    ScopedMemoryFile(const char* name, const std::uint8_t* data, std::size_t size);
    ~ScopedMemoryFile();

    ScopedMemoryFile(const ScopedMemoryFile&) = delete;
    ScopedMemoryFile& operator=(const ScopedMemoryFile&) = delete;

private:
    std::string m_name;
};

} // namespace VeltTest
