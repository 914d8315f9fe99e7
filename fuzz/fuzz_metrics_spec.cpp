// A metrics spec and game states as scripts set them: the input is split at NUL bytes into
// key and value texts, fed to the pre-release metrics handler with queries in between, on a
// clock that moves a minute per pair so that elapsed blocks fall due. No data folder is
// given, so nothing touches the disk.
#include "core/services/TVistrelHandler.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> texts(1);
    for (std::size_t i = 0; i < size && texts.size() < 512; ++i) {
        if (data[i] == 0) {
            texts.emplace_back();
        } else {
            texts.back() += static_cast<char>(data[i]);
        }
    }
    std::uint32_t now = 0;
    {
        Velt::TVistrelHandler handler([&now] { return now; });
        for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
            handler.OnSetState(texts[i].c_str(), texts[i + 1].c_str());
            handler.FilterState(texts[i].c_str(), texts[i + 1].c_str());
            handler.QueryMuteGame();
            now += 60000;
        }
        handler.Shutdown();
    }
    return 0;
}
