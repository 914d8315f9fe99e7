/*
 * Checks surface textures from the lookup of an image name, through loading, mask merging and
 * options, to copying, locking, saving, device resets and drawing. The usual path is to write
 * small pictures with known pixels, ask for a texture by its virtual name, then compare its state,
 * its pixels read back or the calls the device recorded. The tests work on the renderer, device,
 * asset manager and log that the fixture supplies. Textures are shared by their full name, options
 * included, so a test that needs a second texture of one file asks for it with another option or
 * spelling.
 */
#include "SurfaceFixture.h"
#include "testing/TestDeadline.h"

#include "core/foundation/TMutex.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TProxyTexture.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/effects/T2dEffect.h"
#include "platform/recording/TRecordingTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace Velt;

namespace {

uint32_t Alpha(uint32_t pixel)
{
    // Pixels hold alpha in the top byte, so 0x80FF0000 gives 0x80. The type is unsigned, so the
    // shift brings in zeros and no mask is needed.
    return pixel >> 24;
}

uint32_t Red(uint32_t pixel)
{
    // The shift leaves alpha above red, so the mask has to drop it: 0xFF808080 becomes 0xFF80,
    // then 0x80.
    return (pixel >> 16) & 0xFF;
}

// Opaque mid grey, which a JPEG keeps nearly exactly.
uint32_t Grey(int, int)
{
    return 0xFF808080u;
}

class SurfaceTextureTest : public SurfaceTest {
protected:
    // Runs even when an ASSERT ends a test early, so the setting that the size limit test turns on
    // is put back to "0" in that case too.
    ~SurfaceTextureTest() override { SetSetting(TSettingKeys::kAutoSlow, "0"); }

    std::shared_ptr<TTexture> Load(const std::string& name)
    {
        // The true makes the call wait for the load, so callers can check pixels and log lines at
        // once. A picture that cannot be loaded comes back as null. Options after "?" are part of
        // the name and pass through unchanged.
        return TSurfaceTexture::Get(TString(Virtual(name).c_str()), true);
    }

    std::string LastLogLine()
    {
        // With nothing logged this gives an empty string, so a missing message shows up as a
        // failed comparison and not as a read past the end of the list.
        const std::vector<std::string> lines = log.Take();
        return lines.empty() ? std::string() : lines.back();
    }
};

} // namespace

