/*
 * Runs a slot machine with three reels, played for credits until they reach the winning mark or
 * run out. One button does all the playing: a press takes a credit and starts the reels, and the
 * next three presses stop them from left to right. The tick waits for all the reels to come to
 * rest, pays for three equal symbols and ends the game once. The credits carry the state of the
 * game: from 0 up to just below the winning mark play goes on, and any other value means it is
 * over.
 */
#include "game/minigames/slotmachine/CatSlots.h"

#include "core/foundation/Log.h"
#include "core/foundation/TRand15.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/audio/SoundEffect.h"
#include "game/framework/effects/PawBackground.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/kit/MinigameBackdrop.h"
#include "game/minigames/kit/MinigameButton.h"
#include "game/minigames/kit/MinigameMenuHost.h"
#include "game/screens/shared/ScreenTextLook.h"

#include <cstdint>

using namespace Velt;

VG_DEFINE_MINIGAME_WINDOW_CLASS(CatSlots);

namespace {

// TextPackage alignments.
constexpr int kSlotsTop = 0;
constexpr int kSlotsMiddle = 1;
constexpr int kSlotsLeft = 0;
constexpr int kSlotsCentre = 1;

constexpr ScreenTextLook kLegendLook{"fonts/advert.mvec", 18, 200, 210, 231, 236, 1, 51, 159, 214};
constexpr ScreenTextLook kTitleLook{"fonts/advert.mvec", 44, 800, 10, 20, 30, 0, 0, 0, 0};
constexpr ScreenTextLook kCreditLook{"fonts/advert.mvec", 20, 800, 10, 20, 30, 0, 0, 0, 0};
constexpr ScreenTextLook kWinLook{"fonts/advert.mvec", 44, 800, 210, 231, 236, 3, 51, 159, 214};

// The legend's amounts from the top: the payouts of symbols 5, 3, 2, 1, 0 and 4.
constexpr int kLegendAmounts[] = {25, 20, 15, 10, 5, 1};
// Indexed by symbol number. The legend is written from its own table above, so the two must be
// changed together.
constexpr int kPayouts[SlotReel::kSymbolCount] = {5, 10, 15, 20, 1, 25};
// The symbol that pays without the cash register.
constexpr int kQuietSymbol = 4;

// The lamps' colours in lamp order (column by column, top to bottom).
constexpr const char* kLampColours[CatSlots::kLampCount] = {
    "beige", "lightblue", "pink", "purple", "green", "orange", "lightblue", "yellow", "blue"};

constexpr float kReelSpeeds[CatSlots::kReelCount] = {5.0f, 2.0f, 3.0f};
constexpr float kColumnStep = 158.0f;
constexpr float kRowStep = 144.0f;

// Lamps, reels and clip windows all take their places from here, so they stay in line. The middle
// cell (1, 1) is at (400, 300), the top left one at (242, 156) and the bottom right one at (558,
// 444).
TVec2 CellCentre(int column, int row)
{
    return TVec2(float(column - 1) * kColumnStep + 400.0f, float(row - 1) * kRowStep + 300.0f);
}

// The reel's column of three cells on the screen of the window whose screen rectangle is
// given: the only place its symbols show, so that one sliding in or out past the top or
// bottom row never lies over the machine's frame, the title or the start/stop button.
TRect ReelWindow(int column, const TRect& screen)
{
    // Half a cell is added on every side of the outer centres. For column 1 and a screen at (0, 0)
    // that gives left 321, top 84, right 479, bottom 516. Column 0 ends at 321, so neighbouring
    // windows touch without overlapping.
    const TVec2 top = CellCentre(column, 0);
    const TVec2 bottom = CellCentre(column, 2);
    return TRect(screen.left + int32_t(top.x - kColumnStep / 2.0f), screen.top + int32_t(top.y - kRowStep / 2.0f),
        screen.left + int32_t(bottom.x + kColumnStep / 2.0f), screen.top + int32_t(bottom.y + kRowStep / 2.0f));
}

// Used both to preload and to fetch the lamp pictures, which keeps the two sets of names equal:
// "pink" when lit gives "minigames/pink_on.png".
TString LampImage(const char* colour, bool on)
{
    return TString::Format("minigames/%s_%s.png", colour, on ? "on" : "off");
}

std::shared_ptr<TSprite> MakePicture(TAssetMap& assets, const char* name, float x, float y)
{
    std::shared_ptr<TSprite> sprite = TSprite::Create(0, assets.GetTexture(name));
    // The third row of the transform holds the translation, so this places the picture without
    // scaling or turning it.
    sprite->GetSpec().transform.m[2].x = x;
    sprite->GetSpec().transform.m[2].y = y;
    return sprite;
}

} // namespace

