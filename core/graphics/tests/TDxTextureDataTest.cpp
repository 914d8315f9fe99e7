/*
 * Checks the device side of a texture: choosing formats, creating, uploading, locking, clearing
 * and copying, and restoring it after the device was lost. The fixture puts a recording device
 * under the back end of the global TRenderer, and the tests compare the text of the device calls,
 * the captured log lines and the bytes of level 0. The chosen formats are static and shared by
 * every TDxTextureData, so a test that makes the device refuse formats has to choose again before
 * it allocates. TakeCalls and Take hand over what was recorded and empty the record, so each check
 * sees what happened since the one before.
 */
#include "FakeTexture.h"

#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/device/TDeviceTexture.h"
#include "platform/recording/TRecordingDevice.h"
#include "platform/recording/TRecordingSurface.h"
#include "platform/recording/TRecordingTexture.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Velt;

namespace {

using Lines = std::vector<std::string>;

// A texture whose pixels are a plain memory block, as a copy destination.
class MemoryTexture : public FakeTexture {
public:
    MemoryTexture(uint32_t width, uint32_t height) : FakeTexture(width, height), pixels(width * height, 0) {}

    bool Lock(uint32_t*& locked, uint32_t& pitch, int) override
    {
        locked = pixels.data();
        // The pitch counts pixels, not bytes, and equals the width because the rows are packed
        // without gaps.
        pitch = width;
        ++locks;
        return true;
    }
    void Unlock() override { ++unlocks; }

    std::vector<uint32_t> pixels;
    int locks = 0;
    int unlocks = 0;
};

// Texture data on a renderer whose device is a recording device that accepts every
// colour format, so that the chosen formats are A8R8G8B8 (alpha and render targets) and
// X8R8G8B8 (opaque).
class TextureDataTest : public ::testing::Test {
protected:
    // The back end belongs to the global renderer, so it is held by reference. The log capture and
    // the device are declared before it and are therefore ready when the renderer is first asked
    // for.
    TextureDataTest() : backEnd(TRenderer::GetInstance()->GetBackEnd())
    {
        backEnd.SetDevice(&device);
        EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
        // Setting up makes device calls and may log; both records are emptied so that a test sees
        // just its own.
        device.ClearRecord();
        log.Take();
    }
    // The body of the destructor runs before the members are destroyed, so the renderer is gone
    // while the device it points to still exists.
    ~TextureDataTest() override { TRenderer::DestroyInstance(); }

    // Makes the device accept no format of the list for textures without usage.
    void Refuse(std::initializer_list<TDeviceFormat> formats, uint32_t usage = 0)
    {
        for (TDeviceFormat format : formats) {
            device.SetFormatSupported(format, usage, false);
        }
    }

    // Valid only once a device texture has been created, as the pointer is not checked. The cast
    // holds because the textures here are made by the recording device.
    static TRecordingSurface& Level0(TDxTextureData& data)
    {
        return *static_cast<TRecordingTexture*>(data.GetDeviceTexture())->GetLevel(0);
    }

    // Rows are GetPitch() bytes apart, which may be more than width * 4. Unlike the pitch that
    // Lock returns, this one is in bytes.
    static uint32_t Pixel32(TRecordingSurface& surface, uint32_t x, uint32_t y)
    {
        uint32_t value = 0;
        std::memcpy(&value, surface.GetBytes().data() + y * surface.GetPitch() + x * 4, 4);
        return value;
    }

    static uint16_t Pixel16(TRecordingSurface& surface, uint32_t x, uint32_t y)
    {
        uint16_t value = 0;
        std::memcpy(&value, surface.GetBytes().data() + y * surface.GetPitch() + x * 2, 2);
        return value;
    }

    // An opaque R5G6B5 texture of 4 x 4 holding a 3 x 2 picture.
    void MakeSixteenBitTexture(TDxTextureData& data)
    {
        // With these three refused, R5G6B5 is the first opaque format left. The caps then turn 3 x
        // 2 into 4 x 2 and, because textures must be square, into 4 x 4.
        Refuse({TDeviceFormat::kX8R8G8B8, TDeviceFormat::kX8B8G8R8, TDeviceFormat::kR8G8B8});
        ASSERT_TRUE(TDxTextureData::ChooseTextureFormats(device));
        device.GetCapsForEdit().powerOfTwoTexturesOnly = true;
        device.GetCapsForEdit().squareTexturesOnly = true;
        ASSERT_TRUE(data.Allocate(3, 2, false));
        ASSERT_EQ(TDeviceFormat::kR5G6B5, TDxTextureData::GetOpaqueFormat());
    }

