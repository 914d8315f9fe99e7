/*
 * Runs the upgrade shop window, from building the cards to charging for a purchase. The
 * constructor unlocks upgrades and loads images before it builds the cards, since the cards read
 * both. After that each Animate tick reads the scrollbar's step and the upgrade states and lets
 * ShowStep show, hide and place the cards, which Draw then paints. A click goes from OnMouseUp
 * through the tutorial's consent to RunClick and on to Buy. Buy changes the game's record, and the
 * next tick picks the new state up from there.
 */
#include "game/screens/upgrades/Shopping.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/script/TLuaGlobalBindings.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/audio/SoundEffect.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/TexTrickManager.h"
#include "game/screens/shared/ScreenPause.h"
#include "game/screens/shared/ScreenTextLook.h"
#include "game/screens/startmenu/StartMenu.h"
#include "game/screens/upgrades/UpgradeTable.h"
#include "game/shop/mode/GameMode1.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(Shopping, BaseWindow, TWindow);

namespace {

// The most recently constructed shop, not owned here; null when there is none.
Shopping* g_currentShop = nullptr;

const char kShopFont[] = "fonts/advert.mvec";
const char kCashRegisterSound[] = "audio/sfx/cash_register.ogg";
const char kTitleImage[] = "shopping/shopping_title.png";
const char kScrollImage[] = "shopping/shopping_scroll.png";
// The shop's own pictures, loaded in this order before anything is built; the upgrade
// pictures "shopping/up_1.png" to "shopping/up_33.png" come between the cards and the
// question mark.
const char* const kLeadingAssets[] = {"shopping/shopping_buy.png", "shopping/shopping_purchased.png",
    kScrollImage, kTitleImage, "shopping/shopping_unavailable.png"};
const char kQuestionAsset[] = "shopping/question.png";
const char* const kShopButtonImages[3] = {
    "buttons/buttonup.png", "buttons/buttonrollover.png", "buttons/buttondown.png"};

// The given wallpapers and floors: never sold, never listed.
constexpr int kUnlistedUpgrades[] = {10, 11, 20, 22};

const TVec2 kDonePosition(730.0f, 25.0f);
const TVec2 kTitlePosition(400.0f, 43.0f);
const TVec2 kRailTop(765.0f, 120.0f);
const TVec2 kRailBottom(765.0f, 560.0f);
// Halfway along the rail: (120 + 560) / 2 = 340.
const TVec2 kScrollImagePosition(765.0f, 340.0f);
constexpr ScreenTextLook kTitleLook{kShopFont, 44, 500, 210, 231, 236, 3, 51, 159, 214};
constexpr ScreenTextLook kCashLook{kShopFont, 26, 200, 255, 255, 255, 1, 0, 0, 0};
constexpr int kCashX = 10;
constexpr int kCashY = 25;
constexpr int kShopCentred = 1;
constexpr int kShopLeftAligned = 0;

// The cards: the left column at x 190, the right one at x 570, lines 250 apart from y 220.
constexpr float kLeftColumn = 190.0f;
constexpr float kRightColumn = 570.0f;
constexpr float kFirstLine = 220.0f;
constexpr float kLineStep = 250.0f;

// Without a game there is no money, so any card with a price above 0 counts as too expensive.
int MoneyAvailable()
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr ? game->GetRecord().Money_Available : 0;
}

int UpgradeState(int upgrade)
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr ? game->GetUpgradeState(upgrade) : ProgressRecord::kUpgradeNotOffered;
}

std::shared_ptr<MouseObject> MakeShopPicture(TAssetMap& assets, const char* name, const TVec2& position)
{
    auto picture = std::make_shared<MouseObject>();
    picture->GetSprite()->SetTexture(assets.GetTexture(name));
    picture->SetSpriteOffset(position);
    return picture;
}

} // namespace

