/*
 * Checks the GameMode1_5 menu from construction to closing: which entries a level unlocks, how
 * they are placed and drawn, what clicks, messages and keys do, and how finished minigames change
 * money and counts. The fixture serves labels, script and pictures, and the pictures write their
 * draws into one shared log, so drawing order can be compared as text. Some tests build the menu
 * on the stack; those that need a dialog around it open it through its Lua script. The level must
 * be in the game record before the menu is built, because the entries are fixed by then.
 */
#include "game/minigames/menu/GameMode1_5.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/assets/TAssetManager.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/GSActor.h"
#include "game/minigames/kit/MinigameLaunch.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// An opaque picture that notes each draw in a shared list as "label@x,y" (the draw's
// translation).
class LoggedPicture final : public PixelTexture {
public:
    // The log is kept by reference, so it has to outlive every draw of the picture.
    LoggedPicture(const char* fileName, const char* label, int width, int height, std::vector<std::string>& log)
        : PixelTexture(width, height, fileName), m_label(label), m_log(log)
    {
        std::fill(pixels.begin(), pixels.end(), 0xFFFFFFFFu);
    }

    // Only notes the draw and does not forward to the base class. The third row of the matrix
    // holds the translation; it is rounded to whole pixels, so 64.6 is logged as 65.
    void DrawSprite(const TDrawSpec& spec) override
    {
        m_log.push_back(m_label + "@" + std::to_string(int(std::lround(spec.transform.m[2].x))) + "," +
                        std::to_string(int(std::lround(spec.transform.m[2].y))));
    }

private:
    std::string m_label;
    // One vector for all pictures: this is what preserves the order of draws between different
    // pictures.
    std::vector<std::string>& m_log;
};

// An actor that notes the texts handed to it.
class ListeningActor final : public GSActor {
public:
    // An empty text is stored as well, so a message without words can be told from no message at
    // all.
    void HandleMessage(TString message) override { heard.emplace_back(message.c_str()); }
    std::vector<std::string> heard;
};

