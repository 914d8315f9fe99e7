/*
 * Tests the credits screen page by page: its texts, pictures and styles, the timer that turns the
 * pages, and the buttons that turn or close it. Tests of content and timing use a screen on the
 * stack and drive it with SetPage and AdvanceTime, so no real time passes. Tests of closing need a
 * modal dialog around the screen, which comes from OpenInDialog or from the real credits script.
 * The fixture supplies numbered strings, so an expected text such as "about 17" shows which key a
 * page used.
 */
#include "game/framework/dialogs/Credits.h"

#include "SpriteWidgetFixture.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/TWindowStyle.h"
#include "game/framework/entry/GameWindowClasses.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace Velt;

namespace {

// Prepares the button pictures and the string table before a test builds a screen. The strings are
// short and carry their key number, so that a wrong key shows up in the failure message.
class CreditsTest : public SpriteWidgetTest {
protected:
    CreditsTest()
    {
        Picture("buttons/buttonup.png", 120, 40);
        Picture("buttons/buttondown.png", 120, 40);
        Picture("buttons/buttonrollover.png", 120, 40);
        std::vector<std::pair<std::string, std::string>> rows
            = {{"credits", "Credits"}, {"next", "Next"}, {"done", "Done"}, {"quit", "Quit"}};
        // There are 18 pages but 20 keys, because the later pages use keys ahead of their own
        // number: page 18 shows description 20.
        for (int key = 1; key <= 20; ++key) {
            rows.emplace_back("credits_description_" + std::to_string(key), "about " + std::to_string(key));
            rows.emplace_back("credits_people_" + std::to_string(key), "people " + std::to_string(key));
        }
        for (int key = 1; key <= 3; ++key) {
            rows.emplace_back("credits_special_" + std::to_string(key), "special " + std::to_string(key));
        }
        AddStrings(rows);
    }

    // The screen inside a modal dialog on the stack, initialised as a script would.
    Credits* OpenInDialog()
    {
        // The dialog goes on the modal stack before the screen is added to it, and Init runs last,
        // when the screen already has its parent.
        dialog = new TModalWindow();
        manager->PushModal(dialog);
        auto* credits = new Credits();
        dialog->AddChild(credits, true);
        TWindowStyle style;
        credits->Init(style);
        return credits;
    }

    // The recording renderer cannot read a sprite's alpha, so the registry never hovers a
    // button here; the click goes straight to the screen's handling of the released object.
    static void ClickNext(Credits& credits) { credits.OnObjectClicked(credits.GetNextButton().get()); }

    static void ExpectAnchor(const std::shared_ptr<TextPackage>& text, const TPoint& anchor)
    {
        EXPECT_EQ(text->GetAnchor().x, anchor.x);
        EXPECT_EQ(text->GetAnchor().y, anchor.y);
    }

    static std::string Text(const std::shared_ptr<TextPackage>& text) { return text->GetText().c_str(); }

    // Set only by OpenInDialog; it stays null in tests that make their own screen or open it by
    // script.
    TModalWindow* dialog = nullptr;
};

TEST_F(CreditsTest, ScriptsCreateItAsCreditsWindow)
{
    RegisterGameWindowClasses(*manager);
    // Compares the registered creator itself, so no window has to be built.
    EXPECT_EQ(manager->GetScript()->FindCreator("CreditsWindow"), &Credits::ClassId);
}

TEST_F(CreditsTest, TheCreditsScriptOpensTheScreenAndQuitEndsTheScript)
{
    std::ifstream file(VG_GAME_SOURCE_ASSETS "/scripts/credits.lua");
    std::stringstream text;
    text << file.rdbuf();
    // A file that could not be opened leaves the stream empty, so a wrong asset path stops the
    // test here and not in a later, less clear check.
    ASSERT_FALSE(text.str().empty());
    AddFile("scripts/credits.lua", text.str());
    RegisterGameWindowClasses(*manager);
    TWindowScript& lua = *static_cast<TWindowScript*>(manager->GetScript());
    // The Lua chunk returns a function that opens the credits script as a modal window; the line
    // after DoModal is meant to run only once that window has closed.
    ASSERT_EQ(
        lua.DoLuaString("return function() DoModal('scripts/credits.lua') finished = true end", -1, 0), 0);
    TModalWindow* top = manager->GetTopModal();
    ASSERT_NE(top, nullptr);
    Credits* credits = KindCast<Credits>(top->FindChild("credits", -1));
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->GetPage(), 1);
    credits->OnObjectClicked(credits->GetQuitButton().get());
    // Closing takes several steps through messages and deferred destruction, so both queues are
    // run a few times. The count of four is only an upper bound for the test.
    for (int round = 0; round < 4; ++round) {
        manager->ProcessMessages();
        manager->ProcessDeferredDestroys();
    }
    // Only the pointer value is compared; top may be destroyed by now and must not be
    // dereferenced.
    EXPECT_NE(manager->GetTopModal(), top);
}

