/*
 * Runs a round from Animate: each tick opens pending instructions, takes the frame time, checks
 * for the end, flips the lights and lets Play advance the kittens before the balls. That order
 * lets a catch use the snap timer and rectangle of the same tick. Kittens and balls meet in
 * MoveItem, which scores a caught ball and has it erased from the list. The empty list then ends
 * the round and leads to the result, the counters and the report.
 */
#include "game/minigames/hungrykittens/HungryPlayfulKitties.h"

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
#include "game/framework/app/ScriptThread.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/effects/PawBackground.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/minigames/hungrykittens/HpcWall.h"
#include "game/minigames/kit/MinigameBackdrop.h"
#include "game/minigames/kit/MinigameButton.h"
#include "game/minigames/kit/MinigameRandom.h"
#include "game/screens/shared/ScreenTextLook.h"

using namespace Velt;

VG_DEFINE_MINIGAME_WINDOW_CLASS(HungryPlayfulKitties);

namespace {

// The colour of light index 3 x column + row.
const char* const kHpcLightColours[HungryPlayfulKitties::kLightCount]
    = {"beige", "lightblue", "pink", "purple", "green", "orange", "lightblue", "yellow", "blue"};

struct HpcKittenRow {
    TVec2 corner;
    const char* animation;
    float rotation;
    int scoreX;
    int scoreY;
};

// The row order is the kitten index: row 0 is the player's, and lower rows win ties. Rotations are
// in radians, 2.35619 being 135 degrees and 0.785398 being 45.
const HpcKittenRow kHpcKittenRows[HungryPlayfulKitties::kKittenCount] = {
    {TVec2(140.0f, 540.0f), "minigames/hpc/hungry_cat_graw.xml", 2.35619f, 200, 535},
    {TVec2(140.0f, 60.0f), "minigames/hpc/hungry_cat_brown.xml", -2.35619f, 200, 60},
    {TVec2(660.0f, 60.0f), "minigames/hpc/hungry_cat_orange.xml", -0.785398f, 600, 60},
    {TVec2(660.0f, 540.0f), "minigames/hpc/hungry_cat_white.xml", 0.785398f, 600, 535},
};

constexpr ScreenTextLook kHpcTitleLook{"fonts/advert.mvec", 44, 800, 10, 20, 30, 0, 0, 0, 0};
constexpr int kHpcCentred = 1;
constexpr int kHpcScoreWidth = 400;
const TVec2 kHpcBiteButtonCentre(125.0f, 575.0f);
// A ball moves twice as far as its velocity says in a tick.
constexpr float kHpcStepPerSecond = 2.0f;
constexpr int kHpcMusicTrack = 5;
constexpr int kHpcMusicRandomChain = 3;

// Light 3 with "on" gives "minigames/purple_on.png". The index must be 0 to 8, as it is not
// checked here.
TString LightPicture(int light, const char* state)
{
    return TString::Format("minigames/%s_%s.png", kHpcLightColours[light], state);
}

std::shared_ptr<TextPackage> MakeScoreText(int x, int y)
{
    auto text = std::make_shared<TextPackage>();
    text->SetWidth(kHpcScoreWidth);
    text->SetColorBytes(255, 255, 255);
    text->SetOutlineColor(0.0f, 0.0f, 0.0f, 1.0f);
    text->SetOutlineWidth(1);
    text->SetPlacement(x, y, kHpcCentred, kHpcCentred);
    return text;
}

} // namespace

HungryPlayfulKitties::HungryPlayfulKitties()
    : MinigameWindow(MinigameClass::kHungryPlayfulKitties)
    , mBackdrop(std::make_shared<PawBackground>())
{
    LeaveOnlyOkAfterResult();
    // The pictures are put in the map before the backdrop and the lights ask it for their textures
    // by name.
    LoadLightPictures();
    mBackground = MakeMinigameBackdrop(mAssets);
    MakeLights();
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->PlayTrack(kHpcMusicTrack, kHpcMusicRandomChain, false);
    }
    MakeKittens();
    MakeBalls();
    mTitle = MakeScreenText(kHpcTitleLook, GetLocalizedString("hpc_title"), 400, 25, kHpcCentred, kHpcCentred);
    mBiteButton = MakeMinigameButton("hpc_button", kHpcBiteButtonCentre);
    GetMouseObjects().AddUnnamed(mBiteButton);
    mShowInstructions = true;
}

