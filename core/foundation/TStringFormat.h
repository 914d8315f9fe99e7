#pragma once

// The type-safe formatter behind TString::Format. Included by TString.h; the templates below
// only record each argument's type, and TStringFormat.cpp does the formatting.

#include "core/foundation/TString.h"

#include <type_traits>

namespace Velt {

// Conversion kinds of FormatState::kind.
enum : int {
    kFormatText = 0,
    kFormatCharacter = 1,
    kFormatInteger = 2,
    kFormatFloating = 3,
    kFormatLongDouble = 4,
};

// The parse state of one formatting call.
struct FormatState {
    int pos = 0;          // character index where the unconsumed format text begins
    int specEnd = -1;     // character index of the current conversion's last character
    int argIndex = -1;    // 1-based number of the argument the current conversion takes
    int nextArgIndex = 1; // number taken by the next unnumbered conversion
    TString spec;         // the current conversion, from '%' to its letter
    TString output;       // the text built so far
    int kind = kFormatText;

    // Finds the next conversion, appends the literal text before it to output and fills
    // spec, kind and argIndex. Returns false, after appending the rest of the format, when
    // no conversion is left.
    bool Next(const TString& format);
    // The 0-based position of the argument the current conversion takes among count given
    // arguments: numbers 2..count select themselves, every other number the first.
    int SelectedArgument(int count) const;
};

// One argument of a formatting call with its static type kept: TString::Format turns each
// argument into one of these, and the formatter applies the rules of that type to whatever
// conversion takes it.
struct FormatArgument {
    enum Type : unsigned char {
        kInt,     // int and enumerations
        kUInt,    // unsigned int
        kChar,    // char, sign-extended
        kLong,    // long
        kULong,   // unsigned long
        kBool,    // bool
        kDouble,  // float and double
        kCString, // const char*
        kCharPtr, // char*
        kTString, // TString
        kPointer, // any other object pointer
    };

    Type type;
    union {
        long signedValue;
        unsigned long unsignedValue;
        double floatingValue;
        const char* text;
        const TString* string;
        const void* pointer;
    };
};

// Formats count typed arguments through a NUL-terminated format: the engine behind
// TString::Format. The text is gathered on the stack and moves to the heap only when it
// grows long, so a short result costs the one allocation of its string.
TString FormatArguments(const char* format, const FormatArgument* arguments, int count);

TString FormatIntArg(FormatState& state, int value);
TString FormatUIntArg(FormatState& state, unsigned int value);
TString FormatCharArg(FormatState& state, char value);
TString FormatLongArg(FormatState& state, long value);
TString FormatULongArg(FormatState& state, unsigned long value);
TString FormatBoolArg(FormatState& state, bool value);
// Takes float and double arguments alike; a float widens to double exactly.
TString FormatFloatArg(FormatState& state, double value);
TString FormatCStringArg(FormatState& state, const char* value);
TString FormatCharPtrArg(FormatState& state, char* value);
TString FormatTStringArg(FormatState& state, const TString& value);
TString FormatPointerArg(FormatState& state, const void* value);

TString ToString(int value);
TString ToString(unsigned int value);
TString ToString(long value);
TString ToString(unsigned long value);
TString ToString(float value);
TString ToString(bool value);
TString ToString(const char* value);
// "[address]" in lower-case hexadecimal, or "[null]".
TString ToString(const void* value);
float ParseFloat(const char* text);
TString MakeTString(const char* text);

namespace VgFormatDetail {

inline FormatArgument SignedArgument(FormatArgument::Type type, long value)
{
    FormatArgument argument;
    argument.type = type;
    argument.signedValue = value;
    return argument;
}

inline FormatArgument UnsignedArgument(FormatArgument::Type type, unsigned long value)
{
    FormatArgument argument;
    argument.type = type;
    argument.unsignedValue = value;
    return argument;
}

inline FormatArgument FloatingArgument(double value)
{
    FormatArgument argument;
    argument.type = FormatArgument::kDouble;
    argument.floatingValue = value;
    return argument;
}

inline FormatArgument TextArgument(FormatArgument::Type type, const char* value)
{
    FormatArgument argument;
    argument.type = type;
    argument.text = value;
    return argument;
}

// One overload per supported type; any other type picks among them by the usual promotions
// and conversions, or fails to compile when that is ambiguous.
inline FormatArgument MakeArgument(int v)
{
    return SignedArgument(FormatArgument::kInt, v);
}
inline FormatArgument MakeArgument(unsigned int v)
{
    return UnsignedArgument(FormatArgument::kUInt, v);
}
inline FormatArgument MakeArgument(char v)
{
    return SignedArgument(FormatArgument::kChar, static_cast<signed char>(v));
}
inline FormatArgument MakeArgument(long v)
{
    return SignedArgument(FormatArgument::kLong, v);
}
inline FormatArgument MakeArgument(unsigned long v)
{
    return UnsignedArgument(FormatArgument::kULong, v);
}
inline FormatArgument MakeArgument(bool v)
{
    return SignedArgument(FormatArgument::kBool, v ? 1 : 0);
}
inline FormatArgument MakeArgument(float v)
{
    return FloatingArgument(v);
}
inline FormatArgument MakeArgument(double v)
{
    return FloatingArgument(v);
}
inline FormatArgument MakeArgument(const char* v)
{
    return TextArgument(FormatArgument::kCString, v);
}
inline FormatArgument MakeArgument(char* v)
{
    return TextArgument(FormatArgument::kCharPtr, v);
}
inline FormatArgument MakeArgument(const TString& v)
{
    FormatArgument argument;
    argument.type = FormatArgument::kTString;
    argument.string = &v;
    return argument;
}

template <typename Object>
FormatArgument MakeArgument(Object* v)
{
    FormatArgument argument;
    argument.type = FormatArgument::kPointer;
    argument.pointer = static_cast<const void*>(v);
    return argument;
}

template <typename Enum, typename = std::enable_if_t<std::is_enum<Enum>::value>>
FormatArgument MakeArgument(Enum v)
{
    return SignedArgument(FormatArgument::kInt, static_cast<int>(v));
}

} // namespace VgFormatDetail

template <typename... Args>
TString TString::Format(const TString& format, Args&&... args)
{
    static_assert(
        sizeof...(Args) >= 1 && sizeof...(Args) <= 5, "TString::Format takes one to five arguments");
    const FormatArgument arguments[] = {VgFormatDetail::MakeArgument(args)...};
    return FormatArguments(format.c_str(), arguments, static_cast<int>(sizeof...(Args)));
}

template <typename... Args>
TString TString::Format(const char* format, Args&&... args)
{
    static_assert(
        sizeof...(Args) >= 1 && sizeof...(Args) <= 5, "TString::Format takes one to five arguments");
    const FormatArgument arguments[] = {VgFormatDetail::MakeArgument(args)...};
    return FormatArguments(format != nullptr ? format : "", arguments, static_cast<int>(sizeof...(Args)));
}

} // namespace Velt
