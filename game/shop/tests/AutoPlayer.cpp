/*
 * Plays the shop through its pointer handlers, one call of AfterTick for each game tick. A pull in
 * progress takes the whole tick; otherwise ticks are counted, and once the reaction time has
 * passed Act tries the moves in order of urgency. For the shop moves m_choices picks the pet or
 * employee and m_hand does the pressing and carrying, both on the same game mode. Attempts go
 * through Note, whose list is both the log for failed tests and the sign that a move used up the
 * player's time.
 */
#include "AutoPlayer.h"

#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/mode/Bench.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/ServiceJob.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/Station.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <algorithm>
#include <vector>

namespace AutoPlayerRules {

// Longer than a pet takes to come off the wall.
constexpr int kMaxPullTicks = 250;

} // namespace AutoPlayerRules

using namespace AutoPlayerRules;

VG_DEFINE_ROOT_CLASS(AutoPlayer);

AutoPlayer::AutoPlayer(GameMode1& mode, int actionTicks)
    : m_mode(mode), m_hand(mode), m_choices(mode, ShopChoices::ExactHealth), m_actionTicks(actionTicks)
{}

void AutoPlayer::AfterTick()
{
    // A pull keeps the button down, so no other move may start until it ends. Its ticks are not
    // counted towards the next move either.
    if (FinishPull()) {
        return;
    }
    // With 15 action ticks the 15th call after a move is the first that may act.
    if (++m_ticks < m_actionTicks || m_mode.IsResultsShown()) {
        return;
    }
    // A move that missed its object still took the player's time.
    const std::size_t movesBefore = m_moves.size();
    if (Act()) {
        ++m_actions;
    }
    // When nothing was noted there was nothing to do: the count stays at its limit and Act is
    // asked again on the next tick, not a full reaction time later.
    if (m_moves.size() != movesBefore) {
        m_ticks = 0;
    }
}

bool AutoPlayer::Act()
{
    if (m_stopped) {
        return AnswerTutorial();
    }
    // The order is the priority, and the chain stops at the first move that succeeds. A miss
    // answers false, so the next kind of move is still tried in the same tick.
    return AnswerTutorial() || PullPetOffWall() || HandBackFinishedPet() || TakePetToFloorService()
        || StaffWantedStation() || PutWaitingPetOnBelt() || RestIdleEmployee();
}

// Hands the result back so that callers can return it directly. A missed move is logged too, which
// is what makes it cost time in AfterTick.
bool AutoPlayer::Note(bool made, const std::string& move)
{
    m_moves.push_back(std::to_string(m_mode.GetLevelTime()) + " s: " + move + (made ? "" : " (missed)"));
    return made;
}

// Answers false when the host wants nothing at the moment, so the shop moves go on even while a
// tutorial runs.
bool AutoPlayer::AnswerTutorial()
{
    TutorialPlayer& tutorial = m_mode.GetTutorial();
    if (!tutorial.IsRunning()) {
        return false;
    }
    if (tutorial.IsYesNoShown()) {
        return Note(m_hand.ClickInOverlay(*tutorial.GetNoButton()), "declines the tutorial");
    }
    if (tutorial.IsWaitingForClick()) {
        // The OK button is tried in display mode 1 only; in other modes, or when that click
        // misses, a click on nothing answers instead.
        if (tutorial.GetDisplayMode() != 1 || !m_hand.ClickInOverlay(*tutorial.GetOkButton())) {
            m_hand.ClickNowhere();
        }
        return Note(true, "clicks on through the tutorial");
    }
    if (tutorial.IsWaitingForInteraction()) {
        if (const std::shared_ptr<MouseObject3D> pet = tutorial.GetSpecialTarget3D()) {
            return Note(m_hand.Click(*pet), "clicks the pet the tutorial points at");
        }
        MouseObjectRegistry& overlay = tutorial.GetOverlayRegistry();
        for (int index = 0; index < overlay.GetCount(); ++index) {
            const std::shared_ptr<MouseObject> target = overlay.GetAt(index);
            // The pause button can be in the same registry but is not what the host points at, so
            // the first other object is taken.
            if (target != nullptr && target != m_mode.GetPauseButton()) {
                return Note(m_hand.ClickInOverlay(*target), "clicks what the tutorial points at");
            }
        }
    }
    return false;
}

