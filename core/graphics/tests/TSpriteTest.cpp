#include "FakeTexture.h"
#include "RectExpectations.h"
#include "SurfaceFixture.h"

#include "core/foundation/TMutex.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/effects/RenderModes.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

using namespace Velt;

namespace {

// A texture that writes its name into a shared record whenever it is drawn, and keeps the
// draw spec of its last draw.
class NamedTexture : public FakeTexture {
public:
    NamedTexture(
        std::string name, std::vector<std::string>& record, uint32_t width = 10, uint32_t height = 10)
        : FakeTexture(width, height), name(std::move(name)), record(record)
    {}

    void DrawSprite(const TDrawSpec& spec) override
    {
        record.push_back(name);
        lastSpec = spec;
    }

    std::string name;
    std::vector<std::string>& record;
    TDrawSpec lastSpec{TVec2(), 0, 1, 0};
};

class SpriteTest : public ::testing::Test {
protected:
    std::shared_ptr<TSprite> Make(int32_t layer, const std::string& name)
    {
        return TSprite::Create(layer, std::make_shared<NamedTexture>(name, drawn));
    }

    // A sprite with a width x height texture, placed at (x, y).
    std::shared_ptr<TSprite> MakeAt(float x, float y, uint32_t width, uint32_t height, int32_t layer = 0)
    {
        std::shared_ptr<TSprite> sprite
            = TSprite::Create(layer, std::make_shared<NamedTexture>("", drawn, width, height));
        sprite->GetSpec().transform.m[2] = TVec3(x, y, 1);
        return sprite;
    }

    std::vector<std::string> TakeDrawn()
    {
        std::vector<std::string> taken;
        taken.swap(drawn);
        return taken;
    }

    static TDrawSpec Identity() { return TDrawSpec(TVec2(0, 0), 1, 1, 0); }

    static TRect BoundsOf(TSprite& sprite, int32_t depth = -1)
    {
        TRect bounds;
        sprite.GetBounds(bounds, Identity(), depth);
        return bounds;
    }

    VeltTest::LogCapture log;
    std::vector<std::string> drawn;
};

} // namespace

TEST_F(SpriteTest, NegativeLayersDrawBelowTheParentAndSiblingsKeepTheirOrder)
{
    std::shared_ptr<TSprite> root = Make(0, "root");
    root->AddChild(Make(2, "two"), false);
    root->AddChild(Make(-1, "minus one"), false);
    root->AddChild(Make(0, "zero"), false);
    root->AddChild(Make(-1, "minus one again"), false);
    root->AddChild(Make(2, "two again"), false);

    root->Draw(Identity(), -1);
    EXPECT_EQ(TakeDrawn(),
        (std::vector<std::string>{"minus one", "minus one again", "root", "zero", "two", "two again"}));

    // Depth 0 draws the sprite alone; depth 1 stops after the children.
    std::shared_ptr<TSprite> grandchild = Make(-5, "grandchild");
    std::shared_ptr<TSprite> zero = Make(0, "deep");
    zero->AddChild(grandchild, false);
    root->AddChild(zero, false);
    root->Draw(Identity(), 0);
    EXPECT_EQ(TakeDrawn(), (std::vector<std::string>{"root"}));
    root->Draw(Identity(), 1);
    EXPECT_EQ(TakeDrawn(),
        (std::vector<std::string>{
            "minus one", "minus one again", "root", "zero", "deep", "two", "two again"}));
    root->Draw(Identity(), -1);
    EXPECT_EQ(TakeDrawn()[4], "grandchild");
}

TEST_F(SpriteTest, UnsortedAddsKeepTheirOrderUntilSorted)
{
    std::shared_ptr<TSprite> root = TSprite::Create(0, nullptr);
    root->AddChild(Make(3, "three"), true);
    root->AddChild(Make(1, "one"), true);
    root->AddChild(Make(-2, "minus two"), true);
    root->Draw(Identity(), -1);
    // Unsorted, the first child on a layer of 0 or more ends the negative run.
    EXPECT_EQ(TakeDrawn(), (std::vector<std::string>{"three", "one", "minus two"}));

    root->SortChildren();
    root->Draw(Identity(), -1);
    EXPECT_EQ(TakeDrawn(), (std::vector<std::string>{"minus two", "one", "three"}));
}

