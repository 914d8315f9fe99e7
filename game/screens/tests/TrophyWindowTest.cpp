/*
 * Tests the trophy cabinet: its layout, how a stored state becomes an icon, a skin and texts,
 * which model stands on the stage and how it turns, and how the dialog opens and closes. The
 * fixture registers plain pictures under the names the window asks for, so a test tells what is
 * shown by reading a texture's name back. Tests write states into the player's record first, build
 * the window from it, then drive it by clicks and a fake clock. The last test follows the same
 * icons into the trophy pop-up.
 */
#include "game/screens/progress/TrophyWindow.h"

#include "core/foundation/TVgList.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/model/TModelImpl.h"
#include "core/model/TModelInstance.h"
#include "core/ui/TModalWindow.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/screens/ScreenWindowClasses.h"
#include "game/screens/progress/TrophyAssets.h"
#include "game/shop/tests/ShopFixture.h"

#include <climits>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// A null texture becomes "(none)", so a missing picture fails as a text mismatch and not as a
// crash.
std::string FileOf(const std::shared_ptr<TTexture>& texture)
{
    return texture != nullptr ? texture->GetFileName().c_str() : "(none)";
}

// Supplies the strings and pictures and owns the one window under test. Trophies count from 0
// here, while files and string labels count from 1: trophy 23 belongs to icon_24.png and
// trophy_label_24.
class TrophyWindowTest : public ShopTest::ShopFixture {
protected:
    TrophyWindowTest()
    {
        AddStrings({{"medals", "Trophies"}, {"ok", "OK"}, {"locked", "Locked"}, {"bronze", "Bronze"},
            {"silver", "Silver"}, {"gold", "Gold"}, {"trophy_label_1", "Sharp Memory"},
            {"trophy_description_1", "Repeat twelve."}, {"trophy_label_24", "Burrito Boss"},
            {"trophy_description_24", "Wrap fifty."}});
        // Every picture of the cabinet, found by its name.
        std::vector<std::string> pictures = {"trophies/lock.png", "trophies/trophy_button_up.png",
            "trophies/trophy_button_hover.png", "trophies/trophy_button_down.png", "buttons/buttonup.png",
            "buttons/buttonrollover.png", "buttons/buttondown.png"};
        // The skins say "gold" where the icon folder below says "golden".
        for (const char* skin : {"locked", "bronze", "silver", "gold"}) {
            pictures.push_back(std::string("trophies/textures/") + skin + ".png");
        }
        for (const char* medal : {"bronze", "silver", "golden"}) {
            for (int number = 1; number <= TrophyWindow::kTrophyCount; ++number) {
                pictures.push_back(
                    std::string("trophies/") + medal + "/icon_" + std::to_string(number) + ".png");
            }
        }
        for (const std::string& name : pictures) {
            auto picture = std::make_shared<PixelTexture>(64, 64, name.c_str());
            picture->pixels.assign(picture->pixels.size(), 0xFFFFFFFFu);
            m_assets.RegisterAsset(name.c_str(), picture, false);
            m_pictures.push_back(picture);
        }
        Game();
    }

    // The destructor body runs before the members and the base fixture go, so the window does not
    // outlive what it was built on.
    ~TrophyWindowTest() override { cabinet.reset(); }

    void AllTrophies(int state)
    {
        for (int trophy = 0; trophy < TrophyWindow::kTrophyCount; ++trophy) {
            Record().Trophies[std::size_t(trophy)] = state;
        }
    }

    TrophyWindow& Cabinet()
    {
        // Without this the new window would be constructed while the old one is still alive, as
        // the assignment frees the old one only after make_unique returns. References from an
        // earlier call dangle from here on.
        cabinet.reset();
        cabinet = std::make_unique<TrophyWindow>();
        return *cabinet;
    }

    // One tick of the cabinet, the given milliseconds after the last on the fake clock.
    void Tick(std::uint32_t milliseconds)
    {
        data->now += milliseconds;
        cabinet->Animate();
    }

