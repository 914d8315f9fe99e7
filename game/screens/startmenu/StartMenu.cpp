/*
 * Runs the main menu: it builds the buttons, texts and backdrop, opens what the player clicks and
 * starts a game. A release reaches RunCommand, which opens a dialog over the menu, queues one and
 * closes the menu, or goes to StartGameButton. A start may first need a player name and a hard
 * mode answer; mPendingButton remembers the button while OnMessage collects them. The outcome is
 * stored in mStartRequest, and the next Animate carries it out. RefreshForPlayer brings the
 * greeting, the level gates and the backdrop tint in line with the current player.
 */
#include "game/screens/startmenu/StartMenu.h"

#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TMessage.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/app/ScriptThread.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/audio/SFXManager.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/framework/world/TexTrickManager.h"
#include "game/screens/startmenu/StartMenuBackdrop.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(StartMenu, BaseWindow, TWindow);

namespace {

StartMenu* g_currentStartMenu = nullptr;

// Has to match the name of the dialog that holds the menu, since it is used both to pop that
// dialog and to tell whether it is on top.
const char kDialogName[] = "startmenu";
const char kEnterNameScript[] = "scripts/entername.lua";
const char kHardModeScript[] = "scripts/hardmode.lua";
const char kOptionsScript[] = "scripts/options.lua";
const char kShopScript[] = "scripts/shopping.lua";
const char kTrophyScript[] = "scripts/trophywindow.lua";
const char kChoosePlayerScript[] = "scripts/chooseplayer.lua";
const char kQuitScript[] = "scripts/quitverify.lua";
const char kHexBoardScript[] = "scripts/sct.lua";

// These numbers index kButtonRows and mButtons, and the first two are also the values held in
// mPendingButton and mStartRequest. A reordering has to change the rows along with them.
constexpr int kPlayButton = 0;
constexpr int kMinigameButton = 1;
constexpr int kOptionsButton = 2;
constexpr int kShopButton = 3;
constexpr int kTrophyButton = 4;
constexpr int kChangePlayerButton = 5;
constexpr int kQuitButton = 6;
constexpr int kShopGateLevel = 2;
constexpr int kMinigameGateLevel = 3;
// Also the level PlayLevel reports without a game object, which keeps both gated buttons closed in
// that case.
constexpr int kNewPlayerLevel = -1;

struct ButtonRow {
    const char* label;
    float x, y;
};
// One row per button in the order of the indices above. The labels are keys for
// GetLocalizedString, not the words on the screen.
const ButtonRow kButtonRows[StartMenu::kButtonCount] = {{"gamemode1", 170.0f, 290.0f},
    {"gamemode2", 170.0f, 365.0f}, {"options", 170.0f, 410.0f}, {"highscores", 170.0f, 455.0f},
    {"medals", 170.0f, 500.0f}, {"changeplayer", 105.0f, 55.0f}, {"quit", 170.0f, 545.0f}};

const char* const kPlayImages[3] = {
    "buttons/play_button_up.png", "buttons/play_button_over.png", "buttons/play_button_down.png"};
const char* const kMainImages[3] = {
    "buttons/main_button_up.png", "buttons/main_button_over.png", "buttons/main_button_down.png"};
constexpr int kPlayLabelSize = 28;
constexpr int kMainLabelSize = 24;
constexpr int kButtonHoverPriority = 1;
constexpr unsigned int kGreyLabel = 210;

const char kMenuFont[] = "fonts/advert.mvec";
constexpr int kMenuTextCentred = 1;
constexpr int kMenuTextLeft = 0;
constexpr int kMenuTextRight = 2;

const TVec2 kMenuBackgroundCentre(400.0f, 300.0f);
const TVec2 kLogoCentre(400.0f, 130.0f);
constexpr float kLogoAlpha = 0.8f;
const TColor kDiscoNormal(1.0f, 1.0f, 1.0f, 1.0f);
const TColor kDiscoLastLevel(1.0f, 0.0f, 0.0f, 0.5f);
constexpr int kMenuTrack = 0;
constexpr int kKittenSoundGroups = 5;

// Falls back to the coloured texture when there is no trick manager or it returns no grey copy, so
// a closed button keeps a picture.
std::shared_ptr<TTexture> GreyCopy(const std::shared_ptr<TTexture>& texture)
{
    TexTrickManager* tricks = TexTrickManager::Exists() ? TexTrickManager::GetInstance() : nullptr;
    std::shared_ptr<TTexture> grey = tricks != nullptr ? tricks->GetGreyscale("", texture) : nullptr;
    return grey != nullptr ? grey : texture;
}

// The images are in the order up, over, down, the order in which SetImages receives them.
void SetButtonImages(SpriteButton& button, const char* const images[3], bool grey)
{
    std::shared_ptr<TTexture> textures[3];
    for (int i = 0; i < 3; ++i) {
        textures[i] = GetGameTexture(images[i]);
        if (grey) {
            textures[i] = GreyCopy(textures[i]);
        }
    }
    button.SetImages(textures[0], textures[1], textures[2]);
}

// Sets no text size; the constructor does that for the greeting, while the version and notice
// texts keep the size a new TextPackage has.
std::shared_ptr<TextPackage> MakeMenuText(int x, int y, int horizontal, int width, const TString& text)
{
    auto package = std::make_shared<TextPackage>();
    package->SetFont(kMenuFont);
    package->SetWidth(width);
    package->SetColorBytes(255, 255, 255);
    package->SetOutlineColor(0.0f, 0.0f, 0.0f, 1.0f);
    package->SetOutlineWidth(1);
    package->SetPlacement(x, y, kMenuTextCentred, horizontal);
    package->SetText(text);
    return package;
}

} // namespace

