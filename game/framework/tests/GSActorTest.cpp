/*
 * Pins down how a GSActor is saved and loaded, ordered for drawing, given a depth and outlined. An
 * actor's place has two parts, an anchor and a sprite offset, and their sum is where the sprite
 * stands. Results are read back through getters, through the saved word list or through the
 * vertices a recording device received. The outline depends on order: it appears once Update runs
 * while both a texture and a TexTrickManager exist, and a device reset makes it stale again.
 */
#include "GameFixture.h"
#include "PixelTexture.h"
#include "WordListTexts.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/framework/world/TexTrickManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// An actor whose floor placement and depth the test sets.
class PlacedActor : public GSActor {
public:
    PlacedActor(int orientation, TVec2 floor, float depth, TVec2 sprite)
    {
        SetSpriteOffset(sprite);
        SetOrientation(orientation);
        SetFloorPosition(floor);
        SetDepth(depth);
        // With the flag clear, the depth set above stands. A dirty placement would have the depth
        // taken from the sprite's y again, and the drawing order rows would no longer compare the
        // numbers they list.
        SetPlacementDirty(false);
    }
};

class GSActorTest : public GameTest::GameFixture {
protected:
    GSActorTest() { AddFile("art/counter.png", "not read in these tests"); }

    std::shared_ptr<GSActor> actor = std::make_shared<GSActor>();
};

TEST_F(GSActorTest, TheActorBlockReadsBackWhatWasWritten)
{
    actor->GetSprite()->SetTexture(TTexture::Get("art/counter.png"));
    // The saved words are easy to swap: this anchor is written under imageOffset, while the sprite
    // offset set next is written under position.
    actor->SetPosition(TVec3(10, 20, 0));
    actor->SetSpriteOffset(TVec2(100, 200));
    MouseObjectRegistry registry;
    // Registering is what names the actor here. Save then writes that name after the word handle.
    registry.Add("counter", 2, actor);

    WordList words;
    actor->Save(words);
    EXPECT_EQ(Texts(words),
        (std::vector<std::string>{"actor", "image", "art/counter.png", "imageOffset", "10.000000",
            "20.000000", "position", "100.000000", "200.000000", "handle", "counter", "end"}));

    // A word behind the block shows that Load consumes its own end and leaves whatever follows for
    // the next reader.
    words.emplace_back("next");
    const auto loaded = std::make_shared<GSActor>();
    loaded->Load(words);
    EXPECT_EQ(Texts(words), std::vector<std::string>{"next"});
    ASSERT_NE(loaded->GetSprite()->GetTexture(), nullptr);
    EXPECT_STREQ(loaded->GetSprite()->GetTexture()->GetFileName().c_str(), "art/counter.png");
    // Anchor plus offset: 10 + 100 here, and 20 + 200 for y.
    EXPECT_EQ(loaded->GetSpriteX(), 110.0f);
    EXPECT_EQ(loaded->GetSpriteY(), 220.0f);
    EXPECT_STREQ(loaded->GetName().c_str(), "counter");

    // Without a texture or a name their pairs are left out rather than written empty.
    WordList bare;
    std::make_shared<GSActor>()->Save(bare);
    EXPECT_EQ(Texts(bare),
        (std::vector<std::string>{
            "actor", "imageOffset", "0.000000", "0.000000", "position", "0.000000", "0.000000", "end"}));
}