TEST_F(SpriteTest, HiddenSpritesDrawNothingAndTheirChildrenNeither)
{
    std::shared_ptr<TSprite> root = Make(0, "root");
    std::shared_ptr<TSprite> child = Make(1, "child");
    child->AddChild(Make(1, "grandchild"), false);
    root->AddChild(child, false);

    child->SetVisible(false);
    root->Draw(Identity(), -1);
    EXPECT_EQ(TakeDrawn(), (std::vector<std::string>{"root"}));
    child->SetVisible(true);
    root->SetVisible(false);
    root->Draw(Identity(), -1);
    EXPECT_TRUE(TakeDrawn().empty());
}

TEST_F(SpriteTest, ChildrenDrawWithTheirSpecConcatenatedToTheParents)
{
    auto parentTexture = std::make_shared<NamedTexture>("parent", drawn);
    auto childTexture = std::make_shared<NamedTexture>("child", drawn);
    std::shared_ptr<TSprite> parent = TSprite::Create(0, parentTexture);
    std::shared_ptr<TSprite> child = TSprite::Create(0, childTexture);
    parent->AddChild(child, false);

    parent->GetSpec() = TDrawSpec(TVec2(100, 50), 0.5f, 2.0f, TDrawSpec::kFlipHorizontal);
    child->GetSpec()
        = TDrawSpec(TVec2(10, 5), 0.5f, 1.0f, TDrawSpec::kFlipHorizontal | TDrawSpec::kAnchorAtOrigin);
    TDrawSpec rootSpec(TVec2(1, 1), 1, 1, 0);
    rootSpec.blendMode = kBlendDarken;
    parent->Draw(rootSpec, -1);

    const TDrawSpec& world = childTexture->lastSpec;
    // The child's offset is scaled by the parent, then moved by the parent and the root.
    EXPECT_EQ(TVec2(0, 0) * world.transform, TVec2(121, 61));
    EXPECT_FLOAT_EQ(world.alpha, 0.25f);
    EXPECT_EQ(world.flags, TDrawSpec::kAnchorAtOrigin); // the two flips cancel
    EXPECT_EQ(world.blendMode, kBlendDarken);
    EXPECT_EQ(TVec2(0, 0) * parentTexture->lastSpec.transform, TVec2(101, 51));
}

TEST_F(SpriteTest, AddChildMovesAChildBetweenParents)
{
    std::shared_ptr<TSprite> first = Make(0, "first");
    std::shared_ptr<TSprite> second = Make(0, "second");
    std::shared_ptr<TSprite> child = Make(0, "child");

    first->AddChild(child, false);
    first->AddChild(child, false); // already there: nothing happens
    EXPECT_EQ(first->GetChildren().Size(), 1);
    EXPECT_EQ(child->GetParent(), first.get());

    second->AddChild(child, false);
    EXPECT_TRUE(first->GetChildren().IsEmpty());
    EXPECT_EQ(second->GetChildren().Size(), 1);
    EXPECT_EQ(child->GetParent(), second.get());

    EXPECT_FALSE(first->RemoveChild(child));
    EXPECT_TRUE(second->RemoveChild(child));
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_TRUE(second->GetChildren().IsEmpty());
}

TEST_F(SpriteTest, ChildrenOutliveTheirParentWithoutAParent)
{
    std::shared_ptr<TSprite> a = Make(0, "a");
    std::shared_ptr<TSprite> b = Make(1, "b");
    {
        std::shared_ptr<TSprite> parent = Make(0, "parent");
        parent->AddChild(a, false);
        parent->AddChild(b, false);
        parent->RemoveAllChildren();
        EXPECT_EQ(a->GetParent(), nullptr);
        EXPECT_TRUE(parent->GetChildren().IsEmpty());
        parent->AddChild(a, false);
    }
    EXPECT_EQ(a->GetParent(), nullptr);
    b->AddChild(a, false); // would have touched the dead parent if the pointer had stayed
    EXPECT_EQ(a->GetParent(), b.get());
}

