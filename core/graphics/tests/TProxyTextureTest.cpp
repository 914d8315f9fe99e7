/*
 * Checks a texture that stands for a rectangle of another texture: the size and UV rectangle it
 * reports, the draw specs it hands to its parent, the names it is found under and the locks it
 * refuses. Where real storage matters the parent is a blank surface; where just the forwarded call
 * or answer matters, a recording or fake texture takes its place. The tests share one region, so
 * their numbers can be compared with each other.
 */
#include "FakeTexture.h"
#include "RectExpectations.h"
#include "SurfaceFixture.h"

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TNullTexture.h"
#include "core/graphics/TProxyTexture.h"

#include <gtest/gtest.h>

using namespace Velt;

namespace {

class ProxyTextureTest : public SurfaceTest {
protected:
    // A 128 x 64 blank surface parent.
    std::shared_ptr<TTexture> MakePage()
    {
        return TSurfaceTexture::CreateBlank(128, 64, true, 0, false, true);
    }

    // These are corners, not a size: 74 - 10 = 64 wide and 52 - 20 = 32 high. The unequal sides
    // make a mistaken swap of width and height show.
    const TRect region{10, 20, 74, 52};
};

} // namespace

TEST_F(ProxyTextureTest, SizeAndUvRectangleComeFromTheRegionInTheParent)
{
    const std::shared_ptr<TTexture> page = MakePage();
    // The last argument says that the image lies turned in the page. The same 64 x 32 region then
    // reports 32 x 64, the size of the picture once it is upright.
    const std::shared_ptr<TTexture> upright = TProxyTexture::Create("upright.png", region, page, false);
    const std::shared_ptr<TTexture> turned = TProxyTexture::Create("turned.png", region, page, true);
    ASSERT_NE(upright, nullptr);
    EXPECT_EQ(upright->GetWidth(), 64u);
    EXPECT_EQ(upright->GetHeight(), 32u);
    EXPECT_EQ(turned->GetWidth(), 32u);
    EXPECT_EQ(turned->GetHeight(), 64u);
    EXPECT_FALSE(upright->IsRotated());
    EXPECT_TRUE(turned->IsRotated());

    float uv[4] = {};
    bool rotated = false;
    // The UV rectangle describes the stored pixels, so even the turned proxy gives the region with
    // its sides unswapped and leaves the turning to the flag.
    EXPECT_TRUE(turned->GetUvRect(uv, rotated));
    EXPECT_TRUE(rotated);
    EXPECT_FLOAT_EQ(uv[0], 10.0f / 128);
    EXPECT_FLOAT_EQ(uv[1], 20.0f / 64);
    // The last two values are an extent, not the far corner: 64 / 128 is 0.5, while the right edge
    // would give 74 / 128.
    EXPECT_FLOAT_EQ(uv[2], 64.0f / 128);
    EXPECT_FLOAT_EQ(uv[3], 32.0f / 64);

    EXPECT_STREQ(upright->GetClassName(), "TProxyTexture");
    EXPECT_TRUE(upright->IsKindOf(&TProxyTexture::ClassId));
    EXPECT_TRUE(upright->IsKindOf(&TAsset::ClassId));
    // The parent is a surface texture, but that does not make the proxy one.
    EXPECT_FALSE(upright->IsKindOf(&TSurfaceTexture::ClassId));
    EXPECT_EQ(upright->GetLoadState(), TAsset::kLoaded);
    EXPECT_EQ(upright->GetFileName(), TString("upright.png"));
}

