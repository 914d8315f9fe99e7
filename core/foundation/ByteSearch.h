#pragma once

namespace Velt {

// Byte-level searches behind the string searches. Lengths are byte counts; bytes outside the
// given ranges are never read. The results point at the first byte of a match, or are null.
// With noCase the ASCII letters A-Z and a-z compare equal; every other byte compares exactly.

// The first match of the needle lying wholly inside [text, text + length).
const char* FindBytes(const char* text, int length, const char* needle, int needleLength, bool noCase);

// The last match of the needle that starts in [text, text + lastStart]; the caller makes sure
// that text + lastStart + needleLength does not pass the end of the text.
const char* FindBytesBackward(
    const char* text, int lastStart, const char* needle, int needleLength, bool noCase);

} // namespace Velt
