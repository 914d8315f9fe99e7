/*
 * Runs a question dialog as a small state machine stepped by Animate. The constructor starts the
 * growing tween, a release over a button or a cancel press goes through StartClosing, which
 * records the answer and starts the shrinking tween, and a later tick calls the matching Lua
 * function and pops the top modal window. The flags m_opening and m_closing tell Animate which
 * tween it is waiting for. Buttons are drawn with the panel's spec, while mouse points are shifted
 * to the panel's centre and tested with the identity spec.
 */
#include "game/framework/dialogs/TYesNo.h"

#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowStyle.h"
#include "core/ui/script/TLuaFunction.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"

using namespace Velt;

VG_DEFINE_FACTORY_CLASS(TYesNo, TransitionWindow);

namespace {

const char* const kPanelImage = "backgrounds/dialog.png";
const char* const kAnswerLabelFont = "fonts/advert.mvec";
const char* const kTitleChild = "yesnotitle";
const char* const kBodyChild = "yesnobody";
constexpr float kClosedScale = 0.1f;
constexpr float kOpenSeconds = 0.25f;
constexpr float kCloseSeconds = 0.5f;
constexpr float kButtonX = 80.0f;
constexpr float kButtonY = 102.0f;

// Accepts null, so callers can pass a FindChild result straight in when the script left that child
// out.
void SetWindowVisible(TWindow* window, bool visible)
{
    if (window == nullptr) {
        return;
    }
    const std::uint32_t flags = window->GetFlags();
    // Sets or clears the visible bit alone; the window's other flags keep their values.
    window->SetFlags(visible ? flags | TWindow::kFlagVisible : flags & ~std::uint32_t(TWindow::kFlagVisible));
}

} // namespace

TYesNo::TYesNo() : m_yesButton(std::make_shared<SpriteButton>()), m_noButton(std::make_shared<SpriteButton>())
{
    SetPanelTexture(TTexture::Get(kPanelImage));
    SetPosition(TVec2(400.0f, 300.0f));
    // The small scale must be in place before ScaleTo at the end of the constructor, which makes
    // the panel grow from here to full size.
    SetScale(kClosedScale);

    // Button offsets count from the panel's centre: with the panel at (400, 300) and full size,
    // yes sits at (320, 402) and no at (480, 402).
    m_yesButton->SetSpriteOffset(TVec2(-kButtonX, kButtonY));
    TextPackage& label = *m_yesButton->GetLabelPackage();
    m_yesButton->SetLabel(GetLocalizedString("yes"));
    label.SetColorBytes(210, 231, 236);
    label.SetOutlineColor(0.2f, 0.623529f, 0.839216f, 1.0f);
    label.SetOutlineWidth(1);
    label.SetFont(kAnswerLabelFont);
    label.SetVisible(false);
    m_registry.AddUnnamed(m_yesButton);

    // The no button takes its look from the finished yes button, so this copy comes after the yes
    // setup and before the no button's own offset and text.
    m_noButton->CopyFrom(*m_yesButton);
    m_noButton->SetSpriteOffset(TVec2(kButtonX, kButtonY));
    m_noButton->SetLabel(GetLocalizedString("no"));
    m_noButton->GetLabelPackage()->SetVisible(false);
    m_registry.AddUnnamed(m_noButton);

    ScaleTo(1.0f, kOpenSeconds);
}

TYesNo::~TYesNo() = default;

void TYesNo::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
    SetAnimInterval(kAnimIntervalMs, 1);
}

void TYesNo::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    // The unique_ptr members take over the functions; an absent key leaves null, which
    // RunAnswerCommand skips.
    m_yesCommand.reset(style.GetFunction("yes_command"));
    m_noCommand.reset(style.GetFunction("no_command"));
    m_yesButton->SetLabel(GetLocalizedString(style.GetString("kyesname", "")));
    m_noButton->SetLabel(GetLocalizedString(style.GetString("knoname", "")));
    // The children can be looked up by now; they stay hidden until Animate sees the opening tween
    // finished.
    SetWindowVisible(FindChild(kTitleChild, -1), false);
    SetWindowVisible(FindChild(kBodyChild, -1), false);
}

