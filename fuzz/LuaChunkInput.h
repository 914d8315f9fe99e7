#pragma once

// What the Lua chunk fuzz targets share: the JIT compiler off for the whole run (so that the
// instruction budget holds), a small memory limit for scripts (so that an input that keeps
// allocating fails soon, far below the fuzzer's own limit) and the inputs worth running.

#include "core/foundation/TSettings.h"

#include <cstddef>
#include <cstdint>

namespace VeltFuzz {

// True for source text of a sensible size. Precompiled chunks are refused: malformed
// bytecode can crash the VM.
inline bool IsLuaSourceInput(const std::uint8_t* data, std::size_t size)
{
    static const bool settings
        = (Velt::SetSetting("nojit", "1"), Velt::SetSetting("luamemorymax", "67108864"), true);
    (void)settings;
    return size != 0 && data[0] != 0x1B && size <= std::size_t(1) << 20;
}

} // namespace VeltFuzz
