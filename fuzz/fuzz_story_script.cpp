// Reads arbitrary bytes as the words of a story script into a story window over the recording
// device, with the game object and the window's labels in place, and plays it: 60 ticks of
// 20 ms with a jump of 2 s every third tick (so that the sample comics, 20 to 40 s long, run
// to their end), a release of any wait every fourth tick and a draw after every twelfth tick. Words
// of every verb with missing and extra arguments, "event" without "end", "end" as the time
// word, huge and negative numbers and nested "Timed_Events" come from the dictionary
// (story_script.dict) and the seeds.
//
// Aborts when the script reader takes a word that is not its own (it takes words from the
// front only and stops right after the file's final "end"), when a tick adds a name to the
// scene that no creation command of that tick named, when the scene holds more entries than
// creation commands ran, when a verb other than a creation adds a name (each verb is also run
// directly on a name that was never created, and on a present entry with a missing second
// name), or when a second creation replaces the first object.
#include "WordBlockChecks.h"

#include "core/foundation/TMersenneTwister.h"
#include "core/foundation/TRand15.h"
#include "core/foundation/TString.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTextureTracker.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/WordList.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/tests/EngineOnRecordingDevice.h"
#include "game/screens/story/AnimatedStory.h"
#include "platform/TPlatformData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

using Velt::TString;

namespace {

constexpr std::size_t kLargestInput = 1 << 14;
constexpr int kTicks = 60;
constexpr float kTickSeconds = 0.02f;
constexpr int kJumpEvery = 3;
constexpr float kJumpSeconds = 2.0f;
constexpr int kReleaseEvery = 4;
// Drawing the text of a scene costs far more than a tick, and a scene changes little from
// one tick to the next: a draw after every fourth jump sees what a draw after every tick
// would.
constexpr int kDrawEvery = 4 * kJumpEvery;
// Argument words handed to each verb run directly: more than any verb takes.
constexpr std::size_t kDirectArguments = 7;

// The verbs of the story window, in the spelling scripts use.
const char* const kCreateVerbs[] = {"Create_Image", "Create_Image_3D", "Create_Particle", "Create_Text"};
const char* const kOtherVerbs[] = {"quit", "enable_replay", "Pause_Till", "Cancel_All_Effects", "Use_Flicker_Effect",
    "Use_Lighting_Effect", "Add_Lighting_Texture", "Clear_Lighting_Texture", "Set_Lighting_Layer", "Use_Rain_Effect",
    "Play_Sound", "Play_Music", "Pause_Music", "Resume_Music", "Stop_Music", "Destroy_Image", "Destroy_Image_3D",
    "Destroy_Particle", "Destroy_Text", "Set_Text_Label", "Set_Text_Possition", "Set_Text_Width",
    "Set_Text_Font_Size", "Set_Text_Font", "Set_Text_Color", "Set_Text_Outline_Width", "Set_Text_Outline_Color",
    "Set_Text_Outline_Color_Hex", "Set_Text_Rotation", "Set_Text_Visibility", "Set_Image_Texture",
    "Set_Image_Animated_Texture", "Set_Image_Possition", "Set_Image_Scale", "Set_Image_Rotation", "Set_Image_Alpha",
    "Set_Image_Animate", "Set_Image_Effect", "Set_Image_3D_Texture", "Set_Image_3D_Model", "Set_Image_3D_Animation",
    "Stop_Image_3D_Animation", "Set_Image_3D_Possition", "Set_Image_3D_Scale", "Set_Image_3D_Rotation",
    "Set_Image_3D_Alpha", "Set_Image_3D_Effect", "Spaw_Particle_Burst", "Set_Particle_Spawn_Rate",
    "Set_Particle_Start_Age", "Set_Particle_Set_Origin", "Set_Particle_X_Variance", "Set_Particle_Y_Variance",
    "Set_Particle_Add_Texture", "Set_Particle_Clear_Texture_List", "Set_Particle_Set_Tinting", "Set_Particle_Scale",
    "Set_Particle_Life_Time", "Set_Particle_Velocitty", "Set_Particle_Num_T0_Spawn", "Set_Particle_Follow_2D",
    "Set_Particle_Follow_3D", "Set_Particle_Gravity", "Set_Particle_Follow_Offset", "Set_Particle_Random_Velocity"};

// The engine on the recording device with the game object, made once for the whole run.
class StoryEnvironment : public GameTest::EngineOnRecordingDevice {
public:
    StoryEnvironment()
        : StoryEnvironment(new Velt::TPlatformData("storyfuzz", 0, true))
    {}
    ~StoryEnvironment() override { game.reset(); }

    // Every input starts from the same random sequences.
    void Seed()
    {
        data->GetRandom().Seed(1);
        Velt::TRand15::GetInstance().Seed(1);
    }

private:
    explicit StoryEnvironment(Velt::TPlatformData* platformData)
        : EngineOnRecordingDevice(platformData), data(platformData)
    {
        device.SetRecordingLines(false);
        LoadStrings({{"comic_skip", "Skip"}, {"comic_replay", "Replay"}, {"story_1_1", "The shop opens."}});
        game = std::make_unique<GameBase>();
    }

