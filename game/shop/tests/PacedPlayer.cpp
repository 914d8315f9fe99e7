/*
 * Plays the shop through the mouse, one queued move at a time, driven by AfterTick. Each tick does
 * one thing: lets the hand work on its queue, counts down a pause, or, when idle, looks for
 * something to do. When a pause runs out, StartMove picks a move and fills the hand's queue, and
 * the hand carries it out over this tick and later ones. NoteMoveEnd then logs the result and
 * starts the next pause. The Start methods return true only once they have queued steps, so a
 * false one leaves the hand free for the next candidate.
 */
#include "PacedPlayer.h"

#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/mode/Bench.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/stations/Station.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <algorithm>
#include <cmath>

VG_DEFINE_ROOT_CLASS(PacedPlayer);

// SeenHealth is handed to the choices so that they weigh pets by the hearts on screen. The seed
// fixes the sequence of pauses.
PacedPlayer::PacedPlayer(GameMode1& mode, unsigned seed)
    : m_mode(mode), m_hand(mode), m_choices(mode, SeenHealth), m_random(seed)
{}

float PacedPlayer::SeenHealth(const Cat& pet)
{
    // The result counts hearts, not health points. A part-filled heart counts as a whole one:
    // health worth 2.2 hearts gives 3, and zero or less gives 0.
    return std::ceil(std::max(pet.GetHealth(), 0.0f) / Cat::kHealthPerHeart);
}

std::shared_ptr<Cat> PacedPlayer::PetInHand() const
{
    const std::shared_ptr<MouseObject3D> carried = m_mode.GetCarriedPet();
    // The kind check must come before the static cast, which checks nothing itself; a carried
    // object that is no Cat gives null, like an empty hand.
    return carried != nullptr && carried->IsKindOf(&Cat::ClassId) ? std::static_pointer_cast<Cat>(carried) : nullptr;
}

float PacedPlayer::DrawPause()
{
    return std::uniform_real_distribution<float>(kLeastPause, kMostPause)(m_random);
}

void PacedPlayer::AfterTick(float tickSeconds)
{
    // Added before the early returns, so this time also covers pauses and the results screen.
    m_playedSeconds += tickSeconds;
    if (m_mode.IsResultsShown()) {
        return;
    }
    if (m_hand.IsBusy()) {
        m_hand.Tick(tickSeconds);
        // The hand was busy on entry, so a move's end is noted once. Returning afterwards leaves
        // the new pause whole until the next tick.
        if (!m_hand.IsBusy()) {
            NoteMoveEnd();
        }
        return;
    }
    if (m_pausing) {
        // A pause of 0.75 s with ticks of 0.25 s goes 0.5, 0.25, 0, and the move starts on the
        // third tick.
        m_pause -= tickSeconds;
        if (m_pause > 0.0f) {
            return;
        }
        // Cleared before choosing: if StartMove finds nothing, the player is idle again and the
        // next thing noticed costs a new pause. The choice is made now, not when the pause began,
        // because the shop may have changed meanwhile.
        m_pausing = false;
        if (StartMove()) {
            m_hand.Tick(tickSeconds);
            // A move that ends within its first tick must be noted here; the busy branch above
            // would never see it.
            if (!m_hand.IsBusy()) {
                NoteMoveEnd();
            }
        }
        return;
    }
    // Idle: something to do is noticed, and reacted to after a pause.
    const ShopChoices& look = m_choices;
    const TutorialPlayer& tutorial = m_mode.GetTutorial();
    // Only a trigger: the choices found here are dropped and looked up again by StartMove. A new
    // kind of move needs a term here too, or an idle player won't react to it.
    const bool somethingToDo = (tutorial.IsRunning()
                                   && (tutorial.IsYesNoShown() || tutorial.IsWaitingForClick()
                                       || tutorial.IsWaitingForInteraction()))
        || look.PetOnWall().pet != nullptr || look.PetToHandBack().pet != nullptr
        || look.PetToFloorService().pet != nullptr || look.StaffForWantedStation().employee != nullptr
        || look.PetToBelt().pet != nullptr || look.EmployeeToRest().employee != nullptr
        || m_mode.GetHeldEmployee() != nullptr || PetInHand() != nullptr;
    if (somethingToDo) {
        m_pausing = true;
        m_pause = DrawPause();
    }
}