Shopping::Shopping()
{
    g_currentShop = this;
    LiveScreens::SetLive(LiveScreens::kShopping, this);
    if (GameBase* game = GameBase::GetInstance()) {
        // Must come before BuildRows, which sorts the cards by the states this call may change.
        game->UnlockUpgradesForLevel();
    }
    LoadAssets();
    BuildDoneButton();
    BuildTitle();
    BuildScrollbar();
    mScrollImage = MakeShopPicture(mAssets, kScrollImage, kScrollImagePosition);
    BuildRows();
    BuildCashText();
    // The tutorial is given the registry before StartTutorial can load its file.
    mTutorial.AttachToWindow(&mRegistry);
    StartTutorial();
}

Shopping::~Shopping()
{
    // The script binding targets this object, so it is dropped before the rest of the window is
    // taken apart.
    mBindings.reset();
    // A newer shop may already have taken the pointer; an older one being destroyed must not clear
    // it.
    if (g_currentShop == this) {
        g_currentShop = nullptr;
    }
    LiveScreens::ClearLive(LiveScreens::kShopping, this);
}

Shopping* Shopping::GetCurrent()
{
    return g_currentShop;
}

// Takes its inputs as arguments rather than asking the game, so the rule depends on nothing but
// the three values.
bool Shopping::ShouldPlayTutorial(int playLevel, bool gameModeAlive, bool startMenuAlive)
{
    return playLevel == 1 && !gameModeAlive && !startMenuAlive;
}

// The range check also rejects negative and too large indexes, so any int may be passed.
bool Shopping::IsListed(int upgrade)
{
    return upgrade >= 0 && upgrade < kUpgradeTableSize &&
           std::find(std::begin(kUnlistedUpgrades), std::end(kUnlistedUpgrades), upgrade) ==
               std::end(kUnlistedUpgrades);
}

TVec2 Shopping::CardAnchor(int place, int step)
{
    const float x = place % 2 == 0 ? kLeftColumn : kRightColumn;
    // Integer division puts two places on each line, and each step moves every card up one line.
    // Place 3 at step 1 gives 3 / 2 - 1 = 0, so (570, 220); place 0 at step 1 gives line -1, so y
    // is -30, above the first line.
    const float line = float(place / 2 - step);
    return TVec2(x, kFirstLine + kLineStep * line);
}

// ---- construction ----

void Shopping::LoadAssets()
{
    for (const char* name : kLeadingAssets) {
        mAssets.AddAsset(name, nullptr, false);
    }
    // File numbers start at 1 while upgrade indexes start at 0.
    for (int number = 1; number <= kUpgradeTableSize; ++number) {
        mAssets.AddAsset(TString::Format("shopping/up_%d.png", number), nullptr, false);
    }
    mAssets.AddAsset(kQuestionAsset, nullptr, false);
}

void Shopping::BuildDoneButton()
{
    mDoneButton = std::make_shared<SpriteButton>();
    mDoneButton->SetSpriteOffset(kDonePosition);
    mDoneButton->UseCornerImages();
    mDoneButton->SetLabel(GetLocalizedString("done"));
    TextPackage& label = *mDoneButton->GetLabelPackage();
    label.SetColorBytes(kTitleLook.red, kTitleLook.green, kTitleLook.blue);
    label.SetOutlineColor(
        kTitleLook.outlineRed / 255.0f, kTitleLook.outlineGreen / 255.0f, kTitleLook.outlineBlue / 255.0f, 1.0f);
    label.SetOutlineWidth(1);
    label.SetFont(kShopFont);
    // Not "Pause": the tutorial overlay would take it as its pause button.
    mRegistry.Add("Pasue", 2, mDoneButton);
    // Tells OnMouseMove whether a button is held; no press has been seen yet.
    mButtonDown = false;
}

void Shopping::BuildTitle()
{
    mTitle = MakeScreenText(kTitleLook, GetLocalizedString("upgrades_title"), int(kTitlePosition.x),
        int(kTitlePosition.y), kShopCentred, kShopCentred);
    // Shares the text's position; Draw paints this image first so the title stays readable on top
    // of it.
    mTitleImage = MakeShopPicture(mAssets, kTitleImage, kTitlePosition);
}

