/*
 * Runs the cat-counting round from the constructor's set-up to the result. No variable names the
 * current phase: AdvancePlay derives it on each tick from the panel's slide, the countdown and the
 * report flag. Mouse releases reach ConfirmPanel, which judges the guess and sends the panel away;
 * the following ticks then carry the round on. The cats are shared between the window's list, used
 * for counting and walking, and the draw list, used for painting.
 */
#include "game/minigames/catcounting/CatCount.h"

#include "core/foundation/Log.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TRand15.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/effects/PawBackground.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/Draw3DEntry.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/framework/world/TileRef.h"
#include "game/minigames/kit/FloorBoardDraw.h"
#include "game/minigames/kit/FloorBoardPictures.h"
#include "game/minigames/kit/MinigameBackdrop.h"
#include "game/minigames/kit/MinigameRandom.h"
#include "game/screens/shared/ScreenTextLook.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatModelsByType.h"

#include <cstdlib>

using namespace Velt;

VG_DEFINE_MINIGAME_WINDOW_CLASS(CatCount);

namespace {

constexpr float kCountSquareWidth = 158.0f;
constexpr float kCountSquareHeight = 144.0f;
// The steps are half a floor square (158 / 2 and 144 / 2), so 2 x 2 tiles cover one square and the
// 6 x 6 grid covers all nine. The first square's centre is (242, 156); a quarter square back from
// it is (202.5, 120), the origin here but for the half pixel.
const TVec2 kCountFloorOrigin(202.0f, 120.0f);
const TVec2 kCountFloorXStep(79.0f, 0.0f);
const TVec2 kCountFloorYStep(0.0f, 72.0f);
// Each square switches every 0.8 to 1.4 seconds.
constexpr float kShortestBlink = 0.8f;
constexpr float kBlinkSpread = 0.6f;

constexpr ScreenTextLook kCountTitleLook{"fonts/advert.mvec", 44, 800, 10, 20, 30, 0, 0, 0, 0};
constexpr int kCountCentred = 1;
constexpr int kCountMusicTrack = 5;
constexpr int kCountMusicRandomChain = 3;

// The next value of the 15-bit generator as a fraction from 0 to 1.
float CountFraction()
{
    return float(double(TRand15::GetInstance().Next()) / double(TRand15::kMax));
}

// The remainder is 0 to 2 and the 1 added makes it a kind: a draw of 7 gives 7 % 3 + 1 = 2.
int RandomKind()
{
    return int(NextPlatformRandom() % std::uint32_t(CatCount::kKindCount)) + 1;
}

// A change of the lit flag shows on the screen once this has run, so code that sets the flag must
// call it afterwards.
void ShowSquareState(BlinkSquare& square)
{
    square.square->GetSprite()->SetTexture(square.lit ? square.onImage : square.offImage);
}

} // namespace

// The order matters: the pictures go into the map before the backdrop and the squares fetch them,
// the grid exists before cats are placed on its tiles, and the cats exist before StartGame takes
// their number as the highest guess.
CatCount::CatCount() : MinigameWindow(MinigameClass::kCatCount), mBackdrop(std::make_shared<PawBackground>())
{
    LeaveOnlyOkAfterResult();
    AddFloorBoardPictures(mAssets);
    mBackground = MakeMinigameBackdrop(mAssets);
    MakeFloorGrid();
    MakeSquares();
    MakeCats();
    StartGame();
    mTitle = MakeScreenText(
        kCountTitleLook, GetLocalizedString("minigame_4_title"), 400, 25, kCountCentred, kCountCentred);
}

CatCount::~CatCount() = default;

void CatCount::MakeFloorGrid()
{
    mFloorGrid = std::make_shared<FloorGrid>();
    mFloorGrid->SetShape(kCountFloorOrigin, kCountFloorXStep, kCountFloorYStep);
    mFloorGrid->SetSize(kGridSize, kGridSize);
}

// Squares are appended column by column, so square k lies in column k / kFloorBoardRows and row k
// % kFloorBoardRows. The picture lookup below relies on that numbering.
void CatCount::MakeSquares()
{
    for (int column = 0; column < kFloorBoardColumns; ++column) {
        for (int row = 0; row < kFloorBoardRows; ++row) {
            BlinkSquare square;
            square.square = std::make_shared<MouseObject>();
            square.square->SetSpriteOffset(TVec2(400.0f + kCountSquareWidth * float(column - 1),
                300.0f + kCountSquareHeight * float(row - 1)));
            square.square->Invalidate();
            square.blinkPeriod = kShortestBlink + kBlinkSpread * CountFraction();
            // Starting part-way through its own period keeps the squares from switching together.
            // With both fractions at 0.5 the period is 0.8 + 0.3 = 1.1 seconds and the first
            // switch comes after 0.55.
            square.blinkTimer = CountFraction() * square.blinkPeriod;
            mSquares.push_back(square);
        }
    }
    for (std::size_t k = 0; k < mSquares.size(); ++k) {
        mSquares[k].offImage = mAssets.GetTexture(FloorSquarePicture(int(k), false));
        mSquares[k].onImage = mAssets.GetTexture(FloorSquarePicture(int(k), true));
    }
    // A separate pass keeps the generator's order (all periods and timers first, then the lit
    // states) and runs after the pictures are set, which ShowSquareState needs.
    for (BlinkSquare& square : mSquares) {
        square.lit = TRand15::GetInstance().Next() % 2 == 0;
        ShowSquareState(square);
    }
}