void PacedPlayer::NoteMoveEnd()
{
    const bool made = m_hand.Done();
    // The played time must stay first in the line, as PacedPlayerTest reads it with strtof.
    // Example: "12.500000 s played, 10.000000 s on the clock: takes the tour".
    m_moves.push_back(std::to_string(m_playedSeconds) + " s played, " + std::to_string(m_mode.GetLevelTime())
        + " s on the clock: " + m_move + (made ? "" : " (missed)"));
    m_actions += made ? 1 : 0;
    m_misses += made ? 0 : 1;
    // The pause before the next move.
    m_pausing = true;
    m_pause = DrawPause();
}

bool PacedPlayer::StartMove()
{
    // A running tutorial that waits for nothing returns false, so the shop's own moves go on
    // beside it.
    if (StartTutorialMove()) {
        return true;
    }
    // A selection left open by a missed click would mute every press that follows: the
    // groomer stays lit, and a person clicks it off.
    if (const std::shared_ptr<Employee> held = m_mode.GetHeldEmployee()) {
        m_move = "clicks " + std::string(held->GetName().c_str()) + " off";
        QueueClick(held);
        return true;
    }
    // The host's text, shown as a pet was let go, kept the release: the pet still follows the
    // pointer, and a person carries it on to where it goes.
    if (const std::shared_ptr<Cat> inHand = PetInHand()) {
        // Returned as it is, so nothing else is tried while a pet is in the hand.
        return StartCarry(m_choices.PlaceFor(inHand), "carries on");
    }
    const ShopChoices::StaffMove staff = m_choices.StaffForWantedStation();
    const ShopChoices::StaffMove rest = m_choices.EmployeeToRest();
    // The order is the priority: the first starter to return true ends the chain. StartSend uses
    // its employee unchecked, hence the null tests here.
    return StartPull() || StartCarry(m_choices.PetToHandBack(), "hands back")
        || StartCarry(m_choices.PetToFloorService(), "takes")
        || (staff.employee != nullptr && StartSend(staff.employee, staff.to, "sends"))
        || StartCarry(m_choices.PetToBelt(), "puts on the belt")
        || (rest.employee != nullptr && StartSend(rest.employee, m_mode.GetBench(), "rests"));
}

bool PacedPlayer::StartTutorialMove()
{
    TutorialPlayer& tutorial = m_mode.GetTutorial();
    if (!tutorial.IsRunning()) {
        return false;
    }
    if (tutorial.IsYesNoShown()) {
        // Straight to work, the shop's own moves the player's; or round the shop with the host.
        m_move = m_takesTheTour ? "takes the tour" : "declines the tour";
        QueueClick(m_takesTheTour ? tutorial.GetYesButton() : tutorial.GetNoButton(), &tutorial.GetOverlayRegistry());
        return true;
    }
    if (tutorial.IsWaitingForClick()) {
        const bool dialog = tutorial.GetDisplayMode() == 1;
        const std::shared_ptr<TextPackage>& text = dialog ? tutorial.GetDialogText() : tutorial.GetSpeechText();
        // A text of 100 letters takes 1 + 0.02 * 100 = 3 seconds; no text takes 1.
        const float reading = kReadingSeconds
            + kSecondsPerLetter * float(text != nullptr ? text->GetText().Length() : 0);
        m_move = "reads the host and clicks on";
        m_hand.QueueWait(reading);
        if (dialog) {
            QueueClick(tutorial.GetOkButton(), &tutorial.GetOverlayRegistry());
        } else {
            m_hand.QueueMove(m_hand.AimAt(tutorial.GetPanel(), nullptr));
            m_hand.QueuePress(nullptr);
            m_hand.QueueRelease(nullptr);
        }
        return true;
    }
    if (tutorial.IsWaitingForInteraction()) {
        std::shared_ptr<MouseObject3D> pet = tutorial.GetSpecialTarget3D();
        if (pet == nullptr && tutorial.IsArrowShown()) {
            pet = tutorial.GetArrowTarget3D();
        }
        if (pet != nullptr) {
            m_move = "clicks the pet the host points at";
            m_hand.QueueMove(m_hand.AimAt(pet));
            m_hand.QueuePress(nullptr);
            m_hand.QueueRelease(nullptr);
            return true;
        }
        MouseObjectRegistry& overlay = tutorial.GetOverlayRegistry();
        // The first object in registry order wins, leaving out the pause button. When none is
        // left, the method returns false and the shop's moves get their turn.
        for (int index = 0; index < overlay.GetCount(); ++index) {
            const std::shared_ptr<MouseObject> target = overlay.GetAt(index);
            if (target != nullptr && target != m_mode.GetPauseButton()) {
                m_move = "clicks what the host points at";
                QueueClick(target, &overlay);
                return true;
            }
        }
    }
    return false;
}

