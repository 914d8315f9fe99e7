/*
 * Builds the level browser once, then changes just the texts, labels, checked record and star as
 * the selection moves. The constructor's steps depend on their order: the reload after a replay
 * comes before the next level is computed, and the build steps read mNextLevel and mSelected.
 * Mouse events pass through mRegistry, and the object hovered at release goes to RunButton, which
 * changes the selection, pauses or calls Play. Play writes the choice into the game's record and
 * queues dialogs before it closes this screen's own. Animate advances the blink and the backdrop,
 * and Draw paints the parts from back to front.
 */
#include "game/screens/progress/Progress.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/script/TLuaGlobalBindings.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteRadio.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/TexTrickManager.h"
#include "game/screens/shared/ScreenPause.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(Progress, BaseWindow, TWindow);

namespace {

Progress* g_currentProgress = nullptr;

// The highest selectable level, 47. The next level can be 48, one past it, so code that turns the
// next level into an array index has to cap it with this.
constexpr int kLastRecord = Progress::kRecordCount - 1;
// One below the first level, so that the step of 1 in start mode 0 leads to level 0.
constexpr int kNoLevelYet = -1;
constexpr int kStartAdvance = 0;
constexpr int kStartReplay = 1;

const char kProgressFont[] = "fonts/advert.mvec";
constexpr int kCentred = 1;
constexpr int kLeftAligned = 0;

const TVec2 kPlayerCentre(400.0f, 300.0f);
const TVec2 kStackPosition(280.0f, 268.0f);
const TVec2 kRecordCentre(490.0f, 245.0f);
const TVec2 kStarPosition(490.0f, 215.0f);
constexpr float kStarScale = 0.13f;
const TColor kStarTint(174.0f / 255.0f, 0.0f, 1.0f, 1.0f);

// The record grid: 12 columns of 38 pixels from (187, 385), 4 rows of 38 pixels.
constexpr int kGridColumns = 12;
constexpr float kGridLeft = 187.0f;
constexpr float kGridTop = 385.0f;
constexpr float kGridStep = 38.0f;

// The order up, over, down matters: ApplyRecordImages addresses the images by index and uses index
// 2 for the checked look as well.
const char* const kRecordImages[3] = {
    "progress/song_button_up.png", "progress/song_button_over.png", "progress/song_button_down.png"};
const char* const kArrowImages[3] = {
    "trophies/trophy_button_up.png", "trophies/trophy_button_hover.png", "trophies/trophy_button_down.png"};

const TVec2 kBackPosition(325.0f, 565.0f);
const TVec2 kForwardPosition(475.0f, 565.0f);
const TVec2 kPlayPosition(400.0f, 565.0f);
const TVec2 kProgressMenuPosition(734.0f, 18.0f);
constexpr float kArrowScale = 0.75f;

// The comic page played before levels 1, 16 and 32, new or replayed.
struct ComicBeforeLevel {
    int level;
    const char* comic;
};
// Levels count from 0 here, so the entry 15 belongs to the record labelled 16.
const ComicBeforeLevel kComicsBeforeLevels[] = {
    {0, "comics/comic_1.cms"}, {15, "comics/comic_2.cms"}, {31, "comics/comic_3.cms"}};
const char kComicScript[] = "scripts/animstory.lua";
const char kNewspaperScript[] = "scripts/newsblurb.lua";

// The label's text with its first "[1]" replaced by the number.
TString NumberedLabel(const char* label, int number)
{
    TString text = GetLocalizedString(label);
    ReplaceFirst(text, "[1]", IntToString(number));
    return text;
}

std::shared_ptr<TSprite> CentredPicture(const char* name, const TVec2& centre)
{
    // The position is written straight into the translation part of the sprite's transform; the
    // rest of the spec keeps what Create gave it.
    std::shared_ptr<TSprite> sprite = TSprite::Create(0, GetGameTexture(name));
    sprite->GetSpec().transform.m[2].x = centre.x;
    sprite->GetSpec().transform.m[2].y = centre.y;
    return sprite;
}

// Vertical centring is fixed and just the horizontal alignment varies. The text colour and the
// text itself are left to the caller.
std::shared_ptr<TextPackage> MakeProgressText(int size, int x, int y, int horizontal)
{
    auto text = std::make_shared<TextPackage>();
    text->SetFont(kProgressFont);
    text->SetSize(size);
    text->SetOutlineColor(0.0f, 0.0f, 0.0f, 1.0f);
    text->SetOutlineWidth(1);
    text->SetPlacement(x, y, kCentred, horizontal);
    return text;
}

// The grey copy of the texture for a locked record; the texture itself when no copy can be
// made, so that the record still shows.
std::shared_ptr<TTexture> LockedRecordImage(const std::shared_ptr<TTexture>& texture)
{
    TexTrickManager* tricks = TexTrickManager::Exists() ? TexTrickManager::GetInstance() : nullptr;
    std::shared_ptr<TTexture> grey = tricks != nullptr ? tricks->GetGreyscale("", texture) : nullptr;
    return grey != nullptr ? grey : texture;
}

// These are the same colours as the numbers on unlocked records in BuildLevelButtons, so a change
// here needs the same change there to keep them matched.
void StyleProgressLabel(SpriteButton& button)
{
    TextPackage& label = *button.GetLabelPackage();
    label.SetFont(kProgressFont);
    label.SetColorBytes(210, 231, 236);
    label.SetOutlineColor(51 / 255.0f, 159 / 255.0f, 214 / 255.0f, 1.0f);
    label.SetOutlineWidth(1);
}

std::shared_ptr<SpriteButton> MakeArrowButton(const char* label, const TVec2& position, float scale)
{
    auto button = std::make_shared<SpriteButton>();
    StyleProgressLabel(*button);
    // The play label's two lines (the word over the level's number) each centred on the face.
    button->GetLabelPackage()->SetLayoutFlags(TextPackage::kCentreOnBox);
    button->SetImages(TTexture::Get(kArrowImages[0]), TTexture::Get(kArrowImages[1]), TTexture::Get(kArrowImages[2]));
    button->SetLabel(GetLocalizedString(label));
    button->SetSpriteOffset(position);
    button->SetUniformScale(scale);
    return button;
}

TVec2 RecordPosition(int level)
{
    // The remainder picks the column and the quotient the row: level 17 is column 5, row 1, at x =
    // 187 + 5 * 38 = 377 and y = 385 + 38 = 423.
    return TVec2(kGridLeft + kGridStep * float(level % kGridColumns), kGridTop + kGridStep * float(level / kGridColumns));
}

} // namespace

