#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/tutorial/Roredu.h"

#include <deque>
#include <memory>

namespace Velt {
class TDrawSpec;
} // namespace Velt

class MouseObject;
class MouseObject3D;
class PaperAnimation;
class SpriteButton;
class TextPackage;
class TutorialLine;

// The tutorial player of a window that shows tutorials (the shop's game mode, the upgrade
// shop): it queues the lines of ".tut" script files and runs them, putting a speech panel
// with the talking host or a dialog box over the window, pointing an arrow at the owner's
// objects and highlighting them, and holding the script until the player does what a line
// asks. A tutorial runs exactly while its queue holds lines. While none runs, its tick and
// draw do nothing and its pointer handlers answer true, so that the owner works as if it
// had none. While one runs, only the awaited press or click, the overlay's buttons and the
// pause button reach anything; the script may freeze the shop. The owner's objects that lines
// name are only hit-tested, to tell whether a press or release answers a wait: the overlay
// hands them no press, move or release (the owner does, where the press reaches it), so no
// drag starts on one that the owner's hand does not hold. A tutorial that starts while none
// runs begins with the overlay holding no more than the pause button: what an ended tutorial
// named answers none of its waits.
//
// The arrow stays on what it points at while that moves (a pet riding the belt). A tutorial
// that starts while no line waits begins with the arrow aimed at nothing: until one of its
// own lines points it somewhere, its waits show no arrow, so a speech never points at what an
// earlier tutorial named (a pet of another tutorial, long gone elsewhere). A wait for
// an interaction with an object that has left the owner's registry (a pet gone from the
// shop), or with a special object that no longer exists, is over: no step waits for ever.
//
// Scripts always end cleanly: when the queue runs empty every wait and the freeze are
// dropped, so a script that ends on "PauseGame true" or inside a wait leaves the shop
// running. A click wait with nothing shown ends with any click. A click on the object the arrow
// points at ends a click wait and, when the script's next wait is for that object, answers it
// too: the host names what he asks for next and the player clicks it at once.
//
// The host slides in from the screen's edge for a second whenever he is placed, and he
// speaks beside his panel: while he slides in, his speech panel, its text and its answer
// buttons wait for him, so that no speech shows with nobody beside it. The arrow shows at
// once.
//
// A click wait takes no answer for its first kClickWaitGrace seconds of its speech showing:
// a press or click then was aimed at the shop before the host showed (a person needs that
// long to see what came up and to click again), so it neither moves him on nor reaches the
// shop.
//
// The owner makes it in its constructor, attaches its clickable-object registry once
// (AttachToWindow) and destroys it with itself; the owner's registry is not owned. A file
// that is missing, cannot be opened or has no lines is skipped with one "Warning:" line;
// files not allowed while tutorials are switched off, unknown commands and names that are
// not registered are ignored silently. Main thread only.
class TutorialPlayer final {
public:
    VG_DECLARE_ROOT_CLASS(TutorialPlayer);

    // The host's speech panels: the small one for his lines, the large one for a question.
    static constexpr const char* kSpeechPanel = "tutorials/tut_speech.png";
    static constexpr const char* kLargeSpeechPanel = "tutorials/tut_speech_large.png";

    // The tutorials that run also while the player has switched tutorials off.
    static const char* const kAlwaysShown[5];
    // The most lines one tick runs, so that a script that keeps loading itself cannot hold
    // the window in one tick for ever; the rest run in the next ticks.
    static constexpr int kMaxLinesPerTick = 256;
    // How long a click wait has to be up before a press or click answers it.
    static constexpr float kClickWaitGrace = 0.15f;

    // The speech panel, the host, the dialog box with its pictures, title, text and OK
    // button, the yes and no buttons and the arrow; nothing shown.
    TutorialPlayer();
    ~TutorialPlayer();
    TutorialPlayer(const TutorialPlayer&) = delete;
    TutorialPlayer& operator=(const TutorialPlayer&) = delete;

    // Remembers the owner's registry and registers its "Pause" object, when it has one, in
    // the overlay's own registry.
    void AttachToWindow(MouseObjectRegistry* ownerRegistry);
    // Appends the file's non-empty lines to the queue (after lines still pending); nothing
    // when the file does not exist or cannot be opened (logged), or when tutorials are
    // switched off and the file is not one of kAlwaysShown. A pet the player carries is left
    // in the hand; the game mode's pointer rules let it go while the host speaks. Lines that
    // are not understood are queued and do nothing when they run, without a message.
    void Load(const Velt::TString& file);

