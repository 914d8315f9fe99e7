#include "game/framework/audio/AssetPreloader.h"

#include "core/graphics/animation/AnimationFromContainer.h"
#include "core/graphics/animation/TAnimation.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/model/TProxyModel.h"
#include "core/sound/TSound.h"

using namespace Velt;

AssetPreloader::AssetPreloader(TAssetMap* map) : m_assetMap(map) {}

namespace {

// Whether a model file's name stands for its motion ("file.dae<animation>") rather than a
// model of its scene.
bool NamesContainerAnimation(const TString& name)
{
    return name.Find("<animation>") >= 0;
}

} // namespace

void AssetPreloader::Add(const TString& name)
{
    m_pending.push_back(name);
}

bool AssetPreloader::LoadNext()
{
    if (m_pending.empty()) {
        return false;
    }
    Load(m_pending.front());
    m_pending.pop_front();
    ++m_loadedCount;
    return true;
}

void AssetPreloader::Load(const TString& name)
{
    if (m_assetMap == nullptr) {
        return;
    }
    std::shared_ptr<TAsset> asset;
    if (name.Find(".ogg") >= 0) {
        asset = TSound::Get(name + "?group=0", true);
    } else if (name.Find(".dae") >= 0) {
        if (NamesContainerAnimation(name)) {
            asset = GetAnimationFromContainer(name, true);
        } else {
            asset = GetContainerModel(name, true);
        }
    }
    // Without an asset the map loads the name through the asset manager.
    m_assetMap->AddAsset(name, asset, false);
}

float AssetPreloader::GetProgress() const
{
    const std::size_t total = std::size_t(m_loadedCount) + m_pending.size();
    return total == 0 ? 1.0f : float(double(m_loadedCount) / double(total));
}
