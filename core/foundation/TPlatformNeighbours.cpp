/*
 * Supplies the default answers to the platform facade's calls into other subsystems. Apart from
 * the machine identifier and the file registry, which forward to the foundation's free functions,
 * the methods do nothing or return null, false or zero. Callers must therefore accept those values
 * as valid answers, and a derived class overrides just the calls it can serve.
 */
#include "core/foundation/TPlatformNeighbours.h"

#include "core/foundation/MachineId.h"
#include "core/foundation/SystemCursorImage.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TPlatformDataInterface.h"
#include "core/foundation/files/FileLayer.h"

namespace Velt {

TPlatformNeighbours::~TPlatformNeighbours() = default;

void TPlatformNeighbours::CreateAssetManager()
{}

void TPlatformNeighbours::CreateMainScript(TWindowTreeOwner& /*windowManager*/)
{}

TString TPlatformNeighbours::MakeMachineId()
{
    // With no facade instance, the free function gets an empty string in place of the user data
    // folder.
    TPlatform* platform = TPlatform::GetInstance();
    // The Velt:: qualifier selects the free function; the bare name would find this member, which
    // takes no argument.
    return Velt::MakeMachineId(
        platform != nullptr ? platform->GetPlatformData()->GetUserDataFolder() : TString());
}

// The base asks no metrics server, so posting is never allowed.
bool TPlatformNeighbours::ShouldPostMetrics(bool /*fetch*/)
{
    return false;
}

TGameStateHandler* TPlatformNeighbours::CreateMetricsHandler()
{
    return nullptr;
}

void TPlatformNeighbours::BuildFileRegistry()
{
    RegisterSystemCursorImage();
    // Without the Velt:: qualifier this would call the method itself and recurse without end.
    Velt::BuildFileRegistry();
}

void TPlatformNeighbours::MarkStringTableLoaded(TWindowTreeOwner& /*windowManager*/)
{}

void TPlatformNeighbours::RegisterOggDataSource()
{}

void TPlatformNeighbours::ReleaseFinishedLoads()
{}

void TPlatformNeighbours::SetNoFlipCenter()
{}

void TPlatformNeighbours::PrepareDisplayModeChange()
{}

void TPlatformNeighbours::EnsureRootScreen(int /*width*/, int /*height*/)
{}

void TPlatformNeighbours::ApplyDisplayMode(int /*width*/, int /*height*/)
{}

TScriptFunctionBinder* TPlatformNeighbours::GetMainScriptBinder(TWindowTreeOwner& /*windowManager*/)
{
    return nullptr;
}

TMasterVolumeControl* TPlatformNeighbours::GetMasterVolumeControl()
{
    return nullptr;
}

unsigned TPlatformNeighbours::GetPortalPausedTime()
{
    // Zero leaves the engine timer unshifted, since the pause time is subtracted from it.
    return 0;
}

TAssetManager* TPlatformNeighbours::GetAssetManager()
{
    return nullptr;
}

bool TPlatformNeighbours::IsRenderDeviceReady()
{
    return false;
}

TTextureData* TPlatformNeighbours::CreateTextureData()
{
    return nullptr;
}

void TPlatformNeighbours::FreeSilhouetteBuffers()
{}

void TPlatformNeighbours::DestroyVectorDrawing()
{}

void TPlatformNeighbours::StopLoader()
{}

void TPlatformNeighbours::DestroyRenderer()
{}

void TPlatformNeighbours::DestroySoundManager()
{}

void TPlatformNeighbours::DeleteAssetManager()
{}

void TPlatformNeighbours::SendExitMetrics()
{}

void TPlatformNeighbours::ClearFileRegistry()
{
    // Qualified for the same reason as in BuildFileRegistry.
    Velt::ClearFileRegistry();
}

} // namespace Velt