TEST_F(SurfaceTextureTest, ANameWithoutExtensionTakesTheFirstImageFileInOrder)
{
    // The two files differ in size so that the width alone tells which one was opened: 4 for the
    // PNG, 8 for the JPEG.
    WritePng("both.png", 4, 4, Grey);
    WriteJpeg("both.jpg", 8, 8, Grey);
    WritePng("pvr.png", 4, 4, Grey);
    WriteBytes("pvr.pvr", {1, 2, 3});
    WriteBytes("notes.txt", {1});
    WriteJpeg("only.jp2.jpg", 2, 2, Grey);

    const TString base(Virtual("").c_str());
    struct Case {
        const char* name;
        const char* resolved;
    };
    // The extension goes in before the "?", so options survive the lookup. A null result stands
    // for the empty string that ResolveImageFile gives when no image file fits.
    const Case cases[] = {
        {"both", "both.jpg"}, {"both?slow,alpha", "both.jpg?slow,alpha"}, {"both.png", "both.png"},
        {"both.png?mipmap", "both.png?mipmap"}, {"pvr", "pvr.pvr"},
        {"notes.txt", nullptr}, // exists, but is no image file
        {"notes", nullptr}, {"missing", nullptr},
        {"only.jp2", "only.jp2.jpg"}, // no such file: the extensions are tried after it
    };
    for (const Case& c : cases) {
        const TString resolved = TSurfaceTexture::ResolveImageFile(base + c.name);
        EXPECT_EQ(resolved, c.resolved != nullptr ? base + c.resolved : TString()) << c.name;
    }

    const std::shared_ptr<TTexture> both = Load("both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->GetWidth(), 8u); // the JPEG
    // The texture keeps the name it was asked for, not the resolved "both.jpg".
    EXPECT_EQ(both->GetFileName(), base + "both");

    // A ".pvr" file comes first and cannot be loaded here.
    EXPECT_EQ(Load("pvr"), nullptr);
    EXPECT_EQ(Load("missing"), nullptr);
}

TEST_F(SurfaceTextureTest, AJpegTakesItsAlphaFromTheRedOfItsMaskImage)
{
    WriteJpeg("cat.jpg", 8, 4, Grey);
    // Red rises by 32 a column, from 0 to 7 * 32 = 224, which still fits in a byte. The mask's own
    // alpha is 255 throughout, so alpha taken from the wrong channel would be noticed.
    WritePng("cat.mask.png", 8, 4, [](int x, int) { return 0xFF000000u | uint32_t(x * 32) << 16; });

    const std::shared_ptr<TTexture> cat = Load("cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_TRUE(cat->HasAlpha());
    // Nothing in the requested name mentions a mask; it was found from the picture's own name with
    // ".mask" added.
    EXPECT_EQ(Surface(cat).GetData().maskName, TString(Virtual("cat.mask.png").c_str()));
    const std::vector<uint32_t> picture = ReadPicture(*cat);
    ASSERT_EQ(picture.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        // The picture is 8 wide, so i % 8 is the column: pixel 11 lies in column 3 and must have
        // alpha 96. Alpha is compared exactly because it comes from a PNG, while the red below
        // comes from the lossy JPEG and gets a tolerance of 2.
        EXPECT_EQ(Alpha(picture[size_t(i)]), uint32_t(i % 8) * 32) << i;
        EXPECT_NEAR(int(Red(picture[size_t(i)])), 0x80, 2) << i;
    }
    EXPECT_TRUE(log.Take().empty());

    // With "noalpha" the mask is still merged, but the texture keeps no alpha.
    const std::shared_ptr<TTexture> opaque = Load("cat?noalpha");
    ASSERT_NE(opaque, nullptr);
    EXPECT_FALSE(opaque->HasAlpha());
    EXPECT_EQ(Surface(opaque).GetData().maskName, TString(Virtual("cat.mask.png").c_str()));
    // Pixel 1 has 32 in the mask, so 255 here shows that the merged value did not reach the
    // finished texture.
    EXPECT_EQ(Alpha(ReadPicture(*opaque)[1]), 255u);

    // A picture without mask has none.
    WriteJpeg("dog.jpg", 2, 2, Grey);
    EXPECT_FALSE(Load("dog")->HasAlpha());
}

TEST_F(SurfaceTextureTest, AMaskOfAnotherSizeMergesTheSharedCornerAndSaysSo)
{
    WriteJpeg("wide.jpg", 8, 8, Grey);
    // The mask covers columns 0 to 3 of rows 0 and 1. Pixels outside that corner keep the 255 of
    // the opaque JPEG.
    WritePng("wide.mask.png", 4, 2, [](int, int) { return 0xFF100000u; });

    const std::shared_ptr<TTexture> wide = Load("wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetLoadState(), TAsset::kLoaded);
    const std::vector<uint32_t> picture = ReadPicture(*wide);
    ASSERT_EQ(picture.size(), 64u);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(Alpha(picture[size_t(y * 8 + x)]), x < 4 && y < 2 ? 0x10u : 255u) << x << ", " << y;
        }
    }
    // The second pair of brackets holds the mask name the caller gave. It is empty here because
    // this mask was found through the picture's name; the GetWithMask call further down fills it.
    EXPECT_EQ(LastLogLine(),
        "ERROR: Attempting to merge two textures that don't have identical dimensions! [" + Virtual("wide")
            + "][]");

    // A taller mask than the picture reads only the rows the picture has.
    WritePng("tall.png", 2, 2, Grey);
    // The mask is larger than the picture both ways, so the shared corner is the whole 2 by 2
    // picture and its four pixels take alpha 0x20.
    WritePng("tallmask.png", 3, 40, [](int, int) { return 0xFF200000u; });
    const std::shared_ptr<TTexture> tall = TSurfaceTexture::GetWithMask(
        TString(Virtual("tall").c_str()), TString(Virtual("tallmask").c_str()), true);
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(ReadPicture(*tall), std::vector<uint32_t>(4, 0x20808080u));
    EXPECT_EQ(LastLogLine(),
        "ERROR: Attempting to merge two textures that don't have identical dimensions! [" + Virtual("tall")
            + "][" + Virtual("tallmask") + "]");
    // Asking again with the same two names gives the texture that is already loaded, whether or
    // not the caller wants to wait.
    EXPECT_EQ(TSurfaceTexture::GetWithMask(
                  TString(Virtual("tall").c_str()), TString(Virtual("tallmask").c_str()), false),
        tall);

    // Without waiting the texture loads on first use; a name that does not resolve gives none.
    const std::shared_ptr<TTexture> lazy = TTexture::GetWithMask(
        TString(Virtual("tall.png").c_str()), TString(Virtual("tallmask.png").c_str()));
    ASSERT_NE(lazy, nullptr);
    // The names carry their extensions this time, which makes them different from the pair above.
    // That is why a fresh, unloaded texture comes back and not the loaded one.
    EXPECT_EQ(lazy->GetLoadState(), TAsset::kNotLoaded);
    EXPECT_EQ(ReadPicture(*lazy), std::vector<uint32_t>(4, 0x20808080u));
    EXPECT_EQ(
        TTexture::GetWithMask(TString(Virtual("tall").c_str()), TString(Virtual("nomask").c_str())), nullptr);
}

TEST_F(SurfaceTextureTest, TheMaskOptionNamesTheMaskAndLeavesTheOtherOptions)
{
    WritePng("face.png", 4, 4, [](int, int) { return 0xFF00FF00u; });
    // Red is 0 in the left two columns and 255 in the right two, so the first row tests both a
    // fully clear and a fully opaque pixel.
    WritePng("facemask.png", 4, 4, [](int x, int) { return x < 2 ? 0xFF000000u : 0xFFFF0000u; });

    // The mask name ends at the comma, so "slow" must still be read as an option of its own.
    const std::shared_ptr<TTexture> face = Load("face.png?mask=" + Virtual("facemask") + ",slow");
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->IsSlow());
    EXPECT_TRUE(face->HasAlpha());
    EXPECT_EQ(Surface(face).GetData().maskName, TString(Virtual("facemask.png").c_str()));
    const std::vector<uint32_t> picture = ReadPicture(*face);
    ASSERT_EQ(picture.size(), 16u);
    // The green survives under an alpha of 0: merging replaces the alpha byte and does not scale
    // the colour.
    EXPECT_EQ(picture[0], 0x0000FF00u);
    EXPECT_EQ(picture[3], 0xFF00FF00u);

    // A mask asked for by name must exist, or the whole load fails. A picture that merely has no
    // ".mask" file beside it still loads.
    EXPECT_EQ(Load("face.png?mask=" + Virtual("nomask")), nullptr);
}

