#pragma once

#include "core/foundation/TString.h"
#include "game/framework/world/OutlineBuilder.h"
#include "game/framework/world/TexTrickTRL.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>

namespace Velt {
class TTexture;
}

// Derived textures made from any texture and cached by the source's file name: the outline
// (a white silhouette three pixels wider on every side, its shape grown from the image's
// alpha, for the glow drawn around actors) and the grey copy (for disabled buttons).
//
// There is exactly one manager, owned by the game's root object. While the count of
// managers is not 1 GetInstance answers null and logs "Instance count for TexTrickManager
// != 1!" the first time it is asked (again only after the count changed); its callers then
// go without derived textures. The caches hold weak pointers: a
// derived texture lives as long as a caller holds it and is rebuilt on the next request
// after that. Textures without a file name are built afresh on every request (they have no
// name to share). After a device reset every cached key is rebuilt once and let go, so no
// request is answered with a texture made before the reset.
//
// The builders lock textures, which cannot happen inside a renderer draw block on the one
// thread that draws: there they build nothing, log it and give an empty result. A failed
// creation also gives an empty result (the grey copy is tried a few times first). Main
// thread only.
class TexTrickManager : private DeviceResetTask::Owner {
public:
    // The outline's margin on every side, in pixels.
    static const int kOutlineMargin = OutlineBuilder::kMargin;
    // The cells of a band of an outline made in bands: about a tenth of a millisecond of
    // work on a software renderer's machine.
    static constexpr std::size_t kOutlineBandCells = 32 * 1024;

    TexTrickManager();
    TexTrickManager(const TexTrickManager&) = delete;
    TexTrickManager& operator=(const TexTrickManager&) = delete;
    ~TexTrickManager();

    // The one manager; null, with the log line above, when there is not exactly one.
    static TexTrickManager* GetInstance();
    // Whether any manager exists (GetInstance may still answer null when there are several).
    static bool Exists();

    // The outline of the texture, cached under name or, when name is empty, under the
    // texture's file name. An animated texture is its own answer; an empty texture gives
    // an empty result.
    std::shared_ptr<Velt::TTexture> GetOutline(
        const Velt::TString& name, const std::shared_ptr<Velt::TTexture>& texture);
    // The outline of the texture (cached under its file name) from the one manager; null when
    // there is not exactly one.
    static std::shared_ptr<Velt::TTexture> FetchOutline(const std::shared_ptr<Velt::TTexture>& texture);
    // A making of the outline FetchOutline gives, a band of rows at a time, so that a warm-up
    // can spread a large picture's outline over frames: each call makes bands of about
    // kOutlineBandCells cells and answers true once the outline is made, put in outline (null
    // for none). The cache then holds it, unless the cache got an outline of that name
    // meanwhile, which is put in outline instead. An outline cached already, and the answer
    // for an animation or a texture without a name, come at the first call. Null when there
    // is not exactly one manager.
    using OutlineMaking = std::function<bool(std::shared_ptr<Velt::TTexture>& outline)>;
    static OutlineMaking FetchOutlineInBands(const std::shared_ptr<Velt::TTexture>& texture);
    // The grey copy of the texture, cached under its file name (name is not used).
    std::shared_ptr<Velt::TTexture> GetGreyscale(
        const Velt::TString& name, const std::shared_ptr<Velt::TTexture>& texture);

    // The device-reset work: every cached key is built again from the texture of that
    // name; the new textures are released at once, so the entries expire.
    void RebuildCaches();

    // Uncached: (width + 6) x (height + 6), red, green and blue 255, the shape in the
    // alpha: source alphas of 128 and up grown by three passes over the edge neighbours and
    // the corner neighbours above 101.
    static std::shared_ptr<Velt::TTexture> BuildOutlineTexture(const std::shared_ptr<Velt::TTexture>& source);
    // Uncached: every pixel's red, green and blue become (r + g + b) / 3; alpha kept.
    static std::shared_ptr<Velt::TTexture> BuildGreyscaleTexture(
        const std::shared_ptr<Velt::TTexture>& source);

private:
    using Cache = std::map<Velt::TString, std::weak_ptr<Velt::TTexture>>;
    using Builder = std::shared_ptr<Velt::TTexture> (*)(const std::shared_ptr<Velt::TTexture>&);

    static std::shared_ptr<Velt::TTexture> GetCached(Cache& cache, const Velt::TString& key,
        const std::shared_ptr<Velt::TTexture>& texture, Builder build);
    // The texture the cache holds under key, else built, which the cache holds from then on.
    static std::shared_ptr<Velt::TTexture> Keep(
        Cache& cache, const Velt::TString& key, const std::shared_ptr<Velt::TTexture>& built);
    static void Rebuild(Cache& cache, Builder build);

    void OnDeviceReset() override { RebuildCaches(); }

    TexTrickTRL m_resetListener;
    Cache m_greyCache;
    Cache m_outlineCache;
};
