// The newspaper page that a new player sees before the first level, as the game builds it:
// a game object with a fresh progress record (no level played, start mode 0) and the game's
// data objects, and the page itself, built as the window factory builds it. The page shows the level heading,
// title and story, the front-page photo "news/inshop.png" in the page's frame, today's goal
// line with the normal and the expert goal of "easy_goals", the sparkles, the start button
// and the menu button. It is ticked once per frame and draws itself in its own 2D block.
// The layout is what vg_capture_check news-level-one expects.
//
//   vg_scenes --scene=news-level-one --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the page does not announce level 1 with that photo.
// The capture is taken of frame 20, on a fixed frame step with seeded generators.

#include "GameWindowScene.h"
#include "ShopScene.h"

#include "core/foundation/TColor.h"
#include "game/screens/news/NewsBlurb.h"

namespace NewsLevelOneScene {

using namespace Velt;

constexpr long kCaptureFrame = 20;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

void LoadDataObjects(GameBase& game)
{
    ShopScene::LoadAllDataFiles(game.GetDatabase());
}

bool BuildScene()
{
    const NewsBlurb& page = GameWindowScene::Open<NewsBlurb>(&LoadDataObjects);
    const bool levelOne = page.GetLevelNumber() == 1 && page.GetPictureName() == TString("news/inshop.png");
    const char* verdict = levelOne ? "level 1 with its photo" : "not level 1 with its photo";
    SceneProgram::ReportVerdict("newspaper", verdict, levelOne);
    return true;
}

// A repeatable run: the sparkles move by the game's clock and its generator, so only a fixed
// frame step and a seeded generator keep them clear of the goal line's gaps, however slowly
// the machine draws.
SceneEntry Entry()
{
    return GameWindowScene::RepeatableEntry<NewsBlurb>(kCaptureFrame, &BuildScene, kBackdrop);
}

} // namespace NewsLevelOneScene
