/*
 * Turns a successful Begin2d into exactly one End2d, from Leave or the destructor.
 */
#include "Scoped2dBlock.h"

#include "core/graphics/TRenderer.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(Scoped2dBlock);

Scoped2dBlock::Scoped2dBlock(TRenderer* renderer)
    : mRenderer(renderer)
    , mEntered(renderer != nullptr && !renderer->IsIn2d() && renderer->Begin2d())
{
}

Scoped2dBlock::~Scoped2dBlock()
{
    Leave();
}

void Scoped2dBlock::Leave()
{
    // mEntered is true only with a non-null renderer.
    if (mEntered) {
        mEntered = false;
        mRenderer->End2d();
    }
}
