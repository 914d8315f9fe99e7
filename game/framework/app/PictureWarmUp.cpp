#include "game/framework/app/PictureWarmUp.h"

#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAsset.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(PictureWarmUp);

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
    const bool held = std::any_of(
        m_pictures.begin(), m_pictures.end(), [&picture](const Entry& entry) { return entry.picture == picture; });
    if (!held) {
        m_pictures.push_back(Entry{picture, false});
    }
}

bool PictureWarmUp::Step(std::chrono::microseconds budget)
{
    const auto end = std::chrono::steady_clock::now() + budget;
    bool madeOne = false;
    for (Entry& entry : m_pictures) {
        if (entry.done) {
            continue;
        }
        if (madeOne && std::chrono::steady_clock::now() >= end) {
            break;
        }
        if (!madeOne) {
            LoadNow(*entry.picture);
        }
        if (TryMakeReady(*entry.picture)) {
            entry.done = true;
            ++m_readyCount;
            madeOne = true;
        }
    }
    return IsDone();
}

bool PictureWarmUp::IsDone() const
{
    return m_readyCount == m_pictures.size();
}

void PictureWarmUp::LoadNow(TTexture& picture)
{
    TSurfaceTexture* surface = GetSurfaceOf(picture);
    if (surface != nullptr && surface->GetLoadState() == TAsset::kNotLoaded) {
        surface->LoadAndWait();
    }
}

bool PictureWarmUp::TryMakeReady(TTexture& picture)
{
    // A frame of an animation keeps its pixels in the sheet it shows a part of.
    TSurfaceTexture* surface = GetSurfaceOf(picture);
    if (surface == nullptr) {
        return true;
    }
    const int32_t state = surface->GetLoadState();
    if (state == TAsset::kNotLoaded) {
        return false;
    }
    if (state == TAsset::kLoaded) {
        surface->PreLoad();
    }
    return true;
}
