#include "core/model/dae/DaeText.h"

#include <tinyxml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace Velt {

namespace {

// The white space of the C locale (space, tab, line feed, vertical tab, form feed, carriage
// return), tested without a locale look-up per character.
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Calls take(start, end) for each white-space separated token [start, end) of the text,
// while it returns true. The tokens are read in place: the text stays NUL-terminated past
// each of them, so the C readers may start at a token and stop at its end.
template <class Take>
void ForEachToken(const char* text, Take take)
{
    if (text == nullptr)
        return;
    const char* at = text;
    while (*at != '\0') {
        while (*at != '\0' && IsSpace(*at))
            ++at;
        if (*at == '\0')
            return;
        const char* start = at;
        while (*at != '\0' && !IsSpace(*at))
            ++at;
        if (!take(start, at))
            return;
    }
}

// What strtod reads from the token, as a float. A plain finite decimal, nearly every
// number of a model file, is read by from_chars, which rounds it exactly as strtod does
// and is several times quicker. Anything it does not take whole (a "+" sign, hexadecimal,
// infinities and NaNs, values out of range, trailing garbage) goes to strtod, which stops
// at the token's end because no number holds white space. A token that strtod does not
// take whole either is noted in nonNumbers.
float FloatOf(const char* start, const char* end, TDaeNonNumbers* nonNumbers)
{
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(start, end, value);
    if (read.ec == std::errc() && read.ptr == end && std::isfinite(value))
        return float(value);
    char* stop = nullptr;
    value = std::strtod(start, &stop);
    if (stop != end && nonNumbers != nullptr)
        nonNumbers->Note(start, end);
    return float(value);
}

// What strtol reads from the token in base 10, held to the range of int: an optional sign,
// then the digits up to the first other character (0 when there is none). Read by hand,
// as the index lists of a model file are long.
int IntOf(const char* start)
{
    constexpr long long kBeyondInt = 2147483648LL;
    const char* at = start;
    const bool negative = *at == '-';
    if (*at == '-' || *at == '+')
        ++at;
    long long value = 0;
    for (; *at >= '0' && *at <= '9'; ++at)
        value = std::min(value * 10 + (*at - '0'), kBeyondInt);
    if (negative)
        return int(-value);
    return int(std::min(value, kBeyondInt - 1));
}

const char* ChildText(const TiXmlElement* element, const char* child)
{
    if (element == nullptr)
        return nullptr;
    const TiXmlElement* found = element->FirstChildElement(child);
    return found != nullptr ? found->GetText() : nullptr;
}

std::map<std::string, int> MakeComponentCounts()
{
    std::map<std::string, int> counts;
    const std::pair<const char*, int> sized[] = {{"bool2", 2}, {"float2", 2}, {"int2", 2}, {"bool3", 3},
        {"float3", 3}, {"int3", 3}, {"bool4", 4}, {"float4", 4}, {"int4", 4}, {"float2x2", 4}, {"int2x2", 4},
        {"float2x3", 6}, {"float3x2", 6}, {"float7", 7}, {"float2x4", 8}, {"float4x2", 8}, {"float3x3", 9},
        {"int3x3", 9}, {"float3x4", 12}, {"float4x3", 12}, {"float4x4", 16}, {"int4x4", 16}};
    for (const auto& entry : sized)
        counts[entry.first] = entry.second;
    return counts;
}

// Long enough to show what a value looks like in a log line.
constexpr size_t kShownNonNumberBytes = 24;

} // namespace

void TDaeNonNumbers::Note(const char* start, const char* end)
{
    if (count++ == 0)
        first.assign(start, std::min(size_t(end - start), kShownNonNumberBytes));
}

void TDaeNonNumbers::PlaceFirst(int countBefore, const std::string& where)
{
    if (countBefore == 0 && count > 0)
        place = where;
}

bool ParseFloatArrayText(std::vector<float>& values, const char* text, int count, TDaeNonNumbers* nonNumbers)
{
    values.assign(size_t(count > 0 ? count : 0), 0.0f);
    size_t next = 0;
    ForEachToken(text, [&](const char* start, const char* end) {
        if (next >= values.size())
            return false;
        values[next++] = FloatOf(start, end, nonNumbers);
        return true;
    });
    return true;
}

bool ParseIntListText(std::vector<int>& values, const char* text)
{
    values.clear();
    ForEachToken(text, [&](const char* start, const char*) {
        values.push_back(IntOf(start));
        return true;
    });
    return true;
}

bool ParseIntArrayText(std::vector<int>& values, const char* text, int count)
{
    ParseIntListText(values, text);
    values.resize(size_t(count > 0 ? count : 0), 0);
    return true;
}

bool ParseNameArrayText(std::vector<TString>& words, const char* text, int count)
{
    words.assign(size_t(count > 0 ? count : 0), TString());
    size_t next = 0;
    ForEachToken(text, [&](const char* start, const char* end) {
        if (next >= words.size())
            return false;
        words[next++] = TString(start, int(end - start));
        return true;
    });
    return next == words.size();
}

void ParseMatrixText(TMat4& m, const char* text, float unitScale, TDaeNonNumbers* nonNumbers)
{
    std::vector<float> values;
    ParseFloatArrayText(values, text, 16, nonNumbers);
    for (int k = 0; k < 16; ++k)
        m.m[k / 4][k % 4] = values[size_t(k)];
    for (int row = 0; row < 3; ++row)
        m.m[row][3] *= unitScale;
}

void ReadColorParam(TColor& color, const TiXmlElement* element)
{
    std::vector<float> values;
    ParseFloatArrayText(values, ChildText(element, "color"), 4);
    color.r = values[0];
    color.g = values[1];
    color.b = values[2];
    color.a = values[3];
}

float ReadFloatParam(const TiXmlElement* element)
{
    std::vector<float> values;
    ParseFloatArrayText(values, ChildText(element, "float"), 1);
    return values[0];
}

int ComponentCountOfType(const char* type)
{
    static const std::map<std::string, int> counts = MakeComponentCounts();
    if (type == nullptr)
        return 1;
    const auto found = counts.find(type);
    return found != counts.end() ? found->second : 1;
}

int FilterFromName(const char* name)
{
    static const std::map<std::string, int> filters
        = {{"NONE", 0}, {"NEAREST", 0}, {"LINEAR", 1}, {"NEAREST_MIPMAP_NEAREST", 0},
            {"LINEAR_MIPMAP_NEAREST", 1}, {"NEAREST_MIPMAP_LINEAR", 1}, {"LINEAR_MIPMAP_LINEAR", 1}};
    const auto found = name != nullptr ? filters.find(name) : filters.end();
    return found != filters.end() ? found->second : 1;
}

int WrapFromName(const char* name)
{
    static const std::map<std::string, int> wraps
        = {{"WRAP", 1}, {"MIRROR", 2}, {"CLAMP", 0}, {"BORDER", 0}, {"NONE", 0}};
    const auto found = name != nullptr ? wraps.find(name) : wraps.end();
    return found != wraps.end() ? found->second : 1;
}

} // namespace Velt
