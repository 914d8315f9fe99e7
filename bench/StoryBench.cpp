// One frame of a busy comic cut-scene, as the story window plays it: one 20 ms tick and one
// draw, on the recording device, from the game's generated sample assets. The scene is built
// through the story's own commands: 40 images, each with a running effect (moves, scales,
// fades and rotation swings), 8 swinging 3D pets of the sample models playing their clips,
// 4 particle emitters of 100 particles each, 10 texts in the comics' two styles (captions
// and outlined shouts), and rain, flicker and lightning over a background.
//
// The story draws its scene in the byte order of the names and closes its 2D block around
// every 3D image. In the measured scene the pets' names fall among the images', so each pet
// closes the 2D block and the next 2D object opens it again; the baseline holds the same
// objects with every pet named after every 2D object, so that one 2D block and then the 3D
// images suffice. Both are built by the same game object in the same run.
//
// BM_StoryFrame reports "us_per_frame" (CPU microseconds of one tick and one draw of the
// interleaved scene), "baseline_us_per_frame" and "ratio" (interleaved over baseline). The
// counters come from blocks timed after the benchmark loop on the thread's CPU clock, the
// two scenes taking turns; the best block of each side counts.
#include "BenchCommon.h"
#include "GameBenchEngine.h"

#include "core/foundation/TRand15.h"
#include "core/graphics/TRenderer.h"
#include "game/framework/app/WordList.h"
#include "game/screens/story/AnimatedStory.h"
#include "platform/TPlatformData.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

constexpr float kStoryTickSeconds = AnimatedStory::kTickMs / 1000.0f;
constexpr int kStoryImages = 40;
constexpr int kStoryPets = 8;
constexpr int kStoryEmitters = 4;
constexpr int kStoryParticles = 100;
constexpr int kStoryTexts = 10;
constexpr int kStoryRounds = 6;
// Longer than any run of the benchmark (at 50 ticks a story second), so the one-way effects
// and the particles never end while timed.
constexpr float kStoryEndlessSeconds = 1.0e6f;

// A pet of the sample models: its model file, the clip it plays and its skin.
struct StoryPet {
    const char* model;
    const char* clip;
    const char* skin;
};

constexpr StoryPet kStoryPetKinds[kStoryPets] = {
    {"cats/models/cat_base.dae", "cats/models/cat_walk.dae", "cats/textures/persiancat.png"},
    {"cats/models/cat_base.dae", "cats/models/cat_idle.dae", "cats/textures/bwcat.png"},
    {"cats/dogs/dog_dob_base.dae", "cats/dogs/dog_dob_walk.dae", "cats/textures/dog_dober.png"},
    {"cats/dogs/dog_ger_base.dae", "cats/dogs/dog_ger_idle.dae", "cats/textures/dog_ger_shep.png"},
    {"cats/dogs/dog_pug_base.dae", "cats/dogs/dog_pug_jump.dae", "cats/textures/dog_pug.png"},
    {"cats/others/rabbit_base.dae", "cats/others/rabbit_walk.dae", "cats/textures/rabbit_white.png"},
    {"cats/others/skunk_base.dae", "cats/others/skunk_walk.dae", "cats/textures/skunk.png"},
    {"cats/models/cat_base.dae", "cats/models/cat_rollover.dae", "cats/textures/manx.png"},
};

constexpr const char* kStoryPictures[]
    = {"comics/comic_1/sign.png", "comics/comic_2/note.png", "comics/comic_2/party_lights.png",
        "comics/comic_3/drop.png", "comics/comic_3/lamp_glow.png", "comics/comic_4/banner.png",
        "comics/comic_4/trophy.png", "main_menu/pella.png", "misc/stars.png", "speech/heart_outline.png"};
constexpr int kStoryPictureCount = int(sizeof(kStoryPictures) / sizeof(kStoryPictures[0]));

constexpr const char* kStoryConfetti[]
    = {"comics/comic_4/confetti_1.png", "comics/comic_4/confetti_2.png", "comics/comic_4/confetti_3.png"};

// How the scene names its objects. Drawn in byte order: images "a00".."a39", emitters "p0"..,
// texts "t0"..; interleaved, pet n is "a<k>m" right after image k = 5n + 4, so every pet sits
// between two 2D objects; in the baseline the pets are "z0".."z7", after everything 2D.
enum class StoryPetNaming { kInterleaved, kAfterAll2D };

std::string StoryTwoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string StoryImageName(int image)
{
    return "a" + StoryTwoDigits(image);
}

