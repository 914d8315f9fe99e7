/*
 * Plays a repeat-the-sequence memory game on a floor board, driven by the tick and by released
 * clicks. The constructor builds the board and starts a playback; Animate then runs down the flash
 * and step timers, which light the steps in turn and hand the turn to the player. ClickSection
 * compares a click with the step at mStepIndex and leads to the next step, a replay or the end.
 * mShowingSequence and mPlayersTurn hold the phase: with both false the attempts are over, and the
 * tick plays the end flash and shows the result once.
 */
#include "game/minigames/kittenmemory/CatMemoryGame.h"
#include "game/minigames/kit/MinigameBackdrop.h"

#include "core/foundation/Log.h"
#include "core/foundation/TPlatform.h"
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
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/Draw3DEntry.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/kit/FloorBoardDraw.h"
#include "game/minigames/kit/FloorBoardLayout.h"
#include "game/minigames/kit/FloorBoardPictures.h"
#include "game/minigames/kit/MinigameRandom.h"
#include "game/screens/shared/ScreenTextLook.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatModelsByType.h"

using namespace Velt;

VG_DEFINE_MINIGAME_WINDOW_CLASS(CatMemoryGame);

static_assert(CatMemoryGame::kSectionCount == kFloorSquareCount, "a section on each square of the board");

namespace {

constexpr ScreenTextLook kMemoryTitleLook{"fonts/advert.mvec", 44, 800, 10, 20, 30, 0, 0, 0, 0};
constexpr ScreenTextLook kMemoryHelpLook{"fonts/advert.mvec", 24, 800, 10, 20, 30, 0, 0, 0, 0};
constexpr int kMemoryCentred = 1;
constexpr int kMemoryMusicTrack = 5;
constexpr int kMemoryMusicRandomChain = 3;

// The time left of a flash reduced to its place in the current period.
float FlashPhase(float timeLeft)
{
    // A time of 0.47 goes to 0.27 and then 0.07, which lies in the lit part of the period. A time
    // already below zero comes back unchanged and so counts as lit too.
    while (timeLeft >= CatMemoryGame::kFlashPeriod) {
        timeLeft -= CatMemoryGame::kFlashPeriod;
    }
    return timeLeft;
}

} // namespace

CatMemoryGame::CatMemoryGame()
    : MinigameWindow(MinigameClass::kCatMemoryGame), mBackdrop(std::make_shared<PawBackground>())
{
    LeaveOnlyOkAfterResult();
    // The order matters: MakeBoard takes its textures from mAssets and stands the kittens on
    // mFloorGrid, so both must be filled before it runs.
    AddFloorBoardPictures(mAssets);
    mBackground = MakeMinigameBackdrop(mAssets);
    mFloorGrid = MakeFloorBoardGrid();
    MakeBoard();
    StartGame();
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->PlayTrack(kMemoryMusicTrack, kMemoryMusicRandomChain, false);
    }
    mHelpText = MakeScreenText(kMemoryHelpLook, "", 400, 580, kMemoryCentred, kMemoryCentred);
    UpdateHelpText();
    mTitleText
        = MakeScreenText(kMemoryTitleLook, GetLocalizedString(kTitleLabel), 400, 25, kMemoryCentred, kMemoryCentred);
}

CatMemoryGame::~CatMemoryGame() = default;

void CatMemoryGame::MakeBoard()
{
    // Columns run in the outer loop, so a section's index is 3 * column + row: column 2, row 1 is
    // section 7. Sequence steps, pictures and kittens all go by this index.
    for (int column = 0; column < kFloorBoardColumns; ++column) {
        for (int row = 0; row < kFloorBoardRows; ++row) {
            FloorSection section;
            section.object = std::make_shared<MouseObject>();
            section.object->SetSpriteOffset(FloorBoardSquarePoint(column, row));
            section.column = column;
            section.row = row;
            mSections.push_back(section);
        }
    }
    for (FloorSection& section : mSections) {
        CreateKitten(section);
    }
    for (std::size_t k = 0; k < mSections.size(); ++k) {
        mSections[k].unlitImage = mAssets.GetTexture(FloorSquarePicture(int(k), false));
        mSections[k].litImage = mAssets.GetTexture(FloorSquarePicture(int(k), true));
    }
    TurnAllOff();
}

// The kitten of section 3c + r is of pet type 3c + r, standing on tile (c, r) and hidden
// until its section lights; it draws no overlay.
void CatMemoryGame::CreateKitten(FloorSection& section)
{
    auto kitten = std::make_shared<Cat>();
    CatModelsByType(*kitten, (section.column * kFloorBoardRows + section.row) % kPetTypeCount);
    kitten->SetOverlayOff(true);
    mDrawList.Add(Draw3DEntry::Of(std::static_pointer_cast<MouseObject3D>(kitten)));
    section.kitten = kitten;
    kitten->SetFloorTile(mFloorGrid, section.column, section.row);
    kitten->SetActive(false);
}

