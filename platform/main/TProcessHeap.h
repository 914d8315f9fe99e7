#pragma once

#include <cstddef>

namespace Velt {

// Readies the process heap for a game that makes and drops large pictures and vertex
// buffers while a screen runs. On a virtual machine a page the kernel hands out for the
// first time costs about ten microseconds, so a new 2 MB texture cost a frame 5 ms of
// faults; the heap here keeps what it got from the kernel instead of handing it back, starts
// with a reserve already touched, and asks for large pages, which the kernel hands out 512
// small pages at a time.
//
// The C library reads its large-page choice only when a program starts, so PrepareForGame
// starts the program again in place with that choice added, once, where the library honours
// it (TLargePageRestart). Call it first thing in main, before any other thread starts. Builds
// with a sanitizer's allocator leave the heap alone.
class TProcessHeap {
public:
    static constexpr std::size_t kReserveBytes = std::size_t(128) << 20;

    // Restarts the program with large pages asked for (when they are not yet), then keeps
    // the heap's memory and touches the reserve. Returns only when there is no restart.
    static void PrepareForGame(char** argv);

    // Keeps freed memory in the heap (no trim, no separate mappings for large blocks up to
    // 32 MB), then takes bytes from the kernel in parts, touches them and frees them, so
    // that later blocks of the main thread's heap reuse touched memory.
    static void KeepAndReserve(std::size_t bytes);
};

} // namespace Velt
