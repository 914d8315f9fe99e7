/*
 * Creates, destroys and empties a comic page; clearing all seven lists together keeps their
 * indices matched for the next fill.
 */
#include "game/screens/story/ComicPage.h"

#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"

VG_DEFINE_ROOT_CLASS(ComicPage);

ComicPage::ComicPage() = default;

ComicPage::~ComicPage() = default;

void ComicPage::Clear()
{
    texts.clear();
    bubbles.clear();
    bubbleOn.clear();
    pointers.clear();
    showTimes.clear();
    bubbleSizes.clear();
    bubbleGrowth.clear();
}