    // The host and the arrow move on by the frame time, the arrow with what it points at; a
    // wait whose object has gone is over; then the queued lines run, each before it leaves
    // the queue, until one makes the script wait.
    void Update(float seconds);
    // The arrow, then the speech panel with its text and the host or the dialog box, then
    // the yes and no buttons of an open question; the host alone while he slides in to his
    // panel. Nothing while no tutorial runs.
    void Draw(const Velt::TDrawSpec& spec);
    // False when the overlay takes the press or release, so that the owner ignores it. A press
    // or release on the awaited object completes the interaction wait and reaches the owner.
    bool OnMouseDown(int x, int y);
    bool OnClick(int x, int y);
    // As OnMouseDown and OnClick, for an owner that hands a press or release to one of its own
    // objects, which need not be the one the overlay hit there: a press or release on the
    // awaited object reaches the owner and only offers the answer (TakeAnswered); the wait goes
    // on until the owner, having given that press or release to the offered object, confirms
    // it (ConfirmAnswered).
    bool OfferMouseDown(int x, int y);
    bool OfferClick(int x, int y);
    void OnMouseMove(int x, int y);
    // The overlay object whose press or release just answered an interaction wait (a 2D
    // object, else a 3D one; both empty when none did), handed over once: the owner gives that
    // press or release to this object rather than to one of its own in front of it where that
    // is the rule, and confirms the answer when it does.
    struct Answered {
        std::shared_ptr<MouseObject> object;
        std::shared_ptr<MouseObject3D> object3D;
    };
    Answered TakeAnswered();
    // The owner gave the offered press or release to the answered object: the interaction wait
    // is over. Nothing when that wait has ended meanwhile or the object is not awaited.
    void ConfirmAnswered(const Answered& answered);
    // The owner put a pet on the object (a belt, wherever over it the pet was let go): a wait
    // for a click on that object is over, as the host asks for a pet to be put there.
    void ConfirmPutOn(const MouseObject& place);

    // Drops every queued line and clears every wait, the game freeze, the question, the
    // arrow, the highlight and the overlay's registry; the presentation and the special
    // targets stay, and the pause button is not registered again.
    void Stop();
    // Executes one script line.
    void RunCommand(const Velt::TString& line);

    bool IsRunning() const { return !m_queue.empty(); }
    // A tutorial runs and has run its first line: a tutorial loaded in the middle of a tick
    // starts with the next one.
    bool HasStarted() const { return IsRunning() && m_started; }
    // A tutorial runs and one of its waits holds it.
    bool IsWaiting() const;
    // A tutorial runs and the shop stands still: a pause or a click wait, unless a wait needs
    // the shop to work.
    bool IsGameFrozen() const;
    bool IsWaitingForInteraction() const;
    bool IsWaitingForClick() const { return m_waitClick; }
    // A click wait whose speech has shown for its grace: a press or click now answers it.
    bool IsClickWaitAnswerable() const { return m_waitClick && m_clickWaitSeconds >= kClickWaitGrace; }
    bool IsWaitingForClickAndDown() const { return m_waitClick && m_interactOnDown; }
    bool IsWaitingForPress() const { return m_waitInteraction && m_interactOnDown; }
    void ClearStationDoneWait() { m_waitStationDone = false; }
    void ClearCatPickedUpWait() { m_waitCatPickedUp = false; }
    void SetSpecialTarget(std::weak_ptr<MouseObject> target) { m_specialTarget = std::move(target); }
    void SetSpecialTarget3D(std::weak_ptr<MouseObject3D> target) { m_specialTarget3D = std::move(target); }
    std::shared_ptr<MouseObject3D> GetSpecialTarget3D() const { return m_specialTarget3D.lock(); }
    // The 2D object the arrow points at, when it points at one.
    std::shared_ptr<MouseObject> GetArrowTarget() const { return m_arrowTarget.lock(); }
    // The pet or other 3D object the arrow points at, when it points at one.
    std::shared_ptr<MouseObject3D> GetArrowTarget3D() const { return m_arrowTarget3D.lock(); }