    VeltTest::LogCapture log;
    TRecordingDevice device;
    TRendererImpl& backEnd;
};

// Two rows of three ARGB pixels: black, red, green, then blue, white and 0xFF08FC08. The last one
// fills the lowest red and blue bits that R5G6B5 keeps, so it packs to 0x0800 | 0x07E0 | 0x0001 =
// 0x0FE1 and comes back unchanged.
const uint32_t kPicture[6] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF08FC08};

TEST_F(TextureDataTest, FormatsAreTheFirstCandidatesTheDeviceAccepts)
{
    EXPECT_EQ(TDeviceFormat::kA8R8G8B8, TDxTextureData::GetAlphaFormat());
    EXPECT_EQ(TDeviceFormat::kA8R8G8B8, TDxTextureData::GetRenderTargetFormat());
    EXPECT_EQ(TDeviceFormat::kX8R8G8B8, TDxTextureData::GetOpaqueFormat());

    Refuse({TDeviceFormat::kA8R8G8B8, TDeviceFormat::kA8B8G8R8});
    // Support is looked up per usage. A8B8G8R8 is refused for plain textures but not for render
    // targets, so it can still become the render target format while the alpha format moves on to
    // A1R5G5B5.
    Refuse({TDeviceFormat::kA8R8G8B8}, kUsageRenderTarget);
    Refuse({TDeviceFormat::kX8R8G8B8});
    EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
    EXPECT_EQ(TDeviceFormat::kA1R5G5B5, TDxTextureData::GetAlphaFormat());
    EXPECT_EQ(TDeviceFormat::kA8B8G8R8, TDxTextureData::GetRenderTargetFormat());
    EXPECT_EQ(TDeviceFormat::kX8B8G8R8, TDxTextureData::GetOpaqueFormat());

    // The earlier refusals still stand, so no opaque candidate is left. The call then returns
    // false and the opaque format becomes unknown, but the other formats are chosen all the same.
    Refuse({TDeviceFormat::kX8B8G8R8, TDeviceFormat::kR8G8B8, TDeviceFormat::kR5G6B5,
        TDeviceFormat::kX1R5G5B5, TDeviceFormat::kX4R4G4B4});
    EXPECT_FALSE(TDxTextureData::ChooseTextureFormats(device));
    EXPECT_EQ(TDeviceFormat::kUnknown, TDxTextureData::GetOpaqueFormat());
    EXPECT_EQ(TDeviceFormat::kA1R5G5B5, TDxTextureData::GetAlphaFormat());
}

TEST_F(TextureDataTest, SizeFollowsTheDeviceCaps)
{
    struct Case {
        bool powerOfTwo;
        bool square;
        bool slow;
        int32_t width;
        int32_t height;
        const char* created;
    };
    // Power-of-two sizes are rounded up, 100 to 128 and 50 to 64, while 64 stays as it is. Square
    // textures take the longer side for both. With the power-of-two cap the smallest side is 2, so
    // 1 x 0 becomes 2 x 2.
    const Case cases[] = {
        {false, false, false, 100, 50, "CreateTexture(tex1, 100x50, levels 1, usage 0, format 3, pool 2)"},
        {true, false, false, 100, 50, "CreateTexture(tex2, 128x64, levels 1, usage 0, format 3, pool 2)"},
        {true, true, false, 100, 50, "CreateTexture(tex3, 128x128, levels 1, usage 0, format 3, pool 2)"},
        {false, true, false, 100, 50, "CreateTexture(tex4, 100x100, levels 1, usage 0, format 3, pool 2)"},
        {true, false, false, 1, 0, "CreateTexture(tex5, 2x2, levels 1, usage 0, format 3, pool 2)"},
        {true, false, false, 64, 33, "CreateTexture(tex6, 64x64, levels 1, usage 0, format 3, pool 2)"},
        // Slow textures keep their size and live in the scratch pool.
        {true, true, true, 100, 50, "CreateTexture(tex7, 100x50, levels 1, usage 0, format 3, pool 4)"},
    };
    for (const Case& c : cases) {
        // Every case shares one device, so both caps are set each time, and the texture numbers in
        // the expected text keep counting up.
        device.GetCapsForEdit().powerOfTwoTexturesOnly = c.powerOfTwo;
        device.GetCapsForEdit().squareTexturesOnly = c.square;
        TDxTextureData data;
        data.SetFlag(TTextureData::kSlow, c.slow);
        ASSERT_TRUE(data.Allocate(c.width, c.height, false));
        EXPECT_EQ(Lines{c.created}, device.TakeCalls());
        // The image size stays the one that was asked for, even where the device texture is
        // larger.
        EXPECT_EQ(c.width, data.imageWidth.load());
        EXPECT_EQ(c.height, data.imageHeight.load());
    }
}

