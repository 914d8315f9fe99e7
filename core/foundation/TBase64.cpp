/*
 * Converts between bytes and text through a 24-bit group: encoding packs three bytes into it and
 * cuts it into four 6-bit values, and decoding shifts four values back in and takes out three
 * bytes. Decoding produces whole triples first and trims the bytes that padding stood for at the
 * end.
 */
#include "core/foundation/TBase64.h"

namespace Velt {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::uint32_t DecodeChar(char c)
{
    if (c >= 'A' && c <= 'Z')
        return std::uint32_t(c - 'A');
    if (c >= 'a' && c <= 'z')
        return std::uint32_t(c - 'a' + 26);
    if (c >= '0' && c <= '9')
        return std::uint32_t(c - '0' + 52);
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return 0;
}

} // namespace

std::string TBase64::Encode(const std::uint8_t* data, std::size_t size)
{
    std::string text;
    text.reserve(EncodedLength(size));
    for (std::size_t i = 0; i < size; i += 3) {
        const std::size_t remaining = size - i;
        std::uint32_t group = std::uint32_t(data[i]) << 16;
        if (remaining > 1)
            group |= std::uint32_t(data[i + 1]) << 8;
        if (remaining > 2)
            group |= data[i + 2];
        // The single byte 0x4D makes the group 0x4D0000, whose top values 19 and 16 give "TQ",
        // followed by two '='.
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += remaining > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += remaining > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::vector<std::uint8_t> TBase64::Decode(const char* text, std::size_t length)
{
    std::string padded(text, length);
    // The loop below reads four characters per step. Length 6 gains two '='; the outer modulo
    // keeps length 8 from gaining four.
    padded.append((4 - length % 4) % 4, '=');

    std::vector<std::uint8_t> bytes;
    bytes.reserve(padded.size() / 4 * 3);
    for (std::size_t i = 0; i < padded.size(); i += 4) {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k)
            group = (group << 6) | DecodeChar(padded[i + k]);
        bytes.push_back(std::uint8_t(group >> 16));
        bytes.push_back(std::uint8_t(group >> 8));
        bytes.push_back(std::uint8_t(group));
    }

    // Without this test, size() - 4 would wrap around on empty input.
    if (!padded.empty()) {
        std::size_t padding = 0;
        for (std::size_t k = padded.size() - 4; k < padded.size(); ++k)
            padding += padded[k] == '=' ? 1 : 0;
        // A group of four '=' has nothing to give but cannot take from earlier groups.
        bytes.resize(bytes.size() - (padding < 3 ? padding : 3));
    }
    return bytes;
}

} // namespace Velt
