#include "core/foundation/TStringFormat.h"

#include "core/foundation/Utf8.h"

#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Velt {

namespace {

const char* const kConversionLetters = "cdieEfgGosuxXpn";
// Field widths and precisions above this are cut to it: a format from a data file must not
// make one conversion allocate gigabytes.
const int kMaxFieldSize = 4096;
const unsigned int kRefusedCodePoint = 0xFFFFFFFFu;

bool IsConversionLetter(unsigned int c)
{
    return c != 0 && c < 128 && std::strchr(kConversionLetters, static_cast<int>(c)) != nullptr;
}

int KindOfLetter(unsigned int letter, unsigned int before)
{
    switch (letter) {
    case 's':
        return kFormatText;
    case 'c':
        return kFormatCharacter;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
        return before == 'L' ? kFormatLongDouble : kFormatFloating;
    default:
        return kFormatInteger;
    }
}

// Appends the format bytes [begin, end) to output with every "%%" turned into "%". The walk
// steps by characters, as a search would, so a '%' swallowed by a malformed sequence is
// not taken for one.
void AppendLiteral(TString& output, const char* begin, const char* end)
{
    const char* piece = begin;
    const char* p = begin;
    while (p < end) {
        if (p[0] == '%' && p + 1 < end && p[1] == '%') {
            output.Append(piece, static_cast<int>(p + 1 - piece));
            p += 2;
            piece = p;
            continue;
        }
        p += Utf8SequenceBytes(p);
    }
    output.Append(piece, static_cast<int>(end - piece));
}

// The spec rebuilt for the runtime formatter from its flags, width, precision and letter
// only. Everything else between '%' and the letter (size prefixes, '*', '$', stray text)
// is dropped: those would make printf read an argument of another width or one that was
// never passed.
struct CleanSpec {
    char text[32];
    char letter;
    bool plain; // just "%" and the letter
};

int ReadFieldSize(const char*& p)
{
    int value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value < kMaxFieldSize ? value * 10 + (*p - '0') : value;
        ++p;
    }
    return value < kMaxFieldSize ? value : kMaxFieldSize;
}

// Writes a number of at most four digits (field sizes are cut to kMaxFieldSize).
char* WriteNumber(char* out, int value)
{
    char digits[8];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) {
        *out++ = digits[--count];
    }
    return out;
}

CleanSpec MakeCleanSpec(const TString& spec)
{
    CleanSpec clean{};
    const char* p = spec.c_str();
    const int byteLength = spec.ByteLength();
    clean.letter = byteLength > 0 ? p[byteLength - 1] : 's';
    char* out = clean.text;
    *out++ = '%';
    if (*p == '%') {
        ++p;
    }
    char flags[8] = {};
    int flagCount = 0;
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) {
        if (std::strchr(flags, *p) == nullptr && flagCount < 5) {
            flags[flagCount++] = *p;
            *out++ = *p;
        }
        ++p;
    }
    bool hasWidth = false;
    int width = 0;
    if (*p >= '1' && *p <= '9') {
        hasWidth = true;
        width = ReadFieldSize(p);
    }
    bool hasPrecision = false;
    int precision = 0;
    if (*p == '.') {
        ++p;
        hasPrecision = true;
        precision = ReadFieldSize(p);
    }
    if (hasWidth) {
        out = WriteNumber(out, width);
    }
    if (hasPrecision) {
        *out++ = '.';
        out = WriteNumber(out, precision);
    }
    *out++ = clean.letter;
    *out = '\0';
    clean.plain = out - clean.text == 2;
    return clean;
}

unsigned int CodePointOf(long long value)
{
    return (value >= 0 && value <= 0x10FFFF) ? static_cast<unsigned int>(value) : kRefusedCodePoint;
}

// Truncation toward zero; NaN and values outside the int range (undefined to convert)
// become 0 and the nearest limit.
int TruncateToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return INT_MAX;
    }
    if (value <= -2147483648.0) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

TString FormatText(const FormatState& state, const TString& text)
{
    const CleanSpec clean = MakeCleanSpec(state.spec);
    if (clean.plain) {
        return text;
    }
    return TString::Printf(clean.text, text.c_str());
}

TString FormatCharacter(unsigned int codePoint)
{
    return TString(codePoint);
}