    const std::deque<Velt::TString>& GetQueue() const { return m_queue; }
    MouseObjectRegistry& GetOverlayRegistry() { return m_overlayRegistry; }
    // 0 speech panel, 1 dialog box, 2 nothing.
    int GetDisplayMode() const { return m_displayMode; }
    // The arrow is drawn: shown by a line and aimed by this tutorial, and not at a pet still in
    // its owner's arms (it waits until the owner has put the pet down where the player sees it).
    bool IsArrowShown() const;
    bool IsYesNoShown() const { return m_yesNoShown; }
    bool IsGamePaused() const { return m_pauseGame; }
    const Velt::TString& GetYesFile() const { return m_yesFile; }
    const Velt::TString& GetNoFile() const { return m_noFile; }
    const std::shared_ptr<MouseObject>& GetPanel() const { return m_panel; }
    const std::shared_ptr<TextPackage>& GetSpeechText() const { return m_speechText; }
    const Roredu& GetHost() const { return m_host; }
    const std::shared_ptr<MouseObject>& GetDialogBack() const { return m_dialogBack; }
    const std::shared_ptr<MouseObject>& GetLeftImage() const { return m_leftImage; }
    const std::shared_ptr<MouseObject>& GetCentreImage() const { return m_centreImage; }
    const std::shared_ptr<MouseObject>& GetRightImage() const { return m_rightImage; }
    const std::shared_ptr<TextPackage>& GetTitleText() const { return m_titleText; }
    const std::shared_ptr<TextPackage>& GetDialogText() const { return m_dialogText; }
    const std::shared_ptr<SpriteButton>& GetOkButton() const { return m_okButton; }
    const std::shared_ptr<SpriteButton>& GetYesButton() const { return m_yesButton; }
    const std::shared_ptr<SpriteButton>& GetNoButton() const { return m_noButton; }
    const std::shared_ptr<PaperAnimation>& GetArrow() const { return m_arrow; }

    // The waits and the freeze, as the script's commands set them.
    struct Waits {
        bool interaction = false;
        bool interactOnDown = false;
        bool interactOnClick = false;
        bool click = false;
        bool pauseGame = false;
        bool stationDone = false;
        bool catPickedUp = false;
    };
    void SetWaits(const Waits& waits);

private:
    static bool IsAlwaysShown(const Velt::TString& file);
    // The speech panel is in use and the host is still sliding in beside it.
    bool IsPanelWaitingForHost() const { return m_displayMode == 0 && m_host.IsSliding(); }