    Velt::TPlatformData* data;
    std::unique_ptr<GameBase> game;
};

// Made once for the process. Its renderer clears the texture tracker when it goes at exit,
// so the tracker (a static of its own) is made first and therefore destroyed last.
StoryEnvironment& Environment()
{
    Velt::TTextureTracker::GetInstance();
    static StoryEnvironment environment;
    return environment;
}

std::set<TString> SceneNames(const AnimatedStory& story)
{
    std::set<TString> names;
    for (const auto& entry : story.GetScene()) {
        names.insert(entry.first);
    }
    return names;
}

bool IsCreation(const TString& verb)
{
    for (const char* create : kCreateVerbs) {
        if (verb == create) {
            return true;
        }
    }
    return false;
}

// The reader takes words from the front only and, when words are left, stopped right after
// the final "end".
void RequireScriptRead(const WordList& given)
{
    WordList words = given;
    AnimatedStory story;
    AnimatedStory::LoadScript(words, story, "comics/fuzz.cms");
    RequireWordListTail(words, given);
    if (!words.empty() && given[given.size() - words.size() - 1] != "end") {
        std::abort();
    }
    WordList section = given;
    AnimatedStory::ReadTimedEvents(section, story);
    RequireWordListTail(section, given);
}

// One tick, and a draw when asked; aborts when the tick added a name that none of its
// creation commands named. Counts the creation commands that ran.
void Tick(AnimatedStory& story, float dt, int& creations, bool draw)
{
    const std::set<TString> before = SceneNames(story);
    const float startTime = story.GetStoryTime();
    story.Advance(dt);
    std::set<TString> created;
    if (story.GetStoryTime() != startTime) {
        for (const TString& command : story.GetEvents().GetDue(story.GetPreviousStoryTime(), story.GetStoryTime())) {
            TString rest;
            const TString verb = SplitFirstWord(command, rest);
            if (IsCreation(verb)) {
                ++creations;
                created.insert(SplitFirstWord(rest, rest));
            }
        }
    }
    for (const TString& name : SceneNames(story)) {
        if (before.count(name) == 0 && created.count(name) == 0) {
            std::abort();
        }
    }
    if (story.GetScene().size() > std::size_t(creations)) {
        std::abort();
    }
    if (!draw) {
        return;
    }
    Velt::TRenderer& renderer = *Velt::TRenderer::GetInstance();
    if (renderer.BeginDraw()) {
        story.Draw();
        renderer.EndDraw(false);
    }
    Environment().device.ClearRecord();
}

void Play(AnimatedStory& story, int& creations)
{
    for (int tick = 1; tick <= kTicks; ++tick) {
        Tick(story, tick % kJumpEvery == 0 ? kJumpSeconds : kTickSeconds, creations, tick % kDrawEvery == 0);
        if (tick % kReleaseEvery == 0) {
            story.OnRelease(nullptr);
        }
    }
}

// A name that no word of the input is, so no creation ever made it.
TString MissingName(const WordList& words)
{
    TString name = "never_created";
    for (const TString& word : words) {
        if (word.ByteLength() >= name.ByteLength()) {
            name = word + "_";
        }
    }
    return name;
}

// Argument words for the direct runs: the input's words in turn.
TString ArgumentsFrom(const WordList& words, std::size_t& next)
{
    TString arguments;
    for (std::size_t i = 0; i < kDirectArguments && !words.empty(); ++i) {
        arguments = arguments + " " + words[next++ % words.size()];
    }
    return arguments;
}

// Every verb but the creations on a missing name leaves the scene's names as they were; with
// a present entry first and a missing name second only a destruction may take a name away.
void RunVerbsOnMissingNames(AnimatedStory& story, const WordList& words)
{
    const TString missing = MissingName(words);
    std::size_t next = 0;
    for (const char* verb : kOtherVerbs) {
        const std::set<TString> before = SceneNames(story);
        story.RunTimedEvent(TString(verb) + " " + missing + ArgumentsFrom(words, next));
        if (SceneNames(story) != before) {
            std::abort();
        }
        if (before.empty()) {
            continue;
        }
        story.RunTimedEvent(TString(verb) + " " + *before.begin() + " " + missing + ArgumentsFrom(words, next));
        const std::set<TString> after = SceneNames(story);
        for (const TString& name : after) {
            if (before.count(name) == 0) {
                std::abort();
            }
        }
    }
}

// A second creation under a present name keeps the first object, whatever its kind.
void RequireSecondCreationKeepsFirst(AnimatedStory& story)
{
    const AnimatedStory::Scene before = story.GetScene();
    for (const auto& entry : before) {
        for (const char* create : kCreateVerbs) {
            story.RunTimedEvent(TString(create) + " " + entry.first);
        }
        const StoryObject* kept = story.FindObject(entry.first);
        if (kept == nullptr || kept->kind != entry.second.kind || kept->image != entry.second.image
            || kept->model != entry.second.model || kept->emitter != entry.second.emitter
            || kept->text != entry.second.text) {
            std::abort();
        }
    }
    if (SceneNames(story).size() != before.size()) {
        std::abort();
    }
}

} // namespace

// libFuzzer calls this once before the first input, so that the engine's own start is not
// counted as the first input's allocations.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    Environment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kLargestInput) {
        return 0;
    }
    StoryEnvironment& environment = Environment();
    environment.Seed();
    WordList words;
    AppendWords(reinterpret_cast<const char*>(data), int(size), words);
    RequireScriptRead(words);

    AnimatedStory story;
    WordList script = words;
    AnimatedStory::LoadScript(script, story, "comics/fuzz.cms");
    int creations = 0;
    Play(story, creations);
    RequireSecondCreationKeepsFirst(story);
    RunVerbsOnMissingNames(story, words);
    Tick(story, kTickSeconds, creations, true);
    return 0;
}
