/*
 * Shows the page that announces the next level and hands over to that level's screen. The
 * constructor fixes the level number and builds the whole page from it; Init then binds the page
 * to its dialog, the script and the tick. From there Animate drives the sparkles, the shop request
 * and the picture loading, while Draw paints what the members hold. A mouse release goes through
 * the object registry to RunButton, and the start button leads to StartLevel, which updates the
 * progress record, queues the level's script and closes the dialog.
 */
#include "game/screens/news/NewsBlurb.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/script/TLuaGlobalBindings.h"
#include "game/framework/app/DataObject.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/PictureWarmUp.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/app/ScriptThread.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/news/NewsPicture.h"
#include "game/screens/shared/ScreenPause.h"
#include "game/screens/shared/ScreenTextLook.h"
#include "game/shop/mode/LevelTests.h"
#include "game/shop/mode/ShopPictures.h"
#include "game/shop/mode/ShopRecord.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(NewsBlurb, BaseWindow, TWindow);

namespace {

// Not owned: the page's constructor sets it and its destructor clears it, so it is null while no
// page lives.
NewsBlurb* g_currentNewsBlurb = nullptr;

constexpr int kVerticalTop = 0;
constexpr int kVerticalCentre = 1;
constexpr int kHorizontalLeft = 0;

constexpr ScreenTextLook kHeadingLook{"fonts/advert.mvec", 44, 700, 210, 231, 236, 3, 51, 159, 214};
constexpr ScreenTextLook kTitleLook{"fonts/advert.mvec", 32, 700, 210, 231, 236, 3, 51, 159, 214};
constexpr ScreenTextLook kStoryLook{"fonts/keepontruckin.mvec", 26, 250, 10, 20, 30, 0, 0, 0, 0};
constexpr ScreenTextLook kGoalHeadingLook{"fonts/advert.mvec", 28, 700, 210, 231, 236, 3, 51, 159, 214};
constexpr ScreenTextLook kNormalGoalLook{"fonts/keepontruckin.mvec", 28, 250, 200, 200, 200, 1, 120, 120, 120};
constexpr ScreenTextLook kExpertGoalLook{"fonts/keepontruckin.mvec", 28, 250, 251, 223, 183, 1, 143, 123, 72};

const TVec2 kBackgroundCentre(400.0f, 300.0f);
const TVec2 kPicturePosition(525.0f, 300.0f);
// Side of the square, in pixels, that the photo is scaled to fit.
constexpr float kPictureBox = 196.0f;
const TVec2 kStartButtonPosition(400.0f, 475.0f);
const TVec2 kMenuButtonPosition(734.0f, 18.0f);

const TVec2 kSparklesAOrigin(540.0f, 420.0f);
const TVec2 kSparklesBOrigin(600.0f, 420.0f);
constexpr float kSparklesARate = 5.0f;
constexpr float kSparklesBRate = 3.0f;
constexpr int kSparkleDirections = 32;
constexpr float kSparkleSpeed = 15.0f;
constexpr float kSparkleLife = 2.0f;
constexpr unsigned kSparkleBurst = 4;
// The main thread's time per tick for making the coming level's pictures ready to draw.
constexpr std::chrono::microseconds kWarmUpBudget(1500);

// The last level is a shop level although its number is divisible by 4; the one before it
// is a minigame.
constexpr int kLastLevel = 48;
constexpr int kLastMinigameLevel = 47;

const char kShopLevelScript[] = "scripts/gamemode1.lua";
const char kMinigameScript[] = "scripts/minigame_platform.lua";

std::shared_ptr<TextPackage> MakeNewsText(const ScreenTextLook& look, const TString& text, int x, int y, int vertical)
{
    return MakeScreenText(look, text, x, y, vertical, kHorizontalLeft);
}

// The label's text with its first "[1]" replaced by the number.
TString LabelWithNumber(const char* label, int number)
{
    TString text = GetLocalizedString(label);
    ReplaceFirst(text, "[1]", IntToString(number));
    return text;
}

// The goal the day asks for: in hard mode as the level's goal tests count it.
int GoalToShow(int goal)
{
    return ShopRecord::IsHardMode() ? LevelTests::HardModeCount(goal) : goal;
}

bool IsMinigameLevelNumber(int n)
{
    // With these constants 4, 8 and so on up to 44 are minigames, and so is 47, while 48 is not.
    // Numbers above 48 follow the plain rule again, so 52 counts as a minigame.
    return (n % 4 == 0 && n != kLastLevel) || n == kLastMinigameLevel;
}

// The 0-based level being played: the replayed one, else the current one.
int LevelInPlay(const ProgressRecord& record)
{
    return record.IsReplay ? record.PlayLevel : record.Current_Level;
}

// The level number of a count from the progress record, kept within 1 and the largest int:
// a saved game may hold any level.
int ClampedLevelNumber(std::int64_t number)
{
    return int(std::clamp<std::int64_t>(number, 1, INT_MAX));
}

// The screen script of the 0-based level: the minigame host between levels, else the shop.
// The largest level keeps the largest number, as its page shows it.
const char* ScriptForLevel(int level)
{
    // Adding 1 to the largest int would overflow, hence the check. Level 3 becomes number 4 and
    // gets the minigame script; level 2 becomes number 3 and gets the shop script.
    const int number = level < INT_MAX ? level + 1 : INT_MAX;
    return IsMinigameLevelNumber(number) ? kMinigameScript : kShopLevelScript;
}

std::vector<TVec3> SparkleVelocities()
{
    std::vector<TVec3> velocities;
    for (int i = 0; i < kSparkleDirections; ++i) {
        // The factor is -1/32 of a turn, so the 32 directions stand 11.25 degrees apart and close
        // the circle without a repeat. For i = 8 the angle is a quarter turn backwards and the
        // velocity about (0, -15).
        const float angle = static_cast<float>(i) * -0.03125f * 6.2831855f;
        velocities.emplace_back(kSparkleSpeed * std::cos(angle), kSparkleSpeed * std::sin(angle), 0.0f);
    }
    return velocities;
}

void SetUpSparkleEmitter(ParticleEffect& emitter, const TVec2& origin, float rate, const std::vector<TVec3>& velocities)
{
    emitter.SetTexture("misc/particle.png");
    emitter.SetVelocities(velocities);
    emitter.SetOrigin(TDrawSpec(origin, 1.0f, 1.0f, 0));
    emitter.lifeTime = kSparkleLife;
    emitter.numberToSpawn = kSparkleBurst;
    emitter.randomVelocity = true;
    emitter.alphaCurve.AddKey(0.0f, 0.5f);
    emitter.alphaCurve.AddKey(0.5f, 0.5f);
    emitter.alphaCurve.AddKey(1.0f, 0.0f);
    emitter.spawnRate = rate;
}

void StyleButtonLabel(SpriteButton& button, const char* label)
{
    button.SetLabel(GetLocalizedString(label));
    // The package is dereferenced without a check, so the button must have one once its label is
    // set.
    TextPackage& text = *button.GetLabelPackage();
    text.SetFont("fonts/advert.mvec");
    text.SetColorBytes(210, 231, 236);
    // The outline colour is given here as shares of 1, so the byte values 51, 159 and 214 of the
    // heading looks are divided by 255.
    text.SetOutlineColor(51 / 255.0f, 159 / 255.0f, 214 / 255.0f, 1.0f);
    text.SetOutlineWidth(1);
}

} // namespace

