// Reads arbitrary bytes as a word-list file. Every word must be non-empty and hold no
// separator byte (white space or a byte above 127), the words of the file must be those
// of the same bytes split in memory, and a level record read from them must leave the
// list at most six words shorter.
#include "core/foundation/files/FileLayer.h"
#include "game/framework/app/LevelData.h"
#include "game/framework/app/WordList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    Velt::RegisterMemoryFile("fuzz/words.dat", data, int(size));
    WordList fromFile;
    ReadWordsFromFile("fuzz/words.dat", fromFile);
    Velt::RegisterMemoryFile("fuzz/words.dat", nullptr, 0);

    WordList inMemory;
    AppendWords(reinterpret_cast<const char*>(data), int(size), inMemory);
    if (fromFile != inMemory) {
        std::abort();
    }
    for (const Velt::TString& word : fromFile) {
        if (word.IsEmpty()) {
            std::abort();
        }
        for (int i = 0; i < word.ByteLength(); ++i) {
            if (IsWordSeparator(static_cast<unsigned char>(word.c_str()[i]))) {
                std::abort();
            }
        }
    }
    const std::size_t before = fromFile.size();
    LevelData record;
    record.Load(fromFile);
    if (before - fromFile.size() > 6) {
        std::abort();
    }
    return 0;
}
