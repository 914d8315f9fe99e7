// Any bytes as a Lua chunk run in the window script, with the whole window API and the
// window library in its state: the JIT compiler off (so that the instruction budget holds)
// and source text only. A script thread that the chunk starts is resumed a few times and
// handed a message and a command the way the window manager delivers them.
#include "core/foundation/TString.h"
#include "core/ui/TMessage.h"
#include "core/ui/TWindowScript.h"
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
    TWindowScript script;
    script.DoLuaString(TString(reinterpret_cast<const char*>(data), int(size)), int(size), 0);
    for (int resume = 0; resume < kResumes && script.IsYielded(); ++resume) {
        script.DeliverMessage(new TMessage(kButtonPress, "ok", nullptr), nullptr);
        script.DoLuaString("gFuzzCommand = (gFuzzCommand or 0) + 1", -1, 0);
        script.Tick();
    }
    return 0;
}
