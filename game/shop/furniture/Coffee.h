#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "game/framework/world/GSTileActor.h"

#include <cstdint>
#include <memory>

namespace Velt {
class TDrawSpec;
class TSprite;
} // namespace Velt

// The coffee table of the shop floor: a table picture (the actor's own sprite) with a coffee
// pot on it between a bottom and a top part. The player drags the pot (a plain clickable
// object the table owns) onto a tired employee; the game mode decides what the drop means
// and pours a cup with Serve, or sends the pot home with OnMouseUp. The pot holds 2 cups,
// 4 once upgrade 27 is bought, and refills by itself 30 s after the first cup is taken from
// a full pot or after the last refill, whichever is later; each refill plays the cue sound,
// also when the pot was still full.
//
// The table stands on the dance floor and is drawn over the roundabout's edge and the belt's
// empty station, and a press where it is drawn takes the pot: its hover priority is the
// belts' (kHoverPriority, 8), below the stations' and the dance floor's 9, and the registry
// meets "Coffee" before the belts' names, so neither takes it; the counters (7), drawn over
// the table's front, still take the presses there.
//
// Registered by the game mode under its name "Coffee". The upgrade state and the cups
// counter are read from and written to the live game object when there is one: without one
// the pot holds 2 cups and nothing is counted. Elapsed times that are not finite or below 0
// are taken as no time. Main thread only.
class Coffee : public GSTileActor {
public:
    VG_DECLARE_CLASS(Coffee);

    static constexpr float kRefillSeconds = 30.0f;
    static constexpr std::uint32_t kHoverPriority = 8;
    static constexpr std::uint32_t kSmallPot = 2;
    static constexpr std::uint32_t kLargePot = 4;
    // The upgrade that gives the large pot, and the metric that counts the cups served.
    static constexpr int kLargePotUpgrade = 27;
    static constexpr int kCupsServedMetric = 29;

    Coffee();
    ~Coffee() override;

    // Places the parts about the table picture's position P: the bottom part at P + (0, -60),
    // the top part at P + (6, -75) and the pot's home at P + (5, -55), where the pot goes
    // unless it is being dragged.
    void Invalidate() override;
    // While active and inside a draw block, with the draw scale applied to spec: the outline
    // (only while the game mode holds a selected employee, and the table is hovered or has an
    // outline colour), the table, the bottom part, the pot and the top part.
    void Draw(const Velt::TDrawSpec& spec) override;
    // Hoverable while the pot holds a cup and is not being dragged.
    bool IsMouseEnabled() override;
    // Keeps the mouse while the pot holds a cup, so the pot can be dragged across the floor.
    bool CapturesMouse() override;
    // The pot follows the point while dragged.
    void OnMouseMove(const Velt::TVec2& localPoint) override;
    // Starts dragging the pot when it holds a cup.
    void OnMouseDown(const Velt::TVec2& localPoint) override;
    // The pot goes back to its home on the table.
    void OnMouseUp() override;
    // The pot, then the bottom part, the top part and the table picture, with the table's own
    // hit threshold when it has one and spec (draw scale applied) under the sprite's parent.
    bool HitTest(
        const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer) override;
    // The outline when due, then the refill countdown.
    void Update(float dt) override;

    // The drawing with the answer to "does the game mode hold a selected employee" given
    // rather than asked of the running game mode.
    void DrawWithEmployeeHeld(const Velt::TDrawSpec& spec, bool employeeHeld);

    // Pours one cup: false, changing nothing, when the pot is empty. Pouring from a full pot
    // restarts the refill countdown. The pot goes home, stops being dragged, and the cups
    // served are counted.
    bool Serve();
    // Sets the pot's picture by the cups left and the pot's size.
    void UpdatePotImage();

    // The pot picture's name for that many cups in a pot of the size.
    static const char* PotImageName(std::uint32_t cups, bool largePot);
    // The cups of a full pot, by the upgrade.
    static std::uint32_t FullPotCups();

    std::uint32_t GetCups() const { return m_cups; }
    float GetRefillTimer() const { return m_refillTimer; }
    bool IsPotDragged() const { return m_potDragged; }
    Velt::TVec2 GetPotHome() const { return m_potHome; }
    const std::shared_ptr<MouseObject>& GetPot() const { return m_pot; }
    const std::shared_ptr<Velt::TSprite>& GetBottomPart() const { return m_bottomPart; }
    const std::shared_ptr<Velt::TSprite>& GetTopPart() const { return m_topPart; }

protected:
    // Plays the refill cue once.
    virtual void PlayRefillCue();

private:
    void SendPotHome();

    std::shared_ptr<Velt::TSprite> m_bottomPart;
    std::shared_ptr<Velt::TSprite> m_topPart;
    std::shared_ptr<MouseObject> m_pot;
    std::uint32_t m_cups = kSmallPot;
    float m_refillTimer = kRefillSeconds;
    bool m_potDragged = false;
    Velt::TVec2 m_potHome = Velt::TVec2(0.0f, 0.0f);
};