    // ---- construction ----
    void BuildSpeechPanel();
    void BuildDialogBox();
    void BuildButtons();
    // ---- loading ----
    void QueueLines(const Velt::TString& file);
    // A tutorial that starts afresh has its arrow aimed at nothing; see the class comment.
    void ForgetArrowTarget();
    // ---- stepping ----
    void RunQueuedLines();
    // ---- pointer ----
    void RegisterPause();
    // The overlay hit-tests at the point; its own button there takes the press or release.
    void PressOverlay(const Velt::TPoint& point);
    void ReleaseOverlay(const Velt::TPoint& point);
    // The hovered overlay object when it is one of the overlay's buttons or the pause button.
    std::shared_ptr<MouseObject> HoveredButton() const;
    bool IsPetAtStation(const std::shared_ptr<MouseObject3D>& object) const;
    // The interaction wait is over: flags down, highlight off, the overlay back to the
    // pause button alone.
    void CompleteInteraction();
    // A press or release on the overlay answers the interaction wait: noted for the owner.
    void AnswerInteraction(bool byPress);
    bool IsAwaited(const Answered& answered) const;
    void RemoveHighlight();
    void AnswerClickWait();
    bool AnswerNextStepWith(const std::shared_ptr<MouseObject>& clicked, const Velt::TPoint& point);
    bool AnswerClickWaitWithPress(const std::shared_ptr<MouseObject3D>& pressed, const Velt::TPoint& point);
    bool PointAtNextWait(bool onPress, const Velt::TPoint& point);
    // Empties the overlay's registry, leaving the hover of the owner's objects to the owner.
    void ClearOverlay();
    // What an ended tutorial named leaves the overlay; the pause button stays when it is there.
    void ForgetEndedOverlay();
    void AnswerQuestion();
    // ---- commands ----
    void PauseGame(const TutorialLine& line);
    void SetTitle(TutorialLine& line);
    void SetText(TutorialLine& line);
    void UseBigBackground();
    void SetImage(TutorialLine& line);
    void PointAt(TutorialLine& line);
    void PauseTill(TutorialLine& line);
    void WaitForInteraction(TutorialLine& line, bool threeD);
    void WaitForSpecial(TutorialLine& line, bool threeD);
    void ReadInteractionMode(TutorialLine& line);
    void Tell(TutorialLine& line);
    void MoveHost(TutorialLine& line);
    void SetYesNo(TutorialLine& line);
    // Points the arrow at the owner's object of that name and registers it in the overlay;
    // nothing for a name the owner has not registered. Answers the 2D object found.
    std::shared_ptr<MouseObject> PointAt2D(const Velt::TString& name);
    std::shared_ptr<MouseObject3D> PointAt3D(const Velt::TString& name);
    // The same for the special object ("PointAt Special"), which a script cannot name: the
    // object that started it (the worn-out groomer) is set from outside. Answers the object.
    std::shared_ptr<MouseObject> PointAtSpecial();
    // The arrow plays at the offset from the object and follows it from now on.
    void AimArrowAt(const std::shared_ptr<MouseObject>& target, const Velt::TVec2& offset);
    void AimArrowAt3D(const std::shared_ptr<MouseObject3D>& target);
    void PlayArrow();
    void FollowArrowTarget();
    // The interaction wait's object has left the owner's registry, or there was none.
    bool HasAwaitedObjectGone() const;
    void EndWaitForGoneObject();
    static void Highlight(const std::shared_ptr<MouseObject>& target);

    std::shared_ptr<MouseObject> m_panel;
    std::shared_ptr<TextPackage> m_speechText;
    Roredu m_host;
    std::shared_ptr<SpriteButton> m_yesButton;
    std::shared_ptr<SpriteButton> m_noButton;
    Velt::TString m_yesFile;
    Velt::TString m_noFile;
    bool m_yesNoShown = false;
    std::shared_ptr<MouseObject> m_dialogBack;
    std::shared_ptr<MouseObject> m_leftImage;
    std::shared_ptr<MouseObject> m_centreImage;
    std::shared_ptr<MouseObject> m_rightImage;
    std::shared_ptr<TextPackage> m_titleText;
    std::shared_ptr<TextPackage> m_dialogText;
    std::shared_ptr<SpriteButton> m_okButton;
    std::shared_ptr<PaperAnimation> m_arrow;
    int m_displayMode = 2;
    std::deque<Velt::TString> m_queue;
    MouseObjectRegistry* m_ownerRegistry = nullptr;
    MouseObjectRegistry m_overlayRegistry;
    bool m_mouseDown = false;
    bool m_waitInteraction = false;
    bool m_interactOnDown = false;
    bool m_interactOnClick = false;
    bool m_waitClick = false;
    // How long the click wait's speech has shown, counted by the ticks.
    float m_clickWaitSeconds = 0.0f;
    bool m_pauseGame = false;
    bool m_waitStationDone = false;
    bool m_waitCatPickedUp = false;
    bool m_arrowShown = false;
    // The arrow has been aimed since the running tutorial started.
    bool m_arrowAimed = false;
    std::weak_ptr<MouseObject> m_specialTarget;
    std::weak_ptr<MouseObject3D> m_specialTarget3D;
    // What the arrow points at (one of the two), and where the arrow stands from it.
    std::weak_ptr<MouseObject> m_arrowTarget;
    std::weak_ptr<MouseObject3D> m_arrowTarget3D;
    Velt::TVec2 m_arrowOffset;
    // The interaction wait is for an object: a special one, or a named one that was found.
    bool m_waitHasObject = false;
    bool m_started = false;
    // Set by the press or release that answered an interaction, until the owner takes it or
    // the next press or release.
    std::weak_ptr<MouseObject> m_answered;
    std::weak_ptr<MouseObject3D> m_answered3D;
    bool m_answeredByPress = false;
    // A press on the awaited object reached the owner and has not completed the wait yet.
    bool m_pressOffered = false;
};