void Shopping::BuildScrollbar()
{
    mScrollbar = std::make_shared<SpriteScrollbar>();
    mScrollbar->SetRail(kRailTop, kRailBottom);
    // The step count bounds what GetStep hands to ShowStep on each tick, so it has to suit the
    // number of cards.
    mScrollbar->SetStepCount(kScrollSteps);
    mScrollbar->SetPriority(kScrollPriority);
    mRegistry.AddUnnamed(mScrollbar);
}

void Shopping::BuildRows()
{
    const auto isBuyable = [](int state) { return state == ShopRow::kBuyableState; };
    const auto isBought = [](int state) { return state == ShopRow::kBoughtState; };
    const auto isOther = [](int state) {
        return state != ShopRow::kBuyableState && state != ShopRow::kBoughtState;
    };
    // One pass per group puts buyable cards first, bought ones next and the rest last, each group
    // in table order. States 2, 1, 0 for upgrades 0, 1, 2 give the order 1, 0, 2. The three tests
    // exclude each other, so no upgrade is added twice. The order is not redone later: a card
    // bought in this window keeps its place.
    for (int pass = 0; pass < 3; ++pass) {
        for (int upgrade = 0; upgrade < kUpgradeTableSize; ++upgrade) {
            const int state = UpgradeState(upgrade);
            const bool taken = pass == 0 ? isBuyable(state) : pass == 1 ? isBought(state) : isOther(state);
            if (IsListed(upgrade) && taken) {
                AddRow(upgrade, state, pass == 2);
            }
        }
    }
    // Places the cards straight away, so they have positions even if drawn before the first tick.
    ShowStep(0);
}

// Only a buyable card's button is registered for the mouse. The stored row shares its button with
// the registry, which is what lets RunClick find the row by comparing pointers.
void Shopping::AddRow(int upgrade, int state, bool hidden)
{
    ShopRow row = ShopRow::Make(upgrade, state, hidden, mAssets);
    if (state == ShopRow::kBuyableState) {
        mRegistry.AddUnnamed(row.buyButton);
        if (MoneyAvailable() < row.price) {
            DisableBuyButton(*row.buyButton);
        }
    }
    mRows.push_back(row);
}

void Shopping::BuildCashText()
{
    mCashText = MakeScreenText(kCashLook, TString(), kCashX, kCashY, kShopCentred, kShopLeftAligned);
    UpdateCashText();
}

void Shopping::StartTutorial()
{
    GameBase* game = GameBase::GetInstance();
    // Level -1 stands for no game and can never satisfy ShouldPlayTutorial.
    const int playLevel = game != nullptr ? game->GetPlayLevel() : -1;
    if (ShouldPlayTutorial(playLevel, GameMode1::GetRunning() != nullptr, StartMenu::GetCurrent() != nullptr)) {
        mTutorial.Load(kTutorialFile);
    }
}

void Shopping::DisableBuyButton(SpriteButton& button)
{
    // Disabling comes before the greying, so the button is off even when the early return below
    // leaves its colours unchanged.
    button.SetEnabled(false);
    // Without exactly one texture-trick manager (it logs why) the button keeps its colours.
    TexTrickManager* tricks = TexTrickManager::Exists() ? TexTrickManager::GetInstance() : nullptr;
    if (tricks == nullptr) {
        return;
    }
    std::shared_ptr<TTexture> grey[3];
    for (int image = 0; image < 3; ++image) {
        grey[image] = tricks->GetGreyscale("", TTexture::Get(kShopButtonImages[image]));
    }
    button.SetImages(grey[0], grey[1], grey[2]);
}

