/*
 * Builds and runs the end-of-day page. The constructor makes the sprites, text lines, emitters and
 * buttons up front, with the stamps and the verdict hidden; Begin then fills in the record's
 * numbers and starts the count. Update spends its time on the fade first and on the count-up after
 * it, and the running amount drives the rest: as it reaches a goal, the stamp, verdict and jingle
 * follow. The count-up and a press share one ending, in the order finish, stamps, earned line. A
 * released button goes to FollowButton, which queues the next scripts before it pops the dialog.
 */
#include "game/shop/mode/ResultsPanel.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TPlatform.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/audio/SoundEffect.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/effects/PawBackground.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/ShopRecord.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(ResultsPanel);

namespace {

const char kPanelFont[] = "fonts/advert.mvec";
constexpr int kTextAnchorX = 160;
constexpr int kAlignTop = 0;
constexpr int kAlignCentre = 1;

// Channels run from 0 to 255. SetColorBytes takes them as they are; SetOutline scales them to
// 0..1.
struct Rgb {
    unsigned r, g, b;
};
constexpr Rgb kHeadingColour{210, 231, 236};
constexpr Rgb kHeadingOutline{51, 159, 214};
constexpr Rgb kBodyColour{39, 103, 131};
constexpr Rgb kStampColour{200, 200, 200};
constexpr Rgb kStampOutline{120, 120, 120};
constexpr Rgb kGoldColour{251, 223, 183};
constexpr Rgb kGoldOutline{143, 123, 72};

constexpr int kFinalTotalSize = 24;
// Our headline face's letters fill more of their size than the panel's rows allow for: the
// title would start on the level line's last row, its descenders ("Opening Day") would reach
// into the goal line, and a verdict at 340 would end on the earned line's first row. These
// lines (and the stamp under the goal line with them) stand a few pixels apart instead, with
// about as much room above each as below. The verdict stands as low as the earned line
// lets it, so its field leaves a strip of paper under the gold expert stamp.
constexpr int kTitleY = 185;
constexpr int kNormalGoalY = 218;
constexpr int kNormalStampY = 244;
constexpr int kVerdictY = 336;
constexpr int kEarnedY = 377;
// The stamp's and the verdict's grey and gold do not read on newsprint: the report's paper
// has a dark field printed for each, centred under its line (the goal stamp's on (160, 257),
// the verdict's on (160, 355)).
const char kReportPaper[] = "backgrounds/report_paper.png";
constexpr float kExpertBurstsPerSecond = 4.0f;

// The levels (from 0) whose passed day offers the upgrade shop.
constexpr int kFirstShopLevel = 2;
// One short of kLastLevel, so the final level leads to the ending and offers no shop.
constexpr int kLastShopLevel = 46;
// The story's turning points (levels from 0).
constexpr int kLastLevel = 47;
constexpr int kSecondComicLevel = 14;
constexpr int kThirdComicLevel = 30;

const char kNewspaperScript[] = "scripts/newsblurb.lua";
const char kProgressScript[] = "scripts/progress.lua";
const char kStoryScript[] = "scripts/animstory.lua";

void SetOutline(TextPackage& line, Rgb colour, unsigned width)
{
    // The outline colour is wanted as fractions, unlike the byte fill colour: 51 becomes 51 / 255
    // = 0.2. Alpha is fixed at 1.
    line.SetOutlineColor(float(colour.r) / 255.0f, float(colour.g) / 255.0f, float(colour.b) / 255.0f, 1.0f);
    line.SetOutlineWidth(width);
}

// The lines share one anchor x and differ in y, so a line is moved up or down the page by its y
// alone.
std::shared_ptr<TextPackage> NewLine(int y, int size, Rgb colour, int wrapWidth)
{
    auto line = std::make_shared<TextPackage>();
    line->SetFont(kPanelFont);
    line->SetPlacement(kTextAnchorX, y, kAlignTop, kAlignCentre);
    line->SetSize(size);
    line->SetColorBytes(colour.r, colour.g, colour.b);
    line->SetWidth(wrapWidth);
    return line;
}

std::shared_ptr<TextPackage> CopyLine(const std::shared_ptr<TextPackage>& model, int y)
{
    auto line = std::make_shared<TextPackage>();
    line->CopyFrom(model);
    // Placed after the copy, so that the model's own y does not stay on the new line.
    line->SetPlacement(kTextAnchorX, y, kAlignTop, kAlignCentre);
    return line;
}

// The label's text with its first "[1]" replaced by the number.
TString LabelWithNumber(const TString& label, int number)
{
    TString text = GetLocalizedString(label);
    ReplaceFirst(text, "[1]", IntToString(number));
    return text;
}

// One of the four variants of a verdict label, picked at random.
TString VerdictText(const char* labelPattern)
{
    TPlatform* platform = TPlatform::GetInstance();
    // The mask keeps 0 to 3 and the 1 shifts it to 1 to 4: a random 7 gives 3, so variant 4.
    // Without a platform the variant is 1.
    const int variant = 1 + int((platform != nullptr ? platform->Random() : 0u) & 3u);
    TString label = labelPattern;
    // Here the "[1]" stands in the key and not in the text, so it is replaced before the lookup:
    // variant 3 of "store_comp_pass_[1]" looks up "store_comp_pass_3".
    ReplaceFirst(label, "[1]", IntToString(variant));
    return GetLocalizedString(label);
}

std::shared_ptr<TSprite> PlacedSprite(const char* image, float x, float y)
{
    // A null image makes a sprite without a texture, as for the photo, whose picture SetBackdrop
    // brings later.
    std::shared_ptr<TSprite> sprite = TSprite::Create(0, image != nullptr ? GetGameTexture(image) : nullptr);
    sprite->GetSpec().transform.m[2].x = x;
    sprite->GetSpec().transform.m[2].y = y;
    sprite->GetSpec().transform.m[2].z = 1.0f;
    return sprite;
}

int TotalCash()
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr ? game->GetRecord().Money_Available : 0;
}

