#pragma once

// What the Lua chunk fuzz targets share: the JIT compiler off for the whole run (so that the
// instruction budget holds) and the inputs worth running.

#include "core/foundation/TSettings.h"

#include <cstddef>
#include <cstdint>

namespace VeltFuzz {

// True for source text of a sensible size. Precompiled chunks are refused: malformed
// bytecode can crash the VM.
inline bool IsLuaSourceInput(const std::uint8_t* data, std::size_t size)
{
    static const bool noJit = (Velt::SetSetting("nojit", "1"), true);
    (void)noJit;
    return size != 0 && data[0] != 0x1B && size <= std::size_t(1) << 20;
}

} // namespace VeltFuzz
