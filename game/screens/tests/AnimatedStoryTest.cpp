/*
 * Tests the animated story through its public interface: script words or single commands go in,
 * fixed ticks move the clock, and the scene, effects, logged warnings, music calls and recorded
 * drawing are read back. The fixture makes one story on first use and keeps it for the whole test,
 * so table tests clear it with Reset or load a new script between cases. Random effects are
 * checked by ranges and waiting limits, and timed ones by counting ticks.
 */
#include "game/screens/story/AnimatedStory.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/sound/SoundDataSources.h"
#include "core/sound/TSound.h"
#include "core/sound/TSoundInstance.h"
#include "core/sound/TSoundManager.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowScript.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/audio/MusicOutput.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/screens/ScreenWindowClasses.h"
#include "game/shop/tests/ShopFixture.h"
#include "platform/audio/OggVorbisEncoding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// Records what the story asks of the music: "play <name> loop|once", "pause", "resume".
class StoryMusicOutput : public MusicOutput {
public:
    explicit StoryMusicOutput(std::vector<std::string>& calls) : m_calls(calls) {}
    std::shared_ptr<TSound> GetSound(const TString& name) override
    {
        // An empty name yields no sound. Any other name gets a sound object that carries it, so
        // that Play can record which one was asked for.
        return name.IsEmpty() ? nullptr : std::make_shared<TSound>(name, 0, false);
    }
    std::shared_ptr<TSoundInstance> Play(TSound& sound, bool loop) override
    {
        m_calls.push_back(std::string("play ") + sound.GetName().c_str() + (loop ? " loop" : " once"));
        // Play receives a reference but the instance needs shared ownership. shared_from_this
        // supplies it because GetSound created the sound with make_shared; the cast restores the
        // TSound type.
        return std::make_shared<TSoundInstance>(std::static_pointer_cast<TSound>(sound.shared_from_this()), loop);
    }
    void Stop(TSoundInstance&) override { m_calls.push_back("stop"); }
    void SetPaused(TSoundInstance&, bool pause) override { m_calls.push_back(pause ? "pause" : "resume"); }
    void SetCallBack(TSoundInstance&, TSoundCallBack*) override {}
    void SetGroupVolume(int, float) override {}

private:
    // A reference, not a copy: the vector belongs to the test and must outlive the output, so it
    // has to be declared before the music manager that owns the output.
    std::vector<std::string>& m_calls;
};

class AnimatedStoryTest : public ShopTest::ShopFixture {
protected:
    AnimatedStoryTest()
    {
        AddStrings({{"comic_skip", "Skip"}, {"comic_replay", "Replay"}, {"story_1_1", "The shop opens."}});
        Game();
    }

    AnimatedStory& Story()
    {
        // Made on first use, after the fixture's constructor has added the strings and set up the
        // game. Later calls return the same story, so its state carries over from one command to
        // the next.
        if (story == nullptr) {
            story = std::make_unique<AnimatedStory>();
        }
        return *story;
    }

    // Loads the script text into the story.
    void Load(const std::string& script, const std::string& fileName = "comics/test.cms")
    {
        WordList words = ShopTest::Words(script);
        // The script comes from words; the file name is what warnings about it mention, and the
        // reader test counts warnings by that name.
        AnimatedStory::LoadScript(words, Story(), fileName.c_str());
    }

    // Ticks of 20 ms.
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Steps the story directly and bypasses the window's frame timer, so results depend on
            // the number of ticks and not on the fixture's clock.
            Story().Advance(0.02f);
        }
    }

    void Run(const std::vector<const char*>& commands)
    {
        // The commands run at once and in order, without script or clock, so a later one can rely
        // on an object that an earlier one created.
        for (const char* command : commands) {
            Story().RunTimedEvent(command);
        }
    }

    // The scene's names in drawing order, joined by spaces.
    std::string SceneNames()
    {
        std::string names;
        for (const auto& entry : Story().GetScene()) {
            names += (names.empty() ? "" : " ") + std::string(entry.first.c_str());
        }
        return names;
    }

    // This and the three helpers below dereference both the lookup and the pointer without a test.
    // The name must exist and be of the matching kind; a check for absence has to use FindObject.
    MouseObject& Image(const char* name) { return *Story().FindObject(name)->image; }
    MouseObject3D& Model(const char* name) { return *Story().FindObject(name)->model; }
    ParticleEffect& Emitter(const char* name) { return *Story().FindObject(name)->emitter; }
    TextPackage& Text(const char* name) { return *Story().FindObject(name)->text; }

    // A member of the derived class, so it is destroyed before the ShopFixture base and everything
    // that base holds.
    std::unique_ptr<AnimatedStory> story;
};

TEST_F(AnimatedStoryTest, TheReaderKeepsEventsInFileOrderAndStopsAtTheFinalEnd)
{
    // One end closes an event, the next closes the section and a last one closes the file. The
    // final case has only two, hence its one warning. The word after event is taken as the time
    // whatever it is, so "event end" gives an event at time 0, and the comparison with end is
    // case-sensitive, so END stays part of a command.
    const struct {
        const char* name;
        const char* script;
        const char* events; // "time:command|..."
        int warnings;
    } cases[] = {
        {"two sections add up", "Timed_Events event 2 Play_Sound a end end Timed_Events event 1 quit end end end",
            "2:Play_Sound a|1:quit", 0},
        {"an event without words is dropped", "Timed_Events event 1 end event 2 quit end end end", "2:quit", 0},
        {"end as the time word", "Timed_Events event end Use_Rain_Effect true end end end",
            "0:Use_Rain_Effect true", 0},
        {"END and Event are command words", "Timed_Events event 1 Create_Image END Event end end end",
            "1:Create_Image END Event", 0},
        {"words between events and outside sections are skipped",
            "event 5 quit Timed_Events Background x.png event 3 quit end stray end end", "3:quit", 0},
        {"words after the final end are never read", "end Timed_Events event 1 quit end end", "", 0},
        {"a word list that ends inside an event keeps its command", "Timed_Events event 1 quit end event 2 Play_Sound",
            "1:quit|2:Play_Sound", 1},
        {"a word list that ends after a time word", "Timed_Events event 4", "", 1},
        {"a file without the final end", "Timed_Events event 1 quit end end", "1:quit", 1},
    };
    for (const auto& c : cases) {
        // Drops what earlier cases logged, so that the warnings counted below belong to this
        // script alone.
        log.Take();
        Load(c.script);
        std::string events;
        // The list is compared in stored order. The first case expects 2 before 1, so a queue
        // sorted by time would fail it.
        for (const TimedEventQueue::Event& event : Story().GetEvents().GetEvents()) {
            events += (events.empty() ? "" : "|") + std::string(TString::Format("%g:", event.time).c_str())
                + event.command.c_str();
        }
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(WarningsNaming("comics/test.cms"), c.warnings) << c.name;
    }
}