Progress::Progress()
{
    g_currentProgress = this;
    LiveScreens::SetLive(LiveScreens::kProgress, this);
    // Has to run before NextLevelOf. With the replay flag still set, a replay of level 3 in start
    // mode 1 would make 3 the next level and lock the records after it.
    ReloadAfterReplay();
    // Without a game object mNextLevel keeps its initial 0, so just the first record is unlocked.
    if (GameBase* game = GameBase::GetInstance()) {
        mNextLevel = NextLevelOf(game->GetRecord());
    }
    // A next level of 48 has no record, so the selection stops at 47. mSelected indexes
    // mLevelButtons without a further check and must stay in range.
    mSelected = std::min(mNextLevel, kLastRecord);
    BuildSprites();
    BuildLevelButtons();
    // Checked directly rather than through Select, because Select goes on to ShowSelection, which
    // uses the texts and the play button, and these do not exist yet.
    mLevelButtons[std::size_t(mSelected)]->SetChecked(true);
    BuildTexts();
    BuildButtons();
}

Progress::~Progress()
{
    // The binding refers to this object, so it goes first, before anything else is taken down.
    mBindings.reset();
    // A screen constructed later may already have replaced the pointer; it must then stay current.
    if (g_currentProgress == this) {
        g_currentProgress = nullptr;
    }
    LiveScreens::ClearLive(LiveScreens::kProgress, this);
}