void CatMemoryGame::StartGame()
{
    mFlashAllTime = 0.0f;
    mFlashAllLit = false;
    mEndFlashTime = 0.0f;
    mEndFlashLit = false;
    mSequence.clear();
    AppendRandomStep();
    // The first playback waits this second without a flash, because mFlashAllTime stays at zero
    // here, unlike in StartReplay.
    mStepTime = kLeadSeconds;
    mStepLit = false;
    mShowingSequence = true;
    mPlayersTurn = false;
    mStepIndex = -1;
    mCompleted = 0;
    mMisses = 0;
}

void CatMemoryGame::TurnAllOff()
{
    for (FloorSection& section : mSections) {
        section.Darken();
    }
}

void CatMemoryGame::TurnAllOn()
{
    for (FloorSection& section : mSections) {
        section.Light();
    }
}

void CatMemoryGame::TurnOnOnly(int section)
{
    TurnAllOff();
    if (section >= 0 && section < int(mSections.size())) {
        mSections[std::size_t(section)].Light();
    }
}

// BeginPlayersTurn adds the sections, and OnMiss or the last right click of a sequence takes them
// out again. A new way out of the turn must do the same, or the next turn adds them a second time.
void CatMemoryGame::EnableSections()
{
    for (const FloorSection& section : mSections) {
        GetMouseObjects().Add(kSectionName, 2, section.object);
    }
}

void CatMemoryGame::DisableSections()
{
    for (const FloorSection& section : mSections) {
        GetMouseObjects().Remove(section.object);
    }
}

void CatMemoryGame::AppendRandomStep()
{
    // The remainder is taken while the number is still unsigned, so the step is 0 to 8 even for
    // values that would be negative as an int.
    mSequence.push_back(int(NextPlatformRandom() % std::uint32_t(kSectionCount)));
}

bool CatMemoryGame::Animate()
{
    const float dt = BeginMinigameTick();
    mBackdrop->Update(dt);
    // The flash goes before the playback: in a replay both count the same lead second and end on
    // the same tick, and the flash ends with the whole board lit. AdvancePlayback then leaves only
    // the first step lit; in the other order a long tick could light the board over that step.
    AdvanceFlashAll(dt);
    // The end flash holds back the result: its last tick still answers true, so EndGame runs on
    // the tick after it. Once mResultShown is set, neither branch runs again.
    if (!AdvanceEndFlash(dt)) {
        if (mShowingSequence && mStepTime > 0.0f) {
            AdvancePlayback(dt);
        } else if (!mShowingSequence && !mPlayersTurn && !mResultShown) {
            EndGame();
        }
    }
    UpdateHelpText();
    mDrawList.SortEntries(dt);
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    return true;
}

void CatMemoryGame::AdvanceFlashAll(float dt)
{
    if (!(mFlashAllTime > 0.0f)) {
        return;
    }
    mFlashAllTime -= dt;
    const float phase = FlashPhase(mFlashAllTime);
    // mFlashAllLit makes the sections change only when the phase crosses kFlashLitSeconds, not on
    // every tick. The time counts down, so a 0.2 second period is dark first and lit in its last
    // 0.1 second.
    if (phase < kFlashLitSeconds && !mFlashAllLit) {
        mFlashAllLit = true;
        TurnAllOn();
    } else if (phase >= kFlashLitSeconds && mFlashAllLit) {
        mFlashAllLit = false;
        TurnAllOff();
    }
}

bool CatMemoryGame::AdvanceEndFlash(float dt)
{
    if (!(mEndFlashTime > 0.0f)) {
        return false;
    }
    mEndFlashTime -= dt;
    const float phase = FlashPhase(mEndFlashTime);
    if (phase < kFlashLitSeconds && !mEndFlashLit) {
        mEndFlashLit = true;
        if (mStepIndex < int(mSequence.size())) {
            TurnOnOnly(ExpectedSection());
        }
    } else if (phase >= kFlashLitSeconds && mEndFlashLit) {
        mEndFlashLit = false;
        TurnAllOff();
    }
    return true;
}

void CatMemoryGame::AdvancePlayback(float dt)
{
    mStepTime -= dt;
    // A step of 0.75 seconds is lit for the first 0.5625 and dark for the last 0.1875. The gap
    // lets the player see the same section twice in a row as two steps.
    if (mStepLit && mStepTime <= kStepDarkSeconds) {
        TurnAllOff();
        mStepLit = false;
    }
    if (mStepTime > 0.0f) {
        return;
    }
    ++mStepIndex;
    if (mStepIndex < int(mSequence.size())) {
        // The overrun of the last step is dropped, so a slow tick lengthens the playback but skips
        // no step.
        mStepTime = kStepSeconds;
        TurnOnOnly(ExpectedSection());
        mStepLit = true;
    } else {
        BeginPlayersTurn();
    }
}

