// The third comic's stormy night, as the story window plays it from "comics/comic_3.cms":
// the room at night with the lamp's glow, the owner at the window, the caption, the rain
// streaks over everything, the flickering veil and a lightning flash in the window layer.
// The story runs on fixed 20 ms ticks with the seeded generator until the owner has faded in
// and a flash has just started (its alpha at least 0.8), and is held there, so that the
// capture shows the same instant however slowly the machine draws. The layout is what
// vg_capture_check story-rain expects.
//
//   vg_scenes --scene=story-rain --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the comic did not load or no flash came before the
// comic's first stop.

#include "GameWindowScene.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "game/framework/app/WordList.h"
#include "game/screens/story/AnimatedStory.h"

#include <cstdio>
#include <memory>

namespace StoryRainScene {

using namespace Velt;

constexpr long kCaptureFrame = 10;
constexpr float kTickSeconds = 0.02f;
// The owner has faded in by 3 s; the comic stops for a click at 7 s.
constexpr float kOwnerShown = 3.0f;
constexpr float kFirstStop = 6.9f;
constexpr float kFreshFlash = 0.8f;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

// From the flash (or the comic's failure) on, the story stands still.
bool g_held = false;

void Report(const char* verdict)
{
    std::printf("stormy night: %s\n", verdict);
    LogMessage(TString::Format("stormy night: %s", verdict));
}

bool BuildScene()
{
    AnimatedStory& story = GameWindowScene::Open<AnimatedStory>();
    WordList words;
    ReadWordsFromFile("comics/comic_3.cms", words);
    AnimatedStory::LoadScript(words, story, "comics/comic_3.cms");
    if (story.GetEvents().GetEvents().empty()) {
        Report("comic 3 did not load");
        g_held = true;
    }
    return true;
}

bool FlashShown(const AnimatedStory& story)
{
    return story.GetStoryTime() >= kOwnerShown && story.IsRainOn() && story.GetFlashAlpha() >= kFreshFlash;
}

// Plays the comic up to the flash within the first frame, then holds it.
void Update(long /*frame*/)
{
    if (g_held) {
        return;
    }
    AnimatedStory& story = GameWindowScene::Get<AnimatedStory>();
    while (!FlashShown(story) && story.GetStoryTime() < kFirstStop) {
        story.Advance(kTickSeconds);
    }
    g_held = true;
    if (FlashShown(story)) {
        Report("rain and a flash");
        SceneProgram::SetCloseExitCode(0);
    } else {
        Report("no flash before the first stop");
    }
}

// Lightning comes by the generator: only a seeded one gives the same flash on every run.
SceneEntry Entry()
{
    return GameWindowScene::RepeatableEntry<AnimatedStory>(kCaptureFrame, &BuildScene, kBackdrop, &Update);
}

} // namespace StoryRainScene
