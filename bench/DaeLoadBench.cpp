// Loading the sample cat's COLLADA documents (cat_base.dae with its meshes, skins, scene
// and effects; cat_idle.dae and cat_walk.dae with their clips): TinyXML parsing the texts
// and the COLLADA reader building everything, against TinyXML parsing the same texts
// alone. The texts are read into memory once, before timing.
//
// BM_DaeLoad reports the counter "ratio": its time over the bare parse's, both timed by the
// thread's CPU clock in alternating blocks of the same size (the best block of each side
// counts), and
// "build_over_parse": what the build adds, in parses. BM_TinyXmlParse runs the parse alone.
#include "BenchCommon.h"

#include "core/model/dae/TDaeReader.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

using namespace Velt;

namespace {

const std::vector<std::string>& CatTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> read;
        for (const char* name : {"cat_base.dae", "cat_idle.dae", "cat_walk.dae"}) {
            std::ifstream in(std::string(VG_SAMPLE_MODEL_FOLDER) + "/" + name, std::ios::binary);
            read.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return read;
    }();
    return texts;
}

void ParseOnly(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) {
        TiXmlDocument document;
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        benchmark::DoNotOptimize(document.RootElement());
    }
}

void ParseAndBuild(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) {
        TiXmlDocument document;
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        TDaeReader reader("cats/models/cat", document.RootElement(), TString());
        benchmark::DoNotOptimize(reader.IsOk());
    }
}

constexpr benchmark::IterationCount kBlockLoads = 20;

void BM_DaeLoad(benchmark::State& state)
{
    const std::vector<std::string>& texts = CatTexts();
    if (texts.empty() || texts[0].empty()) {
        state.SkipWithError("the sample cat was not built");
        return;
    }
    for (auto _ : state)
        ParseAndBuild(texts);

    double bestLoad = std::numeric_limits<double>::max();
    double bestParse = std::numeric_limits<double>::max();
    auto load = [&texts] { ParseAndBuild(texts); };
    auto parse = [&texts] { ParseOnly(texts); };
    for (int block = 0; block < 8; ++block) {
        bestLoad = std::min(bestLoad, BlockCpuSeconds(load, kBlockLoads));
        bestParse = std::min(bestParse, BlockCpuSeconds(parse, kBlockLoads));
    }
    state.counters["ratio"] = bestLoad / bestParse;
    state.counters["build_over_parse"] = (bestLoad - bestParse) / bestParse;
}
BENCHMARK(BM_DaeLoad)->Unit(benchmark::kMicrosecond);

void BM_TinyXmlParse(benchmark::State& state)
{
    const std::vector<std::string>& texts = CatTexts();
    for (auto _ : state)
        ParseOnly(texts);
}
BENCHMARK(BM_TinyXmlParse)->Unit(benchmark::kMicrosecond);

} // namespace