TEST_F(AnimatedStoryTest, AnEmptyWordListLoadsNothingAndAnyOtherLoadStartsAfresh)
{
    Load("Timed_Events event 0.01 Create_Image a end end end");
    Ticks(1);
    ASSERT_EQ(SceneNames(), "a");
    // A list without words is not a script: scene, queue and clock stay. The single word end is a
    // script, an empty one, and clears all three.
    Load("");
    EXPECT_EQ(SceneNames(), "a");
    // The event has already run and is still counted: the queue keeps played events, which a
    // replay needs.
    EXPECT_EQ(Story().GetEvents().GetEvents().size(), 1u);
    Load("end");
    EXPECT_EQ(SceneNames(), "");
    EXPECT_TRUE(Story().GetEvents().GetEvents().empty());
    EXPECT_EQ(Story().GetStoryTime(), 0.0f);
}

TEST_F(AnimatedStoryTest, EventsFallDueInTheirTickInFileOrder)
{
    // A tick runs the events later than the old clock and no later than the new one. The first
    // covers times above 0 up to 0.02, so 0, -1 and abc, which reads as 0, stay outside, and 0.021
    // waits for the second. Times 0.035 and 0.025 both fall into the second tick and run in file
    // order, which leaves "early" as the last value set.
    const struct {
        const char* name;
        const char* script;
        int ticks;
        const char* scene;
        const char* layer;
    } cases[] = {
        {"0, -1 and abc never run; 0.01 runs at the first tick",
            "Timed_Events event 0 Create_Image a end event -1 Create_Image b end event abc Create_Image c end "
            "event 0.01 Create_Image d end end end",
            1, "d", ""},
        {"the first tick includes 0.02", "Timed_Events event 0.02 Create_Image a end event 0.021 Create_Image b end end end",
            1, "a", ""},
        {"one tick runs its events in file order, not time order",
            "Timed_Events event 0.035 Set_Lighting_Layer late end event 0.025 Set_Lighting_Layer early end end end", 2,
            "", "early"},
        {"events out of time order otherwise run at their own times",
            "Timed_Events event 0.5 Set_Lighting_Layer late end event 0.1 Set_Lighting_Layer early end end end", 30,
            "", "late"},
        {"an unknown verb does nothing", "Timed_Events event 0.01 Make_Image a end event 0.01 create_image b end end end",
            5, "", ""},
    };
    for (const auto& c : cases) {
        // The missing argument is the empty word and clears the layer, so each case starts without
        // the name set by the case before it.
        Story().RunTimedEvent("Set_Lighting_Layer");
        Load(c.script);
        Ticks(c.ticks);
        EXPECT_EQ(SceneNames(), c.scene) << c.name;
        EXPECT_STREQ(Story().GetLightingLayer().c_str(), c.layer) << c.name;
    }
}

TEST_F(AnimatedStoryTest, TheStoryClockRunsOnTheWindowsOwnFrameTimer)
{
    Load("Timed_Events event 0.03 Create_Image a end event 0.1 Create_Image b end end end");
    // The first call counts one step of 20 ms although the fixture's clock has not moved.
    Story().Animate();
    EXPECT_FLOAT_EQ(Story().GetStoryTime(), 0.02f);
    data->now += 200; // a stall counts 50 ms
    Story().Animate();
    // 0.02 + 0.05 = 0.07 passes 0.03 but not 0.1, so only a exists. The next 30 ms reach 0.10, the
    // time of b.
    EXPECT_FLOAT_EQ(Story().GetStoryTime(), 0.07f);
    EXPECT_EQ(SceneNames(), "a");
    data->now += 30;
    Story().Animate();
    EXPECT_EQ(SceneNames(), "a b");
}

TEST_F(AnimatedStoryTest, AWaitStopsTheClockWhileEffectsRunOnAndAClickEndsIt)
{
    Load("Timed_Events event 0.01 Create_Image a end event 0.01 Set_Image_Effect a 3 1 0 end "
         "event 0.015 Pause_Till Next end event 0.02 Create_Image b end event 0.03 Create_Image c end "
         "event 0.04 Pause_Till Later end end end");
    // The first tick collects everything up to 0.02: the image a, its fade, the wait at 0.015 and
    // the image b at 0.02.
    Ticks(1);
    // The wait does not stop the events already collected for its tick.
    EXPECT_EQ(SceneNames(), "a b");
    EXPECT_TRUE(Story().IsWaiting());
    Ticks(25);
    EXPECT_FLOAT_EQ(Story().GetStoryTime(), 0.02f);
    EXPECT_EQ(SceneNames(), "a b");
    // The fade began in the first tick and advanced in it too, so 26 steps count and not 25: 1 -
    // 0.52 = 0.48. This shows that effects ignore the wait.
    EXPECT_NEAR(Image("a").GetAlpha(), 1.0f - 26 * 0.02f, 0.001f);
    // A point on neither button, so the click ends the wait instead of skipping or replaying.
    Story().OnMouseDown(TPoint(100, 500));
    Story().OnMouseUp(TPoint(100, 500));
    EXPECT_FALSE(Story().IsWaiting());
    // The clock goes from 0.02 to 0.04, which takes in both the image c and the Pause_Till with
    // another word.
    Ticks(1);
    EXPECT_EQ(SceneNames(), "a b c");
    EXPECT_FALSE(Story().IsWaiting()) << "only Next starts a wait";
}

