#pragma once

#include "core/foundation/ClassIdentity.h"

namespace Velt {
class TRenderer;
} // namespace Velt

// Holds the renderer's 2D draw block open for one scope: enters it unless one is already
// open and, at the end of the scope, leaves it only when this guard entered it, so that a
// window drawn inside another's block draws into that block and leaves it open. A null
// renderer, or one that refuses to enter, makes the guard do nothing. Lives on the stack of
// a draw call; main thread.
class Scoped2dBlock {
public:
    VG_DECLARE_ROOT_CLASS(Scoped2dBlock);

    explicit Scoped2dBlock(Velt::TRenderer* renderer);
    virtual ~Scoped2dBlock();
    Scoped2dBlock(const Scoped2dBlock&) = delete;
    Scoped2dBlock& operator=(const Scoped2dBlock&) = delete;

    // Leaves the block now when this guard entered it; the end of the scope then does nothing.
    void Leave();

private:
    Velt::TRenderer* mRenderer;
    bool mEntered;
};