int CatSlots::GetPayout(int symbol)
{
    // A number outside the table pays nothing instead of reading past its end.
    return symbol >= 0 && symbol < SlotReel::kSymbolCount ? kPayouts[symbol] : 0;
}

CatSlots::CatSlots()
    : MinigameWindow(MinigameClass::kCatSlots)
    , mAssets(std::make_unique<TAssetMap>())
    , mPaws(std::make_shared<PawBackground>())
{
    // The picture names go into the asset map before the builders below ask it for textures.
    PreloadPictures();
    mBackground = MakeMinigameBackdrop(*mAssets);
    mLegend = MakePicture(*mAssets, "minigames/cat_slots/catslots legend.png", 45.0f, 300.0f);
    BuildLegend();
    BuildLamps();
    BuildReels();
    BuildStartStopButton();
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->PlayTrack(kMusicTrack, kMusicMode, true);
    }
    BuildTexts();
}

// Defined here, where TAssetMap is a complete type, as deleting it through the unique_ptr
// requires.
CatSlots::~CatSlots() = default;

void CatSlots::PreloadPictures()
{
    for (const char* colour : kLampColours) {
        mAssets->AddAsset(LampImage(colour, false), nullptr, false);
        mAssets->AddAsset(LampImage(colour, true), nullptr, false);
    }
    mAssets->AddAsset(kMinigameBackdrop, nullptr, false);
    mAssets->AddAsset("minigames/cat_slots/catslots legend.png", nullptr, false);
}

void CatSlots::BuildLegend()
{
    const TString equals = GetLocalizedString("_cashstr_equils");
    // The rows run from y 230 to 355 in steps of 25. The loop counts by mLegendAmounts, which
    // therefore must not be longer than the six amounts in the table.
    for (int k = 0; k < int(mLegendAmounts.size()); ++k) {
        mLegendAmounts[k] = MakeScreenText(kLegendLook, TString::Format("%s%d", equals, kLegendAmounts[k]), 85,
            230 + 25 * k, kSlotsTop, kSlotsLeft);
    }
}

void CatSlots::BuildLamps()
{
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const TVec2 cell = CellCentre(column, row);
            // The same numbering as kLampColours: column 2, row 0 is lamp 6, a light blue one.
            mLamps[3 * column + row] = SlotLamp::Make(cell.x, cell.y);
        }
    }
    for (int lamp = 0; lamp < kLampCount; ++lamp) {
        mLamps[lamp].offImage = mAssets->GetTexture(LampImage(kLampColours[lamp], false));
        mLamps[lamp].onImage = mAssets->GetTexture(LampImage(kLampColours[lamp], true));
    }
    for (SlotLamp& lamp : mLamps) {
        // An even random number lights the lamp, so about half of them start lit. The images are
        // set before this first switch.
        lamp.Light(TRand15::GetInstance().Next() % 2 == 0);
    }
}

void CatSlots::BuildReels()
{
    mReels.clear();
    for (int reel = 0; reel < kReelCount; ++reel) {
        mReels.emplace_back();
        // Keeps the reels still before the first spin; StartSpin replaces them with running ones.
        mReels.back().speed = 0.0f;
        mReels.back().SetPosition(CellCentre(reel, 1));
    }
}

void CatSlots::BuildStartStopButton()
{
    mStartStop = MakeMinigameButton("slot_start", TVec2(400.0f, 550.0f));
    mStartStop->SetImages(GetGameTexture("buttons/buttonup.png"), GetGameTexture("buttons/buttonrollover.png"),
        GetGameTexture("buttons/buttondown.png"));
    GetMouseObjects().Add(kStartStopName, 2, mStartStop);
}

void CatSlots::BuildTexts()
{
    mCreditLine = MakeScreenText(kCreditLook, "", 400, 580, kSlotsMiddle, kSlotsCentre);
    // Needs mCreditLine, made just above, and puts in the number of credits at the start.
    RefreshCreditLine();
    mTitle = MakeScreenText(kTitleLook, GetLocalizedString("cat_slots"), 400, 25, kSlotsMiddle, kSlotsCentre);
    mWinMessage = MakeScreenText(kWinLook, "", 400, 300, kSlotsMiddle, kSlotsCentre);
}

