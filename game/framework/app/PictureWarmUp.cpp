/*
 * Spreads the loading, making and uploading of pictures over many short steps. Step walks the
 * entries in the order they were added; a derived entry first runs its derivation and its part
 * maker, then has a picture and goes the same way as a plain one. The entry itself records how far
 * it has come, so a step that runs out of time is resumed by the next. m_readyCount equals the
 * number of entries marked done, so the two must change together.
 */
#include "game/framework/app/PictureWarmUp.h"

#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAsset.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(PictureWarmUp);

namespace PictureWarmUpBands {
// About a tenth of a millisecond of upload on a software renderer: small enough that a step
// keeps close to its budget.
constexpr std::size_t kBandBytes = 64 * 1024;
} // namespace PictureWarmUpBands
using PictureWarmUpBands::kBandBytes;

void PictureWarmUp::Clear()
{
    m_pictures.clear();
    m_readyCount = 0;
}

void PictureWarmUp::Add(const std::shared_ptr<TTexture>& picture)
{
    if (picture == nullptr) {
        return;
    }
    if (!Holds(*picture)) {
        Entry entry;
        entry.picture = picture;
        m_pictures.push_back(std::move(entry));
    }
}

void PictureWarmUp::AddDerived(const std::shared_ptr<TTexture>& source, Derivation derive)
{
    if (source != nullptr && derive) {
        Entry entry;
        entry.source = source;
        entry.derive = std::move(derive);
        m_pictures.push_back(std::move(entry));
    }
}

bool PictureWarmUp::Holds(const TTexture& picture) const
{
    return std::any_of(m_pictures.begin(), m_pictures.end(),
        [&picture](const Entry& entry) { return entry.picture.get() == &picture; });
}

bool PictureWarmUp::Step(std::chrono::microseconds budget)
{
    const auto end = std::chrono::steady_clock::now() + budget;
    const auto timeIsUp = [end] { return std::chrono::steady_clock::now() >= end; };
    bool worked = false;
    // Derivations and part makers run inside this loop, so they must not add to or clear this
    // warm-up: that would invalidate the entry reference.
    for (Entry& entry : m_pictures) {
        if (entry.done) {
            continue;
        }
        // The clock counts only after some work, so even a zero budget moves the first waiting
        // entry on.
        if (worked && timeIsUp()) {
            break;
        }
        if (entry.derive || entry.making) {
            if (!entry.making && !StartDerived(entry, !worked)) {
                continue;
            }
            worked = true;
            if (!MakeDerived(entry, timeIsUp)) {
                return false;
            }
            // A null picture must end here as done, since the code below, in this step or a later
            // one, dereferences it.
            if (entry.picture == nullptr) {
                entry.done = true;
                ++m_readyCount;
                continue;
            }
            if (timeIsUp()) {
                return false;
            }
        }
        // Blocking on a load is allowed only while this step has done nothing yet; later entries
        // are left to the loader.
        if (!worked) {
            LoadNow(*entry.picture);
        }
        Readiness readiness = Readiness::kLoading;
        // At least one band is made before the clock is looked at. At four bytes a pixel a 1024 by
        // 1024 picture is 4 MiB, about 64 bands of 64 KiB.
        while ((readiness = MakeReadyInPart(*entry.picture)) == Readiness::kPartly) {
            worked = true;
            if (timeIsUp()) {
                return false;
            }
        }
        if (readiness == Readiness::kReady) {
            entry.done = true;
            ++m_readyCount;
            worked = true;
        }
    }
    return IsDone();
}

bool PictureWarmUp::IsDone() const
{
    return m_readyCount == m_pictures.size();
}

bool PictureWarmUp::StartDerived(Entry& entry, bool first)
{
    const TAsset* asset = GetLoadingAsset(*entry.source);
    if (!first && asset != nullptr && asset->GetLoadState() == TAsset::kNotLoaded) {
        return false;
    }
    // The derivation runs once. Dropping it and the source afterwards leaves the part maker to
    // keep whatever it still needs of the source.
    entry.making = entry.derive(entry.source);
    entry.derive = nullptr;
    entry.source.reset();
    return true;
}

bool PictureWarmUp::MakeDerived(Entry& entry, const std::function<bool()>& timeIsUp)
{
    while (entry.making && !entry.making(entry.picture)) {
        if (timeIsUp()) {
            return false;
        }
    }
    // Without this the next step would take the finished entry for one still in the making.
    entry.making = nullptr;
    return true;
}

TAsset* PictureWarmUp::GetLoadingAsset(TTexture& picture)
{
    // An animation loads its sheet itself, on the loader thread.
    if (picture.IsKindOf(&TAnimatedTexture::ClassId)) {
        return &picture;
    }
    return GetSurfaceOf(picture);
}

TSurfaceTexture* PictureWarmUp::GetPixelStore(TTexture& picture)
{
    if (!picture.IsKindOf(&TAnimatedTexture::ClassId)) {
        return GetSurfaceOf(picture);
    }
    const std::shared_ptr<TTexture> sheet = static_cast<TAnimatedTexture&>(picture).GetSheet();
    return sheet != nullptr ? GetSurfaceOf(*sheet) : nullptr;
}

void PictureWarmUp::LoadNow(TTexture& picture)
{
    TAsset* asset = GetLoadingAsset(picture);
    if (asset != nullptr && asset->GetLoadState() == TAsset::kNotLoaded) {
        asset->LoadAndWait();
    }
}

PictureWarmUp::Readiness PictureWarmUp::MakeReadyInPart(TTexture& picture)
{
    // A frame of an animation keeps its pixels in the sheet it shows a part of.
    const TAsset* asset = GetLoadingAsset(picture);
    if (asset == nullptr) {
        return Readiness::kReady;
    }
    const int32_t state = asset->GetLoadState();
    if (state == TAsset::kNotLoaded) {
        return Readiness::kLoading;
    }
    if (state == TAsset::kLoaded) {
        TSurfaceTexture* store = GetPixelStore(picture);
        if (store != nullptr && !store->PreLoadPart(kBandBytes)) {
            return Readiness::kPartly;
        }
    }
    // A state other than not loaded and loaded ends here too, so a failed load does not hold up
    // IsDone.
    return Readiness::kReady;
}
