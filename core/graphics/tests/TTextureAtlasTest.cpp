/*
 * Builds texture atlases from small pictures and checks where each picture lands, what the page
 * pixels hold, what is logged and what remains after a failure. A typical test writes patterned
 * PNG files or registers fake textures, adds their names to an atlas, runs Start or Process, then
 * finds a proxy by the source's name and compares its picture, read back from the page, with the
 * pattern. Sources are added before the build runs, and the atlas must outlive the proxies under
 * test because the lookups hand out raw pointers. Page sizing, the rotated copy and source
 * rectangle clamping are also tested directly, without building an atlas.
 */
#include "FakeTexture.h"
#include "RectExpectations.h"
#include "SurfaceFixture.h"

#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TAnimatedTextureData.h"
#include "core/graphics/TProxyTexture.h"
#include "core/graphics/assets/AssetNames.h"
#include "core/graphics/assets/TLoader.h"
#include "core/graphics/atlas/TTextureAtlas.h"
#include "core/graphics/atlas/TTextureAtlasData.h"
#include "core/graphics/atlas/TTextureImageInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// Every pixel tells which image and which pixel it is (sides up to 256).
uint32_t Pattern(int image, int x, int y)
{
    // The full alpha byte keeps every pattern pixel different from the zero of a blank page. Image
    // 5 at column 3, row 2 gives 0xFF050302; a column of 256 or more would spill into the image
    // byte.
    return 0xFF000000u | uint32_t(image) << 16 | uint32_t(x) << 8 | uint32_t(y);
}

// Compares whole lines and ignores order and extra lines. Tests that must rule out further
// messages compare the complete vector instead.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class TextureAtlasTest : public SurfaceTest {
protected:
    // The name under which a file written by the fixture is added to an atlas and later looked up
    // as a proxy. Fakes are registered under their bare names, so tests that use them skip this
    // step.
    TString Name(const std::string& file) const { return TString(Virtual(file).c_str()); }

    void WritePattern(const std::string& file, int image, int width, int height)
    {
        WritePng(file, width, height, [image](int x, int y) { return Pattern(image, x, y); });
    }

    // Adds the files in the given order and builds at once. Callers read pages and proxies
    // straight after this returns, so the build has to be complete by then.
    std::shared_ptr<TTextureAtlas> Build(const std::vector<std::string>& files)
    {
        std::shared_ptr<TTextureAtlas> atlas = TTextureAtlas::Create(TString());
        for (const std::string& file : files) {
            atlas->AddFile(Name(file));
        }
        atlas->Start(true);
        return atlas;
    }

    // Returns null both when nothing has the name and when the name belongs to a texture that is
    // not a proxy.
    static TProxyTexture* FindProxy(const TString& name)
    {
        std::shared_ptr<TTexture> found = TProxyTexture::Find(name);
        // The class check must come before the static_cast, which would accept a wrong type
        // without complaint.
        if (found == nullptr || !found->IsKindOf(&TProxyTexture::ClassId)) {
            return nullptr;
        }
        // The shared pointer ends here, so the result stays valid only while another owner, such
        // as the atlas under test, keeps the proxy.
        return static_cast<TProxyTexture*>(found.get());
    }

    // The picture of the image behind a proxy, read from its page and turned upright.
    static std::vector<uint32_t> PictureOf(TProxyTexture& proxy)
    {
        TTexture& page = *proxy.GetParent();
        const std::vector<uint32_t> pixels = ReadPicture(page);
        const uint32_t pageWidth = page.GetWidth();
        const TRect& region = proxy.GetRegion();
        // The proxy reports the upright size of the image, while the region has its sides swapped
        // when the image is turned: a 60x100 image may lie in a 100x60 region.
        const int32_t width = int32_t(proxy.GetWidth());
        const int32_t height = int32_t(proxy.GetHeight());
        std::vector<uint32_t> picture;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                // A turned image lies a quarter turn counter-clockwise: its top row is the
                // region's left column, read from the bottom up.
                const int32_t px = proxy.IsRotated() ? region.left + y : region.left + x;
                // For a turned image 60 wide whose region starts at (1,1), picture pixel (0,0)
                // comes from page pixel (1,60) and picture pixel (59,0) from (1,1).
                const int32_t py = proxy.IsRotated() ? region.top + width - 1 - x : region.top + y;
                picture.push_back(pixels[size_t(py) * pageWidth + size_t(px)]);
            }
        }
        return picture;
    }

    // The expected counterpart of PictureOf: the same row by row order, so the two vectors can be
    // compared directly.
    static std::vector<uint32_t> PatternPicture(int image, int width, int height)
    {
        return Pixels(width, height, [image](int x, int y) { return Pattern(image, x, y); });
    }

    // Registers a stand-in texture the way AddFile looks an image up.
    template <typename Texture>
    std::shared_ptr<Texture> RegisterFake(const std::string& name, uint32_t width, uint32_t height)
    {
        auto texture = std::make_shared<Texture>(width, height);
        fakes.push_back(texture); // the asset manager holds only weak references
        // The name must carry the loading options that the atlas adds to its own lookups. Without
        // them the atlas would not find the fake under this key.
        texture->fileName = AddAssetOptions(TString(name.c_str()), "slow,proxyload");
        // Marked as loaded before registration, so the atlas meets a finished texture and has no
        // file to read.
        texture->SetLoadState(TAsset::kLoaded);
        manager->RegisterAsset(texture->fileName, texture, false);
        return texture;
    }

    // Keeps the fakes alive until the fixture is destroyed, beyond the end of RegisterFake and of
    // the test body's own variables.
    std::vector<std::shared_ptr<TTexture>> fakes;
};

