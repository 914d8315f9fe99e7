/*
 * Checks the packer that places image rectangles on one atlas page and may turn them on their
 * side. Images owns the records and hands over a list of pointers; the packer reorders that list,
 * writes each placed image's placement and rotated flag, and returns how many entries at the front
 * were placed. Results are therefore read through pointers kept from Add or from the front of the
 * list. Fixed cases pin exact positions, then all small sizes and seeded random rounds check the
 * general rules.
 */
#include "RectExpectations.h"

#include "core/graphics/atlas/AtlasPacker.h"
#include "core/graphics/atlas/TImageInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <vector>

using namespace Velt;

namespace {

// Image records of the given sizes, owned by the test, and the packer's list over them.
class Images {
public:
    // The returned pointer stays good through later calls and through reordering, since each
    // record is its own heap object and only pointers move.
    TImageInfo* Add(int32_t width, int32_t height, bool noRotate = false)
    {
        m_owned.push_back(std::make_unique<TImageInfo>(TRect(0, 0, width, height), noRotate));
        list.push_back(m_owned.back().get());
        return list.back();
    }

    unsigned PackInto(int32_t width, int32_t height)
    {
        return PackAtlasRects(TRect(0, 0, width, height), list);
    }

    // Undoes a packing attempt the way the atlas does before it tries a larger page.
    void TurnBack()
    {
        for (TImageInfo* image : list) {
            if (image->rotated) {
                const TRect& p = image->placement;
                // Swapping the axes restores the image's own size: {101, 0, 121, 30}, a 30 x 20
                // image lying turned, becomes {0, 101, 30, 121}. The corner does not return to the
                // origin, so the next attempt must go by size alone. The new rectangle is complete
                // before it replaces the one p refers to.
                image->placement = TRect(p.top, p.left, p.bottom, p.right);
                // Without this a second call would swap the sides again.
                image->rotated = false;
            }
        }
    }

    // Returns a set because images of equal size may share out the places in either order. The
    // count must not exceed the length of the list.
    std::set<RectTuple> PlacementsOfFirst(unsigned count) const
    {
        std::set<RectTuple> placements;
        for (unsigned i = 0; i < count; ++i) {
            placements.insert(AsTuple(list[i]->placement));
        }
        return placements;
    }

    std::vector<TImageInfo*> list;

private:
    std::vector<std::unique_ptr<TImageInfo>> m_owned;
};

int32_t WidthOf(const TRect& r)
{
    return r.right - r.left;
}

int32_t HeightOf(const TRect& r)
{
    return r.bottom - r.top;
}

// At least one empty row or column lies between the two rectangles.
bool Apart(const TRect& a, const TRect& b)
{
    // Right and bottom are exclusive edges, so the strict comparison is what demands the gap: a
    // right edge of 100 and a left edge of 101 leave column 100 empty, while a left edge of 100
    // would touch.
    return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
}

} // namespace

TEST(AtlasPackerTest, OneImageIsCutOutOfThePageOrRefused)
{
    Images fits;
    TImageInfo* image = fits.Add(100, 60);
    EXPECT_EQ(fits.PackInto(128, 61), 1u);
    EXPECT_EQ(AsTuple(image->placement), (RectTuple{0, 0, 100, 60}));
    EXPECT_FALSE(image->rotated);

    Images tooLow;
    image = tooLow.Add(100, 60);
    // Upright the image needs 60 rows and turned it needs 100, so 58 refuse it both ways. The
    // record must stay in the list with its size unchanged.
    EXPECT_EQ(tooLow.PackInto(128, 58), 0u);
    ASSERT_EQ(tooLow.list.size(), 1u);
    EXPECT_EQ(AsTuple(image->placement), (RectTuple{0, 0, 100, 60}));
    EXPECT_FALSE(image->rotated);
}

TEST(AtlasPackerTest, TallImagesLieTurnedWhereThatFits)
{
    Images images;
    TImageInfo* small = images.Add(30, 20);
    TImageInfo* tall = images.Add(60, 100);
    // Turned, the 60 x 100 image covers 100 x 60 and uses the full page height. After the gap,
    // columns 101 to 127 remain, 27 in all: too narrow for 30 x 20, but wide enough for 20 x 30,
    // so the small image is turned as well.
    ASSERT_EQ(images.PackInto(128, 60), 2u);
    EXPECT_EQ(images.list, (std::vector<TImageInfo*>{tall, small}));
    EXPECT_EQ(AsTuple(tall->placement), (RectTuple{0, 0, 100, 60}));
    EXPECT_TRUE(tall->rotated);
    EXPECT_EQ(AsTuple(small->placement), (RectTuple{101, 0, 121, 30}));
    EXPECT_TRUE(small->rotated);
}