TEST_F(TextureDataTest, FlagsChooseFormatUsageLevelsAndPool)
{
    struct Case {
        uint8_t flags;
        const char* created;
    };
    // Format 2 is the alpha and render target format and format 3 the opaque one. A render target
    // uses format 2 without the alpha flag, and with both flags set it wins over dynamic, giving
    // usage 1. Mipmaps ask for 0 levels, which in Direct3D means the full chain.
    const Case cases[] = {
        {TTextureData::kAlpha, "CreateTexture(tex1, 8x8, levels 1, usage 0, format 2, pool 2)"},
        {TTextureData::kRenderTarget, "CreateTexture(tex2, 8x8, levels 1, usage 1, format 2, pool 1)"},
        {TTextureData::kDynamic, "CreateTexture(tex3, 8x8, levels 1, usage 2, format 3, pool 1)"},
        {TTextureData::kMipmap | TTextureData::kAlpha,
            "CreateTexture(tex4, 8x8, levels 0, usage 4, format 2, pool 2)"},
        {TTextureData::kRenderTarget | TTextureData::kDynamic,
            "CreateTexture(tex5, 8x8, levels 1, usage 1, format 2, pool 1)"},
    };
    for (const Case& c : cases) {
        TDxTextureData data;
        // The flags have to be set before Allocate, which picks the format, usage, levels and pool
        // from them.
        data.flags = c.flags;
        ASSERT_TRUE(data.Allocate(8, 8, false));
        EXPECT_EQ(Lines{c.created}, device.TakeCalls());
    }
    TDxTextureData mipmapped;
    mipmapped.flags = TTextureData::kMipmap;
    ASSERT_TRUE(mipmapped.Allocate(8, 8, false));
    // The full chain of an 8 x 8 texture is 8, 4, 2 and 1, so four levels.
    EXPECT_EQ(4u, mipmapped.GetLevelCount());
}

TEST_F(TextureDataTest, FailedCreationIsLoggedAsADeviceError)
{
    device.FailCall("CreateTexture", D3DERR_OUTOFVIDEOMEMORY);
    TDxTextureData data;
    EXPECT_FALSE(data.Allocate(8, 8, true));
    EXPECT_EQ(nullptr, data.GetDeviceTexture());
    const Lines lines = log.Take();
    ASSERT_EQ(1u, lines.size());
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test. The line number in the message is left out of the check because it moves whenever the
    // source is edited.
    EXPECT_EQ(0u, lines[0].rfind("DX Error: D3DERR_OUTOFVIDEOMEMORY", 0)) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find("(0x8876017c), File dxtexturedata, Line ")) << lines[0];
}

TEST_F(TextureDataTest, UnavailableDeviceLeavesTheTextureToRestore)
{
    device.SetLost(true);
    // Losing the device is not enough by itself: the back end notices it in BeginDraw, which fails
    // and marks the device as unavailable.
    ASSERT_FALSE(TRenderer::GetInstance()->BeginDraw());
    ASSERT_FALSE(backEnd.IsDeviceAvailable());
    device.ClearRecord();

    TDxTextureData data;
    // Allocate succeeds without a device: it works out and stores the sizes but makes no device
    // call, and the texture pointer stays null. Callers cannot take true to mean that a device
    // texture exists.
    EXPECT_TRUE(data.Allocate(100, 50, true));
    EXPECT_EQ(nullptr, data.GetDeviceTexture());
    EXPECT_EQ(100, data.textureWidth);
    EXPECT_TRUE(device.TakeCalls().empty());

    // From this event on Restore can create the texture, using the sizes that Allocate stored. The
    // record is cleared in between so that only the calls of Restore are compared.
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins);
    device.ClearRecord();
    data.Restore();
    ASSERT_NE(nullptr, data.GetDeviceTexture());
    EXPECT_EQ(Lines{"CreateTexture(tex1, 100x50, levels 1, usage 0, format 3, pool 2)"}, device.TakeCalls());
}