// A place as "x,y", for comparisons that print well.
std::string Where(const TPoint& point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

// %g drops trailing zeros, so a float 65.0 prints as "65". It keeps six significant digits;
// smaller differences do not show in a comparison.
std::string Where(const TVec2& point)
{
    return TString::Format("%g,%g", double(point.x), double(point.y)).c_str();
}

// The place of entry i: two columns of four.
const TVec2 kEntryPlaces[] = {{65, 120}, {65, 255}, {65, 390}, {65, 525}, {735, 120}, {735, 255}, {735, 390},
    {735, 525}};

// Gives each test a game with 500 in money, the menu's script, and pictures for all eight entries,
// so that any level can be played without further setup.
class GameMode1_5Test : public MinigameTest::MinigameFixture {
protected:
    GameMode1_5Test()
    {
        AddStrings({{"menu", "Menu"}, {"play_minigame", "Play"}, {"minigame_story_title", "Arcade"},
            {"minigame_story_info", "Pick a game"}, {"score_label", "Scores"}, {"minigame_story_win", "Wins:"},
            {"minigame_story_losses", "Losses:"}, {"minigame_2_title", "Kittens"},
            {"minigame_2_desc", "Catch the balls"}});
        // The real script is served, so the tests that open the menu in a dialog also cover the
        // script. EXPECT_FALSE reports an unreadable file by itself, before the later failures it
        // would cause.
        const std::string script = MinigameTest::ReadSourceAsset("scripts/gamemode1.5.lua");
        EXPECT_FALSE(script.empty());
        AddFile("scripts/gamemode1.5.lua", script);
        Serve("minigames/minigame_story_bg.png", "bg", 800, 600);
        Serve("minigames/minigame_option_bottom.png", "bottom", 120, 120);
        Serve("minigames/minigame_option_top.png", "top", 100, 100);
        for (int n = 1; n <= 8; ++n) {
            const std::string number = std::to_string(n);
            Serve("minigames/minigame_" + number + "_thumb.png", "thumb" + number, 80, 60);
            Serve("minigames/minigame_" + number + "_screenshot.png", "shot" + number, 300, 200);
        }
        // The buttons in place of the fixture's, so that their draws are noted too.
        Serve("buttons/buttonup.png", "button", 100, 30);
        // The starting amount behind the sums further down, such as 600 after a win of 100.
        Record().Money_Available = 500;
    }

    // Registers a logging picture under the asset name the menu asks for. The label is the short
    // name that appears in the log, so expected lists stay readable. The fixture holds a reference
    // too, which keeps the picture alive for the whole test.
    void Serve(const std::string& name, const std::string& label, int width, int height)
    {
        auto picture = std::make_shared<LoggedPicture>(name.c_str(), label.c_str(), width, height, drawn);
        GetAssetManager()->RegisterAsset(name.c_str(), picture, false);
        m_served.push_back(picture);
    }

    // Call it before building the menu: the tests read the unlocked entries right after
    // construction.
    void PlayLevel(int level)
    {
        Record().Current_Level = level;
        Record().IsReplay = false;
    }

    // The menu opened by its script in the dialog "gamemode1_5".
    GameMode1_5* Open()
    {
        // The dialog owns the menu, so the returned pointer is good only until that dialog closes.
        // The null check here does not stop the test; callers assert on the result before using
        // it.
        OpenScript("scripts/gamemode1.5.lua");
        GameMode1_5* menu = TopWindow<GameMode1_5>("gamemode1_5", "minigamemenu");
        EXPECT_NE(menu, nullptr);
        // The cast picks the menu's MinigameMenuHost part, so that both sides of the comparison
        // have the same pointer type.
        EXPECT_EQ(MinigameMenuHost::GetCurrent(), static_cast<MinigameMenuHost*>(menu));
        return menu;
    }

    // A click on one piece of an entry with the entry's other pieces out of the way.
    void ClickPiece(GameMode1_5& menu, int entry, int piece)
    {
        // The three pieces of an entry overlap: the two frames share one centre and the thumbnail
        // sits 10 higher. Leaving only the wanted piece active makes sure that the click lands on
        // it and not on a neighbour. An entry that is not unlocked makes at() throw.
        const auto& pieces = menu.GetOptions().at(std::size_t(entry)).mSprites;
        for (const std::shared_ptr<MouseObject>& other : pieces) {
            other->SetActive(other == pieces[std::size_t(piece)]);
            other->SetHitThreshold(0);
        }
        const TVec2 at = pieces[std::size_t(piece)]->GetSpritePosition();
        Click(menu, TPoint(int(at.x), int(at.y)));
        // All pieces come back for later clicks and draws; the hit threshold stays 0 from here on.
        for (const std::shared_ptr<MouseObject>& other : pieces) {
            other->SetActive(true);
        }
    }

    // Can be called without a selection too, which is how the tests show that Play then does
    // nothing.
    void ClickPlay(GameMode1_5& menu) { Click(menu, ClickableAt(menu.GetPlayButton(), 400, 495)); }

    // What one draw of the menu drew, in order.
    std::vector<std::string> DrawnBy(GameMode1_5& menu)
    {
        // Emptied first, so that the result holds this draw alone and none from earlier frames.
        drawn.clear();
        DrawIn2dFrame([&menu] { menu.Draw(); });
        return drawn;
    }

    // The saved game as the next start reads it.
    void Reload()
    {
        // The reset comes before the load, so that a value changed only in memory does not pass
        // for a saved one.
        Game().ResetGameState();
        Game().LoadSettings();
    }

    // Declared before m_served and thus destroyed after it, because the pictures hold a reference
    // to this vector.
    std::vector<std::string> drawn;

private:
    std::vector<std::shared_ptr<LoggedPicture>> m_served;
};

// The counts fit one new entry every four levels, starting at 3: entry i (from 0) appears at level
// 3 + 4 * i. Level 19 therefore shows five entries, 30 still shows seven and 31 the eighth. Levels
// below 3 show none, and beyond 31 the count stays at eight, up to INT_MAX.
TEST_F(GameMode1_5Test, ThePlayLevelUnlocksItsEntriesInTwoColumns)
{
    const struct {
        int level;
        int entries;
    } cases[] = {{INT_MIN, 0}, {-1, 0}, {2, 0}, {3, 1}, {6, 1}, {7, 2}, {19, 5}, {30, 7}, {31, 8}, {47, 8},
        {INT_MAX, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        PlayLevel(c.level);
        GameMode1_5 menu;
        // Fatal on purpose: the loop below indexes the options without a bounds check.
        ASSERT_EQ(int(menu.GetOptions().size()), c.entries);
        // The menu and play buttons, then three pieces per entry.
        EXPECT_EQ(menu.GetMouseObjects().GetCount(), 2 + 3 * c.entries);
        for (int i = 0; i < c.entries; ++i) {
            SCOPED_TRACE(i);
            const MinigameOption& option = menu.GetOptions()[std::size_t(i)];
            const TVec2 place = kEntryPlaces[i];
            const std::string number = std::to_string(i + 1);
            // A null file marks the thumbnail, whose name depends on the entry's number and is put
            // together in the loop.
            const struct {
                const char* file;
                TVec2 at;
            } pieces[] = {{"minigames/minigame_option_bottom.png", place},
                {nullptr, TVec2(place.x, place.y - 10.0f)}, {"minigames/minigame_option_top.png", place}};
            for (int k = 0; k < 3; ++k) {
                const std::shared_ptr<MouseObject>& piece = option.mSprites[std::size_t(k)];
                const std::string file = pieces[k].file != nullptr ? pieces[k].file
                                                                   : "minigames/minigame_" + number + "_thumb.png";
                EXPECT_EQ(piece->GetSprite()->GetTexture()->GetFileName(), TString(file.c_str())) << k;
                EXPECT_EQ(Where(piece->GetSpritePosition()), Where(pieces[k].at)) << k;
                // FindName gives an empty string for an object that is not registered. The pieces
                // must be registered in order to receive clicks.
                EXPECT_NE(menu.GetMouseObjects().FindName(piece.get()), TString("")) << k;
            }
            // The small title hangs 1 left of and 38 below the entry's centre: the entry at 65,255
            // has it at 64,293.
            EXPECT_EQ(Where(option.mTitle->GetAnchor()), Where(TPoint(int(place.x) - 1, int(place.y) + 38)));
            // Large title, description and screenshot have the same place for every entry, as only
            // the selected entry shows them.
            EXPECT_EQ(Where(option.mDetailTitle->GetAnchor()), Where(TPoint(400, 465)));
            EXPECT_EQ(Where(option.mDescription->GetAnchor()), Where(TPoint(400, 555)));
            EXPECT_EQ(Where(option.mScreenshot->GetSpritePosition()), Where(TVec2(400, 330)));
            EXPECT_EQ(option.mScreenshot->GetSprite()->GetTexture()->GetFileName(),
                TString(("minigames/minigame_" + number + "_screenshot.png").c_str()));
            // Unlike the three pieces, the screenshot is not in the registry, so it takes no
            // clicks.
            EXPECT_EQ(menu.GetMouseObjects().FindName(option.mScreenshot.get()), TString(""));
            EXPECT_EQ(option.mSpare, nullptr);
            EXPECT_EQ(option.mCommand, GetMinigameLaunchCommand(i));
        }
        // -1 stands for no selection; a new menu does not preselect its first entry.
        EXPECT_EQ(menu.GetSelected(), -1);
    }
}

TEST_F(GameMode1_5Test, TheTextsHaveTheirLabelsPlacesAndLooks)
{
    // Level 7 unlocks two entries: the second has its labels, the first has none and serves for
    // the missing-label check.
    PlayLevel(7);
    GameMode1_5 menu;
    const MinigameOption& kittens = menu.GetOptions().at(1);
    const struct {
        const char* name;
        std::shared_ptr<TextPackage> text;
        const char* content;
        TPoint anchor;
        // Plain numbers in the order of the initialisers: vertical alignment, horizontal
        // alignment, width, font size. Swapping two of them still compiles, so keep the rows in
        // this order.
        int vertical, horizontal, width, size;
        int red, green, blue;
        unsigned int outline;
    } cases[] = {
        {"title", menu.GetTitleText(), "Arcade", {400, 50}, 1, 1, 750, 40, 210, 231, 236, 2},
        {"hint", menu.GetInfoText(), "Pick a game", {400, 555}, 1, 1, 425, 18, 0, 0, 0, 0},
        {"score heading", menu.GetScoreText(), "Scores", {595, 95}, 2, 1, 500, 24, 4, 86, 109, 2},
        {"wins", menu.GetWinsText(), "Wins: 0", {595, 115}, 2, 1, 300, 18, 4, 86, 109, 0},
        {"losses", menu.GetLossesText(), "Losses: 0", {595, 130}, 2, 1, 300, 18, 4, 86, 109, 0},
        {"small title", kittens.mTitle, "Kittens", {64, 293}, 1, 1, 90, 13, 222, 217, 237, 0},
        {"large title", kittens.mDetailTitle, "Kittens", {400, 465}, 1, 1, 500, 30, 4, 86, 109, 2},
        {"description", kittens.mDescription, "Catch the balls", {400, 555}, 1, 1, 425, 17, 4, 86, 109, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops here on a missing text, since the lines below dereference it.
        ASSERT_NE(c.text, nullptr);
        EXPECT_EQ(c.text->GetText(), TString(c.content));
        EXPECT_EQ(c.text->GetFont(), TString("fonts/advert.mvec"));
        EXPECT_EQ(Where(c.text->GetAnchor()), Where(c.anchor));
        EXPECT_EQ(c.text->GetVerticalAlignment(), c.vertical);
        EXPECT_EQ(c.text->GetHorizontalAlignment(), c.horizontal);
        EXPECT_EQ(c.text->GetWidth(), c.width);
        EXPECT_EQ(c.text->GetSize(), c.size);
        const TColor colour = c.text->GetColor();
        // Colour parts are stored from 0 to 1. Scaled by 255 they may be off by half a step, so
        // 210 accepts 209.5 to 210.5 and float rounding does no harm.
        EXPECT_NEAR(colour.r * 255.0f, float(c.red), 0.5f);
        EXPECT_NEAR(colour.g * 255.0f, float(c.green), 0.5f);
        EXPECT_NEAR(colour.b * 255.0f, float(c.blue), 0.5f);
        EXPECT_EQ(c.text->GetOutlineWidth(), c.outline);
    }
    // A missing label shows as such instead of failing.
    EXPECT_EQ(menu.GetOptions().at(0).mTitle->GetText(), TString("???minigame_1_title???"));

    const struct {
        const char* name;
        std::shared_ptr<SpriteButton> button;
        const char* label;
        TVec2 at;
        int red, green, blue;
    } buttons[] = {
        {"menu", menu.GetMenuButton(), "Menu", {734, 18}, 210, 231, 236},
        {"play", menu.GetPlayButton(), "Play", {400, 495}, 255, 255, 255},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        const std::shared_ptr<TextPackage>& label = b.button->GetLabelPackage();
        EXPECT_EQ(label->GetText(), TString(b.label));
        EXPECT_EQ(label->GetFont(), TString("fonts/advert.mvec"));
        EXPECT_NEAR(label->GetColor().r * 255.0f, float(b.red), 0.5f);
        EXPECT_NEAR(label->GetColor().g * 255.0f, float(b.green), 0.5f);
        EXPECT_NEAR(label->GetColor().b * 255.0f, float(b.blue), 0.5f);
        EXPECT_EQ(label->GetOutlineWidth(), 1u);
        EXPECT_EQ(Where(b.button->GetSpritePosition()), Where(b.at));
        // Registered even while hidden.
        EXPECT_NE(menu.GetMouseObjects().FindName(b.button.get()), TString(""));
    }
}

TEST_F(GameMode1_5Test, OpeningStartsTheLevelAfreshShowsTheBackdropAndPlaysTrackFive)
{
    // A value other than 0, so that the check after construction proves the menu reset it.
    Record().LevelStartMode = 2;
    // The helper can fail fatally, but that would only leave the helper. The macro ends this test
    // as well.
    ASSERT_NO_FATAL_FAILURE(PlayStartMenuMusicFirst());
    GameMode1_5 menu;
    EXPECT_EQ(Record().LevelStartMode, 0);
    EXPECT_EQ(MinigameMenuHost::GetCurrent(), static_cast<MinigameMenuHost*>(&menu));
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kMinigameMenu), static_cast<LiveScreen*>(&menu));
    const std::shared_ptr<TSprite>& background = menu.GetBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetTexture()->GetFileName(), TString("minigames/minigame_story_bg.png"));
    // The middle of the 800 by 600 picture: sprites are placed by their centre.
    EXPECT_EQ(background->GetSpec().transform.m[2].x, 400.0f);
    EXPECT_EQ(background->GetSpec().transform.m[2].y, 300.0f);
    ASSERT_NE(MusicManager::GetInstance(), nullptr);
    EXPECT_EQ(MusicManager::GetInstance()->GetMode(), GameMode1_5::kMusicMode);
    EXPECT_FALSE(menu.GetDebugPanel().IsVisible());
}