TEST_F(AnimatedStoryTest, TheButtonsSkipReplayAndEndAWaitInThatOrder)
{
    Load("Background comics/back.png Timed_Events event 0.01 Create_Image a end event 0.01 Use_Rain_Effect true end "
         "event 0.01 Set_Lighting_Layer window end event 0.01 Pause_Till Next end end end");
    Ticks(1);
    ASSERT_TRUE(Story().IsWaiting());
    // A release elsewhere while not waiting does nothing; skip wins over a wait.
    const SpriteButton& skip = *Story().GetSkipButton();
    const SpriteButton& replay = *Story().GetReplayButton();
    EXPECT_TRUE(skip.IsActive());
    EXPECT_FALSE(replay.IsActive());
    Story().RunTimedEvent("enable_replay");
    EXPECT_FALSE(skip.IsActive());
    EXPECT_TRUE(replay.IsActive());
    const std::shared_ptr<TTexture> background = Story().GetBackground()->GetTexture();
    // Hands the button over directly, so the test does not depend on where the button lies on
    // screen.
    Story().OnRelease(Story().GetReplayButton());
    EXPECT_EQ(SceneNames(), "");
    EXPECT_FALSE(Story().IsWaiting());
    EXPECT_FALSE(Story().IsRainOn());
    EXPECT_TRUE(skip.IsActive());
    EXPECT_FALSE(replay.IsActive());
    EXPECT_EQ(Story().GetStoryTime(), 0.0f);
    // The background is set by the script outside its events, so replaying the events would not
    // bring it back; a restart must leave it in place. The lighting layer is kept as well.
    EXPECT_EQ(Story().GetBackground()->GetTexture(), background);
    EXPECT_STREQ(Story().GetLightingLayer().c_str(), "window");
    Ticks(1);
    EXPECT_EQ(SceneNames(), "a") << "a restart plays every event once more";
    EXPECT_TRUE(Story().IsWaiting());
    // Null stands for a release over no button. The first one ends the wait and the second finds
    // nothing to end.
    Story().OnRelease(nullptr);
    EXPECT_FALSE(Story().IsWaiting());
    Story().OnRelease(nullptr);
    EXPECT_FALSE(Story().IsWaiting());
}

TEST_F(AnimatedStoryTest, SmallSlotsAnswerAsTheFrameworkExpects)
{
    EXPECT_FALSE(Story().OnMessage(nullptr));
    EXPECT_FALSE(Story().OnMouseButton(TPoint(1, 1), 2));
    for (std::uint32_t key : {0u, 27u, 19u, 112u, 255u}) {
        EXPECT_TRUE(Story().OnKeyPress(key, 0)) << key;
    }
    EXPECT_EQ(Story().GetRainFrames().size(), 5u);
    // The resting value of the veil. The flicker test counts the frames that differ from it, so
    // the two must change together.
    EXPECT_FLOAT_EQ(Story().GetVeilAlpha(), 0.35f);
}

// ---- verbs ----