TEST_F(TextureDataTest, UploadConvertsWithABorderTexel)
{
    TDxTextureData data;
    MakeSixteenBitTexture(data);
    ASSERT_TRUE(data.Upload(3, 2, kPicture));
    TRecordingSurface& level = Level0(data);
    EXPECT_FALSE(level.IsLocked());
    // The 3 x 2 picture gets a border one texel wide: column 3 repeats column 2 and row 2 repeats
    // row 1, so linear filtering at the picture's edge does not mix in empty texels. Row 3 lies
    // beyond the border and stays 0.
    const uint16_t rows[4][4] = {{0x0000, 0xF800, 0x07E0, 0x07E0}, {0x001F, 0xFFFF, 0x0FE1, 0x0FE1},
        {0x001F, 0xFFFF, 0x0FE1, 0x0FE1}, {0, 0, 0, 0}};
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(rows[y][x], Pixel16(level, x, y)) << x << "," << y;
        }
    }
    TDxTextureData empty;
    // Upload does not allocate by itself; without a device texture it fails.
    EXPECT_FALSE(empty.Upload(3, 2, kPicture));
}

TEST_F(TextureDataTest, ThirtyTwoBitLocksStayOnTheTexture)
{
    TDxTextureData data;
    // The alpha format is already 32 bits wide, so Lock can hand out the texture's own memory and
    // the level stays locked until Unlock.
    data.SetFlag(TTextureData::kAlpha, true);
    ASSERT_TRUE(data.Allocate(3, 2, false));
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(data.Lock(pixels, pitch, TTextureData::kLockReadWrite));
    EXPECT_EQ(3u, pitch);
    EXPECT_TRUE(Level0(data).IsLocked());
    // The pitch counts pixels, so this is row 1, column 2, the last pixel of the picture.
    pixels[pitch + 2] = 0x12345678;
    data.Unlock();
    EXPECT_FALSE(Level0(data).IsLocked());
    EXPECT_EQ(0x12345678u, Pixel32(Level0(data), 2, 1));
    // 3 is not a lock mode. The call has to fail without leaving the level locked, or later locks
    // would fail too.
    EXPECT_FALSE(data.Lock(pixels, pitch, 3));
    EXPECT_FALSE(Level0(data).IsLocked());
}

TEST_F(TextureDataTest, OtherFormatsLockThroughAConvertedCopy)
{
    TDxTextureData data;
    MakeSixteenBitTexture(data);
    ASSERT_TRUE(data.Upload(3, 2, kPicture));
    // This is a copy of the bytes, taken so that the read-only lock can be checked against them.
    const std::vector<uint8_t> uploaded = Level0(data).GetBytes();

    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(data.Lock(pixels, pitch, TTextureData::kLockReadOnly));
    EXPECT_EQ(4u, pitch);
    // The caller works on a 32-bit copy that is 4 pixels wide like the texture, and the device
    // level is already unlocked again while the caller holds the lock.
    EXPECT_FALSE(Level0(data).IsLocked());
    EXPECT_EQ(0xFFF80000u, pixels[1]); // red read back with its low bits clear
    EXPECT_EQ(0xFF08FC08u, pixels[4 + 2]);
    pixels[0] = 0xFFFFFFFF;
    data.Unlock();
    EXPECT_EQ(uploaded, Level0(data).GetBytes()) << "a read-only lock writes nothing back";

    ASSERT_TRUE(data.Lock(pixels, pitch, TTextureData::kLockReadWrite));
    // One pixel is changed and the whole copy is converted back. The red pixel beside it returns
    // as 0xF800, so a round trip through the copy does not alter pixels that were left alone.
    pixels[0] = 0xFFFFFFFF;
    data.Unlock();
    EXPECT_EQ(0xFFFF, Pixel16(Level0(data), 0, 0));
    EXPECT_EQ(0xF800, Pixel16(Level0(data), 1, 0));

    ASSERT_TRUE(data.Lock(pixels, pitch, TTextureData::kLockWriteAll));
    // The old picture is not read in this mode: pixel 1 was red and now reads as 0. The caller has
    // to fill in everything that should be there.
    EXPECT_EQ(0u, pixels[1]) << "a whole-texture write starts from an empty copy";
    data.Unlock();
}

