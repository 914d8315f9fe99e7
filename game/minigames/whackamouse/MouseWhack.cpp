/*
 * Runs whack-a-mouse from a schedule of text commands drawn up when the window is made. Each tick
 * ages the mice that are up, moves the clock, sends the commands that have fallen due through the
 * same handler scripts use, and ends the game once time is up and no mouse is left. Clicks on
 * squares arrive separately and lower the same count of mice up, so ShowMouse and HideMouse are
 * the only places that change it after the start.
 */
#include "game/minigames/whackamouse/MouseWhack.h"

#include "core/foundation/TPlatform.h"
#include "core/foundation/TRand15.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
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
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/minigames/kit/FloorBoardDraw.h"
#include "game/minigames/kit/FloorBoardLayout.h"
#include "game/minigames/kit/FloorBoardPictures.h"
#include "game/minigames/kit/MinigameBackdrop.h"
#include "game/minigames/kit/MinigameRandom.h"
#include "game/screens/shared/ScreenTextLook.h"

#include <cmath>

using namespace Velt;

VG_DEFINE_MINIGAME_WINDOW_CLASS(MouseWhack);

namespace {

// Each wave of the schedule: its pop-ups and their shortest duration (the longest is twice
// that); wave w takes times from 5 (w - 1) to 5 w seconds.
struct WhackWave {
    int popUps;
    float baseSeconds;
};
// The rows add up to 60 pop-ups; later waves have more mice that stay for less time.
const WhackWave kWhackWaves[MouseWhack::kWaveCount] = {{2, 2.0f}, {3, 2.0f}, {3, 1.75f}, {4, 1.75f},
    {4, 1.5f}, {5, 1.5f}, {5, 1.25f}, {6, 1.25f}, {6, 1.0f}, {7, 1.0f}, {7, 0.75f}, {8, 0.75f}};
constexpr float kWhackWaveSeconds = 5.0f;

constexpr ScreenTextLook kWhackTitleLook{"fonts/advert.mvec", 44, 800, 10, 20, 30, 0, 0, 0, 0};
constexpr ScreenTextLook kWhackHelpLook{"fonts/advert.mvec", 24, 800, 10, 20, 30, 0, 0, 0, 0};
constexpr int kWhackCentred = 1;
constexpr int kWhackMusicTrack = 5;
constexpr int kWhackMusicRandomChain = 3;

// The next value of the 15-bit generator as a fraction from 0 to 1.
float WhackFraction()
{
    return float(double(TRand15::GetInstance().Next()) / double(TRand15::kMax));
}

} // namespace

MouseWhack::MouseWhack()
    : MinigameWindow(MinigameClass::kMouseWhack), mBackdrop(std::make_shared<PawBackground>())
{
    LeaveOnlyOkAfterResult();
    // The order matters from here on: the pictures are registered before the backdrop and holes
    // look them up, the grid exists before the mice are placed on it, and the holes exist before
    // the schedule draws from their number.
    AddFloorBoardPictures(mAssets);
    mBackground = MakeMinigameBackdrop(mAssets);
    mFloorGrid = MakeFloorBoardGrid();
    MakeHoles();
    BuildSchedule();
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->PlayTrack(kWhackMusicTrack, kWhackMusicRandomChain, false);
    }
    // Made before the first update, which uses the line without a null check.
    mHelpLine = MakeScreenText(kWhackHelpLook, "", 400, 565, kWhackCentred, kWhackCentred);
    UpdateHelpLine();
    mTitle = MakeScreenText(
        kWhackTitleLook, GetLocalizedString("minigame_5_title"), 400, 25, kWhackCentred, kWhackCentred);
}

MouseWhack::~MouseWhack() = default;

void MouseWhack::MakeHoles()
{
    // Columns run outside and rows inside, so with three rows hole 5 is column 1, row 2. Commands
    // and pictures use this index, so changing the loops would move them to other squares.
    for (int column = 0; column < kFloorBoardColumns; ++column) {
        for (int row = 0; row < kFloorBoardRows; ++row) {
            MouseHole hole;
            hole.square = std::make_shared<MouseObject>();
            hole.square->SetSpriteOffset(FloorBoardSquarePoint(column, row));
            hole.column = column;
            hole.row = row;
            // The list gets a copy, but the square is shared, so the object registered for clicks
            // below is the one Whack compares with.
            mHoles.push_back(hole);
            GetMouseObjects().Add(kSquareName, 2, hole.square);
        }
    }
    for (std::size_t k = 0; k < mHoles.size(); ++k) {
        mHoles[k].offImage = mAssets.GetTexture(FloorSquarePicture(int(k), false));
        mHoles[k].onImage = mAssets.GetTexture(FloorSquarePicture(int(k), true));
    }
    // By reference, since the actor has to be stored in the list's own hole.
    for (MouseHole& hole : mHoles) {
        CreateMouseActor(hole);
        hole.square->GetSprite()->SetTexture(hole.offImage);
        hole.up = false;
    }
}