NewsBlurb::NewsBlurb()
{
    g_currentNewsBlurb = this;
    LiveScreens::SetLive(LiveScreens::kNewsBlurb, this);
    // The order of these calls matters. The level number comes first because the layout, the goals
    // and the warm-up read it. ShowGoals writes into texts that BuildLayout creates, and
    // HideGoalsOnMinigamePage must follow SetUpSparkles, which would otherwise set the spawn rates
    // back above 0.
    ComputeLevelNumber();
    BuildLayout();
    ShowGoals();
    SetUpSparkles();
    HideGoalsOnMinigamePage();
    StartPictureWarmUp();
}

NewsBlurb::~NewsBlurb()
{
    // The binding holds a pointer to this page, so it goes first, before the rest of the page is
    // taken down.
    mBindings.reset();
    // If another page was constructed before this one is destroyed, the pointer already names that
    // page and must stay.
    if (g_currentNewsBlurb == this) {
        g_currentNewsBlurb = nullptr;
    }
    LiveScreens::ClearLive(LiveScreens::kNewsBlurb, this);
}

NewsBlurb* NewsBlurb::GetCurrent()
{
    return g_currentNewsBlurb;
}

void NewsBlurb::ComputeLevelNumber()
{
    GameBase* game = GameBase::GetInstance();
    if (game == nullptr) {
        return;
    }
    const ProgressRecord& record = game->GetRecord();
    // The sum is made in 64 bits because a stored level near the largest int would overflow before
    // the clamp could act. With Current_Level 1, no replay and start mode 0 the result is 1 + 1 +
    // 1 = 3; with any other start mode it is 2.
    const std::int64_t next = std::int64_t(LevelInPlay(record)) + 1 + (record.LevelStartMode == 0 ? 1 : 0);
    mLevelNumber = ClampedLevelNumber(next);
    mMinigame = IsMinigameLevelNumber(mLevelNumber);
}

