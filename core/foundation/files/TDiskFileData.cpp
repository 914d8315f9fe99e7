#include "core/foundation/files/TDiskFileData.h"

#include "core/foundation/TFatalProblem.h"
#include "core/foundation/files/FilePaths.h"

#include <atomic>
#include <cerrno>
#include <system_error>

namespace Velt {

namespace {

// A process without file handles cannot load what the game shows: the run ends with the
// fatal problem's exit code and one line, the first time only (every open after it fails
// alike).
void ReportTooFewFileHandles(const TString& name, int error)
{
    static std::atomic<bool> reported{false};
    if (reported.exchange(true)) {
        return;
    }
    TFatalProblem::Report(TString::Format(
        "too few file handles: cannot open %s: %s; raise the limit of open files (ulimit -n) and start again",
        name, std::error_code(error, std::generic_category()).message().c_str()));
}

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
    m_stream = std::fopen(name.c_str(), StreamMode(mode));
    if (m_stream == nullptr && (errno == EMFILE || errno == ENFILE)) {
        ReportTooFewFileHandles(name, errno);
        return false;
    }
    // A folder (or a link to one) opens as a stream for reading but holds no file data.
    if (m_stream != nullptr && IsFolder(name))
        Close();
    return m_stream != nullptr;
}

void TDiskFileData::Close()
{
    if (m_stream != nullptr)
        std::fclose(m_stream);
    m_stream = nullptr;
    m_lastByte = -1;
}

void TDiskFileData::UngetByte()
{
    if (m_stream != nullptr && m_lastByte >= 0)
        std::ungetc(m_lastByte, m_stream);
    m_lastByte = -1;
}

void TDiskFileData::Seek(long offset, int origin)
{
    if (m_stream == nullptr)
        return;
    int whence = origin == kSeekCurrent ? SEEK_CUR : origin == kSeekEnd ? SEEK_END : SEEK_SET;
    std::fseek(m_stream, offset, whence);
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
    return m_stream != nullptr ? std::ftell(m_stream) : -1;
}

int TDiskFileData::Read(void* buffer, int count)
{
    if (m_stream == nullptr || count <= 0)
        return 0;
    int read = int(std::fread(buffer, 1, size_t(count), m_stream));
    if (read > 0)
        m_lastByte = static_cast<unsigned char*>(buffer)[read - 1];
    return read;
}

int TDiskFileData::Write(const void* buffer, int count)
{
    if (m_stream == nullptr || count <= 0)
        return 0;
    const int written = int(std::fwrite(buffer, 1, size_t(count), m_stream));
    // Close reports nothing, so a full disk must show in the write that filled it.
    if (std::fflush(m_stream) != 0)
        return 0;
    return written;
}

bool TDiskFileData::IsEof()
{
    return m_stream == nullptr || std::feof(m_stream) != 0;
}

} // namespace Velt