// Column and row are drawn in statements of their own because C++ does not fix the order in which
// call arguments are evaluated. Nothing keeps two cats from getting the same tile.
void CatCount::MakeCats()
{
    const std::uint32_t columns = std::uint32_t(mFloorGrid->GetWidth());
    const std::uint32_t rows = std::uint32_t(mFloorGrid->GetHeight());
    for (int k = 0; k < kCatTotal; ++k) {
        const int column = int(NextPlatformRandom() % columns);
        const int row = int(NextPlatformRandom() % rows);
        SpawnCat(column, row);
    }
}

// The kind is drawn here, after the caller has drawn the tile. A cat added later joins the count,
// but the range of the scroll bar stays as StartGame set it.
std::shared_ptr<Cat> CatCount::SpawnCat(int column, int row)
{
    auto cat = std::make_shared<Cat>();
    CatModelsByType(*cat, RandomKind());
    cat->SetOverlayOff(true);
    mDrawList.Add(Draw3DEntry::Of(std::static_pointer_cast<MouseObject3D>(cat)));
    cat->PlaceOnFloor(TileRef(mFloorGrid, column, row));
    mCats.push_back(cat);
    return cat;
}

void CatCount::StartGame()
{
    mReportShown = false;
    mCountedKind = RandomKind();
    mPanel.SetStartMode();
    CatModelsByType(*mPanel.GetSampleCat(), mCountedKind);
    mPanel.SetMaxGuess(int(mCats.size()));
    // The panel's last target is already the centre, so this slide moves nothing and acts as a
    // one-second wait. Its end is still needed: EndSlide then registers the confirm button.
    mPanel.SlideTo(GuessPanel::kCentre, kSlideSeconds);
    mPanel.SetVisible(true);
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->PlayTrack(kCountMusicTrack, kCountMusicRandomChain, false);
    }
    // The countdown stands still until the start panel has been confirmed and has left, because
    // AdvancePlay tests the panel first.
    mCountdown = kWatchSeconds;
    mWon = false;
    mLost = false;
}

int CatCount::CountCountedKind() const
{
    int count = 0;
    for (const std::shared_ptr<Cat>& cat : mCats) {
        if (cat->GetPetType() == mCountedKind) {
            ++count;
        }
    }
    return count;
}

// With a count of 4 the guesses 3, 4 and 5 win; with a count of 0 the guesses 0 and 1 do.
bool CatCount::IsWinningGuess(int count, int guess)
{
    return std::abs(guess - count) <= 1;
}

bool CatCount::Animate()
{
    const float dt = BeginMinigameTick();
    // The play step comes before the sort, so the draw list is sorted after the cats have walked
    // in this tick.
    AdvancePlay(dt);
    mBackdrop->Update(dt);
    BlinkSquares(dt);
    mDrawList.SortEntries(dt);
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    return true;
}

// The order of the tests defines the round: slide, wait at the centre, watch, result. IsAtCentre
// looks at the slide's target alone and is already true while the panel is on its way in, so
// sliding must be tested first. After the first confirm the countdown is above 0 and watching
// follows; after the second it is 0 and the result follows.
void CatCount::AdvancePlay(float dt)
{
    if (mPanel.IsSliding()) {
        mPanel.Animate(dt);
        // Asked again after the step to catch the tick on which the slide finishes, so EndSlide
        // runs once per slide.
        if (!mPanel.IsSliding()) {
            EndSlide();
        }
    } else if (mPanel.IsAtCentre()) {
        // The panel waits for its confirm button.
    } else if (mCountdown > 0.0f) {
        Watch(dt);
    } else if (!mReportShown) {
        ShowGameResult();
    }
}

// The target tells which way the panel went. Arriving makes its controls clickable; leaving hides
// it, which OnMouseUp also reads.
void CatCount::EndSlide()
{
    if (mPanel.IsAtCentre()) {
        mPanel.RegisterControls(GetMouseObjects());
    } else {
        mPanel.SetVisible(false);
    }
}

void CatCount::Watch(float dt)
{
    mCountdown -= dt;
    if (mCountdown <= 0.0f) {
        // Exactly 0 closes the watching phase for good. The cats do not move on this last tick, so
        // they stand still from the moment the panel starts to return.
        mCountdown = 0.0f;
        mPanel.SetGuessMode();
        mPanel.SlideTo(GuessPanel::kCentre, kSlideSeconds);
        mPanel.SetVisible(true);
        return;
    }
    for (const std::shared_ptr<Cat>& cat : mCats) {
        cat->Update(dt);
    }
}