TEST_F(SurfaceTextureTest, OptionsSetTheTextureKind)
{
    WriteJpeg("opaque.jpg", 2, 2, Grey);
    WritePng("seethrough.png", 2, 2, [](int, int) { return 0x80808080u; });
    struct Case {
        const char* name;
        bool alpha;
        bool slow;
        bool noRotate;
        bool mipmap;
    };
    // Without options the kind follows the picture: the JPEG has no alpha, the half-clear PNG has.
    // "alpha" and "noalpha" override that in either direction.
    const Case cases[] = {
        {"opaque.jpg", false, false, false, false},
        {"seethrough.png", true, false, false, false},
        {"seethrough.png?noalpha", false, false, false, false},
        {"opaque.jpg?alpha", true, false, false, false},
        {"opaque.jpg?simple,norotate", false, true, true, false},
        {"seethrough.png?mipmap", true, false, false, true},
    };
    for (const Case& c : cases) {
        // Options belong to the name, so two cases on the same file get separate textures and do
        // not see each other's flags.
        const std::shared_ptr<TTexture> texture = Load(c.name);
        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_EQ(texture->HasAlpha(), c.alpha) << c.name;
        EXPECT_EQ(texture->IsSlow(), c.slow) << c.name;
        EXPECT_EQ(texture->IsNoRotate(), c.noRotate) << c.name;
        EXPECT_EQ(Surface(texture).GetData().HasFlag(TTextureData::kMipmap), c.mipmap) << c.name;
    }
}

