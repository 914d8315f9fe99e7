// Reads arbitrary bytes as the words of a comic page into a comic viewer over the recording
// device, with the bubble and pointer pictures in place, and shows it: 150 ticks of 20 ms on
// a clock of the target's own, a press every 40th tick and a draw after every 20th, then the
// same page once more without bubble pictures. Blocks without "EndText", lists without
// "EndTextList", keywords at the end of the words, "Width" and "FontSize" at their extremes,
// negative "Show_Time" and unknown pointer words come from the dictionary
// (comic_script.dict) and the seeds.
//
// Aborts when the reader takes a word that is not its own (it takes words from the front only
// and stops right after the page's "end" or a first word that is not "ComicScript"), when the page's lists are not parallel, or when a
// bubble's full size, growth or current scale is not a finite number.
#include "WordBlockChecks.h"

#include "core/foundation/TRand15.h"
#include "core/foundation/TString.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TTextureTracker.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/ui/text/FontCache.h"
#include "game/framework/app/WordList.h"
#include "game/framework/tests/EngineOnRecordingDevice.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/story/ComicPage.h"
#include "game/screens/story/ComicScript.h"
#include "game/screens/story/StoryWindow.h"
#include "platform/TPlatformData.h"
#include "testing/platform/SteppedClockPlatformData.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using Velt::TString;

namespace {

constexpr std::size_t kLargestInput = 1 << 13;
constexpr int kTicks = 150;
constexpr std::uint32_t kTickMs = 20;
constexpr int kPressEvery = 40;
// Drawing the bubbles' text costs far more than a tick, and a page changes little in 20 ms:
// a draw after every 20th tick (each press among them) sees what one after every tick would.
constexpr int kDrawEvery = 20;
const char kFuzzPageName[] = "comic/fuzz0.cms";

// The engine on the recording device, made once for the whole run, with the viewer's
// pictures registered as blank textures of their sizes.
class ComicEnvironment : public GameTest::EngineOnRecordingDevice {
public:
    ComicEnvironment() : ComicEnvironment(new SteppedClockPlatformData("comicfuzz")) {}

    void Seed() { Velt::TRand15::GetInstance().Seed(1); }

    void SetBubblePictures(bool present)
    {
        for (const char* name : {ComicScript::kBubblePicture, ComicScript::kWideBubblePicture}) {
            assets.UnregisterAsset(name);
        }
        if (present) {
            assets.RegisterAsset(ComicScript::kBubblePicture, round, false);
            assets.RegisterAsset(ComicScript::kWideBubblePicture, wide, false);
        }
    }

    SteppedClockPlatformData* clock;

private:
    explicit ComicEnvironment(SteppedClockPlatformData* platformData)
        : EngineOnRecordingDevice(platformData), clock(platformData)
    {
        device.SetRecordingLines(false);
        LoadStrings({{"next", "Next"}, {"back", "Back"}});
        assets.ReleaseFinishedLoads();
        round = Blank(ComicScript::kBubblePicture, 128, 96);
        wide = Blank(ComicScript::kWideBubblePicture, 256, 96);
        pointer = Blank(ComicScript::kPointerPicture, 48, 48);
    }

    std::shared_ptr<Velt::TTexture> Blank(const char* name, int width, int height)
    {
        std::shared_ptr<Velt::TTexture> picture = Velt::TTexture::CreateBlank(width, height, true, 0);
        assets.RegisterAsset(name, picture, false);
        return picture;
    }

    Velt::TAssetManager assets;
    std::shared_ptr<Velt::TTexture> round;
    std::shared_ptr<Velt::TTexture> wide;
    std::shared_ptr<Velt::TTexture> pointer;
};

// Made once for the process. Its renderer clears the texture tracker and its platform data
// the font tables when they go at exit, so both (statics of their own) are made first and
// therefore destroyed last.
ComicEnvironment& Environment()
{
    Velt::TTextureTracker::GetInstance();
    Velt::DeleteFontTables();
    static ComicEnvironment environment;
    return environment;
}

void RequireFinite(const Velt::TVec2& value)
{
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        std::abort();
    }
}

void RequireSoundPage(const ComicPage& page)
{
    const std::size_t count = page.GetTextCount();
    for (std::size_t size : {page.bubbles.size(), page.bubbleOn.size(), page.pointers.size(), page.showTimes.size(),
             page.bubbleSizes.size(), page.bubbleGrowth.size()}) {
        if (size != count) {
            std::abort();
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        RequireFinite(page.bubbleSizes[i]);
        RequireFinite(page.bubbleGrowth[i]);
        RequireFinite(page.bubbles[i]->GetScale());
    }
}

// The reader takes words from the front only and, when words are left, stopped right after
// the page's "end", or right after a first word that is not "ComicScript".
void ReadPage(StoryWindow& viewer, const WordList& given)
{
    WordList words = given;
    ParseComicScript(viewer, words, kFuzzPageName);
    RequireWordListTail(words, given);
    const std::size_t taken = given.size() - words.size();
    const bool notAPage = taken == 1 && given[0] != "ComicScript";
    if (!words.empty() && !notAPage && given[taken - 1] != "end") {
        std::abort();
    }
    RequireSoundPage(viewer.GetPage());
}

void Show(StoryWindow& viewer, ComicEnvironment& environment)
{
    Velt::TRenderer& renderer = *Velt::TRenderer::GetInstance();
    for (int tick = 1; tick <= kTicks; ++tick) {
        environment.clock->now += kTickMs;
        viewer.Animate();
        if (tick % kPressEvery == 0) {
            viewer.OnMouseDown(Velt::TPoint(400, 100));
            viewer.OnMouseUp(Velt::TPoint(400, 100));
        }
        RequireSoundPage(viewer.GetPage());
        if (tick % kDrawEvery == 0 && renderer.BeginDraw()) {
            viewer.Draw();
            renderer.EndDraw(false);
        }
        environment.device.ClearRecord();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kLargestInput) {
        return 0;
    }
    ComicEnvironment& environment = Environment();
    environment.Seed();
    WordList words;
    AppendWords(reinterpret_cast<const char*>(data), int(size), words);
    for (const bool pictures : {true, false}) {
        environment.SetBubblePictures(pictures);
        StoryWindow viewer;
        ReadPage(viewer, words);
        Show(viewer, environment);
    }
    environment.SetBubblePictures(true);
    return 0;
}
