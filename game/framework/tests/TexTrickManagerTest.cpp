#include "GameFixture.h"
#include "PixelTexture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/OutlineBuilder.h"
#include "game/framework/world/TexTrickManager.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

class TexTrickTest : public GameTest::GameFixture {
protected:
    // Derived textures are read back through the device's texture formats.
    TexTrickTest() { EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device)); }

    // The pixels of a derived texture, row after row.
    static std::vector<uint32_t> Read(TTexture& texture)
    {
        uint32_t* pixels = nullptr;
        uint32_t pitch = 0;
        std::vector<uint32_t> picture;
        if (!texture.Lock(pixels, pitch, TTexture::kLockReadOnly)) {
            ADD_FAILURE() << "the derived texture can not be read";
            return picture;
        }
        for (uint32_t y = 0; y < texture.GetHeight(); ++y) {
            picture.insert(picture.end(), pixels + y * pitch, pixels + y * pitch + texture.GetWidth());
        }
        texture.Unlock();
        return picture;
    }

    static std::vector<int> Alphas(TTexture& texture)
    {
        std::vector<int> alphas;
        for (uint32_t pixel : Read(texture)) {
            alphas.push_back(int(pixel >> 24));
        }
        return alphas;
    }

    // A transparent square source with one pixel in its centre of the given alpha.
    static std::shared_ptr<PixelTexture> Dot(int side, uint32_t alpha, const char* name = "dot.png")
    {
        auto dot = std::make_shared<PixelTexture>(side, side, name);
        dot->At(side / 2, side / 2) = alpha << 24 | 0x102030u;
        return dot;
    }

    TexTrickManager tricks;
};

TEST_F(TexTrickTest, AnOpaqueDotGrowsThreePixelsWithSoftenedCorners)
{
    const std::shared_ptr<TTexture> outline = TexTrickManager::BuildOutlineTexture(Dot(7, 255));
    ASSERT_NE(outline, nullptr);
    ASSERT_EQ(outline->GetWidth(), 13u);
    ASSERT_EQ(outline->GetHeight(), 13u);
    const std::vector<uint32_t> pixels = Read(*outline);
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 13; ++x) {
            SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ")");
            const bool inSquare = x >= 3 && x <= 9 && y >= 3 && y <= 9;
            const int fromCornerX = std::min(x - 3, 9 - x);
            const int fromCornerY = std::min(y - 3, 9 - y);
            int expected = inSquare ? 255 : 0;
            if (inSquare && fromCornerX + fromCornerY == 0) {
                expected = 0;
            } else if (inSquare && fromCornerX + fromCornerY == 1) {
                expected = 204;
            }
            const uint32_t pixel = pixels[std::size_t(y) * 13 + std::size_t(x)];
            EXPECT_EQ(int(pixel >> 24), expected);
            EXPECT_EQ(pixel & 0xFFFFFFu, 0xFFFFFFu);
        }
    }
}

TEST_F(TexTrickTest, HalfAlphasEnterTheMaskAsTheyAreAndWeakCornersAddNothing)
{
    // A 1 x 1 source of alpha 128: the ring's far edge keeps 128 and the cells reached
    // only across corners show how much a corner above 101 adds.
    const std::vector<int> half = Alphas(*TexTrickManager::BuildOutlineTexture(Dot(1, 128)));
    ASSERT_EQ(half.size(), 49u);
    const std::vector<int> topRow(half.begin(), half.begin() + 7);
    EXPECT_EQ(topRow, (std::vector<int>{0, 0, 78, 128, 78, 0, 0}));
    EXPECT_EQ(half[1 * 7 + 1], 255);

    const std::vector<int> below = Alphas(*TexTrickManager::BuildOutlineTexture(Dot(1, 127)));
    EXPECT_EQ(below, std::vector<int>(49, 0));
}

// A source of scattered alphas on both sides of the mask's threshold, in a ring and across
// the corners, so that every growing rule shows in the outline.
std::shared_ptr<PixelTexture> Speckled(int width, int height, const char* name = "speckled.png")
{
    auto source = std::make_shared<PixelTexture>(width, height, name);
    std::uint32_t state = 12345u;
    for (std::uint32_t& pixel : source->pixels) {
        state = state * 1103515245u + 12345u;
        const std::uint32_t alpha = (state >> 16) % 5 == 0 ? (state >> 8) & 0xFFu : 0u;
        pixel = alpha << 24 | 0x336699u;
    }
    return source;
}

