/*
 * Joins the portal host to a socket channel and to SDL: pieces go out through the channel, and
 * polling passes each received code to HandlePortalEvent. SDL's capture and cursor functions are
 * called only while its video subsystem is running. RestoreEngineCursor undoes ShowHostCursor by
 * fetching the image and hot spot again from the platform data, so nothing is saved when the host
 * takes over.
 */
#include "platform/TSdlPortalHost.h"

#include "core/foundation/TPlatform.h"
#include "core/services/PortalBridge.h"
#include "platform/TPlatformData.h"

#include <SDL.h>

namespace Velt {

VG_DEFINE_CLASS(TSdlPortalHost, TPortalHost);

TSdlPortalHost::TSdlPortalHost(TPlatformData& data, const TString& socketPath)
    : m_data(data), m_channel(socketPath)
{}

TSdlPortalHost::~TSdlPortalHost() = default;

void TSdlPortalHost::PostPiece(std::uint32_t low, std::uint32_t high)
{
    m_channel.SendPiece(low, high);
}

void TSdlPortalHost::ReleaseMouseCapture()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_CaptureMouse(SDL_FALSE);
    }
}

void TSdlPortalHost::ShowHostCursor()
{
    TPortalHost::ShowHostCursor();
    // The base class's part runs even without SDL video.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_ShowCursor(SDL_ENABLE);
    }
}

void TSdlPortalHost::RestoreEngineCursor()
{
    TPlatform* platform = TPlatform::GetInstance();
    if (platform == nullptr) {
        return;
    }
    int hotX = 0;
    int hotY = 0;
    const std::shared_ptr<TTexture> image = m_data.GetCursorImage(hotX, hotY);
    platform->SetCursorImage(image, hotX, hotY);
    platform->ShowCursor(true);
}

void TSdlPortalHost::PollEvents()
{
    m_channel.PollEvents([](int code) { HandlePortalEvent(code); });
}

} // namespace Velt