void CatSlots::RefreshCreditLine()
{
    // The text is fetched anew each time because the replacement uses up its "[1]"; in the text
    // already shown there would be nothing left to replace.
    TString text = GetLocalizedString("cat_slots_help");
    ReplaceFirst(text, "[1]", IntToString(mCredits));
    mCreditLine->SetText(text);
}

bool CatSlots::Animate()
{
    const float dt = BeginMinigameTick();
    mPaws->Update(dt);
    // Draw shows the win message as long as this time is above 0.
    if (mWinMessageTime > 0.0f) {
        mWinMessageTime -= dt;
    }
    // A win is noticed here on the tick after the payout, since EvaluateSpin changes the credits
    // inside the first branch. Zero still counts as playing, because the last credit may be in a
    // running spin.
    if (mCredits >= 0 && mCredits < kWinningCredits) {
        EvaluateSpin();
    } else {
        EndGameOnce();
    }
    for (SlotLamp& lamp : mLamps) {
        lamp.Blink(dt);
    }
    // The reels move after the evaluation, so one that comes to rest in this tick is seen at rest
    // in the next.
    for (SlotReel& reel : mReels) {
        reel.Update(dt);
    }
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    return true;
}

bool CatSlots::AllReelsAtRest() const
{
    for (const SlotReel& reel : mReels) {
        // A reel must have been told to stop and have finished settling; a reel that is still
        // spinning fails the first test.
        if (!reel.stopping || reel.IsSettling()) {
            return false;
        }
    }
    return true;
}

void CatSlots::EvaluateSpin()
{
    // The pending flag makes each spin count once: it is set by StartSpin and cleared below, while
    // the reels go on resting tick after tick.
    if (!mSpinPending || !AllReelsAtRest()) {
        return;
    }
    const int symbol = mReels[0].GetResult();
    if (mReels[1].GetResult() == symbol && mReels[2].GetResult() == symbol) {
        PayOut(symbol);
    }
    mStartStop->SetLabel(GetLocalizedString("slot_start"));
    mSpinPending = false;
    // Comes after the payout, so the last credit can still save the game: 1 credit becomes 0 at
    // the start of the spin, and three of symbol 1 make it 10. Without a win the 0 is swapped for
    // kLostCredits, which has to be negative for Animate to end the game.
    if (mCredits == 0) {
        mCredits = kLostCredits;
    }
}

void CatSlots::PayOut(int symbol)
{
    const int payout = GetPayout(symbol);
    // The credit for the spin is already gone: a player with 6 credits who hits three of symbol 2
    // goes to 5 and then to 20.
    mCredits += payout;
    mWinMessage->SetText(TString::Format("%s%d", GetLocalizedString("slots_win_single"), payout));
    if (symbol != kQuietSymbol) {
        PlaySoundEffect(kCashSound, false);
    }
    mWinMessageTime = kWinMessageSeconds;
    RefreshCreditLine();
}

void CatSlots::EndGameOnce()
{
    // Animate calls this on every tick once the credits have left the playing range; mEnded lets
    // just one call through.
    if (mEnded || !AllReelsAtRest()) {
        return;
    }
    const bool won = mCredits >= kWinningCredits;
    TString text = GetLocalizedString(won ? "slots_win" : "mini_game_lose");
    if (won) {
        ReplaceFirst(text, "[1]", IntToString(mCredits));
    }
    ShowResult(GetLocalizedString("cat_slots"), text);
    GameBase* game = GameBase::GetInstance();
    if (won) {
        if (game != nullptr) {
            game->AddMoney(mCredits);
            game->IncrementMetric(kWinsMetric);
        }
        // Looked up before the report, so whether to save depends on the menu that was there when
        // the game ended.
        const bool toMenu = MinigameMenuHost::GetCurrent() != nullptr;
        ReportGameEnd(true, mCredits);
        if (toMenu && game != nullptr) {
            game->SaveSettings();
        }
    } else {
        ReportGameEnd(false, 0);
    }
    mEnded = true;
    LogGameEnd(won, game);
}