StartMenu::StartMenu()
{
    g_currentStartMenu = this;
    // Comes before RefreshForPlayer, which sets the tint on the backdrop without checking the
    // pointer.
    mBackdrop = std::make_unique<StartMenuBackdrop>(mRegistry);
    mBackground = TSprite::Create(0, GetGameTexture("main_menu/bg.png"));
    mBackground->GetSpec().transform.m[2].x = kMenuBackgroundCentre.x;
    mBackground->GetSpec().transform.m[2].y = kMenuBackgroundCentre.y;
    BuildButtons();
    // Starts empty because the wording depends on the player; RefreshForPlayer fills it in or
    // hides it.
    mGreeting = MakeMenuText(10, 20, kMenuTextLeft, 800, TString());
    mGreeting->SetSize(24);
    mGreeting->SetBold(true);
    mGreeting->SetOutlineWidth(0);
    // Changes the greeting, the buttons and the backdrop, so all of them must exist by now.
    RefreshForPlayer();
    BuildTexts();
    mLogo = TSprite::Create(0, TTexture::Get("menu_logo.png"));
    mLogo->GetSpec() = TDrawSpec(kLogoCentre, kLogoAlpha, 1.0f, 0);
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->PlayTrack(kMenuTrack, 0, true);
    }
}

StartMenu::~StartMenu()
{
    // A newer menu may have taken the pointer before this one is destroyed; in that case it must
    // stay set.
    if (g_currentStartMenu == this) {
        g_currentStartMenu = nullptr;
    }
    // The backdrop was built on mRegistry, so it is released here, while the menu's members still
    // exist.
    mBackdrop.reset();
}

StartMenu* StartMenu::GetCurrent()
{
    return g_currentStartMenu;
}

// Gives the resting place, without the slide offset that PlaceButtons adds. An index outside the
// rows gives the origin.
TVec2 StartMenu::GetButtonPosition(int index)
{
    if (index < 0 || index >= kButtonCount) {
        return TVec2(0.0f, 0.0f);
    }
    return TVec2(kButtonRows[index].x, kButtonRows[index].y);
}

TString StartMenu::GetButtonLabel(int index)
{
    if (index < 0 || index >= kButtonCount) {
        return TString();
    }
    return GetLocalizedString(kButtonRows[index].label);
}

