// Reads arbitrary bytes as the cross-sell page file. Whatever reads must hold at most seven
// games, each with a link colour of exactly six characters, and each game's description
// must build without failing.
#include "core/services/TXSellConfig.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Velt::TXSellConfig config;
    const bool read = config.LoadText(reinterpret_cast<const char*>(data), size);
    if (!read && (!config.GetGames().empty() || config.HasSiteLink() || config.HasCenterText())) {
        std::abort(); // a page that did not read must leave nothing behind
    }
    if (config.GetGames().size() > std::size_t(Velt::TXSellConfig::kMaxGames)) {
        std::abort();
    }
    int number = 1;
    for (const Velt::TXSellConfig::TGame& game : config.GetGames()) {
        if (game.color.Length() != 6) {
            std::abort();
        }
        const Velt::TString described = Velt::TXSellConfig::DescribeGame(game, number++);
        if (described.ByteLength() < game.description.ByteLength()) {
            std::abort();
        }
    }
    return 0;
}
