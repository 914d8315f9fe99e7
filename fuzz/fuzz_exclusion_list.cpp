// Any bytes as exclusion-list text: every word after the last "-*" must end up excluded,
// and removing the same text again must leave none of them behind.
#include "core/foundation/files/FileRegistry.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The words of the text up to its first NUL byte, lower-cased (ASCII letters).
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::string visible = text.substr(0, text.find('\0'));
    size_t start = 0;
    while (start < visible.size()) {
        size_t stop = visible.find_first_of(" \t\r\n", start);
        if (stop == std::string::npos)
            stop = visible.size();
        std::string word = visible.substr(start, stop - start);
        start = stop + 1;
        if (word.empty())
            continue;
        for (char& c : word)
            c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        words.push_back(word);
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words = Words(text);
    size_t firstKept = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "-*")
            firstKept = i + 1;
    }

    ParseExclusionList("-*", true);
    bool cleared = ParseExclusionList(text.c_str(), true);
    if (cleared != (firstKept > 0))
        std::abort();
    for (size_t i = firstKept; i < words.size(); ++i) {
        if (IsFileNameAllowed(words[i].c_str()))
            std::abort();
    }

    ParseExclusionList(text.c_str(), false);
    for (const std::string& word : words) {
        if (word != "-*" && !IsFileNameAllowed(word.c_str()))
            std::abort();
    }
    ParseExclusionList("-*", true);
    return 0;
}