TEST_F(ProxyTextureTest, DrawsTheRegionOfItsParentTurningSourceRectanglesIntoIt)
{
    auto parent = std::make_shared<SpecRecorder>(256, 256);
    const std::shared_ptr<TTexture> upright = TProxyTexture::Create("a.png", region, parent, false);
    const std::shared_ptr<TTexture> turned = TProxyTexture::Create("b.png", region, parent, true);

    // No source rectangle is asked for here, so the proxy has to fill in its whole region and set
    // the flag for it.
    TDrawSpec whole(TVec2(5, 5), 0.5f, 1, TDrawSpec::kFlipHorizontal);
    upright->DrawSprite(whole);
    TDrawSpec part(TVec2(5, 5), 1, 1, TDrawSpec::kUseSourceRect);
    part.sourceRect = TRect(0, 0, 8, 4);
    upright->DrawSprite(part);
    // The same spec goes to both proxies and both results count from the unshifted rectangle, so a
    // proxy must not write its changes into the caller's spec.
    turned->DrawSprite(part);
    turned->DrawSprite(whole);

    ASSERT_EQ(parent->drawn.size(), 4u);
    ExpectRect(parent->drawn[0].sourceRect, 10, 20, 74, 52);
    EXPECT_EQ(parent->drawn[0].flags, TDrawSpec::kFlipHorizontal | TDrawSpec::kUseSourceRect);
    EXPECT_EQ(parent->drawn[0].alpha, 0.5f);
    EXPECT_EQ(TVec2(0, 0) * parent->drawn[0].transform, TVec2(5, 5));
    // The rectangle is relative to the picture: (0, 0, 8, 4) moved by the region's corner (10, 20)
    // becomes (10, 20, 18, 24).
    ExpectRect(parent->drawn[1].sourceRect, 10, 20, 18, 24);
    EXPECT_EQ(parent->drawn[1].flags, TDrawSpec::kUseSourceRect);
    // The upright 8 x 4 rectangle is stored 4 wide and 8 tall in a turned region.
    ExpectRect(parent->drawn[2].sourceRect, 10, 20, 14, 28);
    EXPECT_EQ(parent->drawn[2].flags, TDrawSpec::kUseSourceRect | TDrawSpec::kRotatedSource);
    // The whole region is already in stored layout, so its sides are not swapped as those of a
    // caller's rectangle are.
    ExpectRect(parent->drawn[3].sourceRect, 10, 20, 74, 52);
    EXPECT_EQ(parent->drawn[3].flags,
        TDrawSpec::kFlipHorizontal | TDrawSpec::kUseSourceRect | TDrawSpec::kRotatedSource);
}

TEST_F(ProxyTextureTest, ATurnedProxyCoversItsUprightSize)
{
    const std::shared_ptr<TTexture> turned = TProxyTexture::Create("b.png", region, MakePage(), true);
    TVec2 corners[4];
    // Half of 32 x 64 around (100, 100) gives x from 84 to 116 and y from 68 to 132; unswapped
    // sides would exchange the two ranges.
    turned->GetQuad(TDrawSpec(TVec2(100, 100), 1, 1, 0), corners, nullptr);
    // The image is 32 wide and 64 tall, centred on the position; the corner list starts one
    // corner later so that the stored image is turned back.
    EXPECT_EQ(corners[0], TVec2(116, 68));
    EXPECT_EQ(corners[1], TVec2(116, 132));
    EXPECT_EQ(corners[2], TVec2(84, 132));
    EXPECT_EQ(corners[3], TVec2(84, 68));
}

TEST_F(ProxyTextureTest, NoRotateComesOnlyFromTheOptions)
{
    const std::shared_ptr<TTexture> page = MakePage();
    struct Case {
        const char* name;
        bool noRotate;
    };
    // The option counts only after the question mark, alone or in a comma-separated list. A folder
    // of the same name must not switch it on.
    const Case cases[] = {
        {"atlas/img.png?norotate", true},
        {"atlas/img.png?slow,norotate", true},
        {"norotate/img.png", false},
        {"norotate/img.png?slow", false},
        {"atlas/img.png", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TProxyTexture::Create(c.name, region, page, false)->IsNoRotate(), c.noRotate) << c.name;
    }
}

TEST_F(ProxyTextureTest, IsFoundUnderItsNameAndShortNames)
{
    const std::shared_ptr<TTexture> page = MakePage();
    const std::shared_ptr<TTexture> proxy
        = TProxyTexture::Create("atlas/img.png?norotate", region, page, false);
    // One registration answers to three names: the full one, the one without options, and the one
    // without options and extension.
    EXPECT_EQ(TProxyTexture::Find("atlas/img.png?norotate"), proxy);
    EXPECT_EQ(TProxyTexture::Find("atlas/img.png"), proxy);
    EXPECT_EQ(TProxyTexture::Find("atlas/img"), proxy);
    EXPECT_EQ(TTexture::Get("atlas/img"), proxy);
    EXPECT_EQ(TProxyTexture::Find("atlas/other"), nullptr);

    // The name exists but belongs to an asset that is no texture, so the lookup has to check the
    // type before it returns a texture pointer.
    auto notATexture = std::make_shared<TAsset>();
    manager->RegisterAsset("atlas/asset", notATexture, false);
    EXPECT_EQ(TProxyTexture::Find("atlas/asset"), nullptr);
}

