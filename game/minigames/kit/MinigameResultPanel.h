#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace Velt {
class TDrawSpec;
}

class MouseObject;
class MouseObjectRegistry;
class SpriteButton;
class TextPackage;

// The panel on which every minigame shows its result: the picture "backgrounds/dialog.png"
// at (400, 300), a title whose top edge lies at (400, 195) in the light heading style (size
// 18, 200 wide), a text centred on (400, 300) in "fonts/keepontruckin.mvec" (dark, size 18,
// 385 wide) and an OK button at (400, 405). Hidden and not clickable until Show, which registers the OK button under
// "dlg_ok_btn"; a minigame may restyle the texts through their accessors. Main thread.
class MinigameResultPanel {
public:
    static constexpr const char* kOkButtonName = "dlg_ok_btn";

    MinigameResultPanel();

    // Sets both texts and, the first time, registers the OK button in the registry; from
    // then on the panel is drawn.
    void Show(MouseObjectRegistry& registry, const Velt::TString& title, const Velt::TString& text);
    bool IsShown() const { return mShown; }
    // Picture, title, text and OK button; nothing while hidden.
    void Draw(const Velt::TDrawSpec& spec);

    const std::shared_ptr<MouseObject>& GetPanel() const { return mPanel; }
    const std::shared_ptr<TextPackage>& GetTitle() const { return mTitle; }
    const std::shared_ptr<TextPackage>& GetText() const { return mText; }
    const std::shared_ptr<SpriteButton>& GetOkButton() const { return mOkButton; }

private:
    std::shared_ptr<MouseObject> mPanel;
    std::shared_ptr<TextPackage> mTitle;
    std::shared_ptr<TextPackage> mText;
    std::shared_ptr<SpriteButton> mOkButton;
    bool mShown = false;
};
