/*
 * Runs the pause dialog as a small state machine driven by the tick. The constructor builds the
 * widgets and starts the fly-in, Init adapts the buttons to the dialog underneath and starts the
 * tick, and Animate advances the tweens and notices when a flight has stopped. Input does not
 * close the dialog directly: a release or Escape goes through RunButton, and the answer to a
 * question through OnMessage, to StartClosing, which records an Outcome and starts the fly-out.
 * Animate later lets CarryOutOutcome act on it. The flags mOpening, mClosing and
 * mConfirmationPending tie these steps together.
 */
#include "game/screens/dialogs/TPause.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/ui/TMessage.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/LiveScreens.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/app/ScriptThread.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(TPause, TransitionWindow, BaseWindow, TWindow);

namespace {

// The name CloseDialog pops; it has to stay equal to the dialog name the pause script uses, or the
// panel flies out and the dialog stays open.
const char kPauseDialog[] = "pause";
// The game's dialog card with a header band deep enough for the pause title's row.
const char kPausePanel[] = "backgrounds/pausedialog.png";
const char kPauseCover[] = "backgrounds/gamebackground.jpg";
const char kPauseFont[] = "fonts/advert.mvec";
constexpr float kPauseButtonScale = 0.875f;
// Lua source, not a path: AskToConfirm wraps it with InScriptThread before running it. The quit
// question below is a script file and is run by its path instead.
const char kPauseRestartQuestion[]
    = "DisplayDialog {'scripts/yesno.lua',body ='restart_msg',title = 'restart_cont'};";
const char kPauseQuitQuestion[] = "scripts/quitverify2.lua";
const char kPauseOptions[] = "scripts/options.lua";
const char kPauseHelp[] = "scripts/help.lua";
const char kPauseRestartAnswer[] = "yes";
const char kPauseQuitAnswer[] = "yes_quit";

// Both the start of the fly-in and the end of the fly-out, so the panel leaves where it came from.
const TVec2 kPauseOffScreen(-20.0f, 386.0f);
const TVec2 kPauseOpenAt(400.0f, 300.0f);
constexpr float kPauseFlySeconds = 0.5f;
constexpr float kPauseStartScale = 0.01f;
constexpr float kPauseClosedScale = 0.1f;
constexpr float kPauseHiddenAlpha = 0.1f;
constexpr float kPauseCoverAlpha = 0.5f;
constexpr float kPauseOpenBounce = 400.0f;
constexpr float kPauseCloseBounce = 300.0f;
constexpr float kPauseBounceDecay = 0.5f;
constexpr float kPauseSparkleRate = 10.0f;
constexpr float kPauseSparkleSeconds = 1.25f;
// Radians: two turns of 2 pi each, about 12.57. The fly-out rotates back to 0 and so unwinds the
// same two turns.
constexpr float kPauseTwoTurns = float(4.0 * 3.14159265358979323846);

constexpr int kPauseCentred = 1;
constexpr float kPauseOutline[] = {0.2f, 0.623529f, 0.839216f, 1.0f};

// One row of the table below. The label is a key for GetLocalizedString, not the shown text, and
// the place is an offset from the panel centre. BuildButtons indexes the table by the Button
// value, so its rows must keep the order of that enum.
struct PauseButtonPlace {
    const char* label;
    TVec2 at;
};

// By TPause::Button: label and place on the panel with restart offered.
const PauseButtonPlace kPauseButtons[TPause::kButtonCount] = {
    {"resume", TVec2(-75.0f, -10.0f)},
    {"restart", TVec2(70.0f, 35.0f)},
    {"options", TVec2(70.0f, -10.0f)},
    {"help", TVec2(-75.0f, 35.0f)},
    {"quit", TVec2(0.0f, 80.0f)},
};
// With restart gone, four buttons form two rows: resume and options stay at y -10, help drops from
// 35 to 60, and quit moves from (0, 80) to (70, 60), under options.
const TVec2 kPauseHelpWithoutRestart(-75.0f, 60.0f);
const TVec2 kPauseQuitWithoutRestart(70.0f, 60.0f);

// The dialogs under which a restart is not offered.
bool CannotRestartOver(const TString& dialogName)
{
    for (const char* name :
        {"gamemode1_5", "progresswindow", "newsblurbwindow", "shoppingwindow", "sct_modal"}) {
        if (dialogName == TString(name)) {
            return true;
        }
    }
    return false;
}

// What a restart closes and queues for the screen of the restart order that is live.
struct PauseRestartTarget {
    const char* dialog;
    const char* script;
};

// Restart calls this only once FirstToRestart has returned a screen. Every value without a case of
// its own falls to "gamemode1_5", so a further screen in the restart order needs its own case
// here.
PauseRestartTarget RestartTargetOf(LiveScreens::Screen screen)
{
    switch (screen) {
    case LiveScreens::kGameMode1:
        return {"gamemode1", "scripts/gamemode1.lua"};
    case LiveScreens::kMinigamePlatform:
        return {"minigame_platform", "scripts/minigame_platform.lua"};
    default:
        return {"gamemode1_5", "scripts/gamemode1.5.lua"};
    }
}

void ResumeMusic()
{
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->SetPaused(false);
    }
}

