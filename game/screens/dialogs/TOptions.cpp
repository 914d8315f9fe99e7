/*
 * Runs the options dialog: two volume sliders, six check boxes and three buttons on a panel that
 * grows in and shrinks out. The constructor fills the controls from the preferences, the player's
 * record and the platform, then starts the growth; Animate ends the opening and, after Close, pops
 * the dialog. Pointer events are turned into panel coordinates and given to mObjects, and a
 * release passes the hovered object to RunClick. Option changes are saved as they happen, volumes
 * on every release.
 */
#include "game/screens/dialogs/TOptions.h"

#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/services/TPrefsDB.h"
#include "core/sound/TSound.h"
#include "core/sound/TSoundManager.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/app/ScriptThread.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteRadio.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/shop/mode/GameMode1.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(TOptions, TransitionWindow, BaseWindow, TWindow);

namespace {

const char kOptionsDialog[] = "optionsmenu";
const char kOptionsPanel[] = "backgrounds/largedialog.png";
const char kOptionsFont[] = "fonts/advert.mvec";
constexpr float kOptionsButtonScale = 0.875f;
const char kOptionsSoundCue[] = "audio/sfx/sfx_cue.ogg";
const char kOptionsMusicCue[] = "audio/sfx/music_cue.ogg";
const char kOptionsSwitchFailed[] =
    "DisplayDialog { 'scripts/ok.lua', body = 'screenswitchfailed', title = 'veltgrove' }";
const char kOptionsCreditsScript[] = "scripts/credits.lua";
const char kOptionsHelpScript[] = "scripts/help.lua";

// The panel sits here and the controls' positions are offsets from it, so Draw adds this point to
// the texts and ToPanel subtracts it from the pointer.
const TPoint kOptionsCentre(400, 300);
constexpr float kOptionsGrownScale = 1.0f;
constexpr float kOptionsOpeningScale = 0.01f;
constexpr float kOptionsClosedScale = 0.1f;
constexpr float kOptionsResizeSeconds = 0.5f;
constexpr std::uint32_t kOptionsSliderPriority = 6;
constexpr double kOptionsLevelScale = 1000.0;

constexpr int kOptionsAlignLeft = 0;
constexpr int kOptionsAlignCentre = 1;
constexpr int kOptionsBoxLabelGap = 20;

const char kOptionsSoundLevelKey[] = "soundlevel";
const char kOptionsMusicLevelKey[] = "musiclevel";

// The text colours of the dialog: the light title ink with its blue outline, and the dark
// ink of the labels on the panel.
void SetOptionsTitleInk(TextPackage& text)
{
    text.SetColorBytes(210, 231, 236);
    text.SetOutlineColor(0.2f, 0.623529f, 0.839216f, 1.0f);
    text.SetOutlineWidth(1);
}

std::shared_ptr<TextPackage> MakeOptionsText(const char* label, int size, int x, int y)
{
    auto text = std::make_shared<TextPackage>();
    text->SetFont(kOptionsFont);
    text->SetSize(size);
    text->SetWidth(200);
    text->SetPlacement(x, y, kOptionsAlignCentre, kOptionsAlignLeft);
    text->SetText(GetLocalizedString(label));
    return text;
}

// The rail runs from -150 to 140 around the panel's centre, and the knob starts at the stored
// level's fraction.
std::shared_ptr<SpriteScrollbar> MakeOptionsSlider(float railY, int level)
{
    auto slider = std::make_shared<SpriteScrollbar>();
    slider->MakeHorizontal();
    slider->SetRail(TVec2(-150.0f, railY), TVec2(140.0f, railY));
    slider->SetStepCount(0);
    slider->SetPriority(kOptionsSliderPriority);
    slider->SetFraction(TOptions::LevelToFraction(level));
    return slider;
}

std::shared_ptr<SpriteRadio> MakeOptionsBox(const char* label, int x, int y, int labelWidth, bool checked)
{
    auto box = std::make_shared<SpriteRadio>();
    box->SetSpriteOffset(TVec2(float(x), float(y)));
    box->SetLabelOffset(kOptionsBoxLabelGap, 0);
    box->SetLabel(GetLocalizedString(label));
    TextPackage& text = *box->GetLabelPackage();
    text.SetFont(kOptionsFont);
    text.SetSize(18);
    text.SetWidth(labelWidth);
    text.SetColorBytes(10, 20, 30);
    text.SetPlacement(0, 0, kOptionsAlignCentre, kOptionsAlignLeft);
    box->SetChecked(checked);
    return box;
}

// At scale 0.875 the 160 pixel picture is 140 wide, so back at -75 and credits at 75 leave a gap
// of 10 between them.
std::shared_ptr<SpriteButton> MakeOptionsButton(const char* label, int x, int y)
{
    auto button = std::make_shared<SpriteButton>();
    button->SetSpriteOffset(TVec2(float(x), float(y)));
    // The game's button picture is 160 pixels wide; back and credits are 150 apart.
    button->SetUniformScale(kOptionsButtonScale);
    button->SetLabel(GetLocalizedString(label));
    TextPackage& text = *button->GetLabelPackage();
    text.SetFont(kOptionsFont);
    text.SetSize(18);
    SetOptionsTitleInk(text);
    return button;
}

// The player whose row holds the volumes: "curuser" of the global preferences.
int OptionsPlayer(TPrefsDB& prefs)
{
    // The global row is also the fallback value, so without a current player the volumes are read
    // from and written to the global preferences.
    return prefs.GetInt("curuser", TPrefsDB::kGlobalPrefs, TPrefsDB::kGlobalPrefs);
}

int StoredLevel(const char* key)
{
    // The default level serves both when there is no application and when the player has nothing
    // stored under the key.
    GameApplication* application = GameApplication::GetInstance();
    if (application == nullptr) {
        return TOptions::kDefaultLevel;
    }
    TPrefsDB& prefs = application->GetPrefs();
    return prefs.GetInt(key, TOptions::kDefaultLevel, OptionsPlayer(prefs));
}

// Points into the running game's record, or is null without a game. Callers fetch it for each
// action and don't keep it.
ProgressRecord* OptionsRecord()
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr ? &game->GetRecord() : nullptr;
}

