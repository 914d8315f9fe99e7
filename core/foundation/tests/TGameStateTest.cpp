/*
 * Exercises the game state as a key-value store with side effects: setting a key can count it up,
 * change the master volume and notify registered handlers, while reading it passes the value
 * through their filters. The fixture builds a platform from fakes, with a binder and a volume
 * control that tests can inspect. Handlers write each call to the shared event list, which lets
 * tests check order as well as results. The platform must exist before the state is requested, and
 * the state is destroyed before the platform.
 */
#include "FakePlatform.h"

#include "core/foundation/TGameState.h"
#include "core/foundation/TMasterVolumeControl.h"
#include "core/foundation/TScriptFunctionBinder.h"

#include <gtest/gtest.h>

#include <map>

using namespace Velt;
using namespace VeltTest;

namespace {

// Keeps each published function under its name, so a test can call it the way a script would.
class RecordingBinder : public TScriptFunctionBinder {
public:
    void BindStringFunction(const char* name, StringFunction function) override { strings[name] = function; }
    void BindStringPairFunction(const char* name, StringPairFunction function) override
    {
        pairs[name] = function;
    }
    void BindBoolFunction(const char* name, BoolFunction function) override { bools[name] = function; }

    std::map<std::string, StringFunction> strings;
    std::map<std::string, StringPairFunction> pairs;
    std::map<std::string, BoolFunction> bools;
};

class StoredVolume : public TMasterVolumeControl {
public:
    float GetMasterVolume() const override { return m_volume; }
    void SetMasterVolume(float volume) override { m_volume = volume; }

private:
    float m_volume = 1.0f;
};

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The binder has to be in place before the platform is built, because the script functions
        // are published during set-up. Events recorded by the start itself are dropped at the end,
        // so each test starts with an empty list.
        neighbours.scriptBinder = &binder;
        m_platform = std::make_unique<TPlatform>(new FakePlatformData(events), &neighbours);
        state = TGameState::Instance();
        events.clear();
    }

    void TearDown() override
    {
        DestroyGameState();
        m_platform.reset();
    }

    // Registration hands the handler over: DestroyGameState deletes it, so the returned pointer
    // must not be used or deleted after that.
    RecordingHandler* AddHandler(const std::string& name)
    {
        RecordingHandler* handler = new RecordingHandler(events, name);
        RegisterGameStateHandler(handler);
        return handler;
    }

    Events events;
    RecordingBinder binder;
    StoredVolume sound;
    // Holds a reference to the event list, which must therefore be declared earlier.
    RecordingNeighbours neighbours{events};
    TGameState* state = nullptr;

private:
    std::unique_ptr<TPlatform> m_platform;
};

TEST(GameStateWithoutPlatform, ThereIsNoStateBeforeTheFacade)
{
    // A plain TEST without the fixture, so no platform exists; reads then give an empty string or
    // false instead of failing.
    EXPECT_EQ(nullptr, TGameState::Instance());
    EXPECT_EQ("", GetState("anything"));
    EXPECT_FALSE(QueryMuteGame());
}

TEST_F(GameStateTest, CounterKeysCountUpWhateverTheValue)
{
    ASSERT_NE(nullptr, state);
    state->SetState("++plays", "7");
    // The given value is ignored. A counter not yet stored starts from 0, so two calls give 2,
    // kept under the name without the "++".
    state->SetState("++plays", "7");
    EXPECT_EQ("2", GetState("plays"));
    EXPECT_EQ("", GetState("++plays"));

    state->SetStateInt("score", -42);
    EXPECT_EQ("-42", GetState("score"));
    state->SetState("++score", "");
    EXPECT_EQ("-41", GetState("score"));
}

TEST_F(GameStateTest, HandlersSeeCounterKeysShortened)
{
    AddHandler("first");
    state->SetState("++plays", "x");
    EXPECT_EQ(Events{"first set plays=1"}, events);
}

TEST_F(GameStateTest, MuteSavesAndRestoresTheMasterVolume)
{
    neighbours.masterVolume = &sound;
    sound.SetMasterVolume(0.8f);

    state->SetState("mute", "1");
    EXPECT_EQ(0.0f, sound.GetMasterVolume());
    sound.SetMasterVolume(0.3f); // a change while muted is not saved again
    // Going from "1" to "2" stays muted, so neither the volume nor the saved 0.8 changes. Only the
    // step to "0" restores 0.8, and a repeated "0" does nothing more.
    state->SetState("mute", "2");
    EXPECT_EQ(0.3f, sound.GetMasterVolume());
    state->SetState("mute", "0");
    EXPECT_FLOAT_EQ(0.8f, sound.GetMasterVolume());
    state->SetState("mute", "0");
    EXPECT_FLOAT_EQ(0.8f, sound.GetMasterVolume());
}