void CatSlots::LogGameEnd(bool won, GameBase* game) const
{
    // Without a game object the log line gives the money as 0.
    const int money = game != nullptr ? game->GetRecord().Money_Available : 0;
    if (won) {
        LogMessage(TString::Format("The slot machine was won with %d credits, the money is now %d", mCredits, money));
    } else {
        LogMessage(TString::Format("The slot machine was lost, the money is still %d", money));
    }
}

void CatSlots::OnObjectReleased(const std::shared_ptr<MouseObject>& released)
{
    // After the end just the OK button of the result still works; start/stop, pause and skip fall
    // silent, and so does a release over nothing.
    if (mEnded && released != GetResultPanel().GetOkButton()) {
        return;
    }
    MinigameWindow::OnObjectReleased(released);
}

void CatSlots::OnGameObjectReleased(const std::shared_ptr<MouseObject>& released)
{
    if (released == mStartStop) {
        PressStartStop();
    }
}

void CatSlots::PressStartStop()
{
    // A spin takes four presses: one to start and three to stop. Between the last stop and the
    // evaluation the spin is pending with no reel left to stop, so a press does nothing. Without a
    // credit no spin starts.
    if (!mSpinPending && mCredits >= 1) {
        StartSpin();
    } else if (mReelsToStop) {
        StopNextReel();
    }
}

void CatSlots::StartSpin()
{
    mSpinPending = true;
    mReelsToStop = true;
    mStartStop->SetLabel(GetLocalizedString("slot_stop"));
    // New reels instead of reused ones, so that no stop flag or result of the last spin carries
    // over; a leftover flag would make StopNextReel pass over the reel.
    mReels.clear();
    for (int reel = 0; reel < kReelCount; ++reel) {
        mReels.emplace_back();
        mReels.back().SetPosition(CellCentre(reel, 1));
        mReels.back().speed = kReelSpeeds[reel];
    }
    // Paid when the spin starts, whatever its outcome.
    mCredits -= 1;
    RefreshCreditLine();
}

void CatSlots::StopNextReel()
{
    for (int reel = 0; reel < kReelCount; ++reel) {
        if (!mReels[reel].stopping) {
            mReels[reel].Stop();
            // Stays true after reels 0 and 1 and turns false with reel 2 (3 < 3), which makes
            // further presses idle until the next spin.
            mReelsToStop = reel + 1 < kReelCount;
            return;
        }
    }
}

void CatSlots::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    Scoped2dBlock block(renderer);
    const TDrawSpec identity = IdentitySpec();
    // What is drawn later lies on top: the reels cover the lamps behind them, the win message at
    // (400, 300) covers the middle cell, and the result panel and the trophies come last.
    mPaws->Draw(identity);
    mBackground->Draw(identity, -1);
    mLegend->Draw(identity, -1);
    for (const std::shared_ptr<TextPackage>& amount : mLegendAmounts) {
        amount->Draw(0, 0, 1.0f, 1.0f);
    }
    for (SlotLamp& lamp : mLamps) {
        lamp.picture->Draw(identity);
    }
    mStartStop->Draw(identity);
    mTitle->Draw(0, 0, 1.0f, 1.0f);
    mCreditLine->Draw(0, 0, 1.0f, 1.0f);
    GetPauseButton()->Draw(identity);
    GetSkipButton()->Draw(identity);
    DrawReels(*renderer);
    if (mWinMessageTime > 0.0f) {
        mWinMessage->Draw(0, 0, 1.0f, 1.0f);
    }
    GetResultPanel().Draw(identity);
    if (TrophyShow* trophies = TrophyShow::GetInstance()) {
        trophies->Draw(identity);
    }
}

void CatSlots::DrawReels(TRenderer& renderer)
{
    // The renderer never pops its last clip: with none of its own to return to, the reels draw
    // unclipped rather than leave everything after them clipped to the last column.
    const bool clips = renderer.HasClipRect();
    // The window's own rectangle moves the reel windows from the coordinates of the game to those
    // of the screen.
    const TRect screen = GetScreenRect();
    for (int column = 0; column < int(mReels.size()); ++column) {
        if (clips) {
            TRect window;
            // Cutting the reel's window down to the clip already in force keeps the symbols inside
            // whatever limit the caller has set.
            window.Intersect(ReelWindow(column, screen), renderer.GetClipRect());
            renderer.PushClipRect(window);
        }
        mReels[column].Draw();
        if (clips) {
            // Each push is matched before the next column, so the columns are not clipped by one
            // another and the caller's clip is back when the loop ends.
            renderer.PopClipRect();
        }
    }
}
