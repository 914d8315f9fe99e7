// TString against std::string and snprintf on the same data: copying, comparing, searching,
// character positions and formatting.
//
// A TString benchmark that has a standard counterpart reports the counter "ratio": its own
// time over the counterpart's, both timed after the benchmark loop in alternating blocks of
// the same size (the best block of each side counts), so that a busy machine slows both
// alike. The counterparts also run as benchmarks of their own (BM_Std..., BM_Snprintf...).
#include "BenchCommon.h"

#include "core/foundation/TString.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using Velt::TString;
using Velt::TStringSearchFlags;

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

// The same shape in ASCII only.
std::string MakeAsciiText(int bytes)
{
    std::string text;
    while (static_cast<int>(text.size()) < bytes) {
        text += "grooming station cafe eur ";
    }
    return text + "needle";
}

std::string TextOfKind(bool ascii, int bytes)
{
    return ascii ? MakeAsciiText(bytes) : MakeText(bytes);
}

// Runs the benchmark loop on ours, then reports ours / reference as "ratio".
template <typename Ours, typename Reference>
void RunAgainst(benchmark::State& state, Ours ours, Reference reference)
{
    for (auto _ : state) {
        ours();
    }
    state.counters["ratio"] = TimeBestBlocks(state, ours, reference, 8).Ratio();
}

// ---- copy ------------------------------------------------------------------------------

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

// ---- comparison ------------------------------------------------------------------------

// Two texts that differ in their last byte.
std::string DifferingTwin(const std::string& text)
{
    return text.substr(0, text.size() - 1) + "E";
}

void BM_TStringCompare(benchmark::State& state)
{
    const std::string text = MakeText(static_cast<int>(state.range(0)));
    const TString a(text.c_str());
    const TString b(DifferingTwin(text).c_str());
    const std::string stdA = text;
    const std::string stdB = DifferingTwin(text);
    RunAgainst(
        state, [&] { benchmark::DoNotOptimize(a.Compare(b)); },
        [&] { benchmark::DoNotOptimize(stdA.compare(stdB)); });
}

void BM_StdStringCompare(benchmark::State& state)
{
    const std::string text = MakeText(static_cast<int>(state.range(0)));
    const std::string a = text;
    const std::string b = DifferingTwin(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.compare(b));
    }
}

// Equal texts in separate buffers: every byte is compared.
void BM_TStringEqual(benchmark::State& state)
{
    const std::string text = MakeText(static_cast<int>(state.range(0)));
    const TString a(text.c_str());
    const TString b(text.c_str());
    const std::string stdA = text;
    const std::string stdB = text;
    RunAgainst(
        state, [&] { benchmark::DoNotOptimize(a == b); }, [&] { benchmark::DoNotOptimize(stdA == stdB); });
}

// ---- searching -------------------------------------------------------------------------

// Forward search for the needle at the end; range(1) selects ASCII (1) or mixed (0) text.
void BM_TStringFind(benchmark::State& state)
{
    const std::string text = TextOfKind(state.range(1) != 0, static_cast<int>(state.range(0)));
    const TString haystack(text.c_str());
    const TString needle("needle");
    RunAgainst(
        state, [&] { benchmark::DoNotOptimize(haystack.Find(needle)); },
        [&] { benchmark::DoNotOptimize(text.find("needle")); });
}

void BM_StdStringFind(benchmark::State& state)
{
    const std::string text = MakeText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.find("needle"));
    }
}

// Backward search from the end for the needle at the start.
void BM_TStringFindBackward(benchmark::State& state)
{
    const std::string text = "needle" + MakeText(static_cast<int>(state.range(0)));
    const TString haystack(text.c_str());
    const TString needle("needle");
    const int start = haystack.Length() - 7;
    const size_t byteStart = text.size() - 7;
    RunAgainst(
        state, [&] { benchmark::DoNotOptimize(haystack.Find(needle, TStringSearchFlags::kBackward, start)); },
        [&] { benchmark::DoNotOptimize(text.rfind("needle", byteStart)); });
}

