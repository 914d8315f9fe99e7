/*
 * Paints a running tutorial from back to front: the arrow, then the host's speech or the dialog,
 * then the yes and no buttons.
 */
#include "game/shop/tutorial/TutorialPlayer.h"

#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/PaperAnimation.h"

using namespace Velt;

namespace {

void DrawOverlayText(TextPackage& text)
{
    text.Draw(0, 0, 1.0f, 1.0f);
}

} // namespace

void TutorialPlayer::Draw(const TDrawSpec& spec)
{
    if (!IsRunning()) {
        return;
    }
    if (IsArrowShown()) {
        m_arrow->Draw(spec);
    }
    // Mode 2, set when a click wait ends, matches neither branch, leaving just the arrow and an
    // open question to draw.
    if (m_displayMode == 0) {
        if (!IsPanelWaitingForHost()) {
            m_panel->Draw(spec);
            DrawOverlayText(*m_speechText);
        }
        // Drawn even while the panel is held back, and after it, so the host overlaps his panel.
        m_host.Draw(spec);
    } else if (m_displayMode == 1) {
        m_dialogBack->Draw(spec);
        m_leftImage->Draw(spec);
        m_centreImage->Draw(spec);
        m_rightImage->Draw(spec);
        DrawOverlayText(*m_titleText);
        DrawOverlayText(*m_dialogText);
        m_okButton->Draw(spec);
    }
    if (m_yesNoShown && !IsPanelWaitingForHost()) {
        m_yesButton->Draw(spec);
        m_noButton->Draw(spec);
    }
}