HungryPlayfulKitties::~HungryPlayfulKitties() = default;

void HungryPlayfulKitties::LoadLightPictures()
{
    // Lights 1 and 6 are both light blue, so their two names are added twice; the map keeps the
    // first entry.
    for (int light = 0; light < kLightCount; ++light) {
        mAssets.AddAsset(LightPicture(light, "off"), nullptr, false);
        mAssets.AddAsset(LightPicture(light, "on"), nullptr, false);
    }
    mAssets.AddAsset(kMinigameBackdrop, nullptr, false);
}

void HungryPlayfulKitties::MakeLights()
{
    mLights.resize(kLightCount);
    for (int light = 0; light < kLightCount; ++light) {
        HpcLight& made = mLights[std::size_t(light)];
        made.offImage = mAssets.GetTexture(LightPicture(light, "off"));
        made.onImage = mAssets.GetTexture(LightPicture(light, "on"));
        made.Place(light / 3, light % 3);
    }
    // Place leaves each light off, so the starting states are drawn here, after all nine periods
    // and timers. Merging the loops would change the order in which random numbers are used up.
    for (HpcLight& light : mLights) {
        light.SetLit(TRand15::GetInstance().Next() % 2 == 0);
    }
}

void HungryPlayfulKitties::MakeKittens()
{
    for (int k = 0; k < kKittenCount; ++k) {
        const HpcKittenRow& row = kHpcKittenRows[k];
        HpcKitten& kitten = mKittens[std::size_t(k)];
        kitten.corner = row.corner;
        kitten.object = std::make_shared<MouseObject>();
        kitten.object->GetSprite()->SetTexture(TAnimatedTexture::Get(row.animation, false));
        kitten.object->SetSpriteOffset(row.corner);
        kitten.object->SetRotation(row.rotation);
        kitten.scoreText = MakeScoreText(row.scoreX, row.scoreY);
        // ShowScore does nothing without a score text, so the text is made first. The rectangle
        // comes last because it depends on the picture, place and rotation set above.
        kitten.ShowScore();
        kitten.UpdateBounds();
    }
}

void HungryPlayfulKitties::MakeBalls()
{
    mItems.reserve(kBallCount);
    for (int ball = 0; ball < kBallCount; ++ball) {
        // The three numbers are drawn in separate statements because C++ does not fix the order in
        // which call arguments are evaluated.
        const std::uint32_t direction = NextPlatformRandom();
        const std::uint32_t speed = NextPlatformRandom();
        const std::uint32_t colour = NextPlatformRandom();
        mItems.push_back(HpcItem::Launch(direction, speed, colour));
    }
}

bool HungryPlayfulKitties::Animate()
{
    const bool showInstructions = mShowInstructions;
    // The flag is cleared before the script runs, so a tick arriving while the dialog is open
    // would not open a second one.
    mShowInstructions = false;
    // The instructions open before the frame time is taken.
    if (showInstructions) {
        OpenInstructions();
    }
    const float dt = BeginMinigameTick();
    mBackdrop->Update(dt);
    for (HpcItem& item : mItems) {
        if (item.actor != nullptr) {
            item.actor->Update(dt);
        }
    }
    // This check comes before Play, so catching the last ball ends the game on the following tick,
    // after that catch has been scored.
    EndIfAllCaught();
    for (HpcLight& light : mLights) {
        light.Advance(dt);
    }
    Play(dt);
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    return true;
}

void HungryPlayfulKitties::OpenInstructions()
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->RunScriptInWindow(this, InScriptThread(kInstructions));
    }
}

void HungryPlayfulKitties::Play(float dt)
{
    // After the end the kittens stay on their last frame, while the lights and the backdrop go on
    // moving.
    if (!HasEnded()) {
        AdvanceKittens(dt);
    }
    MoveItems(dt);
}

void HungryPlayfulKitties::AdvanceKittens(float dt)
{
    for (int k = 0; k < kKittenCount; ++k) {
        HpcKitten& kitten = mKittens[std::size_t(k)];
        // The tests run left to right, so a number is drawn for resting computer kittens alone.
        // The odds count per tick, not per second: a rest lasts 40 ticks on average, and a higher
        // tick rate makes snaps more frequent. A kitten started here already advances in this
        // tick.
        if (k != kPlayerKitten && !kitten.snapping && NextPlatformRandom() % kComputerSnapOdds == 0) {
            kitten.StartSnap();
        }
        kitten.AdvanceSnap(dt);
    }
}