void NewsBlurb::BuildLayout()
{
    mBackground = TSprite::Create(0, GetGameTexture("backgrounds/change_play_background.png"));
    mBackground->GetSpec().transform.m[2].x = kBackgroundCentre.x;
    mBackground->GetSpec().transform.m[2].y = kBackgroundCentre.y;
    mLevelHeading = MakeNewsText(kHeadingLook, LabelWithNumber("news_level", mLevelNumber), 160, 150, kVerticalCentre);
    mLevelTitle = MakeNewsText(kTitleLook,
        GetLocalizedString(TString::Format("level_title_%d", mLevelNumber)), 160, 169, kVerticalTop);
    mLevelStory = MakeNewsText(kStoryLook,
        GetLocalizedString(TString::Format("level_blurb_%d", mLevelNumber)), 160, 205, kVerticalTop);
    BuildPicture();
    mGoalHeading = MakeNewsText(kGoalHeadingLook, GetLocalizedString("todays_goal"), 160, 410, kVerticalTop);
    // The goal texts start with their number placeholder still in place; ShowGoals fills it in
    // later if it finds the level's goals.
    mNormalGoal = MakeNewsText(kNormalGoalLook, GetLocalizedString("news_normal"), 350, 410, kVerticalTop);
    mExpertGoal = MakeNewsText(kExpertGoalLook, GetLocalizedString("news_expert"), 510, 410, kVerticalTop);
    BuildButtons();
}

void NewsBlurb::BuildPicture()
{
    mPictureName = GetNewsPicture(mLevelNumber);
    // Created even when there is no photo, because Draw uses the picture without a null check.
    mPicture = std::make_shared<MouseObject>();
    const std::shared_ptr<TTexture> texture = mPictureName.IsEmpty() ? nullptr : TTexture::Get(mPictureName);
    if (texture != nullptr) {
        mPicture->GetSprite()->SetTexture(texture);
    }
    mPicture->SetSpriteOffset(kPicturePosition);
    // A texture that reports no size keeps the picture unscaled rather than dividing by 0.
    float scale = 1.0f;
    if (texture != nullptr && texture->GetWidth() > 0 && texture->GetHeight() > 0) {
        // The smaller ratio wins, so the whole photo fits the box and keeps its proportions. A 392
        // by 280 texture gives min(0.5, 0.7) = 0.5 and shows as 196 by 140; one smaller than the
        // box is enlarged.
        scale = std::min(kPictureBox / static_cast<float>(texture->GetWidth()),
            kPictureBox / static_cast<float>(texture->GetHeight()));
    }
    mPicture->SetScaleXY(scale, scale);
}

void NewsBlurb::BuildButtons()
{
    mStartButton = std::make_shared<SpriteButton>();
    StyleButtonLabel(*mStartButton, "start_level");
    mStartButton->SetSpriteOffset(kStartButtonPosition);
    // Only objects in this registry can be found under the mouse. The photo is not added, so it
    // takes no part in clicks.
    mObjects.AddUnnamed(mStartButton);
    mMenuButton = std::make_shared<SpriteButton>();
    StyleButtonLabel(*mMenuButton, "menu");
    mMenuButton->SetSpriteOffset(kMenuButtonPosition);
    mMenuButton->UseCornerImages();
    mObjects.AddUnnamed(mMenuButton);
}