bool AutoPlayer::PullPetOffWall()
{
    const ShopChoices::PetMove pull = m_choices.PetOnWall();
    if (pull.pet == nullptr) {
        return false;
    }
    const bool pressed = m_hand.Press(*pull.pet);
    // Kept only when the press landed, as a pet held here makes the next AfterTick go to
    // FinishPull.
    m_pulledPet = pressed ? pull.pet : nullptr;
    m_pullTicks = 0;
    return Note(pressed, "pulls " + std::string(pull.pet->GetName().c_str()) + " off the wall");
}

bool AutoPlayer::FinishPull()
{
    if (m_pulledPet == nullptr) {
        return false;
    }
    ++m_pullTicks;
    // Holds for calls 1 to 249 while the pet clings; the 250th lets go regardless, so a pet that
    // never comes off cannot block the player.
    if (m_pulledPet->GetState() == Cat::kStateOnWall && m_pullTicks < kMaxPullTicks) {
        return true;
    }
    m_hand.ReleaseOverNothing();
    Note(m_pulledPet->GetState() != Cat::kStateOnWall,
        "lets " + std::string(m_pulledPet->GetName().c_str()) + " go");
    m_pulledPet.reset();
    m_ticks = 0;
    return true;
}

bool AutoPlayer::HandBackFinishedPet()
{
    const ShopChoices::PetMove move = m_choices.PetToHandBack();
    return move.pet != nullptr
        && Note(m_hand.Carry(*move.pet, move.to.get()), "hands back " + std::string(move.pet->GetName().c_str()));
}

bool AutoPlayer::TakePetToFloorService()
{
    const ShopChoices::PetMove move = m_choices.PetToFloorService();
    // The target's name is read for the log, so a chosen pet must come with a destination.
    return move.pet != nullptr
        && Note(m_hand.Carry(*move.pet, move.to.get()),
            "takes " + std::string(move.pet->GetName().c_str()) + " to " + move.to->GetName().c_str());
}

bool AutoPlayer::StaffWantedStation()
{
    const ShopChoices::StaffMove send = m_choices.StaffForWantedStation();
    return send.employee != nullptr && SendEmployee(*send.employee, *send.to, "sends");
}

bool AutoPlayer::RestIdleEmployee()
{
    const ShopChoices::StaffMove rest = m_choices.EmployeeToRest();
    return rest.employee != nullptr && SendEmployee(*rest.employee, *m_mode.GetBench(), "rests");
}

bool AutoPlayer::SendEmployee(Employee& employee, MouseObject& to, const char* verb)
{
    const std::string move = verb + (" " + std::string(employee.GetName().c_str())) + " to " + to.GetName().c_str();
    if (!m_hand.Click(employee)) {
        return Note(false, move + ": the employee");
    }
    if (!m_hand.Click(to)) {
        // A selection left open would mute every press that follows.
        m_hand.Click(employee);
        return Note(false, move + ": the destination");
    }
    // A click that landed does not prove that the employee went. The bench is no station, so
    // having no station counts as success only when the bench was the destination.
    const std::shared_ptr<Station> now = employee.GetStation();
    return Note(now.get() == &to || (now == nullptr && &to == m_mode.GetBench().get()), move);
}

bool AutoPlayer::PutWaitingPetOnBelt()
{
    const ShopChoices::PetMove move = m_choices.PetToBelt();
    return move.pet != nullptr
        && Note(m_hand.Carry(*move.pet, nullptr), "puts " + std::string(move.pet->GetName().c_str()) + " on the belt");
}