Progress* Progress::GetCurrent()
{
    return g_currentProgress;
}

int Progress::NextLevelOf(const ProgressRecord& record)
{
    // Only a damaged saved game holds a level outside -1..47; clamping first also keeps the
    // sum below from overflowing.
    const int level = std::clamp(record.IsReplay ? record.PlayLevel : record.Current_Level, kNoLevelYet, kLastRecord);
    // In start mode 0 a current level of 4 gives 5; in mode 1 it stays 4.
    const int next = level + (record.LevelStartMode == kStartAdvance ? 1 : 0);
    // The lower bound catches level -1 when the start mode adds nothing, giving 0. The upper bound
    // admits 48, which level 47 reaches in start mode 0: then all records are unlocked and none is
    // new.
    return std::clamp(next, 0, kRecordCount);
}

void Progress::ReloadAfterReplay()
{
    GameBase* game = GameBase::GetInstance();
    // Outside a replay the record in memory is used as it stands, with no reload.
    if (game == nullptr || !game->GetRecord().IsReplay) {
        return;
    }
    // Whatever the replay changed without saving is dropped; ResetGameState clears the
    // replay flag, so a player without a saved game starts over as a new player.
    game->GetRecord().LevelStartMode = kStartAdvance;
    game->ResetGameState();
    // Loading follows the reset so that the saved values replace the cleared ones; in the other
    // order the reset would wipe what was loaded.
    game->LoadSettings();
}

void Progress::BuildSprites()
{
    // The player, its off picture and the glass share one centre so that they lie over each other;
    // Draw decides which covers which.
    mPlayer = CentredPicture("progress/player.png", kPlayerCentre);
    mPlayerOff = CentredPicture("progress/playeroff.png", kPlayerCentre);
    mGlass = CentredPicture("progress/glass.png", kPlayerCentre);
    mStack = std::make_shared<MouseObject>();
    mStack->GetSprite()->SetTexture(GetGameTexture("progress/stack.png"));
    mStack->SetSpriteOffset(kStackPosition);
    mRecord = CentredPicture("progress/record.png", kRecordCentre);
    mStarBadge = TSprite::Create(0, GetGameTexture("misc/stars.png"));
    // This assignment replaces the whole spec, so the tint must come after it or it would be lost.
    mStarBadge->GetSpec() = TDrawSpec(kStarPosition, 1.0f, kStarScale, 0);
    mStarBadge->GetSpec().color = kStarTint;
    mStarBadge->SetVisible(false);
}

void Progress::BuildLevelButtons()
{
    for (int level = 0; level < kRecordCount; ++level) {
        auto button = std::make_shared<SpriteRadio>();
        button->SetLabel(IntToString(level + 1));
        button->SetLabelOffset(-1, 0);
        TextPackage& label = *button->GetLabelPackage();
        label.SetPlacement(0, 0, kCentred, kCentred);
        label.SetFont(kProgressFont);
        label.SetOutlineWidth(1);
        // Registration is decided here once. That is enough because mNextLevel does not change
        // after construction.
        if (IsUnlocked(level)) {
            label.SetOutlineColor(51 / 255.0f, 159 / 255.0f, 214 / 255.0f, 1.0f);
            label.SetColorBytes(210, 231, 236);
            mRegistry.AddUnnamed(button);
        } else {
            label.SetOutlineColor(134 / 255.0f, 134 / 255.0f, 134 / 255.0f, 1.0f);
            label.SetColorBytes(255, 255, 255);
        }
        button->SetSpriteOffset(RecordPosition(level));
        // Locked records are stored too, since ApplyRecordImages and Draw go through the whole
        // array without a null check.
        mLevelButtons[std::size_t(level)] = button;
    }
    ApplyRecordImages();
}

