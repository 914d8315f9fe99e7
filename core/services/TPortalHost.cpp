/*
 * Answers the portal bridge from the engine's singletons, with fixed results where one does not
 * exist. Calls that need a service look it up again and the class keeps no state, so a service
 * created later is used from the next call on.
 */
#include "core/services/TPortalHost.h"

#include "core/foundation/TCommandLine.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TPlatformDataInterface.h"
#include "core/sound/TSoundManager.h"

#include <chrono>

namespace Velt {

VG_DEFINE_ROOT_CLASS(TPortalHost);

TPortalHost::~TPortalHost() = default;

std::uint32_t TPortalHost::GetTickCount()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count wraps after 4294967296 ms, about 49.7 days.
    // Unsigned subtraction still spans the wrap: 5 - 4294967290 gives 11.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

bool TPortalHost::HasPqArgument()
{
    TPlatform* platform = TPlatform::GetInstance();
    if (platform == nullptr || platform->GetPlatformData() == nullptr) {
        return false;
    }
    return TCommandLine::HasSwitch(platform->GetPlatformData()->GetCommandLine().c_str(), "-pq=");
}

void TPortalHost::PostPiece(std::uint32_t /*low*/, std::uint32_t /*high*/)
{}

void TPortalHost::ReleaseMouseCapture()
{}

void TPortalHost::ShowHostCursor()
{
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->ShowCursor(false);
    }
}

void TPortalHost::RestoreEngineCursor()
{
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->ShowCursor(true);
    }
}

float TPortalHost::GetMasterVolume()
{
    TSoundManager* sound = TSoundManager::GetInstance();
    // A missing sound manager reads the same as a volume turned down to 0.
    return sound != nullptr ? sound->GetMasterVolume() : 0.0f;
}

void TPortalHost::SetMasterVolume(float volume)
{
    if (TSoundManager* sound = TSoundManager::GetInstance()) {
        sound->SetMasterVolume(volume);
    }
}

} // namespace Velt