TEST_F(SurfaceTextureTest, PicturesOverTheSizeLimitLoadOnlyAsSlowTextures)
{
    WritePng("wide.png", 3000, 1, Grey);
    // 2048 pixels still load as an ordinary texture, while the 3000 above do not.
    WritePng("limit.png", 2048, 1, Grey);

    EXPECT_EQ(Load("wide.png"), nullptr);
    const std::shared_ptr<TTexture> limit = Load("limit.png");
    ASSERT_NE(limit, nullptr);
    EXPECT_FALSE(limit->IsSlow());

    const std::shared_ptr<TTexture> slow = Load("wide.png?slow");
    ASSERT_NE(slow, nullptr);
    EXPECT_TRUE(slow->IsSlow());
    EXPECT_EQ(slow->GetWidth(), 3000u);

    SetSetting(TSettingKeys::kAutoSlow, "1");
    // The option gives a name that has not been used yet and does not ask for a slow texture, so
    // the result can only come from the setting.
    const std::shared_ptr<TTexture> autoSlow = Load("wide.png?alpha");
    ASSERT_NE(autoSlow, nullptr);
    EXPECT_TRUE(autoSlow->IsSlow());

    // A slow texture is never drawn.
    ASSERT_TRUE(renderer.BeginDraw());
    ASSERT_TRUE(renderer.Begin2d());
    slow->Draw(400, 300, 1, 1, 0, 0);
    autoSlow->Draw(400, 300, 1, 1, 0, 0);
    limit->Draw(400, 300, 1, 1, 0, 0);
    renderer.End2d();
    renderer.EndDraw(true);
    // Three draws were asked for and one was recorded, which is the one of the ordinary texture.
    EXPECT_EQ(device.GetDraws().size(), 1u);
}

TEST_F(SurfaceTextureTest, APaddedPictureReportsItsPartOfTheTexture)
{
    WritePng("odd.png", 100, 50, Grey);
    const std::shared_ptr<TTexture> unpadded = Load("odd.png");
    float uv[4] = {};
    // Starts as true so that the false expected further down must have been written by GetUvRect.
    bool rotated = true;
    // A false return means that the picture fills its texture, so there is no partial rectangle to
    // apply.
    EXPECT_FALSE(unpadded->GetUvRect(uv, rotated));

    // This has to change before the next load, since the texture size is chosen then. The "?alpha"
    // below keeps the unpadded texture from being handed out again.
    device.GetCapsForEdit().powerOfTwoTexturesOnly = true;
    const std::shared_ptr<TTexture> padded = Load("odd.png?alpha");
    ASSERT_NE(padded, nullptr);
    EXPECT_TRUE(padded->GetUvRect(uv, rotated));
    EXPECT_FALSE(rotated);
    EXPECT_EQ(uv[0], 0.0f);
    EXPECT_EQ(uv[1], 0.0f);
    // The sides grow to the next power of two, 100 to 128 and 50 to 64, so the picture covers 100
    // / 128 = 50 / 64 = 0.78125 of each.
    EXPECT_FLOAT_EQ(uv[2], 0.78125f);
    EXPECT_FLOAT_EQ(uv[3], 0.78125f);
    uint32_t width = 0;
    uint32_t height = 0;
    Surface(padded).GetTextureSize(width, height);
    EXPECT_EQ(width, 128u);
    EXPECT_EQ(height, 64u);
    // Callers still see the picture's own width; the padding shows only in GetTextureSize.
    EXPECT_EQ(padded->GetWidth(), 100u);

    // A proxy's coordinates are taken in the padded texture.
    const std::shared_ptr<TTexture> proxy
        = TProxyTexture::Create("part.png", TRect(64, 32, 96, 48), padded, false);
    EXPECT_TRUE(proxy->GetUvRect(uv, rotated));
    // The first two values are the corner, 64 / 128 and 32 / 64. The last two are a size and not
    // the far corner: 32 / 128 and 16 / 64.
    EXPECT_FLOAT_EQ(uv[0], 0.5f);
    EXPECT_FLOAT_EQ(uv[1], 0.5f);
    EXPECT_FLOAT_EQ(uv[2], 0.25f);
    EXPECT_FLOAT_EQ(uv[3], 0.25f);
}

