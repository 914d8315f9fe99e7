#pragma once

// A person's hand on the shop's mouse: it carries out one move at a time, spread over the game
// mode's ticks, through the game mode's own pointer handlers. The pointer travels at a hand's
// speed (a short start plus the distance at kPixelsPerSecond), a drag lasts kLeastDragSeconds
// or more, and each aim is one point read off what is drawn (see AimAt): a pet's is followed
// while the pet moves, as an eye follows a pet on the belt. The pointer is never moved to try
// a point: a press or release whose outcome the move's check does not see is a miss, and the
// move ends there.
//
// A move is a list of steps queued by the Queue* calls and run by Tick, one tick's worth at a
// time; Done answers whether the last move got through. The game mode must outlive the hand;
// the objects aimed at are held until the move ends. Main thread only.

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TPoint.h"

#include <deque>
#include <functional>
#include <memory>

class GameMode1;
class MouseObject;
class MouseObject3D;
class MouseObjectRegistry;

class PacedHand final {
public:
    VG_DECLARE_ROOT_CLASS(PacedHand);

    static constexpr float kPixelsPerSecond = 1000.0f;
    static constexpr float kReachSeconds = 0.15f;
    static constexpr float kLeastDragSeconds = 0.4f;

    // Where the pointer goes, read again on every tick of the travel; false when the target
    // cannot be seen, which ends the move as a miss.
    using Aim = std::function<bool(Velt::TPoint&)>;
    using Check = std::function<bool()>;

    explicit PacedHand(GameMode1& mode);
    virtual ~PacedHand() = default;

    // The aims at what is drawn: the first point, from the middle of the pet's body or of the
    // object's picture out, where it shows on top (where the registry would hover it); the
    // objects of the tutorial's overlay in that registry, and a shop's object there also where
    // the shop, which the click goes on to, gives it the click. With no registry, the first
    // opaque point of the picture (the host's speech panel, which no registry holds).
    Aim AimAt(std::shared_ptr<MouseObject3D> pet) const;
    Aim AimAt(std::shared_ptr<MouseObject> object) const;
    Aim AimAt(std::shared_ptr<MouseObject> object, MouseObjectRegistry* registry) const;

    // Travels to the aim over a hand's time; a drag (the button down) lasts at least
    // kLeastDragSeconds.
    void QueueMove(Aim aim);
    // Presses where the pointer is; the move ends as a miss unless taken() then holds (the
    // button is let go again then).
    void QueuePress(Check taken);
    // Lets go where the pointer is; the move is a miss unless worked() then holds.
    void QueueRelease(Check worked);
    // Keeps the button as it is until until() holds or the seconds run out (a miss).
    void QueueHold(Check until, float seconds);
    // Keeps still for the seconds.
    void QueueWait(float seconds);

    bool IsBusy() const { return !m_steps.empty(); }
    // Runs the steps due in one tick of the given length.
    void Tick(float seconds);
    // Whether the last move that ended got through.
    bool Done() const { return m_done; }
    Velt::TPoint GetPoint() const { return m_point; }

private:
    struct Step {
        enum Kind { kMove, kPress, kRelease, kHold } kind;
        Aim aim;
        Check check;
        float seconds = 0.0f;
    };

    // Runs the first step for the tick; true when it finished.
    bool RunStep(Step& step, float seconds);
    bool Travel(Step& step, float seconds);
    void Miss();

    GameMode1& m_mode;
    std::deque<Step> m_steps;
    Velt::TPoint m_point;
    Velt::TPoint m_travelFrom;
    float m_travelled = 0.0f;
    float m_travelSeconds = -1.0f;
    bool m_buttonDown = false;
    bool m_done = true;
};