TEST(AtlasPackerTest, ImagesOfEqualKeyShareTheTwoPlacesEitherWay)
{
    Images images;
    TImageInfo* wide = images.Add(200, 50);
    TImageInfo* tall = images.Add(50, 200);
    ASSERT_EQ(images.PackInto(256, 105), 2u);
    // The key ignores which side is the width, so which image gets the upper place is left open.
    // Both fit lying down, as 50 rows, one empty row and 50 more make 101 of the 105.
    EXPECT_EQ(images.PlacementsOfFirst(2), (std::set<RectTuple>{{0, 0, 200, 50}, {0, 51, 200, 101}}));
    EXPECT_FALSE(wide->rotated);
    EXPECT_TRUE(tall->rotated);
}

TEST(AtlasPackerTest, NoRotateImagesStayUpright)
{
    Images upright;
    TImageInfo* image = upright.Add(50, 200, true);
    // Upright the image needs 200 rows and the page has 105. The same size without the flag is
    // placed below, so the flag alone causes the refusal.
    EXPECT_EQ(upright.PackInto(256, 105), 0u);
    EXPECT_FALSE(image->rotated);

    Images turnable;
    image = turnable.Add(50, 200);
    EXPECT_EQ(turnable.PackInto(256, 105), 1u);
    EXPECT_EQ(AsTuple(image->placement), (RectTuple{0, 0, 200, 50}));
    EXPECT_TRUE(image->rotated);

    // Upright they still pack, cut to their own width and height.
    Images several;
    TImageInfo* first = several.Add(40, 30, true);
    TImageInfo* second = several.Add(20, 30, true);
    // Both heights are 30, so the width decides and the 40 wide image goes first. The other starts
    // at 41, after one empty column.
    ASSERT_EQ(several.PackInto(64, 64), 2u);
    EXPECT_EQ(AsTuple(first->placement), (RectTuple{0, 0, 40, 30}));
    EXPECT_EQ(AsTuple(second->placement), (RectTuple{41, 0, 61, 30}));
    EXPECT_FALSE(first->rotated);
    EXPECT_FALSE(second->rotated);
}

TEST(AtlasPackerTest, FourSquaresFillTwoColumnsInTreeOrder)
{
    Images images;
    for (int i = 0; i < 4; ++i) {
        images.Add(100, 100);
    }
    ASSERT_EQ(images.PackInto(256, 208), 4u);
    std::vector<RectTuple> placements;
    for (TImageInfo* image : images.list) {
        placements.push_back(AsTuple(image->placement));
        EXPECT_FALSE(image->rotated);
    }
    // The list itself is compared, so the order counts too: down the left column first, then down
    // the right one.
    EXPECT_EQ(placements,
        (std::vector<RectTuple>{
            {0, 0, 100, 100}, {0, 101, 100, 201}, {101, 0, 201, 100}, {101, 101, 201, 201}}));

    Images lower;
    for (int i = 0; i < 4; ++i) {
        lower.Add(100, 100);
    }
    // Two squares and their gap need 201 rows. With 196 there is room for a single row of squares,
    // and two of the four are left over.
    EXPECT_EQ(lower.PackInto(256, 196), 2u);
    EXPECT_EQ(lower.PlacementsOfFirst(2), (std::set<RectTuple>{{0, 0, 100, 100}, {101, 0, 201, 100}}));
}

TEST(AtlasPackerTest, AnImageOfThePageSizeFillsItAndOneLargerIsNotPlaced)
{
    Images exact;
    TImageInfo* image = exact.Add(64, 32);
    // The gap is owed between images only, not at the page's edge, so an exact fit is accepted.
    EXPECT_EQ(exact.PackInto(64, 32), 1u);
    EXPECT_EQ(AsTuple(image->placement), (RectTuple{0, 0, 64, 32}));

    Images turned;
    image = turned.Add(32, 64);
    EXPECT_EQ(turned.PackInto(64, 32), 1u);
    EXPECT_TRUE(image->rotated);

    Images larger;
    // One unit too large on both sides, so turning does not help either.
    larger.Add(65, 33);
    EXPECT_EQ(larger.PackInto(64, 32), 0u);
}