bool IsMuted()
{
    // Read from the game state rather than remembered here, so the box can be set to the real
    // outcome after a toggle.
    return GetState("mute") == TString("1");
}

bool IsRunningFullScreen()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr && platform->IsFullScreen();
}

void SetGroupVolume(int group, float volume)
{
    if (TSoundManager* sound = TSoundManager::GetInstance()) {
        sound->SetGroupVolume(group, volume);
    }
}

void PlayCue(const std::shared_ptr<TSound>& cue)
{
    if (cue != nullptr) {
        cue->Play(false, 0.0f);
    }
}

} // namespace

float TOptions::LevelToFraction(int level)
{
    // Converted to float before dividing, as an integer division would turn every level below the
    // full one into 0. The clamp keeps a stored level outside the range on the slider's rail.
    const float fraction = float(level) / float(kFullLevel);
    return std::max(0.0f, std::min(fraction, 1.0f));
}

int TOptions::FractionToLevel(float fraction)
{
    // Truncates and does not clamp, so the range is the caller's matter: 0.5 gives 500, while
    // 0.7f, held as slightly less than 0.7, gives 699.
    return int(double(fraction) * kOptionsLevelScale);
}

TOptions::TOptions()
{
    SetPanelImage(kOptionsPanel);
    SetPosition(TVec2(float(kOptionsCentre.x), float(kOptionsCentre.y)));
    SetScale(kOptionsOpeningScale);
    // The four builders must run before the registration and ShowLabels below, which use the
    // widgets they create.
    BuildTexts();
    BuildSliders();
    BuildCheckBoxes();
    BuildButtons();
    // The registry finds what is under the pointer, so a control left out of it could be seen but
    // not clicked. The sliders are added by hand because Controls() holds only the labelled
    // buttons and boxes.
    mObjects.AddUnnamed(mSoundSlider);
    mObjects.AddUnnamed(mMusicSlider);
    for (const std::shared_ptr<SpriteButton>& control : Controls()) {
        mObjects.AddUnnamed(control);
    }
    // Labels stay hidden until Animate sees the growth finish.
    ShowLabels(false);
    ScaleTo(kOptionsGrownScale, kOptionsResizeSeconds);
    mSoundCue = TSound::Get(kOptionsSoundCue, true);
    mMusicCue = TSound::Get(kOptionsMusicCue, true);
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
}

