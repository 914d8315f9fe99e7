/*
 * Sets up a renderer on a recording device for texture tests and gives them helpers to make image
 * files and read textures back. A test describes a picture as a function of x and y; Pixels turns
 * it into an array, which WritePng or WriteJpeg encodes to a file under a virtual name.
 * ReadPicture returns a texture's pixels in the same row-by-row layout, so the two arrays compare
 * directly.
 */
#pragma once

#include "CodecTestFolder.h"

#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/image/JpegCodec.h"
#include "core/graphics/image/PngCodec.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/LogCapture.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Surface textures on a renderer whose recording device accepts every format (alpha
// textures and render targets A8R8G8B8, opaque ones X8R8G8B8), with an asset manager whose
// loader thread runs, and a folder of image files that the test writes.
class SurfaceTest : public CodecTest {
protected:
    using PixelAt = std::function<uint32_t(int x, int y)>;

    SurfaceTest() : renderer(*Velt::TRenderer::GetInstance())
    {
        renderer.GetBackEnd().SetDevice(&device);
        renderer.SetOption("initcache", "");
        renderer.SetOption("width", "800");
        renderer.SetOption("height", "600");
        renderer.PushViewport(Velt::TRect(0, 0, 800, 600));
        renderer.PushClipRect(Velt::TRect(0, 0, 800, 600));
        EXPECT_TRUE(Velt::TDxTextureData::ChooseTextureFormats(device));
        manager = std::make_unique<Velt::TAssetManager>();
        manager->ReleaseFinishedLoads(); // starts the loader
        // Setup itself may leave calls and messages behind; dropping them here lets a test count
        // only its own.
        device.ClearRecord();
        log.Take();
    }

    ~SurfaceTest() override
    {
        // Members are destroyed only after this body, so without the explicit reset the manager
        // would outlive the renderer.
        manager.reset();
        Velt::TRenderer::DestroyInstance();
    }

    static std::vector<uint32_t> Pixels(int width, int height, const PixelAt& pixelAt)
    {
        std::vector<uint32_t> pixels(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Rows follow each other without padding: at width 4, pixel (1, 2) lands at index
                // 2 * 4 + 1 = 9.
                pixels[size_t(y) * size_t(width) + size_t(x)] = pixelAt(x, y);
            }
        }
        return pixels;
    }

    void WritePng(const std::string& name, int width, int height, const PixelAt& pixelAt)
    {
        const std::vector<uint32_t> pixels = Pixels(width, height, pixelAt);
        // The last argument is the row size in bytes, 4 per pixel. A failed assertion leaves only
        // this helper, and the test carries on.
        ASSERT_TRUE(Velt::SavePngImage(Virtual(name).c_str(), reinterpret_cast<const uint8_t*>(pixels.data()),
            width, height, width * 4));
    }

    void WriteJpeg(const std::string& name, int width, int height, const PixelAt& pixelAt)
    {
        const std::vector<uint32_t> pixels = Pixels(width, height, pixelAt);
        ASSERT_TRUE(Velt::SaveJpegImage(Virtual(name).c_str(), 1.0f, width, height, width * 4,
            reinterpret_cast<const uint8_t*>(pixels.data())));
    }

    // Reads the texture's picture through a lock; empty when it cannot be locked.
    static std::vector<uint32_t> ReadPicture(Velt::TTexture& texture)
    {
        uint32_t* pixels = nullptr;
        uint32_t pitch = 0;
        if (!texture.Lock(pixels, pitch, Velt::TTexture::kLockReadOnly)) {
            return {};
        }
        const uint32_t width = texture.GetWidth();
        const uint32_t height = texture.GetHeight();
        std::vector<uint32_t> picture;
        for (uint32_t y = 0; y < height; ++y) {
            // The pitch counts pixels, not bytes, because it advances a uint32_t pointer. With
            // width 3 and pitch 4, row 1 is elements 4 to 6, and the padding at 3 is skipped.
            picture.insert(picture.end(), pixels + size_t(y) * pitch, pixels + size_t(y) * pitch + width);
        }
        texture.Unlock();
        return picture;
    }

    static Velt::TSurfaceTexture& Surface(const std::shared_ptr<Velt::TTexture>& texture)
    {
        // The cast is unchecked, so the texture must really be a TSurfaceTexture; the reference
        // does not keep it alive.
        return *static_cast<Velt::TSurfaceTexture*>(texture.get());
    }

    VeltTest::LogCapture log;
    Velt::TRecordingDevice device;
    Velt::TRenderer& renderer;
    std::unique_ptr<Velt::TAssetManager> manager;
};