TEST_F(SurfaceTextureTest, TexturesByNameAreSharedUnlessNotQueued)
{
    WritePng("shared.png", 4, 2, Grey);
    const TString name(Virtual("shared").c_str());

    const std::shared_ptr<TTexture> first = TTexture::Get(name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TTexture::Get(name), first);
    // Both entry points look in the same place, so the caller gets one object whichever is used.
    EXPECT_EQ(TSurfaceTexture::Get(name, true), first);
    EXPECT_EQ(first->GetWidth(), 4u);

    const TString noQueue = name + "?noqueue";
    const std::shared_ptr<TTexture> a = TSurfaceTexture::Get(noQueue, false);
    const std::shared_ptr<TTexture> b = TSurfaceTexture::Get(noQueue, false);
    ASSERT_NE(a, nullptr);
    // With "noqueue" each of the two calls makes its own texture and the manager does not know the
    // name. Loading one therefore leaves the other unloaded, as the load states below show.
    EXPECT_NE(a, b);
    EXPECT_EQ(manager->FindAsset(noQueue), nullptr);
    EXPECT_EQ(a->GetLoadState(), TAsset::kNotLoaded);
    EXPECT_EQ(b->GetLoadState(), TAsset::kNotLoaded);
    EXPECT_EQ(a->GetWidth(), 4u); // loads on first use
    EXPECT_EQ(a->GetLoadState(), TAsset::kLoaded);
    EXPECT_EQ(b->GetLoadState(), TAsset::kNotLoaded);

    // A name held by another kind of texture gives no surface texture.
    WritePng("taken.png", 4, 2, Grey);
    const TString taken(Virtual("taken.png").c_str());
    const std::shared_ptr<TTexture> proxy = TProxyTexture::Create(taken, TRect(0, 0, 1, 1), first, false);
    // The file exists, so the null comes from the proxy that already holds the name. The general
    // lookup has no demand on the kind and returns that proxy.
    EXPECT_EQ(TSurfaceTexture::Get(taken, false), nullptr);
    EXPECT_EQ(TTexture::Get(taken), proxy);
}

TEST_F(SurfaceTextureTest, TheAssetManagerMakesImageTexturesOnceTheirCreatorsAreRegistered)
{
    WritePng("asset.png", 2, 2, Grey);
    const TString name(Virtual("asset").c_str());
    TSurfaceTexture::RegisterAssetCreators();
    const std::shared_ptr<TAsset> asset = manager->LoadAsset(name, true, true);
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->IsKindOf(&TSurfaceTexture::ClassId));
    EXPECT_EQ(asset->GetLoadState(), TAsset::kLoaded);
    EXPECT_EQ(TTexture::Get(name), asset);
    // The creators are registered on the class and not on this test's manager, so they are taken
    // back here to keep them from reaching other tests.
    for (const char* extension : {"jpg", "png", "jp2", "pvr"}) {
        TAssetManager::RegisterCreator(extension, nullptr);
    }
}

TEST_F(SurfaceTextureTest, BlankTexturesLiveUnderAKeyMadeFromTheirAddress)
{
    std::shared_ptr<TTexture> blank = TTexture::CreateBlank(16, 8, true, TSurfaceTexture::kUsageDynamic);
    ASSERT_NE(blank, nullptr);
    // The key is the object's address in hex plus a fixed ending. It must be built while the
    // texture is alive, because the address is gone after the reset below.
    const TString key = TString::Printf(
        "%llx:tex:r", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(blank.get())));
    EXPECT_EQ(manager->FindAsset(key), blank);
    EXPECT_EQ(blank->GetLoadState(), TAsset::kLoaded);
    EXPECT_TRUE(blank->GetFileName().IsEmpty());
    EXPECT_TRUE(Surface(blank).GetData().HasFlag2(TTextureData::kBlank));
    EXPECT_TRUE(Surface(blank).GetData().HasFlag(TTextureData::kDynamic));
    EXPECT_EQ(ReadPicture(*blank), std::vector<uint32_t>(128, 0u));
    blank.reset();
    // Dropping the last reference is expected to clear the entry as well, so nothing is left under
    // the key to remove.
    EXPECT_EQ(manager->UnregisterAsset(key), 0);

    // A blank made with these arguments stays out of the manager, so the same form of key finds
    // nothing.
    const std::shared_ptr<TTexture> hidden = TSurfaceTexture::CreateBlank(4, 4, false, 0, true, false);
    EXPECT_EQ(manager->FindAsset(TString::Printf(
                  "%llx:tex:r", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hidden.get())))),
        nullptr);

    device.FailCall("CreateTexture", E_FAIL);
    // When the device cannot create the texture, the caller gets null and not an object without
    // pixels.
    EXPECT_EQ(TTexture::CreateBlank(4, 4, false, 0), nullptr);
}

