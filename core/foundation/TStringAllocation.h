#pragma once

#include <cstddef>

namespace Velt {

// Where TString takes the memory of its long records (those past the record pool's block,
// TStringRecordPool.h) and of their character index tables: malloc, unless a test puts an
// allocator of its own in place to see what a failed allocation does. A record or table whose
// memory is not there throws std::bad_alloc, as operator new does, so that the shortage is
// reported where the engine reports every other one (TFatalProblem.h).
//
// An allocator hands out memory that std::free takes back, or null. Any thread.
using TStringAllocator = void* (*)(std::size_t bytes);

// Puts the allocator in place (null: malloc again) and answers the one it replaced. For
// tests only: the allocator stays in force for every thread until it is replaced.
TStringAllocator SetStringAllocatorForTests(TStringAllocator allocator);

} // namespace Velt