// Relies on ConfirmPanel having settled mWon. Setting mReportShown keeps AdvancePlay from coming
// here again, so the win counter and the report happen once per round.
void CatCount::ShowGameResult()
{
    const int count = CountCountedKind();
    TString text = GetLocalizedString("minigame_guess_report");
    ReplaceFirst(text, "[1]", IntToString(count));
    ReplaceFirst(text, "[2]", GetLocalizedString("minigame_count_otc"));
    ReplaceFirst(text, "[3]", IntToString(mPanel.GetGuess()));
    GameBase* game = GameBase::GetInstance();
    // Without a running game object the counter is skipped, while the result panel and the report
    // still follow.
    if (mWon && game != nullptr) {
        game->IncrementMetric(kWinsCounter);
    }
    ReplaceFirst(text, "[4]", GetLocalizedString(mWon ? "mini_game_win" : "mini_game_lose"));
    ShowResult(GetLocalizedString("minigame_4_title"), text);
    ReportGameEnd(mWon, kReward);
    mReportShown = true;
    LogMessage(TString::Format("Cat counting was %s: %d cats of kind %d, the guess %d", mWon ? "won" : "lost", count,
        mCountedKind, mPanel.GetGuess()));
}

void CatCount::BlinkSquares(float dt)
{
    for (BlinkSquare& square : mSquares) {
        square.blinkTimer -= dt;
        if (square.blinkTimer <= 0.0f) {
            // The timer restarts at the full period and drops any overshoot, so a square switches
            // at most once per tick even when dt is long.
            square.blinkTimer = square.blinkPeriod;
            square.lit = !square.lit;
            ShowSquareState(square);
        }
    }
}

bool CatCount::OnMouseDown(const TPoint& point)
{
    MinigameWindow::OnMouseDown(point);
    FollowScrollbar(false);
    return true;
}

bool CatCount::OnMouseMove(const TPoint& point)
{
    MinigameWindow::OnMouseMove(point);
    FollowScrollbar(true);
    return true;
}

// A press passes false, because pressing the bar may already change the step; a move passes true,
// so that merely hovering over the bar leaves the number alone.
void CatCount::FollowScrollbar(bool onlyWhileDragging)
{
    MouseObjectRegistry& objects = GetMouseObjects();
    const std::shared_ptr<MouseObject> hovered = objects.GetHovered();
    if (hovered == nullptr || hovered != mPanel.GetScrollbar()) {
        return;
    }
    if (!onlyWhileDragging || objects.IsDragging()) {
        mPanel.UpdateNumber();
    }
}

bool CatCount::OnMouseUp(const TPoint& point)
{
    MinigameWindow::OnMouseUp(point);
    const std::shared_ptr<MouseObject> released = GetMouseObjects().GetHovered();
    if (released != nullptr && released == GetResultPanel().GetOkButton()) {
        return true;
    }
    if (mReportShown) {
        return false;
    }
    // A click on confirm gives false, since ConfirmPanel keeps the panel visible while it slides
    // away. During the watching phase the panel is hidden and the answer is true.
    return !mPanel.IsVisible();
}

void CatCount::OnGameObjectReleased(const std::shared_ptr<MouseObject>& released)
{
    if (released == mPanel.GetScrollbar()) {
        mPanel.UpdateNumber();
    } else if (released == mPanel.GetConfirm()) {
        ConfirmPanel();
    }
}

void CatCount::ConfirmPanel()
{
    // One button serves both panels. The scroll bar is active in guess mode alone, so confirming
    // the start panel judges nothing and leaves mWon and mLost false.
    if (mPanel.GetScrollbar()->IsActive()) {
        if (IsWinningGuess(CountCountedKind(), mPanel.GetGuess())) {
            mWon = true;
        } else {
            mLost = true;
        }
    }
    // Taking the controls out before the slide starts keeps a second click from confirming again
    // while the panel leaves. EndSlide hides the panel once it is parked.
    mPanel.UnregisterControls(GetMouseObjects());
    mPanel.SlideTo(GuessPanel::kParking, kSlideSeconds);
    mPanel.SetVisible(true);
}

void CatCount::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    const TDrawSpec identity = IdentitySpec();
    DrawFloorBoardPass(*mBackdrop, *mBackground, mSquares, &BlinkSquare::square, mDrawList, identity);
    {
        Scoped2dBlock block(renderer);
        mTitle->Draw(0, 0, 1.0f, 1.0f);
        GetPauseButton()->Draw(identity);
        GetSkipButton()->Draw(identity);
        if (mPanel.IsVisible()) {
            mPanel.Draw(identity);
            // The sample cat is a 3D model, so the 2D block has to be left before it is drawn, and
            // it comes after the panel's picture to stand in front of it.
            block.Leave();
            mDrawList.Draw3D(mPanel.GetSampleCat());
        }
    }
    // A fresh 2D block puts the result panel and the trophies over everything drawn so far, the
    // sample cat included.
    Scoped2dBlock block(renderer);
    GetResultPanel().Draw(identity);
    if (TrophyShow* trophies = TrophyShow::GetInstance()) {
        trophies->Draw(identity);
    }
}