void PacedPlayer::QueueClick(std::shared_ptr<MouseObject> object, MouseObjectRegistry* overlay)
{
    m_hand.QueueMove(overlay != nullptr ? m_hand.AimAt(std::move(object), overlay) : m_hand.AimAt(std::move(object)));
    m_hand.QueuePress(nullptr);
    m_hand.QueueRelease(nullptr);
}

bool PacedPlayer::StartPull()
{
    const ShopChoices::PetMove pull = m_choices.PetOnWall();
    if (pull.pet == nullptr) {
        return false;
    }
    const std::shared_ptr<Cat> pet = pull.pet;
    // Where its hearts say it goes: red ones (its burrito wrap first) to the burrito station,
    // pink ones back on the belt.
    const std::shared_ptr<Station> to = m_choices.PlaceFor(pet).to;
    if (to == nullptr) {
        return false;
    }
    m_move = "pulls " + std::string(pet->GetName().c_str()) + " off the wall (" + to->GetName().c_str() + ")";
    m_hand.QueueMove(m_hand.AimAt(std::shared_ptr<MouseObject3D>(pet)));
    m_hand.QueuePress([this, pet] { return m_mode.GetCarriedPet() == pet; });
    // The button stays down until the pet has left the wall state, at most kMostPullSeconds; only
    // then does the hand move on. The lambdas hold the pet by shared pointer, as they run ticks
    // later.
    m_hand.QueueHold([pet] { return pet->GetState() != Cat::kStateOnWall; }, kMostPullSeconds);
    m_hand.QueueMove(m_hand.AimAt(std::shared_ptr<MouseObject>(to)));
    const bool toBelt = to == m_choices.Find("conveyor");
    m_hand.QueueRelease([this, pet, to, toBelt] {
        // For the belt, having left the wall is enough; any other station must have become the
        // pet's place.
        const bool there = toBelt ? pet->GetState() != Cat::kStateOnWall : pet->GetPlace() == to;
        return m_mode.GetCarriedPet() == nullptr && there;
    });
    return true;
}

bool PacedPlayer::StartCarry(const ShopChoices::PetMove& move, const char* verb)
{
    if (move.pet == nullptr) {
        return false;
    }
    const std::shared_ptr<Cat> pet = move.pet;
    const std::shared_ptr<Station> to = move.to;
    m_move = std::string(verb) + " " + pet->GetName().c_str() + " (" + to->GetName().c_str() + ")";
    // A pet already in the hand needs no grab, only the way to its place and the release.
    if (m_mode.GetCarriedPet() != pet) {
        m_hand.QueueMove(m_hand.AimAt(std::shared_ptr<MouseObject3D>(pet)));
        m_hand.QueuePress([this, pet] { return m_mode.GetCarriedPet() == pet; });
    }
    m_hand.QueueMove(m_hand.AimAt(std::shared_ptr<MouseObject>(to)));
    const bool toBelt = to == m_choices.Find("conveyor");
    m_hand.QueueRelease([this, pet, to, toBelt] {
        const int state = pet->GetState();
        // For the belt, a pet found on the counter or in a station after the release counts as a
        // miss.
        const bool there = toBelt ? state != Cat::kStateOnCounter && state != Cat::kStateInStation
                                  : pet->GetPlace() == to;
        return m_mode.GetCarriedPet() == nullptr && there;
    });
    return true;
}

bool PacedPlayer::StartSend(
    const std::shared_ptr<Employee>& employee, const std::shared_ptr<MouseObject>& to, const char* verb)
{
    m_move = std::string(verb) + " " + employee->GetName().c_str() + " to " + to->GetName().c_str();
    QueueClick(employee);
    // The second click is queued step by step, not through QueueClick, so that its release can
    // carry a check of where the employee ended up.
    m_hand.QueueMove(m_hand.AimAt(to));
    m_hand.QueuePress(nullptr);
    const bool toBench = to == m_mode.GetBench();
    // Kept only to compare addresses, never dereferenced.
    const MouseObject* station = to.get();
    m_hand.QueueRelease([employee, toBench, station] {
        const std::shared_ptr<Station> now = employee->GetStation();
        // Resting shows as having no station at all; otherwise the employee's station must be the
        // very object clicked.
        return toBench ? now == nullptr : now.get() == station;
    });
    return true;
}
