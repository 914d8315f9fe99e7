/*
 * Runs a game of following a dancing cat on nine squares, from building its objects to reporting
 * the result. Animate moves the middle cat on, settles missed moves and checks for the end, while
 * released mouse objects reach ClickSquare, which settles hits. Both paths share mCurrentMove and
 * the counts: a move is open while mHits + mMisses is below mMoves, and one hit or one miss closes
 * it. The dance tables and mSquares use the same square numbers, so the squares must be built in
 * that order.
 */
#include "game/minigames/dancefloor/CatCatRevolution.h"

#include "core/foundation/TPlatform.h"
#include "core/foundation/TRand15.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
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
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/kit/FloorBoardLayout.h"
#include "game/minigames/kit/FloorBoardPictures.h"
#include "game/minigames/kit/MinigameBackdrop.h"
#include "game/minigames/kit/MinigameRandom.h"
#include "game/screens/shared/ScreenTextLook.h"


using namespace Velt;

VG_DEFINE_MINIGAME_WINDOW_CLASS(CatCatRevolution);

namespace {

// Square 3 x column + row: its dance.
const char* const kDanceFileOfSquare[CatCatRevolution::kSquareCount] = {"minigames/ccr/dance_nw.xml",
    "minigames/ccr/dance_w.xml", "minigames/ccr/dance_sw.xml", "minigames/ccr/dance_n.xml",
    "minigames/ccr/dance_idle.xml", "minigames/ccr/dance_s.xml", "minigames/ccr/dance_ne.xml",
    "minigames/ccr/dance_e.xml", "minigames/ccr/dance_se.xml"};
// The order in which the dances are preloaded: the idle one, then the straight directions,
// then the diagonal ones.
const int kDancePreloadOrder[CatCatRevolution::kSquareCount] = {4, 3, 5, 1, 7, 0, 6, 2, 8};
const char kDanceRedCross[] = "misc/red_x.png";

// Each square switches between lit and unlit every 0.8 to 1.4 seconds.
constexpr float kDanceShortestBlink = 0.8f;
constexpr float kDanceBlinkSpread = 0.6f;

constexpr ScreenTextLook kDanceTitleLook{"fonts/advert.mvec", 44, 800, 10, 20, 30, 0, 0, 0, 0};
constexpr ScreenTextLook kDanceScoreLook{"fonts/advert.mvec", 24, 800, 10, 20, 30, 0, 0, 0, 0};
constexpr int kDanceCentred = 1;
constexpr int kDanceMusicTrack = 5;
constexpr int kDanceMusicRandomChain = 3;

bool IsDanceSquare(int square)
{
    return square >= 0 && square < CatCatRevolution::kSquareCount;
}

} // namespace

CatCatRevolution::CatCatRevolution()
    : MinigameWindow(MinigameClass::kCatCatRevolution), mBackdrop(std::make_shared<PawBackground>())
{
    LeaveOnlyOkAfterResult();
    // Assets come first because the backdrop and square pictures are fetched from mAssets. The
    // grid and squares must then exist before the dancers, which stand on the grid's tile
    // positions.
    LoadAssets();
    mBackground = MakeMinigameBackdrop(mAssets);
    mFloorGrid = MakeFloorBoardGrid();
    MakeSquares();
    for (int square = 0; square < kSquareCount; ++square) {
        CreateDancer(square);
    }
    RestartIdleRun();
    ShowSquareImages();
    RegisterFloorSquares();
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->PlayTrack(kDanceMusicTrack, kDanceMusicRandomChain, false);
    }
    mRedCross = std::make_shared<MouseObject>();
    mRedCross->GetSprite()->SetTexture(mAssets.GetTexture(kDanceRedCross));
    // Hidden until a wrong click places it; mRedCrossTime starts at 0, so the countdown does
    // nothing before then.
    mRedCross->SetActive(false);
    mScoreText = MakeScreenText(kDanceScoreLook, "", 400, 580, kDanceCentred, kDanceCentred);
    UpdateScoreText();
    mTitle = MakeScreenText(kDanceTitleLook, GetLocalizedString(kTitleLabel), 400, 25, kDanceCentred, kDanceCentred);
}

CatCatRevolution::~CatCatRevolution() = default;

const char* CatCatRevolution::DanceFile(int square)
{
    return IsDanceSquare(square) ? kDanceFileOfSquare[square] : "";
}

void CatCatRevolution::LoadAssets()
{
    AddFloorBoardPictures(mAssets);
    mAssets.AddAsset(kDanceRedCross, nullptr, false);
    for (int square : kDancePreloadOrder) {
        mAssets.AddAsset(kDanceFileOfSquare[square], nullptr, false);
    }
}

