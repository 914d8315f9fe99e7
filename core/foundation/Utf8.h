#pragma once

#include <cstddef>

namespace Velt {

// UTF-8 helpers on byte pointers. Code points are plain unsigned values; the walkers step
// by the length announced in each lead byte and never past the terminating NUL, so
// malformed text is read safely (a stray continuation byte counts as one character).

// Writes the UTF-8 form of a code point into out (room for 4 bytes) and returns the number
// of bytes written, or 0 for a refused code point: U+FFFE, U+FEFF, U+FFFF and anything
// above U+10FFFF.
int EncodeUtf8Char(unsigned int codePoint, char* out);

// As EncodeUtf8Char, but writes U+FFFE, U+FEFF and U+FFFF too: for text that must come
// back byte for byte, such as a file name taken from the system.
int EncodeUtf8Sequence(unsigned int codePoint, char* out);

// The code point of the sequence starting at text; 0 at the terminating NUL and for a
// sequence cut short by a byte below 0x80.
unsigned int DecodeUtf8Char(const char* text);

// Number of characters of a NUL-terminated text (0 for a null pointer).
int Utf8CharCount(const char* text);

// Byte offset of the character with the given index, stopping at the terminating NUL.
int Utf8ByteOffset(const char* text, int chars);

// Bytes taken by the character starting at text: its announced sequence length, cut at the
// terminating NUL (0 at the NUL itself).
int Utf8SequenceBytes(const char* text);

// The lower-case letter for c below 128 (other ASCII characters unchanged); 0 for every
// other code point.
unsigned int LowerAsciiChar(unsigned int c);

// True for '0' to '9' only.
bool IsAsciiDigit(unsigned int c);

// What one pass over a run of bytes found out about it.
enum class Utf8Form {
    kAscii,     // every byte is 0x01 to 0x7F
    kValid,     // UTF-8 in shortest form up to U+10FFFF without NUL bytes, not all ASCII
    kIrregular, // anything else: stray or missing continuation bytes, overlong forms, NUL bytes
};

// Classifies count bytes; for kAscii and kValid, chars receives the number of characters.
// In a kAscii or kValid text the characters start exactly at the bytes that are not
// continuation bytes (10xxxxxx), the walkers above step over whole sequences, and every
// character decodes to a different code point than every other sequence. Surrogates are
// admitted, since EncodeUtf8Char writes them.
Utf8Form Utf8Classify(const char* bytes, int count, int& chars);

// True when the bytes are UTF-8 as a file in that encoding may hold them: every byte of an
// empty or kAscii or kValid run, without the encoded surrogates (U+D800 to U+DFFF) that
// Utf8Classify admits.
bool IsStrictUtf8(const char* bytes, std::size_t count);

// The next three work on kAscii or kValid text only.
// Number of characters that start in [begin, end).
int Utf8CountStarts(const char* begin, const char* end);
// The start of the character chars characters after the one at from, or end when the text
// ends first.
const char* Utf8SkipForward(const char* from, const char* end, int chars);
// The start of the character chars characters before the one at from, or begin when the text
// begins first.
const char* Utf8SkipBackward(const char* begin, const char* from, int chars);

} // namespace Velt