TEST_F(AnimatedStoryTest, VerbsChangeTheirObjectsAndNothingElse)
{
    // Scripts give angles in degrees and objects hold radians: 90 becomes about 1.5708. The factor
    // equals StoryArguments::kRadiansPerDegree.
    const float radians90 = 90.0f * 0.0174532925f;
    const struct {
        const char* name;
        std::vector<const char*> commands;
        std::function<void()> check;
    } cases[] = {
        {"flags are exactly true", {"Use_Rain_Effect True", "Use_Flicker_Effect 1", "Use_Lighting_Effect true"},
            [&] {
                EXPECT_FALSE(Story().IsRainOn());
                EXPECT_FALSE(Story().IsFlickerOn());
                EXPECT_TRUE(Story().IsLightingOn());
            }},
        {"a missing flag is false", {"Use_Rain_Effect true", "Use_Rain_Effect"},
            [&] { EXPECT_FALSE(Story().IsRainOn()); }},
        {"a second creation keeps the first", {"Create_Image a", "Set_Image_Alpha a 0.25", "Create_Image a",
                                                  "Create_Text a"},
            [&] {
                EXPECT_EQ(Story().FindObject("a")->kind, StoryObject::kImage);
                // A replaced object would be back at its initial alpha; 0.25 shows that the second
                // Create_Image left the first object alone.
                EXPECT_FLOAT_EQ(Image("a").GetAlpha(), 0.25f);
            }},
        {"destroy verbs ignore the kind", {"Create_Image a", "Create_Particle p", "Destroy_Text a", "Destroy_Image p",
                                              "Destroy_Image nobody"},
            [&] { EXPECT_EQ(SceneNames(), ""); }},
        {"text verbs on an image change nothing and add nothing",
            {"Create_Image a", "Set_Text_Label a story_1_1", "Set_Text_Visibility b false", "Set_Image_Alpha t 0"},
            [&] {
                // Verbs that inserted the names they fail to find would show up here as an extra b
                // or t.
                EXPECT_EQ(SceneNames(), "a");
                EXPECT_FLOAT_EQ(Image("a").GetAlpha(), 1.0f);
            }},
        {"text verbs", {"Create_Text t", "Set_Text_Label t story_1_1", "Set_Text_Possition t 120 80",
                           "Set_Text_Width t 300", "Set_Text_Font_Size t 24", "Set_Text_Visibility t false",
                           "Set_Text_Outline_Width t 2"},
            [&] {
                EXPECT_STREQ(Text("t").GetText().c_str(), "The shop opens.");
                EXPECT_EQ(Text("t").GetAnchor().x, 120);
                EXPECT_EQ(Text("t").GetAnchor().y, 80);
                EXPECT_EQ(Text("t").GetVerticalAlignment(), 1);
                EXPECT_EQ(Text("t").GetHorizontalAlignment(), 1);
                EXPECT_EQ(Text("t").GetWidth(), 300);
                EXPECT_EQ(Text("t").GetSize(), 24);
                EXPECT_FALSE(Text("t").IsVisible());
                EXPECT_EQ(Text("t").GetOutlineWidth(), 2u);
            }},
        {"a label is one word", {"Create_Text t", "Set_Text_Label t no such label"},
            [&] { EXPECT_STREQ(Text("t").GetText().c_str(), "???no???"); }},
        {"image placement in degrees", {"Create_Image a", "Set_Image_Possition a 100 200", "Set_Image_Scale a 2 3",
                                           "Set_Image_Rotation a 90", "Set_Image_Alpha a 0.5 extra"},
            [&] {
                EXPECT_EQ(Image("a").GetSpritePosition(), TVec2(100, 200));
                EXPECT_EQ(Image("a").GetScale(), TVec2(2, 3));
                EXPECT_FLOAT_EQ(Image("a").GetRotation(), radians90);
                // The word "extra" is left over: a verb reads the arguments it needs and ignores
                // the rest.
                EXPECT_FLOAT_EQ(Image("a").GetAlpha(), 0.5f);
            }},
        {"image effect kinds 4, 5 and 9 start nothing",
            {"Create_Image a", "Set_Image_Effect a 4 1 5", "Set_Image_Effect a 5 1 5", "Set_Image_Effect a 9 1 5",
                "Set_Image_Effect a 2 1 90", "Set_Image_Animate a 1 true"},
            [&] {
                // Five commands leave two effects, because kinds 4, 5 and 9 are refused. The rest
                // keep the order in which they were started: first the rotation, its end converted
                // from degrees, then the looping frames.
                ASSERT_EQ(Story().GetEffects2D().size(), 2u);
                EXPECT_FLOAT_EQ(Story().GetEffects2D()[0].GetEnd(), radians90);
                EXPECT_EQ(Story().GetEffects2D()[1].GetType(), ImageEffect::kLoopingFrames);
                EXPECT_FLOAT_EQ(Story().GetEffects2D()[1].GetEnd(), 1.0f);
            }},
        {"3D verbs", {"Create_Image_3D m", "Set_Image_3D_Possition m 10 20 30", "Set_Image_3D_Scale m 1 2 3",
                         "Set_Image_3D_Rotation m 90 0 180", "Set_Image_3D_Alpha m 0.5"},
            [&] {
                EXPECT_EQ(Model("m").GetDrawPosition(), TVec3(10, 20, 30));
                EXPECT_EQ(Model("m").GetScale(), TVec3(1, 2, 3));
                EXPECT_FLOAT_EQ(Model("m").GetRotation().x, radians90);
                EXPECT_FLOAT_EQ(Model("m").GetRotation().z, 2 * radians90);
                EXPECT_FLOAT_EQ(Model("m").GetAlpha(), 0.5f);
            }},
        {"3D effect kind 8 starts nothing; kinds 3 and 6 do",
            {"Create_Image_3D m", "Set_Image_3D_Effect m 8 1 1 1 1", "Set_Image_3D_Effect m -1 1 1 1 1",
                "Set_Image_3D_Effect m 3 1 0.5", "Set_Image_3D_Effect m 6 1 0 90 0"},
            [&] {
                // Kinds 8 and -1 lie outside 0 to 7. Kind 3 reads one number after the duration;
                // kind 6 reads three angles, so "0 90 0" ends at y = 1.5708.
                ASSERT_EQ(Story().GetEffects3D().size(), 2u);
                EXPECT_FLOAT_EQ(Story().GetEffects3D()[0].GetEnd(), 0.5f);
                EXPECT_FLOAT_EQ(Story().GetEffects3D()[1].GetEndVector().y, radians90);
            }},
        {"a model or clip that does not load changes nothing",
            {"Create_Image_3D m", "Set_Image_3D_Model m nowhere/none", "Set_Image_3D_Animation m nowhere/none 1"},
            [&] {
                EXPECT_EQ(Model("m").GetModelInstance(), nullptr);
                EXPECT_FALSE(Model("m").IsPlaying());
            }},
        {"particle verbs", {"Create_Particle p", "Set_Particle_Spawn_Rate p 12", "Set_Particle_Life_Time p 2",
                               "Set_Particle_Velocitty p 1 2 3", "Set_Particle_Num_T0_Spawn p 4",
                               "Set_Particle_Set_Origin p 50 60", "Set_Particle_Random_Velocity p true",
                               "Set_Particle_Gravity p 0 9 0", "Set_Particle_Set_Tinting p 1 0.5 0.25 1"},
            [&] {
                EXPECT_FLOAT_EQ(Emitter("p").spawnRate, 12.0f);
                EXPECT_FLOAT_EQ(Emitter("p").lifeTime, 2.0f);
                EXPECT_EQ(Emitter("p").GetVelocities(), std::vector<TVec3>{TVec3(1, 2, 3)});
                EXPECT_EQ(Emitter("p").numberToSpawn, 4u);
                EXPECT_TRUE(Emitter("p").randomVelocity);
                EXPECT_EQ(Emitter("p").gravity, TVec3(0, 9, 0));
                // Among 1, 0.5, 0.25 and 1 the value 0.5 occurs once, so arguments shifted by one
                // place would fail here.
                EXPECT_FLOAT_EQ(Emitter("p").tint.g, 0.5f);
            }},
        {"the follow offset drops z", {"Create_Particle p", "Set_Particle_Follow_Offset p 5 6 50"},
            [&] { EXPECT_EQ(Emitter("p").GetFollowOffset(), TVec3(5, 6, 0)); }},
        {"bursts: negative spawns nothing, huge is cut to 10000",
            {"Create_Particle p", "Set_Particle_Velocitty p 1 0 0", "Set_Particle_Random_Velocity p true",
                "Set_Particle_Life_Time p 5", "Spaw_Particle_Burst p -3", "Create_Particle q",
                "Set_Particle_Velocitty q 1 0 0", "Set_Particle_Random_Velocity q true", "Set_Particle_Life_Time q 5",
                "Spaw_Particle_Burst q 4000000000"},
            [&] {
                // Taken as an unsigned 32-bit count, -3 would be 4294967293, and 4000000000 does
                // not fit in a 32-bit int. The verb has to turn the first into no particles and
                // cut the second to 10000.
                EXPECT_EQ(Emitter("p").GetParticles().size(), 0u);
                EXPECT_EQ(Emitter("q").GetParticles().size(), 10000u);
            }},
        {"lighting pictures and their clearing", {"Add_Lighting_Texture comics/flash.png", "Add_Lighting_Texture x.png",
                                                     "Clear_Lighting_Texture", "Set_Lighting_Layer"},
            [&] {
                EXPECT_TRUE(Story().GetLightingObjects().empty());
                // An index left above 0 would name a picture that is no longer in the list.
                EXPECT_EQ(Story().GetLightingIndex(), 0);
                EXPECT_TRUE(Story().GetLightingLayer().IsEmpty());
            }},
    };
    for (const auto& c : cases) {
        // The checks are lambdas that do not know their case; the trace adds its name to any
        // failure they report.
        SCOPED_TRACE(c.name);
        // Names such as a, t and p recur and a creation keeps an existing object, so a leftover
        // from the previous case would change the result of the next.
        Story().Reset();
        Run(c.commands);
        // A failed ASSERT inside a check leaves only that lambda, so the remaining cases still
        // run.
        c.check();
    }
}

TEST_F(AnimatedStoryTest, MusicTakesTheLoopFlagFirst)
{
    std::vector<std::string> calls;
    // While this manager lives, the story's music verbs reach the recording output instead of real
    // sound.
    MusicManager music(std::make_unique<StoryMusicOutput>(calls));
    Run({"Play_Music true story", "Play_Music story true", "Pause_Music", "Resume_Music", "Stop_Music"});
    ASSERT_GE(calls.size(), 2u);
    // The first word is the loop flag and the second the name. In "story true" the flag word is
    // not "true", so the sound named "true" plays once.
    EXPECT_EQ(calls[0], "play story loop");
    // Searched for and not taken by index, because changing the music may record other calls, such
    // as a stop, in between.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "play true once"), calls.end());
    // Resume_Music ran before Stop_Music, so the paused state seen here comes from the stop.
    EXPECT_TRUE(music.IsPaused()) << "stopped";
}

