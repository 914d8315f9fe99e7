#pragma once

#include "core/foundation/files/TFileData.h"

#include <cstdio>

namespace Velt {

// A file on disk, read and written through a stdio stream. Any thread.
class TDiskFileData : public TFileData {
public:
    TDiskFileData() = default;
    ~TDiskFileData() override;

    TDiskFileData(const TDiskFileData&) = delete;
    TDiskFileData& operator=(const TDiskFileData&) = delete;

    // Opens a native path; a folder or an empty name fails. A process out of file handles
    // fails too and reports it as a fatal problem (TFatalProblem), once.
    bool Open(const TString& name, int mode) override;
    void Close() override;
    // Pushes the last byte read back into the stream (once).
    void UngetByte() override;
    void Seek(long offset, int origin) override;
    long GetSize() override;
    long Tell() override;
    int Read(void* buffer, int count) override;
    int Write(const void* buffer, int count) override;
    bool IsEof() override;

private:
    std::FILE* m_stream = nullptr;
    int m_lastByte = -1;
};

} // namespace Velt
