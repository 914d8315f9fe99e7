#pragma once

// The game fixture with what the sprite widgets load by name: opaque pictures of chosen
// sizes registered with an asset manager, animated strips, and the button click served as
// a real sound, so that every click played stays counted in the fixture's sound manager.

#include "AnimationStripFixture.h"
#include "PixelTexture.h"

#include "core/graphics/assets/TAssetManager.h"
#include "core/sound/SoundDataSources.h"
#include "core/sound/TSoundManager.h"
#include "platform/audio/OggVorbisEncoding.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SpriteWidgetTest : public AnimationStripTest {
protected:
    static constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

    SpriteWidgetTest()
    {
        Velt::RegisterOggDataSource();
        assets = std::make_unique<Velt::TAssetManager>();
        assets->ReleaseFinishedLoads(); // starts its loader
        std::vector<std::int16_t> click(2205);
        for (std::size_t i = 0; i < click.size(); ++i) {
            click[i] = std::int16_t(6000.0 * std::sin(double(i) * 0.08));
        }
        const std::vector<std::uint8_t> ogg = Velt::EncodeOggVorbis(click, 1, 44100, 0.3f);
        AddFile("audio/sfx/buttonclick.ogg", std::string(ogg.begin(), ogg.end()));
    }
    ~SpriteWidgetTest() override
    {
        m_pictures.clear();
        assets.reset();
    }

    // An opaque picture of that size, found by that name for the rest of the test (the
    // asset manager holds it weakly; the fixture keeps it).
    std::shared_ptr<PixelTexture> Picture(const char* name, int width, int height)
    {
        auto picture = std::make_shared<PixelTexture>(width, height, name);
        std::fill(picture->pixels.begin(), picture->pixels.end(), kOpaqueWhite);
        assets->RegisterAsset(name, picture, false);
        m_pictures.push_back(picture);
        return picture;
    }

    std::size_t SoundsPlayed() const { return sound->GetInstanceCount(); }

    std::unique_ptr<Velt::TAssetManager> assets;
    const Velt::TDrawSpec identity = Velt::TDrawSpec(Velt::TVec2(0, 0), 1, 1, 0);

private:
    std::vector<std::shared_ptr<PixelTexture>> m_pictures;
};
