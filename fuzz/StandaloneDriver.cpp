// The fuzz targets as plain programs, for builds without libFuzzer: each file named on the
// command line is one input; without arguments a few fixed inputs run (nothing, one zero
// byte, a line of text, every byte value, a long run of one byte). The tests run every target
// this way, so a target that no longer builds or that fails on simple input is caught
// without a fuzzing build.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::string> FixedInputs()
{
    std::string everyByte;
    for (int value = 0; value < 256; ++value) {
        everyByte += char(value);
    }
    return {std::string(), std::string(1, '\0'), "end 1 2 3 <a b=\"c\">text</a>\n", everyByte,
        std::string(4096, 'x')};
}

void Run(const std::string& input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        for (const std::string& input : FixedInputs()) {
            Run(input);
        }
        std::printf("%s: the fixed inputs ran\n", argv[0]);
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
            return 1;
        }
        Run(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    }
    std::printf("%s: %d inputs ran\n", argv[0], argc - 1);
    return 0;
}