TEST_F(GameMode1_5Test, AnyPieceOfAnEntrySelectsItAndAClickElsewhereKeepsTheSelection)
{
    PlayLevel(19);
    // The play button's case clicks Play while the third entry is selected, which runs that
    // entry's command. The recording notes the script in the Lua global "opened".
    RecordDoModal();
    GameMode1_5 menu;
    const struct {
        const char* name;
        // Entries from 0 are clicked on the given piece. -1 means an empty spot and -2 the play
        // button; the piece is ignored for both.
        int entry, piece;
        // One menu serves all cases, so the order matters: "nowhere" expects 2 because the case
        // before it selected the third entry.
        int selected;
    } cases[] = {
        {"the fifth entry's thumbnail", 4, 1, 4},
        {"the first entry's lower frame", 0, 0, 0},
        {"the third entry's upper frame", 2, 2, 2},
        {"nowhere", -1, 0, 2},
        {"the play button's place", -2, 0, 2},
        {"the second entry's thumbnail", 1, 1, 1},
    };
    for (const auto& c : cases) {
        if (c.entry >= 0) {
            ClickPiece(menu, c.entry, c.piece);
        } else if (c.entry == -1) {
            // Free ground: the columns, 120 wide around x 65 and 735, are far away, and the
            // screenshot, 200 high around y 330, begins at 230.
            Click(menu, TPoint(400, 200));
        } else {
            ClickPlay(menu);
        }
        EXPECT_EQ(menu.GetSelected(), c.selected) << c.name;
    }
}

