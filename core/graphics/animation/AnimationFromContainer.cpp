#include "core/graphics/animation/AnimationFromContainer.h"

#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/animation/TKeyFramedAnimation.h"
#include "core/graphics/assets/TAssetManager.h"

namespace Velt {

std::shared_ptr<TAnimation> GetAnimationFromContainer(const TString& name, bool wait)
{
    const TStringSearchFlags backward(TStringSearchFlags::kBackward);
    const int open = name.FindChar('<', backward);
    const int close = name.FindChar('>', backward);
    if (open < 0 || close < 0 || close < open)
        return nullptr;

    const TString file = TAssetManager::FindWithStandardExtension(name.Mid(0, open));
    const TString inner = name.Mid(open + 1, close - open - 1);
    const TString tail = name.Mid(close + 1);

    const TStringSearchFlags noCase(TStringSearchFlags::kNoCase);
    if (file.Find(".xml", noCase) >= 0 || file.Find(".anm", noCase) >= 0) {
        std::shared_ptr<TAnimatedTexture> texture = TAnimatedTexture::Get(file + tail, wait);
        return texture != nullptr ? texture->GetTimeline(inner) : nullptr;
    }
    // Model container files (".p3d", ".dae") answer through the asset manager's look-up of
    // contained assets, which the model library installs.
    TAssetManager* manager = GetAssetManager();
    if (manager == nullptr)
        return nullptr;
    const std::shared_ptr<TAsset> asset = manager->LoadAsset(name, wait, true);
    if (asset == nullptr || !asset->IsKindOf(&TAnimation::ClassId))
        return nullptr;
    return std::static_pointer_cast<TAnimation>(asset);
}

} // namespace Velt
