/*
 * Keeps a file's bytes in one heap block that Write enlarges through Grow and Read copies out of.
 * Both work at m_position and move it on; m_size is the highest position written and m_capacity
 * the bytes allocated. Open and Close drop the block, so data must be taken before either.
 */
#include "core/foundation/files/TStringFileData.h"

#include <cstring>

namespace Velt {

TStringFileData::~TStringFileData()
{
    delete[] m_buffer;
}

bool TStringFileData::Open(const TString&, int openMode)
{
    // Close sets m_atEnd to true, so the flag has to be cleared after this call, not before.
    Close();
    m_atEnd = false;
    m_mode = openMode;
    return true;
}

void TStringFileData::Close()
{
    delete[] m_buffer;
    m_buffer = nullptr;
    m_mode = 0;
    m_capacity = 0;
    m_size = 0;
    m_position = 0;
    m_atEnd = true;
}

void TStringFileData::UngetByte()
{
    Seek(-1, kSeekCurrent);
    m_atEnd = false;
}

void TStringFileData::Seek(long offset, int origin)
{
    bool pastEnd = false;
    m_position = SeekTarget(m_position, m_size, offset, origin, &pastEnd);
    if (!pastEnd)
        m_atEnd = false;
}

long TStringFileData::GetSize()
{
    return long(m_size);
}

long TStringFileData::Tell()
{
    return long(m_position);
}

int TStringFileData::Read(void* out, int count)
{
    if (count <= 0)
        return 0;
    uint32_t copied = uint32_t(count);
    // Only a read that asks for more than is left sets the end flag. With 10 bytes and position 6,
    // reading 4 leaves it clear; the next read copies 0 and sets it.
    if (size_t(m_position) + size_t(count) > m_size) {
        copied = m_size - m_position;
        m_atEnd = true;
    }
    if (copied > 0)
        std::memcpy(out, m_buffer + m_position, copied);
    m_position += copied;
    return int(copied);
}

int TStringFileData::Write(const void* data, int count)
{
    if (count <= 0)
        return 0;
    size_t end = size_t(m_position) + size_t(count);
    if (end > m_capacity)
        Grow(size_t(count));
    std::memcpy(m_buffer + m_position, data, size_t(count));
    m_position += uint32_t(count);
    if (m_position > m_size)
        m_size = m_position;
    return count;
}

bool TStringFileData::IsEof()
{
    return m_atEnd;
}

void* TStringFileData::GetBuffer()
{
    return m_buffer;
}

// Doubles the capacity, or takes twice (capacity + count) when doubling is not enough, so
// that a run of small writes copies the data only a few times.
void TStringFileData::Grow(size_t count)
{
    size_t newCapacity = m_capacity * 2;
    // From capacity 0, writing 10 bytes finds 0 < 10 and takes 20. A full 20 growing by 5 doubles
    // to 40; growing by 30 needs 50 and takes 100.
    if (newCapacity < size_t(m_position) + count)
        newCapacity = (m_capacity + count) * 2;
    unsigned char* grown = new unsigned char[newCapacity];
    if (m_size > 0)
        std::memcpy(grown, m_buffer, m_size);
    delete[] m_buffer;
    m_buffer = grown;
    m_capacity = newCapacity;
}

} // namespace Velt
