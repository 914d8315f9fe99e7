#pragma once

#include "game/framework/app/WordList.h"

#include <cstddef>
#include <cstdlib>
#include <memory>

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

// Aborts unless the object writes a block that ends with "end" and that a new object of
// its class reads to the end.
template <typename Block>
void RequireBlockReadsBack(Block& block)
{
    WordList written;
    block.Save(written);
    if (written.empty() || written.back() != "end") {
        std::abort();
    }
    const auto copy = std::make_shared<Block>();
    copy->Load(written);
    if (!written.empty()) {
        std::abort();
    }
}
