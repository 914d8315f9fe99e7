#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/files/TFileData.h"

#include <memory>

namespace Velt {

// A file handle of the file layer: owns one storage object, chosen by what the virtual
// name resolves to. Every operation on a closed handle does nothing and returns a
// neutral value.
class TFile {
public:
    TFile();
    ~TFile();

    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    // Opens a virtual name with a mode of TFileMode. "buffer:" always opens a fresh
    // growable buffer. For writing, missing folders along a native path are created
    // (below the user or common folder when the path lies there).
    bool Open(const TString& name, int mode);
    void Close();
    bool IsOpen() const { return m_data != nullptr; }

    bool IsEof(); // true when closed
    void Seek(long offset, int origin);
    long GetSize(); // 0 when closed
    long Tell();    // -1 when closed
    int Read(void* buffer, int count);
    int Write(const void* buffer, int count);
    void UngetByte();
    void* GetBuffer(); // null when closed

private:
    std::unique_ptr<TFileData> m_data;
};

} // namespace Velt