void Queue(GameBase& game, const char* script)
{
    game.QueueDialog(script);
}

void QueueComic(GameBase& game, int comic)
{
    // The script is the same for each comic; the request set here is what tells them apart.
    game.SetStoryRequest(TString::Format("comics/comic_%d.cms", comic), 1);
    Queue(game, kStoryScript);
}

// The screens after the level that continue and shop share: the progress screen for a
// replay, else the comic that the level closes (if any) and the next newspaper.
void QueueStoryOn(GameBase& game, int level)
{
    // A replay returns before the comics, so it neither shows one again nor goes on to the
    // newspaper.
    if (game.GetRecord().IsReplay) {
        Queue(game, kProgressScript);
        return;
    }
    // Current_Level is tested before the level passed in, so at -1 comic 1 is queued whatever that
    // level is. At most one comic is queued, and it goes ahead of the newspaper.
    if (game.GetRecord().Current_Level == -1) {
        QueueComic(game, 1);
    } else if (level == kSecondComicLevel) {
        QueueComic(game, 2);
    } else if (level == kThirdComicLevel) {
        QueueComic(game, 3);
    }
    Queue(game, kNewspaperScript);
}

void PopGameModeDialog()
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->DoPopModal("gamemode1");
    }
}

} // namespace

ResultsPanel::ResultsPanel()
{
    mBackdrop = std::make_unique<PawBackground>();
    BuildSprites();
    BuildLines();
    BuildEmitters();
    BuildButtons();
    mFadeQuad = {TVec3(0, 0, 1), TVec3(0, 600, 1), TVec3(800, 600, 1), TVec3(800, 0, 1)};
    // Must come last, since Update uses the backdrop and the emitters without a null check. With
    // no time passed it sets the backdrop's alpha to 0, the start of the fade.
    Update(0.0f);
}

ResultsPanel::~ResultsPanel() = default;

void ResultsPanel::BuildSprites()
{
    mBackground = PlacedSprite(kReportPaper, 400, 300);
    mPhoto = PlacedSprite(nullptr, 525, 300);
    // Scales the photo about its place, with different factors across and down: an 800 by 600
    // picture comes out 200 by 204.
    mPhoto->GetSpec().transform.m[0].x = 0.25f;
    mPhoto->GetSpec().transform.m[1].y = 0.34f;
    mDust = PlacedSprite("photo/zu_dustnscratches.png", 525, 300);
    mBorder = PlacedSprite("photo/border.png", 525, 300);
}

