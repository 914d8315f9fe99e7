// A metrics spec and game states as scripts set them: the input is split at NUL bytes into
// key and value texts, fed to the pre-release metrics handler with queries in between, on a
// clock that moves a minute per pair so that elapsed blocks fall due. The handler writes
// into a temporary folder of the fuzzer's own, emptied after every input; pairs that would
// point it at another folder or file are left out.
#include "core/services/TVistrelHandler.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A plain array: it outlives the exit handler that removes the folder.
char g_dataFolder[] = "/tmp/fuzz_metrics_spec.XXXXXX";

const char* DataFolder()
{
    static const bool made = [] {
        if (mkdtemp(g_dataFolder) == nullptr) {
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(g_dataFolder, ignored);
        });
        return true;
    }();
    (void)made;
    return g_dataFolder;
}

bool NamesAPlace(const std::string& key)
{
    return key == "userdatadir" || key == "outputfile";
}

} // namespace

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
        handler.OnSetState("userdatadir", DataFolder());
        for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
            if (NamesAPlace(texts[i])) {
                continue;
            }
            handler.OnSetState(texts[i].c_str(), texts[i + 1].c_str());
            handler.FilterState(texts[i].c_str(), texts[i + 1].c_str());
            handler.QueryMuteGame();
            now += 60000;
        }
        handler.Shutdown();
    }
    std::error_code ignored;
    std::filesystem::remove(std::string(DataFolder()) + "/metrics.txt", ignored);
    std::filesystem::remove(std::string(DataFolder()) + "/time.dat", ignored);
    return 0;
}
