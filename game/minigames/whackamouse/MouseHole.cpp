/*
 * Switches one square between mouse up and mouse down, keeping the flag, picture, actor and time
 * in step. Each method returns true only when the state really changed, which lets the window
 * count mice without counting one twice.
 */
#include "game/minigames/whackamouse/MouseHole.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/PaperAnimation.h"

using namespace Velt;

bool MouseHole::PopUp(float seconds)
{
    if (up) {
        return false;
    }
    up = true;
    if (square != nullptr) {
        square->GetSprite()->SetTexture(onImage);
    }
    if (mouse != nullptr) {
        mouse->SetActive(true);
    }
    timeLeft = seconds;
    return true;
}

bool MouseHole::Drop()
{
    if (!up) {
        return false;
    }
    up = false;
    if (square != nullptr) {
        square->GetSprite()->SetTexture(offImage);
    }
    if (mouse != nullptr) {
        mouse->SetActive(false);
    }
    timeLeft = 0.0f;
    return true;
}