TEST_F(SurfaceTextureTest, CopyToMovesNegativePositionsIntoTheSource)
{
    // Each pixel records where it came from, x in green and y in blue: 0xFF000501 is column 5 of
    // row 1.
    WritePng("stripes.png", 8, 2, [](int x, int y) { return 0xFF000000u | uint32_t(x) << 8 | uint32_t(y); });
    const std::shared_ptr<TTexture> stripes = Load("stripes.png");
    const std::shared_ptr<TTexture> target = TSurfaceTexture::CreateBlank(4, 4, true, 0, false, true);

    // A column of -5 becomes column 0 of the target and column 5 of the source, which leaves 8 - 5
    // = 3 columns to copy.
    stripes->CopyTo(-5, 1, nullptr, target);
    const std::vector<uint32_t> copied = ReadPicture(*target);
    ASSERT_EQ(copied.size(), 16u);
    // Columns 5 to 7 of the source land in columns 0 to 2 of rows 1 and 2.
    EXPECT_EQ(copied[4], 0xFF000500u);
    EXPECT_EQ(copied[6], 0xFF000700u);
    // The target is 4 wide, so index 7 is column 3 of row 1, just past the three copied columns.
    // Indexes 0 and 12 begin the rows above and below the copy.
    EXPECT_EQ(copied[7], 0u);
    EXPECT_EQ(copied[8], 0xFF000501u);
    EXPECT_EQ(copied[0], 0u);
    EXPECT_EQ(copied[12], 0u);

    // A source rectangle is clipped to the picture and to the destination.
    target->Clear();
    // Clipped to the 8 by 2 picture, this becomes columns 0 to 7 of row 1. Unlike a negative
    // position, the negative left edge does not shift where the copy lands.
    const TRect source(-3, 1, 100, 100);
    stripes->CopyTo(2, 3, &source, target);
    const std::vector<uint32_t> clipped = ReadPicture(*target);
    // Index 14 is column 2 of row 3 and receives source pixel (0, 1). Only two columns are left in
    // the target, so the copy ends at index 15.
    EXPECT_EQ(clipped[14], 0xFF000001u);
    EXPECT_EQ(clipped[15], 0xFF000101u);
    EXPECT_EQ(clipped[13], 0u);
    EXPECT_EQ(clipped[10], 0u);

    // Into a proxy: the copy goes to the parent's own pixels.
    target->Clear();
    const std::shared_ptr<TTexture> proxy
        = TProxyTexture::Create("corner.png", TRect(2, 2, 4, 4), target, false);
    stripes->CopyTo(0, 0, nullptr, proxy);
    const std::vector<uint32_t> throughProxy = ReadPicture(*target);
    // The proxy covers the parent from (2, 2), yet position (0, 0) lands at the parent's own (0,
    // 0). The proxy's corner is not added; only its size limits the copy.
    EXPECT_EQ(throughProxy[0], 0xFF000000u);
    EXPECT_EQ(throughProxy[1], 0xFF000100u);
    EXPECT_EQ(throughProxy[2], 0u); // clipped to the proxy's width

    // Inside the main thread's draw block nothing is copied.
    target->Clear();
    ASSERT_TRUE(renderer.BeginDraw());
    stripes->CopyTo(0, 0, nullptr, target);
    renderer.EndDraw(true);
    EXPECT_EQ(ReadPicture(*target), std::vector<uint32_t>(16, 0u));
}

