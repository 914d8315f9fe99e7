// The XML nesting scan on ever deeper documents: its time is meant to grow with the text's
// length alone (Google Benchmark fits the complexity over the depths and reports it as
// "BM_XmlNestingScan_BigO"); a scan that went back over the open elements would show as N^2.
#include "core/foundation/TXmlNestingScanner.h"

#include <benchmark/benchmark.h>

#include <string>

namespace XmlScanBench {

using Velt::TXmlNestingScanner;

// Elements nested depth deep, ended by the NUL bytes the scan reads up to.
std::string NestedDocument(int depth)
{
    std::string text;
    text.reserve(std::size_t(depth) * 7 + 4);
    for (int i = 0; i < depth; ++i) {
        text += "<a>";
    }
    for (int i = 0; i < depth; ++i) {
        text += "</a>";
    }
    text.append(4, '\0');
    return text;
}

void BM_XmlNestingScan(benchmark::State& state)
{
    const int depth = int(state.range(0));
    const std::string text = NestedDocument(depth);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TXmlNestingScanner::Scan(text.c_str(), 2 * depth, 64));
    }
    state.SetComplexityN(depth);
}

BENCHMARK(BM_XmlNestingScan)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oN);

} // namespace XmlScanBench