// The condition is a live kGameMode1 screen; when only other screens live, the music is left in
// the state it is in.
void ResumeMusicUnderGameMode()
{
    if (LiveScreens::GetLive(LiveScreens::kGameMode1) != nullptr) {
        ResumeMusic();
    }
}

} // namespace

// The order matters: the start values are set before StartOpening creates the tweens that lead
// away from them, and the buttons exist before BuildTitle copies a label and before ShowTexts
// touches them all.
TPause::TPause()
{
    SetPanelImage(kPausePanel);
    SetPosition(kPauseOffScreen);
    SetScale(kPauseStartScale);
    SetAlpha(kPauseHiddenAlpha);
    SetRotation(0.0f);
    mCover = TSprite::Create(0, GetGameTexture(kPauseCover));
    TDrawSpec& cover = mCover->GetSpec();
    // The third row of the transform holds the translation, so this centres the cover on the
    // screen point where the panel comes to rest.
    cover.transform.m[2].x = kPauseOpenAt.x;
    cover.transform.m[2].y = kPauseOpenAt.y;
    cover.alpha = kPauseCoverAlpha;
    BuildButtons();
    BuildTitle();
    ShowTexts(false);
    for (Button button : {kResume, kRestart, kHelp, kOptions, kQuit}) {
        mObjects.AddUnnamed(mButtons[button]);
    }
    StartOpening();
}

TPause::~TPause() = default;

// Resume is built first as the pattern for pictures and label style. The loop finds it already set
// and copies it into the other four; label text, place and scale are set after the copy, so the
// copy cannot overwrite them.
void TPause::BuildButtons()
{
    auto& resume = mButtons[kResume];
    resume = std::make_shared<SpriteButton>();
    resume->SetImages(GetGameTexture("buttons/buttonup.png"), GetGameTexture("buttons/buttonrollover.png"),
        GetGameTexture("buttons/buttondown.png"));
    TextPackage& label = *resume->GetLabelPackage();
    label.SetFont(kPauseFont);
    label.SetSize(22);
    label.SetColorBytes(210, 231, 236);
    label.SetOutlineWidth(1);
    label.SetOutlineColor(kPauseOutline[0], kPauseOutline[1], kPauseOutline[2], kPauseOutline[3]);
    for (int index = 0; index < kButtonCount; ++index) {
        auto& button = mButtons[std::size_t(index)];
        if (button == nullptr) {
            button = std::make_shared<SpriteButton>();
            button->CopyFrom(*resume);
        }
        button->SetLabel(GetLocalizedString(kPauseButtons[index].label));
        button->SetSpriteOffset(kPauseButtons[index].at);
        // The game's button picture is 160 pixels wide; the dialog's columns are 145 apart.
        button->SetUniformScale(kPauseButtonScale);
    }
}

void TPause::BuildTitle()
{
    mTitle = std::make_shared<TextPackage>();
    // Needs BuildButtons to have run. The calls below replace the button label's size 22 and
    // outline 1 with 35 and 3.
    mTitle->CopyFrom(mButtons[kQuit]->GetLabelPackage());
    mTitle->SetText(GetLocalizedString("pause"));
    mTitle->SetSize(35);
    mTitle->SetOutlineWidth(3);
    mTitle->SetOutlineColor(kPauseOutline[0], kPauseOutline[1], kPauseOutline[2], kPauseOutline[3]);
    mTitle->SetColorBytes(210, 231, 236);
    mTitle->SetFont(kPauseFont);
    mTitle->SetPlacement(0, -80, kPauseCentred, kPauseCentred);
}

// All five effects last the same half second, so Animate can take the end of IsAnimating as the
// end of the whole fly-in.
void TPause::StartOpening()
{
    MoveTo(kPauseOpenAt, kPauseFlySeconds);
    ScaleTo(1.0f, kPauseFlySeconds);
    FadeTo(1.0f, kPauseFlySeconds);
    RotateTo(kPauseTwoTurns, kPauseFlySeconds);
    StartBounceDecay(kPauseOpenBounce, kPauseFlySeconds, kPauseBounceDecay);
}

