#pragma once

#include "game/framework/WordList.h"

#include <cstddef>
#include <cstdlib>

// Aborts unless words is what is left of given after words were taken from its front only.
inline void RequireWordListTail(const WordList& words, const WordList& given)
{
    if (words.size() > given.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] != given[given.size() - words.size() + i]) {
            std::abort();
        }
    }
}
