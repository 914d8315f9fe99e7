/*
 * Builds a GUID by packing sixteen random bytes into four little-endian words, stamping the
 * version and variant bits over them, and printing the words as hexadecimal text on request.
 */
#include "core/foundation/Guid.h"

#include "core/foundation/OsServices.h"
#include "core/foundation/TString.h"

#include <cstring>

namespace Velt {

namespace {
void MarkVersion4(uint32_t words[4])
{
    words[1] = (words[1] & 0x0fffffffu) | 0x40000000u;
    // The low byte of word 2 is byte 8 of the GUID; its top two bits become binary 10, so 0xff
    // turns into 0xbf.
    words[2] = (words[2] & ~0xc0u) | 0x80u;
}
} // namespace

bool CreateGuid(uint32_t words[4])
{
    unsigned char bytes[16];
    if (!Os::FillRandomBytes(bytes, sizeof bytes)) {
        std::memset(words, 0, 4 * sizeof(uint32_t));
        return false;
    }
    for (int w = 0; w < 4; ++w) {
        const unsigned char* b = bytes + 4 * w;
        words[w] = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8
            | static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    }
    MarkVersion4(words);
    return true;
}

TString CreateGuidString()
{
    uint32_t words[4];
    if (!CreateGuid(words))
        return TString();
    return TString::Format("%08x%08x%08x%08x", words[0], words[1], words[2], words[3]);
}

} // namespace Velt