TEST_F(GameMode1_5Test, TheSelectedEntryShowsItsScreenshotAndThePlayButtonInDrawOrder)
{
    PlayLevel(7);
    GameMode1_5 menu;
    // Within an entry the lower frame comes first, then the thumbnail, then the upper frame over
    // it. Texts do not appear in these lists, because only the served pictures write to the log.
    const std::vector<std::string> entries = {"bottom@65,120", "thumb1@65,110", "top@65,120", "bottom@65,255",
        "thumb2@65,245", "top@65,255"};
    std::vector<std::string> expected = {"bg@400,300"};
    expected.insert(expected.end(), entries.begin(), entries.end());
    // Both buttons use the same picture, so their position tells them apart: 734,18 is the menu
    // button and 400,495 the play button, which is not drawn without a selection.
    expected.push_back("button@734,18");
    EXPECT_EQ(DrawnBy(menu), expected);

    ClickPiece(menu, 1, 0);
    ASSERT_EQ(menu.GetSelected(), 1);
    expected = {"bg@400,300"};
    expected.insert(expected.end(), entries.begin(), entries.end());
    // The screenshot follows all entries and precedes the buttons. The entries themselves are
    // drawn as before, selected or not.
    expected.insert(expected.end(), {"shot2@400,330", "button@734,18", "button@400,495"});
    EXPECT_EQ(DrawnBy(menu), expected);

    ClickPiece(menu, 0, 1);
    const std::vector<std::string> first = DrawnBy(menu);
    // Counting shows that the new screenshot replaces the old one instead of being added to it.
    EXPECT_EQ(std::count(first.begin(), first.end(), "shot1@400,330"), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), "shot2@400,330"), 0);
}