void ResultsPanel::BuildLines()
{
    const int levelNumber = ShopRecord::PlayLevelNumber();
    // A reference into mLines, so the assignment below fills the slot. The order matters from here
    // on: level, normal goal and normal stamp serve as models and must be complete before a line
    // is copied from them.
    auto& level = mLines[kLevelLine];
    level = NewLine(150, 42, kHeadingColour, 600);
    SetOutline(*level, kHeadingOutline, 2);
    level->SetText(LabelWithNumber("news_level", levelNumber));

    auto& title = mLines[kTitleLine];
    title = CopyLine(level, kTitleY);
    title->SetSize(32);
    title->SetText(GetLocalizedString(TString::Format("level_title_%d", levelNumber)));

    auto& normalGoal = mLines[kNormalGoalLine];
    normalGoal = NewLine(kNormalGoalY, 20, kBodyColour, 400);
    // The 0 only holds the place until Begin puts in the record's goal; the expert goal line does
    // the same.
    normalGoal->SetText(LabelWithNumber("report_norm_goal", 0));

    auto& normalStamp = mLines[kNormalStamp];
    normalStamp = NewLine(kNormalStampY, 30, kStampColour, 200);
    SetOutline(*normalStamp, kStampOutline, 2);
    normalStamp->SetText(GetLocalizedString("goal_complete"));
    normalStamp->SetVisible(false);

    auto& expertGoal = mLines[kExpertGoalLine];
    expertGoal = CopyLine(normalGoal, 275);
    expertGoal->SetText(LabelWithNumber("report_exp_goal", 0));

    auto& expertStamp = mLines[kExpertStamp];
    // This stamp is given no text of its own, so its wording rests on the copy, taken after the
    // normal stamp got its text.
    expertStamp = CopyLine(normalStamp, 305);
    expertStamp->SetColorBytes(kGoldColour.r, kGoldColour.g, kGoldColour.b);
    SetOutline(*expertStamp, kGoldOutline, 2);
    expertStamp->SetVisible(false);

    auto& verdict = mLines[kVerdictLine];
    // Starts from the level line's look and replaces the size and both colours. Begin gives it its
    // text before anything shows it.
    verdict = CopyLine(level, kVerdictY);
    verdict->SetSize(40);
    verdict->SetColorBytes(kStampColour.r, kStampColour.g, kStampColour.b);
    SetOutline(*verdict, kStampOutline, 2);
    verdict->SetVisible(false);

    mLines[kEarnedLine] = CopyLine(normalGoal, kEarnedY);
    // Needs the earned line in its slot, which the statement above has just filled.
    ShowEarned();
    auto& total = mLines[kTotalLine];
    total = CopyLine(normalGoal, 405);
    total->SetText(LabelWithNumber("total_cash", TotalCash()));
}

void ResultsPanel::BuildButtons()
{
    // The continue button is styled by hand and is the pattern for the other three, so it has to
    // be finished before the loop.
    auto& first = mButtons[kContinue];
    first = std::make_shared<SpriteButton>();
    first->SetImages(GetGameTexture("buttons/buttonup.png"), GetGameTexture("buttons/buttonrollover.png"),
        GetGameTexture("buttons/buttondown.png"));
    TextPackage& label = *first->GetLabelPackage();
    label.SetFont(kPanelFont);
    label.SetSize(26);
    label.SetColorBytes(kHeadingColour.r, kHeadingColour.g, kHeadingColour.b);
    SetOutline(label, kHeadingOutline, 1);
    struct Placement {
        Button button;
        float x, y;
        const char* label;
    };
    static const Placement kPlacements[] = {{kContinue, 575, 450, "continue"}, {kRestart, 400, 450, "restart"},
        {kQuit, 225, 450, "quit"}, {kShop, 400, 485, "highscores"}};
    for (const Placement& placement : kPlacements) {
        auto& button = mButtons[std::size_t(placement.button)];
        // Only continue exists already; the others are made here as copies and then get their own
        // place and label.
        if (button == nullptr) {
            button = std::make_shared<SpriteButton>();
            button->CopyFrom(*first);
        }
        button->OffsetSpriteX(placement.x);
        button->OffsetSpriteY(placement.y);
        button->SetLabel(GetLocalizedString(placement.label));
        mRegistry.AddUnnamed(button);
    }
    // Off until ShowButtons turns it on. On levels outside the shop range ShowButtons does not
    // touch it, so this setting is the one that lasts.
    mButtons[kShop]->SetActive(false);
}

