#include "core/foundation/TStringFormat.h"

#include "core/foundation/Utf8.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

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

// Bytes a character takes, as the searches step: the lead byte's announced length.
int StepAt(const char* p)
{
    return static_cast<unsigned char>(*p) < 0x80 ? 1 : Utf8SequenceBytes(p);
}

// The text of a formatting call, gathered on the stack and moved to the heap only when it
// grows long.
class FormatOutput {
public:
    FormatOutput() = default;
    ~FormatOutput()
    {
        if (m_data != m_inline) {
            std::free(m_data);
        }
    }
    FormatOutput(const FormatOutput&) = delete;
    FormatOutput& operator=(const FormatOutput&) = delete;

    void Append(const char* bytes, int count)
    {
        if (count <= 0) {
            return;
        }
        Reserve(count);
        std::memcpy(m_data + m_size, bytes, static_cast<size_t>(count));
        m_size += count;
    }

    // Appends the format bytes [begin, end) with every "%%" turned into "%". The walk steps
    // by characters, as a search would, so a '%' swallowed by a malformed sequence is not
    // taken for one.
    void AppendLiteral(const char* begin, const char* end)
    {
        const char* piece = begin;
        const char* p = begin;
        while (p < end) {
            if (p[0] == '%' && p + 1 < end && p[1] == '%') {
                Append(piece, static_cast<int>(p + 1 - piece));
                p += 2;
                piece = p;
                continue;
            }
            p += StepAt(p);
        }
        Append(piece, static_cast<int>(end - piece));
    }

    void Pad(int count, char filler)
    {
        if (count <= 0) {
            return;
        }
        Reserve(count);
        std::memset(m_data + m_size, filler, static_cast<size_t>(count));
        m_size += count;
    }

    // The runtime library's formatter; a failed conversion adds nothing.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list args;
        va_start(args, format);
        va_list again;
        va_copy(again, args);
        const int room = m_capacity - m_size;
        const int length = std::vsnprintf(m_data + m_size, static_cast<size_t>(room), format, args);
        if (length >= room && length < INT_MAX) {
            Reserve(length + 1);
            std::vsnprintf(m_data + m_size, static_cast<size_t>(length) + 1, format, again);
        }
        if (length > 0 && length < INT_MAX) {
            m_size += length;
        }
        va_end(again);
        va_end(args);
    }

    // The text as a string; null when nothing was written.
    TString Take() const { return m_size > 0 ? TString(m_data, m_size) : TString(); }

private:
    void Reserve(int extra)
    {
        if (m_capacity - m_size >= extra) {
            return;
        }
        const long wanted = std::max(static_cast<long>(m_size) + extra, 2L * m_capacity);
        const int capacity = static_cast<int>(std::min<long>(wanted, INT_MAX));
        char* grown = static_cast<char*>(std::malloc(static_cast<size_t>(capacity)));
        if (grown == nullptr) {
            throw std::bad_alloc();
        }
        std::memcpy(grown, m_data, static_cast<size_t>(m_size));
        if (m_data != m_inline) {
            std::free(m_data);
        }
        m_data = grown;
        m_capacity = capacity;
    }

    char m_inline[256];
    char* m_data = m_inline;
    int m_size = 0;
    int m_capacity = sizeof(m_inline);
};

// Where the next conversion of a format lies: the one walk shared by FormatState::Next and
// FormatArguments.
struct ConversionScan {
    const char* percent = nullptr; // the conversion's '%'; null when no conversion is left
    const char* letter = nullptr;  // its last byte
    bool numbered = false;         // %N%: a numbered reference
    int number = 0;
    int kind = kFormatText;
};