TEST_F(SurfaceTextureTest, ALockHoldsTheRendererMutexAndRenderTargetsAreReadOnly)
{
    const std::shared_ptr<TTexture> target
        = TTexture::CreateBlank(4, 4, true, TSurfaceTexture::kUsageRenderTarget);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->IsRenderTarget());
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    EXPECT_FALSE(target->Lock(pixels, pitch, TTexture::kLockReadWrite));
    EXPECT_FALSE(target->Lock(pixels, pitch, TTexture::kLockWriteAll));
    // The two refused locks must leave no lock behind, or the read-only one that follows would
    // fail.
    EXPECT_FALSE(target->IsLocked());
    ASSERT_TRUE(target->Lock(pixels, pitch, TTexture::kLockReadOnly));
    EXPECT_TRUE(target->IsLocked());
    // Locks do not nest: a second one is refused while the first is held, even for reading.
    EXPECT_FALSE(target->Lock(pixels, pitch, TTexture::kLockReadOnly));

    // Starts as true so that the false checked later must come from the thread's own attempt.
    std::atomic<bool> otherGotMutex{true};
    std::thread other([&] {
        // The attempt needs a second thread, since this one holds the mutex through the texture
        // lock. It must give up at once, because the main thread waits in join and cannot unlock
        // meanwhile.
        otherGotMutex = renderer.GetMutex().Lock(0);
        // A mutex that was obtained has to be released by the thread that took it, before that
        // thread ends.
        if (otherGotMutex) {
            renderer.GetMutex().Unlock();
        }
    });
    other.join();
    EXPECT_FALSE(otherGotMutex);

    target->Unlock();
    EXPECT_FALSE(target->IsLocked());

    // A render target is cleared by a fill inside a render-target block of its own.
    device.ClearRecord();
    target->Clear();
    // The record was emptied just before, so both calls belong to Clear: they open and close its
    // render-target block.
    EXPECT_EQ(device.CallsStartingWith("SetRenderTarget").size(), 2u);
    EXPECT_FALSE(renderer.IsInDrawBlock());
    std::thread after([&] {
        otherGotMutex = renderer.GetMutex().Lock(0);
        if (otherGotMutex) {
            renderer.GetMutex().Unlock();
        }
    });
    after.join();
    // Shows that Unlock gave the mutex back and that Clear did not keep it.
    EXPECT_TRUE(otherGotMutex);
}

TEST_F(SurfaceTextureTest, SavesJpegAndPngFilesOnly)
{
    WritePng("source.png", 3, 2, [](int x, int y) { return 0x80000000u | uint32_t(x) << 16 | uint32_t(y); });
    const std::shared_ptr<TTexture> source = Load("source.png");

    EXPECT_FALSE(source->Save(TString(Virtual("copy.bmp").c_str()), 1.0f));
    EXPECT_EQ(LastLogLine(), "TSurfaceTexture::Save only supports .jpg and .png files");

    ASSERT_TRUE(source->Save(TString(Virtual("copy.png").c_str()), 0.0f));
    // PNG is lossless, so the pixels must match exactly, half-clear alpha included, even with a
    // quality of 0.
    EXPECT_EQ(ReadPicture(*Load("copy.png")), ReadPicture(*source));

    ASSERT_TRUE(source->Save(TString(Virtual("copy.jpg").c_str()), 0.9f));
    const std::vector<uint8_t> jpeg = ReadBytes("copy.jpg");
    ASSERT_GE(jpeg.size(), 2u);
    // A JPEG stream begins with the bytes FF D8, which shows that the extension chose the format.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_EQ(Load("copy.jpg")->GetWidth(), 3u);
    EXPECT_FALSE(source->IsLocked());
}

TEST_F(SurfaceTextureTest, AFileTextureReadsItsFileAgainAfterADeviceReset)
{
    WritePng("reset.png", 2, 2, [](int, int) { return 0xFF112233u; });
    const std::shared_ptr<TTexture> file = Load("reset.png");
    const std::shared_ptr<TTexture> blank
        = TSurfaceTexture::CreateBlank(2, 2, true, TSurfaceTexture::kUsageKeepPixels, false, true);
    manager->ReleaseDeviceObjects();
    // Between release and restore the texture object lives on, but without its device texture.
    EXPECT_EQ(Surface(file).GetData().GetDeviceTexture(), nullptr);
    manager->RestoreDeviceObjects();
    // The blank has no file to read, so its device texture must be there as soon as the restore
    // returns.
    EXPECT_NE(Surface(blank).GetData().GetDeviceTexture(), nullptr);
    EXPECT_EQ(blank->GetLoadState(), TAsset::kLoaded);
    EXPECT_EQ(ReadPicture(*file), std::vector<uint32_t>(4, 0xFF112233u)); // waits for the reload
    // This check has to follow ReadPicture, because the file may still be loading before that.
    EXPECT_NE(Surface(file).GetData().GetDeviceTexture(), nullptr);
}