std::string StoryPetName(int pet, StoryPetNaming naming)
{
    const int imagesPerPet = kStoryImages / kStoryPets;
    return naming == StoryPetNaming::kInterleaved
        ? StoryImageName(pet * imagesPerPet + imagesPerPet - 1) + "m"
        : "z" + std::to_string(pet);
}

std::string StoryNumber(float value)
{
    return std::to_string(value);
}

// The commands of image i: a picture, a place and scale, and one running effect. The effects
// take turns: a move, a scale, a fade (one-way, endless) and a rotation swing (back and forth
// for good).
std::vector<std::string> StoryImageCommands(int image)
{
    const std::string name = StoryImageName(image);
    const int column = image % 8;
    const int row = image / 8;
    const float x = 60.0f + 95.0f * float(column);
    const float y = 60.0f + 110.0f * float(row);
    std::vector<std::string> commands = {
        "Create_Image " + name,
        "Set_Image_Texture " + name + " " + kStoryPictures[image % kStoryPictureCount],
        "Set_Image_Possition " + name + " " + StoryNumber(x) + " " + StoryNumber(y),
        "Set_Image_Scale " + name + " 0.5 0.5",
    };
    const std::string endless = " " + StoryNumber(kStoryEndlessSeconds) + " ";
    switch (image % 4) {
    case 0:
        commands.push_back(
            "Set_Image_Effect " + name + " 0" + endless + StoryNumber(x + 300.0f) + " " + StoryNumber(y));
        break;
    case 1:
        commands.push_back("Set_Image_Effect " + name + " 1" + endless + "2 2");
        break;
    case 2:
        commands.push_back("Set_Image_Effect " + name + " 3" + endless + "0");
        break;
    default:
        commands.push_back("Set_Image_Effect " + name + " 6 1.5 20");
        break;
    }
    return commands;
}

// The commands of pet n: model, skin, place, size, a clip that plays until replaced and a
// swing of its turn.
std::vector<std::string> StoryPetCommands(int pet, StoryPetNaming naming)
{
    const std::string name = StoryPetName(pet, naming);
    const StoryPet& kind = kStoryPetKinds[pet];
    const float x = 80.0f + 90.0f * float(pet);
    return {
        "Create_Image_3D " + name,
        "Set_Image_3D_Model " + name + " " + kind.model,
        "Set_Image_3D_Texture " + name + " " + kind.skin,
        "Set_Image_3D_Scale " + name + " 60 60 60",
        "Set_Image_3D_Rotation " + name + " 180 -20 0",
        "Set_Image_3D_Possition " + name + " " + StoryNumber(x) + " 470 0",
        "Set_Image_3D_Animation " + name + " " + kind.clip + " -1",
        "Set_Image_3D_Effect " + name + " 6 0.8 180 20 0",
    };
}

// The commands of emitter e: confetti that drifts, one burst of 100 particles that live on.
std::vector<std::string> StoryEmitterCommands(int emitter)
{
    const std::string name = "p" + std::to_string(emitter);
    std::vector<std::string> commands = {
        "Create_Particle " + name,
        "Set_Particle_Set_Origin " + name + " " + StoryNumber(100.0f + 200.0f * float(emitter)) + " 200",
        "Set_Particle_X_Variance " + name + " 90",
        "Set_Particle_Y_Variance " + name + " 60",
        "Set_Particle_Velocitty " + name + " -3 4 0",
        "Set_Particle_Velocitty " + name + " 3 5 0",
        "Set_Particle_Velocitty " + name + " 0 2 0",
        "Set_Particle_Random_Velocity " + name + " true",
        "Set_Particle_Life_Time " + name + " " + StoryNumber(kStoryEndlessSeconds),
        "Set_Particle_Scale " + name + " 0.8",
        "Spaw_Particle_Burst " + name + " " + std::to_string(kStoryParticles),
    };
    for (const char* confetti : kStoryConfetti) {
        commands.insert(commands.begin() + 1, "Set_Particle_Add_Texture " + name + " " + confetti);
    }
    return commands;
}

