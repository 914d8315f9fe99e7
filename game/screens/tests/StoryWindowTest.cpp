// The comic page viewer: its buttons, paging over page files, the texts popping up by time
// or on a press, the shared transition that opens and closes it, and its draw order.
#include "game/screens/story/StoryWindow.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowScript.h"
#include "game/framework/effects/ScreenTransition.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/story/ComicScript.h"
#include "game/shop/tests/ShopFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

constexpr int kTickMs = 20;
const TPoint kNowhere(400, 100);
// The centres of the two arrows on the screen.
const TPoint kBackArrow(50, 575);
const TPoint kNextArrow(750, 575);

// A page of one text per show-time word ("-" for none), labelled a, b, c, d in turn.
std::string PageOfShowTimes(const std::vector<std::string>& showTimes)
{
    static const char* const kLabels[] = {"a", "b", "c", "d"};
    std::string page = "ComicScript TextList";
    for (std::size_t i = 0; i < showTimes.size(); ++i) {
        page += std::string(" Text Label ") + kLabels[i % 4] + " Possition " + std::to_string(150 + 150 * i) + " 200";
        page += showTimes[i] == "-" ? std::string() : " Show_Time " + showTimes[i];
        page += " EndText";
    }
    return page + " EndTextList end";
}

class StoryWindowTest : public ShopTest::ShopFixture {
protected:
    StoryWindowTest()
    {
        AddStrings({{"back", "Back"}, {"next", "Next"}, {"a", "Alpha"}, {"b", "Bravo"}, {"c", "Charlie"},
            {"d", "Delta"}});
        assets.ReleaseFinishedLoads();
        // The arrows' hit test renders into a probe texture.
        EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
        Picture("backgrounds/background2", 800, 600);
        Picture("pics/second", 800, 600);
        for (const char* name : {"buttons/arrowleft_up.png", "buttons/arrowleft_over.png", "buttons/arrowleft_down.png"}) {
            Picture(name, 64, 48);
        }
        Picture(ComicScript::kBubblePicture, 128, 96);
        Picture(ComicScript::kWideBubblePicture, 256, 96);
        Picture(ComicScript::kPointerPicture, 48, 48);
        manager->RegisterWindowFactory("ComicViewerForTest", &StoryWindow::ClassId);
        AddFile("scripts/comicviewer.lua",
            "MakeDialog { name = 'comicviewer', ComicViewerForTest { name = 'viewer', x = 0, y = 0, w = 800, h = 600 } }");
    }

    ~StoryWindowTest() override { ScreenTransition::SetCurrent(nullptr); }

    void Picture(const char* name, int width, int height)
    {
        std::shared_ptr<TTexture> picture = TTexture::CreateBlank(width, height, true, 0);
        ASSERT_NE(picture, nullptr);
        assets.RegisterAsset(name, picture, false);
        pictures.push_back(picture);
    }

    // The viewer inside a dialog of its own, on the comic "comic/page" with count pages,
    // page 0 requested.
    StoryWindow* Open(unsigned int count)
    {
        TWindowScript& lua = *static_cast<TWindowScript*>(manager->GetScript());
        EXPECT_EQ(lua.DoLuaString("return function() DoModal('scripts/comicviewer.lua') end", -1, 0), 0);
        TModalWindow* top = manager->GetTopModal();
        EXPECT_TRUE(top != nullptr && top->GetName() == TString("comicviewer"));
        StoryWindow* viewer = top != nullptr ? KindCast<StoryWindow>(top->FindChild("viewer", -1)) : nullptr;
        EXPECT_NE(viewer, nullptr);
        if (viewer != nullptr) {
            viewer->SetPagePrefix("comic/page");
            viewer->SetPageCount(count);
            viewer->RequestPage(0);
        }
        return viewer;
    }

    bool DialogOpen()
    {
        manager->ProcessMessages();
        manager->ProcessDeferredDestroys();
        TModalWindow* top = manager->GetTopModal();
        return top != nullptr && top->GetName() == TString("comicviewer");
    }

    void Page(unsigned int index, const std::string& text) { AddFile("comic/page" + std::to_string(index) + ".cms", text); }

