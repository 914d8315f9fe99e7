/*
 * Runs a pop-up panel through two timed tweens, a closing shrink and a move, which share one timer
 * and are told apart by flags. StartClosing and StartMove only set target, velocity and flag;
 * Update then advances one tween per call, the shrink before the move. Clicks take effect on
 * release, by comparing the hovered child with the two buttons.
 */
#include "game/screens/dialogs/TutorialWindow.h"

#include "core/graphics/TDrawSpec.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"

using namespace Velt;

VG_DEFINE_CLASS(TutorialWindow, MouseWindow);

namespace {

// Where the close button's sprite stands: this far left of the panel's right edge and above
// its bottom edge.
constexpr int kCloseFromRight = 55;
constexpr int kCloseFromBottom = 15;
// Above this share of the picture's size the buttons are large enough to be drawn.
constexpr float kButtonsShownAbove = 0.25f;

} // namespace

TutorialWindow::TutorialWindow() = default;

TutorialWindow::~TutorialWindow() = default;

void TutorialWindow::Invalidate()
{
    PlaceCloseButton();
}

void TutorialWindow::Draw(const TDrawSpec& spec)
{
    const float scaleX = GetScale().x;
    if (scaleX <= kClosedScale) {
        return;
    }
    MouseWindow::Draw(spec);
    // The text is drawn at full size whatever the panel's scale, so it could not shrink along with
    // the panel.
    if (!m_scaling && !m_moving && m_text != nullptr) {
        m_text->Draw(int(GetSpriteX()), int(GetSpriteY()), 1.0f, 1.0f);
    }
    if (scaleX > kButtonsShownAbove) {
        if (m_button != nullptr) {
            m_button->Draw(spec);
        }
        if (m_closeButton != nullptr) {
            m_closeButton->Draw(spec);
        }
    }
}

void TutorialWindow::OnMouseMove(const TVec2& /*localPoint*/)
{
    GetHoveredChild();
}

void TutorialWindow::OnMouseDown(const TVec2& /*localPoint*/)
{
    GetHoveredChild();
}

void TutorialWindow::OnMouseUp()
{
    const std::shared_ptr<MouseObject> hovered = GetHoveredChild();
    // Has to come before the comparisons: a button that was not set is null too and would match a
    // null hovered child.
    if (hovered == nullptr) {
        return;
    }
    if (hovered == m_button) {
        HideCloseButton();
    } else if (hovered == m_closeButton) {
        StartClosing();
    }
}

void TutorialWindow::Update(float dt)
{
    m_timer += dt;
    if (m_button != nullptr) {
        m_button->UpdateAnimation(dt);
    }
    if (m_scaling) {
        UpdateScaling(dt);
    } else if (m_moving) {
        UpdateMoving(dt);
    } else if (m_closed) {
        // Reached only when neither tween runs, so between the end of the shrink and this update
        // an owner sees IsClosed true and IsScaling false.
        m_closed = false;
    }
}

void TutorialWindow::StartClosing()
{
    m_targetScale = TVec2(kClosedScale, kClosedScale);
    // From scale 1 this is (0.01 - 1) / 0.25 = -3.96 per second.
    m_scaleVelocity = (m_targetScale - GetScale()) / kScaleSeconds;
    m_timer = 0.0f;
    m_scaling = true;
    m_closed = true;
    if (m_closeButton != nullptr) {
        m_closeButton->SetActive(false);
    }
    if (m_button != nullptr) {
        m_button->SetActive(false);
    }
}

void TutorialWindow::HideCloseButton()
{
    if (m_closeButton != nullptr) {
        m_closeButton->SetActive(false);
    }
}

void TutorialWindow::StartMove(const TVec2& target, const TVec2& velocity)
{
    m_targetPosition = target;
    m_moveVelocity = velocity;
    m_timer = 0.0f;
    m_moving = true;
}

void TutorialWindow::PlaceCloseButton()
{
    if (m_closeButton == nullptr) {
        return;
    }
    const TVec2 topLeft = GetSpritePosition() - GetHalfSize(*this);
    const TVec2 fromTopLeft(
        float(GetScaledWidth(*this) - kCloseFromRight), float(GetScaledHeight(*this) - kCloseFromBottom));
    // With a top left of (300, 250) and a scaled size of 200 by 100 the button goes to (445, 335).
    m_closeButton->SetSpriteOffset(topLeft + fromTopLeft);
}

void TutorialWindow::UpdateScaling(float dt)
{
    SetScale(GetScale() + m_scaleVelocity * dt);
    if (m_timer >= kScaleSeconds) {
        // The summed steps can miss the target or, after a long frame, overshoot it; Draw compares
        // with kClosedScale, so the scale has to end exactly there.
        SetScale(m_targetScale);
        m_timer = 0.0f;
        m_scaling = false;
        m_scaleVelocity = TVec2(0.0f, 0.0f);
    }
    PlaceCloseButton();
}

void TutorialWindow::UpdateMoving(float dt)
{
    PutSpriteAt(GetSpritePosition() + m_moveVelocity * dt);
    if (m_timer >= kMoveSeconds) {
        PutSpriteAt(m_targetPosition);
        m_timer = 0.0f;
        m_moving = false;
        m_moveVelocity = TVec2(0.0f, 0.0f);
    }
}

void TutorialWindow::PutSpriteAt(const TVec2& position)
{
    const TVec3 anchor = GetPosition();
    SetSpriteOffset(TVec2(position.x - anchor.x, position.y - anchor.y));
}
