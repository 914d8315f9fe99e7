/*
 * Builds the pieces of the result panel once, with empty texts, and holds them back until there is
 * a result. Show fills in the texts, hands the button to the caller's registry and sets the flag
 * that Draw tests, so a minigame can call Draw on every frame from the start.
 */
#include "game/minigames/kit/MinigameResultPanel.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/minigames/kit/MinigameButton.h"
#include "game/screens/shared/ScreenTextLook.h"

using namespace Velt;

namespace {

constexpr int kResultTop = 0;
constexpr int kResultCentred = 1;
// Both texts keep the text package's own size (18) and the title its own width (200).
constexpr ScreenTextLook kResultTitleLook{"fonts/advert.mvec", 18, 200, 210, 231, 236, 2, 51, 159, 214};
constexpr ScreenTextLook kResultTextLook{"fonts/keepontruckin.mvec", 18, 385, 10, 20, 30, 0, 0, 0, 0};

} // namespace

MinigameResultPanel::MinigameResultPanel()
    : mPanel(std::make_shared<MouseObject>())
    , mTitle(MakeScreenText(kResultTitleLook, "", 400, 195, kResultTop, kResultCentred))
    , mText(MakeScreenText(kResultTextLook, "", 400, 300, kResultCentred, kResultCentred))
    , mOkButton(MakeMinigameButton("ok", TVec2(400.0f, 405.0f)))
{
    mPanel->GetSprite()->SetTexture(GetGameTexture("backgrounds/dialog.png"));
    mPanel->SetSpriteOffset(TVec2(400.0f, 300.0f));
}

void MinigameResultPanel::Show(MouseObjectRegistry& registry, const TString& title, const TString& text)
{
    mTitle->SetText(title);
    mText->SetText(text);
    // A second call only replaces the texts; the button is already in the registry and must not be
    // added twice.
    if (!mShown) {
        registry.Add(kOkButtonName, 2, mOkButton);
    }
    mShown = true;
}

void MinigameResultPanel::Draw(const TDrawSpec& spec)
{
    if (!mShown) {
        return;
    }
    // The picture comes first because the texts and the button lie on top of it. The texts do not
    // receive spec, so a spec that shifts the picture does not shift them.
    mPanel->Draw(spec);
    mTitle->Draw(0, 0, 1.0f, 1.0f);
    mText->Draw(0, 0, 1.0f, 1.0f);
    mOkButton->Draw(spec);
}