void StartMenu::BuildButtons()
{
    mButtons.resize(kButtonCount);
    for (int index = 0; index < kButtonCount; ++index) {
        auto button = std::make_shared<SpriteButton>();
        const bool play = index == kPlayButton;
        TextPackage& label = *button->GetLabelPackage();
        label.SetSize(play ? kPlayLabelSize : kMainLabelSize);
        label.SetFont(kMenuFont);
        label.SetColorBytes(0, 0, 0);
        if (!play) {
            button->SetLabelOffset(0, -3);
        }
        SetButtonImages(*button, play ? kPlayImages : kMainImages, false);
        button->SetPriority(kButtonHoverPriority);
        button->SetLabel(GetButtonLabel(index));
        mRegistry.AddUnnamed(button);
        mButtons[std::size_t(index)] = button;
    }
    // Runs after the loop because it moves all the buttons and would meet null entries earlier.
    PlaceButtons();
}

void StartMenu::PlaceButtons()
{
    for (int index = 0; index < kButtonCount; ++index) {
        // The change player button stays put at the top left while the other six move with the
        // menu offset.
        const TVec2 offset = index == kChangePlayerButton ? TVec2(0.0f, 0.0f) : mMenuOffset;
        mButtons[std::size_t(index)]->SetSpriteOffset(GetButtonPosition(index) + offset);
    }
}

void StartMenu::BuildTexts()
{
    const TString version = TString::Format("%s %s", GetLocalizedString("version1"), GetSetting("version", ""));
    mVersionText = MakeMenuText(20, 585, kMenuTextLeft, 200, version);
    mNoticeText = MakeMenuText(780, 585, kMenuTextRight, 350, GetLocalizedString("copyright"));
}

// False without an application object, so a true result also means that
// GameApplication::GetInstance() is not null. RefreshForPlayer relies on this when it reads the
// user name.
bool StartMenu::HasProfile() const
{
    GameApplication* application = GameApplication::GetInstance();
    return application != nullptr && application->GetNumUsers() > 0;
}

int StartMenu::PlayLevel() const
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr ? game->GetPlayLevel() : kNewPlayerLevel;
}

// Called at construction and again after a new user is created. The settings are loaded after the
// reset, so that the reset cannot wipe them, and before the play level is read for the gates and
// the tint.
void StartMenu::RefreshForPlayer()
{
    if (GameBase* game = GameBase::GetInstance()) {
        game->GetRecord().LevelStartMode = 0;
        game->ResetGameState();
        game->LoadSettings();
    }
    const bool profile = HasProfile();
    mGreeting->SetVisible(profile);
    mButtons[kChangePlayerButton]->SetActive(profile);
    if (profile) {
        TString greeting = GetLocalizedString("welcome");
        // Puts the user's name in place of the first \"[1]\" in the localized greeting.
        ReplaceFirst(greeting, "[1]", GameApplication::GetInstance()->GetCurrentUserName());
        mGreeting->SetText(greeting);
    }
    ApplyLevelGate();
    // The red tint appears under the same condition that lets RunCommand react to the disco ball,
    // so the two tests must stay alike.
    mBackdrop->SetDiscoTint(PlayLevel() >= kLastLevel ? kDiscoLastLevel : kDiscoNormal);
}

void StartMenu::ApplyLevelGate()
{
    const int playLevel = PlayLevel();
    GateButton(kShopButton, kShopGateLevel, playLevel);
    GateButton(kMinigameButton, kMinigameGateLevel, playLevel);
}

// Sets the enabled state, the images and the label shade for both outcomes, so it can be run again
// whenever the level changes. At play level 2 the shop is open, as 2 >= 2, while the minigame
// stays closed until 3. It applies the main button images, so it does not suit the play button.
void StartMenu::GateButton(int index, int threshold, int playLevel)
{
    SpriteButton& button = *mButtons[std::size_t(index)];
    const bool open = playLevel >= threshold;
    button.SetEnabled(open);
    SetButtonImages(button, kMainImages, !open);
    const unsigned int shade = open ? 0 : kGreyLabel;
    button.GetLabelPackage()->SetColorBytes(shade, shade, shade);
}