TEST_F(ProxyTextureTest, WithoutParentNothingIsMadeOrRegistered)
{
    EXPECT_EQ(TProxyTexture::Create("orphan.png", region, nullptr, false), nullptr);
    EXPECT_EQ(manager->FindAsset("orphan.png"), nullptr);
    EXPECT_EQ(manager->FindAsset("orphan"), nullptr);
}

TEST_F(ProxyTextureTest, AsksItsParentAndKeepsItAlive)
{
    auto parent = std::make_shared<FakeTexture>();
    // A weak pointer, so that the test does not itself keep the parent alive after the reset
    // below.
    std::weak_ptr<TTexture> watch = parent;
    parent->slow = true;
    const std::shared_ptr<TTexture> proxy = TProxyTexture::Create("p.png", region, parent, false);
    parent.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_TRUE(proxy->IsSlow());
    EXPECT_TRUE(proxy->HasAlpha());
    EXPECT_FALSE(proxy->IsRenderTarget());
    // A parent without a texture size of its own gives no coordinates rather than infinite ones.
    float uv[4] = {1, 1, 1, 1};
    // Both outputs start with values other than the expected ones, so an output left unwritten
    // fails the test.
    bool rotated = true;
    EXPECT_TRUE(proxy->GetUvRect(uv, rotated));
    EXPECT_EQ(uv[0], 0.0f);
    EXPECT_EQ(uv[2], 0.0f);
    EXPECT_FALSE(rotated);
}

TEST_F(ProxyTextureTest, TheSurfaceOfAProxyIsItsParentsThroughProxiesOfProxies)
{
    const std::shared_ptr<TTexture> page = MakePage();
    const std::shared_ptr<TTexture> proxy = TProxyTexture::Create("p.png", region, page, false);
    // The search has to step from proxy to proxy until it meets a surface; stopping at the first
    // parent would return another proxy.
    const std::shared_ptr<TTexture> inner = TProxyTexture::Create("q.png", TRect(0, 0, 4, 4), proxy, false);
    EXPECT_EQ(GetSurfaceOf(page), page);
    EXPECT_EQ(GetSurfaceOf(proxy), page);
    EXPECT_EQ(GetSurfaceOf(inner), page);
    EXPECT_EQ(GetSurfaceOf(TNullTexture::GetInstance()), nullptr);
    EXPECT_EQ(GetSurfaceOf(std::shared_ptr<TTexture>()), nullptr);
    EXPECT_FALSE(TNullTexture::GetInstance()->IsKindOf(&TSurfaceTexture::ClassId));
}

// A proxy has no pixels of its own: no lock is granted, whichever way the region lies and
// whatever the mode, and the parent stays unlocked.
TEST_F(ProxyTextureTest, AProxyGrantsNoLock)
{
    const std::shared_ptr<TTexture> page = MakePage();
    for (bool rotated : {false, true}) {
        const std::shared_ptr<TTexture> proxy = TProxyTexture::Create("p.png", region, page, rotated);
        for (int mode : {TTexture::kLockReadOnly, TTexture::kLockReadWrite, TTexture::kLockWriteAll}) {
            uint32_t* pixels = nullptr;
            uint32_t pitch = 0;
            EXPECT_FALSE(proxy->Lock(pixels, pitch, mode)) << rotated << " " << mode;
            EXPECT_FALSE(proxy->IsLocked()) << rotated << " " << mode;
            EXPECT_FALSE(page->IsLocked()) << rotated << " " << mode;
        }
        // An unlock without a granted lock must leave the page as it was.
        proxy->Unlock();
        EXPECT_FALSE(page->IsLocked());
    }
}