// The commands of text t, in the two styles of the comics, taking turns: a caption (a whole
// story line, wrapped, no outline) and a shout (a few words, large, outlined and tilted).
std::vector<std::string> StoryTextCommands(int text)
{
    const std::string name = "t" + std::to_string(text);
    const std::string position
        = std::to_string(20 + 400 * (text % 2)) + " " + std::to_string(60 + 110 * (text / 2));
    if (text % 2 == 0) {
        return {
            "Create_Text " + name,
            "Set_Text_Font " + name + " fonts/advert.mvec",
            "Set_Text_Font_Size " + name + " 22",
            "Set_Text_Width " + name + " 360",
            "Set_Text_Color " + name + " 51 43 64",
            "Set_Text_Possition " + name + " " + position,
            "Set_Text_Label " + name + " story_" + std::to_string(1 + text / 2 % 4) + "_"
                + std::to_string(1 + text / 8),
        };
    }
    return {
        "Create_Text " + name,
        "Set_Text_Font " + name + " fonts/keepontruckin.mvec",
        "Set_Text_Font_Size " + name + " 36",
        "Set_Text_Width " + name + " 360",
        "Set_Text_Color " + name + " 255 250 235",
        "Set_Text_Outline_Width " + name + " 2",
        "Set_Text_Outline_Color_Hex " + name + " 7a3050",
        "Set_Text_Rotation " + name + (text % 4 == 1 ? " -6" : " 6"),
        "Set_Text_Possition " + name + " " + position,
        "Set_Text_Label " + name + (text % 4 == 1 ? " story_4_title" : " story_2_4"),
    };
}

std::vector<std::string> StoryWeatherCommands()
{
    return {
        "Use_Rain_Effect true",
        "Use_Flicker_Effect true",
        "Add_Lighting_Texture comics/comic_3/lightning_1.png",
        "Add_Lighting_Texture comics/comic_3/lightning_2.png",
        "Use_Lighting_Effect true",
    };
}

// The engine under the game, with the platform's random sequence and the shared one seeded
// so that flicker and lightning repeat; both scenes share the game object's asset map (and
// with it the loaded pictures and models).
class StoryEngine {
public:
    StoryEngine() : StoryEngine(new TPlatformData("storybench", 0, true)) {}

private:
    // The data object belongs to the platform.
    explicit StoryEngine(TPlatformData* data) : m_engine(data)
    {
        data->GetRandom().Seed(1);
        TRand15::GetInstance().Seed(1);
    }

    GameBenchEngine m_engine;
};

// The busy scene in a story window, with its frame.
class StoryScene {
public:
    explicit StoryScene(StoryPetNaming naming) : m_story(std::make_unique<AnimatedStory>())
    {
        WordList words;
        const std::string script = "Background comics/comic_3/night_room.png Timed_Events end end";
        AppendWords(script.data(), int(script.size()), words);
        AnimatedStory::LoadScript(words, *m_story, "comics/bench.cms");
        for (int image = 0; image < kStoryImages; ++image) {
            Run(StoryImageCommands(image));
        }
        for (int pet = 0; pet < kStoryPets; ++pet) {
            Run(StoryPetCommands(pet, naming));
        }
        for (int emitter = 0; emitter < kStoryEmitters; ++emitter) {
            Run(StoryEmitterCommands(emitter));
        }
        for (int text = 0; text < kStoryTexts; ++text) {
            Run(StoryTextCommands(text));
        }
        Run(StoryWeatherCommands());
    }

    void Frame()
    {
        m_story->Advance(kStoryTickSeconds);
        TRenderer& renderer = *TRenderer::GetInstance();
        if (renderer.BeginDraw()) {
            m_story->Draw();
            renderer.EndDraw(false);
        }
    }

    const AnimatedStory& Story() const { return *m_story; }

private:
    void Run(const std::vector<std::string>& commands)
    {
        for (const std::string& command : commands) {
            m_story->RunTimedEvent(command.c_str());
        }
    }

    std::unique_ptr<AnimatedStory> m_story;
};

void BM_StoryFrame(benchmark::State& state)
{
    StoryEngine engine;
    StoryScene interleaved(StoryPetNaming::kInterleaved);
    StoryScene baseline(StoryPetNaming::kAfterAll2D);
    state.counters["objects"] = double(interleaved.Story().GetScene().size());
    state.counters["effects"] = double(interleaved.Story().GetEffects2D().size());
    for (auto _ : state) {
        interleaved.Frame();
    }
    auto ours = [&interleaved] { interleaved.Frame(); };
    auto bare = [&baseline] { baseline.Frame(); };
    const BestBlocks best = TimeBestBlocks(state, ours, bare, kStoryRounds);
    state.counters["us_per_frame"] = best.ours / double(best.block) * 1e6;
    state.counters["baseline_us_per_frame"] = best.baseline / double(best.block) * 1e6;
    state.counters["ratio"] = best.Ratio();
}

} // namespace

BENCHMARK(BM_StoryFrame)->Unit(benchmark::kMicrosecond);