std::shared_ptr<PaperAnimation> MouseWhack::CreateMouseActor(MouseHole& hole)
{
    auto mouse = std::make_shared<PaperAnimation>();
    mouse->Play(
        kMouseSecondsPerFrame, PaperAnimation::kForever, TAnimatedTexture::Get(kMouseAnimation, false));
    mDrawList.Add(Draw3DEntry::Of(mouse));
    hole.mouse = mouse;
    mouse->SetTile(mFloorGrid, hole.column, hole.row);
    mouse->SetActive(false);
    return mouse;
}

// For example, wave index 3 has a base of 1.75 seconds. With both fractions at 0.5 the mouse stays
// 2.625 seconds and comes up at 15 + 2.5 = 17.5 seconds.
void MouseWhack::BuildSchedule()
{
    const std::uint32_t holes = std::uint32_t(mHoles.size());
    for (int wave = 0; wave < kWaveCount; ++wave) {
        const WhackWave& row = kWhackWaves[wave];
        for (int popUp = 0; popUp < row.popUps; ++popUp) {
            // The test for an empty list avoids a remainder by zero.
            const int hole = holes > 0 ? int(NextPlatformRandom() % holes) : 0;
            const float seconds = row.baseSeconds + row.baseSeconds * WhackFraction();
            const float time = kWhackWaveSeconds * WhackFraction() + kWhackWaveSeconds * float(wave);
            mSchedule.Add(time, TString::Format("cat %d %s", hole, FloatToString(seconds).c_str()));
        }
    }
}

// Handles "cat" itself and passes every other word to the base window with the whole command
// intact. For "cat 4 2.5" the rest shrinks word by word, giving hole 4 and 2.5 seconds.
void MouseWhack::OnGameMessage(MouseWhack* game, TString command)
{
    if (game == nullptr) {
        return;
    }
    TString rest;
    const TString word = SplitFirstWord(command, rest);
    if (word != TString("cat")) {
        game->MinigameWindow::OnGameMessage(command);
        return;
    }
    const int hole = SplitFirstWord(rest, rest).ToInt();
    const float seconds = SplitFirstWord(rest, rest).ToFloat();
    game->ShowMouse(hole, seconds);
}

void MouseWhack::OnGameMessage(TString message)
{
    OnGameMessage(this, message);
}

void MouseWhack::ShowMouse(int hole, float seconds)
{
    // The range test must come first, as the number may come from any script. A hole whose mouse
    // is already up refuses, so that command does not count as a mouse shown and cannot lower the
    // player's percentage.
    if (IsHole(hole) && mHoles[std::size_t(hole)].PopUp(seconds)) {
        ++mMiceShown;
        ++mMiceUp;
    }
}

void MouseWhack::HideMouse(int hole)
{
    // Both a mouse whose time runs out and one that is hit come through here; Drop refuses a
    // second time, so the count falls once for each mouse.
    if (IsHole(hole) && mHoles[std::size_t(hole)].Drop()) {
        --mMiceUp;
    }
}

bool MouseWhack::Animate()
{
    const float dt = BeginMinigameTick();
    mBackdrop->Update(dt);
    // Mice age before the clock sends new commands, so a mouse that comes up in this tick keeps
    // its full time, and a hole freed in this tick can be filled again at once.
    AdvanceMice(dt);
    AdvanceClock(dt);
    UpdateHelpLine();
    // Comes after the counts and the help line are up to date, so the report and the line agree.
    EndIfOver();
    mDrawList.SortEntries(dt);
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    return true;
}

