#pragma once

#include "core/foundation/TString.h"
#include "game/framework/app/WordList.h"

#include <string>
#include <vector>

// A word list of the texts, in order.
inline WordList Words(const std::vector<std::string>& texts)
{
    WordList words;
    for (const std::string& text : texts) {
        words.emplace_back(text.c_str());
    }
    return words;
}

// The words of a list (or of any sequence of TStrings) as standard strings, in order, for
// expectations to compare.
template <typename Strings>
std::vector<std::string> Texts(const Strings& words)
{
    std::vector<std::string> texts;
    for (const Velt::TString& word : words) {
        texts.emplace_back(word.c_str());
    }
    return texts;
}