// Rows run inside columns, so each square is pushed at index 3 x column + row: column 2, row 0
// lands at 6, the north-east dance. Swapping the loops would pair squares with the wrong dances.
void CatCatRevolution::MakeSquares()
{
    for (int column = 0; column < kFloorBoardColumns; ++column) {
        for (int row = 0; row < kFloorBoardRows; ++row) {
            DanceSquare square;
            square.floor.square = std::make_shared<MouseObject>();
            square.floor.square->SetSpriteOffset(FloorBoardSquarePoint(column, row));
            square.floor.square->Invalidate();
            square.floor.blinkPeriod = NextRand15Fraction() * kDanceBlinkSpread + kDanceShortestBlink;
            // The first flip comes after a random part of the period, so the squares start out of
            // step: fractions 0.5 and 0.25 give a period of 1.1 seconds and a first flip after
            // 0.275.
            square.floor.blinkTimer = NextRand15Fraction() * square.floor.blinkPeriod;
            square.floor.lit = false;
            square.column = column;
            square.row = row;
            mSquares.push_back(square);
        }
    }
}

void CatCatRevolution::CreateDancer(int index)
{
    if (!IsDanceSquare(index) || std::size_t(index) >= mSquares.size()) {
        return;
    }
    DanceSquare& square = mSquares[std::size_t(index)];
    // The dancer must exist before SetAnimation, which otherwise has nothing to give the texture
    // to.
    square.dancer = std::make_shared<MouseObject>();
    square.SetAnimation(kDanceFileOfSquare[index]);
    square.dancer->SetSpriteOffset(mFloorGrid->GetTilePosition(square.column, square.row));
    square.dancer->Invalidate();
    // The run count is still 0, so DanceAll plays the hidden cat through three unseen runs and
    // then leaves it at rest.
    square.dancer->SetActive(false);
}

void CatCatRevolution::RestartIdleRun()
{
    DanceSquare& middle = mSquares[kMiddle];
    // SetAnimation clears the run count, so it has to come before the count is raised to 2 below;
    // the other way round the idle would last three runs.
    middle.SetAnimation(kDanceFileOfSquare[kMiddle]);
    mCurrentMove = kMiddle;
    middle.dancer->SetActive(true);
    // One run of the idle animation instead of a dance's three.
    middle.cyclesDone = DanceSquare::kRunsPerDance - 1;
}

void CatCatRevolution::ShowSquareImages()
{
    for (std::size_t k = 0; k < mSquares.size(); ++k) {
        BlinkSquare& floor = mSquares[k].floor;
        floor.offImage = mAssets.GetTexture(FloorSquarePicture(int(k), false));
        floor.onImage = mAssets.GetTexture(FloorSquarePicture(int(k), true));
        // The unlit picture matches lit = false from MakeSquares, so the first flip shows the lit
        // one.
        floor.square->GetSprite()->SetTexture(floor.offImage);
    }
}

void CatCatRevolution::RegisterFloorSquares()
{
    for (const DanceSquare& square : mSquares) {
        // The floor square is registered, not the cat, because ClickSquare recognises a click by
        // the floor square's pointer.
        GetMouseObjects().Add(kSquareName, 2, square.floor.square);
    }
}

void CatCatRevolution::UnregisterFloorSquares()
{
    for (const DanceSquare& square : mSquares) {
        GetMouseObjects().Remove(square.floor.square);
    }
}

bool CatCatRevolution::Animate()
{
    const float dt = BeginMinigameTick();
    mBackdrop->Update(dt);
    mSquares[kMiddle].dancer->SetActive(true);
    CountDownRedCross(dt);
    // This runs before DanceAll, so an outer cat that finishes its third run stays visible until
    // the next tick.
    HideDancersDone();
    // Must precede EndIfOver: a tenth miss counted here then ends the game in the same tick,
    // before another move can start.
    AdvanceMiddleCat();
    EndIfOver();
    BlinkSquares(dt);
    DanceAll(dt);
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    return true;
}

void CatCatRevolution::CountDownRedCross(float dt)
{
    if (mRedCrossTime > 0.0f) {
        mRedCrossTime -= dt;
        if (mRedCrossTime <= 0.0f) {
            mRedCross->SetActive(false);
        }
    }
}

void CatCatRevolution::HideDancersDone()
{
    for (int k = 0; k < kSquareCount; ++k) {
        DanceSquare& square = mSquares[std::size_t(k)];
        if (k != kMiddle && square.IsDanceOver() && square.dancer->IsActive()) {
            square.dancer->SetActive(false);
        }
    }
}

// The middle cat's animation is the game's clock. With 25 frames at 50 a second, a run up and back
// takes about one second, so the player has about three seconds to answer a move.
void CatCatRevolution::AdvanceMiddleCat()
{
    DanceSquare& middle = mSquares[kMiddle];
    if (!middle.IsDanceOver()) {
        return;
    }
    if (mCurrentMove == kMiddle && !mReportShown) {
        int move = kMiddle;
        // Draws again while the remainder is 4, because that index stands for idling and
        // ClickSquare skips the middle square, so such a move could not be hit.
        while (move == kMiddle) {
            move = int(NextPlatformRandom() % std::uint32_t(kSquareCount));
        }
        middle.SetAnimation(kDanceFileOfSquare[move]);
        // Opens the move: with 3 hits and 1 miss, going from 4 to 5 leaves one move unsettled.
        ++mMoves;
        mCurrentMove = move;
        return;
    }
    RestartIdleRun();
    // After a hit the counts already add up to mMoves and nothing is added; otherwise the move is
    // still open and becomes a miss. Idle runs that end after the report pass here with the counts
    // level.
    if (mHits + mMisses < mMoves) {
        ++mMisses;
    }
    UpdateScoreText();
}