void CatMemoryGame::BeginPlayersTurn()
{
    mStepIndex = 0;
    mShowingSequence = false;
    mPlayersTurn = true;
    EnableSections();
    TurnAllOff();
}

int CatMemoryGame::ExpectedSection() const
{
    return mStepIndex >= 0 && mStepIndex < int(mSequence.size()) ? mSequence[std::size_t(mStepIndex)] : -1;
}

bool CatMemoryGame::ClickSection(const std::shared_ptr<MouseObject>& object)
{
    if (!mPlayersTurn || object == nullptr) {
        return false;
    }
    for (std::size_t k = 0; k < mSections.size(); ++k) {
        if (mSections[k].object != object) {
            continue;
        }
        if (int(k) == ExpectedSection()) {
            OnRightSection(int(k));
        } else {
            OnMiss();
        }
        return true;
    }
    return false;
}

void CatMemoryGame::OnRightSection(int section)
{
    TurnOnOnly(section);
    ++mStepIndex;
    PlaySoundEffect(kRightSound, false);
    if (mStepIndex < int(mSequence.size())) {
        return;
    }
    DisableSections();
    ++mCompleted;
    // mStepIndex is now the sequence's length, which equals the completed count, so the sum is the
    // attempts used. Reaching 12 here is bound to be a win: a seventh miss ends the game in
    // OnMiss, so at most 6 of the 12 are misses and at least 6 are completed.
    if (mMisses + mStepIndex >= kMaxAttempts) {
        EndAttempts(true);
        return;
    }
    AppendRandomStep();
    StartReplay();
}

void CatMemoryGame::OnMiss()
{
    ++mMisses;
    PlaySoundEffect(kMissSound, false);
    DisableSections();
    // The win is tested before the misses, so with 6 completed even the seventh miss ends the game
    // as won. With 5 completed the sixth miss still replays and the seventh loses.
    if (mCompleted >= kSequencesToWin) {
        EndAttempts(true);
    } else if (mMisses > kMissesAllowed) {
        EndAttempts(false);
    } else {
        StartReplay();
    }
}

// The step index stays where it is: after a miss it names the section that was expected,
// which the end flash shows.
void CatMemoryGame::EndAttempts(bool won)
{
    mShowingSequence = false;
    mPlayersTurn = false;
    mEndFlashTime = kEndFlashSeconds;
    mWon = won;
    mLost = !won;
}

// The sequence is not touched here: OnRightSection lengthens it before the call, while OnMiss
// leaves it as it was.
void CatMemoryGame::StartReplay()
{
    mShowingSequence = true;
    mPlayersTurn = false;
    mStepIndex = -1;
    mStepTime = kLeadSeconds;
    mFlashAllTime = kLeadSeconds;
}

void CatMemoryGame::EndGame()
{
    const TString title = GetLocalizedString(kTitleLabel);
    TString text = GetLocalizedStringWith("minigame_memory_report", {IntToString(mCompleted)});
    if (GameBase* game = GameBase::GetInstance()) {
        game->SetMetric(kScoreCounter, mCompleted);
        if (mWon) {
            game->IncrementMetric(kWinsCounter);
        }
    }
    ReplaceFirst(text, "[2]", GetLocalizedString(mWon ? "mini_game_win" : "mini_game_lose"));
    ShowResult(title, text);
    mResultShown = true;
    ReportGameEnd(mWon, kReward);
    LogGameEnd();
}

// Called after the counters are set, so the line shows their new values; without a GameBase it
// shows 0 for both.
void CatMemoryGame::LogGameEnd() const
{
    const GameBase* game = GameBase::GetInstance();
    static_assert(kScoreCounter == 10 && kWinsCounter == 8, "the log line names the counters");
    LogMessage(TString::Format("Kitten memory was %s with %d sequences: counter 10 is %d, counter 8 is %d",
        mWon ? "won" : "lost", mCompleted, game != nullptr ? game->GetIntMetric(kScoreCounter) : 0,
        game != nullptr ? game->GetIntMetric(kWinsCounter) : 0));
}

void CatMemoryGame::UpdateHelpText()
{
    mHelpText->SetText(GetLocalizedStringWith("cat_memory_help",
        {IntToString(mCompleted), IntToString(kSequencesToWin), IntToString(kMaxAttempts)}));
}

void CatMemoryGame::OnGameObjectReleased(const std::shared_ptr<MouseObject>& released)
{
    ClickSection(released);
}

void CatMemoryGame::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    const TDrawSpec identity = IdentitySpec();
    // The board and its kittens are drawn before the 2D block opens, so the texts and the frame's
    // controls lie over them.
    DrawFloorBoardPass(*mBackdrop, *mBackground, mSections, &FloorSection::object, mDrawList, identity);
    Scoped2dBlock block(renderer);
    mTitleText->Draw(0, 0, 1.0f, 1.0f);
    mHelpText->Draw(0, 0, 1.0f, 1.0f);
    DrawFrameControlsAndTrophies(identity);
}
