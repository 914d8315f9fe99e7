/*
 * Splits a name at its angle brackets, finds the file and asks one of two sources for the
 * animation. Description files answer through the timelines of their animated texture. Other files
 * go to the getter, which is shared by all callers through one atomic pointer.
 */
#include "core/graphics/animation/AnimationFromContainer.h"

#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/animation/TKeyFramedAnimation.h"
#include "core/graphics/assets/TAssetManager.h"

#include <atomic>

namespace Velt {

namespace {

std::atomic<TContainerAnimationGetter> s_containerAnimationGetter{nullptr};

} // namespace

void SetContainerAnimationGetter(TContainerAnimationGetter getter)
{
    s_containerAnimationGetter.store(getter);
}

std::shared_ptr<TAnimation> GetAnimationFromContainer(const TString& name, bool wait)
{
    const TStringSearchFlags backward(TStringSearchFlags::kBackward);
    const int open = name.FindChar('<', backward);
    const int close = name.FindChar('>', backward);
    if (open < 0 || close < 0 || close < open)
        return nullptr;

    const TString file = TAssetManager::FindWithStandardExtension(name.Mid(0, open));
    if (file.IsEmpty())
        return nullptr;
    // For "walk.xml<run>?x", open is 8 and close is 12, so inner is "run" and tail is "?x".
    const TString inner = name.Mid(open + 1, close - open - 1);
    const TString tail = name.Mid(close + 1);

    const TStringSearchFlags noCase(TStringSearchFlags::kNoCase);
    if (file.Find(".xml", noCase) >= 0 || file.Find(".anm", noCase) >= 0) {
        std::shared_ptr<TAnimatedTexture> texture = TAnimatedTexture::Get(file + tail, wait);
        return texture != nullptr ? texture->GetTimeline(inner) : nullptr;
    }
    // One load serves both the test and the call, so a getter removed in between cannot lead to a
    // call through null.
    const TContainerAnimationGetter getter = s_containerAnimationGetter.load();
    return getter != nullptr ? getter(file + tail, name, wait) : nullptr;
}

} // namespace Velt