void BM_StdStringRFind(benchmark::State& state)
{
    const std::string text = "needle" + MakeText(static_cast<int>(state.range(0)));
    const size_t byteStart = text.size() - 7;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.rfind("needle", byteStart));
    }
}

unsigned char FoldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// A plain ASCII case-folding search over the bytes.
size_t FoldedFind(const std::string& text, const std::string& needle)
{
    const auto found
        = std::search(text.begin(), text.end(), needle.begin(), needle.end(), [](char a, char b) {
              return FoldAscii(static_cast<unsigned char>(a)) == FoldAscii(static_cast<unsigned char>(b));
          });
    return found == text.end() ? std::string::npos : static_cast<size_t>(found - text.begin());
}

void BM_TStringFindNoCase(benchmark::State& state)
{
    const std::string text = MakeText(static_cast<int>(state.range(0)));
    const TString haystack(text.c_str());
    const TString needle("NEEDLE");
    const std::string stdNeedle = "NEEDLE";
    RunAgainst(
        state, [&] { benchmark::DoNotOptimize(haystack.Find(needle, TStringSearchFlags::kNoCase)); },
        [&] { benchmark::DoNotOptimize(FoldedFind(text, stdNeedle)); });
}

void BM_StdStringFoldedFind(benchmark::State& state)
{
    const std::string text = MakeText(static_cast<int>(state.range(0)));
    const std::string needle = "NEEDLE";
    for (auto _ : state) {
        benchmark::DoNotOptimize(FoldedFind(text, needle));
    }
}

// ---- character positions ---------------------------------------------------------------

// Eight characters from positions spread over the text, in an order that jumps back and
// forth; the reference takes the same bytes from a std::string whose byte offsets are known.
// range(1) selects ASCII (1) or mixed (0) text. On ASCII text the time does not grow with the
// text: positions are byte offsets there.
void BM_TStringMid(benchmark::State& state)
{
    const std::string text = TextOfKind(state.range(1) != 0, static_cast<int>(state.range(0)));
    const TString string(text.c_str());
    const int length = string.Length();
    std::vector<int> starts;
    std::vector<std::pair<size_t, size_t>> byteRanges;
    for (int i = 0; i < 16; ++i) {
        const int start = (i * 7919) % (length - 8);
        starts.push_back(start);
        const std::string before = string.Mid(0, start).c_str();
        const std::string part = string.Mid(start, 8).c_str();
        byteRanges.emplace_back(before.size(), part.size());
    }
    size_t next = 0;
    size_t nextReference = 0;
    RunAgainst(
        state,
        [&] {
            benchmark::DoNotOptimize(string.Mid(starts[next], 8));
            next = (next + 1) % starts.size();
        },
        [&] {
            const auto& range = byteRanges[nextReference];
            benchmark::DoNotOptimize(text.substr(range.first, range.second));
            nextReference = (nextReference + 1) % byteRanges.size();
        });
}

// The character index of the needle at the end: FindChar on the last character.
void BM_TStringFindChar(benchmark::State& state)
{
    const std::string text = TextOfKind(state.range(1) != 0, static_cast<int>(state.range(0)));
    const TString string(text.c_str());
    RunAgainst(
        state, [&] { benchmark::DoNotOptimize(string.FindChar('d')); },
        [&] { benchmark::DoNotOptimize(text.find('d')); });
}

// ---- formatting ------------------------------------------------------------------------

