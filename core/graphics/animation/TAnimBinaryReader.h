#pragma once

#include "core/foundation/TString.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Velt {

struct TAnimDescription;
struct TAnimFrame;

// Reads the older chunked little-endian form of an animation description (".anm"):
//
//   "ANIM" int32 (unused) int32 version, string name, string source
//   "IMGN" int32 regx, regy, w, h, [version 1: 4 x float32, unused], string image, string mask
//   "FRMS" int32 count, count x frame
//   ["SCRP" string script]
//
// A frame: int32 regx, regy, x, y, w, h, [version > 1: float32 alpha], 6 x float32
// transform, string name, int32 anchor count, per anchor int32 x, y and string name.
// A string is an int32 byte count and the bytes, without terminator.
//
// Numbers read past the end of the file are 0. A count or string length larger than the
// rest of the file can hold fails the read, so a damaged file cannot make the reader
// allocate without limit. Failures are silent.
class TAnimBinaryReader {
public:
    static bool Read(const TString& path, TAnimDescription& description);

private:
    explicit TAnimBinaryReader(const std::string& bytes) : m_bytes(bytes) {}

    bool ReadDescription(TAnimDescription& description);
    bool ReadFrame(int32_t version, TAnimFrame& frame);

    bool ExpectTag(const char* tag);
    int32_t ReadInt32();
    float ReadFloat32();
    bool ReadString(TString& text);
    std::size_t Remaining() const { return m_bytes.size() - m_position; }

    const std::string& m_bytes;
    std::size_t m_position = 0;
};

} // namespace Velt
