/*
 * Draws a window into a fresh texture and keeps the latest one in m_capture. The listener
 * registered with the platform is given the address of that member, so it refers to whichever
 * capture is current.
 */
#include "game/framework/effects/ScreenCapture.h"

#include "core/foundation/TPlatform.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TWindow.h"

using namespace Velt;

namespace {

constexpr int kRenderTargetUsage = 1;

} // namespace

ScreenCapture::ScreenCapture()
{
    m_listener.SetOwner(&m_capture);
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->AddDeviceResetTask(&m_listener);
    }
}

ScreenCapture::~ScreenCapture()
{
    // Unregister while the listener still exists, so that the platform keeps no pointer to a
    // destroyed member.
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->RemoveDeviceResetTask(&m_listener);
    }
    m_listener.SetOwner(nullptr);
}

std::shared_ptr<TTexture> ScreenCapture::Capture(TWindow& window)
{
    m_capture = TTexture::CreateBlank(kWidth, kHeight, true, kRenderTargetUsage);
    TRenderer* renderer = TRenderer::GetInstance();
    // When the target cannot be begun, the caller gets the undrawn texture, or null if none was
    // created.
    if (m_capture != nullptr && renderer != nullptr && renderer->BeginRenderTarget(m_capture)) {
        window.Draw();
        renderer->EndRenderTarget();
    }
    return m_capture;
}