// ---- effects and screen effects ----

TEST_F(AnimatedStoryTest, EffectsRunToTheirEndAndSwingsUntilCancelled)
{
    Run({"Create_Image a", "Create_Image b", "Set_Image_Effect a 0 0 300 200", "Set_Image_Effect b 6 0.1 90",
        "Set_Image_Effect a 3 0.1 0.2", "Set_Image_Effect a 3 0.1 0.6"});
    Ticks(1);
    EXPECT_EQ(Image("a").GetSpritePosition(), TVec2(300, 200)) << "duration 0 lands at once";
    // Four effects were started; the one with duration 0 landed and was removed in the same tick.
    ASSERT_EQ(Story().GetEffects2D().size(), 3u);
    // Eleven ticks make 0.22 s, past the 0.1 s of both fades. The two write the same alpha, one
    // after the other in list order, so the value of the later one remains.
    Ticks(10);
    EXPECT_FLOAT_EQ(Image("a").GetAlpha(), 0.6f) << "the later effect wins";
    ASSERT_EQ(Story().GetEffects2D().size(), 1u) << "the swing runs on";
    // With its image destroyed the swing has nothing left to write to. The cancel empties the list
    // all the same, and a keeps the alpha it had reached.
    Story().RunTimedEvent("Destroy_Image b");
    Story().RunTimedEvent("Cancel_All_Effects");
    EXPECT_TRUE(Story().GetEffects2D().empty());
    EXPECT_FLOAT_EQ(Image("a").GetAlpha(), 0.6f);
}

TEST_F(AnimatedStoryTest, LightningFlashesOneOfItsPicturesAndFadesInHalfASecond)
{
    Run({"Use_Lighting_Effect true"});
    // 500 ticks are 10 s of lightning switched on without a picture to show.
    Ticks(500);
    EXPECT_EQ(Story().GetFlashAlpha(), 0.0f) << "no pictures, no flash";
    Run({"Create_Image window", "Add_Lighting_Texture comics/flash.png", "Set_Lighting_Layer window"});
    const std::shared_ptr<MouseObject> flash = Story().GetLightingObjects()[0];
    int ticks = 0;
    // The flash comes at a random moment. The limit of 2000 ticks, 40 s of story time, keeps the
    // loop from hanging if none comes, and the assertion after it then fails.
    while (Story().GetFlashAlpha() == 0.0f && ticks < 2000) {
        Ticks(1);
        ++ticks;
    }
    ASSERT_FLOAT_EQ(Story().GetFlashAlpha(), 1.0f);
    // The named image holds the same shared object as the picture list, so a fade of the flash
    // shows in the scene without copying.
    EXPECT_EQ(Story().FindObject("window")->image, flash) << "the layer shows the flash";
    // 24 ticks are 0.48 s, just short of the end of the fade; the 25th completes 0.5 s and must
    // bring the alpha to exactly 0.
    Ticks(24);
    EXPECT_GT(Story().GetFlashAlpha(), 0.0f);
    Ticks(1);
    EXPECT_EQ(Story().GetFlashAlpha(), 0.0f);
    EXPECT_EQ(flash->GetAlpha(), 0.0f);
    Run({"Use_Lighting_Effect false"});
    // The picture and the layer are still set, so these 10 s test the switch alone.
    Ticks(500);
    EXPECT_EQ(Story().GetFlashAlpha(), 0.0f);
}

TEST_F(AnimatedStoryTest, RainMovesOnAfterAnEighthOfASecondAndWrapsAfterTheFifthFrame)
{
    const struct {
        float dt;
        // The fewest steps that add up to at least 0.125 s: 2 x 0.0625 meets it exactly, 7 x 0.02
        // = 0.14 and 3 x 0.05 = 0.15. The count stays the same from frame to frame, so the surplus
        // is dropped; carried over, it would make some frames at 0.02 last only 6 ticks.
        int ticksPerFrame;
    } cases[] = {{0.0625f, 2}, {0.02f, 7}, {0.05f, 3}};
    for (const auto& c : cases) {
        Story().Reset();
        Run({"Use_Rain_Effect true"});
        // Twelve frame changes go past the fifth frame twice and end on frame 2.
        for (int tick = 1; tick <= 12 * c.ticksPerFrame; ++tick) {
            Story().Advance(c.dt);
            ASSERT_EQ(Story().GetRainFrame(), (tick / c.ticksPerFrame) % 5) << c.dt << " tick " << tick;
        }
        Run({"Use_Rain_Effect false"});
        // A whole second would be enough for a frame change if the rain were still on.
        Story().Advance(1.0f);
        EXPECT_EQ(Story().GetRainFrame(), (12 % 5)) << "rain off stands still";
    }
}

TEST_F(AnimatedStoryTest, TheVeilChangesInAboutOneFrameInFive)
{
    Run({"Use_Flicker_Effect true"});
    int changed = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        // The veil changes while drawing and not in Advance, so this test draws frames and runs no
        // ticks.
        DrawnIn2d([&] { Story().Draw(); });
        const float alpha = Story().GetVeilAlpha();
        // The veil may stray 0.1 to either side of 0.35; the extra 0.001 allows for float
        // rounding.
        EXPECT_TRUE((alpha >= 0.249f && alpha <= 0.451f)) << alpha;
        changed += alpha != 0.35f ? 1 : 0;
    }
    // One in five gives about 200 of 1000 frames, with a standard deviation near 13. The bounds
    // lie more than six deviations away, so chance alone will hardly fail the test.
    EXPECT_GT(changed, 120);
    EXPECT_LT(changed, 280);
}

TEST_F(AnimatedStoryTest, TheSceneIsOrderedByTheBytesOfItsNames)
{
    Run({"Create_Image a", "Create_Image B", "Create_Text 9", "Create_Particle 10", "Create_Image_3D _m"});
    // The first differing byte decides: '1' is below '9', so 10 precedes 9, and capitals come
    // before the underscore, which comes before small letters.
    EXPECT_EQ(SceneNames(), "10 9 B _m a");
    // A 3D image between 2D objects closes and reopens the 2D block; the frame ends closed.
    DrawnIn2d([&] { Story().Draw(); });
}

// ---- verbs on the look of texts, images and emitters ----