void ResultsPanel::BuildEmitters()
{
    struct Origin {
        float x, y, speed;
    };
    // Two origins lie at the height of the expert stamp and three along the verdict, which has the
    // faster particles.
    static const Origin kOrigins[kEmitterCount] = {
        {200, 305, 15}, {260, 305, 15}, {200, 340, 20}, {260, 340, 20}, {320, 340, 20}};
    constexpr int kDirections = 32;
    const float kPi = 3.14159265358979f;
    for (int index = 0; index < kEmitterCount; ++index) {
        auto emitter = std::make_shared<ParticleEffect>();
        emitter->SetTexture("misc/particle.png");
        emitter->lifeTime = 2.0f;
        emitter->numberToSpawn = 4;
        emitter->randomVelocity = true;
        emitter->alphaCurve.AddKey(0.0f, 0.5f);
        emitter->alphaCurve.AddKey(0.5f, 0.5f);
        emitter->alphaCurve.AddKey(1.0f, 0.0f);
        const Origin& origin = kOrigins[index];
        std::vector<TVec3> velocities;
        for (int i = 0; i < kDirections; ++i) {
            // Spreads the 32 directions evenly round the circle in steps of -11.25 degrees: i = 8
            // gives -90 degrees, a velocity of (0, -speed).
            const float angle = float(i) * (-1.0f / float(kDirections)) * 2.0f * kPi;
            velocities.emplace_back(std::cos(angle) * origin.speed, std::sin(angle) * origin.speed, 0.0f);
        }
        emitter->SetVelocities(std::move(velocities));
        emitter->SetOrigin(TDrawSpec(TVec2(origin.x, origin.y), 1.0f, 1.0f, 0));
        mEmitters[std::size_t(index)] = emitter;
    }
}

void ResultsPanel::SetBackdrop(const std::shared_ptr<TTexture>& texture)
{
    mPhoto->SetTexture(texture);
}

// Restarts the count but not the fade, the stamps or the total line, so one panel serves one day.
void ResultsPanel::Begin()
{
    const int level = ShopRecord::PlayLevel();
    const GameBase* game = GameBase::GetInstance();
    mRecord = game != nullptr ? game->GetLevelData(level) : LevelData();
    // The failing verdict goes in first and is what a day short of its goal keeps; ApplyGoalStamps
    // overwrites it when a goal is reached.
    mLines[kVerdictLine]->SetText(VerdictText("store_comp_fail_[1]"));
    mLines[kNormalGoalLine]->SetText(LabelWithNumber("report_norm_goal", mRecord.goal));
    mLines[kExpertGoalLine]->SetText(LabelWithNumber("report_exp_goal", mRecord.expertGoal));
    mTarget = float(mRecord.bestCash);
    mDisplayed = 0.0f;
    // Set even when the target is 0: the first counting step after the fade then finishes the
    // page.
    mCountedUp = false;
    ShowEarned();
    ShowButtons(level);
    Update(0.0f);
}

void ResultsPanel::ShowButtons(int level)
{
    auto show = [this](Button which, bool shown) {
        mButtons[std::size_t(which)]->SetActive(shown);
        mButtons[std::size_t(which)]->SetEnabled(shown);
    };
    show(kContinue, mRecord.completed);
    if (level >= kFirstShopLevel && level <= kLastShopLevel) {
        show(kShop, mRecord.completed);
    }
    // Restart stays on offer after a plain pass, for another try at the expert goal, and goes only
    // once the record says expert.
    show(kRestart, !mRecord.expertCompleted);
    mButtons[kQuit]->SetActive(true);
}