// Every integer reaches printf as 32 bits, signed for d and i, unsigned for o, u, x and X.
TString FormatInteger(const FormatState& state, int value)
{
    const CleanSpec clean = MakeCleanSpec(state.spec);
    switch (clean.letter) {
    case 'd':
    case 'i':
        return TString::Printf(clean.text, value);
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        return TString::Printf(clean.text, static_cast<unsigned int>(value));
    case 'p':
        return TString::Printf(clean.text,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(static_cast<unsigned int>(value))));
    default:
        // 'n' would make printf write through its argument; it yields no text.
        return TString();
    }
}

TString FormatAddress(const FormatState& state, const void* address)
{
    const CleanSpec clean = MakeCleanSpec(state.spec);
    if (clean.letter == 'p') {
        return TString::Printf(clean.text, address);
    }
    return FormatInteger(
        state, static_cast<int>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address))));
}

TString FormatFloating(const FormatState& state, double value)
{
    const CleanSpec clean = MakeCleanSpec(state.spec);
    return TString::Printf(clean.text, value);
}

double AddressAsDouble(const void* address)
{
    return static_cast<double>(reinterpret_cast<std::uintptr_t>(address));
}

} // namespace

// ---- parsing ---------------------------------------------------------------------------

bool FormatState::Next(const TString& format)
{
    format.DetachForRead();
    const char* const data = format.c_str();
    const char* const literalStart = data + format.ByteOffsetOf(pos);
    const char* p = literalStart;
    int index = pos;
    while (*p != '\0') {
        if (*p != '%') {
            p += Utf8SequenceBytes(p);
            ++index;
            continue;
        }
        // '%' and the characters tested next are single bytes, so the bytes after it are
        // the characters after it.
        if (p[1] == '%') {
            p += 2;
            index += 2;
            continue;
        }
        if (IsAsciiDigit(static_cast<unsigned char>(p[1])) && p[2] == '%') {
            argIndex = p[1] - '0';
            spec = "%s";
            kind = kFormatText;
            specEnd = index + 2;
            AppendLiteral(output, literalStart, p);
            pos = specEnd + 1;
            return true;
        }
        const char* letter = p + 1;
        int letterIndex = index + 1;
        while (*letter != '\0' && !IsConversionLetter(static_cast<unsigned char>(*letter))) {
            letter += Utf8SequenceBytes(letter);
            ++letterIndex;
        }
        if (*letter == '\0') {
            break;
        }
        spec = TString(p, static_cast<int>(letter + 1 - p));
        kind = KindOfLetter(static_cast<unsigned char>(*letter), static_cast<unsigned char>(letter[-1]));
        argIndex = nextArgIndex++;
        specEnd = letterIndex;
        AppendLiteral(output, literalStart, p);
        pos = specEnd + 1;
        return true;
    }
    const char* const end = data + Utf8ByteOffset(literalStart, INT_MAX) + (literalStart - data);
    AppendLiteral(output, literalStart, end);
    pos = format.Length();
    return false;
}

int FormatState::SelectedArgument(int count) const
{
    return (argIndex >= 2 && argIndex <= count) ? argIndex - 1 : 0;
}

TString TString::FormatNoArgs(const TString& format)
{
    TString text(format);
    if (text.FindChar('%') >= 0) {
        text.Replace("%%", "%", TStringSearchFlags::kAll);
    }
    return text;
}

// ---- argument formatters ---------------------------------------------------------------

TString FormatIntArg(FormatState& state, int value)
{
    switch (state.kind) {
    case kFormatText:
        return FormatText(state, ToString(value));
    case kFormatCharacter:
        return FormatCharacter(CodePointOf(value));
    case kFormatInteger:
        return FormatInteger(state, value);
    default:
        return FormatFloating(state, value);
    }
}

TString FormatUIntArg(FormatState& state, unsigned int value)
{
    switch (state.kind) {
    case kFormatText:
        return FormatText(state, ToString(value));
    case kFormatCharacter:
        return FormatCharacter(CodePointOf(value));
    case kFormatInteger:
        return FormatInteger(state, static_cast<int>(value));
    default:
        return FormatFloating(state, value);
    }
}

TString FormatCharArg(FormatState& state, char value)
{
    const int extended = static_cast<signed char>(value);
    switch (state.kind) {
    case kFormatText:
        return FormatText(state, ToString(extended));
    case kFormatCharacter:
        return FormatCharacter(CodePointOf(extended));
    case kFormatInteger:
        return FormatInteger(state, extended);
    default:
        return FormatFloating(state, extended);
    }
}

