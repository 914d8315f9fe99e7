/*
 * Escapes a fixed set of characters byte by byte, so multi-byte UTF-8 sequences pass through
 * whole.
 */
#include "core/services/UrlEncode.h"

#include <cstring>
#include <string>

namespace Velt {

namespace {

const char* const kEncodedCharacters = " \"#$%&+,/:;<=>?@[\\]^`{|}";

} // namespace

TString UrlEncode(const TString& text)
{
    static const char kHexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(static_cast<std::size_t>(text.ByteLength()));
    for (const char* byte = text.c_str(); *byte != '\0'; ++byte) {
        if (std::strchr(kEncodedCharacters, *byte) != nullptr) {
            // Unsigned, because a negative char would give a negative table index. For "&", 0x26,
            // the digits are 2 and 6, giving "%26".
            const auto code = static_cast<unsigned char>(*byte);
            encoded += '%';
            encoded += kHexDigits[code >> 4];
            encoded += kHexDigits[code & 0x0f];
        } else {
            encoded += *byte;
        }
    }
    return TString(encoded.c_str(), static_cast<int>(encoded.size()));
}

} // namespace Velt