TEST_F(GSActorTest, ReadingSkipsUnknownWordsAndStopsAtTheEndOfAShortList)
{
    struct Case {
        const char* what;
        std::vector<std::string> words;
        // Expected sprite position, which is the anchor (10, 20) plus the pair read: 5 and 6 give
        // 15 and 26. A number that is missing or unreadable adds 0, so that axis stays at the
        // anchor.
        float x;
        float y;
    };
    const Case cases[] = {
        {"placement relative to the current anchor", {"actor", "position", "5", "6", "end"}, 15, 26},
        {"unknown words one at a time", {"actor", "colour", "position", "1", "2", "flag", "end"}, 11, 22},
        {"a missing number reads 0 and the list ends the reading", {"actor", "position", "7"}, 17, 20},
        {"a word that is not a number reads 0", {"actor", "position", "x", "3", "end"}, 10, 23},
        {"an empty list", {}, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reader = std::make_shared<GSActor>();
        reader->SetPosition(TVec3(10, 20, 0));
        WordList words = Words(c.words);
        reader->Load(words);
        EXPECT_TRUE(words.empty());
        EXPECT_EQ(reader->GetSpriteX(), c.x);
        EXPECT_EQ(reader->GetSpriteY(), c.y);
    }
}

TEST_F(GSActorTest, DrawingOrderAcrossOrientationsFloorPositionsDepthsAndPlaces)
{
    struct Case {
        const char* what;
        PlacedActor a;
        PlacedActor b;
        // The expected answer of DrawsBefore(a, b). The actors are listed as orientation, floor
        // position, depth and sprite offset.
        bool before;
    };
    // A floor coordinate of -1 counts as not placed, so the comparison falls through to the
    // depths.
    const TVec2 off(-1, -1);
    Case cases[] = {
        {"tall against flat: floor x first, whatever the depths", {1, {3, 5}, 100, {0, 0}},
            {0, {4, 1}, 0, {0, 0}}, true},
        {"tall against flat, the other way", {0, {4, 1}, 0, {0, 0}}, {1, {3, 5}, 100, {0, 0}}, false},
        {"an unplaced floor x leaves it to the depths", {1, off, 100, {0, 0}}, {0, {4, 1}, 0, {0, 0}}, false},
        {"wide against flat: floor y", {2, {9, 1}, 100, {0, 0}}, {0, {0, 2}, 0, {0, 0}}, true},
        {"equal orientations: depth", {1, {9, 9}, 1, {0, 0}}, {1, {0, 0}, 2, {0, 0}}, true},
        {"equal depths: the sprite's y", {0, off, 5, {0, 30}}, {0, off, 5, {50, 20}}, false},
        {"equal depths and y: the sprite's x", {0, off, 5, {10, 20}}, {0, off, 5, {50, 20}}, true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The actors live inside the array, so the shared_ptr gets a deleter that does nothing.
        // The default one would delete memory that was not allocated with new.
        const std::shared_ptr<GSActor> a(&c.a, [](GSActor*) {});
        const std::shared_ptr<GSActor> b(&c.b, [](GSActor*) {});
        EXPECT_EQ(GSActor::DrawsBefore(a, b), c.before);
    }
    // With a null on either side the answer is false, so neither order claims to come first.
    EXPECT_FALSE(GSActor::DrawsBefore(actor, nullptr));
    EXPECT_FALSE(GSActor::DrawsBefore(nullptr, actor));
}

TEST_F(GSActorTest, TheDepthFollowsTheSpriteUntilSomethingElsePlacesIt)
{
    actor->SetSpriteOffset(TVec2(0, 40));
    EXPECT_EQ(actor->GetDepth(), 40.0f);
    actor->SetPosition(TVec3(0, 10, 0));
    // Moving the anchor does not invalidate the placement.
    EXPECT_EQ(actor->GetDepth(), 40.0f);
    // This replaces the vertical offset instead of adding to it, and it makes the depth follow the
    // sprite again: anchor 10 plus 5 gives 15, and the earlier 40 no longer counts.
    actor->OffsetSpriteY(5);
    EXPECT_EQ(actor->GetDepth(), 15.0f);
}

TEST_F(GSActorTest, TheOutlineIsFetchedOnceAManagerAndATextureExistAndAgainAfterAReset)
{
    const auto picture = std::make_shared<PixelTexture>(4, 4, "art/stool.png");
    actor->Update(0.02f);
    EXPECT_TRUE(actor->IsOutlineDirty());
    actor->GetSprite()->SetTexture(picture);
    actor->Update(0.02f);
    EXPECT_TRUE(actor->IsOutlineDirty()); // no texture-trick manager yet

    // Constructing the manager is enough for actors to find it; it is not handed to them. It has
    // to outlive the updates below.
    TexTrickManager tricks;
    actor->Update(0.02f);
    EXPECT_FALSE(actor->IsOutlineDirty());
    const std::shared_ptr<TTexture> first = actor->GetOutline();
    ASSERT_NE(first, nullptr);
    // The outline picture is larger than its source, 10 wide for a picture of 4.
    EXPECT_EQ(first->GetWidth(), 10u);

    // Running the reset tasks only marks the outline as stale. The replacement is fetched by the
    // next Update.
    platform->GetDeviceResetTaskList()->Run(0);
    EXPECT_TRUE(actor->IsOutlineDirty());
    actor->Update(0.02f);
    EXPECT_FALSE(actor->IsOutlineDirty());
    // The old outline is still held by first, so its address cannot be reused and a different
    // pointer really means a new texture.
    EXPECT_NE(actor->GetOutline(), first);
}

// Whether any vertex the device drew holds the packed colour.
bool DrewColour(const TRecordingDevice& device, uint32_t colour)
{
    for (const TRecordingDevice::TDraw& draw : device.GetDraws()) {
        // The scan goes by four-byte words, so it needs no knowledge of the vertex layout.
        // Coordinates are unlikely to match by accident: read as floats, the yellow used below is
        // not a number and the blue is about -1.7e38.
        for (std::size_t at = 0; at + 4 <= draw.vertices.size(); at += 4) {
            uint32_t word = 0;
            std::memcpy(&word, draw.vertices.data() + at, 4);
            if (word == colour) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(GSActorTest, TheOutlineShowsYellowWhileHoveredElseInItsColourAndOnlyWithTheHighlightOption)
{
    EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
    actor->GetSprite()->SetTexture(std::make_shared<PixelTexture>(4, 4, "art/stool.png"));
    TexTrickManager tricks;
    actor->Update(0.02f);
    ASSERT_NE(actor->GetOutline(), nullptr);

    // Packed with alpha in the top byte, then red, green and blue, so an opaque TColor(0, 0, 1, 1)
    // becomes 0xFF0000FF.
    const uint32_t yellow = 0xFFFFFF00u;
    const uint32_t blue = 0xFF0000FFu;
    // The record is cleared first, so the checks after a call see that one frame. A failed ASSERT
    // in here leaves the lambda, not the test.
    auto draw = [&]() {
        device.ClearRecord();
        TRenderer& renderer = *TRenderer::GetInstance();
        ASSERT_TRUE(renderer.BeginDraw());
        ASSERT_TRUE(renderer.Begin2d());
        actor->Draw(TDrawSpec(TVec2(0, 0), 1, 1, 0));
        renderer.End2d();
        renderer.EndDraw(false);
    };
    draw();
    EXPECT_TRUE(device.GetDraws().empty()); // not hovered, no outline colour: the sprite only

    actor->SetHovered(true);
    draw();
    EXPECT_TRUE(DrewColour(device, yellow));
    // The option is static and so shared by all actors. It is switched back on right after the
    // frame, before the check, so that later drawing is not affected.
    GSActor::SetHighlightShown(false);
    draw();
    GSActor::SetHighlightShown(true);
    EXPECT_TRUE(device.GetDraws().empty());

    actor->SetHovered(false);
    actor->SetOutlineColour(TColor(0, 0, 1, 1));
    draw();
    EXPECT_TRUE(DrewColour(device, blue));
    EXPECT_FALSE(DrewColour(device, yellow));
}

} // namespace
