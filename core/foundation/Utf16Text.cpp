/*
 * Recognises UTF-16 text and rewrites it as UTF-8. The order DetectUtf16 finds is the one
 * Utf16ToUtf8 takes; that one builds 16-bit units and leaves surrogates to WideToUtf8.
 */
#include "core/foundation/Utf16Text.h"

#include "core/foundation/files/FilePaths.h"

#include <string>

namespace Velt {

Utf16Order DetectUtf16(const void* bytes, std::size_t size)
{
    const auto* b = static_cast<const unsigned char*>(bytes);
    if (b == nullptr || size < 2)
        return Utf16Order::kNone;
    if (b[0] == 0xFF && b[1] == 0xFE)
        return Utf16Order::kLittleEndian;
    if (b[0] == 0xFE && b[1] == 0xFF)
        return Utf16Order::kBigEndian;
    if (b[0] == '<' && b[1] == 0)
        return Utf16Order::kLittleEndian;
    if (b[0] == 0 && b[1] == '<')
        return Utf16Order::kBigEndian;
    return Utf16Order::kNone;
}

std::string Utf16ToUtf8(const void* bytes, std::size_t size, Utf16Order order)
{
    const auto* b = static_cast<const unsigned char*>(bytes);
    if (b == nullptr || order == Utf16Order::kNone)
        return std::string();
    std::u16string units;
    units.reserve(size / 2);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const unsigned first = b[i];
        const unsigned second = b[i + 1];
        // Little-endian bytes 3C 00 give 0x3C | (0x00 << 8) = 0x003C, '<'.
        units += char16_t(order == Utf16Order::kLittleEndian ? first | (second << 8) : (first << 8) | second);
    }
    // Testing the assembled unit instead of the bytes lets one comparison find the mark in either
    // order.
    const std::size_t start = !units.empty() && units[0] == 0xFEFF ? 1 : 0;
    return WideToUtf8(units.c_str() + start).c_str();
}

} // namespace Velt