void StartMenu::OnDeviceReset()
{
    BaseWindow::OnDeviceReset();
    // Gating again makes the shop and minigame buttons fetch their images anew, including the grey
    // copies.
    ApplyLevelGate();
}

void StartMenu::Init(TWindowStyle& style)
{
    BaseWindow::Init(style);
    SetAnimInterval(kTickMs, 1);
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
}

// ---- input ----

bool StartMenu::OnMouseMove(const TPoint& point)
{
    mRegistry.OnMouseMove(point, IdentitySpec(), mButtonDown);
    return true;
}

bool StartMenu::OnMouseDown(const TPoint& point)
{
    mButtonDown = true;
    mRegistry.OnMouseDown(point, IdentitySpec());
    // A press on a 3D object plays a random sound from one of the groups 0 to 4; the remainder
    // keeps the number in that range.
    if (mRegistry.GetHovered3D() != nullptr) {
        TPlatform* platform = TPlatform::GetInstance();
        SFXManager* effects = SFXManager::GetInstance();
        if (platform != nullptr && effects != nullptr) {
            effects->PlayRandom(static_cast<int>(platform->Random() % kKittenSoundGroups));
        }
    }
    return true;
}

bool StartMenu::OnMouseUp(const TPoint& point)
{
    mButtonDown = false;
    mRegistry.OnMouseUp(point, IdentitySpec());
    // Follows the registry's own handling of the release, so the command goes to the object it
    // reports as hovered afterwards.
    RunCommand(mRegistry.GetHovered());
    return true;
}

void StartMenu::RunCommand(const std::shared_ptr<MouseObject>& hovered)
{
    if (hovered == nullptr) {
        return;
    }
    // Compares pointers, so the position found is the button's index. An object that is no button
    // gives -1 and reaches the default case, where only the disco ball has an action.
    const auto found = std::find(mButtons.begin(), mButtons.end(), hovered);
    const int index = found == mButtons.end() ? -1 : static_cast<int>(found - mButtons.begin());
    switch (index) {
    case kPlayButton:
    case kMinigameButton:
        StartGameButton(index);
        break;
    case kOptionsButton:
        OpenDialog(kOptionsScript);
        break;
    // The shop and the trophies replace the menu, whereas the options and the player choice open
    // over it.
    case kShopButton:
        QueueAndClose(kShopScript);
        break;
    case kTrophyButton:
        QueueAndClose(kTrophyScript);
        break;
    case kChangePlayerButton:
        OpenDialog(kChoosePlayerScript);
        break;
    case kQuitButton:
        RunScriptFile(kQuitScript);
        break;
    default:
        if (hovered == mBackdrop->GetDiscoBall() && PlayLevel() >= kLastLevel) {
            QueueAndClose(kHexBoardScript);
        }
        break;
    }
    // Checked after the command has run: the menu's sound stops unless its dialog is still the top
    // one. Without a window manager, top is null and the sound stops as well.
    TWindowManager* manager = GetWindowManager();
    TModalWindow* top = manager != nullptr ? manager->GetTopModal() : nullptr;
    if (top == nullptr || top->GetName() != TString(kDialogName)) {
        StopOwnedSound();
    }
}

void StartMenu::StartGameButton(int index)
{
    // Without a profile the name comes first. The clicked button is remembered, so that the start
    // can go on from OnMessage once the dialog closes.
    if (!HasProfile()) {
        OpenDialog(kEnterNameScript);
        mPendingButton = index;
        return;
    }
    if (index == kPlayButton && PlayLevel() == kNewPlayerLevel) {
        mPendingButton = index;
        RunScriptFile(kHardModeScript);
    }
    mStartRequest = index;
}

void StartMenu::OpenDialog(const char* scriptPath)
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->RunScriptInWindow(this, OpenDialogInScriptThread(scriptPath));
    }
}