TEST_F(GameMode1_5Test, PlayRunsTheSelectedEntrysCommandAndNothingWithoutASelection)
{
    const struct {
        int level;
        int entry;
        // The recorder ends each script name with a newline, so an exact match also proves that
        // only one script was opened.
        const char* opened;
    } cases[] = {
        {2, -1, ""},
        {19, -1, ""},
        {19, 4, "scripts/whack_a_mouse.lua\n"},
        {47, 7, "scripts/cat_n_sneak.lua\n"},
        {7, 1, "scripts/hpc.lua\n"},
    };
    RecordDoModal();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        PlayLevel(c.level);
        // Cleared for each case; otherwise the name from the case before would still be there.
        Run("opened = ''");
        GameMode1_5 menu;
        if (c.entry >= 0) {
            ClickPiece(menu, c.entry, 1);
        }
        ClickPlay(menu);
        EXPECT_EQ(GlobalText("opened"), c.opened);
    }
}

TEST_F(GameMode1_5Test, AWinAddsTheCashAndSavesALossOnlyCounts)
{
    // Stores the starting record, so that there is a saved game before the first result comes in.
    Game().SaveSettings();
    GameMode1_5 menu;
    // The expected values are running totals for one menu. A win of 100 takes 500 to 600, losses
    // leave 600 whatever their cash, 600 - 5000 stops at 0, and the next win of 40 gives 40.
    const struct {
        bool won;
        int cash;
        int wins, losses;
        int money;
    } steps[] = {
        {true, 100, 1, 0, 600},
        {false, 250, 1, 1, 600},
        {false, -900, 1, 2, 600},
        {true, 0, 2, 2, 600},
        // Never below 0.
        {true, -5000, 3, 2, 0},
        {true, 40, 4, 2, 40},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step);
        // A change the game has not saved: only a save by the menu keeps it.
        Record().Current_Level = 10 + step;
        menu.OnMinigameFinished(s.won, s.cash);
        EXPECT_EQ(menu.GetWins(), s.wins);
        EXPECT_EQ(menu.GetLosses(), s.losses);
        EXPECT_EQ(Record().Money_Available, s.money);
        EXPECT_EQ(menu.GetWinsText()->GetText(), TString::Format("Wins: %d", s.wins));
        EXPECT_EQ(menu.GetLossesText()->GetText(), TString::Format("Losses: %d", s.losses));
        // Reloading replaces the record but not the menu, whose counts go on. The next step starts
        // from the saved money.
        Reload();
        EXPECT_EQ(Record().Money_Available, s.money);
        // The level tells whether this step was saved, as each step sets a different one. After
        // the win of step 0 the reload gives 10; the loss of step 1 sets 11, but the reload gives
        // 10 again.
        EXPECT_EQ(Record().Current_Level == 10 + step, s.won);
        ++step;
    }
}

