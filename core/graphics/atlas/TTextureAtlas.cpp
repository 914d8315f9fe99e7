/*
 * Ties the atlas to the asset system and passes the build, progress and device-loss calls to the
 * TTextureAtlasData it owns. Create registers a new atlas, AddFile then collects sources, and
 * Start queues the build through Load. The build itself is Process, which hands the work to the
 * data object.
 */
#include "core/graphics/atlas/TTextureAtlas.h"

#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/AssetNames.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/atlas/TTextureAtlasData.h"

#include <cstdint>

namespace Velt {

VG_DEFINE_CLASS(TTextureAtlas, TAsset);

TTextureAtlas::TTextureAtlas() : m_data(new TTextureAtlasData())
{}

TTextureAtlas::~TTextureAtlas()
{
    if (TAssetManager* manager = GetAssetManager()) {
        manager->UnregisterAsset(MadeUpKey());
    }
}

std::shared_ptr<TTextureAtlas> TTextureAtlas::Create(const TString& name)
{
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<TTextureAtlas> atlas(new TTextureAtlas());
    if (TAssetManager* manager = GetAssetManager()) {
        manager->RegisterAsset(name.IsEmpty() ? atlas->MadeUpKey() : name, atlas, false);
    }
    return atlas;
}

TString TTextureAtlas::MadeUpKey() const
{
    // The whole 64-bit address, so that no two live atlases share a key.
    return TString::Printf("atlas:%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(this)));
}

void TTextureAtlas::ReleaseDeviceObjects()
{
    m_data->ReleasePages();
}

void TTextureAtlas::RestoreDeviceObjects()
{
    m_data->RestorePages();
}

bool TTextureAtlas::Process()
{
    return m_data->Process();
}

float TTextureAtlas::GetProgress() const
{
    return m_data->GetProgress();
}

void TTextureAtlas::AddFile(const TString& name)
{
    // A name is tried as an animation first; only when that gives null is it tried as a single
    // image.
    if (std::shared_ptr<TAnimatedTexture> animation
        = TAnimatedTexture::Get(AddAssetOptions(name, "slow,alpha,proxyload,keepsurface"), false)) {
        m_data->AddSourceAnimation(std::move(animation));
        return;
    }
    if (std::shared_ptr<TTexture> texture = TTexture::Get(AddAssetOptions(name, "slow,proxyload"))) {
        m_data->AddSourceTexture(std::move(texture));
    }
}

void TTextureAtlas::Start(bool wait)
{
    // A second Start ends here, so the build is queued once.
    if (!m_data->MarkStarted()) {
        return;
    }
    // Sources loaded here are not processed again by the build.
    if (wait) {
        m_data->LoadSources();
    }
    Load(wait);
}

} // namespace Velt
