/*
 * Reads a memory block in place, with its address and size carried as decimal text in the block
 * name. Opening parses that text back into a pointer and a length, and reads then copy from there
 * at a position kept within the block.
 */
#include "core/foundation/files/TMemoryFile.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace Velt {

TString TMemoryFile::MakeBlockName(const void* data, int size)
{
    // The address is written by hand: the formatter's integers are 32 bits wide, and an
    // address is not.
    std::string name = "&" + std::to_string(reinterpret_cast<uintptr_t>(data)) + "," + std::to_string(size);
    return TString(name.c_str());
}

bool TMemoryFile::Open(const TString& name, int openMode)
{
    Close();
    m_mode = openMode;
    if (openMode >= 1 || name.IsEmpty())
        return false;
    const char* text = name.c_str();
    char* end = nullptr;
    unsigned long long address = std::strtoull(text + 1, &end, 10);
    // strtoull gives 0 when no digits follow the first character, so this refuses a missing
    // address as well as a null one.
    if (address == 0)
        return false;
    const char* comma = std::strchr(text, ',');
    if (comma == nullptr)
        return false;
    long long blockSize = std::strtoll(comma + 1, nullptr, 10);
    if (blockSize < 0 || blockSize > INT32_MAX)
        return false;
    m_base = reinterpret_cast<const unsigned char*>(uintptr_t(address));
    m_size = uint32_t(blockSize);
    m_position = 0;
    return true;
}

void TMemoryFile::Close()
{
    m_base = nullptr;
    m_position = 0;
    m_size = 0;
}

void TMemoryFile::UngetByte()
{
    Seek(-1, kSeekCurrent);
}

void TMemoryFile::Seek(long offset, int origin)
{
    m_position = SeekTarget(m_position, m_size, offset, origin);
}

long TMemoryFile::GetSize()
{
    return long(m_size);
}

long TMemoryFile::Tell()
{
    return long(m_position);
}

int TMemoryFile::Read(void* buffer, int count)
{
    if (m_base == nullptr || count <= 0)
        return 0;
    // Seeking clamps the position to the size, so this cannot wrap. With size 10, position 8 and
    // count 4, two bytes are copied.
    uint32_t available = m_size - m_position;
    uint32_t copied = uint32_t(count) < available ? uint32_t(count) : available;
    std::memcpy(buffer, m_base + m_position, copied);
    m_position += copied;
    return int(copied);
}

int TMemoryFile::Write(const void*, int)
{
    return 0;
}

bool TMemoryFile::IsEof()
{
    // True as soon as the last byte has been read, without a further read as in TFlatFileMap. It
    // also holds when closed, as both values are 0.
    return m_position == m_size;
}

} // namespace Velt