// The check for restart sits here and not in the constructor because it needs the modal parents,
// which are reached through the window tree.
void TPause::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    TModalWindow* own = GetModalParent();
    // The dialog that was on top when the pause opened; none at the bottom of the stack.
    TModalWindow* paused = own != nullptr ? own->GetModalParent() : nullptr;
    if (paused != nullptr && CannotRestartOver(paused->GetName())) {
        HideRestart();
    }
    if (own != nullptr) {
        own->SetFocusChild(this);
    }
    SetAnimInterval(kTickMs, 1);
}

// The button is only made inactive; it keeps its slot in mButtons and in mObjects, so indexing by
// Button stays valid.
void TPause::HideRestart()
{
    mButtons[kRestart]->SetActive(false);
    mButtons[kHelp]->SetSpriteOffset(kPauseHelpWithoutRestart);
    mButtons[kQuit]->SetSpriteOffset(kPauseQuitWithoutRestart);
}

void TPause::ShowTexts(bool visible)
{
    for (const std::shared_ptr<SpriteButton>& button : mButtons) {
        button->GetLabelPackage()->SetVisible(visible);
    }
    mTitle->SetVisible(visible);
}

// ---- tick and outcome ----

bool TPause::Animate()
{
    // The tweens advance first, so the checks below judge the state of this tick.
    UpdateTweens();
    for (const std::shared_ptr<SpriteButton>& button : mButtons) {
        button->UpdateAnimation(GetFrameTime());
    }
    if (mOpening) {
        if (!IsAnimating()) {
            mOpening = false;
            // A close that began during the fly-in keeps the texts off the shrunken panel.
            ShowTexts(!mClosing);
            StartSparkleRun(kPauseSparkleRate, kPauseSparkleSeconds);
        }
        // While mOpening was set, the tick ends here, so an outcome is carried out on a later tick
        // at the earliest, even if closing has already begun.
        return true;
    }
    if (mClosing && !IsAnimating()) {
        // Cleared before the outcome runs, so that a further tick cannot carry it out a second
        // time.
        mClosing = false;
        CarryOutOutcome();
    }
    return true;
}

// The texts go first because the title is drawn at a fixed place and size and would not follow the
// shrinking panel. mOutcome only records the choice; nothing is popped until Animate sees the
// flight end.
void TPause::StartClosing(Outcome outcome)
{
    mClosing = true;
    mOutcome = outcome;
    ShowTexts(false);
    MoveTo(kPauseOffScreen, kPauseFlySeconds);
    ScaleTo(kPauseClosedScale, kPauseFlySeconds);
    FadeTo(kPauseHiddenAlpha, kPauseFlySeconds);
    RotateTo(0.0f, kPauseFlySeconds);
    StartBounce(kPauseCloseBounce, kPauseFlySeconds);
}

void TPause::CarryOutOutcome()
{
    switch (mOutcome) {
    case kResumeAfterClose:
        Resume();
        break;
    case kRestartAfterClose:
        Restart();
        break;
    case kQuitAfterClose:
        Quit();
        break;
    }
}

void TPause::Resume()
{
    ResumeMusicUnderGameMode();
    CloseDialog(kPauseDialog);
}

void TPause::Restart()
{
    ResumeMusicUnderGameMode();
    CloseDialog(kPauseDialog);
    GameBase* game = GameBase::GetInstance();
    LiveScreens::Screen screen = LiveScreens::kScreenCount;
    // Passes screen by address to learn which screen was found; kScreenCount is only its value
    // before the call.
    if (LiveScreens::FirstToRestart(&screen) != nullptr) {
        const PauseRestartTarget target = RestartTargetOf(screen);
        CloseDialog(target.dialog);
        if (game != nullptr) {
            game->QueueDialog(target.script);
        }
    }
    if (game != nullptr) {
        game->GetRecord().LevelStartMode = 2;
    }
}

void TPause::Quit()
{
    LiveScreens::Screen screen = LiveScreens::kScreenCount;
    LiveScreen* target = LiveScreens::FirstToQuit(&screen);
    if (target == nullptr) {
        // Nobody would close the dialog: it closes itself rather than stay on top.
        CloseDialog(kPauseDialog);
        return;
    }
    if (screen != LiveScreens::kMinigameMenu) {
        ResumeMusic();
    }
    target->OnGameMessage("quit");
}

void TPause::CloseDialog(const char* name)
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->DoPopModal(name);
    }
}

// ---- buttons and answers ----

void TPause::RunInWindow(const TString& text)
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->RunScriptInWindow(this, text);
    }
}