    // Lists the trophies in ascending order, so comparing with {6} checks both that 6 is shown and
    // that no other is.
    std::vector<int> ActiveModels() const
    {
        std::vector<int> active;
        for (int trophy = 0; trophy < TrophyWindow::kTrophyCount; ++trophy) {
            if (cabinet->GetRecord(trophy).model->IsActive()) {
                active.push_back(trophy);
            }
        }
        return active;
    }

    TAssetManager m_assets;
    // The manager holds its assets weakly.
    std::vector<std::shared_ptr<TTexture>> m_pictures;
    // Null until Cabinet() is called; Tick and ActiveModels use it unchecked.
    std::unique_ptr<TrophyWindow> cabinet;
};

TEST_F(TrophyWindowTest, TheButtonsFormAUAroundTheStage)
{
    // Places are 72 pixels apart. Trophies 0 to 4 and 5 to 9 run down two columns at the left, 10
    // to 13 along the bottom, 14 to 18 and 19 to 23 down two columns at the right. Trophy 22 is
    // the fourth of its column: 185 + 3 * 72 = 401.
    const struct {
        int trophy;
        float x, y;
    } cases[] = {{0, 135, 185}, {1, 135, 257}, {4, 135, 473}, {5, 207, 185}, {9, 207, 473}, {10, 279, 473},
        {11, 351, 473}, {12, 423, 473}, {13, 495, 473}, {14, 567, 185}, {18, 567, 473}, {19, 639, 185},
        {22, 639, 401}, {23, 639, 473}};
    TrophyWindow& window = Cabinet();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trophy);
        EXPECT_EQ(TrophyWindow::GridPosition(c.trophy), TVec2(c.x, c.y));
        EXPECT_EQ(window.GetRecord(c.trophy).button->GetSpritePosition(), TVec2(c.x, c.y));
        EXPECT_EQ(window.GetRecord(c.trophy).icon->GetSpritePosition(), TVec2(c.x, c.y));
    }
    // No two trophies share a place.
    for (int a = 0; a < TrophyWindow::kTrophyCount; ++a) {
        for (int b = a + 1; b < TrophyWindow::kTrophyCount; ++b) {
            EXPECT_NE(TrophyWindow::GridPosition(a), TrophyWindow::GridPosition(b)) << a << " and " << b;
        }
    }
}