TEST_F(CreditsTest, EachPageShowsItsTextsAndPicture)
{
    Credits credits;
    // One expected page. An anchor beside a null text is not looked at, so those rows leave it
    // empty.
    struct Case {
        int page;
        const char* description; // null: hidden
        TPoint descriptionAnchor;
        const char* people; // null: hidden
        TPoint peopleAnchor;
        int peopleHorizontal;
        const char* picture;
        TVec2 picturePosition;
    };
    // Covers pages of different layout, not all 18. From page 15 on the listed pages show the key
    // two above their number: page 15 shows 17, page 17 shows 19 and page 18 shows 20.
    const Case cases[] = {
        {1, nullptr, {}, "people 1", {400, 465}, 1, "credits/ovk_logo.png", {400, 295}},
        {2, "about 2", {400, 225}, "people 2", {400, 290}, 0, "credits/bwcat_sit.png", {200, 375}},
        {11, "about 11", {100, 200}, "people 11", {700, 415}, 2, "credits/orvathel.png", {400, 300}},
        {14, "about 14", {400, 150}, "people 14", {400, 200}, 0, "credits/two_groomers.png", {400, 370}},
        {15, "about 17", {300, 400}, "people 17", {400, 435}, 1, "credits/persian_walk.png", {400, 265}},
        {17, "about 19", {400, 400}, "people 19", {400, 449}, 1, "credits/ovk_logo.png", {400, 250}},
        {18, "about 20", {400, 420}, nullptr, {}, 0, "credits/manx_sit.png", {400, 265}},
    };
    // All pictures are in place before the first page is shown, since SetPage is expected to find
    // its picture at once. Pages 1 and 17 share one, which is simply added twice.
    for (const Case& c : cases) {
        Picture(c.picture, 64, 64);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        credits.SetPage(c.page);
        EXPECT_EQ(credits.GetDescription()->IsVisible(), c.description != nullptr);
        if (c.description != nullptr) {
            EXPECT_EQ(Text(credits.GetDescription()), c.description);
            ExpectAnchor(credits.GetDescription(), c.descriptionAnchor);
        }
        EXPECT_EQ(credits.GetPeople()->IsVisible(), c.people != nullptr);
        if (c.people != nullptr) {
            EXPECT_EQ(Text(credits.GetPeople()), c.people);
            ExpectAnchor(credits.GetPeople(), c.peopleAnchor);
            EXPECT_EQ(credits.GetPeople()->GetHorizontalAlignment(), c.peopleHorizontal);
        }
        const std::shared_ptr<TTexture>& picture = credits.GetPicture()->GetSprite()->GetTexture();
        // Stops the test here, because the next line reads the file name through this pointer.
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(std::string(picture->GetFileName().c_str()), c.picture);
        EXPECT_FLOAT_EQ(credits.GetPicture()->GetSpriteX(), c.picturePosition.x);
        EXPECT_FLOAT_EQ(credits.GetPicture()->GetSpriteY(), c.picturePosition.y);
        for (int i = 0; i < 3; ++i) {
            // The three extra texts belong to a single page, so each other case also proves that
            // they were hidden again.
            EXPECT_EQ(credits.GetSpecial(i)->IsVisible(), c.page == Credits::kSpecialPage);
        }
        EXPECT_EQ(std::string(credits.GetNextButton()->GetLabel().c_str()), c.page == 18 ? "Done" : "Next");
    }
    // The loop ended on page 18, so this is also a jump backwards. Special texts are indexed from
    // 0 and their keys from 1: index 0 shows "special 1".
    credits.SetPage(14);
    EXPECT_EQ(Text(credits.GetSpecial(0)), "special 1");
    ExpectAnchor(credits.GetSpecial(2), TPoint(535, 435));
}

