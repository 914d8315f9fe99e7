/*
 * Slow paths of the block stack: malloc when it is empty, and on a give-back without room either
 * opening the stack or freeing the block.
 */
#include "core/foundation/TStringRecordPool.h"

#include <cstdlib>
#include <new>

namespace Velt {

struct TStringRecordPool::Closer {
    Closer() = default;
    Closer(const Closer&) = delete;
    Closer& operator=(const Closer&) = delete;
    ~Closer()
    {
        Stack& stack = s_stack;
        // Closing comes first, so later gives on this thread reach free.
        stack.phase = Phase::kClosed;
        stack.room = 0;
        while (stack.top != nullptr) {
            KeptBlock* const block = stack.top;
            // The link lies inside the block, so it is read before the free.
            stack.top = block->next;
            std::free(block);
        }
    }
};

void* TStringRecordPool::TakeNew()
{
    void* const block = std::malloc(kBlockBytes);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void TStringRecordPool::GiveInGeneral(void* block)
{
    Stack& stack = s_stack;
    if (!kKeepsBlocks || stack.phase != Phase::kUnused) {
        std::free(block); // full or closed
        return;
    }
    // Reached once per thread; construction registers the cleanup at thread exit.
    static thread_local Closer closer;
    static_cast<void>(closer);
    stack.phase = Phase::kOpen;
    stack.room = kKeptBlocks;
    Keep(stack, block);
}

} // namespace Velt
