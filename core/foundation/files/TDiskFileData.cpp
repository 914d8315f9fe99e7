#include "core/foundation/files/TDiskFileData.h"

#include <filesystem>
#include <system_error>

namespace Velt {

namespace {

const char* StreamMode(int mode)
{
    switch (mode) {
    case kFileWrite:
        return "wb";
    case kFileAppend:
        return "ab";
    case kFileUpdate:
        return "rb+";
    default:
        return "rb";
    }
}

// A folder (or a link to one) opens as a stream for reading but holds no file data.
bool IsFolder(const TString& name)
{
    std::error_code error;
    return std::filesystem::is_directory(name.c_str(), error);
}

} // namespace

TDiskFileData::~TDiskFileData()
{
    Close();
}

bool TDiskFileData::Open(const TString& name, int mode)
{
    Close();
    if (name.IsEmpty())
        return false;
    stream = std::fopen(name.c_str(), StreamMode(mode));
    if (stream != nullptr && IsFolder(name))
        Close();
    return stream != nullptr;
}

void TDiskFileData::Close()
{
    if (stream != nullptr)
        std::fclose(stream);
    stream = nullptr;
    lastByte = -1;
}

void TDiskFileData::UngetByte()
{
    if (stream != nullptr && lastByte >= 0)
        std::ungetc(lastByte, stream);
    lastByte = -1;
}

void TDiskFileData::Seek(long offset, int origin)
{
    if (stream == nullptr)
        return;
    int whence = origin == kSeekCurrent ? SEEK_CUR : origin == kSeekEnd ? SEEK_END : SEEK_SET;
    std::fseek(stream, offset, whence);
}

long TDiskFileData::GetSize()
{
    long position = Tell();
    Seek(0, kSeekEnd);
    long size = Tell();
    Seek(position, kSeekSet);
    return size;
}

long TDiskFileData::Tell()
{
    return stream != nullptr ? std::ftell(stream) : -1;
}

int TDiskFileData::Read(void* buffer, int count)
{
    if (stream == nullptr || count <= 0)
        return 0;
    int read = int(std::fread(buffer, 1, size_t(count), stream));
    if (read > 0)
        lastByte = static_cast<unsigned char*>(buffer)[read - 1];
    return read;
}

int TDiskFileData::Write(const void* buffer, int count)
{
    if (stream == nullptr || count <= 0)
        return 0;
    const int written = int(std::fwrite(buffer, 1, size_t(count), stream));
    // Close reports nothing, so a full disk must show in the write that filled it.
    if (std::fflush(stream) != 0)
        return 0;
    return written;
}

bool TDiskFileData::IsEof()
{
    return stream == nullptr || std::feof(stream) != 0;
}

} // namespace Velt