// Called after a purchase has lowered the money. Only buttons that became too expensive matter,
// because nothing here raises the money and so no button has to be enabled again.
void Shopping::GreyUnaffordableButtons()
{
    const int money = MoneyAvailable();
    for (const ShopRow& row : mRows) {
        // A price equal to the money stays affordable, which matches the test in Buy: with 500
        // left, a card at 500 keeps its button and one at 501 loses it.
        if (row.price > money) {
            DisableBuyButton(*row.buyButton);
        }
    }
}

void Shopping::Init(TWindowStyle& style)
{
    BaseWindow::Init(style);
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
    TWindowManager* manager = GetWindowManager();
    // Without a window manager or a script the shop still works; it just receives no OnGameMessage
    // calls.
    if (manager != nullptr && manager->GetScript() != nullptr) {
        mBindings = std::make_unique<TLuaGlobalBindings>(manager->GetScript()->GetLuaState());
        mBindings->BindMember("OnGameMessage", this, &Shopping::OnGameMessage);
    }
    // Starts the ticks that drive Animate, and with it scrolling and the refresh of card states.
    SetAnimInterval(kTickMs, 1);
}

// ---- purchase, messages, pause ----

void Shopping::Buy(int upgrade, int row)
{
    GameBase* game = GameBase::GetInstance();
    // Tested before the price lookup below, where the short-circuiting condition keeps a bad row
    // from indexing mRows.
    const bool known = row >= 0 && row < int(mRows.size());
    // Only a card on sale is bought, once: a second call for a bought card, or one for a
    // damaged saved game's state, charges nothing.
    if (game == nullptr || !known || UpgradeState(upgrade) != ShopRow::kBuyableState ||
        game->GetRecord().Money_Available < mRows[std::size_t(row)].price) {
        UpdateCashText();
        return;
    }
    ShopRow& card = mRows[std::size_t(row)];
    ProgressRecord& record = game->GetRecord();
    // The record is changed before anything on screen, since the greying, the cash text and the
    // next ShowStep all read it. With 900 and a price of 400, the money is 500 by the time the
    // other buttons are checked.
    record.Upgrades[std::size_t(upgrade)] = ProgressRecord::kUpgradeBought;
    record.Money_Available = std::max(0, record.Money_Available - card.price);
    GreyUnaffordableButtons();
    card.ShowPurchased(mAssets);
    // Takes the button out of mouse handling; the object itself lives on in the card, which still
    // draws it.
    mRegistry.Remove(card.buyButton);
    game->IncrementMetric(kBoughtUpgradesMetric);
    // Saved only once the record holds both the new state and the reduced money, so the two are
    // never stored apart.
    game->SaveSettings();
    PlaySoundEffect(kCashRegisterSound, false);
    UpdateCashText();
}

void Shopping::OnGameMessage(TString message)
{
    TString rest;
    // Only the first word counts, so "quit" followed by other words also closes the shop; any
    // other message is ignored.
    if (SplitFirstWord(message, rest) != TString("quit")) {
        return;
    }
    if (GameBase* game = GameBase::GetInstance()) {
        game->ClearQueue();
    }
    PopParentModal(this);
}

void Shopping::SetPaused(bool pause)
{
    // Uses the same clock as NextFrameTime, so pausing and frame timing work from one state.
    PauseScreen(this, pause, mFrameClock);
}

void Shopping::UpdateCashText()
{
    TString text = GetLocalizedString("cash");
    ReplaceFirst(text, "[1]", IntToString(MoneyAvailable()));
    // Needs mCashText, so it must not run before BuildCashText has created it.
    mCashText->SetText(text);
}

bool Shopping::OnPauseKey(int /*key*/, int /*modifiers*/)
{
    return false;
}

// ---- tick and drawing ----

float Shopping::NextFrameTime()
{
    // Clamping keeps a long gap between ticks from reaching the paws and the tutorial as one huge
    // step.
    return ClampedFrameTime(ScreenFrameClock(mFrameClock));
}