// Runs TString::Format against snprintf into a stack buffer plus a std::string of the result,
// after checking that both give the same text.
template <typename Tuple, typename... PrintfArgs>
void FormatAgainstSnprintf(benchmark::State& state, const char* tstringFormat, const Tuple& tstringArgs,
    const char* printfFormat, PrintfArgs... printfArgs)
{
    auto ours = [&] {
        return std::apply([&](auto... a) { return TString::Format(tstringFormat, a...); }, tstringArgs);
    };
    auto reference = [&] {
        char buffer[256];
        std::snprintf(buffer, sizeof(buffer), printfFormat, printfArgs...);
        return std::string(buffer);
    };
    if (std::string(ours().c_str()) != reference()) {
        state.SkipWithError(("different text: " + std::string(ours().c_str()) + " / " + reference()).c_str());
        return;
    }
    RunAgainst(
        state, [&] { benchmark::DoNotOptimize(ours()); }, [&] { benchmark::DoNotOptimize(reference()); });
}

void BM_TStringFormat(benchmark::State& state)
{
    const TString name("Whiskers");
    FormatAgainstSnprintf(state, "%s waits at station %d for %.2f s (%x)",
        std::make_tuple(name, 7, 12.5f, 0xBEEFu), "%s waits at station %d for %.2f s (%x)", "Whiskers", 7,
        12.5, 0xBEEFu);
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

// Typical formats of the engine with one to five arguments (range(0)).
void BM_TStringFormatArgs(benchmark::State& state)
{
    switch (state.range(0)) {
    case 1:
        FormatAgainstSnprintf(state, "image%d.png", std::make_tuple(12), "image%d.png", 12);
        break;
    case 2:
        FormatAgainstSnprintf(
            state, "%s='%s'", std::make_tuple("volume", "0.75"), "%s='%s'", "volume", "0.75");
        break;
    case 3:
        FormatAgainstSnprintf(state, "World Pos:  (%g, %g) in %s\n", std::make_tuple(1.5f, -2.0f, "hall"),
            "World Pos:  (%g, %g) in %s\n", 1.5, -2.0, "hall");
        break;
    case 4:
        FormatAgainstSnprintf(state, "%s%d.cms: page %u of %x", std::make_tuple("comic", 3, 7u, 255u),
            "%s%d.cms: page %u of %x", "comic", 3, 7u, 255u);
        break;
    default:
        FormatAgainstSnprintf(state, "<outline color='%2x%2x%2x' size=%d>%s</outline>",
            std::make_tuple(255u, 16u, 1u, 2u, "Hi"), "<outline color='%2x%2x%2x' size=%d>%s</outline>", 255u,
            16u, 1u, 2u, "Hi");
        break;
    }
}

} // namespace

BENCHMARK(BM_TStringCopy)->Arg(16)->Arg(1024);
BENCHMARK(BM_StdStringCopy)->Arg(16)->Arg(1024);
BENCHMARK(BM_TStringCompare)->Arg(16)->Arg(1024);
BENCHMARK(BM_StdStringCompare)->Arg(16)->Arg(1024);
BENCHMARK(BM_TStringEqual)->Arg(16)->Arg(1024);
BENCHMARK(BM_TStringFind)->ArgNames({"bytes", "ascii"})->ArgsProduct({{64, 4096}, {0, 1}});
BENCHMARK(BM_TStringFindNoCase)->Arg(64)->Arg(4096);
BENCHMARK(BM_TStringFindBackward)->Arg(64)->Arg(4096);
BENCHMARK(BM_StdStringFind)->Arg(64)->Arg(4096);
BENCHMARK(BM_StdStringRFind)->Arg(64)->Arg(4096);
BENCHMARK(BM_StdStringFoldedFind)->Arg(64)->Arg(4096);
BENCHMARK(BM_TStringMid)->ArgNames({"bytes", "ascii"})->ArgsProduct({{64, 4096}, {0, 1}});
BENCHMARK(BM_TStringFindChar)->ArgNames({"bytes", "ascii"})->ArgsProduct({{64, 4096}, {0, 1}});
BENCHMARK(BM_TStringFormat);
BENCHMARK(BM_Snprintf);
BENCHMARK(BM_TStringFormatArgs)->ArgName("args")->DenseRange(1, 5);
