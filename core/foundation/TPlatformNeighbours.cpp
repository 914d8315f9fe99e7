#include "core/foundation/TPlatformNeighbours.h"

#include "core/foundation/files/FileLayer.h"
#include "core/foundation/MachineId.h"
#include "core/foundation/SystemCursorImage.h"
#include "core/foundation/TSoundManager.h"
#include "core/foundation/TVistrelHandler.h"
#include "core/foundation/TWindowScript.h"

namespace Velt {

TPlatformNeighbours::~TPlatformNeighbours() = default;

void TPlatformNeighbours::CreateAssetManager() {}

TWindowScript* TPlatformNeighbours::CreateMainScript()
{
    return new TWindowScript(0);
}

TString TPlatformNeighbours::MakeMachineId()
{
    return Velt::MakeMachineId();
}

// The metrics requests are not part of this build, so posting is never allowed.
bool TPlatformNeighbours::ShouldPostMetrics(bool /*fetch*/)
{
    return false;
}

TGameStateHandler* TPlatformNeighbours::CreateMetricsHandler()
{
    return new TVistrelHandler();
}

void TPlatformNeighbours::BuildFileRegistry()
{
    RegisterSystemCursorImage();
    Velt::BuildFileRegistry();
}

void TPlatformNeighbours::RegisterOggDataSource() {}

void TPlatformNeighbours::ReleaseFinishedLoads() {}

void TPlatformNeighbours::SetNoFlipCenter() {}

void TPlatformNeighbours::PrepareDisplayModeChange() {}

void TPlatformNeighbours::EnsureRootScreen(int /*width*/, int /*height*/) {}

void TPlatformNeighbours::ApplyDisplayMode(int /*width*/, int /*height*/) {}

void TPlatformNeighbours::FreeSilhouetteBuffers() {}

void TPlatformNeighbours::DestroyVectorDrawing() {}

void TPlatformNeighbours::StopLoader() {}

void TPlatformNeighbours::DestroyRenderer() {}

void TPlatformNeighbours::DestroySoundManager()
{
    delete TSoundManager::GetInstance();
}

void TPlatformNeighbours::DeleteAssetManager() {}

void TPlatformNeighbours::SendExitMetrics() {}

void TPlatformNeighbours::ClearFileRegistry()
{
    Velt::ClearFileRegistry();
}

} // namespace Velt
