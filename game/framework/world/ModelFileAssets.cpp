#include "game/framework/world/ModelFileAssets.h"

#include "core/graphics/animation/AnimationFromContainer.h"
#include "core/graphics/animation/TAnimation.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/model/TModel.h"
#include "core/model/TModelInstance.h"

using namespace Velt;

std::shared_ptr<TModelInstance> InstanceOfModelFile(TAssetMap& assets, const TString& file)
{
    const std::shared_ptr<TModel> model = assets.GetModel(file + "<MaxScene>");
    return model != nullptr ? CreateModelInstance(model) : nullptr;
}

std::shared_ptr<TAnimation> FindModelFileClip(TAssetMap& assets, const TString& file)
{
    const TString name = file + "<animation>";
    const bool autoLoad = assets.GetAutoLoad();
    assets.SetAutoLoad(false);
    const std::shared_ptr<TAsset> found = assets.FindTyped(name, &TAnimation::ClassId, nullptr);
    if (found != nullptr) {
        assets.SetAutoLoad(autoLoad);
        return std::static_pointer_cast<TAnimation>(found);
    }
    // A clip the preload left out is read from its file and kept under its name, so that the
    // next model asking for it finds it in the map instead of reading the file again. Only a
    // clip the file cannot give is a miss.
    const std::shared_ptr<TAnimation> read = GetAnimationFromContainer(name, true);
    if (read != nullptr) {
        assets.AddAsset(name, read, true);
    } else {
        assets.FindTyped(name, &TAnimation::ClassId, "Animation asset not found: %s (auto load set to %s)");
    }
    assets.SetAutoLoad(autoLoad);
    return read;
}