void Progress::ApplyRecordImages()
{
    // The six textures are fetched once and shared by the 48 buttons, instead of making a grey
    // copy for each locked record.
    std::shared_ptr<TTexture> open[3];
    std::shared_ptr<TTexture> locked[3];
    for (int i = 0; i < 3; ++i) {
        open[i] = GetGameTexture(kRecordImages[i]);
        locked[i] = LockedRecordImage(open[i]);
    }
    for (int level = 0; level < kRecordCount; ++level) {
        const std::shared_ptr<TTexture>* images = IsUnlocked(level) ? open : locked;
        // Checked shows the down image, hovered or not.
        mLevelButtons[std::size_t(level)]->SetImages(images[0], images[1], images[2], images[2]);
    }
}

void Progress::BuildTexts()
{
    mTitle = MakeProgressText(24, 490, 215, kCentred);
    mTitle->SetColorBytes(255, 191, 235);
    mTitle->SetText(NumberedLabel("prog_song", mSelected + 1));

    mDetail = MakeProgressText(22, 390, 270, kLeftAligned);
    mDetail->SetLayoutFlags(TextPackage::kCentreOnBox);
    mDetail->SetColorBytes(68, 191, 235);
    mDetail->SetText(GetLocalizedString("prog_question"));
    GameBase* game = GameBase::GetInstance();
    const LevelData selected = game != nullptr ? game->GetLevelData(mSelected) : LevelData{};
    // This matters when the next level is 48: the selection is then 47, a level already played,
    // and its best cash replaces the question set above.
    if (selected.completed) {
        mDetail->SetText(NumberedLabel("prog_best", selected.bestCash));
        mStarBadge->SetVisible(selected.expertCompleted);
    }

    mCashText = MakeProgressText(26, 10, 25, kLeftAligned);
    mCashText->SetColorBytes(255, 255, 255);
    mCashText->SetText(NumberedLabel("cash", game != nullptr ? game->GetRecord().Money_Available : 0));
}

void Progress::BuildButtons()
{
    mBackButton = MakeArrowButton("prog_back", kBackPosition, kArrowScale);
    mForwardButton = MakeArrowButton("prog_next", kForwardPosition, kArrowScale);
    mPlayButton = MakeArrowButton("prog_play", kPlayPosition, 1.0f);
    mPlayButton->SetLabel(NumberedLabel("prog_play", mSelected + 1));
    mMenuButton = std::make_shared<SpriteButton>();
    StyleProgressLabel(*mMenuButton);
    mMenuButton->SetLabel(GetLocalizedString("menu"));
    mMenuButton->SetSpriteOffset(kProgressMenuPosition);
    mMenuButton->UseCornerImages();
    for (const std::shared_ptr<SpriteButton>& button : {mBackButton, mForwardButton, mPlayButton, mMenuButton}) {
        mRegistry.AddUnnamed(button);
    }
}

void Progress::OnDeviceReset()
{
    BaseWindow::OnDeviceReset();
    // A locked button keeps the old grey copy until SetImages hands it another, so the images are
    // assigned to the buttons again as well as fetched.
    ApplyRecordImages();
}

void Progress::Init(TWindowStyle& style)
{
    BaseWindow::Init(style);
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
    TWindowManager* manager = GetWindowManager();
    // Without a window manager or a script the screen still works with the mouse; it just gets no
    // messages from Lua.
    if (manager != nullptr && manager->GetScript() != nullptr) {
        mBindings = std::make_unique<TLuaGlobalBindings>(manager->GetScript()->GetLuaState());
        // The binding is given a plain pointer to this screen, so it must not outlive it; the
        // destructor drops it for that reason.
        mBindings->BindMember("OnGameMessage", this, &Progress::OnGameMessage);
    }
    // The interval sets how often Animate is asked for. The time it counts comes from
    // NextFrameTime, so a late tick does not slow the blink to the nominal 20 ms.
    SetAnimInterval(kTickMs, 1);
}

