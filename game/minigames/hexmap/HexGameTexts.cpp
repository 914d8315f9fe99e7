/*
 * Makes the title and the help line of a hex game through MakeScreenText, from two looks that
 * differ in a single number, 44 against 24.
 */
#include "game/minigames/hexmap/HexGameTexts.h"

#include "game/framework/widgets/TextPackage.h"
#include "game/screens/shared/ScreenTextLook.h"

using namespace Velt;

namespace {

// Passed twice in each call, to centre the text on its point.
constexpr int kHexTextCentred = 1;
constexpr ScreenTextLook kHexTitleLook{"fonts/advert.mvec", 44, 700, 10, 20, 30, 0, 0, 0, 0};
constexpr ScreenTextLook kHexHelpLook{"fonts/advert.mvec", 24, 700, 10, 20, 30, 0, 0, 0, 0};

} // namespace

std::shared_ptr<TextPackage> MakeHexGameTitle(const TString& text)
{
    return MakeScreenText(kHexTitleLook, text, 400, 23, kHexTextCentred, kHexTextCentred);
}

std::shared_ptr<TextPackage> MakeHexGameHelpLine(const TString& text)
{
    return MakeScreenText(kHexHelpLook, text, 400, 565, kHexTextCentred, kHexTextCentred);
}