void StartMenu::RunScriptFile(const char* scriptPath)
{
    TWindowManager* manager = GetWindowManager();
    if (manager != nullptr && manager->GetScript() != nullptr) {
        manager->GetScript()->RunScript(scriptPath);
    }
}

// Queues before it closes, so the next dialog is already waiting when the menu goes. Without a
// game object nothing is queued, but the menu still closes.
void StartMenu::QueueAndClose(const char* scriptPath)
{
    if (GameBase* game = GameBase::GetInstance()) {
        game->QueueDialog(scriptPath);
    }
    if (TWindowManager* manager = GetWindowManager()) {
        manager->DoPopModal(kDialogName);
    }
}

// ---- dialog answers ----

bool StartMenu::OnMessage(TMessage* message)
{
    // Only a name or hard mode question sets a pending button, so the closing of other dialogs,
    // such as the options, is ignored while none is pending. The result is false in every case,
    // even when the answer was used.
    const bool waiting = mPendingButton == kPlayButton || mPendingButton == kMinigameButton;
    TWindowManager* manager = GetWindowManager();
    if (message == nullptr || message->GetType() != kModalClosed || !waiting || manager == nullptr) {
        return false;
    }
    const TString answer = manager->GetReturnValue();
    // The profile tells which question was answered: while there is none it was the name, and
    // afterwards it is the hard mode. A new player passes through here twice, because
    // TakeNameAnswer creates the user in between.
    if (!HasProfile()) {
        TakeNameAnswer(answer);
    } else {
        TakeHardModeAnswer(answer);
    }
    return false;
}

void StartMenu::TakeNameAnswer(const TString& answer)
{
    GameApplication* application = GameApplication::GetInstance();
    const TString name = CapitalizeFirst(TrimmedName(answer));
    // An empty name, after trimming, counts as backing out: the pending start is dropped and no
    // user is created.
    if (name.IsEmpty() || application == nullptr) {
        mPendingButton = kNoPendingButton;
        return;
    }
    application->CreateNewUser(name);
    // The new user has to be loaded before the next question. mPendingButton stays set, so that
    // the hard mode answer still knows which button to start.
    RefreshForPlayer();
    RunScriptFile(kHardModeScript);
}

void StartMenu::TakeHardModeAnswer(const TString& answer)
{
    const bool yes = answer == TString("yes");
    const bool no = answer == TString("no");
    // Any other answer leaves the pending button in place and starts nothing.
    if (!yes && !no) {
        return;
    }
    GameBase* game = GameBase::GetInstance();
    if (no && game != nullptr) {
        game->GetRecord().UseHardMode = true;
        game->SaveSettings();
    }
    // The pending index is copied before it is cleared; the next Animate then sees the request and
    // starts that game.
    mStartRequest = mPendingButton;
    mPendingButton = kNoPendingButton;
}

// ---- the tick ----

float StartMenu::NextFrameTime()
{
    GameBase* game = GameBase::GetInstance();
    return ClampedFrameTime(game != nullptr ? game->GetFrameClock() : mFrameClock);
}

bool StartMenu::Animate()
{
    mBackdrop->Update(NextFrameTime());
    KeepMusicPlaying();
    // A tick with a start request neither slides the buttons nor shows a notice. The request is
    // cleared even if StartRequestedGame returned early for want of a game object, so it is not
    // tried again.
    if (mStartRequest != kNoStartRequest) {
        StartRequestedGame();
        // Makes the next tick without a request put the buttons back at the start of their slide.
        mSlideReset = true;
        mStartRequest = kNoStartRequest;
    } else {
        SlideButtons();
        ShowNextNotice();
    }
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    return true;
}

void StartMenu::ShowNextNotice()
{
    // Once the buttons have slid in, and only while no answer of the menu's own dialogs is
    // awaited: a notice's "ok" must not be taken for one. The menu ticks only while its
    // dialog is on top.
    GameBase* game = GameBase::GetInstance();
    TWindowManager* manager = GetWindowManager();
    // All conditions are tested before a notice is taken, so that none is removed from the game's
    // list without being shown.
    if (game == nullptr || manager == nullptr || mPendingButton != kNoPendingButton || mMenuOffset.y > 0.0f) {
        return;
    }
    const TString notice = game->TakeNextNoticeDialog();
    if (!notice.IsEmpty()) {
        manager->RunScriptInWindow(this, InScriptThread(notice));
    }
}