// A source whose copy into the page asks the loader to stop (a shutdown mid-page).
class StopOnCopyTexture : public FakeTexture {
public:
    StopOnCopyTexture(uint32_t width, uint32_t height) : FakeTexture(width, height) {}
    // Copies no pixels. The request is raised from inside the build, after the page exists and
    // while its first image is being placed, a moment a test could not otherwise hit reliably.
    void CopyTo(int32_t, int32_t, const TRect*, std::shared_ptr<TTexture>) override
    {
        TLoader::GetInstance()->RequestStop();
    }
};

} // namespace

TEST(TextureAtlasPageSize, FirstEstimateComesFromTheAreaAndTheLargestSide)
{
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> images;
        int32_t width;
        int32_t height;
    };
    // The expected heights are the summed image area divided by the page width, rounded down: 100
    // * 60 / 128 gives 46, and 3 * 1100 * 1000 / 2048 gives 1611. Widths are powers of two that
    // hold the largest side, so 300 needs 512 even though the area is tiny.
    const Case cases[] = {
        {{{100, 60}}, 128, 46}, {{{100, 100}, {100, 100}, {100, 100}, {100, 100}}, 256, 156},
        {{{1000, 1000}, {1000, 1000}, {1000, 1000}, {1000, 1000}, {1000, 1000}}, 2048,
            2048}, // over 2048 wide
        {{{1100, 1000}, {1100, 1000}, {1100, 1000}}, 2048, 1611},
        {{{300, 10}}, 512, 32},               // small sides are raised to 32
        {{{2048, 2048}, {1, 1}}, 2048, 2048}, // the height would pass the width by one
    };
    for (const Case& c : cases) {
        std::vector<TImageInfo> records;
        for (const auto& size : c.images) {
            records.emplace_back(TRect(0, 0, size.first, size.second), false);
        }
        // The pointers are taken only once the records vector is full. Taking them while it grows
        // would leave them dangling after a reallocation.
        std::vector<TImageInfo*> images;
        for (TImageInfo& record : records) {
            images.push_back(&record);
        }
        int32_t width = 0;
        int32_t height = 0;
        TTextureAtlasData::EstimatePageSize(images, width, height);
        EXPECT_EQ(c.width, width) << c.images.size() << " images";
        EXPECT_EQ(c.height, height) << c.images.size() << " images";
    }
}

TEST(TextureAtlasPageSize, SidesGrowByTwelfthsOfAnOctaveUpToTheLargestPage)
{
    // One step multiplies by the twelfth root of two, about 1.0595, and rounds to the nearest
    // integer: 46 becomes 48.7, thus 49. From 1990 the step would give 2108, which is cut to 2048,
    // and 2048 stays where it is.
    const std::vector<std::vector<int32_t>> sequences = {
        {46, 49, 52, 55, 58, 61},
        {156, 165, 175, 185, 196, 208},
        {32, 34, 36, 38},
        {1990, 2048, 2048},
    };
    for (const std::vector<int32_t>& sequence : sequences) {
        // Each value is grown from the expected predecessor, not from the last result, so one
        // wrong step does not upset the checks after it.
        for (size_t i = 1; i < sequence.size(); ++i) {
            EXPECT_EQ(sequence[i], TTextureAtlasData::GrowPageSide(sequence[i - 1])) << sequence[i - 1];
        }
    }
}

