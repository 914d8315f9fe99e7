/*
 * Builds the minigames' buttons in one shared style; the corner variant starts from the plain one,
 * so a change to the text style reaches both.
 */
#include "game/minigames/kit/MinigameButton.h"

#include "game/framework/app/GameText.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"

using namespace Velt;

std::shared_ptr<SpriteButton> MakeMinigameButton(const char* label, const TVec2& position)
{
    auto button = std::make_shared<SpriteButton>();
    button->SetLabel(GetLocalizedString(label));
    // A reference to the button's own label, so the styling below acts on the button directly.
    TextPackage& text = *button->GetLabelPackage();
    text.SetFont("fonts/advert.mvec");
    text.SetColorBytes(210, 231, 236);
    text.SetOutlineColor(0.2f, 0.6235294f, 0.8392157f, 1.0f);
    text.SetOutlineWidth(1);
    button->SetSpriteOffset(position);
    return button;
}

std::shared_ptr<SpriteButton> MakeMinigameCornerButton(const char* label, const TVec2& position)
{
    auto button = MakeMinigameButton(label, position);
    button->UseCornerImages();
    return button;
}