void StartMenu::KeepMusicPlaying()
{
    MusicManager* music = MusicManager::GetInstance();
    if (music == nullptr) {
        return;
    }
    const int slot = music->GetSlot();
    // Restarts the menu track when no slot is in use, when the slot has no instance or when the
    // music is paused. The slot number is tested first, so kNoSlot is not used for the lookup.
    if (slot == MusicManager::kNoSlot || music->GetSlotInstance(slot) == nullptr || music->IsPaused()) {
        music->PlayTrack(kMenuTrack, 1, true);
    }
}

void StartMenu::StartRequestedGame()
{
    GameBase* game = GameBase::GetInstance();
    GameApplication* application = GameApplication::GetInstance();
    if (game == nullptr) {
        return;
    }
    // The story is mode 0 for the application and \"gamemode1\" in the game state; the minigame is
    // 1 and \"gamemode2\".
    const bool story = mStartRequest == kPlayButton;
    if (application != nullptr) {
        application->SetCurrentGameMode(story ? 0 : 1);
    }
    if (story) {
        game->QueueDialog("scripts/star_trans.lua");
        // A player who has begun goes from the star burst to the progress screen. A new one gets
        // the first comic and the news blurb instead, and the story request is set before the
        // dialog that follows it is queued.
        if (game->GetPlayLevel() != kNewPlayerLevel) {
            game->QueueDialog("scripts/progress.lua");
        } else {
            game->SetStoryRequest("comics/comic_1.cms", 1);
            game->QueueDialog("scripts/animstory.lua");
            game->QueueDialog("scripts/newsblurb.lua");
        }
    } else {
        game->QueueDialog("scripts/gamemode1.5.lua");
    }
    if (TGameState* state = TGameState::Instance()) {
        state->SetState("gamemode", story ? "gamemode1" : "gamemode2");
    }
    if (TWindowManager* manager = GetWindowManager()) {
        // The menu closes last, when the dialogs are queued and the mode is set.
        manager->DoPopModal(kDialogName);
    }
}

void StartMenu::SlideButtons()
{
    // The reset takes a tick of its own: the buttons are placed at kSlideStart and begin to move
    // on the next one.
    if (mSlideReset) {
        mSlideReset = false;
        mMenuOffset = TVec2(0.0f, kSlideStart);
        PlaceButtons();
        return;
    }
    if (mMenuOffset.y > 0.0f) {
        // Stops at exactly 0 even if the last step would overshoot; ShowNextNotice waits for that
        // value.
        mMenuOffset.y = std::max(0.0f, mMenuOffset.y - kSlideStep);
        PlaceButtons();
    }
}

// ---- drawing ----

void StartMenu::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    const TDrawSpec identity = IdentitySpec();
    Scoped2dBlock behindPets(renderer);
    mBackground->Draw(identity, -1);
    mBackdrop->DrawBehindMenu(identity);
    mLogo->Draw(identity, -1);
    // The pets are drawn outside any block of this method, so the first one ends here and a second
    // opens after them. What belongs behind the pets goes in the first, and the buttons and texts
    // go in the second.
    behindPets.Leave();
    mBackdrop->DrawPets();
    Scoped2dBlock overPets(renderer);
    for (const std::shared_ptr<SpriteButton>& button : mButtons) {
        button->Draw(identity);
    }
    // Comes after the buttons and before the texts, so it covers the former and stays under the
    // latter.
    mBackdrop->DrawPicture(identity);
    for (const std::shared_ptr<TextPackage>& text : {mGreeting, mVersionText, mNoticeText}) {
        text->Draw(0, 0, 1.0f, 1.0f);
    }
    if (TrophyShow* trophies = TrophyShow::GetInstance()) {
        trophies->Draw(identity);
    }
}
