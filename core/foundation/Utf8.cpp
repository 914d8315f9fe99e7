#include "core/foundation/Utf8.h"

namespace Velt {

namespace {

int AnnouncedLength(unsigned char lead)
{
    if (lead < 0xC0) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    return 4;
}

bool IsRefusedCodePoint(unsigned int codePoint)
{
    return codePoint == 0xFFFE || codePoint == 0xFEFF || codePoint == 0xFFFF || codePoint > 0x10FFFF;
}

} // namespace

int EncodeUtf8Char(unsigned int codePoint, char* out)
{
    if (IsRefusedCodePoint(codePoint)) {
        return 0;
    }
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}

unsigned int DecodeUtf8Char(const char* text)
{
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    const int length = AnnouncedLength(lead);
    if (length == 1) {
        return lead;
    }
    static const unsigned char payloadMask[5] = {0, 0, 0x1F, 0x0F, 0x07};
    unsigned int codePoint = lead & payloadMask[length];
    for (int i = 1; i < length; ++i) {
        // Checking each byte before reading the next keeps the walk inside the text: the
        // terminating NUL is below 0x80 and ends it.
        const unsigned char next = static_cast<unsigned char>(text[i]);
        if (next < 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return codePoint;
}

int Utf8SequenceBytes(const char* text)
{
    if (text[0] == '\0') {
        return 0;
    }
    const int length = AnnouncedLength(static_cast<unsigned char>(text[0]));
    int bytes = 1;
    while (bytes < length && text[bytes] != '\0') {
        ++bytes;
    }
    return bytes;
}

int Utf8CharCount(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    int count = 0;
    for (int step = Utf8SequenceBytes(text); step > 0; step = Utf8SequenceBytes(text)) {
        text += step;
        ++count;
    }
    return count;
}

int Utf8ByteOffset(const char* text, int chars)
{
    int offset = 0;
    for (int i = 0; i < chars; ++i) {
        const int step = Utf8SequenceBytes(text + offset);
        if (step == 0) {
            break;
        }
        offset += step;
    }
    return offset;
}

unsigned int LowerAsciiChar(unsigned int c)
{
    if (c >= 128) {
        return 0;
    }
    if (c >= 'A' && c <= 'Z') {
        return c + ('a' - 'A');
    }
    return c;
}

bool IsAsciiDigit(unsigned int c)
{
    return c >= '0' && c <= '9';
}

} // namespace Velt
