// Reads arbitrary bytes as the words of an actor's level-file block. The reading must only
// take words from the front of the list (what is left is the tail of what was given), and
// the actor must then write a block that ends with "end" and reads back without error.
#include "WordBlockChecks.h"

#include "game/framework/app/WordList.h"
#include "game/framework/world/GSActor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16) {
        return 0;
    }
    WordList words;
    AppendWords(reinterpret_cast<const char*>(data), int(size), words);
    const WordList given = words;

    const auto actor = std::make_shared<GSActor>();
    actor->Load(words);
    RequireWordListTail(words, given);

    RequireBlockReadsBack(*actor);
    return 0;
}