TOptions::~TOptions()
{
    mSoundCue.reset();
    mMusicCue.reset();
    mObjects.Clear();
}

void TOptions::BuildTexts()
{
    mTitle = MakeOptionsText("options", 40, -150, -175);
    SetOptionsTitleInk(*mTitle);
    mSoundLabel = MakeOptionsText("sfxlevel", 24, -158, -108);
    mSoundLabel->SetColorBytes(10, 20, 30);
    mMusicLabel = std::make_shared<TextPackage>();
    // Copies the look of the sound label, so only the text and the placement are set anew; the
    // source must be fully set up first.
    mMusicLabel->CopyFrom(mSoundLabel);
    mMusicLabel->SetText(GetLocalizedString("musiclevel"));
    mMusicLabel->SetPlacement(-158, -50, kOptionsAlignCentre, kOptionsAlignLeft);
}

void TOptions::BuildSliders()
{
    mSoundSlider = MakeOptionsSlider(-80.0f, StoredLevel(kOptionsSoundLevelKey));
    mMusicSlider = MakeOptionsSlider(-20.0f, StoredLevel(kOptionsMusicLevelKey));
}

void TOptions::BuildCheckBoxes()
{
    // Without a game there is no record, and the four boxes that depend on it start unchecked.
    const ProgressRecord* record = OptionsRecord();
    mFullScreen = MakeOptionsBox("fullscreen", -141, 20, 200, IsRunningFullScreen());
    mMuteSound = MakeOptionsBox("mutesound", 20, 20, 200, IsMuted());
    mTutorial = MakeOptionsBox("tutorial_option", 20, 60, 200, record != nullptr && record->ShowTutorials);
    mHighlight = MakeOptionsBox("highlight_option", -141, 60, 200, record != nullptr && record->ShowHighlight);
    mHardMode = MakeOptionsBox("hardmode_option", -141, 100, 200, record != nullptr && record->UseHardMode);
    mClick = MakeOptionsBox("click_option", 20, 100, 100, record != nullptr && record->UseClick);
}

void TOptions::BuildButtons()
{
    mBack = MakeOptionsButton("back", -75, 135);
    mCredits = MakeOptionsButton("credits", 75, 135);
    mHelp = MakeOptionsButton("help", -5, 175);
}

std::array<std::shared_ptr<SpriteButton>, 9> TOptions::Controls() const
{
    // One list serves registration, label visibility and drawing, and its order is the drawing
    // order. A new control has to be added here and the array size raised.
    return {mFullScreen, mMuteSound, mTutorial, mHighlight, mHardMode, mClick, mBack, mCredits, mHelp};
}

void TOptions::ShowLabels(bool visible)
{
    for (const std::shared_ptr<SpriteButton>& control : Controls()) {
        control->GetLabelPackage()->SetVisible(visible);
    }
    for (const std::shared_ptr<TextPackage>& text : {mTitle, mSoundLabel, mMusicLabel}) {
        text->SetVisible(visible);
    }
}

void TOptions::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
    // Animate moves the tweens and pops the dialog, so without this tick it would neither open nor
    // close.
    SetAnimInterval(kTickMs, 1);
}

// ---- tick and drawing ----

bool TOptions::Animate()
{
    // The tweens move first, so the tick that completes a resize also handles its end.
    UpdateTweens();
    if (!IsAnimating()) {
        // Opening is checked before closing. If Back was pressed during the growth, the first idle
        // tick only clears mOpening and the next one pops the dialog.
        if (mOpening) {
            mOpening = false;
            // Back pressed while the panel grew: the labels stay hidden for the shrink.
            ShowLabels(!mClosing);
        } else if (mClosing) {
            if (TWindowManager* manager = GetWindowManager()) {
                manager->DoPopModal(kOptionsDialog);
            }
        }
    }
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    return true;
}

