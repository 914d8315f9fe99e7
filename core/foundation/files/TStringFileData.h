#pragma once

#include "core/foundation/files/TFileData.h"

#include <cstddef>
#include <cstdint>

namespace Velt {

// The growable in-memory file opened by the name "buffer:": written like a file, read
// back, and taken whole with GetBuffer (the XML writer builds documents in it).
class TStringFileData : public TFileData {
public:
    TStringFileData() = default;
    ~TStringFileData() override;

    TStringFileData(const TStringFileData&) = delete;
    TStringFileData& operator=(const TStringFileData&) = delete;

    // The name is ignored; starts empty and always succeeds.
    bool Open(const TString& name, int mode) override;
    void Close() override;
    void UngetByte() override;
    void Seek(long offset, int origin) override;
    long GetSize() override;
    long Tell() override;
    int Read(void* buffer, int count) override;
    int Write(const void* buffer, int count) override;
    bool IsEof() override;
    // The data (GetSize bytes, no terminator added); null while empty.
    void* GetBuffer() override;

private:
    void Grow(size_t needed);

    int m_mode = 0;
    unsigned char* m_buffer = nullptr;
    size_t m_capacity = 0;
    uint32_t m_size = 0;
    uint32_t m_position = 0;
    bool m_atEnd = true;
};

} // namespace Velt