TEST_F(GameStateTest, TheFirstHandlerThatTakesAStateEndsTheOffer)
{
    neighbours.masterVolume = &sound;
    sound.SetMasterVolume(0.8f);
    RecordingHandler* first = AddHandler("first");
    AddHandler("second");
    // Being last, this handler lets the first two see "mute" before it takes the state.
    AddHandler("third")->takes = "mute";
    first->takes = "gamemode";

    state->SetState("gamemode", "gamemode1");
    state->SetState("mute", "1");
    Events expected
        = {"first set gamemode=gamemode1", "first set mute=1", "second set mute=1", "third set mute=1"};
    EXPECT_EQ(expected, events);
    // A handler that takes "mute" also replaces the built-in volume change, so the volume stays at
    // 0.8. The value is stored all the same.
    EXPECT_FLOAT_EQ(0.8f, sound.GetMasterVolume());
    EXPECT_EQ("1", GetState("mute"));
}

TEST_F(GameStateTest, FiltersApplyInRegistrationOrder)
{
    AddHandler("first")->appends = true;
    AddHandler("second")->appends = true;
    state->SetState("key", "x");
    EXPECT_EQ("x!!", GetState("key"));
    // Filters run on missing keys too: the empty string gains one "!" from each of the two
    // handlers.
    EXPECT_EQ("!!", GetState("never set"));
}

TEST_F(GameStateTest, QueriesStopAtTheFirstTrueAnswer)
{
    EXPECT_FALSE(QueryRestartMode());
    RecordingHandler* first = AddHandler("first");
    RecordingHandler* second = AddHandler("second");
    second->restart = true;
    second->jumpToMenu = true;
    EXPECT_TRUE(QueryRestartMode());
    EXPECT_TRUE(QueryJumpToMenu());
    first->restart = true;
    // Without this, the questions asked above would stay in the list and hide whether the second
    // handler was asked again.
    events.clear();
    EXPECT_TRUE(QueryRestartMode());
    EXPECT_EQ(Events{"first asked restart"}, events);
}

TEST_F(GameStateTest, MuteQueryFallsBackToTheStoredState)
{
    EXPECT_FALSE(QueryMuteGame());
    state->SetState("mute", "1");
    EXPECT_TRUE(QueryMuteGame());
    state->SetState("mute", "0");
    EXPECT_FALSE(QueryMuteGame());
    // The stored state is "0" at this point, so the answer can only come from the handler.
    AddHandler("portal")->mute = true;
    EXPECT_TRUE(QueryMuteGame());
}

TEST_F(GameStateTest, DestroyShutsDownAndDeletesEachHandlerInOrder)
{
    AddHandler("first");
    AddHandler("second");
    // A null handler is accepted and ignored: it leaves no trace in the expected events.
    RegisterGameStateHandler(nullptr);
    DestroyGameState();
    Events expected = {"first shut down", "first deleted", "second shut down", "second deleted"};
    EXPECT_EQ(expected, events);

    // A new state starts empty, with an empty registry.
    events.clear();
    // The platform still exists, so asking for the instance creates a new state. Setting a key
    // there records nothing, which shows that the old handlers are gone.
    TGameState* fresh = TGameState::Instance();
    ASSERT_NE(nullptr, fresh);
    fresh->SetState("key", "value");
    EXPECT_TRUE(events.empty());
}

TEST_F(GameStateTest, ScriptFunctionsArePublishedInTheMainScript)
{
    EXPECT_EQ(1u, binder.strings.count("GetState"));
    EXPECT_EQ(1u, binder.pairs.count("_SetState"));
    EXPECT_EQ(1u, binder.bools.count("QueryMuteGame"));
    EXPECT_EQ(1u, binder.bools.count("QueryRestartMode"));
    EXPECT_EQ(1u, binder.bools.count("QueryJumpToMenu"));

    // Goes in through one published function and comes out through the others, which shows that
    // they share one state.
    binder.pairs["_SetState"]("mute", "1");
    EXPECT_EQ("1", binder.strings["GetState"]("mute"));
    EXPECT_TRUE(binder.bools["QueryMuteGame"]());
    EXPECT_FALSE(binder.bools["QueryRestartMode"]());
}

} // namespace
