#pragma once

#include <cstddef>

namespace Velt {

// The engine's large blocks whose size comes from data: the pixels of textures and of decoded
// pictures, and the buffers of the image decoders. They come straight from the C heap (a
// zeroed block by calloc, so that a large one arrives as fresh pages the system zeroes on
// first touch) and go back with Free; an allocation answers null when the heap has no room
// or the size overflows, and the caller says what it could not do (TFatalProblem).
//
// RefuseFrom makes every later allocation of at least that many bytes answer null, as a full
// heap would, until RefuseFrom(0): tests reach the paths of a real shortage with it. Any
// thread.
class TBulkMemory {
public:
    static void* Allocate(std::size_t bytes);
    static void* AllocateZeroed(std::size_t count, std::size_t size);
    static void Free(void* block);
    static void RefuseFrom(std::size_t bytes);
};

} // namespace Velt