TEST_F(TextureAtlasTest, PagesGrowUntilTheImagesFitAndShowTheirPictures)
{
    struct Case {
        std::vector<std::pair<int, int>> images;
        int32_t pageWidth;
        int32_t pageHeight;
        std::set<RectTuple> regions;
    };
    // With its ring the first image needs 62 rows; a side of 61 is too small and the next step is
    // 65. Four ringed squares cover 4 * 102 * 102 / 256 = 162 rows, and steps of 172, 182, 193 and
    // 204 still miss the 205 rows needed, so the page ends at 216.
    const Case cases[] = {
        // Each image takes its size and a ring of one pixel on every side.
        {{{100, 60}}, 128, 65, {RectTuple(1, 1, 101, 61)}},
        {{{100, 100}, {100, 100}, {100, 100}, {100, 100}}, 256, 216,
            {RectTuple(1, 1, 101, 101), RectTuple(1, 104, 101, 204), RectTuple(104, 1, 204, 101),
                RectTuple(104, 104, 204, 204)}},
    };
    // Runs on across the cases, so that file names and pattern numbers are not reused between two
    // atlases in the same test.
    int next = 0;
    for (const Case& c : cases) {
        std::vector<std::string> files;
        for (const auto& size : c.images) {
            files.push_back("image" + std::to_string(++next) + ".png");
            WritePattern(files.back(), next, size.first, size.second);
        }
        std::shared_ptr<TTextureAtlas> atlas = Build(files);
        const TTextureAtlasData& data = atlas->GetData();
        ASSERT_EQ(1u, data.GetPages().size());
        EXPECT_EQ(uint32_t(c.pageWidth), data.GetPages()[0]->GetWidth());
        EXPECT_EQ(uint32_t(c.pageHeight), data.GetPages()[0]->GetHeight());

        // A set, because equal images may be placed in any order; only the occupied rectangles are
        // fixed.
        std::set<RectTuple> regions;
        for (size_t i = 0; i < files.size(); ++i) {
            TProxyTexture* proxy = FindProxy(Name(files[i]));
            ASSERT_NE(nullptr, proxy) << files[i];
            EXPECT_FALSE(proxy->IsRotated());
            EXPECT_EQ(data.GetPages()[0], proxy->GetParent());
            regions.insert(AsTuple(proxy->GetRegion()));
            // By now next is the number of the last file in this case. In the second case it is 5
            // with four files, so i = 0 gives image 2.
            const int image = next - int(files.size()) + int(i) + 1;
            EXPECT_EQ(PatternPicture(image, c.images[i].first, c.images[i].second), PictureOf(*proxy))
                << files[i];
        }
        EXPECT_EQ(c.regions, regions);
        // One proxy per file, so no image was dropped or entered twice.
        EXPECT_EQ(files.size(), data.GetProxies().size());
    }
}

TEST_F(TextureAtlasTest, ImagesBeyondTheLargestPageGoToFurtherPages)
{
    // Stand-ins without pixels: only the packing matters here.
    std::shared_ptr<TTextureAtlas> atlas = TTextureAtlas::Create(TString());
    // Two ringed images side by side take 2005 pixels and fit in 2048, three do not. A page
    // therefore holds four of these and the fifth needs a second page.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "big" + std::to_string(i) + ".png";
        RegisterFake<FakeTexture>(name, 1000, 1000);
        atlas->AddFile(name.c_str());
    }
    atlas->Start(true);

    const TTextureAtlasData& data = atlas->GetData();
    ASSERT_EQ(2u, data.GetPages().size());
    EXPECT_EQ(2048u, data.GetPages()[0]->GetWidth());
    EXPECT_EQ(2048u, data.GetPages()[0]->GetHeight());
    // Only an upper bound is checked for the second page, as its exact size does not matter here.
    EXPECT_GE(2048u, data.GetPages()[1]->GetWidth());
    EXPECT_GE(2048u, data.GetPages()[1]->GetHeight());
    std::set<RectTuple> firstPage;
    for (int i = 0; i < 5; ++i) {
        TProxyTexture* proxy = FindProxy(TString(("big" + std::to_string(i) + ".png").c_str()));
        ASSERT_NE(nullptr, proxy) << i;
        if (proxy->GetParent() == data.GetPages()[0]) {
            firstPage.insert(AsTuple(proxy->GetRegion()));
        }
    }
    // Exactly four different rectangles must come from the first page. The gap from 1001 to 1004
    // leaves room for the ring of each neighbour and one more pixel.
    EXPECT_EQ((std::set<RectTuple>{RectTuple(1, 1, 1001, 1001), RectTuple(1, 1004, 1001, 2004),
                  RectTuple(1004, 1, 2004, 1001), RectTuple(1004, 1004, 2004, 2004)}),
        firstPage);
    EXPECT_FLOAT_EQ(1.0f, atlas->GetProgress());
}