TEST_F(SurfaceTextureTest, DrawsOneQuadThroughTheTwoDEffectWithItsOwnBlendMode)
{
    WritePng("sprite.png", 10, 6, Grey);
    const std::shared_ptr<TTexture> sprite = Load("sprite.png");
    const std::shared_ptr<TEffect> effect = renderer.Get2dEffect();

    // Outside a 2D block nothing is drawn.
    TDrawSpec spec(TVec2(100, 50), 0.5f, 1, 0);
    // Differs from the effect's current mode, so the draw has to switch it and put it back.
    spec.blendMode = kBlendAdditive;
    sprite->DrawSprite(spec);

    ASSERT_TRUE(renderer.BeginDraw());
    ASSERT_TRUE(renderer.Begin2d());
    const int32_t modeBefore = effect->GetBlendMode();
    sprite->DrawSprite(spec);
    // The blend mode is restored after the draw, but the texture stays set on the effect.
    EXPECT_EQ(effect->GetBlendMode(), modeBefore);
    EXPECT_EQ(effect->GetTexture(), sprite);
    renderer.End2d();
    renderer.EndDraw(true);

    // The sprite was drawn twice, but the call before BeginDraw left no record.
    ASSERT_EQ(device.GetDraws().size(), 1u);
    const TRecordingDevice::TDraw& draw = device.GetDraws()[0];
    EXPECT_EQ(draw.primitiveCount, 2u);
    EXPECT_EQ(draw.textureNumber,
        static_cast<TRecordingTexture*>(Surface(sprite).GetData().GetDeviceTexture())->GetNumber());
    // The fan reaches the device as two triangles of a list.
    ASSERT_EQ(draw.vertices.size(), 6 * sizeof(TSpriteVertex));
    TSpriteVertex vertices[6];
    // The size check above must stop the test first, since this copies six vertices whatever the
    // buffer holds.
    std::memcpy(vertices, draw.vertices.data(), sizeof(vertices));
    float right = 0;
    float bottom = 0;
    for (const TSpriteVertex& vertex : vertices) {
        right = std::max(right, vertex.x);
        bottom = std::max(bottom, vertex.y);
        // An opacity of 0.5 gives 0.5 * 255 = 127.5, rounded up to 128.
        EXPECT_EQ(vertex.color.GetValue() >> 24, 128u);
    }
    // The position is the sprite's centre. With 10 by 6 pixels at scale 1 it spans 100 - 5 to 100
    // + 5 across and 50 - 3 to 50 + 3 down.
    EXPECT_EQ(vertices[0].x, 95.0f);
    EXPECT_EQ(vertices[0].y, 47.0f);
    EXPECT_EQ(vertices[0].u, 0.0f);
    EXPECT_EQ(right, 105.0f);
    EXPECT_EQ(bottom, 53.0f);
}

// The loader thread writes the picture's size while the main thread asks for it: each side
// reads 0 until the load has set it, then the picture's size.
TEST_F(SurfaceTextureTest, TheSizeAskedForDuringTheLoadIsZeroOrThePicturesSize)
{
    WritePng("loading.png", 300, 200, Grey);
    const std::shared_ptr<TTexture> texture
        = TSurfaceTexture::Get(TString(Virtual("loading.png").c_str()), false);
    ASSERT_NE(texture, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + VeltTest::kHangDeadline;
    // A failed load or the deadline also ends the loop, so a stuck loader fails the check after it
    // and does not hang the run.
    while (texture->GetLoadState() != TAsset::kLoaded && texture->GetLoadState() != TAsset::kLoadFailed
        && std::chrono::steady_clock::now() < deadline) {
        const uint32_t width = texture->GetWidth();
        const uint32_t height = texture->GetHeight();
        // Width and height are read in separate calls and checked separately, so a width of 300
        // beside a height of 0 is allowed while the load is under way.
        ASSERT_TRUE(width == 0 || width == 300) << width;
        ASSERT_TRUE(height == 0 || height == 200) << height;
        std::this_thread::yield();
    }
    ASSERT_EQ(texture->GetLoadState(), TAsset::kLoaded);
    EXPECT_EQ(texture->GetWidth(), 300u);
    EXPECT_EQ(texture->GetHeight(), 200u);
}
