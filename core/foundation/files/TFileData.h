#pragma once

#include "core/foundation/TString.h"

#include <cstdint>

namespace Velt {

// Open modes of the file layer. Any other value opens a disk file for reading; a mode of
// 1 or more counts as writing for name resolution and folder creation.
enum TFileMode : int {
    kFileRead = 0,   // "rb"
    kFileWrite = 1,  // "wb": create or truncate
    kFileAppend = 2, // "ab"
    kFileUpdate = 3, // "rb+": read and write an existing file
};

// Seek origins of the file layer (note: not the stdio numbering).
enum TSeekOrigin : int {
    kSeekCurrent = 0,
    kSeekSet = 1,
    kSeekEnd = 2,
};

// One storage behind a TFile: a disk file, a registered memory block, a pack entry or a
// growable buffer. A storage object belongs to one thread at a time.
class TFileData {
public:
    virtual ~TFileData();

    // Opens the resolved name (a native path, pack entry name or memory block name).
    virtual bool Open(const TString& name, int mode) = 0;
    virtual void Close() = 0;
    // Steps back over the last byte read.
    virtual void UngetByte() = 0;
    virtual void Seek(long offset, int origin) = 0;
    virtual long GetSize() = 0;
    virtual long Tell() = 0;
    virtual int Read(void* buffer, int count) = 0;
    virtual int Write(const void* buffer, int count) = 0;
    virtual bool IsEof() = 0;
    // The whole contents of an in-memory storage; null for the others.
    virtual void* GetBuffer();

protected:
    // The position that a seek of the in-memory storages reaches: origin kSeekCurrent adds
    // to the position, kSeekSet sets it, kSeekEnd adds to the size (any other origin
    // counts as kSeekSet). A target past the end stops at the end (and sets *pastEnd when
    // given); one before the start stops at the start.
    static uint32_t SeekTarget(
        uint32_t position, uint32_t size, long offset, int origin, bool* pastEnd = nullptr);
};

} // namespace Velt
