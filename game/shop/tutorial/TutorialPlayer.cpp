/*
 * Holds a tutorial as a queue of script lines and steps it from the owner's ticks. Load appends a
 * file's lines; Update moves the host and the arrow, ends a wait whose object has gone, then runs
 * lines from the front of the queue until one sets a wait. The queue doubles as the running state,
 * so while it is empty the wait flags hold and freeze nothing. SetWaits replaces those flags as
 * one set, and both a script that runs dry and Stop clear them through it.
 */
#include "game/shop/tutorial/TutorialPlayer.h"

#include "core/foundation/Log.h"
#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/TFile.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/mode/GameMode1.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(TutorialPlayer);

// IsAlwaysShown compares these with the whole name given to Load, so an entry needs its folder and
// extension.
const char* const TutorialPlayer::kAlwaysShown[5] = {"tutorials/shopping.tut", "tutorials/dog_tut.tut",
    "tutorials/skunk_tut.tut", "tutorials/burrito_tut.tut", "tutorials/tut_cat_jump.tut"};

namespace {

const char kSpeechFont[] = "fonts/keepontruckin.mvec";
const char kHeadingFont[] = "fonts/advert.mvec";
// The light blue of headings and button labels, and their darker outline.
constexpr unsigned kHeadingRed = 210;
constexpr unsigned kHeadingGreen = 231;
constexpr unsigned kHeadingBlue = 236;
constexpr float kOutlineRed = 0.2f;
constexpr float kOutlineGreen = 0.623529f;
constexpr float kOutlineBlue = 0.839216f;
// The dark ink of the panel's and the dialog's text.
constexpr unsigned kInk[3] = {10, 20, 30};

bool AreTutorialsShown()
{
    GameBase* game = GameBase::GetInstance();
    // Without a game object there is no record to ask, and tutorials count as shown.
    return game == nullptr || game->GetRecord().ShowTutorials;
}

// A null texture gives a picture that is placed but has no image yet, as for the centre and right
// dialog images.
std::shared_ptr<MouseObject> MakePicture(const char* texture, float x, float y)
{
    auto picture = std::make_shared<MouseObject>();
    if (texture != nullptr) {
        picture->GetSprite()->SetTexture(GetGameTexture(texture));
    }
    picture->SetSpriteOffset(TVec2(x, y));
    return picture;
}

std::shared_ptr<TextPackage> MakeInkText(int x, int y, int width, int size)
{
    auto text = std::make_shared<TextPackage>();
    text->SetPlacement(x, y, 1, 1);
    text->SetWidth(width);
    text->SetSize(size);
    text->SetColorBytes(kInk[0], kInk[1], kInk[2]);
    text->SetOutlineWidth(0);
    text->SetFont(kSpeechFont);
    return text;
}

void StyleAsHeading(TextPackage& text, unsigned outlineWidth)
{
    text.SetColorBytes(kHeadingRed, kHeadingGreen, kHeadingBlue);
    text.SetOutlineColor(kOutlineRed, kOutlineGreen, kOutlineBlue, 1.0f);
    text.SetOutlineWidth(outlineWidth);
    text.SetFont(kHeadingFont);
}

std::shared_ptr<SpriteButton> MakeButton(const char* label, float x, float y)
{
    auto button = std::make_shared<SpriteButton>();
    button->SetImages(GetGameTexture("buttons/buttonup.png"), GetGameTexture("buttons/buttonrollover.png"),
        GetGameTexture("buttons/buttondown.png"));
    StyleAsHeading(*button->GetLabelPackage(), 1);
    button->SetLabel(GetLocalizedString(label));
    button->SetSpriteOffset(TVec2(x, y));
    return button;
}

} // namespace

TutorialPlayer::TutorialPlayer()
{
    BuildSpeechPanel();
    BuildDialogBox();
    BuildButtons();
    // Update uses the arrow without a null check, so it has to exist from construction on.
    m_arrow = std::make_shared<PaperAnimation>();
}

TutorialPlayer::~TutorialPlayer()
{
    m_ownerRegistry = nullptr;
}

void TutorialPlayer::BuildSpeechPanel()
{
    m_panel = MakePicture("tutorials/tut_speech.png", 350.0f, 400.0f);
}