TEST_F(TrophyWindowTest, EachStateShowsItsIconSkinMedalAndDescription)
{
    // States 1, 2 and 3 are bronze, silver and gold; the others tried here show as locked. INT_MIN
    // is the extreme where arithmetic such as state - 1 would overflow.
    const struct {
        int state;
        const char* iconOfFirst;
        const char* iconOfLast;
        const char* skin;
        const char* medal;
        TColor colour;
        const char* outline;
        bool won;
    } cases[] = {
        {4, "trophies/lock.png", "trophies/lock.png", "trophies/textures/locked.png", "Locked",
            TColor(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f), "000000", false},
        {0, "trophies/lock.png", "trophies/lock.png", "trophies/textures/locked.png", "Locked",
            TColor(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f), "000000", false},
        {1, "trophies/bronze/icon_1.png", "trophies/bronze/icon_24.png", "trophies/textures/bronze.png",
            "Bronze", TColor(215 / 255.0f, 180 / 255.0f, 150 / 255.0f, 1.0f), "BA7314", true},
        {2, "trophies/silver/icon_1.png", "trophies/silver/icon_24.png", "trophies/textures/silver.png",
            "Silver", TColor(200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f), "787878", true},
        {3, "trophies/golden/icon_1.png", "trophies/golden/icon_24.png", "trophies/textures/gold.png", "Gold",
            TColor(255 / 255.0f, 219 / 255.0f, 192 / 255.0f, 1.0f), "8F7B48", true},
        // Only a damaged saved game holds these; they show as locked.
        {-1, "trophies/lock.png", "trophies/lock.png", "trophies/textures/locked.png", "Locked",
            TColor(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f), "000000", false},
        {7, "trophies/lock.png", "trophies/lock.png", "trophies/textures/locked.png", "Locked",
            TColor(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f), "000000", false},
        {INT_MIN, "trophies/lock.png", "trophies/lock.png", "trophies/textures/locked.png", "Locked",
            TColor(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f), "000000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        AllTrophies(c.state);
        TrophyWindow& window = Cabinet();
        for (int trophy : {0, 23}) {
            const TrophyRecord& record = window.GetRecord(trophy);
            EXPECT_EQ(
                FileOf(record.icon->GetSprite()->GetTexture()), trophy == 0 ? c.iconOfFirst : c.iconOfLast);
            EXPECT_EQ(FileOf(record.model->skin), c.skin);
            EXPECT_EQ(record.medalText->GetText(), TString(c.medal));
            const TColor colour = record.medalText->GetColor();
            EXPECT_FLOAT_EQ(colour.r, c.colour.r);
            EXPECT_FLOAT_EQ(colour.g, c.colour.g);
            EXPECT_FLOAT_EQ(colour.b, c.colour.b);
            // The markup is built explicitly before it is read, as nothing is drawn in this test.
            record.medalText->BuildMarkup();
            // The result must be 0, so the outline tag has to open the markup; a tag further in,
            // or none, fails.
            EXPECT_EQ(std::string(record.medalText->GetOutlineMarkup().c_str())
                          .find(std::string("<outline color='") + c.outline + "' size=1>"),
                0u)
                << record.medalText->GetOutlineMarkup().c_str();
            EXPECT_EQ(record.descriptionText->IsVisible(), c.won);
        }
        EXPECT_EQ(window.GetRecord(0).nameText->GetText(), TString("Sharp Memory"));
        EXPECT_EQ(window.GetRecord(23).descriptionText->GetText(), TString("Wrap fifty."));
        // The first trophy shows on the stage when it is won.
        EXPECT_EQ(ActiveModels(), c.won ? std::vector<int>{0} : std::vector<int>());
        // The pop-up's icon of an award in the state is the cabinet's.
        EXPECT_EQ(FileOf(GetTrophyIconPath(c.state, 23)), c.iconOfLast);
    }
}

TEST_F(TrophyWindowTest, ANewPlayerSeesTwentyFourLocksAndNoModel)
{
    TrophyWindow& window = Cabinet();
    EXPECT_EQ(window.GetSelected(), 0);
    EXPECT_EQ(window.GetLastPointer().x, -1);
    EXPECT_EQ(window.GetLastPointer().y, -1);
    EXPECT_EQ(window.GetTitle()->GetText(), TString("Trophies"));
    EXPECT_EQ(window.GetOkButton()->GetLabel(), TString("OK"));
    for (int trophy = 0; trophy < TrophyWindow::kTrophyCount; ++trophy) {
        SCOPED_TRACE(trophy);
        const TrophyRecord& record = window.GetRecord(trophy);
        EXPECT_EQ(FileOf(record.icon->GetSprite()->GetTexture()), "trophies/lock.png");
        EXPECT_EQ(record.medalText->GetText(), TString("Locked"));
        EXPECT_FALSE(record.descriptionText->IsVisible());
        // Every model waits on the stage, turned upright and at its size.
        EXPECT_EQ(record.model->GetDrawPosition(), TVec3(390.0f, 280.0f, 100.0f));
        // This is a quarter turn in radians about the x axis; the spin uses the y axis.
        EXPECT_FLOAT_EQ(record.model->GetRotation().x, 1.5707964f);
        EXPECT_EQ(record.model->GetScale(), TVec3(2500.0f, 2500.0f, 2500.0f));
    }
    // Trophy 0 is selected, but a locked trophy does not come onto the stage until it is clicked.
    EXPECT_EQ(ActiveModels(), std::vector<int>());
    EXPECT_EQ(window.GetDrawList().GetEntries().size(), 24u);
}

TEST_F(TrophyWindowTest, EachTrophyTakesTheModelOfItsNumber)
{
    // Model files count from 1, so model_3 belongs to trophy 2. It is the only model this test
    // adds, so in the loop below trophy 2 alone may have an instance.
    const auto model
        = std::make_shared<TModelImpl>("trophy 3", TVgLinkList<TModel::TModelMeshData>(), TMat4());
    Game().GetGameAssets().AddAsset("trophies/models/model_3.dae<MaxScene>", model, true);
    EXPECT_NE(CreateTrophyModel(2), nullptr);
    EXPECT_EQ(CreateTrophyModel(-1), nullptr);
    EXPECT_EQ(CreateTrophyModel(24), nullptr);
    TrophyWindow& window = Cabinet();
    for (int trophy = 0; trophy < TrophyWindow::kTrophyCount; ++trophy) {
        // Each record has its model object even when no model was found; only the instance inside
        // is null then.
        EXPECT_EQ(window.GetRecord(trophy).model->GetModelInstance() != nullptr, trophy == 2) << trophy;
    }
}

TEST_F(TrophyWindowTest, TheSelectedModelTurnsOnAcrossSelectionsAndWrapsAtAFullTurn)
{
    Record().Trophies[0] = 2;
    TrophyWindow& window = Cabinet();
    EXPECT_EQ(FileOf(window.GetRecord(0).model->skin), "trophies/textures/silver.png");
    // The first tick counts 20 ms, later ones what passed, at most 50 ms.
    Tick(0);
    Tick(40);
    Tick(500);
    // The spin is one radian a second: 20 ms, 40 ms and 50 ms, the last cut down from 500, make
    // 110 ms and so 0.11 rad.
    EXPECT_NEAR(window.GetSpinAngle(), 0.11f, 1e-5f);
    EXPECT_FLOAT_EQ(window.GetRecord(0).model->GetRotation().y, window.GetSpinAngle());
    EXPECT_FLOAT_EQ(window.GetRecord(0).model->GetRotation().x, 1.5707964f);

    // A locked trophy is shown too, in the locked skin, and takes the angle at once.
    window.RunClick(window.GetRecord(6).button);
    EXPECT_EQ(window.GetSelected(), 6);
    EXPECT_EQ(ActiveModels(), std::vector<int>{6});
    EXPECT_FLOAT_EQ(window.GetRecord(6).model->GetRotation().y, 0.11f);
    EXPECT_EQ(FileOf(window.GetRecord(6).model->skin), "trophies/textures/locked.png");
    EXPECT_FALSE(window.GetRecord(6).descriptionText->IsVisible());

    // 130 ticks of 50 ms after 0.11 rad: 6.61 rad, past a full turn.
    for (int tick = 0; tick < 130; ++tick) {
        Tick(50);
        // The angle may reach a full turn but not pass it. The 124th tick would make 0.11 + 6.2 =
        // 6.31, which wraps to about 0.027.
        ASSERT_GT(window.GetSpinAngle(), 0.0f);
        ASSERT_LE(window.GetSpinAngle(), TrophyWindow::kFullTurn);
    }
    EXPECT_NEAR(window.GetSpinAngle(), 6.61f - TrophyWindow::kFullTurn, 1e-3f);
    EXPECT_FLOAT_EQ(window.GetRecord(6).model->GetRotation().y, window.GetSpinAngle());
    // The trophy left behind keeps the angle it had.
    EXPECT_FLOAT_EQ(window.GetRecord(0).model->GetRotation().y, 0.11f);

    // Trophy 0 gives up its old 0.11 and takes the shared angle, now about 0.327.
    window.RunClick(window.GetRecord(0).button);
    EXPECT_EQ(ActiveModels(), std::vector<int>{0});
    EXPECT_FLOAT_EQ(window.GetRecord(0).model->GetRotation().y, window.GetSpinAngle());
}

TEST_F(TrophyWindowTest, AClickSelectsOnlyThroughATrophysButton)
{
    Record().Trophies[9] = 3;
    TrophyWindow& window = Cabinet();
    window.RunClick(window.GetRecord(9).button);
    EXPECT_EQ(window.GetSelected(), 9);
    EXPECT_EQ(ActiveModels(), std::vector<int>{9});
    EXPECT_TRUE(window.GetRecord(9).descriptionText->IsVisible());

    // The stage and the texts hold nothing clickable; an icon is no button.
    for (const TPoint& away : {TPoint(390, 280), TPoint(390, 365), TPoint(390, 405)}) {
        window.OnMouseMove(away);
        window.OnMouseDown(away);
        window.OnMouseUp(away);
        EXPECT_EQ(window.GetLastPointer().x, away.x);
        EXPECT_EQ(window.GetLastPointer().y, away.y);
    }
    // This icon sits at the same place as trophy 4's button, but selection goes by the object
    // passed, not by its position.
    window.RunClick(window.GetRecord(4).icon);
    window.RunClick(nullptr);
    EXPECT_EQ(window.GetSelected(), 9);
    EXPECT_EQ(ActiveModels(), std::vector<int>{9});
}

TEST_F(TrophyWindowTest, TheScriptOpensTheCabinetAndOkClosesIt)
{
    std::ifstream file(VG_GAME_SOURCE_ASSETS "/scripts/trophywindow.lua");
    std::stringstream text;
    text << file.rdbuf();
    // A file that cannot be opened gives empty text, so a wrong path stops the test here and not
    // later as a missing window.
    ASSERT_FALSE(text.str().empty());
    AddFile("scripts/trophywindow.lua", text.str());
    for (const GameWindowClass& windowClass : GetScreenWindowClasses()) {
        manager->RegisterWindowFactory(windowClass.name, windowClass.factory);
    }
    TWindowScript& lua = *static_cast<TWindowScript*>(manager->GetScript());
    // The chunk returns a function that opens the dialog instead of opening it directly; the modal
    // must be up once this call is back.
    ASSERT_EQ(lua.DoLuaString("return function() DoModal('scripts/trophywindow.lua') end", -1, 0), 0);
    TModalWindow* top = manager->GetTopModal();
    ASSERT_NE(top, nullptr);
    TrophyWindow* window = nullptr;
    for (auto it = top->GetChildren().Begin(); it != top->GetChildren().End(); ++it) {
        if ((*it)->IsKindOf(&TrophyWindow::ClassId)) {
            window = static_cast<TrophyWindow*>(*it);
        }
    }
    ASSERT_NE(window, nullptr);

    // Neither a trophy's button nor a null click may close the dialog.
    window->RunClick(window->GetRecord(3).button);
    window->RunClick(nullptr);
    EXPECT_EQ(manager->GetTopModal(), top);
    window->RunClick(window->GetOkButton());
    // Closing needs messages and deferred destroys to be processed, so both are run several times.
    // The window may be gone afterwards: top is only compared as an address, and window is not
    // used again.
    for (int round = 0; round < 4; ++round) {
        manager->ProcessMessages();
        manager->ProcessDeferredDestroys();
    }
    EXPECT_NE(manager->GetTopModal(), top);
}

TEST_F(TrophyWindowTest, ThePopUpShowsTheIconOfEachAwardOnceTheScreensAreRegistered)
{
    // Called for its effect, with the result dropped: the pop-up is expected to find the icons
    // after this.
    GetScreenWindowClasses();
    TrophyShow* popup = &Game().GetTrophyPopup();
    const struct {
        int trophy, state;
        const char* icon;
    } awards[] = {{2, 3, "trophies/golden/icon_3.png"}, {23, 1, "trophies/bronze/icon_24.png"},
        {5, 7, "trophies/lock.png"}};
    for (const auto& award : awards) {
        popup->QueueTrophy(award.trophy, award.state);
        // Steps a whole phase at a time until the pop-up is idle. The update after the loop adds
        // no time, and the icon is read only after it.
        while (!popup->IsIdle()) {
            popup->Update(TrophyShow::kPhaseSeconds);
        }
        popup->Update(0.0f);
        EXPECT_EQ(FileOf(popup->GetIcon()->GetSprite()->GetTexture()), award.icon) << award.trophy;
    }
}

} // namespace
