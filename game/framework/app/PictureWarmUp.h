#pragma once

#include "core/foundation/ClassIdentity.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Velt {
class TAsset;
class TSurfaceTexture;
class TTexture;
} // namespace Velt

// Pictures made ready to draw while an earlier screen shows, so that the screen that draws
// them first draws an ordinary frame. A picture is an image, a part of one, or an animation,
// whose sheet of frames is made ready once the animation has loaded. A picture added is held
// from then on, and its loading, if it was queued, goes on in the background loader. Each
// Step makes the device textures of the held pictures that have finished loading, in the
// order they were added, until its time budget is spent, and always the first picture still
// waiting: when the loader has not reached that one yet (its queue may still hold the loading
// screen's assets), it is loaded at once, ahead of the queue. A picture whose load failed, or
// that has no pixels of its own, counts as done. The pictures stay held until Clear or the
// warm-up's end, so that the screen that draws them finds them loaded. A large picture's
// device texture is made in bands of rows, a band at a time while the budget lasts, so that
// no step uploads a whole large picture at once; a draw of it before its last band uploads
// the rest. A picture derived from another (an outline) is made at its turn, once its source
// has loaded, a part at a time while the budget lasts, then held and made ready like the
// others. Main thread only.
class PictureWarmUp final {
public:
    VG_DECLARE_ROOT_CLASS(PictureWarmUp);

    // Lets go of every picture held.
    void Clear();
    // Holds the picture (null is ignored); the same picture twice is held once.
    void Add(const std::shared_ptr<Velt::TTexture>& picture);
    // The making of a derived picture: each call makes a part of it and answers true once
    // the picture is made, put in picture.
    using PartMaker = std::function<bool(std::shared_ptr<Velt::TTexture>& picture)>;
    // The making of source's derived picture, started once source has loaded.
    using Derivation = std::function<PartMaker(const std::shared_ptr<Velt::TTexture>& source)>;
    // The picture that derive makes from source (null for either is ignored), started by a
    // step once source has loaded and made in as many steps as its parts need; a derived
    // picture that comes out null, or whose making is null, counts as done.
    void AddDerived(const std::shared_ptr<Velt::TTexture>& source, Derivation derive);
    // Makes ready the loaded pictures in turn while the budget lasts; true once every
    // picture held is ready or failed.
    bool Step(std::chrono::microseconds budget);
    bool IsDone() const;

    bool Holds(const Velt::TTexture& picture) const;
    std::size_t GetCount() const { return m_pictures.size(); }
    std::size_t GetReadyCount() const { return m_readyCount; }

private:
    struct Entry {
        std::shared_ptr<Velt::TTexture> picture;
        bool done = false;
        // Of a derived picture not made yet: its source and its derivation, then, once
        // started, its making.
        std::shared_ptr<Velt::TTexture> source;
        Derivation derive;
        PartMaker making;
    };

    // The asset whose load brings the picture's pixels: an animation itself (its load reads
    // its sheet), else the surface that stores them; null for a picture without pixels.
    static Velt::TAsset* GetLoadingAsset(Velt::TTexture& picture);
    // The surface whose device texture draws the picture: an animation's sheet once loaded,
    // else the surface that stores the picture; null for none.
    static Velt::TSurfaceTexture* GetPixelStore(Velt::TTexture& picture);
    // The picture's pixels loaded on the spot, ahead of the loader's queue, unless they are
    // loaded already.
    static void LoadNow(Velt::TTexture& picture);
    enum class Readiness { kLoading, kPartly, kReady };
    // The next band of the device texture of the picture's pixels made, once their load has
    // ended. A picture without pixels of its own, or whose load failed, is ready at once.
    static Readiness MakeReadyInPart(Velt::TTexture& picture);
    // Starts a derived entry's making once its source has loaded, or at once when first
    // (its making then loads the source); true when it has started.
    static bool StartDerived(Entry& entry, bool first);
    // Makes parts of a started derived entry's picture until it is made or the time is up;
    // true once made.
    static bool MakeDerived(Entry& entry, const std::function<bool()>& timeIsUp);

    std::vector<Entry> m_pictures;
    std::size_t m_readyCount = 0;
};
