#pragma once

// The type-safe formatter behind TString::Format. Included by TString.h; the per-type
// formatters live in TStringFormat.cpp and the template below only picks one.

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

inline TString FormatArgument(FormatState& s, int v)
{
    return FormatIntArg(s, v);
}
inline TString FormatArgument(FormatState& s, unsigned int v)
{
    return FormatUIntArg(s, v);
}
inline TString FormatArgument(FormatState& s, char v)
{
    return FormatCharArg(s, v);
}
inline TString FormatArgument(FormatState& s, long v)
{
    return FormatLongArg(s, v);
}
inline TString FormatArgument(FormatState& s, unsigned long v)
{
    return FormatULongArg(s, v);
}
inline TString FormatArgument(FormatState& s, bool v)
{
    return FormatBoolArg(s, v);
}
inline TString FormatArgument(FormatState& s, float v)
{
    return FormatFloatArg(s, v);
}
inline TString FormatArgument(FormatState& s, double v)
{
    return FormatFloatArg(s, v);
}
inline TString FormatArgument(FormatState& s, const char* v)
{
    return FormatCStringArg(s, v);
}
inline TString FormatArgument(FormatState& s, char* v)
{
    return FormatCharPtrArg(s, v);
}
inline TString FormatArgument(FormatState& s, const TString& v)
{
    return FormatTStringArg(s, v);
}

template <typename Object>
TString FormatArgument(FormatState& s, Object* v)
{
    return FormatPointerArg(s, static_cast<const void*>(v));
}

template <typename Enum, typename = std::enable_if_t<std::is_enum<Enum>::value>>
TString FormatArgument(FormatState& s, Enum v)
{
    return FormatIntArg(s, static_cast<int>(v));
}

inline TString FormatSelected(FormatState&, int)
{
    return TString();
}

template <typename First, typename... Rest>
TString FormatSelected(FormatState& s, int index, First& first, Rest&... rest)
{
    if (index == 0) {
        return FormatArgument(s, first);
    }
    return FormatSelected(s, index - 1, rest...);
}

} // namespace VgFormatDetail

template <typename... Args>
TString TString::Format(const TString& format, Args&&... args)
{
    static_assert(
        sizeof...(Args) >= 1 && sizeof...(Args) <= 5, "TString::Format takes one to five arguments");
    FormatState state;
    while (state.Next(format)) {
        const int index = state.SelectedArgument(static_cast<int>(sizeof...(Args)));
        state.output += VgFormatDetail::FormatSelected(state, index, args...);
    }
    return state.output;
}

} // namespace Velt