void TutorialPlayer::BuildDialogBox()
{
    // The game's dialog card with its header band ending between the title and the text.
    m_dialogBack = MakePicture("backgrounds/tutorialdialog.png", 400.0f, 300.0f);
    m_leftImage = MakePicture("backgrounds/dialog.png", 300.0f, 350.0f);
    m_centreImage = MakePicture(nullptr, 400.0f, 350.0f);
    m_rightImage = MakePicture(nullptr, 500.0f, 350.0f);
    m_titleText = std::make_shared<TextPackage>();
    m_titleText->SetPlacement(250, 205, 1, 0);
    m_titleText->SetWidth(400);
    m_titleText->SetSize(30);
    StyleAsHeading(*m_titleText, 3);
    m_dialogText = MakeInkText(400, 265, 300, 23);
    // Belongs to the speech panel, not the dialog: it stands at the panel's own point, 350, 400.
    m_speechText = MakeInkText(350, 400, 350, 25);
}

void TutorialPlayer::BuildButtons()
{
    m_okButton = MakeButton("ok", 400.0f, 400.0f);
    m_yesButton = MakeButton("yes_tut", 270.0f, 465.0f);
    m_noButton = MakeButton("no_tut", 430.0f, 465.0f);
}

// "Pause" is looked up at once, so the owner has to register that object before attaching;
// otherwise nothing is added here.
void TutorialPlayer::AttachToWindow(MouseObjectRegistry* ownerRegistry)
{
    m_ownerRegistry = ownerRegistry;
    RegisterPause();
}

void TutorialPlayer::RegisterPause()
{
    if (m_ownerRegistry == nullptr) {
        return;
    }
    if (std::shared_ptr<MouseObject> pause = m_ownerRegistry->Get("Pause").lock()) {
        m_overlayRegistry.Add("Pause", 2, pause);
    }
}

void TutorialPlayer::ForgetEndedOverlay()
{
    // Stop left the pause button out until an interaction completes; a new tutorial keeps that.
    const bool pauseHeld = !m_overlayRegistry.Get("Pause").expired();
    // Clearing also drops the pause button, which is why its presence is read before this call and
    // restored after it.
    ClearOverlay();
    if (pauseHeld) {
        RegisterPause();
    }
}

bool TutorialPlayer::IsAlwaysShown(const TString& file)
{
    for (const char* name : kAlwaysShown) {
        if (file == name) {
            return true;
        }
    }
    return false;
}

void TutorialPlayer::Load(const TString& file)
{
    if (!AreTutorialsShown() && !IsAlwaysShown(file)) {
        return;
    }
    // A tutorial the data does not ship is no fault; one that is there but cannot be read is.
    if (!FileExists(file)) {
        return;
    }
    TFile* opened = OpenFile(file, 0);
    if (opened == nullptr) {
        LogMessage(TString::Format("Warning: tutorial \"%s\" cannot be opened; it is skipped", file));
        return;
    }
    // Both resets have to come before the first line is queued, because queuing makes IsRunning
    // true and an ended tutorial's leftovers would then stay.
    if (!IsRunning()) {
        ForgetEndedOverlay();
    }
    // IsWaiting is false on an empty queue, so a fresh tutorial always passes here. A file
    // appended during a wait does not, and the arrow keeps the object that wait is about.
    if (!IsWaiting()) {
        ForgetArrowTarget();
    }
    while (!opened->IsEof()) {
        const TString line = ReadFileToken(opened, "\n");
        if (!line.IsEmpty()) {
            m_queue.push_back(line);
        }
    }
    CloseFile(opened);
}

void TutorialPlayer::ForgetArrowTarget()
{
    m_arrowAimed = false;
    m_arrowTarget.reset();
    m_arrowTarget3D.reset();
}

void TutorialPlayer::Update(float seconds)
{
    if (!IsRunning()) {
        return;
    }
    // The grace counts from the first frame that drew the speech: not the tick the host
    // arrives in, before which it was not drawn.
    const bool speechDrawn = !IsPanelWaitingForHost();
    m_host.Update(seconds);
    m_arrow->Update(seconds);
    // With ticks of 0.1 seconds the count is 0.1 after the first and 0.2 after the second, which
    // is the first to reach the grace of 0.15.
    if (m_waitClick && speechDrawn) {
        m_clickWaitSeconds += seconds;
    }
    FollowArrowTarget();
    // Checked before the queue runs, so that the script can go on in the same tick in which its
    // object went.
    if (m_waitInteraction && HasAwaitedObjectGone()) {
        EndWaitForGoneObject();
    }
    RunQueuedLines();
}

