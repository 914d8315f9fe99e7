#pragma once

// A new player's day in the shop at a person's pace, beside AutoPlayer's machine pace: the same
// choices (ShopChoices), seen as the screen shows them and carried out by a PacedHand.
//   - One move at a time. Before each move, and before reacting to anything new after a
//     spell with nothing to do, it pauses for a time drawn from its seed between kLeastPause
//     and kMostPause seconds, then looks again and chooses.
//   - It sees a pet's hearts as the meter draws them (whole hearts, not the exact health).
//   - It follows the tutorials: it reads the host's text (kReadingSeconds and a little more a
//     letter) and clicks on, declines the first day's tour (as AutoPlayer does) unless it is
//     a new player who takes the tour (TakeTheTour), and clicks what the host points at.
//   - It drags: a pet is pressed, carried at a hand's speed for 0.4 s or more and let go. A pet
//     still in the hand after a move (the host's text kept the release) it carries on to where
//     it goes.
//
// The game mode must outlive the player. Main thread only.

#include "PacedHand.h"
#include "ShopChoices.h"

#include "core/foundation/ClassIdentity.h"

#include <random>
#include <string>
#include <vector>

class Cat;
class Employee;
class GameMode1;
class MouseObject;
class MouseObjectRegistry;

class PacedPlayer final {
public:
    VG_DECLARE_ROOT_CLASS(PacedPlayer);

    static constexpr float kLeastPause = 0.5f;
    static constexpr float kMostPause = 1.0f;
    static constexpr float kReadingSeconds = 1.0f;
    static constexpr float kSecondsPerLetter = 0.02f;
    // Longer than a pet takes to come off the wall.
    static constexpr float kMostPullSeconds = 5.0f;

    PacedPlayer(GameMode1& mode, unsigned seed);
    virtual ~PacedPlayer() = default;

    // Answers the first day's question "yes" and follows the host round the shop.
    void TakeTheTour() { m_takesTheTour = true; }
    // Called after each tick of the game mode, of tickSeconds.
    void AfterTick(float tickSeconds);
    int GetActions() const { return m_actions; }
    int GetMisses() const { return m_misses; }
    // What the player did, one line a move, oldest first: the seconds it had played (the
    // level clock stands still while the host talks) and the level clock when the move ended.
    const std::vector<std::string>& GetMoves() const { return m_moves; }

    // The hearts the meter draws for the pet, with the part of a heart the meter cannot show
    // cut off: what a person reads of its health.
    static float SeenHealth(const Cat& pet);

private:
    // Starts the move the player chooses now; false when there is nothing to do.
    bool StartMove();
    bool StartTutorialMove();
    bool StartPull();
    bool StartCarry(const ShopChoices::PetMove& move, const char* verb);
    bool StartSend(const std::shared_ptr<Employee>& employee, const std::shared_ptr<MouseObject>& to, const char* verb);
    // Clicks the object, looked for in the overlay's registry when one is given.
    void QueueClick(std::shared_ptr<MouseObject> object, MouseObjectRegistry* overlay = nullptr);
    // The pet that follows the pointer, taken and not let go; null when none.
    std::shared_ptr<Cat> PetInHand() const;
    float DrawPause();
    void NoteMoveEnd();

    GameMode1& m_mode;
    PacedHand m_hand;
    ShopChoices m_choices;
    std::mt19937 m_random;
    float m_pause = 0.0f;
    float m_playedSeconds = 0.0f;
    bool m_takesTheTour = false;
    bool m_pausing = false;
    bool m_moving = false;
    std::string m_move;
    int m_actions = 0;
    int m_misses = 0;
    std::vector<std::string> m_moves;
};