TEST_F(GameMode1_5Test, AGamePlayedFromTheMenuReportsThereAndClosesBackToIt)
{
    // Level 3 unlocks just the first entry, the one played here.
    PlayLevel(3);
    Game().SaveSettings();
    GameMode1_5* menu = Open();
    ASSERT_NE(menu, nullptr);
    ClickPiece(*menu, 0, 1);
    for (const bool win : {true, false, true}) {
        SCOPED_TRACE(win);
        ClickPlay(*menu);
        ScriptedMinigame* minigame = TopWindow<ScriptedMinigame>("cat_slots", "scripted");
        ASSERT_NE(minigame, nullptr);
        // No platform: no skip.
        EXPECT_FALSE(minigame->GetSkipButton()->IsActive());
        // The scripted minigame has its win button at x 300 and its lose button at x 500, both at
        // y 300.
        Click(*minigame, ClickableAt(win ? minigame->GetWinButton() : minigame->GetLoseButton(), win ? 300 : 500, 300));
        // The result is confirmed first, then the minigame gets a tick and the dialogs settle.
        // After that the menu is expected on top again, and the minigame pointer is no longer
        // used.
        ClickOk(*minigame);
        Tick(*minigame);
        Settle();
        EXPECT_EQ(TopWindow<GameMode1_5>("gamemode1_5", "minigamemenu"), menu);
        // The selection survives the game, which is why the loop can click Play again without
        // selecting the entry anew.
        EXPECT_EQ(menu->GetSelected(), 0);
    }
    EXPECT_EQ(menu->GetWins(), 2);
    EXPECT_EQ(menu->GetLosses(), 1);
    // Two of the three games are won, and the lost one pays nothing.
    EXPECT_EQ(Record().Money_Available, 500 + 2 * ScriptedMinigame::kCash);
    Reload();
    EXPECT_EQ(Record().Money_Available, 500 + 2 * ScriptedMinigame::kCash);
    // The menu writes no level record.
    EXPECT_EQ(Game().GetLevelData(3), LevelData{});
}

