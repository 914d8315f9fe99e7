/*
 * Empties the owner's capture pointer whenever it runs, and does nothing while detached.
 */
#include "game/framework/effects/ScreenCaptureTRL.h"

#include "core/graphics/TTexture.h"

bool ScreenCaptureTRL::IsReady(int /*phase*/) const
{
    return true;
}

bool ScreenCaptureTRL::Run()
{
    if (m_owner != nullptr) {
        m_owner->reset();
    }
    return true;
}