void NewsBlurb::ShowGoals()
{
    const Database* database = Database::GetInstance();
    const std::shared_ptr<DataObject> goals = database != nullptr ? database->GetObject("easy_goals") : nullptr;
    const TString field = TString::Format("Level_%d", mLevelNumber);
    // Leaving here is a normal outcome, for example for a level without an entry; the texts from
    // BuildLayout then stay as they are.
    if (goals == nullptr || !goals->HasPoint(field)) {
        return;
    }
    const TPoint goal = goals->GetPoint(field);
    // The point's x is the normal goal and its y the expert goal; swapping them would mislabel
    // both.
    mNormalGoal->SetText(LabelWithNumber("news_normal", GoalToShow(goal.x)));
    mExpertGoal->SetText(LabelWithNumber("news_expert", GoalToShow(goal.y)));
}

void NewsBlurb::SetUpSparkles()
{
    const std::vector<TVec3> velocities = SparkleVelocities();
    SetUpSparkleEmitter(mSparklesA, kSparklesAOrigin, kSparklesARate, velocities);
    SetUpSparkleEmitter(mSparklesB, kSparklesBOrigin, kSparklesBRate, velocities);
}

void NewsBlurb::HideGoalsOnMinigamePage()
{
    if (!mMinigame) {
        return;
    }
    mGoalHeading->SetVisible(false);
    mNormalGoal->SetVisible(false);
    mExpertGoal->SetVisible(false);
    // The emitters are still updated and drawn on a minigame page; a spawn rate of 0 is what keeps
    // them from adding particles.
    mSparklesA.spawnRate = 0.0f;
    mSparklesB.spawnRate = 0.0f;
}

void NewsBlurb::Init(TWindowStyle& style)
{
    BaseWindow::Init(style);
    TWindowManager* manager = GetWindowManager();
    // Without a window manager or a script nothing is bound, and the page then gets no messages
    // through the Lua global.
    if (manager != nullptr && manager->GetScript() != nullptr) {
        mBindings = std::make_unique<TLuaGlobalBindings>(manager->GetScript()->GetLuaState());
        mBindings->BindMember("OnGameMessage", this, &NewsBlurb::OnGameMessage);
    }
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
    SetAnimInterval(kTickMs, 1);
    if (GameBase* game = GameBase::GetInstance()) {
        const ProgressRecord& record = game->GetRecord();
        // Both tests aim at the page of level 3, seen from different records. An ordinary advance
        // has Current_Level 1 and start mode 0, which gives 1 + 1 + 1 = 3; a replay of that level
        // has PlayLevel 2 and a nonzero start mode, which gives 2 + 1 = 3.
        mOpenShop = record.IsReplay ? record.PlayLevel == 2 : record.Current_Level == 1;
    }
}

void NewsBlurb::StartPictureWarmUp()
{
    GameBase* game = GameBase::GetInstance();
    if (game == nullptr || mMinigame) {
        return;
    }
    // The new set takes its pictures before the last page's set lets go of them, so that a
    // picture both shops show stays loaded.
    PictureWarmUp coming;
    // The page's number counts from 1 and the level passed here from 0, so the page of level 3
    // asks for the pictures of level 2.
    ShopPictures::AddLevelPictures(*game, mLevelNumber - 1, coming);
    game->GetComingPictures() = std::move(coming);
}

float NewsBlurb::NextFrameTime()
{
    return ClampedFrameTime(ScreenFrameClock(mFrameClock));
}

bool NewsBlurb::Animate()
{
    const float dt = NextFrameTime();
    mPaws.Update(dt);
    TWindowManager* manager = GetWindowManager();
    if (manager != nullptr) {
        manager->SetDirty();
    }
    if (mOpenShop) {
        // Lowered before the script runs so that the shop opens once. It is lowered without a
        // window manager too, since Draw leaves the page blank for as long as the flag is up.
        mOpenShop = false;
        if (manager != nullptr) {
            manager->RunScriptInWindow(this, OpenDialogInScriptThread("scripts/shopping.lua"));
        }
    }
    mSparklesA.Update(dt);
    mSparklesB.Update(dt);
    GameBase* game = GameBase::GetInstance();
    // The flag is raised at the end of the first tick, so the loading starts with the second. Each
    // step gets 1.5 ms of the 20 ms tick, which leaves the rest for the page itself.
    if (game != nullptr && mFirstFrameDone) {
        game->GetComingPictures().Step(kWarmUpBudget);
    }
    mFirstFrameDone = true;
    return true;
}

