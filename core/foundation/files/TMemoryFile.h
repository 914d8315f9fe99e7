#pragma once

#include "core/foundation/files/TFileData.h"

#include <cstdint>

namespace Velt {

// Read-only file access to a block of memory registered under a file name (built-in data
// such as the default cursor image). The block is not copied: it must stay valid while it
// is registered.
class TMemoryFile : public TFileData {
public:
    // The memory block name of a block: "&" address "," size, in decimal.
    static TString MakeBlockName(const void* data, int size);

    TMemoryFile() = default;

    // Opens a memory block name; fails for writing modes and malformed names.
    bool Open(const TString& name, int mode) override;
    void Close() override;
    void UngetByte() override;
    void Seek(long offset, int origin) override;
    long GetSize() override;
    long Tell() override;
    int Read(void* buffer, int count) override;
    // Always 0: the block is read-only.
    int Write(const void* buffer, int count) override;
    bool IsEof() override;

private:
    const unsigned char* m_base = nullptr;
    uint32_t m_position = 0;
    uint32_t m_size = 0;
    int m_mode = 0;
};

} // namespace Velt