TEST_F(TextureAtlasTest, AnimationFramesWithTheSameRectangleShareOneImage)
{
    // The sheet is three frames wide, but the description uses only its first two squares, the
    // first of them twice.
    WritePng("sheet.png", 48, 16, [](int x, int y) { return Pattern(7, x, y); });
    const std::string description = "<run name='run'><img name='sheet.png'/><framelist>"
                                    "<frame x='0' y='0' w='16' h='16'/>"
                                    "<frame x='16' y='0' w='16' h='16'/>"
                                    "<frame x='0' y='0' w='16' h='16'/>"
                                    "</framelist></run>";
    WriteBytes("run.xml", std::vector<uint8_t>(description.begin(), description.end()));

    std::shared_ptr<TTextureAtlas> atlas = Build({"run.xml"});

    const TTextureAtlasData& data = atlas->GetData();
    // There is a proxy for each frame, including the repeated one; sharing concerns the place on
    // the page and not the proxy.
    ASSERT_EQ(3u, data.GetProxies().size());
    TProxyTexture* frames[3];
    for (int i = 0; i < 3; ++i) {
        // Frames are named after the animation file with their index in brackets, for example
        // run.xml[0].
        frames[i] = FindProxy(Name("run.xml") + TString::Format("[%d]", i));
        ASSERT_NE(nullptr, frames[i]) << i;
    }
    EXPECT_EQ(AsTuple(frames[0]->GetRegion()), AsTuple(frames[2]->GetRegion()));
    EXPECT_NE(AsTuple(frames[0]->GetRegion()), AsTuple(frames[1]->GetRegion()));
    const std::vector<uint32_t> sheet = PatternPicture(7, 48, 16);
    // Two frames are enough, since frame 2 was just shown to have the region of frame 0.
    for (int i = 0; i < 2; ++i) {
        std::vector<uint32_t> frame;
        for (int y = 0; y < 16; ++y) {
            // Cuts one 16 pixel row out of the 48 pixel wide sheet. Frame 1 at y = 2 takes
            // elements 112 to 127.
            frame.insert(frame.end(), sheet.begin() + y * 48 + i * 16, sheet.begin() + y * 48 + i * 16 + 16);
        }
        EXPECT_EQ(frame, PictureOf(*frames[i])) << i;
    }

    // The animation now draws its frames from the page.
    ASSERT_EQ(1u, data.GetKeptAnimations().size());
    const TAnimatedTextureData& animation = data.GetKeptAnimations()[0]->GetData();
    ASSERT_EQ(3u, animation.frameTextures.size());
    for (int i = 0; i < 3; ++i) {
        // Compares addresses: the animation must hold the very proxies that the lookup finds, not
        // textures of equal content.
        EXPECT_EQ(frames[i], animation.frameTextures[size_t(i)].get()) << i;
    }
}

TEST_F(TextureAtlasTest, ProxyNamesKeepTheCallersOptionsButNotTheBuildOnes)
{
    WritePattern("tinted.png", 1, 8, 8);
    WritePattern("plain.png", 2, 8, 8);
    std::shared_ptr<TTextureAtlas> atlas = TTextureAtlas::Create(TString());
    // The option is part of the proxy's name, so the lookup below has to repeat it.
    atlas->AddFile(Name("tinted.png") + "?alpha");
    atlas->AddFile(Name("plain.png"));
    atlas->AddFile(Name("missing.png")); // neither image nor animation: ignored
    atlas->Start(true);

    TProxyTexture* tinted = FindProxy(Name("tinted.png") + "?alpha");
    ASSERT_NE(nullptr, tinted);
    EXPECT_EQ(Name("tinted.png") + "?alpha", tinted->GetFileName());
    TProxyTexture* plain = FindProxy(Name("plain.png"));
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(Name("plain.png"), plain->GetFileName());
    // Two and not three: the missing file left no proxy behind.
    EXPECT_EQ(2u, atlas->GetData().GetProxies().size());
}