// The page sizes that the atlas tries in turn, each side grown by 2^(1/12): every
// attempt but the last leaves images over, and the packer keeps no state between them.
TEST(AtlasPackerTest, GrowingPageSequencesPlaceEverythingOnlyAtTheirLastSize)
{
    struct Sequence {
        int32_t imageWidth, imageHeight, imageCount, pageWidth;
        std::vector<int32_t> pageHeights;
    };
    // The last two heights decide. An image of 60 rows fails on 58 and fits on 61; two squares
    // with their gap need 201 rows, which fail on 196 and fit on 208.
    const Sequence sequences[] = {
        {100, 60, 1, 128, {46, 49, 52, 55, 58, 61}},
        {100, 100, 4, 256, {156, 165, 175, 185, 196, 208}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.imageCount);
        Images images;
        for (int i = 0; i < sequence.imageCount; ++i) {
            images.Add(sequence.imageWidth, sequence.imageHeight);
        }
        for (size_t step = 0; step < sequence.pageHeights.size(); ++step) {
            SCOPED_TRACE(sequence.pageHeights[step]);
            // A record's size lives in its placement, so an image turned by the last attempt must
            // get its own width and height back first. On the first step nothing is turned and
            // nothing changes.
            images.TurnBack();
            const unsigned placed = images.PackInto(sequence.pageWidth, sequence.pageHeights[step]);
            const bool last = step + 1 == sequence.pageHeights.size();
            // Success before the last height fails the test just as a miss at the last height
            // does.
            EXPECT_EQ(placed == unsigned(sequence.imageCount), last);
        }
        for (TImageInfo* image : images.list) {
            // The flag need not be looked at: turned, the 100 x 60 image would need 100 rows and
            // never fits, and a square has the same sides either way.
            EXPECT_EQ(WidthOf(image->placement), sequence.imageWidth);
            EXPECT_EQ(HeightOf(image->placement), sequence.imageHeight);
        }
    }
}

TEST(AtlasPackerTest, ImagesThatDoNotFitFollowThePlacedOnesLargestFirst)
{
    Images images;
    TImageInfo* small = images.Add(20, 20);
    TImageInfo* tooWide = images.Add(70, 10, true);
    TImageInfo* medium = images.Add(30, 30);
    TImageInfo* tooLarge = images.Add(90, 90);
    ASSERT_EQ(images.PackInto(64, 64), 2u);
    // The first two are the placed ones. Behind them 90 x 90 comes before the upright 70 x 10,
    // whose key starts with its height and is (10, 70).
    EXPECT_EQ(images.list, (std::vector<TImageInfo*>{medium, small, tooLarge, tooWide}));
    EXPECT_EQ(AsTuple(tooLarge->placement), (RectTuple{0, 0, 90, 90}));
    EXPECT_EQ(AsTuple(tooWide->placement), (RectTuple{0, 0, 70, 10}));
    EXPECT_FALSE(AtlasRectFitsPage(TRect(0, 0, 64, 64), *tooLarge));
    EXPECT_FALSE(AtlasRectFitsPage(TRect(0, 0, 64, 64), *tooWide));
    EXPECT_TRUE(AtlasRectFitsPage(TRect(0, 0, 64, 64), *medium));
}

TEST(AtlasPackerTest, OversizeImagesAndInvertedPagesPlaceNothing)
{
    Images negative;
    negative.Add(-5, 10);
    negative.Add(10, -5, true);
    // The page has ample room, so the negative side alone is the reason to refuse, both with and
    // without leave to turn.
    EXPECT_EQ(negative.PackInto(2048, 2048), 0u);

    Images onInverted;
    onInverted.Add(10, 10);
    // This page has a width and height of -100. Packing and the fit test must both refuse it.
    EXPECT_EQ(PackAtlasRects(TRect(100, 100, 0, 0), onInverted.list), 0u);
    EXPECT_FALSE(AtlasRectFitsPage(TRect(100, 100, 0, 0), *onInverted.list[0]));

    Images none;
    EXPECT_EQ(none.PackInto(64, 64), 0u);
    EXPECT_TRUE(none.list.empty());
}

TEST(AtlasPackerTest, PackingOrderIsLongSideThenShortSideOrHeightThenWidthUpright)
{
    struct Case {
        int32_t aw, ah;
        bool aUpright;
        int32_t bw, bh;
        bool bUpright;
        bool less;
    };
    const Case cases[] = {
        {60, 100, false, 100, 60, false, false}, // same key either way round
        {100, 60, false, 60, 100, false, false},
        {100, 60, false, 100, 61, false, true},
        {99, 99, false, 100, 1, false, true},
        {200, 50, true, 100, 100, false, true}, // upright: (50, 200)
        {50, 200, true, 200, 60, false, true},  // upright: (200, 50)
        {50, 200, true, 200, 50, false, false},
    };
    for (const Case& c : cases) {
        const TImageInfo a(TRect(0, 0, c.aw, c.ah), c.aUpright);
        const TImageInfo b(TRect(0, 0, c.bw, c.bh), c.bUpright);
        // The order is ascending, while packing takes the largest first. Equal keys must give
        // false whichever image comes first, as a sort needs a strict order; the first two rows
        // ask this of 60 x 100 and 100 x 60.
        EXPECT_EQ(AtlasRectLess(&a, &b), c.less) << c.aw << "x" << c.ah << " vs " << c.bw << "x" << c.bh;
    }
}