void ResultsPanel::Update(float dt)
{
    mBackdrop->Update(dt);
    // Fade and count exclude each other, so the amount stays at 0 while the page is hidden. The
    // step that ends the fade does not count yet, and its overshoot is cut: 2.05 s still gives
    // alpha 1.
    if (mFadeTime < kFadeSeconds) {
        mFadeTime += dt;
        mBackdrop->SetAlpha(std::min(mFadeTime / kFadeSeconds, 1.0f));
    } else if (IsCounting()) {
        CountUp(dt);
    }
    for (const auto& emitter : mEmitters) {
        emitter->Update(dt);
    }
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
}

void ResultsPanel::CountUp(float dt)
{
    // Nothing to count clicks nothing: the page goes straight to its end.
    if (mDisplayed < mTarget) {
        // Counts steps, not seconds. It starts at 1, so the first step clicks, then the sixth, the
        // eleventh and so on.
        --mClickCountdown;
        // The step grows with the target, which keeps the duration the same: a target of 300 at dt
        // 0.05 adds 4.95 a step and needs 61 steps, about 3 s.
        mDisplayed += mTarget * kCountUpPerSecond * dt;
        if (mClickCountdown <= 0) {
            PlaySoundEffect("audio/sfx/click1.ogg", false);
            mClickCountdown = kStepsPerClick;
        }
    }
    if (mDisplayed >= mTarget) {
        // Comes before the stamps for two reasons. It cuts the overshoot, so 299 + 4.95 falls back
        // to a target of 300 and cannot pass a goal of 302; and it ends the count, without which
        // StampMissedGoal does nothing.
        FinishCountUp();
    }
    ApplyGoalStamps();
    ShowEarned();
}

void ResultsPanel::FinishCountUp()
{
    mCountedUp = true;
    mDisplayed = mTarget;
    mLines[kVerdictLine]->SetVisible(true);
    TextPackage& total = *mLines[kTotalLine];
    // The savings are read again here, because the line made in the constructor holds the amount
    // of that moment.
    total.SetText(LabelWithNumber("total_cash1", TotalCash()));
    total.SetSize(kFinalTotalSize);
}

void ResultsPanel::ApplyGoalStamps()
{
    TextPackage& verdict = *mLines[kVerdictLine];
    // The stamp's visibility doubles as the mark that this goal has been dealt with, so the jingle
    // and the random verdict come once and not at each step.
    if (!mLines[kNormalStamp]->IsVisible() && mDisplayed >= float(mRecord.goal)) {
        mLines[kNormalStamp]->SetText(GetLocalizedString("goal_complete"));
        mLines[kNormalStamp]->SetVisible(true);
        verdict.SetVisible(true);
        verdict.SetText(VerdictText("store_comp_pass_[1]"));
        PlaySoundEffect("audio/sfx/win_level.ogg", false);
    }
    // Only a record that says expert earns the expert page: a level without an expert goal
    // records 0 as that goal, which any amount would pass.
    if (mRecord.expertCompleted && !mLines[kExpertStamp]->IsVisible()
        && mDisplayed >= float(mRecord.expertGoal)) {
        mLines[kExpertStamp]->SetVisible(true);
        verdict.SetVisible(true);
        // Follows the normal goal's block so that the expert verdict wins when a press carries the
        // amount past both goals in one call.
        verdict.SetText(VerdictText("store_comp_exp_[1]"));
        PlaySoundEffect("audio/sfx/expert_level.ogg", false);
        verdict.SetColorBytes(kGoldColour.r, kGoldColour.g, kGoldColour.b);
        SetOutline(verdict, kGoldOutline, 2);
        for (const auto& emitter : mEmitters) {
            emitter->spawnRate = kExpertBurstsPerSecond;
        }
    }
    StampMissedGoal();
}

// The goal stamp's field is never left empty: a day that ends short of the goal is stamped so.
void ResultsPanel::StampMissedGoal()
{
    TextPackage& stamp = *mLines[kNormalStamp];
    // While the count runs the goal may still be reached. A visible stamp means it was, and as
    // both results share this one line they cannot appear together.
    if (IsCounting() || stamp.IsVisible()) {
        return;
    }
    stamp.SetText(GetLocalizedString("goal_missed"));
    stamp.SetVisible(true);
}