void HungryPlayfulKitties::MoveItems(float dt)
{
    const float step = kHpcStepPerSecond * dt;
    // By index: a caught ball leaves the list and the one taking its place moves next.
    std::size_t index = 0;
    while (index < mItems.size()) {
        if (MoveItem(mItems[index], step)) {
            mItems.erase(mItems.begin() + std::ptrdiff_t(index));
        } else {
            ++index;
        }
    }
}

bool HungryPlayfulKitties::MoveItem(HpcItem& item, float step)
{
    item.Move(step);
    const std::array<HpcWall, HpcWall::kCount>& walls = HpcWall::All();
    // One index walks both walls and kittens, which relies on there being four of each. The order
    // decides close cases: a ball touching wall 0 and kitten 0 bounces, but one touching kitten 0
    // and wall 1 is caught if that kitten can catch.
    for (int k = 0; k < kKittenCount; ++k) {
        const HpcWall& wall = walls[std::size_t(k)];
        if (HpcWall::Meets(item.bounds, wall.rect)) {
            wall.Bounce(item);
            // A ball bounces off one wall a tick. In the top left corner the left wall acts first,
            // and the top wall gets its turn on a later tick if the ball still touches it.
            return false;
        }
        HpcKitten& kitten = mKittens[std::size_t(k)];
        if (kitten.CanCatch() && HpcWall::Meets(item.bounds, kitten.bounds)) {
            kitten.AddScore(item.value);
            return true;
        }
    }
    return false;
}

void HungryPlayfulKitties::EndIfAllCaught()
{
    if (!HasEnded() && mItems.empty()) {
        EndGame();
    }
}

int HungryPlayfulKitties::GetWinner() const
{
    int winner = 0;
    for (int k = 1; k < kKittenCount; ++k) {
        // The strict comparison keeps the earlier kitten on a tie: scores 12, 12, 5, 8 give 0, a
        // win for the player, while 5, 9, 9, 1 give 1.
        if (mKittens[std::size_t(k)].score > mKittens[std::size_t(winner)].score) {
            winner = k;
        }
    }
    return winner;
}

void HungryPlayfulKitties::EndGame()
{
    // Set first, so later ticks cannot show the result or raise the counters again.
    mEnded = true;
    const bool won = GetWinner() == kPlayerKitten;
    ShowResult(GetLocalizedString("hpc_title"), GetLocalizedString(won ? "mini_game_win" : "mini_game_lose"));
    const int best = mKittens[kPlayerKitten].score;
    GameBase* game = GameBase::GetInstance();
    // The best score is kept on a loss too, and an equal score writes nothing. Without a game
    // object the counters are skipped, but the end is still reported.
    if (game != nullptr && best > game->GetIntMetric(kBestScoreCounter)) {
        game->SetMetric(kBestScoreCounter, best);
    }
    if (won && game != nullptr) {
        game->IncrementMetric(kWinsCounter);
    }
    ReportGameEnd(won, won ? kReward : 0);
}

void HungryPlayfulKitties::OnGameObjectReleased(const std::shared_ptr<MouseObject>& released)
{
    if (released == mBiteButton) {
        // This only marks the kitten as snapping; the timer moves in the next tick's
        // AdvanceKittens. A click during a snap does not restart it.
        mKittens[kPlayerKitten].StartSnap();
    }
}

void HungryPlayfulKitties::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    // Later draws cover earlier ones, so the kittens lie over the balls and the frame controls
    // come on top. Balls may lack an actor and are tested; lights and kittens get their objects in
    // the constructor.
    Scoped2dBlock block(renderer);
    const TDrawSpec identity = IdentitySpec();
    mBackdrop->Draw(identity);
    mBackground->Draw(identity, -1);
    for (HpcLight& light : mLights) {
        light.object->Draw(identity);
    }
    for (HpcItem& item : mItems) {
        if (item.actor != nullptr) {
            item.actor->Draw(identity);
        }
    }
    for (HpcKitten& kitten : mKittens) {
        kitten.object->Draw(identity);
        kitten.scoreText->Draw(0, 0, 1.0f, 1.0f);
    }
    mBiteButton->Draw(identity);
    mTitle->Draw(0, 0, 1.0f, 1.0f);
    DrawFrameControlsAndTrophies(identity);
}
