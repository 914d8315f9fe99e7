// Any bytes as a Lua chunk, run in a fresh script the way the engine runs its own texts:
// the sandboxed libraries, the JIT compiler off (so that the instruction budget holds),
// and source text only. A script thread that the chunk starts is resumed a few times.
#include "core/foundation/TString.h"
#include "core/ui/script/TScript.h"
#include "fuzz/LuaChunkInput.h"

#include <cstddef>
#include <cstdint>

using namespace Velt;

namespace {

const int kResumes = 3;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!VeltFuzz::IsLuaSourceInput(data, size)) {
        return 0;
    }
    TScript script;
    script.DoLuaString(TString(reinterpret_cast<const char*>(data), int(size)), int(size), 0);
    for (int resume = 0; resume < kResumes && script.IsYielded(); ++resume) {
        script.Tick();
    }
    return 0;
}
