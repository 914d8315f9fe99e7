// The benchmark program's entry: Google Benchmark's own, except that SDL, which the
// benchmarks that draw on a window start, is told to leave SIGTERM and Ctrl+C alone. SDL
// turns them into a quit event that a game reads and a benchmark never does, so the program
// would go on running; with the system's own handling it ends as any command does.
#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // The environment outranks the hint the window back end sets for the game.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