// The fit test must say exactly what packing the image alone says, or the atlas would
// either drop images that fit or keep trying pages for one that never does.
TEST(AtlasPackerTest, FitTestAgreesWithPackingAloneForEverySmallSize)
{
    for (int32_t pageWidth = 0; pageWidth <= 9; ++pageWidth) {
        for (int32_t pageHeight = 0; pageHeight <= 9; ++pageHeight) {
            // Away from the origin a page's right edge differs from its width: one 4 wide ends at
            // 7. Image sizes run to 11, past the largest page side of 9, and zero covers empty
            // pages and empty images.
            const TRect page(3, 2, 3 + pageWidth, 2 + pageHeight);
            for (int32_t w = 0; w <= 11; ++w) {
                for (int32_t h = 0; h <= 11; ++h) {
                    for (bool noRotate : {false, true}) {
                        TImageInfo image(TRect(0, 0, w, h), noRotate);
                        // Asked before packing, which may move and turn the record. For the same
                        // reason each combination starts with a new one.
                        const bool fits = AtlasRectFitsPage(page, image);
                        std::vector<TImageInfo*> list{&image};
                        ASSERT_EQ(PackAtlasRects(page, list) == 1, fits)
                            << w << "x" << h << (noRotate ? " upright" : "") << " on " << pageWidth << "x"
                            << pageHeight;
                    }
                }
            }
        }
    }
}

TEST(AtlasPackerTest, RandomImagesStayInsideThePageApartAndTheirOwnSize)
{
    // The fixed seed repeats the same rounds in each run of a build, so the round number in a
    // failure message leads back to the same images.
    std::mt19937 random(20240611);
    for (int round = 0; round < 200; ++round) {
        const int32_t pageWidth = int32_t(random() % 300);
        // Every fourth round has a square page, which the check at the end of the loop depends on.
        const int32_t pageHeight = round % 4 == 0 ? pageWidth : int32_t(random() % 300);
        const TRect page(7, 11, 7 + pageWidth, 11 + pageHeight);
        Images images;
        const int count = int(random() % 60);
        for (int i = 0; i < count; ++i) {
            images.Add(int32_t(random() % 90), int32_t(random() % 90), random() % 4 == 0);
        }
        // The packer reorders the list, so this copy keeps the order in which the sizes are noted
        // and pairs each image with its size by index.
        const std::vector<TImageInfo*> given = images.list;
        std::vector<std::pair<int32_t, int32_t>> sizes;
        for (TImageInfo* image : given) {
            sizes.emplace_back(WidthOf(image->placement), HeightOf(image->placement));
        }

        const unsigned placed = PackAtlasRects(page, images.list);

        // The same pointers must come back, none lost or doubled, in whatever order.
        ASSERT_EQ(std::multiset<TImageInfo*>(images.list.begin(), images.list.end()),
            std::multiset<TImageInfo*>(given.begin(), given.end()));
        ASSERT_LE(placed, images.list.size());
        // Runs over all images, placed or not: one left over must also keep a size that agrees
        // with its flag.
        for (size_t i = 0; i < given.size(); ++i) {
            const TImageInfo& image = *given[i];
            const bool turned = image.rotated;
            EXPECT_FALSE(turned && image.noRotate);
            EXPECT_EQ(WidthOf(image.placement), turned ? sizes[i].second : sizes[i].first);
            EXPECT_EQ(HeightOf(image.placement), turned ? sizes[i].first : sizes[i].second);
        }
        for (unsigned i = 0; i < placed; ++i) {
            const TRect& a = images.list[i]->placement;
            ASSERT_TRUE(page.Contains(a)) << "round " << round;
            // Starting at i + 1 compares each pair of placed images once.
            for (unsigned j = i + 1; j < placed; ++j) {
                ASSERT_TRUE(Apart(a, images.list[j]->placement)) << "round " << round;
            }
        }
        if (placed == 0 && pageWidth == pageHeight) {
            // On a square page an image too large is refused before it cuts anything, so
            // an empty result means that no image would fit alone either.
            for (TImageInfo* image : images.list) {
                EXPECT_FALSE(AtlasRectFitsPage(page, *image));
            }
        }
    }
}