ConversionScan ScanConversion(const char* p)
{
    ConversionScan scan;
    while (*p != '\0') {
        if (*p != '%') {
            p += StepAt(p);
            continue;
        }
        // '%' and the characters tested next are single bytes, so the bytes after it are
        // the characters after it.
        if (p[1] == '%') {
            p += 2;
            continue;
        }
        if (IsAsciiDigit(static_cast<unsigned char>(p[1])) && p[2] == '%') {
            scan.percent = p;
            scan.letter = p + 2;
            scan.numbered = true;
            scan.number = p[1] - '0';
            scan.kind = kFormatText;
            return scan;
        }
        const char* letter = p + 1;
        while (*letter != '\0' && !IsConversionLetter(static_cast<unsigned char>(*letter))) {
            letter += StepAt(letter);
        }
        if (*letter == '\0') {
            break; // a '%' that no conversion letter follows stays in the text
        }
        scan.percent = p;
        scan.letter = letter;
        scan.kind = KindOfLetter(static_cast<unsigned char>(*letter), static_cast<unsigned char>(letter[-1]));
        return scan;
    }
    return scan;
}

int CountSteps(const char* begin, const char* end)
{
    int steps = 0;
    for (const char* p = begin; p < end; p += StepAt(p)) {
        ++steps;
    }
    return steps;
}

// The spec rebuilt for the runtime formatter from its flags, width, precision and letter
// only. Everything else between '%' and the letter (size prefixes, '*', '$', stray text)
// is dropped: those would make printf read an argument of another width or one that was
// never passed.
struct CleanSpec {
    char text[32];
    char letter;
    bool plain;     // just "%" and the letter
    bool leftAlign; // the '-' flag
    bool zeroPad;   // the '0' flag
    bool moreFlags; // any of '+', ' ' and '#'
    int width;      // 0 when none
    int precision;  // -1 when none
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

CleanSpec MakeCleanSpec(const char* spec, int byteLength)
{
    CleanSpec clean{};
    const char* p = spec;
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
            clean.leftAlign = clean.leftAlign || *p == '-';
            clean.zeroPad = clean.zeroPad || *p == '0';
            clean.moreFlags = clean.moreFlags || (*p != '-' && *p != '0');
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
    clean.width = width;
    clean.precision = hasPrecision ? precision : -1;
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

// One conversion being filled: its spec rebuilt for the runtime formatter, and its kind.
struct Conversion {
    CleanSpec clean;
    int kind;
};

Conversion MakeConversion(const char* spec, int specLength, int kind)
{
    return Conversion{MakeCleanSpec(spec, specLength), kind};
}

// Digits of an unsigned value in base 8, 10 or 16, written backwards from end; returns the
// first digit.
char* WriteDigits(char* end, unsigned long value, unsigned int base, bool upper)
{
    const char* const digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    do {
        *--end = digits[value % base];
        value /= base;
    } while (value > 0);
    return end;
}

// Decimal text of a signed value, NUL-terminated, in a buffer of 24 bytes; returns its start.
char* DecimalText(char (&buffer)[24], long value)
{
    char* end = buffer + sizeof(buffer) - 1;
    *end = '\0';
    const unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : value;
    char* first = WriteDigits(end, magnitude, 10, false);
    if (value < 0) {
        *--first = '-';
    }
    return first;
}

char* UnsignedDecimalText(char (&buffer)[24], unsigned long value)
{
    char* end = buffer + sizeof(buffer) - 1;
    *end = '\0';
    return WriteDigits(end, value, 10, false);
}

// The text kind: the argument's text through the spec, so that width, precision and the
// '-' flag apply as printf applies them (in bytes, up to the text's first NUL). A plain "%s"
// takes every byte of the text.
void WriteText(FormatOutput& out, const Conversion& conversion, const char* text, int length)
{
    const CleanSpec& clean = conversion.clean;
    if (clean.plain) {
        out.Append(text, length);
        return;
    }
    if (clean.zeroPad || clean.moreFlags) {
        out.Printf(clean.text, text);
        return;
    }
    int shown = static_cast<int>(std::strlen(text));
    if (clean.precision >= 0 && clean.precision < shown) {
        shown = clean.precision;
    }
    out.Pad(clean.leftAlign ? 0 : clean.width - shown, ' ');
    out.Append(text, shown);
    out.Pad(clean.leftAlign ? clean.width - shown : 0, ' ');
}

void WriteText(FormatOutput& out, const Conversion& conversion, const char* text)
{
    WriteText(out, conversion, text, static_cast<int>(std::strlen(text)));
}

void WriteCharacter(FormatOutput& out, unsigned int codePoint)
{
    char encoded[4];
    out.Append(encoded, codePoint == 0 ? 0 : EncodeUtf8Char(codePoint, encoded));
}

// A sign and digits in a field of the spec's width, as printf pads them: spaces before, or
// after with '-', or zeros between sign and digits with '0' (which '-' overrides).
void WritePadded(FormatOutput& out, const CleanSpec& clean, bool negative, const char* digits, int count)
{
    const int padding = clean.width - count - (negative ? 1 : 0);
    if (!clean.leftAlign && !clean.zeroPad) {
        out.Pad(padding, ' ');
    }
    if (negative) {
        out.Append("-", 1);
    }
    if (!clean.leftAlign && clean.zeroPad) {
        out.Pad(padding, '0');
    }
    out.Append(digits, count);
    if (clean.leftAlign) {
        out.Pad(padding, ' ');
    }
}

// Every integer reaches printf as 32 bits, signed for d and i, unsigned for o, u, x and X.
// Conversions with no more than a width and the '-' and '0' flags are written directly, as
// printf would write them.
void WriteInteger(FormatOutput& out, const Conversion& conversion, int value)
{
    const CleanSpec& clean = conversion.clean;
    const bool direct = clean.precision < 0 && !clean.moreFlags;
    char buffer[24];
    char* const end = buffer + sizeof(buffer);
    switch (clean.letter) {
    case 'd':
    case 'i':
        if (direct) {
            const unsigned int magnitude = value < 0 ? 0u - static_cast<unsigned int>(value) : value;
            const char* first = WriteDigits(end, magnitude, 10, false);
            WritePadded(out, clean, value < 0, first, static_cast<int>(end - first));
        } else {
            out.Printf(clean.text, value);
        }
        return;
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        if (direct) {
            const unsigned int base = clean.letter == 'o' ? 8 : (clean.letter == 'u' ? 10 : 16);
            const char* first = WriteDigits(end, static_cast<unsigned int>(value), base, clean.letter == 'X');
            WritePadded(out, clean, false, first, static_cast<int>(end - first));
        } else {
            out.Printf(clean.text, static_cast<unsigned int>(value));
        }
        return;
    case 'p':
        out.Printf(clean.text,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(static_cast<unsigned int>(value))));
        return;
    default:
        // 'n' would make printf write through its argument; it yields no text.
        return;
    }
}

void WriteAddress(FormatOutput& out, const Conversion& conversion, const void* address)
{
    if (conversion.clean.letter == 'p') {
        out.Printf(conversion.clean.text, address);
        return;
    }
    WriteInteger(out, conversion,
        static_cast<int>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address))));
}