void CatCatRevolution::EndIfOver()
{
    if (mReportShown || (mHits < kGameLength && mMisses < kGameLength)) {
        return;
    }
    GameBase* game = GameBase::GetInstance();
    // Equal only when each move was hit, as 10 of 10; a single miss makes it 11 moves for ten
    // hits.
    if (mMoves == mHits && game != nullptr) {
        game->IncrementMetric(kPerfectCounter);
    }
    TString text = GetLocalizedString("minigame_ccr_report");
    ReplaceFirst(text, "[1]", IntToString(mHits));
    ReplaceFirst(text, "[4]", IntToString(mMoves));
    ReplaceFirst(text, "[2]", GetLocalizedString("sequences"));
    if (mMisses < mHits) {
        ReplaceFirst(text, "[3]", GetLocalizedString("mini_game_win"));
        if (game != nullptr) {
            game->IncrementMetric(kWinsCounter);
        }
    } else if (mMisses > mHits) {
        ReplaceFirst(text, "[3]", GetLocalizedString("mini_game_lose"));
    }
    ShowResult(GetLocalizedString(kTitleLabel), text);
    UnregisterFloorSquares();
    mReportShown = true;
    ReportGameEnd(mMisses <= mHits, kReward);
}

void CatCatRevolution::BlinkSquares(float dt)
{
    for (DanceSquare& square : mSquares) {
        BlinkSquare& floor = square.floor;
        floor.blinkTimer -= dt;
        if (floor.blinkTimer <= 0.0f) {
            // Restarts from the full period and drops any overshoot, so a long frame flips a
            // square once at most.
            floor.blinkTimer = floor.blinkPeriod;
            floor.lit = !floor.lit;
            floor.square->GetSprite()->SetTexture(floor.lit ? floor.onImage : floor.offImage);
        }
    }
}

void CatCatRevolution::DanceAll(float dt)
{
    for (DanceSquare& square : mSquares) {
        if (square.dancer != nullptr) {
            square.AdvanceAnimation(dt);
        }
    }
}

void CatCatRevolution::UpdateScoreText()
{
    mScoreText->SetText(GetLocalizedStringWith("ccr_score", {IntToString(mHits), IntToString(mMoves)}));
}

bool CatCatRevolution::ClickSquare(const std::shared_ptr<MouseObject>& released)
{
    for (int k = 0; k < kSquareCount; ++k) {
        DanceSquare& square = mSquares[std::size_t(k)];
        if (k == kMiddle || released == nullptr || square.floor.square != released) {
            continue;
        }
        // While the cat idles mCurrentMove is the middle, which no outer square matches, so an
        // outer click then brings the cross too.
        if (k != mCurrentMove) {
            mRedCross->SetSpriteOffset(square.floor.square->GetSpritePosition());
            mRedCross->SetActive(true);
            mRedCrossTime = kRedCrossSeconds;
            return false;
        }
        // The move is already settled, so a second click on the right square counts nothing and
        // shows no cross.
        if (mHits + mMisses >= mMoves) {
            return false;
        }
        ++mHits;
        square.dancer->SetActive(true);
        // The cat still has the animation from CreateDancer, so only its playback is reset; this
        // also restarts a cat still dancing from an earlier hit.
        square.framePosition = 0.0f;
        square.playDirection = 1.0f;
        square.cyclesDone = 0;
        UpdateScoreText();
        PlaySoundEffect(kHitSound, false);
        return true;
    }
    return false;
}

void CatCatRevolution::OnGameObjectReleased(const std::shared_ptr<MouseObject>& released)
{
    ClickSquare(released);
}

void CatCatRevolution::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    const TDrawSpec identity = IdentitySpec();
    Scoped2dBlock block(renderer);
    // Later draws cover earlier ones, so the result panel and the trophies come last.
    mBackdrop->Draw(identity);
    mBackground->Draw(identity, -1);
    for (DanceSquare& square : mSquares) {
        square.floor.square->Draw(identity);
        square.dancer->Draw(identity);
    }
    mRedCross->Draw(identity);
    GetPauseButton()->Draw(identity);
    GetSkipButton()->Draw(identity);
    mTitle->Draw(0, 0, 1.0f, 1.0f);
    mScoreText->Draw(0, 0, 1.0f, 1.0f);
    GetResultPanel().Draw(identity);
    if (TrophyShow* trophies = TrophyShow::GetInstance()) {
        trophies->Draw(identity);
    }
}