// Compares pointers, not names, so it works for whatever object the registry reports as hovered.
// OnMessage also calls it with the resume button to give Escape the same path.
void TPause::RunButton(const std::shared_ptr<MouseObject>& released)
{
    if (released == nullptr) {
        return;
    }
    if (released == mButtons[kResume]) {
        StartClosing(kResumeAfterClose);
    } else if (released == mButtons[kRestart] || released == mButtons[kQuit]) {
        AskToConfirm(released == mButtons[kRestart] ? kRestart : kQuit);
    } else if (released == mButtons[kOptions]) {
        RunInWindow(OpenDialogInScriptThread(kPauseOptions));
    } else if (released == mButtons[kHelp]) {
        RunInWindow(OpenDialogInScriptThread(kPauseHelp));
    }
}

// Marks a question as pending only after it has been started. Without a manager or script it
// returns early; a flag set there would block Escape and make the close of some other dialog count
// as an answer.
void TPause::AskToConfirm(Button button)
{
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr || manager->GetScript() == nullptr) {
        return;
    }
    if (button == kRestart) {
        RunInWindow(InScriptThread(kPauseRestartQuestion));
    } else {
        manager->GetScript()->RunScript(kPauseQuitQuestion);
    }
    mConfirmationPending = true;
}

bool TPause::OnMessage(TMessage* message)
{
    if (IsCancelButtonPress(message)) {
        // Escape resumes, as the resume button does, unless the panel is already leaving.
        if (!mClosing && !mConfirmationPending) {
            RunButton(mButtons[kResume]);
        }
        return true;
    }
    // Options and help do not set mConfirmationPending, so their closing ends here and their
    // return value is not mistaken for an answer.
    if (message == nullptr || message->GetType() != kModalClosed || !mConfirmationPending) {
        return false;
    }
    // Each question is answered once: with the flag cleared first, an answer that is neither "yes"
    // nor "yes_quit" leaves the dialog ready for Escape and a new question.
    mConfirmationPending = false;
    TWindowManager* manager = GetWindowManager();
    const TString answer = manager != nullptr ? manager->GetReturnValue() : TString();
    if (answer == TString(kPauseRestartAnswer)) {
        StartClosing(kRestartAfterClose);
    } else if (answer == TString(kPauseQuitAnswer)) {
        StartClosing(kQuitAfterClose);
    }
    // Not swallowed: the script that asked waits for this close.
    return false;
}

// ---- drawing and pointer ----

void TPause::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    Scoped2dBlock block(renderer);
    const TDrawSpec identity = IdentitySpec();
    mCover->Draw(identity, -1);
    // The buttons are drawn with this spec, so they move, grow and turn with the panel, while the
    // cover gets the identity and stands still from the first frame.
    const TDrawSpec panel = UpdatedPanelSpec();
    GetPanel()->Draw(identity, -1);
    for (Button button : {kResume, kRestart, kOptions, kHelp, kQuit}) {
        mButtons[button]->Draw(panel);
    }
    // Drawn at the resting centre at full scale, without the panel's spec; this fits because
    // ShowTexts hides the title during both flights.
    mTitle->Draw(mCentre.x, mCentre.y, 1.0f, 1.0f);
}

// Turns a window point into an offset from mCentre, the same measure as the button places: screen
// point (470, 335) gives (70, 35), the place of restart. LocalToScreen changes its argument, hence
// the copy.
TPoint TPause::ToPanel(const TPoint& point) const
{
    // Points come in the window's own coordinates, wherever its dialog placed it; the panel
    // rests centred on a screen point.
    TPoint screen = point;
    LocalToScreen(screen);
    return TPoint(screen.x - mCentre.x, screen.y - mCentre.y);
}

bool TPause::OnMouseDown(const TPoint& point)
{
    // The identity spec goes with ToPanel: the centre is already subtracted, and the panel's
    // animation is left out on purpose of hit testing.
    mObjects.OnMouseDown(ToPanel(point), IdentitySpec());
    mButtonDown = true;
    return true;
}

bool TPause::OnMouseMove(const TPoint& point)
{
    // mButtonDown tells the registry whether this move is made with the button held.
    mObjects.OnMouseMove(ToPanel(point), IdentitySpec(), mButtonDown);
    return true;
}

bool TPause::OnMouseUp(const TPoint& point)
{
    // The registry handles the release before GetHovered is asked, and mButtonDown is cleared
    // before RunButton, whose action may start the fly-out or open another dialog.
    mObjects.OnMouseUp(ToPanel(point), IdentitySpec());
    mButtonDown = false;
    RunButton(mObjects.GetHovered());
    return true;
}
