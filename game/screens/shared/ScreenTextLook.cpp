/*
 * Turns a plain look record and a string into a new text object that the caller shares.
 */
#include "game/screens/shared/ScreenTextLook.h"

#include "game/framework/widgets/TextPackage.h"

using namespace Velt;

// Fill bytes pass through unchanged, while outline bytes are divided by 255 and the outline is
// opaque.
std::shared_ptr<TextPackage> MakeScreenText(
    const ScreenTextLook& look, const TString& text, int x, int y, int vertical, int horizontal)
{
    auto package = std::make_shared<TextPackage>();
    package->SetFont(look.font);
    package->SetSize(look.size);
    package->SetWidth(look.wrapWidth);
    package->SetColorBytes(look.red, look.green, look.blue);
    package->SetOutlineColor(
        look.outlineRed / 255.0f, look.outlineGreen / 255.0f, look.outlineBlue / 255.0f, 1.0f);
    package->SetOutlineWidth(look.outlineWidth);
    package->SetPlacement(x, y, vertical, horizontal);
    package->SetText(text);
    return package;
}