void ResultsPanel::ShowEarned()
{
    // The cast drops the fraction, so 99.9 reads 99 and a goal of 100 is not shown as reached
    // before its stamp appears.
    mLines[kEarnedLine]->SetText(LabelWithNumber("store_comp_earned", int(mDisplayed)));
}

void ResultsPanel::Draw(const TDrawSpec& spec)
{
    mBackdrop->Draw(spec);
    // The black deepens as the backdrop comes up, half opaque after 1 s. The return keeps the page
    // and its buttons undrawn until the fade is over.
    if (mFadeTime < kFadeSeconds) {
        DrawColoredPolygon(mFadeQuad.data(), int(mFadeQuad.size()),
            TColor(0.0f, 0.0f, 0.0f, std::min(mFadeTime / kFadeSeconds, 1.0f)));
        return;
    }
    // Drawn from back to front: the paper, the photo on it, then the dust and the border over the
    // photo.
    for (const auto& sprite : {mBackground, mPhoto, mDust, mBorder}) {
        sprite->Draw(spec, -1);
    }
    for (Line line : {kLevelLine, kNormalGoalLine, kNormalStamp, kExpertGoalLine, kExpertStamp, kVerdictLine,
             kEarnedLine, kTitleLine, kTotalLine}) {
        DrawTextWithTransform(spec, mLines[std::size_t(line)].get());
    }
    for (const auto& button : mButtons) {
        button->Draw(spec);
    }
    for (const auto& emitter : mEmitters) {
        emitter->Draw(spec);
    }
}

bool ResultsPanel::OnMouseDown(const TPoint& point)
{
    mPointerDown = true;
    mRegistry.OnMouseDown(point, IdentitySpec());
    // Also true during the fade once Begin has run: such a press settles the result early, and the
    // page opens on its final figures.
    if (IsCounting()) {
        FinishCountUp();
        ApplyGoalStamps();
        ShowEarned();
    }
    return true;
}

bool ResultsPanel::OnMouseMove(const TPoint& point)
{
    mLastPointer = point;
    mRegistry.OnMouseMove(point, IdentitySpec(), mPointerDown);
    return true;
}

bool ResultsPanel::OnClick(const TPoint& point)
{
    mPointerDown = false;
    mRegistry.OnMouseUp(point, IdentitySpec());
    // Asked for after the release has gone to the registry. With nothing hovered, no button is
    // followed.
    const std::shared_ptr<MouseObject> hovered = mRegistry.GetHovered();
    for (int which = 0; which < kButtonCount; ++which) {
        if (hovered != nullptr && hovered == mButtons[std::size_t(which)]) {
            FollowButton(Button(which));
        }
    }
    return true;
}

void ResultsPanel::FollowButton(Button button)
{
    // Handled before the game object is fetched, as quitting needs only the running mode. It
    // queues nothing and does not pop the dialog here.
    if (button == kQuit) {
        if (GameMode1* mode = GameMode1::GetRunning()) {
            mode->OnGameMessage("quit");
        }
        return;
    }
    GameBase* game = GameBase::GetInstance();
    if (game == nullptr) {
        return;
    }
    const int level = game->GetPlayLevel();
    if (button == kRestart) {
        game->GetRecord().LevelStartMode = 2;
        Queue(*game, kNewspaperScript);
    } else if (button == kShop) {
        game->GetRecord().LevelStartMode = 0;
        Queue(*game, "scripts/shopping.lua");
        // Queued behind the shopping script, so the comic and the newspaper come after the shop.
        QueueStoryOn(*game, level);
    } else if (level == kLastLevel) {
        game->GetRecord().LevelStartMode = 0;
        QueueComic(*game, 4);
        Queue(*game, "scripts/credits.lua");
        Queue(*game, kProgressScript);
    } else {
        game->GetRecord().LevelStartMode = 0;
        QueueStoryOn(*game, level);
    }
    // Reached only with a game object, and after the queue has been filled.
    PopGameModeDialog();
}