// However small its bands, an outline built in steps has the pixels of the one built at once;
// bands of one cell take one step for the texture and one a row for the mask, each growing
// pass and the writing.
TEST_F(TexTrickTest, AnOutlineBuiltInBandsHasThePixelsOfOneBuiltAtOnce)
{
    const auto source = Speckled(23, 17);
    const std::shared_ptr<TTexture> atOnce = TexTrickManager::BuildOutlineTexture(source);
    ASSERT_NE(atOnce, nullptr);
    const std::vector<uint32_t> expected = Read(*atOnce);
    ASSERT_GT(std::count_if(expected.begin(), expected.end(), [](uint32_t pixel) { return pixel >> 24 != 0; }), 100);

    struct Case {
        std::size_t cells;
        int fewestSteps;
        int mostSteps;
    };
    const int rowSteps = 1 + 17 + 3 * 23 + 23;
    const Case cases[] = {
        {1, rowSteps, rowSteps},
        {29 * 5, rowSteps / 5, rowSteps / 4},
        {std::numeric_limits<std::size_t>::max(), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cells << " cells a step");
        OutlineBuilder builder(source);
        int steps = 0;
        while (!builder.Step(c.cells) && steps < 1000) {
            ++steps;
            EXPECT_EQ(builder.GetOutline(), nullptr);
        }
        EXPECT_GE(steps + 1, c.fewestSteps);
        EXPECT_LE(steps + 1, c.mostSteps);
        ASSERT_NE(builder.GetOutline(), nullptr);
        EXPECT_EQ(Read(*builder.GetOutline()), expected);
    }
}

// A builder's step inside a draw block leaves everything as it was; outside it goes on.
TEST_F(TexTrickTest, ABuilderWaitsOutADrawBlock)
{
    OutlineBuilder builder(Dot(3, 255));
    TRenderer& renderer = *TRenderer::GetInstance();
    ASSERT_TRUE(renderer.BeginDraw());
    EXPECT_FALSE(builder.Step(std::numeric_limits<std::size_t>::max()));
    renderer.EndDraw(false);
    EXPECT_TRUE(builder.Step(std::numeric_limits<std::size_t>::max()));
    EXPECT_EQ(Alphas(*builder.GetOutline()), Alphas(*TexTrickManager::BuildOutlineTexture(Dot(3, 255))));
}

// The outline made in bands enters the cache once made; an outline the cache got meanwhile,
// or had already, is the answer instead, so that the picture has one outline.
TEST_F(TexTrickTest, AnOutlineMadeInBandsIsTheOneTheCacheHandsOut)
{
    const auto belt = Speckled(200, 200, "belt.png");
    const auto finish = [](const TexTrickManager::OutlineMaking& making, std::shared_ptr<TTexture>& outline) {
        int calls = 1;
        while (!making(outline) && calls < 1000) {
            ++calls;
        }
        return calls;
    };
    std::shared_ptr<TTexture> outline;
    TexTrickManager::OutlineMaking making = TexTrickManager::FetchOutlineInBands(belt);
    ASSERT_TRUE(making);
    EXPECT_GT(finish(making, outline), 3) << "a large picture's outline takes several bands";
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(tricks.GetOutline("", belt), outline);
    EXPECT_EQ(Read(*outline), Read(*TexTrickManager::BuildOutlineTexture(belt)));

    std::shared_ptr<TTexture> again;
    EXPECT_EQ(finish(TexTrickManager::FetchOutlineInBands(belt), again), 1);
    EXPECT_EQ(again, outline);

    // With every holder gone the next outline is made afresh.
    making = nullptr;
    outline.reset();
    again.reset();
    making = TexTrickManager::FetchOutlineInBands(belt);
    EXPECT_FALSE(making(again));
    const std::shared_ptr<TTexture> meanwhile = tricks.GetOutline("", belt);
    finish(making, again);
    EXPECT_EQ(again, meanwhile);
}

TEST_F(TexTrickTest, GreyCopiesAverageTheColourAndKeepTheAlpha)
{
    auto source = std::make_shared<PixelTexture>(3, 1, "swatch.png");
    source->At(0, 0) = 0xC8FF0000u; // red, alpha 200
    source->At(1, 0) = 0xFFFFFFFFu;
    source->At(2, 0) = 0x10010203u; // (1 + 2 + 3) / 3 = 2
    const std::shared_ptr<TTexture> grey = TexTrickManager::BuildGreyscaleTexture(source);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(Read(*grey), (std::vector<uint32_t>{0xC8555555u, 0xFFFFFFFFu, 0x10020202u}));
}

TEST_F(TexTrickTest, DerivedTexturesAreSharedWhileHeldAndKeyedByCaseSensitiveName)
{
    const auto dot = Dot(3, 255, "Dot.png");
    std::shared_ptr<TTexture> first = tricks.GetOutline("", dot);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tricks.GetOutline("", dot), first);
    EXPECT_NE(tricks.GetOutline("", Dot(3, 255, "dot.png")), first);
    first.reset();
    const std::shared_ptr<TTexture> rebuilt = tricks.GetOutline("", dot);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(Read(*rebuilt).size(), 81u);

    const std::shared_ptr<TTexture> grey = tricks.GetGreyscale("ignored", dot);
    EXPECT_EQ(tricks.GetGreyscale("", dot), grey);

    // Textures without a name share nothing.
    const auto unnamed = Dot(3, 255, "");
    EXPECT_NE(tricks.GetOutline("", unnamed), tricks.GetOutline("", unnamed));
}