// Only a message whose first word is exactly "quit" closes the menu: "quit the arcade" does,
// "quitting" and "talk quit" do not.
TEST_F(GameMode1_5Test, QuitAndTheMenuButtonCloseTheMenuAndReopeningCountsAfresh)
{
    PlayLevel(19);
    const struct {
        const char* message;
        bool closes;
    } cases[] = {
        {"", false},
        {"quitting", false},
        {"talk quit", false},
        {"play", false},
        {"quit", true},
        {"quit the arcade", true},
        {nullptr, true}, // the menu button
    };
    for (const auto& c : cases) {
        // A null message stands for the menu button and needs a name of its own, because the trace
        // cannot print a null string.
        const char* name = c.message != nullptr ? c.message : "menu button";
        SCOPED_TRACE(name);
        GameMode1_5* menu = Open();
        ASSERT_NE(menu, nullptr);
        // The round before left one win and one loss behind, so zeros here show that the counts
        // belong to the menu and not to the saved game.
        EXPECT_EQ(menu->GetWins() + menu->GetLosses(), 0);
        EXPECT_EQ(menu->GetWinsText()->GetText(), TString("Wins: 0"));
        EXPECT_EQ(LiveScreens::FirstToQuit(), static_cast<LiveScreen*>(menu));
        menu->OnMinigameFinished(true, 10);
        menu->OnMinigameFinished(false, 0);
        if (c.message != nullptr) {
            // Sent through the script's global function, so the path from Lua to the menu is
            // covered too.
            Run(std::string("OnGameMessage('") + c.message + "')");
        } else {
            Click(*menu, ClickableAt(menu->GetMenuButton(), 734, 18));
        }
        // The check comes after settling, when a closing dialog is gone. From here on the menu
        // pointer may dangle and is not used.
        Settle();
        EXPECT_EQ(TopNamed("gamemode1_5") == nullptr, c.closes);
        if (c.closes) {
            EXPECT_EQ(MinigameMenuHost::GetCurrent(), nullptr);
            EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kMinigameMenu), nullptr);
            // Once the menu is closed, the script call has to fail with an error code instead of
            // reaching a destroyed menu.
            EXPECT_NE(Lua().DoLuaString("OnGameMessage('quit')", -1, 0), 0);
        }
        // Closes the menus that the message left open, so that each round starts with an empty
        // queue.
        CloseAllDialogs();
        EXPECT_TRUE(Queue().empty());
    }
}

// A message is split into the word "talk", a registered name and the remaining text. Extra spaces
// before the text are dropped, and "talk cat" alone delivers an empty text. A plain MouseObject,
// an unknown name, a missing name and other first words are ignored, so three of the eight
// messages arrive.
TEST_F(GameMode1_5Test, TalkReachesOnlyARegisteredActor)
{
    GameMode1_5 menu;
    auto actor = std::make_shared<ListeningActor>();
    menu.GetMouseObjects().Add("cat", 0, actor);
    menu.GetMouseObjects().Add("box", 0, std::make_shared<MouseObject>());
    for (const char* message : {"talk cat sit down please", "talk  cat   wave", "talk box hello", "talk nobody hi",
             "talk", "talking cat hi", "say cat hi", "talk cat"}) {
        menu.OnGameMessage(message);
    }
    EXPECT_EQ(actor->heard, (std::vector<std::string>{"sit down please", "wave", ""}));
}

TEST_F(GameMode1_5Test, ThePauseKeyPausesWithoutTheMusicAndEveryKeyIsTaken)
{
    GameMode1_5 menu;
    RecordDoModal();
    MusicManager::GetInstance()->SetPaused(false);
    // Set by hand, so that the last check can see the pause clear it.
    Game().GetFrameClock().started = true;
    // An ordinary letter, the debug panel's key, zero and a value beyond a byte: all are reported
    // as handled, yet none opens a script or the debug panel.
    for (const int key : {int('a'), int(DebugPanel::kToggleKey), 0, 300}) {
        EXPECT_TRUE(menu.OnPauseKey(key)) << key;
    }
    EXPECT_EQ(GlobalText("opened"), "");
    EXPECT_FALSE(menu.GetDebugPanel().IsVisible());
    EXPECT_TRUE(menu.OnPauseKey(MinigameFrame::kPauseKey));
    EXPECT_EQ(GlobalText("opened"), "scripts/pause.lua\n");
    // The music was set to unpaused above and has to stay so, although the pause script was
    // opened.
    EXPECT_FALSE(MusicManager::GetInstance()->IsPaused());
    EXPECT_FALSE(Game().GetFrameClock().started);
}

} // namespace
