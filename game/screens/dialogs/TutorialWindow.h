#pragma once

#include "core/foundation/TVec2.h"
#include "game/screens/dialogs/MouseWindow.h"

#include <memory>

class SpriteButton;
class TextPackage;

// A tutorial pop-up panel: a text, an animated first button and a close button. A click on
// the first button hides the close button; a click on the close button shrinks the panel to
// a hundredth of its size in 0.25 s, after which it draws nothing. The close button keeps to
// the panel's bottom right corner (55 pixels left of the right edge, 15 above the bottom)
// whenever the panel moves or changes size.
//
// The text shows only while no tween runs; the two buttons only while the panel is wider
// than a quarter of its picture. The pointer events look up the hovered child only: the
// panel is not dragged. The owner sets the buttons and the text, registers the buttons in
// the panel's registry, starts moves and calls Update every frame. Held by a shared
// pointer; main thread only.
class TutorialWindow : public MouseWindow {
public:
    VG_DECLARE_CLASS(TutorialWindow);

    // A move lasts this long and then lands on its target.
    static constexpr float kMoveSeconds = 0.5f;
    // The closing shrink lasts this long and ends at kClosedScale.
    static constexpr float kScaleSeconds = 0.25f;
    static constexpr float kClosedScale = 0.01f;

    TutorialWindow();
    ~TutorialWindow() override;

    // Puts the close button at the panel's bottom right (see the class comment).
    void Invalidate() override;
    // Nothing at the closed scale or below; else the panel and its children, the text unless
    // a tween runs, and the two buttons above a quarter of the size.
    void Draw(const Velt::TDrawSpec& spec) override;
    void OnMouseMove(const Velt::TVec2& localPoint) override;
    void OnMouseDown(const Velt::TVec2& localPoint) override;
    // The first button hides the close button; the close button starts the closing.
    void OnMouseUp() override;
    // Advances the first button's animation and the running tween: the scale tween first,
    // else the move; with neither, an ended closing lowers the closed flag.
    void Update(float dt) override;

    // Shrinks the panel to the closed scale in kScaleSeconds and makes both buttons inactive.
    void StartClosing();
    // The close button becomes inactive: neither drawn nor hovered.
    void HideCloseButton();
    // The sprite moves at velocity (pixels per second) for kMoveSeconds and then stands on
    // target, the sprite position to reach.
    void StartMove(const Velt::TVec2& target, const Velt::TVec2& velocity);

    // ---- what the owner fills ----
    void SetButton(const std::shared_ptr<SpriteButton>& button) { m_button = button; }
    void SetCloseButton(const std::shared_ptr<MouseObject>& closeButton) { m_closeButton = closeButton; }
    void SetText(const std::shared_ptr<TextPackage>& text) { m_text = text; }

    // True from StartClosing until the first update after the shrink has ended.
    bool IsClosed() const { return m_closed; }
    bool IsScaling() const { return m_scaling; }
    bool IsMoving() const { return m_moving; }

private:
    void PlaceCloseButton();
    void UpdateScaling(float dt);
    void UpdateMoving(float dt);
    // The panel's sprite stands at position, whatever the object's anchor.
    void PutSpriteAt(const Velt::TVec2& position);

    std::shared_ptr<SpriteButton> m_button;
    std::shared_ptr<MouseObject> m_closeButton;
    std::shared_ptr<TextPackage> m_text;
    bool m_moving = false;
    bool m_scaling = false;
    bool m_closed = false;
    Velt::TVec2 m_scaleVelocity;
    Velt::TVec2 m_moveVelocity;
    Velt::TVec2 m_targetScale;
    Velt::TVec2 m_targetPosition;
    float m_timer = 0.0f;
};
