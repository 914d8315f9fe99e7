#pragma once

#include "core/foundation/TString.h"
#include "core/graphics/assets/TAsset.h"

#include <memory>

namespace Velt {

class TTextureAtlasData;

// An asset that packs many small images into a few page textures. Each image is replaced
// by a proxy texture over its rectangle of a page, registered under the image's own name,
// so that whoever asks for the image by name draws from the page. Sources are image files
// and animations (packed frame by frame); there is no atlas file. The build runs on the
// background loader; afterwards the atlas keeps the pages, a memory copy of each page (to
// repair them after a device loss without reading any file) and the proxies.
class TTextureAtlas : public TAsset {
public:
    VG_DECLARE_CLASS(TTextureAtlas);

    // A new empty atlas, registered under name, or under "atlas:" and its address in
    // lower-case hexadecimal when name is empty.
    static std::shared_ptr<TTextureAtlas> Create(const TString& name);

    ~TTextureAtlas() override;

    void ReleaseDeviceObjects() override;
    void RestoreDeviceObjects() override;
    bool Process() override;
    // From 0 to 1 over the build; 0 before Start.
    virtual float GetProgress() const;

    // Adds an animation or an image by name; a name that is neither is ignored. Before Start.
    void AddFile(const TString& name);
    // Queues the build, once. With wait the sources are loaded first and the call returns
    // when the build has ended.
    void Start(bool wait);

    TTextureAtlasData& GetData() { return *m_data; }

private:
    TTextureAtlas();

    // The key used when the atlas is created without a name.
    TString MadeUpKey() const;

    std::unique_ptr<TTextureAtlasData> m_data;
};

} // namespace Velt
