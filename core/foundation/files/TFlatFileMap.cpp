/*
 * Serves reads of one pack entry from the pack's mapped memory. Opening parses the pack index,
 * offset and size out of the entry name, finds the mapping and checks the range before any member
 * is set. After that, reads and seeks move a position that stays between 0 and the entry size,
 * while a separate flag records that a read asked for more than was left.
 */
#include "core/foundation/files/TFlatFileMap.h"

#include "core/foundation/Log.h"
#include "core/foundation/files/PackFiles.h"
#include "core/foundation/files/TFileMapData.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace Velt {

namespace {

// A decimal number from 0 to 2^31 - 1 starting at text, up to the first other character.
bool ParsePackNumber(const char* text, long& value)
{
    // strtoll would accept leading spaces and a sign, so the first character must be a digit.
    if (*text < '0' || *text > '9')
        return false;
    // strtoll reports overflow through errno but does not clear it on success, so an old value
    // would look like a failure.
    errno = 0;
    long long parsed = std::strtoll(text, nullptr, 10);
    if (errno != 0 || parsed > 0x7FFFFFFF)
        return false;
    value = long(parsed);
    return true;
}

} // namespace

TString TFlatFileMap::MakeEntryName(int packIndex, uint32_t offset, uint32_t size)
{
    return TString::Format("@%d:%ld,%ld", packIndex, long(offset), long(size));
}

bool TFlatFileMap::Open(const TString& name, int openMode)
{
    Close();
    const char* text = name.c_str();
    long packIndex = 0;
    if (text[0] != '@' || !ParsePackNumber(text + 1, packIndex))
        return false;
    std::shared_ptr<TFileMapData> packMapping;
    if (!FindPackMapping(int(packIndex), packMapping))
        return false;
    if (packMapping->GetView() == nullptr) {
        LogMessage(TString::Format("error reading %s from flat file", name));
        return false;
    }
    const char* colon = std::strchr(text, ':');
    const char* comma = colon != nullptr ? std::strchr(colon, ',') : nullptr;
    long offset = 0;
    long entrySize = 0;
    if (colon == nullptr || comma == nullptr || !ParsePackNumber(colon + 1, offset)
        || !ParsePackNumber(comma + 1, entrySize))
        return false;
    // Both numbers are at most 2^31 - 1, so their sum fits even a 32-bit size_t. Offset 100 with
    // size 50 needs a view of at least 150 bytes.
    if (size_t(offset) + size_t(entrySize) > packMapping->GetSize()) {
        LogMessage(TString::Format("error reading %s from flat file", name));
        return false;
    }
    m_mapping = packMapping;
    m_base = m_mapping->GetView() + offset;
    m_size = uint32_t(entrySize);
    m_position = 0;
    m_atEnd = false;
    m_mode = openMode;
    return true;
}

void TFlatFileMap::Close()
{
    m_mapping.reset();
    m_base = nullptr;
    m_size = 0;
    m_position = 0;
    m_atEnd = true;
}

void TFlatFileMap::UngetByte()
{
    Seek(-1, kSeekCurrent);
    m_atEnd = false;
}

void TFlatFileMap::Seek(long offset, int origin)
{
    bool pastEnd = false;
    m_position = SeekTarget(m_position, m_size, offset, origin, &pastEnd);
    // A seek beyond the end stops at the end and leaves the flag as it was; any other seek clears
    // it.
    if (!pastEnd)
        m_atEnd = false;
}

long TFlatFileMap::GetSize()
{
    return long(m_size);
}

long TFlatFileMap::Tell()
{
    return long(m_position);
}

int TFlatFileMap::Read(void* buffer, int count)
{
    if (m_base == nullptr || count <= 0)
        return 0;
    uint32_t copied = uint32_t(count);
    // With 10 bytes, position 8 and count 4, two bytes are copied and the flag is set. Asking for
    // exactly 2 leaves it clear until the next read.
    if (uint64_t(m_position) + uint64_t(count) > m_size) {
        copied = m_size - m_position;
        m_atEnd = true;
    }
    if (copied > 0)
        std::memcpy(buffer, m_base + m_position, copied);
    m_position += copied;
    return int(copied);
}

int TFlatFileMap::Write(const void*, int)
{
    return 0;
}

bool TFlatFileMap::IsEof()
{
    return m_atEnd;
}

} // namespace Velt