    void Tick(StoryWindow& viewer, int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i) {
            data->now += kTickMs;
            viewer.Animate();
        }
    }

    // A press and release away from the arrows.
    static void Press(StoryWindow& viewer)
    {
        viewer.OnMouseMove(kNowhere);
        viewer.OnMouseDown(kNowhere);
        viewer.OnMouseUp(kNowhere);
    }

    static void DrawFrame(StoryWindow& viewer)
    {
        TRenderer& renderer = *TRenderer::GetInstance();
        ASSERT_TRUE(renderer.BeginDraw());
        viewer.Draw();
        renderer.EndDraw(true);
    }

    static void Click(StoryWindow& viewer, const TPoint& at)
    {
        viewer.OnMouseMove(at);
        viewer.OnMouseDown(at);
        viewer.OnMouseUp(at);
    }

    static std::vector<std::string> Texts(const StoryWindow& viewer)
    {
        std::vector<std::string> texts;
        for (const auto& text : viewer.GetPage().texts) {
            texts.emplace_back(text->GetText().c_str());
        }
        return texts;
    }

    TAssetManager assets;
    // The asset manager holds its pictures weakly.
    std::vector<std::shared_ptr<TTexture>> pictures;
};

TEST_F(StoryWindowTest, ANewViewerShowsOnlyTheNextArrowAndReadsNothingUntilAPageIsRequested)
{
    Page(0, PageOfShowTimes({"-"}));
    StoryWindow viewer;
    EXPECT_EQ(viewer.GetPanelPosition(), TVec2(400, 300));
    EXPECT_EQ(viewer.GetPagePrefix(), TString(""));
    EXPECT_EQ(viewer.GetPageIndex(), 0u);
    EXPECT_EQ(viewer.GetPageCount(), 1u);
    const SpriteButton& back = *viewer.GetBackButton();
    const SpriteButton& next = *viewer.GetNextButton();
    EXPECT_FALSE(back.IsActive());
    EXPECT_TRUE(next.IsActive());
    EXPECT_EQ(back.GetLabel(), TString("Back"));
    EXPECT_EQ(next.GetLabel(), TString("Next"));
    EXPECT_EQ(back.GetSpritePosition(), TVec2(-350, 275));
    EXPECT_EQ(next.GetSpritePosition(), TVec2(350, 275));
    EXPECT_EQ(back.GetSprite()->GetSpec().flags & TDrawSpec::kFlipHorizontal, 0u);
    EXPECT_NE(next.GetSprite()->GetSpec().flags & TDrawSpec::kFlipHorizontal, 0u);
    // The default prefix names page 0 "0.cms", which is not there; nor was a page asked for.
    Tick(viewer, 5);
    EXPECT_EQ(viewer.GetPage().GetTextCount(), 0u);
    EXPECT_FALSE(viewer.IsPageRequested());
    viewer.SetPagePrefix("comic/page");
    EXPECT_EQ(viewer.GetPageFileName(), TString("comic/page0.cms"));
    viewer.RequestPage(0);
    Tick(viewer);
    EXPECT_EQ(Texts(viewer), std::vector<std::string>{"Alpha"});
    EXPECT_FALSE(viewer.IsPageRequested());
}