void TYesNo::ShowTexts(bool visible)
{
    m_yesButton->GetLabelPackage()->SetVisible(visible);
    m_noButton->GetLabelPackage()->SetVisible(visible);
    SetWindowVisible(FindChild(kTitleChild, -1), visible);
    SetWindowVisible(FindChild(kBodyChild, -1), visible);
}

void TYesNo::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    Scoped2dBlock block(renderer);
    const TDrawSpec panelSpec = UpdatedPanelSpec();
    GetPanel()->Draw(IdentitySpec(), -1);
    m_yesButton->Draw(panelSpec);
    m_noButton->Draw(panelSpec);
}

void TYesNo::RunAnswerCommand()
{
    TLuaFunction* command = m_answerYes ? m_yesCommand.get() : m_noCommand.get();
    if (command != nullptr) {
        command->Call(0);
    }
}

bool TYesNo::Animate()
{
    if (m_opening) {
        if (!IsAnimating()) {
            m_opening = false;
            ShowTexts(true);
        }
    } else if (m_closing && !IsAnimating()) {
        // Cleared before the command runs, so that no further tick can give the same answer twice.
        m_closing = false;
        RunAnswerCommand();
        TWindowManager* manager = GetWindowManager();
        if (manager != nullptr && manager->GetTopModal() != nullptr) {
            manager->DoPopModal(manager->GetTopModal()->GetIdText());
        }
    }
    // The tweens step after the phase check above, so a tween ending here is noticed by the next
    // tick, once its last scale has been set.
    UpdateTweens();
    m_yesButton->UpdateAnimation(GetFrameTime());
    m_noButton->UpdateAnimation(GetFrameTime());
    return true;
}

TPoint TYesNo::FromClickOrigin(const TPoint& point) const
{
    // Clicks come in the window's own coordinates, wherever its dialog placed it; the panel
    // and its buttons are drawn in screen coordinates.
    TPoint screen = point;
    LocalToScreen(screen);
    // A click at screen point (320, 402) becomes (-80, 102), exactly the yes button's offset.
    return TPoint(screen.x - m_clickOrigin.x, screen.y - m_clickOrigin.y);
}

bool TYesNo::OnMouseDown(const TPoint& point)
{
    m_registry.OnMouseDown(FromClickOrigin(point), IdentitySpec());
    m_mouseDown = true;
    return true;
}

bool TYesNo::OnMouseMove(const TPoint& point)
{
    m_registry.OnMouseMove(FromClickOrigin(point), IdentitySpec(), m_mouseDown);
    return true;
}

bool TYesNo::OnMouseUp(const TPoint& point)
{
    m_registry.OnMouseUp(FromClickOrigin(point), IdentitySpec());
    m_mouseDown = false;
    // The hovered object is read after the registry has handled the release; a release away from
    // both buttons leaves the dialog open.
    const std::shared_ptr<MouseObject> hovered = m_registry.GetHovered();
    if (hovered == nullptr || (hovered != m_yesButton && hovered != m_noButton)) {
        return true;
    }
    StartClosing(hovered == m_yesButton);
    return true;
}

bool TYesNo::OnMessage(TMessage* message)
{
    if (!IsCancelButtonPress(message)) {
        return TransitionWindow::OnMessage(message);
    }
    if (!m_closing) {
        StartClosing(false);
    }
    return true;
}

void TYesNo::StartClosing(bool answerYes)
{
    m_closing = true;
    m_answerYes = answerYes;
    ShowTexts(false);
    // The target is the constructor's starting scale, so closing mirrors opening at half the
    // speed.
    ScaleToVec(TVec2(kClosedScale, kClosedScale), kCloseSeconds);
}
