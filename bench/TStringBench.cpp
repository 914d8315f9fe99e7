// TString against std::string and snprintf on the same data: copying, comparing, searching
// and formatting.
#include "core/foundation/TString.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using Velt::TString;

namespace {

// A mixed ASCII and multi-byte text of about the given byte size, with the needle at the end.
std::string MakeText(int bytes)
{
    std::string text;
    while (static_cast<int>(text.size()) < bytes) {
        text += "grooming station caf\xC3\xA9 \xE2\x82\xAC ";
    }
    return text + "needle";
}

void BM_TStringCopy(benchmark::State& state)
{
    const TString source(MakeText(static_cast<int>(state.range(0))).c_str());
    for (auto _ : state) {
        TString copy(source);
        benchmark::DoNotOptimize(copy);
    }
}

void BM_StdStringCopy(benchmark::State& state)
{
    const std::string source = MakeText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string copy(source);
        benchmark::DoNotOptimize(copy);
    }
}

void BM_TStringCompare(benchmark::State& state)
{
    const std::string text = MakeText(static_cast<int>(state.range(0)));
    const TString a(text.c_str());
    const TString b((text.substr(0, text.size() - 1) + "E").c_str());
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.Compare(b));
    }
}

void BM_StdStringCompare(benchmark::State& state)
{
    const std::string text = MakeText(static_cast<int>(state.range(0)));
    const std::string a = text;
    const std::string b = text.substr(0, text.size() - 1) + "E";
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.compare(b));
    }
}

void BM_TStringFind(benchmark::State& state)
{
    const TString text(MakeText(static_cast<int>(state.range(0))).c_str());
    const TString needle("needle");
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.Find(needle));
    }
}

void BM_TStringFindNoCase(benchmark::State& state)
{
    const TString text(MakeText(static_cast<int>(state.range(0))).c_str());
    const TString needle("NEEDLE");
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.Find(needle, Velt::TStringSearchFlags::kNoCase));
    }
}

void BM_TStringFindBackward(benchmark::State& state)
{
    const TString text(("needle" + MakeText(static_cast<int>(state.range(0)))).c_str());
    const TString needle("needle");
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.Find(needle, Velt::TStringSearchFlags::kBackward, text.Length() - 7));
    }
}

void BM_StdStringFind(benchmark::State& state)
{
    const std::string text = MakeText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.find("needle"));
    }
}

void BM_TStringFormat(benchmark::State& state)
{
    const TString name("Whiskers");
    for (auto _ : state) {
        TString text = TString::Format("%s waits at station %d for %.2f s (%x)", name, 7, 12.5f, 0xBEEFu);
        benchmark::DoNotOptimize(text);
    }
}

void BM_Snprintf(benchmark::State& state)
{
    const std::string name("Whiskers");
    for (auto _ : state) {
        char buffer[128];
        std::snprintf(
            buffer, sizeof(buffer), "%s waits at station %d for %.2f s (%x)", name.c_str(), 7, 12.5, 0xBEEFu);
        std::string text(buffer);
        benchmark::DoNotOptimize(text);
    }
}

} // namespace

BENCHMARK(BM_TStringCopy)->Arg(16)->Arg(1024);
BENCHMARK(BM_StdStringCopy)->Arg(16)->Arg(1024);
BENCHMARK(BM_TStringCompare)->Arg(16)->Arg(1024);
BENCHMARK(BM_StdStringCompare)->Arg(16)->Arg(1024);
BENCHMARK(BM_TStringFind)->Arg(64)->Arg(4096);
BENCHMARK(BM_TStringFindNoCase)->Arg(64)->Arg(4096);
BENCHMARK(BM_TStringFindBackward)->Arg(64)->Arg(4096);
BENCHMARK(BM_StdStringFind)->Arg(64)->Arg(4096);
BENCHMARK(BM_TStringFormat);
BENCHMARK(BM_Snprintf);
