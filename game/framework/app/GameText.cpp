/*
 * Formats numbers, cuts texts into words, names and file tokens, and fetches the texts that
 * players see. Localized texts start in GetLocalizedString; the cash text and the texts with
 * values then fill its numbered marks through ReplaceFirst. The word and token functions work on
 * bytes, while the name functions go by character so that accented letters stay whole.
 */
#include "game/framework/app/GameText.h"

#include "game/framework/app/LetterCase.h"

#include "core/foundation/TPlatform.h"
#include "core/foundation/TStringTable.h"
#include "core/foundation/files/FileLayer.h"

#include <cctype>
#include <cstring>
#include <string>

using namespace Velt;

namespace {

// What the string table answers for a label it lacks.
const char kMissingLabelText[] = "#####";

bool IsSpace(char c)
{
    // isspace is undefined for negative values other than EOF, and a char above 127 may be
    // negative, hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// White space around a typed name: the isspace set and the no-break space.
bool IsNameSpace(unsigned int code)
{
    const unsigned int kNoBreakSpace = 0xA0;
    // The limit is tested before the narrowing to char, which would otherwise turn code 0x120 into
    // 0x20, a space.
    return code == kNoBreakSpace || (code < 0x80 && IsSpace(char(code)));
}

bool IsDelimiter(int code, const char* delimiters)
{
    // strchr also finds the terminating zero of the set, so without the first test a zero byte in
    // the file would end a token.
    return code != 0 && std::strchr(delimiters, code) != nullptr;
}

} // namespace

TString IntToString(int value)
{
    return TString::Format("%d", value);
}

TString FloatToString(float value)
{
    return TString::Format("%f", value);
}

TString ToString(unsigned int value)
{
    return TString::Format("%u", value);
}

bool ReplaceFirst(TString& text, const TString& pattern, const TString& replacement)
{
    const std::string whole = text.c_str();
    // find would report an empty pattern at position 0; it counts as not found instead, so nothing
    // gets inserted at the front.
    const std::size_t at = pattern.IsEmpty() ? std::string::npos : whole.find(pattern.c_str());
    if (at == std::string::npos) {
        return false;
    }
    // With "a[1]b" and the value "7", the mark is at 1 and three bytes long, so "a", "7" and "b"
    // are joined.
    const std::string replaced
        = whole.substr(0, at) + replacement.c_str() + whole.substr(at + std::size_t(pattern.ByteLength()));
    text = TString(replaced.data(), int(replaced.size()));
    return true;
}

// From "  add 5 x" the word is "add" and rest "5 x". A text of white space only gives an empty
// word and an empty rest, which can end a caller's loop.
TString SplitFirstWord(const TString& text, TString& rest)
{
    const char* bytes = text.c_str();
    const char* end = bytes + text.ByteLength();
    const char* start = bytes;
    while (start < end && IsSpace(*start)) {
        ++start;
    }
    const char* wordEnd = start;
    while (wordEnd < end && !IsSpace(*wordEnd)) {
        ++wordEnd;
    }
    const char* restStart = wordEnd;
    while (restStart < end && IsSpace(*restStart)) {
        ++restStart;
    }
    // The word is copied before rest is written: rest may be the text itself.
    TString word(start, int(wordEnd - start));
    rest = TString(restStart, int(end - restStart));
    return word;
}

WordList SplitWords(const TString& text)
{
    WordList words;
    AppendWords(text.c_str(), text.ByteLength(), words);
    return words;
}

// A name's letters after its first keep their case unless they are ASCII capitals: a
// player who writes "Zoë-Ünal" meant the Ü.
TString CapitalizeFirst(const TString& name)
{
    TString capitalized;
    for (int i = 0; i < name.Length(); ++i) {
        // All characters are lowered first and only the first is raised again, so "mcDONALD"
        // becomes "Mcdonald".
        const unsigned int lower = LowerCaseAsciiLetter(name.CharAt(i));
        capitalized.AppendChar(i == 0 ? UpperCaseLetter(lower) : lower);
    }
    return capitalized;
}

TString TrimmedName(const TString& name)
{
    int first = 0;
    int end = name.Length();
    while (first < end && IsNameSpace(name.CharAt(first))) {
        ++first;
    }
    // This loop stops at first, so a name of white space only gives length 0 and never a negative
    // one.
    while (end > first && IsNameSpace(name.CharAt(end - 1))) {
        --end;
    }
    return name.Mid(first, end - first);
}

TString ReadFileToken(TFile* file, const TString& delimiters)
{
    const char* set = delimiters.IsEmpty() ? "\r\n" : delimiters.c_str();
    int code = ReadFileChar(file);
    if (code < 0) {
        return TString();
    }
    std::string token;
    // Each delimiter byte ends a token by itself: with the default set, "a\r\nb" is read as "a",
    // an empty token and "b". An empty result therefore does not prove the end of the file.
    for (; code >= 0 && !IsDelimiter(code, set); code = ReadFileChar(file)) {
        token += static_cast<char>(code);
    }
    return TString(token.data(), int(token.size()));
}

TString GetLocalizedString(const TString& label)
{
    TString text(kMissingLabelText);
    TPlatform* platform = TPlatform::GetInstance();
    if (platform != nullptr && platform->GetStringTable() != nullptr) {
        const TString none;
        platform->GetStringTable()->LookupStringWithArgs(text, label, none, none, none, none, none);
    }
    if (text == TString(kMissingLabelText)) {
        return TString::Format("???%s???", label);
    }
    return text;
}

TString GetLocalizedStringWith(const TString& label, std::initializer_list<TString> values)
{
    TString text = GetLocalizedString(label);
    int mark = 1;
    for (const TString& value : values) {
        // The mark number advances even when the text lacks that mark, so the second value always
        // belongs to "[2]".
        ReplaceFirst(text, TString::Format("[%d]", mark++), value);
    }
    return text;
}

TString FormatCash(int amount)
{
    TString text = GetLocalizedString("_cashstr_");
    // The digits of the magnitude behind the sign; -amount of INT_MIN is taken unsigned.
    const TString number
        = amount < 0 ? TString::Format("-%u", 0u - static_cast<unsigned int>(amount)) : IntToString(amount);
    if (ReplaceFirst(text, "[1]", number)) {
        return text;
    }
    return number;
}