TString FormatLongArg(FormatState& state, long value)
{
    switch (state.kind) {
    case kFormatText:
        return FormatText(state, ToString(value));
    case kFormatCharacter:
        return FormatCharacter(CodePointOf(value));
    case kFormatInteger:
        // Integer conversions are 32 bits wide; 'l' does not widen them.
        return FormatInteger(state, static_cast<int>(static_cast<std::uint32_t>(value)));
    default:
        return FormatFloating(state, static_cast<double>(value));
    }
}

TString FormatULongArg(FormatState& state, unsigned long value)
{
    switch (state.kind) {
    case kFormatText:
        return FormatText(state, ToString(value));
    case kFormatCharacter:
        return FormatCharacter(value <= 0x10FFFF ? static_cast<unsigned int>(value) : kRefusedCodePoint);
    case kFormatInteger:
        return FormatInteger(state, static_cast<int>(static_cast<std::uint32_t>(value)));
    default:
        return FormatFloating(state, static_cast<double>(value));
    }
}

TString FormatBoolArg(FormatState& state, bool value)
{
    switch (state.kind) {
    case kFormatText:
        return FormatText(state, ToString(value));
    case kFormatCharacter:
        return FormatCharacter(value ? 'T' : 'F');
    case kFormatInteger:
        return FormatInteger(state, value ? 1 : 0);
    default:
        return FormatFloating(state, value ? 1.0 : 0.0);
    }
}

TString FormatFloatArg(FormatState& state, double value)
{
    switch (state.kind) {
    case kFormatText:
        return FormatText(state, TString::Printf("%f", value));
    case kFormatCharacter:
        return FormatCharacter(CodePointOf(TruncateToInt(value)));
    case kFormatInteger:
        return FormatInteger(state, TruncateToInt(value));
    default:
        return FormatFloating(state, value);
    }
}

TString FormatCStringArg(FormatState& state, const char* value)
{
    switch (state.kind) {
    case kFormatText:
        return FormatText(state, ToString(value));
    case kFormatCharacter:
        return FormatCharacter(value != nullptr ? DecodeUtf8Char(value) : 0);
    case kFormatInteger:
        return FormatAddress(state, value);
    case kFormatFloating:
        return FormatFloating(state, AddressAsDouble(value));
    default:
        return FormatFloating(state, ParseFloat(value));
    }
}

TString FormatCharPtrArg(FormatState& state, char* value)
{
    if (state.kind == kFormatLongDouble) {
        return FormatFloating(state, AddressAsDouble(value));
    }
    return FormatCStringArg(state, value);
}

TString FormatTStringArg(FormatState& state, const TString& value)
{
    switch (state.kind) {
    case kFormatText:
        return FormatText(state, value);
    case kFormatCharacter:
        return FormatCharacter(value.CharAt(0));
    case kFormatInteger:
        return FormatInteger(state, value.ToInt());
    default:
        return FormatFloating(state, value.ToFloat());
    }
}

TString FormatPointerArg(FormatState& state, const void* value)
{
    switch (state.kind) {
    case kFormatText:
        return FormatText(state, ToString(value));
    case kFormatCharacter:
        return FormatCharacter('#');
    case kFormatInteger:
        return FormatAddress(state, value);
    default:
        return FormatFloating(state, AddressAsDouble(value));
    }
}

// ---- text conversions ------------------------------------------------------------------

TString ToString(int value)
{
    return TString::Printf("%d", value);
}

TString ToString(unsigned int value)
{
    return TString::Printf("%u", value);
}

TString ToString(long value)
{
    return TString::Printf("%ld", value);
}

TString ToString(unsigned long value)
{
    return TString::Printf("%lu", value);
}

TString ToString(float value)
{
    return TString::Printf("%f", static_cast<double>(value));
}

TString ToString(bool value)
{
    return TString(value ? "[true]" : "[false]");
}

TString ToString(const char* value)
{
    return TString(value);
}

TString ToString(const void* value)
{
    if (value == nullptr) {
        return TString("[null]");
    }
    return TString::Printf("[%" PRIxPTR "]", reinterpret_cast<std::uintptr_t>(value));
}

float ParseFloat(const char* text)
{
    return text != nullptr ? TString(text).ToFloat() : 0.0f;
}

TString MakeTString(const char* text)
{
    return TString(text);
}

} // namespace Velt