void TOptions::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    Scoped2dBlock block(renderer);
    const TDrawSpec panel = UpdatedPanelSpec();
    GetPanel()->Draw(IdentitySpec(), -1);
    // The three texts are drawn at full size around the centre, while sliders and controls follow
    // the panel's spec. Hiding the texts during a resize keeps them from standing outside a small
    // panel.
    mTitle->Draw(kOptionsCentre.x, kOptionsCentre.y, 1.0f, 1.0f);
    mSoundLabel->Draw(kOptionsCentre.x, kOptionsCentre.y, 1.0f, 1.0f);
    mSoundSlider->Draw(panel);
    mMusicLabel->Draw(kOptionsCentre.x, kOptionsCentre.y, 1.0f, 1.0f);
    mMusicSlider->Draw(panel);
    for (const std::shared_ptr<SpriteButton>& control : Controls()) {
        control->Draw(panel);
    }
}

// ---- pointer ----

TPoint TOptions::ToPanel(const TPoint& point) const
{
    // Points come in the window's own coordinates, wherever its dialog placed it; the panel
    // is laid out around the screen's centre.
    TPoint screen = point;
    LocalToScreen(screen);
    // Matches the offsets used when building: the screen point (325, 435) becomes (-75, 135),
    // where the back button lies.
    return TPoint(screen.x - kOptionsCentre.x, screen.y - kOptionsCentre.y);
}

bool TOptions::OnMouseMove(const TPoint& point)
{
    mLastPointer = ToPanel(point);
    mObjects.OnMouseMove(mLastPointer, IdentitySpec(), mMouseDown);
    return true;
}

bool TOptions::OnMouseDown(const TPoint& /*point*/)
{
    mMouseDown = true;
    // The press is tested at the place of the last move, as its own point is not read; OnMouseUp
    // does the same.
    mObjects.OnMouseDown(mLastPointer, IdentitySpec());
    return true;
}

bool TOptions::OnMouseUp(const TPoint& /*point*/)
{
    mMouseDown = false;
    // A slider hits everywhere while its knob is dragged; its drag ends first, so that the
    // release acts on what really lies under the pointer.
    for (const std::shared_ptr<SpriteScrollbar>& slider : {mSoundSlider, mMusicSlider}) {
        if (slider->IsDragging()) {
            slider->OnMouseUp();
        }
    }
    mObjects.OnMouseUp(mLastPointer, IdentitySpec());
    // The hovered object is read after the registry has handled the release; it may be null, which
    // RunClick ignores.
    RunClick(mObjects.GetHovered());
    // Done whatever lay under the pointer, so a drag that ends away from its slider is stored too.
    SaveVolumes();
    return true;
}

bool TOptions::OnMessage(TMessage* message)
{
    if (!IsCancelButtonPress(message)) {
        return TransitionWindow::OnMessage(message);
    }
    // The cancel button works as Back. During the shrink it is still consumed but does nothing, so
    // it can't start the closing again.
    if (!mClosing) {
        RunClick(mBack);
    }
    return true;
}

// ---- actions ----

void TOptions::RunClick(const std::shared_ptr<MouseObject>& released)
{
    // May be null: the highlight, hard mode and click boxes then match no branch and nothing
    // happens, while ToggleTutorials makes its own check.
    ProgressRecord* record = OptionsRecord();
    if (released == nullptr) {
        return;
    }
    if (released == mFullScreen) {
        ToggleFullScreen();
    } else if (released == mMuteSound) {
        ToggleMute();
    } else if (released == mTutorial) {
        ToggleTutorials();
    } else if (released == mHighlight && record != nullptr) {
        ToggleOption(record->ShowHighlight, *mHighlight);
    } else if (released == mHardMode && record != nullptr) {
        ToggleOption(record->UseHardMode, *mHardMode);
    } else if (released == mClick && record != nullptr) {
        ToggleOption(record->UseClick, *mClick);
    } else if (released == mSoundSlider) {
        ApplySoundVolume();
    } else if (released == mMusicSlider) {
        ApplyMusicVolume();
    } else if (released == mBack) {
        Close();
    } else if (released == mCredits) {
        RunMainScript(OpenDialogInScriptThread(kOptionsCreditsScript));
    } else if (released == mHelp) {
        if (TWindowManager* manager = GetWindowManager()) {
            // Help is run with this window as its context, whereas credits go through the
            // manager's own script.
            manager->RunScriptInWindow(this, OpenDialogInScriptThread(kOptionsHelpScript));
        }
    }
}