void WriteFloating(FormatOutput& out, const Conversion& conversion, double value)
{
    out.Printf(conversion.clean.text, value);
}

double AddressAsDouble(const void* address)
{
    return static_cast<double>(reinterpret_cast<std::uintptr_t>(address));
}

// int, long, char (sign-extended) and bool share the rules of signed values but for their
// text and character; the differences are spelled out per type.
void WriteSigned(FormatOutput& out, const Conversion& conversion, const FormatArgument& argument)
{
    const long value = argument.signedValue;
    const bool isBool = argument.type == FormatArgument::kBool;
    switch (conversion.kind) {
    case kFormatText:
        if (isBool) {
            WriteText(out, conversion, value != 0 ? "[true]" : "[false]");
        } else {
            char buffer[24];
            WriteText(out, conversion, DecimalText(buffer, value));
        }
        return;
    case kFormatCharacter:
        WriteCharacter(out, isBool ? (value != 0 ? 'T' : 'F') : CodePointOf(value));
        return;
    case kFormatInteger:
        // Integer conversions are 32 bits wide; 'l' does not widen them.
        WriteInteger(out, conversion, static_cast<int>(static_cast<std::uint32_t>(value)));
        return;
    default:
        WriteFloating(out, conversion, static_cast<double>(value));
        return;
    }
}

