/*
 * Switches a floor section between lit and unlit, changing its flag, picture and kitten together
 * so that they agree; a null object or kitten is passed over, but the flag still changes.
 */
#include "game/minigames/kittenmemory/FloorSection.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/world/MouseObject.h"
#include "game/shop/pets/Cat.h"

namespace {

void ShowSection(FloorSection& section, bool lit)
{
    section.lit = lit;
    if (section.object != nullptr) {
        section.object->GetSprite()->SetTexture(lit ? section.litImage : section.unlitImage);
    }
    if (section.kitten != nullptr) {
        section.kitten->SetActive(lit);
    }
}

} // namespace

void FloorSection::Light()
{
    ShowSection(*this, true);
}

void FloorSection::Darken()
{
    ShowSection(*this, false);
}
