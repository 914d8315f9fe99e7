#include "core/model/dae/DaeText.h"

#include <tinyxml.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace Velt {

namespace {

bool IsSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Calls take(token) for each white-space separated token of the text, while it returns
// true.
template <class Take>
void ForEachToken(const char* text, Take take)
{
    if (text == nullptr)
        return;
    const char* at = text;
    std::string token;
    while (*at != '\0') {
        while (*at != '\0' && IsSpace(*at))
            ++at;
        if (*at == '\0')
            return;
        const char* start = at;
        while (*at != '\0' && !IsSpace(*at))
            ++at;
        token.assign(start, size_t(at - start));
        if (!take(token))
            return;
    }
}

float FloatOf(const std::string& token)
{
    return float(std::strtod(token.c_str(), nullptr));
}

int IntOf(const std::string& token)
{
    const long value = std::strtol(token.c_str(), nullptr, 10);
    if (value > 2147483647L)
        return 2147483647;
    if (value < -2147483647L - 1)
        return -2147483647 - 1;
    return int(value);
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

} // namespace

bool ParseFloatArrayText(std::vector<float>& values, const char* text, int count)
{
    values.assign(size_t(count > 0 ? count : 0), 0.0f);
    size_t next = 0;
    ForEachToken(text, [&](const std::string& token) {
        if (next >= values.size())
            return false;
        values[next++] = FloatOf(token);
        return true;
    });
    return true;
}

bool ParseIntListText(std::vector<int>& values, const char* text)
{
    values.clear();
    ForEachToken(text, [&](const std::string& token) {
        values.push_back(IntOf(token));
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
    ForEachToken(text, [&](const std::string& token) {
        if (next >= words.size())
            return false;
        words[next++] = TString(token.c_str());
        return true;
    });
    return next == words.size();
}

void ParseMatrixText(TMat4& m, const char* text, float unitScale)
{
    std::vector<float> values;
    ParseFloatArrayText(values, text, 16);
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