void WriteUnsigned(FormatOutput& out, const Conversion& conversion, unsigned long value)
{
    switch (conversion.kind) {
    case kFormatText: {
        char buffer[24];
        WriteText(out, conversion, UnsignedDecimalText(buffer, value));
        return;
    }
    case kFormatCharacter:
        WriteCharacter(out, value <= 0x10FFFF ? static_cast<unsigned int>(value) : kRefusedCodePoint);
        return;
    case kFormatInteger:
        WriteInteger(out, conversion, static_cast<int>(static_cast<std::uint32_t>(value)));
        return;
    default:
        WriteFloating(out, conversion, static_cast<double>(value));
        return;
    }
}

void WriteDouble(FormatOutput& out, const Conversion& conversion, double value)
{
    switch (conversion.kind) {
    case kFormatText:
        if (conversion.clean.plain) {
            out.Printf("%f", value);
        } else {
            const TString text = TString::Printf("%f", value);
            WriteText(out, conversion, text.c_str(), text.ByteLength());
        }
        return;
    case kFormatCharacter:
        WriteCharacter(out, CodePointOf(TruncateToInt(value)));
        return;
    case kFormatInteger:
        WriteInteger(out, conversion, TruncateToInt(value));
        return;
    default:
        WriteFloating(out, conversion, value);
        return;
    }
}

// const char* and char*: the long-double kind reads the text's number for the first only.
void WriteCString(FormatOutput& out, const Conversion& conversion, const char* value, bool isConst)
{
    switch (conversion.kind) {
    case kFormatText:
        WriteText(out, conversion, value != nullptr ? value : "");
        return;
    case kFormatCharacter:
        WriteCharacter(out, value != nullptr ? DecodeUtf8Char(value) : 0);
        return;
    case kFormatInteger:
        WriteAddress(out, conversion, value);
        return;
    case kFormatFloating:
        WriteFloating(out, conversion, AddressAsDouble(value));
        return;
    default:
        WriteFloating(out, conversion, isConst ? ParseFloat(value) : AddressAsDouble(value));
        return;
    }
}

void WriteTString(FormatOutput& out, const Conversion& conversion, const TString& value)
{
    switch (conversion.kind) {
    case kFormatText:
        WriteText(out, conversion, value.c_str(), value.ByteLength());
        return;
    case kFormatCharacter:
        WriteCharacter(out, value.CharAt(0));
        return;
    case kFormatInteger:
        WriteInteger(out, conversion, value.ToInt());
        return;
    default:
        WriteFloating(out, conversion, value.ToFloat());
        return;
    }
}

void WritePointer(FormatOutput& out, const Conversion& conversion, const void* value)
{
    switch (conversion.kind) {
    case kFormatText:
        if (value == nullptr) {
            WriteText(out, conversion, "[null]");
        } else {
            char buffer[24];
            char* const end = buffer + sizeof(buffer) - 2;
            end[0] = ']';
            end[1] = '\0';
            char* first = WriteDigits(end, reinterpret_cast<std::uintptr_t>(value), 16, false);
            *--first = '[';
            WriteText(out, conversion, first, static_cast<int>(end + 1 - first));
        }
        return;
    case kFormatCharacter:
        WriteCharacter(out, '#');
        return;
    case kFormatInteger:
        WriteAddress(out, conversion, value);
        return;
    default:
        WriteFloating(out, conversion, AddressAsDouble(value));
        return;
    }
}

void WriteArgument(FormatOutput& out, const Conversion& conversion, const FormatArgument& argument)
{
    switch (argument.type) {
    case FormatArgument::kInt:
    case FormatArgument::kChar:
    case FormatArgument::kLong:
    case FormatArgument::kBool:
        WriteSigned(out, conversion, argument);
        return;
    case FormatArgument::kUInt:
    case FormatArgument::kULong:
        WriteUnsigned(out, conversion, argument.unsignedValue);
        return;
    case FormatArgument::kDouble:
        WriteDouble(out, conversion, argument.floatingValue);
        return;
    case FormatArgument::kCString:
    case FormatArgument::kCharPtr:
        WriteCString(out, conversion, argument.text, argument.type == FormatArgument::kCString);
        return;
    case FormatArgument::kTString:
        WriteTString(out, conversion, *argument.string);
        return;
    case FormatArgument::kPointer:
        WritePointer(out, conversion, argument.pointer);
        return;
    }
}

