// The fuzz targets as one plain program, for builds without libFuzzer. The first argument
// names the target; each further one is a file holding one input; without files a few fixed
// inputs run (nothing, one zero byte, a line of text, every byte value, a long run of one
// byte). As under libFuzzer, the target's initialiser runs once before the first input, and
// the leak checker reads the target's own suppressions at exit. The tests run every target
// this way, so a target that no longer builds or that fails on simple input is caught without
// a fuzzing build. Each input is announced (on the error output, which a crash does not lose)
// with the target's name before it runs, so a failing run names its target and its input.
#include "FuzzTargetTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using VeltFuzz::FuzzTarget;

// The target this run chose; read by the leak checker at exit.
const FuzzTarget* g_chosen = nullptr;

struct FixedInput {
    const char* label;
    std::string bytes;
};

std::vector<FixedInput> FixedInputs()
{
    std::string everyByte;
    for (int value = 0; value < 256; ++value) {
        everyByte += char(value);
    }
    return {{"no bytes", std::string()}, {"one zero byte", std::string(1, '\0')},
        {"a line of text", "end 1 2 3 <a b=\"c\">text</a>\n"}, {"every byte value", everyByte},
        {"4096 times 'x'", std::string(4096, 'x')}};
}

const FuzzTarget* FindTarget(const char* name)
{
    for (std::size_t i = 0; i < VeltFuzz::kFuzzTargetCount; ++i) {
        if (std::strcmp(VeltFuzz::kFuzzTargets[i].name, name) == 0) {
            return &VeltFuzz::kFuzzTargets[i];
        }
    }
    return nullptr;
}

void PrintTargetNames()
{
    std::fprintf(stderr, "the targets are:\n");
    for (std::size_t i = 0; i < VeltFuzz::kFuzzTargetCount; ++i) {
        std::fprintf(stderr, "  %s\n", VeltFuzz::kFuzzTargets[i].name);
    }
}

void Run(const FuzzTarget& target, const char* label, const std::string& input)
{
    std::fprintf(stderr, "%s: %s\n", target.name, label);
    target.testOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

int RunFixedInputs(const FuzzTarget& target)
{
    for (const FixedInput& input : FixedInputs()) {
        Run(target, input.label, input.bytes);
    }
    std::printf("%s: the fixed inputs ran\n", target.name);
    return 0;
}

int RunFiles(const FuzzTarget& target, int count, char** paths)
{
    for (int i = 0; i < count; ++i) {
        std::ifstream file(paths[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "%s: cannot read %s\n", target.name, paths[i]);
            return 1;
        }
        Run(target, paths[i],
            std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    }
    std::printf("%s: %d inputs ran\n", target.name, count);
    return 0;
}

} // namespace

// The leak checker asks for its suppressions when it runs, at exit, once the target is chosen.
extern "C" const char* __lsan_default_suppressions()
{
    if (g_chosen == nullptr || g_chosen->leakSuppressions == nullptr) {
        return "";
    }
    return g_chosen->leakSuppressions();
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <target> [<input file>...]\n", argv[0]);
        PrintTargetNames();
        return 2;
    }
    const FuzzTarget* target = FindTarget(argv[1]);
    if (target == nullptr) {
        std::fprintf(stderr, "%s: no fuzz target is named %s\n", argv[0], argv[1]);
        PrintTargetNames();
        return 2;
    }
    g_chosen = target;
    // The target sees its own name as the program and the input files as its arguments.
    int targetArgc = argc - 1;
    char** targetArgv = argv + 1;
    if (target->initialize != nullptr) {
        target->initialize(&targetArgc, &targetArgv);
    }
    if (argc == 2) {
        return RunFixedInputs(*target);
    }
    return RunFiles(*target, argc - 2, argv + 2);
}