TEST_F(TextureDataTest, RenderTargetsAreReadThroughASystemMemoryCopy)
{
    TDxTextureData data;
    data.SetFlag(TTextureData::kRenderTarget, true);
    ASSERT_TRUE(data.Allocate(4, 4, true));
    // Every byte becomes 0x11, so each pixel reads as 0x11111111 if the lock really fetched the
    // render target's contents.
    std::memset(Level0(data).GetBytes().data(), 0x11, Level0(data).GetBytes().size());
    device.ClearRecord();

    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(data.Lock(pixels, pitch, TTextureData::kLockReadOnly));
    EXPECT_EQ(4u, pitch);
    EXPECT_EQ(0x11111111u, pixels[5]);
    data.Unlock();
    // The second lock reuses the system memory surface, so there is one creation, but it copies
    // again, because the target may have been drawn to since the first lock.
    ASSERT_TRUE(data.Lock(pixels, pitch, TTextureData::kLockReadOnly));
    data.Unlock();
    const Lines calls = device.TakeCalls();
    const Lines expected = {"CreateOffscreenPlainSurface(surf1, 4x4, format 2, pool 3)",
        "GetRenderTargetData(tex1, surf1)", "GetRenderTargetData(tex1, surf1)"};
    ASSERT_EQ(expected.size(), calls.size());
    EXPECT_EQ(expected[0], calls[0]);
    // Only the start of the copy call is checked; that both copies name the same surfaces follows
    // from comparing them with each other.
    EXPECT_EQ(0u, calls[1].rfind("GetRenderTargetData(", 0));
    EXPECT_EQ(calls[1], calls[2]);
    EXPECT_FALSE(Level0(data).IsLocked());
}

TEST_F(TextureDataTest, ClearEmptiesThePicture)
{
    TDxTextureData data;
    data.SetFlag(TTextureData::kAlpha, true);
    ASSERT_TRUE(data.Allocate(3, 2, false));
    // The memory is filled with another value first; otherwise a Clear that does nothing would
    // pass as well.
    std::memset(Level0(data).GetBytes().data(), 0xAB, Level0(data).GetBytes().size());
    data.Clear();
    EXPECT_EQ(0u, Pixel32(Level0(data), 2, 1));

    // A texture that somebody else holds locked cannot be cleared.
    TLockedRect held;
    ASSERT_EQ(D3D_OK, data.GetDeviceTexture()->LockRect(0, held, nullptr, 0));
    // Anything logged so far is dropped, so the two lines expected below come from Clear: first
    // the device error of its failed lock, then its own message.
    log.Take();
    data.Clear();
    const Lines lines = log.Take();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(0u, lines[0].rfind("DX Error: D3DERR_INVALIDCALL", 0));
    EXPECT_EQ("TDxTextureData::Clear failed to lock", lines[1]);
    // The lock taken above by hand is given back before the texture is destroyed.
    data.GetDeviceTexture()->UnlockRect(0);
}

TEST_F(TextureDataTest, AllocateWithClearStartsEmpty)
{
    TDxTextureData data;
    data.SetFlag(TTextureData::kAlpha, true);
    // The alpha flag is set, so the texture takes the alpha format and not the 16-bit opaque one.
    // What this test needs from the helper is the 4 x 4 size.
    MakeSixteenBitTexture(data); // a second allocation replaces the first texture
    ASSERT_TRUE(data.Upload(3, 2, kPicture));
    ASSERT_TRUE(data.Allocate(3, 2, true));
    // The loop covers all bytes of the level, including those outside the 3 x 2 picture.
    for (uint8_t byte : Level0(data).GetBytes()) {
        ASSERT_EQ(0, byte);
    }
}