TEST_F(SpriteTest, ASpriteCanNotBecomeItsOwnDescendant)
{
    std::shared_ptr<TSprite> root = Make(0, "root");
    std::shared_ptr<TSprite> child = Make(0, "child");
    root->AddChild(child, false);
    log.Take();

    root->AddChild(root, false);
    child->AddChild(root, false);
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(child->GetChildren().Size(), 0);
    EXPECT_EQ(log.Take().size(), 2u);
    root->Draw(Identity(), -1);
    EXPECT_EQ(TakeDrawn(), (std::vector<std::string>{"root", "child"}));
}

TEST_F(SpriteTest, BoundsUniteTheQuadsOfTheSubtree)
{
    std::shared_ptr<TSprite> group = TSprite::Create(0, nullptr);
    ExpectRect(BoundsOf(*group), 10000000, 10000000, -10000000, -10000000);

    std::shared_ptr<TSprite> left = MakeAt(0, 0, 20, 10);     // (-10, -5) to (10, 5)
    std::shared_ptr<TSprite> right = MakeAt(100, 40, 10, 10); // (95, 35) to (105, 45)
    right->SetVisible(false);                                 // visibility does not matter
    group->AddChild(left, false);
    group->AddChild(right, false);
    ExpectRect(BoundsOf(*group), -10, -5, 105, 45);
    ExpectRect(BoundsOf(*group, 0), 10000000, 10000000, -10000000, -10000000);

    group->GetSpec() = TDrawSpec(TVec2(1000, 1000), 1, 2, 0);
    ExpectRect(BoundsOf(*group), 980, 990, 1210, 1090);
}

TEST_F(SpriteTest, BoundsTruncateTowardZero)
{
    std::shared_ptr<TSprite> sprite = MakeAt(0.5f, 0.5f, 3, 3); // (-1, -1) to (2, 2)
    ExpectRect(BoundsOf(*sprite), -1, -1, 2, 2);
    sprite->GetSpec().transform.m[2] = TVec3(0.25f, 0.25f, 1); // (-1.25, -1.25) to (1.75, 1.75)
    ExpectRect(BoundsOf(*sprite), -1, -1, 1, 1);
}

TEST_F(SpriteTest, BoundsHitTestIncludesTheLeftEdgeAndExcludesTheRight)
{
    std::shared_ptr<TSprite> sprite = MakeAt(50, 50, 20, 10); // (40, 45) to (60, 55)
    struct Case {
        TPoint point;
        bool hit;
    };
    const Case cases[] = {
        {TPoint(40, 50), true},
        {TPoint(59, 54), true},
        {TPoint(60, 50), false},
        {TPoint(50, 55), false},
        {TPoint(39, 50), false},
        {TPoint(50, 45), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sprite->HitTest(c.point, Identity(), -1, -1), c.hit) << c.point.x << ", " << c.point.y;
    }

    sprite->SetVisible(false);
    EXPECT_FALSE(sprite->HitTest(TPoint(50, 50), Identity(), -1, -1));

    std::shared_ptr<TSprite> empty = TSprite::Create(0, nullptr);
    EXPECT_FALSE(empty->HitTest(TPoint(0, 0), Identity(), -1, -1));
}

TEST_F(SpriteTest, HitTestCoversVisibleChildrenOnlyUpToTheDepth)
{
    std::shared_ptr<TSprite> root = MakeAt(0, 0, 10, 10);
    std::shared_ptr<TSprite> child = MakeAt(100, 0, 10, 10);
    root->AddChild(child, false);
    EXPECT_TRUE(root->HitTest(TPoint(100, 0), Identity(), -1, -1));
    EXPECT_FALSE(root->HitTest(TPoint(100, 0), Identity(), -1, 0));
}

TEST_F(SpriteTest, LiveSpritesArePublishedAsASetting)
{
    const int32_t before = TSprite::GetLiveCount();
    {
        std::shared_ptr<TSprite> root = TSprite::Create(0, nullptr);
        root->AddChild(TSprite::Create(0, nullptr), false);
        EXPECT_EQ(TSprite::GetLiveCount(), before + 2);
        EXPECT_EQ(GetSetting(TSettingKeys::kCurrentSpriteCount, TString()).ToInt(), before + 2);
    }
    EXPECT_EQ(TSprite::GetLiveCount(), before);
    EXPECT_EQ(GetSetting(TSettingKeys::kCurrentSpriteCount, TString()).ToInt(), before);
}