void NewsBlurb::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (mOpenShop || renderer == nullptr) {
        return;
    }
    // Open until the function returns, so every draw call below falls inside it.
    Scoped2dBlock block(renderer);
    const TDrawSpec identity = IdentitySpec();
    // Later calls paint over earlier ones: the paws lie under the background picture, the buttons
    // above the sparkles, and the trophies on top of the page.
    mPaws.Draw(identity);
    mBackground->Draw(identity, -1);
    for (const std::shared_ptr<TextPackage>& text : {mLevelHeading, mLevelTitle, mLevelStory}) {
        text->Draw(0, 0, 1.0f, 1.0f);
    }
    mPicture->Draw(identity);
    for (const std::shared_ptr<TextPackage>& text : {mGoalHeading, mNormalGoal, mExpertGoal}) {
        text->Draw(0, 0, 1.0f, 1.0f);
    }
    mSparklesA.Draw(identity);
    mSparklesB.Draw(identity);
    mStartButton->Draw(identity);
    mMenuButton->Draw(identity);
    if (TrophyShow* trophies = TrophyShow::GetInstance()) {
        trophies->Draw(identity);
    }
}

bool NewsBlurb::OnMouseDown(const TPoint& point)
{
    mObjects.OnMouseDown(point, IdentitySpec());
    // Kept for OnMouseMove, which passes it on so that the registry can tell a drag from a plain
    // move.
    mButtonDown = true;
    return true;
}

bool NewsBlurb::OnMouseMove(const TPoint& point)
{
    mObjects.OnMouseMove(point, IdentitySpec(), mButtonDown);
    return true;
}

bool NewsBlurb::OnMouseUp(const TPoint& point)
{
    mObjects.OnMouseUp(point, IdentitySpec());
    mButtonDown = false;
    // Asks for the hovered object only after the registry has handled the release. The page keeps
    // no note of where the press began.
    RunButton(mObjects.GetHovered());
    return true;
}

void NewsBlurb::RunButton(const std::shared_ptr<MouseObject>& released)
{
    if (released == nullptr) {
        return;
    }
    if (released == mStartButton) {
        StartLevel();
    } else if (released == mMenuButton) {
        SetPaused(true);
    }
}

void NewsBlurb::StartLevel()
{
    if (GameBase* game = GameBase::GetInstance()) {
        // Both values are taken before the reset and the reload, which can change the record; the
        // replay branches below need the level as this page announced it.
        const int announced = LevelInPlay(game->GetRecord());
        const bool replaying = game->GetRecord().IsReplay;
        game->ResetGameState();
        game->LoadSettings();
        // Read after LoadSettings, so the start mode of the loaded record decides the branch. A
        // mode other than 0, 1 or 2 leaves the level as loaded.
        const int mode = game->GetRecord().LevelStartMode;
        if (mode == 0) {
            game->AdvanceLevel();
        } else if (mode == 1) {
            game->SetReplayLevel(announced);
        } else if (mode == 2) {
            // A failed day is not saved: the saved game holds the day before it, or no level
            // at all for a new player, so the day just played is put back as it was played.
            game->PlayLevelAgain(announced, replaying);
        }
        game->UnlockUpgradesForLevel();
        // Has to follow the branches above, because they settle which level GetPlayLevel returns.
        game->QueueDialog(ScriptForLevel(game->GetPlayLevel()));
    }
    PopParentModal(this);
}

void NewsBlurb::OnGameMessage(TString message)
{
    TString rest;
    // Only the first word counts, so "quit now" closes the page as well.
    if (SplitFirstWord(message, rest) == TString("quit")) {
        PopParentModal(this);
    }
}

void NewsBlurb::SetPaused(bool pause)
{
    PauseScreen(this, pause, mFrameClock);
}
