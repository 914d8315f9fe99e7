// The shop's per-tick look for runners with 50 pets, two of them runners: every pet asks the
// pet list whether a runner out of its calm stands within the scare radius
// (CatManager::AnyRunnerWithin), against a plain loop over the 50 pets' positions, the
// least any look at every pet costs. The counter "ratio" is ours over the baseline, both
// timed after the benchmark loop in alternating blocks; a look that grew with the square of
// the pets would stand near 50. "find_within_ratio" times the same looks made with
// FindWithin, which copies the pets near each point.
#include "BenchCommon.h"
#include "GameBenchEngine.h"

#include "game/framework/app/WordList.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"
#include "testing/platform/SteppedClockPlatformData.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

constexpr int kRunnerBenchPets = 50;
constexpr int kRunnerBenchRunners = 2;
constexpr float kRunnerBenchRadius = 100.0f;
constexpr int kRunnerBenchRounds = 6;

bool IsScaryRunner(const Cat& pet)
{
    return pet.GetRunnerCountdown() <= 0.0f && pet.GetState() != Cat::kStateCollected && !pet.IsCarried();
}

// 50 pets on a 10 x 5 grid of points 40 apart, the runners still in their calm, so that
// every look runs to its end.
class RunnerBenchPets {
public:
    RunnerBenchPets() : m_engine(new SteppedClockPlatformData("runnerbench"))
    {
        for (int i = 0; i < kRunnerBenchPets; ++i) {
            const std::string record = i < kRunnerBenchRunners ? "Health 60 Runner end" : "Health 60 end";
            WordList words;
            AppendWords(record.data(), int(record.size()), words);
            LevelWordReader reader(words, "runner bench");
            const std::shared_ptr<Cat> pet = m_pets.CreatePet(reader);
            pet->SetOffset2D(float(i % 10) * 40.0f, float(i / 10) * 40.0f);
            m_points.push_back(pet->GetDrawPositionXY());
        }
    }

    int Ours()
    {
        int scared = 0;
        for (const TVec2& point : m_points) {
            scared += m_pets.AnyRunnerWithin(point, kRunnerBenchRadius, IsScaryRunner) ? 1 : 0;
        }
        return scared;
    }

    int WithFindWithin()
    {
        int scared = 0;
        for (const TVec2& point : m_points) {
            for (const std::shared_ptr<Cat>& other : m_pets.FindWithin(point, kRunnerBenchRadius)) {
                if (other->IsRunner() && IsScaryRunner(*other)) {
                    ++scared;
                    break;
                }
            }
        }
        return scared;
    }

    int PlainLoop()
    {
        int near = 0;
        const TVec2 origin(0.0f, 0.0f);
        for (const std::shared_ptr<Cat>& pet : m_pets.GetPets()) {
            near += (pet->GetDrawPositionXY() - origin).Length() <= kRunnerBenchRadius ? 1 : 0;
        }
        return near;
    }

private:
    GameBenchEngine m_engine;
    CatManager m_pets;
    std::vector<TVec2> m_points;
};

void BM_RunnerCheck(benchmark::State& state)
{
    RunnerBenchPets list;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.Ours());
    }
    auto ours = [&] { benchmark::DoNotOptimize(list.Ours()); };
    auto findWithin = [&] { benchmark::DoNotOptimize(list.WithFindWithin()); };
    auto baseline = [&] { benchmark::DoNotOptimize(list.PlainLoop()); };
    const BestBlocks best = TimeBestBlocks(state, ours, baseline, kRunnerBenchRounds);
    const BestBlocks old = TimeBestBlocks(state, findWithin, baseline, kRunnerBenchRounds);
    state.counters["ratio"] = best.Ratio();
    state.counters["find_within_ratio"] = old.Ratio();
}
BENCHMARK(BM_RunnerCheck)->Unit(benchmark::kMicrosecond);

} // namespace