TEST_F(SpriteTest, ClassIdentity)
{
    std::shared_ptr<TSprite> sprite = TSprite::Create(0, nullptr);
    EXPECT_STREQ(sprite->GetClassName(), "TSprite");
    EXPECT_TRUE(sprite->IsKindOf(&TSprite::ClassId));
    EXPECT_TRUE(sprite->IsA(&TSprite::ClassId));
    EXPECT_FALSE(sprite->IsKindOf(&TTexture::ClassId));
}

namespace {

// Sprites over real textures on the recording device, for the pixel hit test.
class SpriteProbeTest : public SurfaceTest {
protected:
    size_t TexturesMade() const { return device.CallsStartingWith("CreateTexture").size(); }

    static TDrawSpec Identity() { return TDrawSpec(TVec2(0, 0), 1, 1, 0); }
};

} // namespace

// The pixel hit test makes its probe render target on first use while it holds no lock
// of its own, and the last sprite to go drops the probe while its thread holds the
// renderer mutex (here inside a draw block). Both keep one order, renderer mutex first;
// ThreadSanitizer reports a lock-order inversion otherwise.
TEST_F(SpriteProbeTest, TheProbeComesWithTheFirstPixelTestAndGoesWithTheLastSprite)
{
    ASSERT_EQ(TSprite::GetLiveCount(), 0);
    std::shared_ptr<TSprite> sprite = TSprite::Create(0, TTexture::CreateBlank(8, 8, true, 0));
    const size_t before = TexturesMade();
    sprite->HitTest(TPoint(2, 2), Identity(), 0, -1);
    EXPECT_EQ(TexturesMade(), before + 1);
    sprite->HitTest(TPoint(3, 3), Identity(), 0, -1);
    EXPECT_EQ(TexturesMade(), before + 1);

    ASSERT_TRUE(renderer.BeginDraw());
    sprite.reset();
    renderer.EndDraw(true);

    std::shared_ptr<TSprite> next = TSprite::Create(0, TTexture::CreateBlank(8, 8, true, 0));
    const size_t remade = TexturesMade();
    next->HitTest(TPoint(2, 2), Identity(), 0, -1);
    EXPECT_EQ(TexturesMade(), remade + 1);

    // The same from another thread: the last sprite goes there under the renderer mutex.
    std::thread other([&] {
        renderer.GetMutex().Lock(TMutex::kWaitForever);
        next.reset();
        renderer.GetMutex().Unlock();
    });
    other.join();
    EXPECT_EQ(TSprite::GetLiveCount(), 0);
}

// The pixel hit test draws the sprite into its probe and reads the pixel back: on the
// recording device as on a display, the opaque half of a picture is hit and the clear half,
// or a point beside the picture, is not.
TEST_F(SpriteProbeTest, ThePixelHitTestFindsTheOpaquePartOfThePicture)
{
    const std::shared_ptr<TTexture> picture = TTexture::CreateBlank(8, 8, true, 0);
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(picture->Lock(pixels, pitch, TTexture::kLockReadWrite));
    for (uint32_t y = 0; y < 8; ++y) {
        for (uint32_t x = 0; x < 8; ++x) {
            pixels[y * pitch + x] = x < 4 ? 0xFF336699u : 0x00336699u;
        }
    }
    picture->Unlock();
    std::shared_ptr<TSprite> sprite = TSprite::Create(0, picture);
    TRect bounds;
    sprite->GetBounds(bounds, Identity(), -1);
    struct Case {
        TPoint point;
        bool hit;
    };
    const Case cases[] = {
        {TPoint(bounds.left, bounds.top), true},
        {TPoint(bounds.left + 3, bounds.bottom - 1), true},
        {TPoint(bounds.left + 4, bounds.top), false},
        {TPoint(bounds.right - 1, bounds.bottom - 1), false},
        {TPoint(bounds.left - 1, bounds.top), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sprite->HitTest(c.point, Identity(), 128, -1), c.hit) << c.point.x << ", " << c.point.y;
    }
}