bool Shopping::Animate()
{
    const float dt = NextFrameTime();
    mPaws.Update(dt);
    mTutorial.Update(dt);
    if (TWindowManager* manager = GetWindowManager()) {
        // Asks for a redraw on every tick, since the paws and the tutorial may move without any
        // input.
        manager->SetDirty();
    }
    ShowStep(mScrollbar->GetStep());
    return true;
}

// Shows the places from first up to, but not including, first + kCardsShown. CardAnchor moves the
// cards by one line of two per step, so first has to advance in step with that or the wrong cards
// would be visible. Hidden cards are placed too, ready for when they scroll in.
void Shopping::ShowStep(int step)
{
    const int first = kCardsPerStep * step;
    for (int place = 0; place < int(mRows.size()); ++place) {
        ShopRow& row = mRows[std::size_t(place)];
        // The state is read afresh rather than remembered, so a purchase shows up here without any
        // notice from Buy.
        row.Show(place >= first && place < first + kCardsShown, UpgradeState(row.upgrade));
        row.LayOut(CardAnchor(place, step));
    }
}

void Shopping::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    // Keeps the 2D block open until the function returns, so all the drawing below happens inside
    // it.
    Scoped2dBlock block(renderer);
    const TDrawSpec identity = IdentitySpec();
    mPaws.Draw(identity);
    mTitleImage->Draw(identity);
    mTitle->Draw(0, 0, 1.0f, 1.0f);
    mScrollImage->Draw(identity);
    mScrollbar->Draw(identity);
    // Every card is drawn, including those scrolled out; the flags set by Show decide what
    // appears. The background goes first so that it does not cover the card's other parts.
    for (const ShopRow& row : mRows) {
        row.background->Draw(identity);
        row.picture->Draw(identity);
        row.nameText->Draw(0, 0, 1.0f, 1.0f);
        row.descriptionText->Draw(0, 0, 1.0f, 1.0f);
        row.buyButton->Draw(identity);
        row.statusText->Draw(0, 0, 1.0f, 1.0f);
    }
    mCashText->Draw(0, 0, 1.0f, 1.0f);
    mDoneButton->Draw(identity);
    // Drawn after the shop's own parts so that it lies over them, with only the trophies above it.
    mTutorial.Draw(identity);
    if (TrophyShow* trophies = TrophyShow::GetInstance()) {
        trophies->Draw(identity);
    }
}

// ---- input ----

bool Shopping::OnMouseDown(const TPoint& point)
{
    mRegistry.OnMouseDown(point, IdentitySpec());
    // From now until the release, moves are reported to the registry with the button held, which
    // is how it can tell a drag from plain hovering.
    mButtonDown = true;
    mTutorial.OnMouseDown(point.x, point.y);
    return true;
}

bool Shopping::OnMouseMove(const TPoint& point)
{
    mRegistry.OnMouseMove(point, IdentitySpec(), mButtonDown);
    mTutorial.OnMouseMove(point.x, point.y);
    return true;
}

bool Shopping::OnMouseUp(const TPoint& point)
{
    mRegistry.OnMouseUp(point, IdentitySpec());
    mButtonDown = false;
    // The registry has already seen the release, so its buttons are up to date even when the
    // tutorial refuses the click; a refusal only stops the action.
    if (!mTutorial.OnClick(point.x, point.y)) {
        return true;
    }
    RunClick(mRegistry.GetHovered());
    return true;
}

// A null pointer means the release was over no registered object.
void Shopping::RunClick(const std::shared_ptr<MouseObject>& released)
{
    if (released == nullptr) {
        return;
    }
    if (released == mDoneButton) {
        PopParentModal(this);
        // Returns at once, so nothing of this window is touched after its modal has been popped.
        return;
    }
    for (int place = 0; place < int(mRows.size()); ++place) {
        if (mRows[std::size_t(place)].buyButton == released) {
            // The loop can safely run on, because Buy neither adds nor removes rows, and each
            // button belongs to a single row.
            Buy(mRows[std::size_t(place)].upgrade, place);
        }
    }
}