void MouseWhack::AdvanceMice(float dt)
{
    for (std::size_t k = 0; k < mHoles.size(); ++k) {
        MouseHole& hole = mHoles[k];
        if (hole.mouse != nullptr) {
            hole.mouse->Update(dt);
        }
        if (hole.timeLeft > 0.0f) {
            hole.timeLeft -= dt;
            if (hole.timeLeft <= 0.0f) {
                HideMouse(int(k));
            }
        }
    }
}

void MouseWhack::AdvanceClock(float dt)
{
    // Once the time is used up the clock stands still and sends nothing more, while AdvanceMice
    // goes on with the mice still up.
    if (!(mElapsed < kGameSeconds)) {
        return;
    }
    const float from = mElapsed;
    mElapsed += dt;
    // Each tick begins where the last one ended, so the spans join without a gap.
    for (const TString& command : mSchedule.GetDue(from, mElapsed)) {
        OnGameMessage(this, command);
    }
}

void MouseWhack::UpdateHelpLine()
{
    // The cast drops the fraction: 12.9 seconds left read as 12.
    const int secondsLeft = int(kGameSeconds - mElapsed);
    mHelpLine->SetText(GetLocalizedStringWith("whack_mouse_help",
        {IntToString(mHits), IntToString(mMiceShown), IntToString(secondsLeft > 0 ? secondsLeft : 0)}));
}

void MouseWhack::EndIfOver()
{
    // Mice still up when the time ends can be hit until they go down, so the result waits for
    // them. The flag keeps a later tick from ending the game again.
    if (mElapsed >= kGameSeconds && mMiceUp <= 0 && !mGameOver) {
        EndGame();
    }
}

void MouseWhack::EndGame()
{
    // A game in which no mouse appeared counts as 0 per cent.
    const float percent = mMiceShown > 0 ? float(mHits) * 100.0f / float(mMiceShown) : 0.0f;
    mWon = percent >= kWinPercent;
    mLost = !mWon;
    GameBase* game = GameBase::GetInstance();
    if (mHits == mMiceShown && game != nullptr) {
        game->IncrementMetric(kPerfectCounter);
    }
    const TString title = GetLocalizedString("minigame_5_title");
    // The report cuts the percentage to a whole number, so 2 of 3 reads 66%, but the win was
    // decided on the uncut value.
    TString text = GetLocalizedStringWith("minigame_whack_report",
        {IntToString(mHits), IntToString(mMiceShown), IntToString(int(percent)) + TString("%")});
    if (mWon && game != nullptr) {
        game->IncrementMetric(kWinsCounter);
    }
    // The first three places were filled with numbers above; the fourth takes the win or lose
    // text.
    ReplaceFirst(text, "[4]", GetLocalizedString(mWon ? "mini_game_win" : "mini_game_lose"));
    ShowResult(title, text);
    mGameOver = true;
    ReportGameEnd(mWon, kReward);
    // With the squares no longer registered, clicks after the result cannot add hits.
    for (const MouseHole& hole : mHoles) {
        GetMouseObjects().Remove(hole.square);
    }
}

// Finds the hole by the identity of its square. A square with no mouse up gives false and costs
// the player nothing; a hit hides the mouse first and then counts.
bool MouseWhack::Whack(const std::shared_ptr<MouseObject>& square)
{
    for (std::size_t k = 0; k < mHoles.size(); ++k) {
        if (square == nullptr || mHoles[k].square != square) {
            continue;
        }
        if (!mHoles[k].up) {
            return false;
        }
        HideMouse(int(k));
        ++mHits;
        PlaySoundEffect(kWhackSound, false);
        return true;
    }
    return false;
}

void MouseWhack::OnGameObjectReleased(const std::shared_ptr<MouseObject>& released)
{
    Whack(released);
}

bool MouseWhack::OnKeyPress(char key)
{
    // Whether plain char is signed depends on the platform; the cast gives the same code
    // everywhere.
    return OnPauseKey(static_cast<signed char>(key));
}

void MouseWhack::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    const TDrawSpec identity = IdentitySpec();
    DrawFloorBoardPass(*mBackdrop, *mBackground, mHoles, &MouseHole::square, mDrawList, identity);
    // The block lasts to the end of the method, so the texts and the frame controls are all drawn
    // inside it, over the board.
    Scoped2dBlock block(renderer);
    mTitle->Draw(0, 0, 1.0f, 1.0f);
    mHelpLine->Draw(0, 0, 1.0f, 1.0f);
    DrawFrameControlsAndTrophies(identity);
}
