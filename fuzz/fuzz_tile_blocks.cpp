// Reads arbitrary bytes as the words of a floor grid's level-file block and then of a tile
// walker's block (which holds a tile actor's), standing on the grid read first. Each reading
// must only take words from the front of the list, the walker must claim only tiles of the
// grid, and what the walker writes must read back to the end of the list.
#include "WordBlockChecks.h"

#include "game/framework/app/WordList.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/GSTileWalker.h"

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

    FloorGridManager manager;
    const auto grid = std::make_shared<FloorGrid>();
    manager.AddGrid(grid);
    grid->Load(words);
    RequireWordListTail(words, given);
    const WordList afterGrid = words;

    const auto walker = std::make_shared<GSTileWalker>();
    walker->Load(words);
    RequireWordListTail(words, afterGrid);
    if (grid->CountOccupants() > grid->GetTileCount()) {
        std::abort();
    }
    walker->QueueWait(0.5f);
    walker->Update(0.02f);

    RequireBlockReadsBack(*walker);
    return 0;
}
