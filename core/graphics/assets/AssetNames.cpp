/*
 * Splits asset names into a base and options and puts them together again. Adding and removing
 * share one path: parse the options into an ordered set, change the set, then append its text to
 * the base name. No state is kept between calls.
 */
#include "core/graphics/assets/AssetNames.h"

#include <cstring>

namespace Velt {

namespace {

// The separators are ASCII, so the byte form of the UTF-8 text can be cut anywhere one
// of them stands without splitting a character.
const char* FindByte(const char* text, char byte)
{
    return std::strchr(text, byte);
}

const char* FindLastByte(const char* text, char byte)
{
    return std::strrchr(text, byte);
}

TString Piece(const char* from, const char* to)
{
    return TString(from, int(to - from));
}

} // namespace

TString GetAssetBaseName(const TString& name)
{
    const char* text = name.c_str();
    const char* question = FindByte(text, '?');
    return question != nullptr ? Piece(text, question) : name;
}

void ParseAssetOptions(const TString& name, TAssetOptionSet& options)
{
    const char* question = FindByte(name.c_str(), '?');
    if (question == nullptr) {
        return;
    }
    const char* start = question + 1;
    // From "a.png?slow,,x," this adds "slow", an empty piece and "x"; after the last comma the
    // loop stands on the terminator and stops.
    while (*start != '\0') {
        const char* separator = std::strpbrk(start, ",?");
        if (separator == nullptr) {
            options.insert(TString(start));
            return;
        }
        options.insert(Piece(start, separator));
        start = separator + 1;
    }
}

TString FormatAssetOptions(const TAssetOptionSet& options)
{
    TString text;
    // A flag decides the separator because an option may be empty: a set holding just the empty
    // piece gives "?".
    bool first = true;
    for (const TString& option : options) {
        text += first ? TString("?") : TString(",");
        text += option;
        first = false;
    }
    return text;
}

TString AddAssetOptions(const TString& name, const TString& options)
{
    TAssetOptionSet set;
    ParseAssetOptions(name, set);
    // The parser skips everything up to the first "?", so without this prefix a plain list would
    // add nothing.
    ParseAssetOptions(TString("?") + options, set);
    return GetAssetBaseName(name) + FormatAssetOptions(set);
}

TString RemoveAssetOptions(const TString& name, const TString& options)
{
    TAssetOptionSet set;
    ParseAssetOptions(name, set);
    TAssetOptionSet removed;
    ParseAssetOptions(TString("?") + options, removed);
    for (const TString& option : removed) {
        set.erase(option);
    }
    // When no option is left the "?" goes too: "a.png?slow" without "slow" gives "a.png".
    return GetAssetBaseName(name) + FormatAssetOptions(set);
}

bool HasOptionAfterQuestionMark(const TString& name, const char* option)
{
    const int question = name.FindChar('?');
    return question >= 0 && name.Find(option, 0, question) >= 0;
}

TString GetContainedAssetName(const TString& name)
{
    const char* text = name.c_str();
    const char* open = FindLastByte(text, '<');
    const char* close = FindLastByte(text, '>');
    // The order check rejects names such as "a>b<c", where the length of the piece would be
    // negative.
    if (open == nullptr || close == nullptr || close < open) {
        return TString();
    }
    return Piece(open + 1, close);
}

} // namespace Velt