TEST_F(TexTrickTest, AnimatedAndMissingTexturesGetNoDerivedCopy)
{
    const auto animation = std::make_shared<TAnimatedTexture>("walk");
    EXPECT_EQ(tricks.GetOutline("", animation), animation);
    EXPECT_EQ(tricks.GetGreyscale("", animation), animation);
    EXPECT_EQ(tricks.GetOutline("", nullptr), nullptr);
    EXPECT_EQ(tricks.GetGreyscale("", nullptr), nullptr);
}

TEST_F(TexTrickTest, NothingIsBuiltInsideADrawBlock)
{
    TRenderer& renderer = *TRenderer::GetInstance();
    ASSERT_TRUE(renderer.BeginDraw());
    const auto dot = Dot(3, 255);
    EXPECT_EQ(tricks.GetOutline("", dot), nullptr);
    EXPECT_EQ(TexTrickManager::BuildGreyscaleTexture(dot), nullptr);
    renderer.EndDraw(false);
    EXPECT_TRUE(LogHas("TexTrickManager::BuildOutlineTexture: called inside a draw block"));
    // Outside the block the same request builds.
    EXPECT_NE(tricks.GetOutline("", dot), nullptr);
}

TEST_F(TexTrickTest, ALockThatFailsGivesTheClearTexture)
{
    const auto dot = Dot(1, 255);
    dot->lockable = false;
    const std::shared_ptr<TTexture> outline = TexTrickManager::BuildOutlineTexture(dot);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(Alphas(*outline), std::vector<int>(49, 0));
}

TEST_F(TexTrickTest, AfterADeviceResetEveryKeyIsBuiltAgain)
{
    const auto dot = Dot(3, 255);
    const std::shared_ptr<TTexture> outline = tricks.GetOutline("", dot);
    const std::shared_ptr<TTexture> grey = tricks.GetGreyscale("", dot);
    platform->GetDeviceResetTaskList()->Run(0);
    // The old copies are still held here, but no request hands them out again.
    const std::shared_ptr<TTexture> newOutline = tricks.GetOutline("", dot);
    const std::shared_ptr<TTexture> newGrey = tricks.GetGreyscale("", dot);
    EXPECT_NE(newOutline, nullptr);
    EXPECT_NE(newOutline, outline);
    EXPECT_NE(newGrey, nullptr);
    EXPECT_NE(newGrey, grey);
}

// The times the log holds the wrong-count line since the last look.
int WrongCountLines(VeltTest::LogCapture& capture)
{
    int count = 0;
    for (const std::string& line : capture.Take()) {
        count += line.find("Instance count for TexTrickManager != 1!") != std::string::npos ? 1 : 0;
    }
    return count;
}

TEST(TexTrickInstanceTest, WithoutExactlyOneManagerTheAnswerIsNullAndTheCountIsLoggedOncePerChange)
{
    VeltTest::LogCapture capture;
    EXPECT_FALSE(TexTrickManager::Exists());
    EXPECT_EQ(TexTrickManager::GetInstance(), nullptr);
    EXPECT_EQ(TexTrickManager::GetInstance(), nullptr);
    EXPECT_FALSE(TexTrickManager::FetchOutlineInBands(std::make_shared<PixelTexture>(2, 2, "art/two.png")));
    EXPECT_EQ(WrongCountLines(capture), 1);

    TexTrickManager one;
    EXPECT_EQ(TexTrickManager::GetInstance(), &one);
    EXPECT_EQ(WrongCountLines(capture), 0);
    {
        TexTrickManager two;
        for (int ask = 0; ask < 3; ++ask) {
            EXPECT_EQ(TexTrickManager::GetInstance(), nullptr);
        }
        EXPECT_EQ(WrongCountLines(capture), 1);
        TexTrickManager three;
        EXPECT_EQ(TexTrickManager::GetInstance(), nullptr);
        EXPECT_EQ(WrongCountLines(capture), 1) << "a new count is reported again";
    }
    EXPECT_EQ(TexTrickManager::GetInstance(), &one);
}

TEST_F(TexTrickTest, AnActorKeepsItsOutlineDueWhileASecondManagerLives)
{
    auto actor = std::make_shared<GSActor>();
    actor->GetSprite()->SetTexture(std::make_shared<PixelTexture>(2, 2, "art/two.png"));
    {
        TexTrickManager second;
        actor->Update(0.02f);
        EXPECT_TRUE(actor->IsOutlineDirty());
        EXPECT_EQ(actor->GetOutline(), nullptr);
        EXPECT_EQ(WrongCountLines(log), 1);
    }
    // The manager that is left is the instance again, whichever of the two went.
    actor->Update(0.02f);
    EXPECT_FALSE(actor->IsOutlineDirty());
    EXPECT_NE(actor->GetOutline(), nullptr);
}

} // namespace
