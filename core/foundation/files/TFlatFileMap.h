#pragma once

#include "core/foundation/files/TFileData.h"

#include <cstdint>
#include <memory>

namespace Velt {

class TFileMapData;

// One entry of a pack file, read straight from the pack's mapped view. Read-only.
class TFlatFileMap : public TFileData {
public:
    // The pack entry name "@pack:offset,size", in decimal.
    static TString MakeEntryName(int packIndex, uint32_t offset, uint32_t size);

    TFlatFileMap() = default;

    // Opens a pack entry name. Fails for a malformed name, a pack index that names no
    // pack, a pack without a mapping (logged) and an entry that does not lie wholly in
    // the mapped view (logged). Any mode opens; Write refuses.
    bool Open(const TString& name, int mode) override;
    void Close() override;
    void UngetByte() override;
    void Seek(long offset, int origin) override;
    long GetSize() override;
    long Tell() override;
    int Read(void* buffer, int count) override;
    // Always 0.
    int Write(const void* buffer, int count) override;
    bool IsEof() override;

private:
    int m_mode = 0;
    const unsigned char* m_base = nullptr;
    uint32_t m_size = 0;
    uint32_t m_position = 0;
    bool m_atEnd = false;
    // Keeps the pack mapped while the entry is open, even if the pack is loaded again.
    std::shared_ptr<TFileMapData> m_mapping;
};

} // namespace Velt