void TOptions::ToggleFullScreen()
{
    GameApplication* application = GameApplication::GetInstance();
    if (application != nullptr && !application->ToggleFullScreen()) {
        // A failed switch is reported to the player in a dialog of its own.
        RunMainScript(InScriptThread(kOptionsSwitchFailed));
    }
    // Set from the platform's state, not by flipping the box, so it also shows the truth after a
    // failed switch or without an application.
    mFullScreen->SetChecked(IsRunningFullScreen());
}

void TOptions::ToggleMute()
{
    if (GameApplication* application = GameApplication::GetInstance()) {
        application->ToggleSoundMute();
    }
    // As with full screen, the box follows the resulting state.
    mMuteSound->SetChecked(IsMuted());
}

void TOptions::ToggleTutorials()
{
    ProgressRecord* record = OptionsRecord();
    if (record == nullptr) {
        // With no record there is nothing to switch, so the box is put back to unchecked.
        mTutorial->SetChecked(false);
        return;
    }
    ToggleOption(record->ShowTutorials, *mTutorial);
    // Checked after the toggle: switching tutorials off also stops the one in a running level,
    // while switching them on starts nothing.
    if (!record->ShowTutorials) {
        if (GameMode1* mode = GameMode1::GetRunning()) {
            mode->GetTutorial().Stop();
        }
    }
}

void TOptions::ToggleOption(bool& option, SpriteRadio& box)
{
    // The reference points into the game's record, so the flip has to come before SaveOptions for
    // the new value to be stored.
    option = !option;
    box.SetChecked(option);
    if (GameBase* game = GameBase::GetInstance()) {
        game->SaveOptions();
    }
}

void TOptions::ApplySoundVolume()
{
    // The volume is set before the cue plays, so the cue comes after the change as a sample for
    // the player.
    SetGroupVolume(kEffectsGroup, mSoundSlider->GetFraction());
    PlayCue(mSoundCue);
}

void TOptions::ApplyMusicVolume()
{
    const float volume = mMusicSlider->GetFraction();
    // The music volume goes to both the sound group and the music manager, each skipped if it
    // doesn't exist.
    SetGroupVolume(kMusicGroup, volume);
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->SetVolume(volume);
    }
    PlayCue(mMusicCue);
}

void TOptions::Close()
{
    // Only starts the shrink; Animate pops the dialog once the tween has ended. The flag also
    // keeps the labels hidden if the opening was still running.
    mClosing = true;
    ShowLabels(false);
    ScaleTo(kOptionsClosedScale, kOptionsResizeSeconds);
}

void TOptions::RunMainScript(const TString& text)
{
    TWindowManager* manager = GetWindowManager();
    // Without a window manager or its script the text is dropped silently.
    if (manager != nullptr && manager->GetScript() != nullptr) {
        manager->GetScript()->DoLuaString(text, -1, 0);
    }
}

void TOptions::SaveVolumes()
{
    GameApplication* application = GameApplication::GetInstance();
    if (application == nullptr) {
        return;
    }
    TPrefsDB& prefs = application->GetPrefs();
    // The player is looked up at each save, and both levels go under the same keys that
    // StoredLevel reads when the dialog is next built.
    const int player = OptionsPlayer(prefs);
    prefs.SetInt(kOptionsSoundLevelKey, FractionToLevel(mSoundSlider->GetFraction()), player, true);
    prefs.SetInt(kOptionsMusicLevelKey, FractionToLevel(mMusicSlider->GetFraction()), player, true);
}