TEST_F(TextureDataTest, CopyWritesTheSourceRectangleAtTheTarget)
{
    TDxTextureData data;
    data.SetFlag(TTextureData::kAlpha, true);
    ASSERT_TRUE(data.Allocate(3, 2, false));
    ASSERT_TRUE(data.Upload(3, 2, kPicture));
    auto target = std::make_shared<MemoryTexture>(4, 4);

    // The right and bottom edges are exclusive, so this takes columns 1 and 2 of both rows. At (2,
    // 1) in a target 4 pixels wide the first pixel goes to index 1 * 4 + 2 = 6 and the second row
    // starts at index 10.
    const TRect source(1, 0, 3, 2);
    data.CopyTo(2, 1, &source, target);
    const std::vector<uint32_t> expected
        = {0, 0, 0, 0, 0, 0, 0xFFFF0000, 0xFF00FF00, 0, 0, 0xFFFFFFFF, 0xFF08FC08, 0, 0, 0, 0};
    EXPECT_EQ(expected, target->pixels);
    EXPECT_EQ(1, target->unlocks);
    EXPECT_FALSE(Level0(data).IsLocked());

    // The whole picture, partly outside the target: only what fits is written.
    std::fill(target->pixels.begin(), target->pixels.end(), 0);
    // A null rectangle stands for the whole picture. From (2, 3) the target has room for one row
    // of two pixels, so the black and red pixels that start the picture land at indices 14 and 15.
    data.CopyTo(2, 3, nullptr, target);
    const std::vector<uint32_t> clipped = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF000000, 0xFFFF0000};
    EXPECT_EQ(clipped, target->pixels);
}

TEST_F(TextureDataTest, RestoreDependsOnWhereThePicturesCameFrom)
{
    // A file texture reloads its file: the data does nothing.
    TDxTextureData fromFile;
    fromFile.fileName = "ui/button.png";
    fromFile.imageWidth = 4;
    fromFile.imageHeight = 4;
    fromFile.Restore();
    EXPECT_EQ(nullptr, fromFile.GetDeviceTexture());
    EXPECT_TRUE(device.TakeCalls().empty());

    // Kept pixels come back from memory.
    TDxTextureData kept;
    kept.fileName = "ui/button.png";
    // A file name alone makes Restore do nothing, but kept pixels take precedence over it.
    kept.flags = TTextureData::kKeepPixels | TTextureData::kAlpha;
    ASSERT_TRUE(kept.Allocate(3, 2, false));
    // The kept pixels are filled in by hand and have to match the image size, 3 * 2 = 6. Releasing
    // the device objects leaves them in place, which is what makes the restore possible.
    kept.keptPixels.assign(kPicture, kPicture + 6);
    kept.ReleaseDeviceObjects();
    EXPECT_EQ(nullptr, kept.GetDeviceTexture());
    kept.Restore();
    ASSERT_NE(nullptr, kept.GetDeviceTexture());
    EXPECT_EQ(0xFF08FC08u, Pixel32(Level0(kept), 2, 1));

    // A blank texture is made again, empty.
    TDxTextureData blank;
    // No file name and no kept pixels: the image size alone is enough for Restore to create the
    // texture.
    blank.imageWidth = 3;
    blank.imageHeight = 2;
    blank.Restore();
    ASSERT_NE(nullptr, blank.GetDeviceTexture());
}

TEST_F(TextureDataTest, FailedRestoreReportsTheDeviceFailure)
{
    TDxTextureData blank;
    blank.imageWidth = 3;
    blank.imageHeight = 2;
    // Rounding up makes the image size 3x2 and the texture size 4x2, so the message below shows
    // which pair of numbers is which.
    device.GetCapsForEdit().powerOfTwoTexturesOnly = true;
    device.FailCall("CreateTexture", D3DERR_INVALIDCALL);
    blank.Restore();
    const Lines lines = log.Take();
    // One failure gives three lines: the device error, the message of Restore with both sizes, and
    // a last one that names the step that failed.
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(0u, lines[0].rfind("DX Error: ", 0));
    EXPECT_EQ("TDxTextureData::Restore: Failed to restore 3x2 texture (4,2)", lines[1]);
    EXPECT_EQ("DirectX Failure: texture:create", lines[2]);
}

TEST_F(TextureDataTest, PvrImagesAreRefused)
{
    TDxTextureData data;
    EXPECT_FALSE(data.LoadPvr("a.pvr", "b.png"));
    // The refusal is a single line that names both files, separated by a tab, so the caller's log
    // shows which texture is affected.
    EXPECT_EQ(
        Lines{"PVR textures can not be loaded on devices other than iPhone. Color = a.pvr\tAlpha = b.png"},
        log.Take());
}

} // namespace
