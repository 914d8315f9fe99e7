// The comic page viewer on a page of two speech bubbles, as an opener shows it: the scene
// writes the page into the user folder, gives the viewer the page prefix, a count of one
// page and the request for page 0, and ticks it. The page's two texts wait for a show time of
// 0; once the page is read the scene leaves them as the reveal does when it has run (bubbles
// at full size, pointers and texts shown), so that the capture does not depend on the
// machine's speed. The first text, dark ink at (230, 150), has its pointer below its left
// edge; the second, at (570, 400), above its right edge. The layout is what
// vg_capture_check comic-page expects.
//
//   vg_scenes --scene=comic-page --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the viewer did not read the page's two texts, each on
// its bubble.

#include "SceneProgram.h"

#include "core/foundation/TColor.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/WordList.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/story/ComicPage.h"
#include "game/screens/story/StoryWindow.h"

#include <memory>

namespace ComicPageScene {

using namespace Velt;

constexpr long kCaptureFrame = 20;
constexpr std::size_t kTexts = 2;
const char kPagePrefix[] = "user:comicscene";

// A soft cream under the panel, should the page picture be missing.
const TColor kBackdrop(0.96f, 0.93f, 0.84f, 1.0f);

const char kPage[] = "ComicScript Image backgrounds/background2 TextList "
                     "Text Label splash_subtitle Possition 230 150 FontSize 26 Width 240 Color 10 20 30 "
                     "Pointer_Angle Bottom Left Show_Time 0 EndText "
                     "Text Label tut_first_done_title Possition 570 400 FontSize 28 Width 220 Color 10 20 30 "
                     "Pointer_Angle Top Right Show_Time 0 EndText EndTextList end";

std::unique_ptr<StoryWindow> g_viewer;
bool g_revealed = false;

bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    WordList words = SplitWords(kPage);
    WriteWordsToFile(words, TString(kPagePrefix) + "0.cms", " ");
    g_viewer = std::make_unique<StoryWindow>();
    g_viewer->SetPagePrefix(kPagePrefix);
    g_viewer->SetPageCount(1);
    g_viewer->RequestPage(0);
    return true;
}

// What the viewer's reveal leaves once every text has popped up.
void RevealPage(ComicPage& page)
{
    for (std::size_t i = 0; i < page.GetTextCount(); ++i) {
        page.bubbles[i]->SetActive(page.bubbleOn[i]);
        page.bubbles[i]->SetScale(page.bubbleSizes[i]);
        page.pointers[i]->SetActive(page.bubbleOn[i]);
        page.texts[i]->SetVisible(true);
    }
}

void Update(long /*frame*/)
{
    g_viewer->Animate();
    if (g_revealed || g_viewer->IsPageRequested()) {
        return;
    }
    g_revealed = true;
    ComicPage& page = g_viewer->GetPage();
    RevealPage(page);
    const bool read = page.GetTextCount() == kTexts;
    const bool bubbles = read && page.bubbleOn[0] && page.bubbleOn[1];
    const char* verdict = !read ? "the page was not read" : bubbles ? "two bubbles" : "two texts without bubbles";
    SceneProgram::ReportVerdict("comic page", verdict, bubbles);
}

void DrawViewer()
{
    g_viewer->Draw();
    g_viewer->DrawAfterChildren();
}

void DropScene()
{
    g_viewer.reset();
}

SceneEntry Entry()
{
    SceneEntry entry{kCaptureFrame, {&BuildScene, kBackdrop, &DrawViewer, nullptr, &Update, &DropScene}};
    return entry;
}

} // namespace ComicPageScene