TEST_F(CreditsTest, ThePageResetUndoesTheStylesOfTheSpecialPages)
{
    Credits credits;
    // Only the red channel is compared; 210 and 10 are far enough apart to tell the two text
    // colours from each other.
    const float lightRed = 210.0f / 255.0f;
    const float darkRed = 10.0f / 255.0f;
    credits.SetPage(13);
    EXPECT_EQ(credits.GetPeople()->GetSize(), 34);
    credits.SetPage(14);
    EXPECT_EQ(credits.GetPeople()->GetSize(), 44);
    // These pages follow one another without a plain page between them, so a style that built up
    // from page to page would show here.
    for (int page : {15, 16, 17}) {
        SCOPED_TRACE(page);
        credits.SetPage(page);
        // The people block looks like the shrunken description.
        EXPECT_NEAR(credits.GetPeople()->GetColor().r, lightRed, 1e-3f);
        EXPECT_EQ(credits.GetPeople()->GetOutlineWidth(), 1u);
        EXPECT_EQ(credits.GetPeople()->GetSize(), credits.GetDescription()->GetSize());
        EXPECT_LT(credits.GetDescription()->GetSize(), 44);
    }
    // Here the description itself must be back at size 44 after the three pages that shrank it.
    credits.SetPage(18);
    EXPECT_EQ(credits.GetDescription()->GetSize(), 44);
    EXPECT_EQ(credits.GetDescription()->GetOutlineWidth(), 3u);
    // Goes straight from a styled page to a plain one: colour, outline and size of the people text
    // can be right only if SetPage resets them.
    credits.SetPage(2);
    EXPECT_NEAR(credits.GetPeople()->GetColor().r, darkRed, 1e-3f);
    EXPECT_EQ(credits.GetPeople()->GetOutlineWidth(), 0u);
    EXPECT_EQ(credits.GetPeople()->GetSize(), 44);
}

TEST_F(CreditsTest, PagesTurnEveryFiveSecondsAndWrapAfterTheLast)
{
    Credits credits;
    EXPECT_EQ(credits.GetPage(), 1);
    // 4.75 and 0.25 are exact in binary, so their sum is exactly 5 and the page turns on the
    // second step without a rounding error.
    credits.AdvanceTime(4.75f);
    EXPECT_EQ(credits.GetPage(), 1);
    credits.AdvanceTime(0.25f);
    EXPECT_EQ(credits.GetPage(), 2);
    EXPECT_FLOAT_EQ(credits.GetPageTimer(), 5.0f);
    // Starts at page 2, so the 16 steps end on page 18.
    for (int page = 3; page <= 18; ++page) {
        credits.AdvanceTime(5.0f);
    }
    EXPECT_EQ(credits.GetPage(), 18);
    credits.AdvanceTime(5.0f);
    EXPECT_EQ(credits.GetPage(), 1);
    // Page 1 has no description, so the wrap must also hide the one page 18 was showing.
    EXPECT_FALSE(credits.GetDescription()->IsVisible());

    // The window's tick uses clamped frame time: a long stall moves the timer 50 ms.
    credits.Animate();
    data->now += 10000;
    credits.Animate();
    // The first Animate takes 0.02 seconds off and the second, after a jump of 10000 ms, only
    // 0.05, which leaves 4.93.
    EXPECT_NEAR(credits.GetPageTimer(), 5.0f - 0.02f - 0.05f, 1e-4f);
}

TEST_F(CreditsTest, NextTurnsThePageAtOnceAndRestartsTheTimer)
{
    Credits* credits = OpenInDialog();
    credits->AdvanceTime(4.875f);
    ClickNext(*credits);
    EXPECT_EQ(credits->GetPage(), 2);
    EXPECT_FLOAT_EQ(credits->GetPageTimer(), 5.0f);
    // Without the restart only 0.125 seconds would be left and this step would turn to page 3;
    // staying on page 2 proves the full 5 seconds were set again.
    credits->AdvanceTime(4.875f);
    EXPECT_EQ(credits->GetPage(), 2);
    // A release over nothing, or over something that is no button, does nothing.
    credits->OnMouseUp(TPoint(50, 50));
    credits->OnObjectClicked(credits->GetPicture().get());
    EXPECT_EQ(credits->GetPage(), 2);
    EXPECT_FALSE(manager->IsPendingDestroy(dialog));
}

TEST_F(CreditsTest, DoneOnTheLastPageAndQuitCloseTheDialog)
{
    // Both ways out must end the same, so they share the checks below; each round opens a dialog
    // of its own.
    for (bool viaQuit : {false, true}) {
        SCOPED_TRACE(viaQuit ? "quit" : "done");
        Credits* credits = OpenInDialog();
        const int modals = manager->GetModalCount();
        if (viaQuit) {
            credits->OnObjectClicked(credits->GetQuitButton().get());
        } else {
            credits->SetPage(18);
            ClickNext(*credits);
            // Unlike the timer, the button does not wrap from the last page to page 1.
            EXPECT_EQ(credits->GetPage(), 18);
        }
        // The dialog leaves the modal stack at once but is destroyed later, so its pointer can
        // still be used for the next check.
        EXPECT_EQ(manager->GetModalCount(), modals - 1);
        EXPECT_TRUE(manager->IsPendingDestroy(dialog));
        // Destroys this round's dialog before the next one opens; credits and dialog must not be
        // used after it.
        manager->ProcessDeferredDestroys();
    }
}

} // namespace