TEST_F(TextureAtlasTest, ASourceThatCannotBeLoadedBecomesAnEmptyImage)
{
    // The file exists but cannot be decoded. Unlike a missing file, which is ignored when added,
    // it still receives a proxy, so code that looks the image up finds something of size zero.
    WriteBytes("broken.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});
    WritePattern("good.png", 4, 12, 9);
    std::shared_ptr<TTextureAtlas> atlas = Build({"broken.png", "good.png"});

    // One bad source does not make the whole atlas fail.
    EXPECT_EQ(TAsset::kLoaded, atlas->GetLoadState());
    TProxyTexture* broken = FindProxy(Name("broken.png"));
    ASSERT_NE(nullptr, broken);
    EXPECT_EQ(0u, broken->GetWidth());
    EXPECT_EQ(0u, broken->GetHeight());
    TProxyTexture* good = FindProxy(Name("good.png"));
    ASSERT_NE(nullptr, good);
    EXPECT_EQ(PatternPicture(4, 12, 9), PictureOf(*good));
}

TEST_F(TextureAtlasTest, ProgressIsZeroBeforeStartAndOneAfterTheBuild)
{
    WritePattern("one.png", 1, 10, 10);
    std::shared_ptr<TTextureAtlas> atlas = TTextureAtlas::Create(TString());
    atlas->AddFile(Name("one.png"));
    // Adding a source does not count as progress.
    EXPECT_FLOAT_EQ(0.0f, atlas->GetProgress());

    atlas->Start(true);
    EXPECT_EQ(TAsset::kLoaded, atlas->GetLoadState());
    EXPECT_FLOAT_EQ(1.0f, atlas->GetProgress());

    // An atlas without sources builds nothing and has no progress to show.
    std::shared_ptr<TTextureAtlas> empty = TTextureAtlas::Create(TString());
    empty->Start(true);
    EXPECT_EQ(TAsset::kLoaded, empty->GetLoadState());
    // Code waiting for progress to reach one would wait forever on an empty atlas; the load state
    // is what tells that it is done.
    EXPECT_FLOAT_EQ(0.0f, empty->GetProgress());
    EXPECT_TRUE(empty->GetData().GetPages().empty());
}

TEST_F(TextureAtlasTest, ATurnedImageLiesAQuarterTurnCounterClockwise)
{
    WritePattern("tall.png", 3, 60, 100);
    std::shared_ptr<TTextureAtlas> atlas = Build({"tall.png"});

    TProxyTexture* proxy = FindProxy(Name("tall.png"));
    ASSERT_NE(nullptr, proxy);
    // An assertion and not an expectation, because the pixel formula below holds only for a turned
    // image.
    ASSERT_TRUE(proxy->IsRotated());
    // The region is 100 wide and 60 high, the sides of the source exchanged, while the proxy still
    // reports 60x100.
    EXPECT_EQ(RectTuple(1, 1, 101, 61), AsTuple(proxy->GetRegion()));
    EXPECT_EQ(60u, proxy->GetWidth());
    EXPECT_EQ(100u, proxy->GetHeight());
    const std::vector<uint32_t> page = ReadPicture(*proxy->GetParent());
    const size_t pageWidth = proxy->GetParent()->GetWidth();
    // Source pixel (c, r) is on page pixel (1 + r, 1 + 59 - c), inside the image's ring.
    for (int r = 0; r < 100; ++r) {
        for (int c = 0; c < 60; ++c) {
            // The corners show the turn: source (0,0) lands on page (1,60), and source (59,99) on
            // page (100,1).
            ASSERT_EQ(Pattern(3, c, r), page[size_t(1 + 59 - c) * pageWidth + size_t(1 + r)])
                << c << "," << r;
        }
    }
}

TEST_F(TextureAtlasTest, EveryImageIsRingedByItsOwnEdgePixels)
{
    // Filtered draws read up to a pixel past an image's edge: there they must meet the
    // image's own edge (as from a texture of its own) and never a neighbour or the empty page.
    // Three images packed tight, one of them turned, and one pixel wide.
    WritePattern("wide.png", 1, 40, 12);
    WritePattern("turned.png", 2, 12, 40);
    WritePattern("thin.png", 3, 1, 9);
    std::shared_ptr<TTextureAtlas> atlas = Build({"wide.png", "turned.png", "thin.png"});
    ASSERT_EQ(1u, atlas->GetData().GetPages().size());
    TTexture& pageTexture = *atlas->GetData().GetPages()[0];
    const std::vector<uint32_t> page = ReadPicture(pageTexture);
    const int32_t pageWidth = int32_t(pageTexture.GetWidth());
    // Guards the test itself: if the packer stopped turning any of these images, the ring of a
    // turned copy would go unchecked.
    bool sawTurned = false;
    for (const char* file : {"wide.png", "turned.png", "thin.png"}) {
        TProxyTexture* proxy = FindProxy(Name(file));
        ASSERT_NE(nullptr, proxy) << file;
        sawTurned = sawTurned || proxy->IsRotated();
        const TRect region = proxy->GetRegion();
        // The ring starts one pixel before the region, so a region at 0 would make the indexes
        // below negative.
        ASSERT_GE(region.left, 1) << file;
        ASSERT_GE(region.top, 1) << file;
        // Right and bottom are exclusive, so running up to and including them covers the ring on
        // the far sides as well.
        for (int32_t y = region.top - 1; y <= region.bottom; ++y) {
            for (int32_t x = region.left - 1; x <= region.right; ++x) {
                // Clamping finds the nearest pixel of the image itself. Ring corners thus repeat
                // the image's corner pixel, and an image one pixel thick is repeated on both sides
                // from that single line.
                const int32_t insideX = std::clamp(x, region.left, region.right - 1);
                const int32_t insideY = std::clamp(y, region.top, region.bottom - 1);
                ASSERT_EQ(page[size_t(insideY * pageWidth + insideX)], page[size_t(y * pageWidth + x)])
                    << file << " at " << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(sawTurned);
}

TEST_F(TextureAtlasTest, RotatedCopiesAreClampedToBothTextures)
{
    struct Case {
        TRect destination;
        TRect source;
        int32_t copiedWidth;  // source columns copied
        int32_t copiedHeight; // source rows copied
        const char* message;
    };
    // Only left and top of the destination are used, so the other two stay zero. Source rows run
    // along x on the 8x8 page and source columns along y: from left 6 only two rows fit, from top
    // 6 only two columns. At left 9 the room is 8 - 9 = -1 and nothing may be written.
    const Case cases[] = {
        {TRect(1, 2, 0, 0), TRect(0, 0, 4, 3), 4, 3, nullptr},
        {TRect(0, 0, 0, 0), TRect(1, 1, 4, 3), 3, 2, nullptr},
        {TRect(1, 2, 0, 0), TRect(0, 0, 6, 3), 4, 3,
            "TTextureAtlasData::CopyPixelsRotated given bad source rect. []"},
        {TRect(1, 2, 0, 0), TRect(0, 0, 4, 5), 4, 3,
            "TTextureAtlasData::CopyPixelsRotated given bad source rect. []"},
        {TRect(6, 0, 0, 0), TRect(0, 0, 4, 3), 4, 2,
            "TTextureAtlasData::CopyPixelsRotated given bad dest rect. []"},
        {TRect(0, 6, 0, 0), TRect(0, 0, 4, 3), 2, 3,
            "TTextureAtlasData::CopyPixelsRotated given bad dest rect. []"},
        {TRect(9, 0, 0, 0), TRect(0, 0, 4, 3), 4, -1,
            "TTextureAtlasData::CopyPixelsRotated given bad dest rect. []"},
    };
    std::shared_ptr<TTexture> source
        = TSurfaceTexture::CreateBlank(4, 3, true, TSurfaceTexture::kUsageSlow, true, true);
    ASSERT_NE(nullptr, source);
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(source->Lock(pixels, pitch, TTexture::kLockReadWrite));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The pitch counts pixels, not bytes, since it indexes the uint32_t pointer directly.
            pixels[size_t(y) * pitch + size_t(x)] = Pattern(5, x, y);
        }
    }
    source->Unlock();

    for (const Case& c : cases) {
        // A fresh page for each case, so pixels from an earlier copy cannot hide a missing one.
        std::shared_ptr<TTexture> page = TSurfaceTexture::CreateBlank(8, 8, true, 0, true, true);
        ASSERT_NE(nullptr, page);
        // Empties the log, so the lines taken after the copy belong to this case alone.
        log.Take();
        TTextureAtlasData::CopyPixelsRotated(c.destination, page, c.source, source);

        const std::vector<std::string> lines = log.Take();
        if (c.message != nullptr) {
            EXPECT_TRUE(Contains(lines, c.message)) << c.message;
        } else {
            EXPECT_TRUE(lines.empty());
        }
        // Starts from a blank page and compares the whole of it, which also catches pixels written
        // outside the clamped area.
        std::vector<uint32_t> expected(64, 0);
        for (int32_t r = 0; r < c.copiedHeight; ++r) {
            for (int32_t c2 = 0; c2 < c.copiedWidth; ++c2) {
                const size_t x = size_t(c.destination.left + r);
                // The turn uses the clamped width. With top 6 and two columns copied, column 0
                // lands on row 7 and column 1 on row 6.
                const size_t y = size_t(c.destination.top + c.copiedWidth - 1 - c2);
                expected[y * 8 + x] = Pattern(5, c.source.left + c2, c.source.top + r);
            }
        }
        EXPECT_EQ(expected, ReadPicture(*page)) << c.destination.left << "," << c.destination.top;
    }

    // Spot checks of the turn: the top row becomes the left column, read from the bottom up.
    std::shared_ptr<TTexture> page = TSurfaceTexture::CreateBlank(8, 8, true, 0, true, true);
    TTextureAtlasData::CopyPixelsRotated(TRect(1, 2, 0, 0), page, TRect(0, 0, 4, 3), source);
    const std::vector<uint32_t> turned = ReadPicture(*page);
    // With the destination at (1,2) and four columns, source (0,0) goes to row 2 + 3 = 5 of column
    // 1, and source (3,0) to row 2.
    EXPECT_EQ(Pattern(5, 0, 0), turned[5 * 8 + 1]);
    EXPECT_EQ(Pattern(5, 3, 0), turned[2 * 8 + 1]);
    EXPECT_EQ(Pattern(5, 0, 2), turned[5 * 8 + 3]);
    EXPECT_EQ(Pattern(5, 3, 2), turned[2 * 8 + 3]);
}

TEST_F(TextureAtlasTest, SourceRectanglesOutsideTheSourceAreClampedWithALogLine)
{
    struct Case {
        TRect given;
        TRect clamped;
        bool logged;
    };
    // An empty rectangle and one that ends exactly on the source's edges pass unchanged and
    // silently, since right and bottom are exclusive.
    const Case cases[] = {
        {TRect(0, 0, 0, 0), TRect(0, 0, 0, 0), false},
        {TRect(4, 2, 64, 32), TRect(4, 2, 64, 32), false},
        {TRect(-1, 0, 10, 10), TRect(0, 0, 10, 10), true},
        {TRect(0, -3, 10, 10), TRect(0, 0, 10, 10), true},
        {TRect(0, 0, 70, 40), TRect(0, 0, 64, 32), true},
    };
    auto source = std::make_shared<FakeTexture>(64, 32);
    for (const Case& c : cases) {
        TTextureImageInfo record(10, 10, false, source, c.given, "frame[0]");
        log.Take();
        record.Validate();
        EXPECT_EQ(AsTuple(c.clamped), AsTuple(record.sourceRect));
        const std::vector<std::string> lines = log.Take();
        if (c.logged) {
            // The message shows the rectangle as given, before clamping. Comparing the whole
            // vector also proves that two bad sides, as in the last case, give one line and not
            // two.
            const std::string expected = std::string(
                TString::Printf("Bad TTextureInfo [frame[0]] sourceRect[%d,%d][%d,%d] sourceTexture 64,32",
                    c.given.left, c.given.top, c.given.right, c.given.bottom)
                    .c_str());
            EXPECT_EQ(std::vector<std::string>{expected}, lines);
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST_F(TextureAtlasTest, AnImageLargerThanAnyPageIsLeftOutAndTheBuildEnds)
{
    // 2100 pixels exceed the 2048 of the largest page side, so no amount of growing could help.
    // The second image shows that the rest of the build goes on.
    WritePattern("wide.png", 1, 2100, 4);
    WritePattern("small.png", 2, 20, 20);
    std::shared_ptr<TTextureAtlas> atlas = Build({"wide.png", "small.png"});

    EXPECT_EQ(TAsset::kLoaded, atlas->GetLoadState());
    EXPECT_TRUE(Contains(log.Take(),
        std::string("TTextureAtlasData::BuildPage: [") + Virtual("wide.png")
            + "?proxyload,slow] (2100x4) is larger than any page; left out"));
    EXPECT_EQ(1u, atlas->GetData().GetPages().size());
    EXPECT_EQ(nullptr, FindProxy(Name("wide.png")));
    TProxyTexture* small = FindProxy(Name("small.png"));
    ASSERT_NE(nullptr, small);
    EXPECT_EQ(PatternPicture(2, 20, 20), PictureOf(*small));
    // The image left out must count as dealt with, or progress would stop short of one.
    EXPECT_FLOAT_EQ(1.0f, atlas->GetProgress());
}

TEST_F(TextureAtlasTest, AStopRequestBeforeTheBuildAbortsIt)
{
    WritePattern("a.png", 1, 10, 10);
    WritePattern("b.png", 2, 10, 10);
    std::shared_ptr<TTextureAtlas> atlas = TTextureAtlas::Create(TString());
    atlas->AddFile(Name("a.png"));
    atlas->AddFile(Name("b.png"));
    // The loader thread has ended and the shutdown request stands.
    manager->GetLoader()->Stop();
    manager->GetLoader()->RequestStop();
    log.Take();

    // Process is called directly, so its result can be checked; an aborted build returns false.
    EXPECT_FALSE(atlas->Process());

    // Both lines appear here because the stop is noticed before any page is begun.
    EXPECT_EQ((std::vector<std::string>{"TTextureAtlasData::BuildTextures: Aborting the build!",
                  "TTextureAtlasData::Process: Error! Aborting the build!"}),
        log.Take());
    EXPECT_TRUE(atlas->GetData().GetPages().empty());
    EXPECT_TRUE(atlas->GetData().GetProxies().empty());
}

TEST_F(TextureAtlasTest, AStopRequestWhileAPageIsFilledAbortsTheBuild)
{
    // Sizes that the packer leaves upright, so that both go through the copy that stops.
    RegisterFake<StopOnCopyTexture>("first.png", 60, 20);
    RegisterFake<StopOnCopyTexture>("second.png", 20, 20);
    std::shared_ptr<TTextureAtlas> atlas = TTextureAtlas::Create(TString());
    atlas->AddFile("first.png");
    atlas->AddFile("second.png");
    log.Take();

    // The first copy raises the request but is still completed. The build stops before the second
    // image is copied.
    EXPECT_FALSE(atlas->Process());

    // Only the outer message appears, which tells this abort from one that happens before the
    // first page.
    EXPECT_EQ(std::vector<std::string>{"TTextureAtlasData::Process: Error! Aborting the build!"}, log.Take());
    // The first image was copied and has its proxy; the second still waits, and is
    // deleted with the atlas.
    const TTextureAtlasData& data = atlas->GetData();
    EXPECT_EQ(1u, data.GetPages().size());
    ASSERT_EQ(1u, data.GetProxies().size());
    EXPECT_EQ(TString("first.png"), data.GetProxies()[0]->GetFileName());
    EXPECT_EQ(1u, data.GetPendingCount());
}

TEST_F(TextureAtlasTest, APageThatCannotBeCreatedIsTriedAgainAFewTimes)
{
    RegisterFake<FakeTexture>("retry.png", 20, 20);
    std::shared_ptr<TTextureAtlas> atlas = TTextureAtlas::Create(TString());
    atlas->AddFile("retry.png");
    // Four tries against three failing calls leave exactly one that succeeds. Both numbers must be
    // set before Process runs.
    atlas->GetData().SetPageCreateTries(4);
    device.FailCall("CreateTexture", E_FAIL, 3);

    EXPECT_TRUE(atlas->Process());
    EXPECT_EQ(1u, atlas->GetData().GetPages().size());
    EXPECT_NE(nullptr, FindProxy("retry.png"));
}

TEST_F(TextureAtlasTest, APageThatNeverComesGivesUpItsImagesAndTheBuildEnds)
{
    RegisterFake<FakeTexture>("lost.png", 20, 20);
    std::shared_ptr<TTextureAtlas> atlas = TTextureAtlas::Create(TString());
    atlas->AddFile("lost.png");
    atlas->GetData().SetPageCreateTries(3);
    // As many failures as tries, so the page is given up. The build still reports success below: a
    // lost page costs its images, not the atlas.
    device.FailCall("CreateTexture", E_FAIL, 3);
    log.Take();

    EXPECT_TRUE(atlas->Process());

    const std::vector<std::string> lines = log.Take();
    // A ringed 20x20 image has an area of only 484 pixels, so the page asked for has the smallest
    // side, 32, both ways.
    EXPECT_TRUE(Contains(lines, "TTextureAtlasData::BuildPage: could not create a 32x32 page"));
    EXPECT_TRUE(
        Contains(lines, "TTextureAtlasData::BuildPage: [lost.png?proxyload,slow] left out (no page)"));
    EXPECT_TRUE(atlas->GetData().GetPages().empty());
    EXPECT_EQ(nullptr, FindProxy("lost.png"));
    // The image is dropped and not kept waiting; otherwise the build would have work left that it
    // could not finish.
    EXPECT_EQ(0u, atlas->GetData().GetPendingCount());
}

TEST_F(TextureAtlasTest, AfterADeviceResetThePagesShowTheirPicturesWithoutReadingFiles)
{
    WritePattern("upright.png", 1, 30, 20);
    WritePattern("turned.png", 2, 20, 50);
    std::shared_ptr<TTextureAtlas> atlas = Build({"upright.png", "turned.png"});
    ASSERT_EQ(1u, atlas->GetData().GetPages().size());
    TTexture& page = *atlas->GetData().GetPages()[0];
    const std::vector<uint32_t> built = ReadPicture(page);
    // The atlas keeps a copy of each page in memory. It must equal the device page before the
    // reset, since it is what the page can be refilled from.
    ASSERT_NE(nullptr, atlas->GetData().GetPagePixels(0));
    EXPECT_EQ(built, *atlas->GetData().GetPagePixels(0));
    manager->ReleaseFinishedLoads(); // the sources die
    // With the sources released and the files gone, a restore that tried to load them again would
    // fail.
    std::filesystem::remove(Native("upright.png"));
    std::filesystem::remove(Native("turned.png"));

    manager->ReleaseDeviceObjects();
    EXPECT_TRUE(ReadPicture(page).empty()); // no device texture
    manager->RestoreDeviceObjects();

    // Compares the entire page, so the rings around the images must come back too.
    EXPECT_EQ(built, ReadPicture(page));
    TProxyTexture* turned = FindProxy(Name("turned.png"));
    ASSERT_NE(nullptr, turned);
    EXPECT_TRUE(turned->IsRotated());
    EXPECT_EQ(PatternPicture(2, 20, 50), PictureOf(*turned));
    EXPECT_EQ(PatternPicture(1, 30, 20), PictureOf(*FindProxy(Name("upright.png"))));
}

TEST_F(TextureAtlasTest, AnAtlasIsRegisteredUnderItsNameOrAMadeUpKey)
{
    std::shared_ptr<TTextureAtlas> named = TTextureAtlas::Create("screen atlas");
    EXPECT_EQ(named, manager->FindAsset("screen atlas"));
    EXPECT_STREQ("TTextureAtlas", named->GetClassName());
    EXPECT_TRUE(named->IsKindOf(&TTextureAtlas::ClassId));
    EXPECT_TRUE(named->IsKindOf(&TAsset::ClassId));
    EXPECT_FALSE(named->IsKindOf(&TTexture::ClassId));

    std::shared_ptr<TTextureAtlas> unnamed = TTextureAtlas::Create(TString());
    // The key is made from the object's address, so it has to be built while the atlas is still
    // alive.
    const TString key = TString::Printf(
        "atlas:%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(unnamed.get())));
    EXPECT_EQ(unnamed, manager->FindAsset(key));
    unnamed.reset();
    // A result of zero means that nothing was left to remove under this key.
    EXPECT_EQ(0, manager->UnregisterAsset(key)); // the destructor removed it
}