TEST_F(AnimatedStoryTest, ColourAndPictureVerbsReachTheirObjects)
{
    // The content of these files plays no part: the checks compare names and classes of textures,
    // not pixels.
    AddFile("comics/panel.png", "served, not read");
    AddFile("comics/rain.png", "served, not read");
    AddFile("comics/rain.xml", "served, not read");
    // The return type is spelled out because EXPECT_EQ would compare two plain const char pointers
    // by address. "-" stands for an image without a texture.
    const auto textureName = [&](const char* name) -> std::string {
        const std::shared_ptr<TTexture>& texture = Image(name).GetSprite()->GetTexture();
        return texture != nullptr ? texture->GetFileName().c_str() : "-";
    };
    const struct {
        const char* name;
        std::vector<const char*> commands;
        std::function<void()> check;
    } cases[] = {
        {"text colour in bytes", {"Create_Text t", "Set_Text_Color t 255 128 0"},
            [&] {
                EXPECT_FLOAT_EQ(Text("t").GetColor().r, 1.0f);
                // A byte is divided by 255, so 128 becomes about 0.502; a division by 256 would
                // give 0.5 and fail the tolerance.
                EXPECT_NEAR(Text("t").GetColor().g, 128.0f / 255.0f, 1e-6f);
                EXPECT_FLOAT_EQ(Text("t").GetColor().b, 0.0f);
            }},
        {"outline colour in bytes, then its width",
            {"Create_Text t", "Set_Text_Label t story_1_1", "Set_Text_Outline_Color t 255 0 17",
                "Set_Text_Outline_Width t 3"},
            [&] {
                // Nothing is drawn in this test, so the markup is built by hand before it is read.
                Text("t").BuildMarkup();
                // Each byte becomes two hex digits: 255 is ff, 0 is padded to 00 and 17 is 11.
                EXPECT_STREQ(Text("t").GetOutlineMarkup().c_str(),
                    "<outline color='ff0011' size=3>The shop opens.</outline>");
            }},
        {"outline colour in hex, as written",
            {"Create_Text t", "Set_Text_Label t story_1_1", "Set_Text_Outline_Width t 2",
                "Set_Text_Outline_Color_Hex t 00A0ff"},
            [&] {
                Text("t").BuildMarkup();
                // The mixed case must survive. Converting the word to bytes and back would yield
                // letters of one case.
                EXPECT_STREQ(Text("t").GetOutlineMarkup().c_str(),
                    "<outline color='00A0ff' size=2>The shop opens.</outline>");
            }},
        {"outline width 0 draws no outline",
            {"Create_Text t", "Set_Text_Label t story_1_1", "Set_Text_Outline_Width t 2",
                "Set_Text_Outline_Width t 0"},
            [&] {
                Text("t").BuildMarkup();
                // The width of 2 came first, so the bare text shows that a later 0 takes the
                // outline away again.
                EXPECT_STREQ(Text("t").GetOutlineMarkup().c_str(), "The shop opens.");
            }},
        {"colour verbs on an image change nothing",
            {"Create_Image t", "Set_Text_Color t 255 0 0", "Set_Text_Outline_Color_Hex t ff0000",
                "Set_Text_Outline_Width t 4"},
            [&] { EXPECT_EQ(SceneNames(), "t"); }},
        {"a picture", {"Create_Image a", "Set_Image_Texture a comics/panel.png"},
            [&] {
                EXPECT_EQ(textureName("a"), "comics/panel.png");
                // The class tells the two picture verbs apart: this one must not make an animated
                // texture, and the next case must.
                EXPECT_FALSE(Image("a").GetSprite()->GetTexture()->IsKindOf(&TAnimatedTexture::ClassId));
            }},
        {"an animation", {"Create_Image a", "Set_Image_Animated_Texture a comics/rain.xml"},
            [&] {
                ASSERT_NE(Image("a").GetSprite()->GetTexture(), nullptr);
                EXPECT_TRUE(Image("a").GetSprite()->GetTexture()->IsKindOf(&TAnimatedTexture::ClassId));
                EXPECT_EQ(textureName("a"), "comics/rain.xml");
            }},
        {"a later picture replaces the former",
            {"Create_Image a", "Set_Image_Animated_Texture a comics/rain.xml", "Set_Image_Texture a comics/rain.png"},
            [&] { EXPECT_EQ(textureName("a"), "comics/rain.png"); }},
        {"picture verbs on other kinds add nothing",
            {"Create_Text t", "Create_Image_3D m", "Set_Image_Texture t comics/panel.png",
                "Set_Image_Animated_Texture m comics/rain.xml", "Set_Image_Texture nobody comics/panel.png"},
            [&] {
                EXPECT_EQ(SceneNames(), "m t");
                // Compared with the skin of a fresh object, so the check holds whatever a new 3D
                // image starts with.
                EXPECT_EQ(Model("m").skin, MouseObject3D().skin);
            }},
        {"a 3D skin", {"Create_Image_3D m", "Set_Image_3D_Texture m comics/panel.png"},
            [&] {
                ASSERT_NE(Model("m").skin, nullptr);
                EXPECT_STREQ(Model("m").skin->GetFileName().c_str(), "comics/panel.png");
            }},
        {"a 3D skin on an image changes nothing", {"Create_Image a", "Set_Image_3D_Texture a comics/panel.png"},
            [&] { EXPECT_EQ(textureName("a"), "-"); }},
        {"particle pictures are added in turn and cleared",
            {"Create_Particle p", "Set_Particle_Add_Texture p comics/panel.png",
                "Set_Particle_Add_Texture p comics/rain.png", "Set_Particle_Add_Texture p"},
            [&] {
                // Three commands give two entries, since the last has no file name and the empty
                // word adds nothing.
                ASSERT_EQ(Emitter("p").GetTextureNames().size(), 2u);
                EXPECT_STREQ(Emitter("p").GetTextureNames()[0].c_str(), "comics/panel.png");
                EXPECT_STREQ(Emitter("p").GetTextureNames()[1].c_str(), "comics/rain.png");
                EXPECT_EQ(Emitter("p").GetTextures().size(), 2u);
                // Clearing runs inside the check because this case looks at the list both before
                // and after it.
                Story().RunTimedEvent("Set_Particle_Clear_Texture_List p");
                EXPECT_TRUE(Emitter("p").GetTextureNames().empty());
                EXPECT_TRUE(Emitter("p").GetTextures().empty());
            }},
        {"particle pictures on an image add nothing",
            {"Create_Image a", "Set_Particle_Add_Texture a comics/panel.png", "Set_Particle_Clear_Texture_List b"},
            [&] { EXPECT_EQ(SceneNames(), "a"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Story().Reset();
        Run(c.commands);
        c.check();
    }
}

TEST_F(AnimatedStoryTest, AnEmitterFollowsItsImageOr3DImageWithTheOffsetInXAndYOnly)
{
    // The emitter's origin after one tick, as "x y".
    const auto origin = [&]() -> std::string {
        // The emitter takes over its target's place during an update, so a move shows in the
        // origin only after a tick.
        Ticks(1);
        // This row of the transform holds the position. Only x and y are read, the two parts that
        // the offset may change.
        const TVec3& row = Emitter("p").GetOrigin().transform.m[2];
        return std::string(TString::Format("%g %g", row.x, row.y).c_str());
    };
    const struct {
        const char* name;
        std::vector<const char*> commands;
        // The origin is the target's position plus the offset: 100 + 5 and 200 + 6 for the image,
        // 10 - 5 and 20 + 7 for the 3D image, whose z of -900 is dropped. After the target is
        // destroyed, a new offset has nothing to be added to, so 105 206 stays.
        const char* origin;
        std::vector<const char*> later;
        const char* laterOrigin;
    } cases[] = {
        {"an image, moved later", {"Set_Particle_Follow_2D p a", "Set_Particle_Follow_Offset p 5 6 50"}, "105 206",
            {"Set_Image_Possition a 300 50"}, "305 56"},
        {"an image that a later verb destroys leaves the origin where it was",
            {"Set_Particle_Follow_2D p a", "Set_Particle_Follow_Offset p 5 6"}, "105 206",
            {"Destroy_Image a", "Set_Particle_Follow_Offset p 0 0"}, "105 206"},
        {"a 3D image, moved later", {"Set_Particle_Follow_3D p m", "Set_Particle_Follow_Offset p -5 7 -900"}, "5 27",
            {"Set_Image_3D_Possition m 40 50 60"}, "35 57"},
        {"z of the offset changes nothing",
            {"Set_Particle_Follow_3D p m", "Set_Particle_Follow_Offset p 1 2 0", "Set_Particle_Follow_Offset p 1 2 50"},
            "11 22", {}, "11 22"},
        {"2D follow of a 3D image, 3D follow of an image or text, unknown names: no target",
            {"Set_Particle_Set_Origin p 70 80", "Set_Particle_Follow_2D p m", "Set_Particle_Follow_3D p a",
                "Set_Particle_Follow_3D p t", "Set_Particle_Follow_2D p nobody", "Set_Particle_Follow_2D a a"},
            "70 80", {"Set_Image_Possition a 1 1"}, "70 80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Story().Reset();
        // Each case starts from the same scene, with a at (100, 200) and m at (10, 20, 30); the
        // expected origins are computed from these places.
        Run({"Create_Image a", "Set_Image_Possition a 100 200", "Create_Image_3D m", "Set_Image_3D_Possition m 10 20 30",
            "Create_Text t", "Create_Particle p", "Set_Particle_Spawn_Rate p 1"});
        Run(c.commands);
        EXPECT_EQ(origin(), c.origin);
        Run(c.later);
        EXPECT_EQ(origin(), c.laterOrigin);
        // One case destroys a, so the expected names depend on it. A follow verb must not add an
        // unknown name such as nobody.
        EXPECT_EQ(SceneNames(), std::string(Story().FindObject("a") != nullptr ? "a m p t" : "m p t"));
    }
}

TEST_F(AnimatedStoryTest, PlaySoundPlaysTheNamedEffectFromTheGamesSounds)
{
    Run({"Play_Sound audio/sfx/bell.ogg audio/sfx/extra.ogg", "play_sound audio/sfx/x.ogg"});
    // One attempt from two commands: the second file name is a surplus word, and play_sound in
    // small letters is no verb.
    EXPECT_EQ(SoundsTried(), std::vector<std::string>{"audio/sfx/bell.ogg"});
    Load("Timed_Events event 0.01 Play_Sound audio/sfx/door.ogg end event 0.05 Play_Sound audio/sfx/bell.ogg end "
         "end end");
    log.Take();
    // Two ticks reach 0.04, past the door at 0.01 but short of the bell at 0.05, which falls into
    // the third tick. Each reading lists just the attempts since the one before.
    Ticks(2);
    EXPECT_EQ(SoundsTried(), std::vector<std::string>{"audio/sfx/door.ogg"});
    Ticks(1);
    EXPECT_EQ(SoundsTried(), std::vector<std::string>{"audio/sfx/bell.ogg"});

    // A sound the game has plays at once, and each command starts one more.
    TAssetManager assets;
    assets.ReleaseFinishedLoads(); // starts the loader thread, on which the sound loads
    // The Ogg source must be registered before the bell is loaded below, since the file is encoded
    // in that format.
    RegisterOggDataSource();
    // 4410 zero samples at 44100 per second make a tenth of a second of silence, a real sound
    // built without a file on disk.
    const std::vector<std::int16_t> silence(4410);
    const std::vector<std::uint8_t> bytes = EncodeOggVorbis(silence, 1, 44100, 0.3f);
    AddFile("audio/sfx/bell.ogg", std::string(bytes.begin(), bytes.end()));
    const std::shared_ptr<TSound> bell = TSound::Get("audio/sfx/bell.ogg", true);
    ASSERT_NE(bell, nullptr);
    // Places the loaded sound among the game's own assets under the name that the commands use.
    Game().GetGameAssets().AddAsset("audio/sfx/bell.ogg", bell, true);
    // Compared as a difference, so instances that already exist do not matter. Two commands must
    // add two, which shows that the second does not restart or replace the first.
    const std::size_t before = sound->GetInstanceCount();
    Run({"Play_Sound audio/sfx/bell.ogg", "Play_Sound audio/sfx/bell.ogg"});
    EXPECT_EQ(sound->GetInstanceCount(), before + 2);
    EXPECT_TRUE(SoundsTried().empty());
}

TEST_F(AnimatedStoryTest, Each3DImageDrawsBetweenClosedAndReopened2DBlocksInTheByteOrderOfTheNames)
{
    // 2D images far apart on one row, each with a texture of its own, so that every one is a
    // draw of its own that its x tells apart; 3D images among them by name.
    const std::vector<std::string> images = {"B", "a", "k", "z10", "z9"};
    std::map<int, std::string> imageAtX;
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Gives 60, 190, 320, 450 and 580. The gaps are far wider than the 8 pixel pictures, so no
        // two images can share a centre.
        const int x = 60 + int(i) * 130;
        Story().RunTimedEvent(TString::Format("Create_Image %s", images[i].c_str()));
        Story().RunTimedEvent(TString::Format("Set_Image_Possition %s %d 520", images[i].c_str(), x));
        Image(images[i].c_str()).GetSprite()->SetTexture(TTexture::CreateBlank(8, 8, true, 0));
        imageAtX[x] = images[i];
    }
    Run({"Create_Image_3D _pet", "Create_Image_3D m", "Create_Image_3D n", "Create_Image_3D zz"});
    ASSERT_EQ(SceneNames(), "B _pet a k m n z10 z9 zz");

    // The frame read from the device: "[2D]" and "[3D]" where the back end begins a block of
    // that kind, and the name of each image whose quad was drawn.
    const auto frame = [&]() {
        TRenderer& renderer = *TRenderer::GetInstance();
        // Drops the device calls made while the scene was built, so the sequence holds this frame
        // alone.
        device.ClearRecord();
        EXPECT_TRUE(renderer.BeginDraw());
        Story().Draw();
        EXPECT_FALSE(renderer.IsIn2d()) << "the frame ends with its 2D block closed";
        renderer.EndDraw(true);
        std::string sequence;
        std::size_t draw = 0;
        for (const std::string& call : device.GetCalls()) {
            std::string token;
            if (call == "SetRenderState(Clipping, 0)") {
                token = "[2D]";
            } else if (call == "SetRenderState(Clipping, 1)") {
                token = "[3D]";
            } else if (call.rfind("Draw", 0) == 0 && draw < device.GetDraws().size()) {
                // The nth call whose name begins with Draw belongs to the nth recorded draw. The
                // counter therefore advances for each of them, even when the draw turns out not to
                // be an image.
                const TRecordingDevice::TDraw& recorded = device.GetDraws()[draw++];
                // Draws with another vertex layout cannot be read as sprites and are left out of
                // the sequence.
                if (recorded.stride == sizeof(TSpriteVertex) && recorded.vertices.size() >= sizeof(TSpriteVertex)) {
                    float left = 1e9f;
                    float right = -1e9f;
                    for (std::size_t at = 0; at + sizeof(TSpriteVertex) <= recorded.vertices.size();
                         at += sizeof(TSpriteVertex)) {
                        TSpriteVertex vertex;
                        // Copied out because the record is a plain byte buffer and need not be
                        // aligned for a vertex.
                        std::memcpy(&vertex, recorded.vertices.data() + at, sizeof(vertex));
                        left = std::min(left, vertex.x);
                        right = std::max(right, vertex.x);
                    }
                    // An 8 pixel quad around x = 60 spans about 56 to 64 and its middle gives 60
                    // back; rounding absorbs fractions of a pixel. The width limit of 20 keeps a
                    // wide quad from passing for an image.
                    const auto image = imageAtX.find(int(std::lround((left + right) / 2)));
                    token = image != imageAtX.end() && right - left < 20 ? image->second : "";
                }
            }
            if (!token.empty()) {
                sequence += (sequence.empty() ? "" : " ") + token;
            }
        }
        return sequence;
    };
    // Empties the log so that the lines examined after the frame were written while drawing it.
    log.Take();
    // m and n are neighbours, yet the 2D block is reopened between them and stays empty. Another
    // one follows zz, although no image comes after it.
    EXPECT_EQ(frame(), "[2D] B [3D] [2D] a k [3D] [2D] [3D] [2D] z10 z9 [3D] [2D]");
    for (const std::string& line : log.Take()) {
        EXPECT_EQ(line.find("called when"), std::string::npos) << line;
    }
}

// ---- the screen script ----

TEST_F(AnimatedStoryTest, TheScreenScriptPlaysTheRequestedStoryAndQuitClosesIt)
{
    std::ifstream file(VG_GAME_SOURCE_ASSETS "/scripts/animstory.lua");
    std::stringstream text;
    text << file.rdbuf();
    // A script that cannot be opened leaves the text empty, which would otherwise surface only
    // later as a dialog that fails to open.
    ASSERT_FALSE(text.str().empty());
    AddFile("scripts/animstory.lua", text.str());
    AddFile("comics/test.cms", "Timed_Events event 0.01 Create_Image a end end end");
    // The script creates its windows by class name, so the factories must be registered before the
    // dialog is opened.
    for (const GameWindowClass& windowClass : GetScreenWindowClasses()) {
        manager->RegisterWindowFactory(windowClass.name, windowClass.factory);
    }
    const struct {
        const char* script;
        int value;
        // Events load only with value 1 and an existing file. The other two cases still open the
        // window, but with an empty queue.
        bool loads;
    } cases[] = {{"comics/test.cms", 1, true}, {"comics/test.cms", 0, false}, {"comics/missing.cms", 1, false}};
    for (const auto& c : cases) {
        Game().SetStoryRequest(c.script, c.value);
        TWindowScript& lua = *static_cast<TWindowScript*>(manager->GetScript());
        ASSERT_EQ(lua.DoLuaString("return function() DoModal('scripts/animstory.lua') end", -1, 0), 0);
        TModalWindow* top = manager->GetTopModal();
        ASSERT_NE(top, nullptr);
        EXPECT_STREQ(top->GetName().c_str(), "animstory");
        TWindow* child = top->FindChild("animatedstory", -1);
        ASSERT_NE(child, nullptr);
        // static_cast checks nothing itself, so the class identity is tested first.
        ASSERT_TRUE(child->IsKindOf(&AnimatedStory::ClassId));
        AnimatedStory* window = static_cast<AnimatedStory*>(child);
        EXPECT_EQ(window->GetEvents().GetEvents().size(), c.loads ? 1u : 0u) << c.script << c.value;
        // A story verb sent from Lua runs at once, even in the cases where no script was loaded.
        ASSERT_EQ(lua.DoLuaString("OnGameMessage('Create_Image b')", -1, 0), 0);
        EXPECT_NE(window->FindObject("b"), nullptr);
        ASSERT_EQ(lua.DoLuaString("OnGameMessage('quit')", -1, 0), 0);
        // The close travels through messages and deferred destroys, and one round can leave work
        // for the next, so several are run before the result is read.
        for (int round = 0; round < 4; ++round) {
            manager->ProcessMessages();
            manager->ProcessDeferredDestroys();
        }
        // The dialog may be destroyed by now, so its address is compared and never dereferenced.
        EXPECT_NE(manager->GetTopModal(), top);
    }
}

} // namespace
