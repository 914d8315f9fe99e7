#pragma once

#include <cstddef>

namespace Velt {

// The allocator of TString's small records: blocks of one size (kBlockBytes) that a thread
// gives back are kept on a stack of that thread, up to kKeptBlocks, and handed out again by
// its next takes, so that building and dropping short strings costs no trip through malloc.
// Taking and giving back a kept block are inline.
//
// Threads: every thread has a stack of its own and takes no lock. A block may be given back
// on another thread than the one that took it. At a thread's exit its stack is freed; blocks
// given back after that (by destructors that run later) go straight to free.
// Failure: Take throws std::bad_alloc when memory runs out, as every other record allocation
// does (TStringAllocation.h).
// In the AddressSanitizer build nothing is kept: every block goes to free at once, so that
// a use of a freed record is still reported.
class TStringRecordPool {
public:
    static constexpr std::size_t kBlockBytes = 96;
    static constexpr int kKeptBlocks = 64;

    // A block of kBlockBytes, aligned as malloc aligns.
    static void* Take()
    {
        Stack& stack = s_stack;
        KeptBlock* const block = stack.top;
        if (block == nullptr) {
            return TakeNew();
        }
        stack.top = block->next;
        ++stack.room;
        return block;
    }

    // A kept block, or null when the calling thread keeps none: the caller then takes the way
    // that calls Take.
    static void* TakeKept()
    {
        Stack& stack = s_stack;
        KeptBlock* const block = stack.top;
        if (block != nullptr) {
            stack.top = block->next;
            ++stack.room;
        }
        return block;
    }

    // Gives back a block that Take handed out.
    static void Give(void* block)
    {
        Stack& stack = s_stack;
        if (stack.room <= 0) {
            GiveInGeneral(block);
            return;
        }
        Keep(stack, block);
    }

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kKeepsBlocks = false;
#else
    static constexpr bool kKeepsBlocks = true;
#endif

    // A kept block holds the link to the next one.
    struct KeptBlock {
        KeptBlock* next;
    };

    enum class Phase : int {
        kUnused = 0, // nothing kept yet: the exit hook is not registered
        kOpen = 1,
        kClosed = 2, // the thread is exiting: nothing is kept any more
    };

    // Zero-initialised and trivially destructible, so that reaching it costs no guard. room
    // is the number of blocks the stack may still take: 0 until it is opened and after it
    // is closed.
    struct Stack {
        KeptBlock* top;
        int room;
        Phase phase;
    };

    static void Keep(Stack& stack, void* block)
    {
        auto* const kept = static_cast<KeptBlock*>(block);
        kept->next = stack.top;
        stack.top = kept;
        --stack.room;
    }

    static void* TakeNew();
    // Give for a thread whose stack has no room: full, closed or not yet opened.
    static void GiveInGeneral(void* block);
    // Frees the calling thread's kept blocks when the thread exits.
    struct Closer;

    // Initial-exec: the engine's libraries are linked into programs, not into modules loaded
    // later, so the stack lies at a fixed distance from the thread pointer. In the default
    // model of position-independent code each access is compiled as a call, around which
    // the compiler keeps the caller's values in saved registers and on the stack.
    __attribute__((tls_model("initial-exec"))) static inline thread_local Stack s_stack{};
};

} // namespace Velt