namespace {

// An 8 x 8 picture: an opaque frame one texel wide, a half-transparent ring inside it and a
// clear middle.
std::shared_ptr<TTexture> FramePicture()
{
    const std::shared_ptr<TTexture> picture = TTexture::CreateBlank(8, 8, true, 0);
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    if (!picture->Lock(pixels, pitch, TTexture::kLockReadWrite)) {
        return nullptr;
    }
    for (uint32_t y = 0; y < 8; ++y) {
        for (uint32_t x = 0; x < 8; ++x) {
            const uint32_t ring = std::min(std::min(x, 7 - x), std::min(y, 7 - y));
            pixels[y * pitch + x] = ring == 0 ? 0xFF20A040u : ring == 1 ? 0x80A02040u : 0x00FFFFFFu;
        }
    }
    picture->Unlock();
    return picture;
}

// Turned by the angle (radians), scaled and moved.
TMat3 Placement(float angle, float scale, float x, float y)
{
    TMat3 placement;
    placement.m[0] = TVec3(std::cos(angle) * scale, std::sin(angle) * scale, 0);
    placement.m[1] = TVec3(-std::sin(angle) * scale, std::cos(angle) * scale, 0);
    placement.m[2] = TVec3(x, y, 1);
    return placement;
}

} // namespace

// The pixel test draws only what can reach the point. Whatever it leaves out, it answers
// what a whole draw of the tree shows at that pixel inside the tree's bounds: every pixel of
// a target holding two overlapping pictures (one turned, at fractions of a pixel, one on a
// layer below) and the ring of pixels around it, for an opaque and a faint threshold; and the
// renderer keeps its clip rectangle.
TEST_F(SpriteProbeTest, ThePixelHitTestAnswersWhatAWholeDrawShowsAtThatPixel)
{
    constexpr int kSide = 32;
    const std::shared_ptr<TTexture> picture = FramePicture();
    ASSERT_NE(picture, nullptr);
    std::shared_ptr<TSprite> root = TSprite::Create(0, nullptr);
    std::shared_ptr<TSprite> turned = TSprite::Create(0, picture);
    turned->GetSpec().transform = Placement(0.5f, 2.0f, 12.3f, 13.6f);
    std::shared_ptr<TSprite> below = TSprite::Create(-1, picture);
    below->GetSpec().transform = Placement(0.0f, 1.5f, 19.3f, 17.35f);
    root->AddChild(turned, false);
    root->AddChild(below, false);

    const std::shared_ptr<TTexture> target = TTexture::CreateBlank(kSide, kSide, true, 1);
    ASSERT_TRUE(renderer.BeginRenderTarget(target));
    renderer.FillRect(TRect(0, 0, kSide, kSide), TColor(0, 0, 0, 0), nullptr);
    ASSERT_TRUE(renderer.Begin2d());
    root->Draw(Identity(), -1);
    renderer.End2d();
    renderer.EndRenderTarget();
    const std::vector<uint32_t> drawn = ReadPicture(*target);
    ASSERT_EQ(drawn.size(), size_t(kSide * kSide));

    // The test keeps to the tree's bounds (truncated toward zero), as the pure bounds test does.
    TRect bounds;
    root->GetBounds(bounds, Identity(), -1);
    int opaque = 0;
    int faint = 0;
    for (int y = -2; y < kSide + 2; ++y) {
        for (int x = -2; x < kSide + 2; ++x) {
            const bool onTarget = x >= 0 && x < kSide && y >= 0 && y < kSide;
            const bool inBounds
                = x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom;
            const int alpha = onTarget && inBounds ? int(drawn[size_t(y * kSide + x)] >> 24) : 0;
            opaque += alpha >= 255 ? 1 : 0;
            faint += alpha > 0 && alpha < 255 ? 1 : 0;
            for (const int threshold : {1, 255}) {
                EXPECT_EQ(root->HitTest(TPoint(x, y), Identity(), threshold, -1), alpha >= threshold)
                    << "at " << x << ", " << y << " alpha " << alpha << " threshold " << threshold;
            }
        }
    }
    // The draw shows both pictures' frames, rings and middles.
    EXPECT_GT(opaque, 40);
    EXPECT_GT(faint, 40);
    ExpectRect(renderer.GetClipRect(), 0, 0, 800, 600);
    EXPECT_FALSE(renderer.IsCullingToClip());
}