TEST_F(StoryWindowTest, PagingReadsEachPageOnceAndAMissingPageIsLookedForAgainEveryTick)
{
    Page(0, PageOfShowTimes({"-"}));
    Page(1, "ComicScript Image pics/second " + PageOfShowTimes({"-", "-"}).substr(12));
    StoryWindow* viewer = Open(4);
    ASSERT_NE(viewer, nullptr);
    Tick(*viewer);
    EXPECT_EQ(Texts(*viewer), std::vector<std::string>{"Alpha"});
    viewer->PreviousPage();
    EXPECT_FALSE(viewer->IsPageRequested());

    viewer->NextPage();
    EXPECT_EQ(viewer->GetPageIndex(), 1u);
    Tick(*viewer);
    EXPECT_EQ(Texts(*viewer), (std::vector<std::string>{"Alpha", "Bravo"}));
    EXPECT_TRUE(viewer->GetBackButton()->IsActive());
    const std::shared_ptr<TTexture> secondPicture = viewer->GetPanel()->GetTexture();

    // Page 2 is not there yet: page 1 stays, back stays shown, the request stays.
    viewer->NextPage();
    Tick(*viewer, 3);
    EXPECT_EQ(viewer->GetPageIndex(), 2u);
    EXPECT_TRUE(viewer->IsPageRequested());
    EXPECT_EQ(Texts(*viewer), (std::vector<std::string>{"Alpha", "Bravo"}));
    EXPECT_TRUE(viewer->GetBackButton()->IsActive());
    Page(2, PageOfShowTimes({"-", "-", "-"}));
    Tick(*viewer);
    EXPECT_FALSE(viewer->IsPageRequested());
    EXPECT_EQ(Texts(*viewer), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    // A page without a picture keeps the one before it.
    EXPECT_EQ(viewer->GetPanel()->GetTexture(), secondPicture);

    viewer->PreviousPage();
    viewer->PreviousPage();
    Tick(*viewer);
    EXPECT_EQ(viewer->GetPageIndex(), 0u);
    EXPECT_EQ(Texts(*viewer), std::vector<std::string>{"Alpha"});
    EXPECT_FALSE(viewer->GetBackButton()->IsActive());
    EXPECT_FALSE(viewer->IsClosing());
}

TEST_F(StoryWindowTest, ClicksOnTheArrowsTurnThePagesButNotWhileTheTransitionRunsThoughTheHoverFollows)
{
    ScreenTransition transition;
    ScreenTransition::SetCurrent(&transition);
    for (unsigned int page = 0; page < 3; ++page) {
        Page(page, PageOfShowTimes(std::vector<std::string>(page + 1, "-")));
    }
    StoryWindow* viewer = Open(3);
    ASSERT_NE(viewer, nullptr);
    // The recording device draws no pixels for the alpha test: a threshold of 0 makes the
    // arrows' boxes count. A frame drawn places them, as the game draws between inputs.
    viewer->GetBackButton()->SetHitThreshold(0);
    viewer->GetNextButton()->SetHitThreshold(0);
    Tick(*viewer);
    DrawFrame(*viewer);
    // Under the opening uncover a click on next turns nothing, but the arrow is hovered.
    Click(*viewer, kNextArrow);
    EXPECT_EQ(viewer->GetMouseObjects().GetHovered(), viewer->GetNextButton());
    EXPECT_EQ(viewer->GetPageIndex(), 0u);
    viewer->OnMouseMove(kNowhere);
    EXPECT_EQ(viewer->GetMouseObjects().GetHovered(), nullptr);
    Tick(*viewer, 80);
    ASSERT_TRUE(transition.IsFinished());

    // The back arrow is hidden on page 0: a click there does nothing.
    Click(*viewer, kBackArrow);
    EXPECT_EQ(viewer->GetPageIndex(), 0u);
    Click(*viewer, kNextArrow);
    Tick(*viewer);
    DrawFrame(*viewer);
    EXPECT_EQ(viewer->GetPageIndex(), 1u);
    EXPECT_EQ(viewer->GetPage().GetTextCount(), 2u);
    Click(*viewer, kNextArrow);
    Tick(*viewer);
    DrawFrame(*viewer);
    EXPECT_EQ(viewer->GetPage().GetTextCount(), 3u);
    Click(*viewer, kBackArrow);
    Tick(*viewer);
    EXPECT_EQ(viewer->GetPageIndex(), 1u);
    EXPECT_EQ(viewer->GetPage().GetTextCount(), 2u);
    // A press on next and a release elsewhere turns nothing.
    viewer->OnMouseMove(kNextArrow);
    viewer->OnMouseDown(kNextArrow);
    viewer->OnMouseUp(kNowhere);
    EXPECT_EQ(viewer->GetPageIndex(), 1u);
    EXPECT_FALSE(viewer->IsClosing());
}

TEST_F(StoryWindowTest, WithoutASharedTransitionTheFirstNextOfTheDefaultCountClosesAtTheNextTick)
{
    Page(0, PageOfShowTimes({"-"}));
    StoryWindow* viewer = Open(1);
    ASSERT_NE(viewer, nullptr);
    Tick(*viewer);
    viewer->NextPage();
    EXPECT_TRUE(viewer->IsClosing());
    EXPECT_EQ(viewer->GetPageIndex(), 1u);
    EXPECT_TRUE(viewer->IsPageRequested());
    // Another next at the page count changes nothing.
    viewer->NextPage();
    EXPECT_EQ(viewer->GetPageIndex(), 1u);
    EXPECT_TRUE(DialogOpen());
    Tick(*viewer);
    EXPECT_FALSE(DialogOpen());
}

TEST_F(StoryWindowTest, TheLastNextCoversForOneAndAHalfSecondsUncoversForOneAndThenCloses)
{
    ScreenTransition transition;
    ScreenTransition::SetCurrent(&transition);
    Page(0, PageOfShowTimes({"9"}));
    Page(1, PageOfShowTimes({"-", "-"}));
    Page(2, PageOfShowTimes({"-", "-", "-"}));
    StoryWindow* viewer = Open(2);
    ASSERT_NE(viewer, nullptr);
    const int uncoverType = transition.GetUncoverType();
    Tick(*viewer);
    // The opening: the uncover of the pair last used, 1.5 s.
    EXPECT_EQ(transition.GetType(), uncoverType);
    EXPECT_FLOAT_EQ(transition.GetDuration(), 1.5f);
    // Presses and releases are ignored while it runs: the hidden text stays hidden.
    viewer->OnMouseDown(kNowhere);
    EXPECT_FALSE(viewer->IsMouseDown());
    EXPECT_EQ(viewer->GetPage().showTimes[0], 9u);
    Tick(*viewer, 75);
    EXPECT_TRUE(transition.IsFinished());
    viewer->OnMouseDown(kNowhere);
    EXPECT_TRUE(viewer->IsMouseDown());
    EXPECT_EQ(viewer->GetPage().showTimes[0], 0u);
    viewer->OnMouseUp(kNowhere);
    viewer->NextPage();
    Tick(*viewer);
    EXPECT_EQ(viewer->GetPageIndex(), 1u);
    EXPECT_FALSE(viewer->IsClosing());

    // Next on the last page: a random cover pair, the cover for 1.5 s, and page 2 (the page
    // count) requested and read under it.
    viewer->NextPage();
    EXPECT_TRUE(viewer->IsClosing());
    EXPECT_EQ(transition.GetType() % 2, 0);
    EXPECT_EQ(transition.GetUncoverType(), transition.GetCoverType() + 1);
    EXPECT_FLOAT_EQ(transition.GetDuration(), 1.5f);
    Tick(*viewer);
    EXPECT_EQ(viewer->GetPage().GetTextCount(), 3u);
    // Ignored under the cover.
    viewer->OnMouseDown(kNowhere);
    EXPECT_FALSE(viewer->IsMouseDown());
    int ticks = 1;
    int uncoverStart = 0;
    while (DialogOpen() && ticks < 500) {
        Tick(*viewer);
        ++ticks;
        if (uncoverStart == 0 && transition.GetType() == transition.GetCoverType() + 1) {
            uncoverStart = ticks;
            EXPECT_FLOAT_EQ(transition.GetDuration(), 1.0f);
        }
    }
    // 1.5 s and then 1.0 s of 20 ms ticks, give or take the ticks that end each.
    EXPECT_GE(uncoverStart, 75);
    EXPECT_LE(uncoverStart, 78);
    EXPECT_GE(ticks - uncoverStart, 49);
    EXPECT_LE(ticks - uncoverStart, 52);
}

TEST_F(StoryWindowTest, TextsPopUpAWholeSecondAfterTheirShowTimeAndAPressBringsEveryOneForward)
{
    const struct {
        const char* name;
        std::vector<std::string> showTimes;
        float pressAt;
        std::vector<float> growsAt;
    } cases[] = {
        {"by time", {"0", "2", "-"}, -1.0f, {1.0f, 3.0f, -1.0f}},
        {"a press early", {"0", "2", "-1"}, 0.3f, {1.0f, 1.0f, 1.0f}},
        {"a press late", {"5", "-1"}, 2.5f, {2.5f, 2.5f}},
        {"no press", {"-1"}, -1.0f, {-1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page(0, PageOfShowTimes(c.showTimes));
        StoryWindow viewer;
        viewer.SetPagePrefix("comic/page");
        viewer.RequestPage(0);
        Tick(viewer);
        const ComicPage& page = viewer.GetPage();
        ASSERT_EQ(page.GetTextCount(), c.showTimes.size());
        std::vector<float> grew(c.showTimes.size(), -1.0f);
        std::vector<float> shown(c.showTimes.size(), -1.0f);
        bool pressed = false;
        for (int tick = 0; tick < 250; ++tick) {
            const float time = viewer.GetPageTime();
            if (!pressed && c.pressAt >= 0.0f && time >= c.pressAt) {
                Press(viewer);
                pressed = true;
            }
            Tick(viewer);
            for (std::size_t i = 0; i < grew.size(); ++i) {
                if (grew[i] < 0.0f && page.bubbles[i]->GetScale().x > 0.0f) {
                    grew[i] = time;
                    EXPECT_TRUE(page.bubbles[i]->IsActive()) << i;
                    EXPECT_FALSE(page.pointers[i]->IsActive()) << i;
                }
                if (shown[i] < 0.0f && page.texts[i]->IsVisible()) {
                    shown[i] = time;
                }
            }
        }
        for (std::size_t i = 0; i < grew.size(); ++i) {
            SCOPED_TRACE(i);
            if (c.showTimes[i] == "-") {
                // Visible from the start; its bubble never grows, its pointer shows.
                EXPECT_EQ(grew[i], -1.0f);
                EXPECT_EQ(shown[i], 0.0f);
                EXPECT_TRUE(page.pointers[i]->IsActive());
                continue;
            }
            if (c.growsAt[i] < 0.0f) {
                EXPECT_EQ(shown[i], -1.0f);
                EXPECT_FALSE(page.bubbles[i]->IsActive());
                continue;
            }
            // The tick that passes the whole second (or, later, the press) starts the growth,
            // with one tick's slack for the sum of 20 ms steps; a quarter of a second later
            // the text shows.
            EXPECT_NEAR(grew[i], c.growsAt[i], 0.021f);
            EXPECT_NEAR(shown[i] - grew[i], 0.24f, 0.021f);
            EXPECT_EQ(page.bubbles[i]->GetScale(), page.bubbleSizes[i]);
            EXPECT_TRUE(page.pointers[i]->IsActive());
        }
    }
}

TEST_F(StoryWindowTest, EachTextsPointerAndBubbleAreDrawnUnderItAndOverTheTextsBefore)
{
    Page(0, "ComicScript TextList Text Label a Possition 200 150 Pointer_Angle Bottom Center EndText "
            "Text Label b Possition 600 450 Pointer_Angle Bottom Center EndText EndTextList end");
    StoryWindow viewer;
    viewer.SetPagePrefix("comic/page");
    viewer.RequestPage(0);
    Tick(viewer);
    // Both bubbles at full size, as if they had grown.
    for (std::size_t i = 0; i < 2; ++i) {
        viewer.GetPage().bubbles[i]->SetScale(viewer.GetPage().bubbleSizes[i]);
    }
    const std::vector<TSpriteVertex> drawn = DrawnIn2d([&] { viewer.Draw(); });
    // The first vertex of every quad whose centre lies on the point, in draw order.
    auto quadsCentredOn = [&](float x, float y) {
        std::vector<std::size_t> found;
        for (std::size_t at = 0; at + 6 <= drawn.size(); at += 6) {
            float left = drawn[at].x, right = left, top = drawn[at].y, bottom = top;
            for (std::size_t k = at; k < at + 6; ++k) {
                left = std::min(left, drawn[k].x);
                right = std::max(right, drawn[k].x);
                top = std::min(top, drawn[k].y);
                bottom = std::max(bottom, drawn[k].y);
            }
            if (std::fabs((left + right) / 2 - x) < 1.0f && std::fabs((top + bottom) / 2 - y) < 1.0f) {
                found.push_back(at);
            }
        }
        return found;
    };
    const auto panel = quadsCentredOn(400, 300);
    const auto firstBubble = quadsCentredOn(200, 150);
    const auto secondBubble = quadsCentredOn(600, 450);
    const MouseObject& firstPointer = *viewer.GetPage().pointers[0];
    const MouseObject& secondPointer = *viewer.GetPage().pointers[1];
    const auto firstTail = quadsCentredOn(firstPointer.GetSpriteX(), firstPointer.GetSpriteY());
    const auto secondTail = quadsCentredOn(secondPointer.GetSpriteX(), secondPointer.GetSpriteY());
    ASSERT_FALSE(panel.empty());
    ASSERT_EQ(firstBubble.size(), 1u);
    ASSERT_EQ(secondBubble.size(), 1u);
    ASSERT_EQ(firstTail.size(), 1u);
    ASSERT_EQ(secondTail.size(), 1u);
    EXPECT_EQ(panel.front(), 0u);
    // The next arrow; the back arrow is hidden on page 0.
    EXPECT_EQ(quadsCentredOn(750, 575).size(), 1u);
    EXPECT_TRUE(quadsCentredOn(50, 575).empty());
    EXPECT_LT(panel.front(), firstTail[0]);
    EXPECT_LT(firstTail[0], firstBubble[0]);
    EXPECT_LT(firstBubble[0], secondTail[0]);
    EXPECT_LT(secondTail[0], secondBubble[0]);
}

} // namespace
