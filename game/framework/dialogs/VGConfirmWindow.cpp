/*
 * Builds a fixed layout of two texts, two buttons and a check box in the constructor, then lets a
 * registry track the mouse over the three clickable ones. Each release goes to the registry first
 * and then, with the object under the mouse, to OnReleasedOver, which either writes the answer and
 * closes or stores the check box state. Drawing and hit testing both use the identity spec, so the
 * two must change together if the layout is ever moved or scaled.
 */
#include "game/framework/dialogs/VGConfirmWindow.h"

#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/services/TPrefsDB.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteRadio.h"
#include "game/framework/widgets/TextPackage.h"

using namespace Velt;

VG_DEFINE_FACTORY_CLASS(VGConfirmWindow, TWindow);

namespace {

const char* const kRolloverAnimation = "buttons/buttonrollover.xml";
constexpr int kRolloverState = 2;
constexpr float kRolloverFps = 20.0f;

// Both texts start with the string-table entry "unknown", which shows until the creator replaces
// it through GetTitle or GetBody.
std::shared_ptr<TextPackage> MakeOutlinedText(int x, int y, int verticalAlignment)
{
    auto text = std::make_shared<TextPackage>();
    text->SetPlacement(x, y, verticalAlignment, 1);
    text->SetText(GetLocalizedString("unknown"));
    text->SetOutlineColor(1.0f, 1.0f, 1.0f, 1.0f);
    text->SetOutlineWidth(1);
    return text;
}

// Both buttons receive the same rollover texture object, loaded once by the constructor.
std::shared_ptr<SpriteButton> MakeButton(
    const char* label, float x, float y, const std::shared_ptr<TAnimatedTexture>& rollover)
{
    auto button = std::make_shared<SpriteButton>();
    button->SetLabel(GetLocalizedString(label));
    // Light letters: the button's face is deep blue.
    button->GetLabelPackage()->SetColorBytes(210, 231, 236);
    button->SetSpriteOffset(TVec2(x, y));
    button->SetAnimatedImage(kRolloverState, rollover, kRolloverFps, true);
    return button;
}

} // namespace

VGConfirmWindow::VGConfirmWindow()
{
    const std::shared_ptr<TAnimatedTexture> rollover = TAnimatedTexture::Get(kRolloverAnimation, true);
    m_title = MakeOutlinedText(200, 60, 0);
    m_body = MakeOutlinedText(200, 135, 1);
    m_body->SetWidth(300);
    // The buttons stand 85 to either side of x = 200, the x of the title and body: 200 - 85 = 115
    // and 200 + 85 = 285.
    m_yesButton = MakeButton("yes", 115.0f, 221.0f, rollover);
    m_registry.AddUnnamed(m_yesButton);
    m_noButton = MakeButton("no", 285.0f, 221.0f, rollover);
    m_registry.AddUnnamed(m_noButton);
    m_dontShowBox = std::make_shared<SpriteRadio>();
    m_dontShowBox->SetLabel(GetLocalizedString("dont_show_again"));
    m_dontShowBox->SetSpriteOffset(TVec2(100.0f, 181.0f));
    m_dontShowBox->SetActive(false);
    m_registry.AddUnnamed(m_dontShowBox);
}

VGConfirmWindow::~VGConfirmWindow() = default;

void VGConfirmWindow::SetDontShowActive(bool active)
{
    m_dontShowBox->SetActive(active);
}

void VGConfirmWindow::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    SetAnimInterval(kAnimIntervalMs, 1);
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
}

// There is no state to step here; closing happens directly in the mouse handler, not on a later
// tick.
bool VGConfirmWindow::Animate()
{
    return true;
}

void VGConfirmWindow::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    Scoped2dBlock block(renderer);
    m_title->Draw(0, 0, 1.0f, 1.0f);
    m_body->Draw(0, 0, 1.0f, 1.0f);
    const TDrawSpec identity = IdentitySpec();
    m_yesButton->Draw(identity);
    m_noButton->Draw(identity);
    m_dontShowBox->Draw(identity);
}

void VGConfirmWindow::CloseDialog(TWindow* window)
{
    TWindowManager* manager = GetWindowManager();
    // The modal is found from the given window rather than taken from the top of the stack, so a
    // dialog closes its own modal. A null window, or one outside any modal, closes nothing.
    TModalWindow* modal = window != nullptr ? window->GetModalParent() : nullptr;
    if (manager != nullptr && modal != nullptr) {
        manager->DoPopModal(modal->GetIdText());
    }
}

bool VGConfirmWindow::OnMouseDown(const TPoint& point)
{
    m_mouseDown = true;
    m_registry.OnMouseDown(point, IdentitySpec());
    return true;
}

bool VGConfirmWindow::OnMouseMove(const TPoint& point)
{
    m_registry.OnMouseMove(point, IdentitySpec(), m_mouseDown);
    return true;
}

bool VGConfirmWindow::OnMouseUp(const TPoint& point)
{
    m_mouseDown = false;
    // The registry must see the release before OnReleasedOver runs, because StoreDontShow reads
    // the check box state afterwards.
    m_registry.OnMouseUp(point, IdentitySpec());
    OnReleasedOver(m_registry.GetHovered());
    return true;
}

void VGConfirmWindow::OnReleasedOver(const std::shared_ptr<MouseObject>& hovered)
{
    if (hovered == nullptr) {
        return;
    }
    if (hovered == m_yesButton || hovered == m_noButton) {
        // The answer is written before the close, so the creator's flag is already set when the
        // modal goes away. A release over no leaves false in it, not the previous value.
        if (m_answer != nullptr) {
            *m_answer = hovered == m_yesButton;
        }
        CloseDialog(this);
    } else if (hovered == m_dontShowBox) {
        // The dialog stays open, so the user can tick and untick the box before answering; each
        // such click overwrites the stored value.
        StoreDontShow();
    }
}

void VGConfirmWindow::StoreDontShow()
{
    GameApplication* application = GameApplication::GetInstance();
    if (m_preferenceKey.IsEmpty() || application == nullptr) {
        return;
    }
    TPrefsDB& prefs = application->GetPrefs();
    // Without a "curuser" entry the player number is -1, and the value is still written, under
    // that number.
    const int player = prefs.GetInt("curuser", -1, TPrefsDB::kGlobalPrefs);
    prefs.SetInt(m_preferenceKey, m_dontShowBox->IsChecked() ? 1 : 0, player, true);
}