// ---- selection ----

void Progress::Select(int level)
{
    // The old record is unchecked while mSelected still names it. Choosing the same level again
    // unchecks and rechecks it. The clamp below guards the array index but does not test the lock,
    // so callers must pass an unlocked level.
    mLevelButtons[std::size_t(mSelected)]->SetChecked(false);
    mSelected = std::clamp(level, 0, kLastRecord);
    mLevelButtons[std::size_t(mSelected)]->SetChecked(true);
    ShowSelection();
}

void Progress::ShowSelection()
{
    mTitle->SetText(NumberedLabel("prog_song", mSelected + 1));
    // Just the next level counts as new. When it is 48 no selection can equal it, so each record
    // shows its best cash and the retry label.
    if (mSelected == mNextLevel) {
        mDetail->SetText(GetLocalizedString("prog_question"));
        mPlayButton->SetLabel(NumberedLabel("prog_play", mSelected + 1));
        mStarBadge->SetVisible(false);
        return;
    }
    GameBase* game = GameBase::GetInstance();
    const LevelData record = game != nullptr ? game->GetLevelData(mSelected) : LevelData{};
    // Any other record the callers can select lies before the next level, so its best cash is
    // shown without asking whether it was completed.
    mPlayButton->SetLabel(NumberedLabel("prog_retry", mSelected + 1));
    mDetail->SetText(NumberedLabel("prog_best", record.bestCash));
    mStarBadge->SetVisible(record.expertCompleted);
}

void Progress::SelectPrevious()
{
    // Going back from the first record wraps to the newest one: to 5 when the next level is 5, to
    // 47 when it is 48.
    Select(mSelected > 0 ? mSelected - 1 : std::min(mNextLevel, kLastRecord));
}

void Progress::SelectNext()
{
    // Going forward from the newest record wraps to 0. The test against the last record is needed
    // when the next level is 48: 47 is still below it, and Select would clamp 48 back to 47, so
    // the button would stick there.
    Select(mSelected < mNextLevel && mSelected != kLastRecord ? mSelected + 1 : 0);
}

// ---- input ----

bool Progress::OnMouseDown(const TPoint& point)
{
    mButtonDown = true;
    mRegistry.OnMouseDown(point, IdentitySpec());
    return true;
}

bool Progress::OnMouseMove(const TPoint& point)
{
    // The press remembered by OnMouseDown goes along, so the registry can tell a drag from a plain
    // hover.
    mRegistry.OnMouseMove(point, IdentitySpec(), mButtonDown);
    return true;
}

bool Progress::OnMouseUp(const TPoint& point)
{
    mButtonDown = false;
    mRegistry.OnMouseUp(point, IdentitySpec());
    // Asked for after the registry has handled the release. The result may be null, which
    // RunButton ignores.
    RunButton(mRegistry.GetHovered());
    return true;
}

void Progress::RunButton(const std::shared_ptr<MouseObject>& released)
{
    if (released == nullptr) {
        return;
    }
    // The buttons are recognised by address: the pointers compare equal when they refer to the
    // same object.
    if (released == mPlayButton) {
        Play();
    } else if (released == mMenuButton) {
        SetPaused(true);
    } else if (released == mBackButton) {
        SelectPrevious();
    } else if (released == mForwardButton) {
        SelectNext();
    } else {
        const auto record = std::find(mLevelButtons.begin(), mLevelButtons.end(), released);
        const int level = int(record - mLevelButtons.begin());
        // The position in the array is the level. For an unknown object it would be 48, which
        // IsUnlocked accepts when the next level is 48, so the test against the end is needed as
        // well.
        if (record != mLevelButtons.end() && IsUnlocked(level)) {
            Select(level);
        }
    }
}