// The text of the current conversion of a FormatState for one argument.
TString FormatOne(const FormatState& state, const FormatArgument& argument)
{
    FormatOutput out;
    WriteArgument(out, MakeConversion(state.spec.c_str(), state.spec.ByteLength(), state.kind), argument);
    return out.Take();
}

} // namespace

// ---- parsing ---------------------------------------------------------------------------

bool FormatState::Next(const TString& format)
{
    format.DetachForRead();
    const char* const literalStart = format.c_str() + format.ByteOffsetOf(pos);
    const ConversionScan scan = ScanConversion(literalStart);
    FormatOutput literal;
    if (scan.percent == nullptr) {
        literal.AppendLiteral(literalStart, literalStart + std::strlen(literalStart));
        output += literal.Take();
        pos = format.Length();
        return false;
    }
    spec = scan.numbered ? TString("%s")
                         : TString(scan.percent, static_cast<int>(scan.letter + 1 - scan.percent));
    kind = scan.kind;
    argIndex = scan.numbered ? scan.number : nextArgIndex++;
    specEnd = pos + CountSteps(literalStart, scan.letter);
    literal.AppendLiteral(literalStart, scan.percent);
    output += literal.Take();
    pos = specEnd + 1;
    return true;
}

int FormatState::SelectedArgument(int count) const
{
    return (argIndex >= 2 && argIndex <= count) ? argIndex - 1 : 0;
}

TString FormatArguments(const char* format, const FormatArgument* arguments, int count)
{
    FormatOutput out;
    int nextArgIndex = 1;
    const char* p = format;
    for (;;) {
        const ConversionScan scan = ScanConversion(p);
        if (scan.percent == nullptr) {
            out.AppendLiteral(p, p + std::strlen(p));
            break;
        }
        out.AppendLiteral(p, scan.percent);
        const int argIndex = scan.numbered ? scan.number : nextArgIndex++;
        const int selected = (argIndex >= 2 && argIndex <= count) ? argIndex - 1 : 0;
        const Conversion conversion = scan.numbered
            ? MakeConversion("%s", 2, kFormatText)
            : MakeConversion(scan.percent, static_cast<int>(scan.letter + 1 - scan.percent), scan.kind);
        WriteArgument(out, conversion, arguments[selected]);
        p = scan.letter + 1;
    }
    return out.Take();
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
    return FormatOne(state, VgFormatDetail::MakeArgument(value));
}

TString FormatUIntArg(FormatState& state, unsigned int value)
{
    return FormatOne(state, VgFormatDetail::MakeArgument(value));
}

TString FormatCharArg(FormatState& state, char value)
{
    return FormatOne(state, VgFormatDetail::MakeArgument(value));
}

TString FormatLongArg(FormatState& state, long value)
{
    return FormatOne(state, VgFormatDetail::MakeArgument(value));
}

TString FormatULongArg(FormatState& state, unsigned long value)
{
    return FormatOne(state, VgFormatDetail::MakeArgument(value));
}

TString FormatBoolArg(FormatState& state, bool value)
{
    return FormatOne(state, VgFormatDetail::MakeArgument(value));
}

TString FormatFloatArg(FormatState& state, double value)
{
    return FormatOne(state, VgFormatDetail::MakeArgument(value));
}

TString FormatCStringArg(FormatState& state, const char* value)
{
    return FormatOne(state, VgFormatDetail::MakeArgument(value));
}

TString FormatCharPtrArg(FormatState& state, char* value)
{
    return FormatOne(state, VgFormatDetail::MakeArgument(value));
}

TString FormatTStringArg(FormatState& state, const TString& value)
{
    return FormatOne(state, VgFormatDetail::MakeArgument(value));
}

TString FormatPointerArg(FormatState& state, const void* value)
{
    return FormatOne(state, VgFormatDetail::MakeArgument(value));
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
