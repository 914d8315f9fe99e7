#include "game/shop/tutorial/TutorialPlayer.h"

#include "core/graphics/TDrawSpec.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"

using namespace Velt;

namespace {

// The overlay's objects are hit-tested where the owner received the point.
const TDrawSpec& OverlaySpec()
{
    static const TDrawSpec spec(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    return spec;
}

void SwitchTutorialsOff()
{
    if (GameBase* game = GameBase::GetInstance()) {
        game->GetRecord().ShowTutorials = false;
    }
}

} // namespace

void TutorialPlayer::OnMouseMove(int x, int y)
{
    if (IsRunning()) {
        m_overlayRegistry.UpdateHover(TPoint(x, y), OverlaySpec(), m_mouseDown);
    }
}

// The owner's objects a line named are in the overlay to tell whether a press or release
// answers a wait; handed the press as well, the coffee table started the pot's drag and a
// catnip pot plucked a leaf where the overlay kept the press from the owner, whose hand then
// held nothing to let go of. The owner gives them the press when it reaches the owner. The
// overlay's own buttons and the pause button have no owner to press them: they take it here.
std::shared_ptr<MouseObject> TutorialPlayer::HoveredButton() const
{
    const std::shared_ptr<MouseObject> hovered = m_overlayRegistry.GetHovered();
    const bool button = hovered != nullptr
        && (hovered == m_okButton || hovered == m_yesButton || hovered == m_noButton
            || m_overlayRegistry.FindName(hovered.get()) == "Pause");
    return button ? hovered : nullptr;
}

void TutorialPlayer::PressOverlay(const TPoint& point)
{
    m_overlayRegistry.UpdateHover(point, OverlaySpec(), true);
    if (const std::shared_ptr<MouseObject> button = HoveredButton()) {
        button->OnMouseDown(TVec2(float(point.x), float(point.y)));
    }
}

void TutorialPlayer::ReleaseOverlay(const TPoint& point)
{
    m_overlayRegistry.UpdateHover(point, OverlaySpec(), false);
    if (const std::shared_ptr<MouseObject> button = HoveredButton()) {
        button->OnMouseUp();
    }
}

bool TutorialPlayer::OnMouseDown(int x, int y)
{
    const bool reachesOwner = OfferMouseDown(x, y);
    ConfirmAnswered(Answered{m_answered.lock(), m_answered3D.lock()});
    return reachesOwner;
}

bool TutorialPlayer::OfferMouseDown(int x, int y)
{
    m_answered.reset();
    m_answered3D.reset();
    m_pressOffered = false;
    if (!IsRunning()) {
        return true;
    }
    m_mouseDown = true;
    PressOverlay(TPoint(x, y));
    const std::shared_ptr<MouseObject3D> hovered3D = m_overlayRegistry.GetHovered3D();
    if (IsPetAtStation(hovered3D)) {
        return false;
    }
    if (IsClickWaitAnswerable() && !m_yesNoShown && hovered3D != nullptr && hovered3D == m_arrowTarget3D.lock()) {
        return AnswerClickWaitWithPress(hovered3D, TPoint(x, y));
    }
    if (m_waitInteraction && m_interactOnDown
        && (m_overlayRegistry.GetHovered() != nullptr || hovered3D != nullptr)) {
        AnswerInteraction(true);
        m_pressOffered = true;
        return true;
    }
    return false;
}

bool TutorialPlayer::IsPetAtStation(const std::shared_ptr<MouseObject3D>& object) const
{
    return object != nullptr && object->IsKindOf(&Cat::ClassId)
        && static_cast<const Cat&>(*object).GetState() == Cat::kStateInStation;
}

bool TutorialPlayer::OnClick(int x, int y)
{
    const bool reachesOwner = OfferClick(x, y);
    ConfirmAnswered(Answered{m_answered.lock(), m_answered3D.lock()});
    return reachesOwner;
}

bool TutorialPlayer::OfferClick(int x, int y)
{
    m_answered.reset();
    m_answered3D.reset();
    // A press the owner took without it answering the wait is a click of the owner's: its
    // release drops what the owner's hand holds, which would otherwise stay there, every later
    // press on the awaited object going to the full hand.
    const bool ownersClick = m_pressOffered;
    m_pressOffered = false;
    if (!IsRunning()) {
        return true;
    }
    m_mouseDown = false;
    ReleaseOverlay(TPoint(x, y));
    if (ownersClick) {
        return true;
    }
    const std::shared_ptr<MouseObject> hovered = m_overlayRegistry.GetHovered();
    if (hovered != nullptr && m_overlayRegistry.FindName(hovered.get()) == "Pause") {
        if (GameMode1* mode = GameMode1::GetRunning()) {
            mode->SetPaused(true);
        }
        return false;
    }
    if (m_waitInteraction && m_interactOnClick
        && (hovered != nullptr || m_overlayRegistry.GetHovered3D() != nullptr)) {
        AnswerInteraction(false);
        return true;
    }
    if (IsClickWaitAnswerable()) {
        if (m_yesNoShown) {
            AnswerQuestion();
        } else {
            const bool onArrowTarget = hovered != nullptr && hovered == m_arrowTarget.lock();
            AnswerClickWait();
            if (onArrowTarget && !m_waitClick) {
                return AnswerNextStepWith(hovered, TPoint(x, y));
            }
        }
    }
    return false;
}

// A press on the pet the arrow shows, while the host waits for a click to go on, is the person
// doing what his words ask (pick it up). It ends the click wait and, when his next wait is for
// a press on that pet, answers it too and reaches the shop, which takes the pet. Swallowed,
// the press left the pet turned for the hand where it sat, out of sight, and the host waiting.
bool TutorialPlayer::AnswerClickWaitWithPress(const std::shared_ptr<MouseObject3D>& pressed, const TPoint& point)
{
    AnswerClickWait();
    if (m_waitClick || !PointAtNextWait(true, point) || m_overlayRegistry.GetHovered3D() != pressed) {
        return false;
    }
    AnswerInteraction(true);
    m_pressOffered = true;
    return true;
}

// The host speaks of the object his arrow points at and waits for a click on before he asks
// for it: a player who clicks that object at once has done what he asks next, so the click is
// not spent on moving him on. His lines run on to the next wait, and when that wait is for the
// same object the click answers it and reaches the owner.
bool TutorialPlayer::AnswerNextStepWith(const std::shared_ptr<MouseObject>& clicked, const TPoint& point)
{
    if (!PointAtNextWait(false, point) || m_overlayRegistry.GetHovered() != clicked) {
        return false;
    }
    AnswerInteraction(false);
    return true;
}

// Runs the host's lines on to his next wait; when that wait is for a press (or a click) on an
// object, the overlay's hover moves to the point, and the answer is true.
bool TutorialPlayer::PointAtNextWait(bool onPress, const TPoint& point)
{
    RunQueuedLines();
    if (!m_waitInteraction || !(onPress ? m_interactOnDown : m_interactOnClick)) {
        return false;
    }
    m_overlayRegistry.UpdateHover(point, OverlaySpec(), onPress);
    return true;
}

void TutorialPlayer::ClearOverlay()
{
    m_overlayRegistry.Clear();
    // The overlay holds the owner's own objects: the one under the pointer in the owner's
    // registry keeps its hover look (the groomer just selected, lit as any hovered groomer).
    if (m_ownerRegistry == nullptr) {
        return;
    }
    if (const std::shared_ptr<MouseObject> hovered = m_ownerRegistry->GetHovered()) {
        hovered->SetHovered(true);
    }
    if (const std::shared_ptr<MouseObject3D> hovered3D = m_ownerRegistry->GetHovered3D()) {
        hovered3D->SetHovered(true);
    }
}

TutorialPlayer::Answered TutorialPlayer::TakeAnswered()
{
    Answered answered{m_answered.lock(), m_answered3D.lock()};
    m_answered.reset();
    m_answered3D.reset();
    return answered;
}

void TutorialPlayer::AnswerInteraction(bool byPress)
{
    // The 2D object first, as the interaction itself counts it.
    m_answered = m_overlayRegistry.GetHovered();
    if (m_answered.expired()) {
        m_answered3D = m_overlayRegistry.GetHovered3D();
    }
    m_answeredByPress = byPress;
}

void TutorialPlayer::ConfirmAnswered(const Answered& answered)
{
    if (!m_waitInteraction || !IsAwaited(answered)) {
        return;
    }
    if (m_answeredByPress) {
        m_interactOnDown = false;
    } else {
        m_interactOnClick = false;
        m_arrowShown = false;
    }
    CompleteInteraction();
}

void TutorialPlayer::ConfirmPutOn(const MouseObject& place)
{
    if (!m_waitInteraction || !m_interactOnClick || m_overlayRegistry.FindName(&place).IsEmpty()) {
        return;
    }
    m_interactOnClick = false;
    m_arrowShown = false;
    CompleteInteraction();
}

// An object of the overlay's: the one the wait is for, or one registered beside it.
bool TutorialPlayer::IsAwaited(const Answered& answered) const
{
    if (answered.object != nullptr) {
        return !m_overlayRegistry.FindName(answered.object.get()).IsEmpty();
    }
    return answered.object3D != nullptr && !m_overlayRegistry.FindName3D(answered.object3D.get()).IsEmpty();
}

void TutorialPlayer::CompleteInteraction()
{
    m_waitInteraction = false;
    m_waitHasObject = false;
    m_pressOffered = false;
    RemoveHighlight();
    ClearOverlay();
    RegisterPause();
}

void TutorialPlayer::AnswerQuestion()
{
    const std::shared_ptr<MouseObject> hovered = m_overlayRegistry.GetHovered();
    if (hovered == nullptr) {
        return;
    }
    if (hovered == m_yesButton) {
        m_yesNoShown = false;
        m_waitClick = false;
        Load(m_yesFile);
    } else if (hovered == m_noButton) {
        m_yesNoShown = false;
        m_waitClick = false;
        Load(m_noFile);
        SwitchTutorialsOff();
    }
}

void TutorialPlayer::AnswerClickWait()
{
    // With nothing shown there is nothing to click on; any click ends the wait rather than
    // leaving the shop frozen.
    const bool ends = m_displayMode != 1 || m_overlayRegistry.GetHovered() == m_okButton;
    if (ends) {
        m_displayMode = 2;
        m_waitClick = false;
    }
}