void Progress::Play()
{
    if (GameBase* game = GameBase::GetInstance()) {
        ProgressRecord& record = game->GetRecord();
        if (mSelected == mNextLevel) {
            record.LevelStartMode = kStartAdvance;
        } else {
            // These three belong together: when this screen is next constructed, the flag triggers
            // the reload, while PlayLevel and the start mode are what NextLevelOf reads during a
            // replay.
            record.IsReplay = true;
            record.PlayLevel = mSelected;
            record.LevelStartMode = kStartReplay;
        }
        // At most one entry matches, and its comic is queued ahead of the newspaper. Selecting 15
        // requests the second comic; selecting 14 queues the newspaper alone. The story request is
        // set before its dialog is queued, so it is in place whenever that dialog opens.
        for (const ComicBeforeLevel& comic : kComicsBeforeLevels) {
            if (comic.level == mSelected) {
                game->SetStoryRequest(comic.comic, 1);
                game->QueueDialog(kComicScript);
            }
        }
        game->QueueDialog(kNewspaperScript);
    }
    // Closing comes last, once the selection has been read and the dialogs are queued; no member
    // is used after it.
    PopParentModal(this);
}

void Progress::OnGameMessage(TString message)
{
    TString rest;
    // The whole first word has to match, so "quit now" closes the dialog and "quitting" does not.
    if (SplitFirstWord(message, rest) == TString("quit")) {
        PopParentModal(this);
    }
}

void Progress::SetPaused(bool pause)
{
    PauseScreen(this, pause, mFrameClock);
}

// ---- tick and drawing ----

float Progress::NextFrameTime()
{
    // The clamp keeps a long gap between ticks from reaching the blink and the backdrop as one
    // large step.
    return ClampedFrameTime(ScreenFrameClock(mFrameClock));
}

bool Progress::Animate()
{
    const float dt = NextFrameTime();
    mBlinkSeconds -= dt;
    if (mBlinkSeconds <= 0.0f) {
        const bool show = !mPlayerOff->IsVisible();
        mPlayerOff->SetVisible(show);
        // The countdown is set afresh, not added to, so an overshoot is dropped: with 0.01 s left
        // and a step of 0.02 s the picture flips and the next phase still gets its full 0.5 or 5
        // seconds.
        mBlinkSeconds = show ? kPlayerOffShownSeconds : kPlayerOffHiddenSeconds;
    }
    mPaws.Update(dt);
    if (TWindowManager* manager = GetWindowManager()) {
        // The blink and the scroll change the picture without any input, so a redraw is requested
        // at each tick.
        manager->SetDirty();
    }
    return true;
}

void Progress::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    // The block lasts until the function returns, so all the drawing below falls inside it.
    Scoped2dBlock block(renderer);
    const TDrawSpec identity = IdentitySpec();
    // Later parts cover earlier ones. The glass follows the record, the star and the two texts so
    // that they appear beneath it, and the grid and the buttons come after the glass so that it
    // does not cover them.
    mPaws.Draw(identity);
    mPlayer->Draw(identity, -1);
    if (mPlayerOff->IsVisible()) {
        mPlayerOff->Draw(identity, -1);
    }
    mStack->Draw(identity);
    mRecord->Draw(identity, -1);
    if (mStarBadge->IsVisible()) {
        mStarBadge->Draw(identity, -1);
    }
    mTitle->Draw(0, 0, 1.0f, 1.0f);
    mDetail->Draw(0, 0, 1.0f, 1.0f);
    mGlass->Draw(identity, -1);
    for (const std::shared_ptr<SpriteRadio>& button : mLevelButtons) {
        button->Draw(identity);
    }
    for (const std::shared_ptr<SpriteButton>& button : {mBackButton, mPlayButton, mForwardButton, mMenuButton}) {
        button->Draw(identity);
    }
    // Trophies are drawn over the buttons, and the cash text after them so that it stays readable.
    if (TrophyShow* trophies = TrophyShow::GetInstance()) {
        trophies->Draw(identity);
    }
    mCashText->Draw(0, 0, 1.0f, 1.0f);
}
