// Feeds arbitrary bytes through the formatter (as a format string) and through the string
// operations and UTF-8 helpers (as text). Crashes, sanitizer reports and broken invariants
// are the findings.
#include "core/foundation/TString.h"
#include "core/foundation/Utf8.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace Velt;

namespace {

void Fail(int line)
{
    std::fprintf(stderr, "invariant broken at line %d\n", line);
    __builtin_trap();
}

#define CHECK(condition) ((condition) ? (void)0 : Fail(__LINE__))

// True when every lead byte is followed by exactly the continuation bytes it announces, so
// that character counts of pieces add up.
bool IsSelfDelimiting(const char* text, int length)
{
    for (int i = 0; i < length;) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int size = 1;
        if (lead == 0 || (lead >= 0x80 && lead < 0xC0) || lead >= 0xF8) {
            return false;
        }
        size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + size > length) {
            return false;
        }
        for (int k = 1; k < size; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += size;
    }
    return true;
}

void FuzzFormat(const TString& format, const TString& text)
{
    struct Object {
        int value;
    } object{7};
    char mutableText[] = "12.5 mutable";
    TString::Format(format, 42, "const text", text, 2.5f, &object);
    TString::Format(format, 4000000000u, true, 'x', -5L, 1e300);
    TString::Format(format, text);
    TString::Format(format, mutableText, 9UL, static_cast<const char*>(nullptr), -HUGE_VALF, false);
    TString::FormatNoArgs(format);
    CHECK(object.value == 7);
}

void FuzzUtf8(const char* text)
{
    const int chars = Utf8CharCount(text);
    int offset = 0;
    for (int i = 0; i < chars; ++i) {
        DecodeUtf8Char(text + offset);
        const int step = Utf8SequenceBytes(text + offset);
        CHECK(step >= 1 && step <= 4);
        offset += step;
        CHECK(Utf8ByteOffset(text, i + 1) == offset);
    }
    CHECK(text[offset] == '\0');
    CHECK(Utf8ByteOffset(text, chars + 5) == offset);
}

void FuzzText(const TString& text, const TString& other, unsigned int selector)
{
    const int length = text.Length();
    CHECK(length >= 0 && length <= text.ByteLength());
    const TStringSearchFlags flags(selector & 31u);
    const int start = static_cast<int>(selector >> 5) % (length + 3) - 2;

    // Whatever the order of reads, the position cache must agree with a forward walk.
    std::vector<unsigned int> expected;
    for (const char* p = text.c_str(); *p != '\0'; p += Utf8SequenceBytes(p)) {
        expected.push_back(DecodeUtf8Char(p));
    }
    CHECK(static_cast<int>(expected.size()) == length);
    const int order[] = {length - 1, length / 2, length / 2 + 1, length / 3, 1, length - 2, 0, length};
    for (int round = 0; round < 3; ++round) {
        for (int i : order) {
            const int span = length + 1;
            const int index = ((i + round * static_cast<int>(selector)) % span + span) % span;
            CHECK(text.CharAt(index) == (index < length ? expected[index] : 0u));
        }
    }
    for (int i = length + 1; i >= -length - 1; --i) {
        const int index = i < 0 ? (i + length < 0 ? 0 : i + length) : i;
        CHECK(text.CharAt(i) == (index < length ? expected[index] : 0u));
    }
    const TString needle = other.Mid(0, 1 + static_cast<int>(selector % 3));
    const bool wellFormed = IsSelfDelimiting(text.c_str(), text.ByteLength())
        && IsSelfDelimiting(other.c_str(), other.ByteLength());
    const int found = text.Find(needle, flags, start);
    // In malformed text the needle's bytes may span other characters than in the needle.
    CHECK(found >= -1 && found <= length + (wellFormed ? 0 : needle.Length()));
    const int foundChar = text.FindChar(other.CharAt(0), flags, start);
    CHECK(foundChar >= -1 && foundChar <= length);
    // The same text with a NUL byte kept after it has the same characters but is searched
    // through the character walks: the byte-level fast paths must answer alike. (An empty
    // text stays apart: a lone NUL byte is a text of no characters that is not empty.)
    const TString twin((std::string(text.c_str(), static_cast<size_t>(text.ByteLength())) + '\0').c_str(),
        text.ByteLength() + 1);
    if (length > 0 && twin.Length() == length) {
        CHECK(twin.Find(needle, flags, start) == found);
        CHECK(twin.FindChar(other.CharAt(0), flags, start) == foundChar);
        CHECK(twin.CharAt(start) == text.CharAt(start));
    }
    const int firstOf = text.FindFirstOf(other, start);
    CHECK(firstOf >= -1 && firstOf < length);
    const TString part = text.Mid(start, static_cast<int>(selector % 7) - 1);
    CHECK(part.ByteLength() <= text.ByteLength());
    text.ToInt(start);
    text.ToLong(start, static_cast<int>(selector % 40));
    text.ToFloat(start);
    text.Compare(other, flags);

    TString edited(text);
    edited.Replace(needle, other, flags, start);
    edited.Insert(start, other);
    edited.Erase(start, static_cast<int>(selector % 5) - 1);
    edited.AppendChar(selector);
    edited += part;
    edited.MakeLower();
    if (wellFormed) {
        CHECK(edited.Length() == Utf8CharCount(edited.c_str()));
    }
    CHECK(text.Length() == length); // the edits above worked on a copy
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 512) {
        return 0;
    }
    // The first byte chooses the flags and positions; the rest splits in two at a '|', or in
    // the middle.
    const unsigned int selector = data[0];
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const int count = static_cast<int>(size - 1);
    const void* bar = std::memchr(bytes, '|', static_cast<size_t>(count));
    const int split = bar != nullptr ? static_cast<int>(static_cast<const char*>(bar) - bytes) : count / 2;
    const TString whole(bytes, count);
    const TString first(bytes, split);
    const TString second(bytes + split, count - split);

    FuzzFormat(whole, second);
    FuzzUtf8(whole.c_str());
    FuzzText(first, second, selector);
    FuzzText(second, first, selector * 7u);
    return 0;
}
