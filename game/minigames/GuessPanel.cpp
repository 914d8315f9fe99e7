/*
 * Stores a slide as two end points, an elapsed time and a duration.
 */
#include "game/minigames/GuessPanel.h"

#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/shop/pets/Cat.h"

using namespace Velt;

GuessPanel::GuessPanel() = default;

void GuessPanel::SlideTo(const TVec2& target, float duration)
{
    // The old target must be saved before it is overwritten on the next line.
    m_from = m_to;
    m_to = target;
    m_time = 0.0f;
    m_duration = duration;
}

bool GuessPanel::IsAtCentre() const
{
    return m_to == kCentre;
}
