#include "core/foundation/files/TStringFileData.h"

#include <cstring>

namespace Velt {

TStringFileData::~TStringFileData()
{
    delete[] buffer;
}

bool TStringFileData::Open(const TString&, int openMode)
{
    Close();
    atEnd = false;
    mode = openMode;
    return true;
}

void TStringFileData::Close()
{
    delete[] buffer;
    buffer = nullptr;
    mode = 0;
    capacity = 0;
    size = 0;
    position = 0;
    atEnd = true;
}

void TStringFileData::UngetByte()
{
    Seek(-1, kSeekCurrent);
    atEnd = false;
}

void TStringFileData::Seek(long offset, int origin)
{
    bool pastEnd = false;
    position = SeekTarget(position, size, offset, origin, &pastEnd);
    if (!pastEnd)
        atEnd = false;
}

long TStringFileData::GetSize()
{
    return long(size);
}

long TStringFileData::Tell()
{
    return long(position);
}

int TStringFileData::Read(void* out, int count)
{
    if (count <= 0)
        return 0;
    uint32_t copied = uint32_t(count);
    if (size_t(position) + size_t(count) > size) {
        copied = size - position;
        atEnd = true;
    }
    if (copied > 0)
        std::memcpy(out, buffer + position, copied);
    position += copied;
    return int(copied);
}

int TStringFileData::Write(const void* data, int count)
{
    if (count <= 0)
        return 0;
    size_t end = size_t(position) + size_t(count);
    if (end > capacity)
        Grow(size_t(count));
    std::memcpy(buffer + position, data, size_t(count));
    position += uint32_t(count);
    if (position > size)
        size = position;
    return count;
}

bool TStringFileData::IsEof()
{
    return atEnd;
}

void* TStringFileData::GetBuffer()
{
    return buffer;
}

// Doubles the capacity, or takes twice (capacity + count) when doubling is not enough, so
// that a run of small writes copies the data only a few times.
void TStringFileData::Grow(size_t count)
{
    size_t newCapacity = capacity * 2;
    if (newCapacity < size_t(position) + count)
        newCapacity = (capacity + count) * 2;
    unsigned char* grown = new unsigned char[newCapacity];
    if (size > 0)
        std::memcpy(grown, buffer, size);
    delete[] buffer;
    buffer = grown;
    capacity = newCapacity;
}

} // namespace Velt
