// Any bytes as a Lua chunk, run in a fresh script the way the engine runs its own texts:
// the sandboxed libraries, the JIT compiler off (so that the instruction budget holds),
// and source text only. A script thread that the chunk starts is resumed a few times.
#include "core/foundation/TSettings.h"
#include "core/foundation/TString.h"
#include "core/ui/script/TScript.h"

#include <cstddef>
#include <cstdint>

using namespace Velt;

namespace {

const int kResumes = 3;

bool SwitchOffJitForTheRun()
{
    SetSetting("nojit", "1");
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool noJit = SwitchOffJitForTheRun();
    (void)noJit;
    // Precompiled chunks are refused: malformed bytecode can crash the VM.
    if (size == 0 || data[0] == 0x1B || size > 1 << 20) {
        return 0;
    }
    TScript script;
    script.DoLuaString(TString(reinterpret_cast<const char*>(data), int(size)), int(size), 0);
    for (int resume = 0; resume < kResumes && script.IsYielded(); ++resume) {
        script.Tick();
    }
    return 0;
}