bool TutorialPlayer::HasAwaitedObjectGone() const
{
    // A wait that names no object has nothing that could leave, so it is not ended here.
    if (!m_waitHasObject) {
        return false;
    }
    if (const std::shared_ptr<MouseObject3D> target = m_arrowTarget3D.lock()) {
        GameMode1* mode = GameMode1::GetRunning();
        // A pet in the player's hand counts as present even when the owner's registry has no name
        // for it; picking it up must not end the wait.
        const bool carried = mode != nullptr && mode->GetCarriedPet() == target;
        return !carried && (m_ownerRegistry == nullptr || m_ownerRegistry->FindName3D(target.get()).IsEmpty());
    }
    if (const std::shared_ptr<MouseObject> target = m_arrowTarget.lock()) {
        return m_ownerRegistry == nullptr || m_ownerRegistry->FindName(target.get()).IsEmpty();
    }
    // The wait had an object but neither weak pointer locks any more: the object has been
    // destroyed.
    return true;
}

void TutorialPlayer::EndWaitForGoneObject()
{
    m_interactOnDown = false;
    m_interactOnClick = false;
    m_arrowShown = false;
    CompleteInteraction();
}

void TutorialPlayer::RunQueuedLines()
{
    for (int run = 0; run < kMaxLinesPerTick && IsRunning() && !IsWaiting(); ++run) {
        // A copy, because the command may empty the queue through Stop while it still reads its
        // line.
        const TString line = m_queue.front();
        m_started = true;
        RunCommand(line);
        // The line stays at the front while it runs, so a Load it triggers sees a running tutorial
        // and appends behind it. After a Stop the queue is empty, and popping it would be
        // undefined.
        if (IsRunning()) {
            m_queue.pop_front();
        }
    }
    // A line that sets a wait is popped like any other, so a wait set by the last line ends here
    // in the same tick.
    if (!IsRunning()) {
        m_started = false;
        // A script that ends frozen or inside a wait would leave the shop standing still with
        // nothing to release it.
        SetWaits(Waits{});
    }
}

void TutorialPlayer::Stop()
{
    m_queue.clear();
    m_started = false;
    SetWaits(Waits{});
    m_yesNoShown = false;
    m_arrowShown = false;
    RemoveHighlight();
    m_overlayRegistry.Clear();
}

bool TutorialPlayer::IsWaitingForInteraction() const
{
    // The flag alone does not hold the script: with nothing in the overlay's registry no press or
    // click could answer the wait.
    return m_waitInteraction && m_overlayRegistry.HoldsAnyObject();
}

bool TutorialPlayer::IsWaiting() const
{
    return IsRunning()
        && (IsWaitingForInteraction() || m_waitClick || m_waitStationDone || m_waitCatPickedUp);
}

bool TutorialPlayer::IsGameFrozen() const
{
    // The station and pet waits outrank both reasons to freeze: with m_pauseGame and
    // m_waitStationDone both set the shop runs, since it has to work for that wait to end. An
    // interaction wait alone freezes nothing.
    return IsRunning() && (m_pauseGame || m_waitClick) && !m_waitStationDone && !m_waitCatPickedUp;
}

void TutorialPlayer::SetWaits(const Waits& waits)
{
    m_waitInteraction = waits.interaction;
    // This can only lower the flag; a caller that starts a wait for an object has to raise it
    // separately.
    m_waitHasObject = m_waitHasObject && waits.interaction;
    m_interactOnDown = waits.interactOnDown;
    m_interactOnClick = waits.interactOnClick;
    // The grace restarts only when a click wait goes up. Setting it again while it is up keeps the
    // time, so 0.1 seconds already counted stay 0.1.
    if (waits.click && !m_waitClick) {
        m_clickWaitSeconds = 0.0f;
    }
    m_waitClick = waits.click;
    m_pauseGame = waits.pauseGame;
    m_waitStationDone = waits.stationDone;
    m_waitCatPickedUp = waits.catPickedUp;
}
