#include "game/screens/dialogs/TOptions.h"

#include "core/foundation/TGameState.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/services/TPrefsDB.h"
#include "core/sound/SoundDataSources.h"
#include "core/sound/TSound.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TText.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteRadio.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/screens/ScreenWindowClasses.h"
#include "game/screens/tests/SourceAssets.h"
#include "game/shop/tests/ShopFixture.h"
#include "platform/audio/OggVorbisEncoding.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// Points on the screen (the panel's centre is (400, 300)): the middle of the sound
// slider's rail (x 250 to 540), 30 % of the way along it, and empty panel space.
const TPoint kSoundRailMiddle(395, 220);
const TPoint kSoundRailAt30(337, 220);
const TPoint kEmptyPanel(400, 160);

// The dialog in its own screen script, opened from a script thread as the start menu opens
// it, over a player in the preferences, a game object and the two cues served as real
// sounds. The real ok and help scripts open over it; the credits are an empty dialog.
//
// The recording device draws no pixels, so that the registry's test of a picture's alpha
// never hits a control: a release the test makes through the pointer handlers ends over
// nothing (empty panel space), a slider's knob is taken as the registry hands it a press
// on its rail (a dragged slider is hit everywhere), and the action of a release over a
// control is run as the release runs it, through RunClick.
class OptionsTest : public ShopTest::ShopFixture {
protected:
    OptionsTest()
    {
        RegisterOggDataSource();
        assets = std::make_unique<TAssetManager>();
        assets->ReleaseFinishedLoads(); // starts its loader
        TSound::RegisterAssetCreators();
        ServeCue("audio/sfx/sfx_cue.ogg");
        ServeCue("audio/sfx/music_cue.ogg");
        AddStrings({{"options", "Options"}, {"sfxlevel", "Sound effects"}, {"musiclevel", "Music"},
            {"fullscreen", "Full screen"}, {"mutesound", "Mute"}, {"tutorial_option", "Tutorials"},
            {"highlight_option", "Highlight"}, {"hardmode_option", "Hard mode"}, {"click_option", "Click"},
            {"back", "Back"}, {"credits", "Credits"}, {"help", "Help"},
            {"screenswitchfailed", "The display could not be switched."}, {"veltgrove", "Veltgrove"}});
        for (const char* script : {"options.lua", "ok.lua", "help.lua"}) {
            const std::string text = ReadSourceAsset(std::string("scripts/") + script);
            EXPECT_FALSE(text.empty()) << script;
            AddFile(std::string("scripts/") + script, text);
        }
        AddFile("scripts/credits.lua", "MakeDialog { name = 'credits' }");
        for (const GameWindowClass& windowClass : GetScreenWindowClasses()) {
            manager->RegisterWindowFactory(windowClass.name, windowClass.factory);
        }
        Game();
        CreateGameApplication(nullptr)->CreateNewUser("Ann");
    }

    ~OptionsTest() override
    {
        CloseEverything();
        DestroyGameApplication();
        TAssetManager::RegisterCreator("ogg", nullptr);
        TAssetManager::RegisterCreator("spx", nullptr);
        assets.reset();
    }

    void ServeCue(const std::string& name)
    {
        std::vector<std::int16_t> samples(4410);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = std::int16_t(8000.0 * std::sin(double(i) * 0.06));
        }
        const std::vector<std::uint8_t> bytes = EncodeOggVorbis(samples, 1, 44100, 0.3f);
        AddFile(name, std::string(bytes.begin(), bytes.end()));
    }

    TPrefsDB& Prefs() { return GameApplication::GetInstance()->GetPrefs(); }
    TWindowScript& Lua() { return *static_cast<TWindowScript*>(manager->GetScript()); }
    // The level stored for the player; -99 when none.
    int Stored(const char* key, int player = 0) { return Prefs().GetInt(key, -99, player); }

    // A new profile with nothing stored but its name becomes the current player.
    int NewBarePlayer()
    {
        const int player = Prefs().GetUserCount();
        Prefs().SetString("name", TString::Format("Player %d", player), player, true);
        Prefs().SetInt("curuser", player, TPrefsDB::kGlobalPrefs, true);
        return player;
    }

    TModalWindow* TopNamed(const char* name)
    {
        TModalWindow* top = manager->GetTopModal();
        return top != nullptr && top->GetName() == TString(name) ? top : nullptr;
    }

    // Opens the dialog as the start menu does; the script notes in "closed" that its wait for
    // the dialog ended.
    TOptions* Open()
    {
        Lua().SetGlobalString("closed", "no");
        EXPECT_EQ(
            Lua().DoLuaString("return function() DoModal('scripts/options.lua') closed = 'yes' end", -1, 0), 0);
        TModalWindow* top = TopNamed("optionsmenu");
        EXPECT_NE(top, nullptr);
        TOptions* dialog = top != nullptr ? KindCast<TOptions>(top->FindChild("optionswindow", -1)) : nullptr;
        return dialog;
    }

    // One tick 20 ms after the last.
    void Tick(TOptions& dialog)
    {
        data->now += 20;
        dialog.Animate();
    }

    TOptions* OpenGrown()
    {
        TOptions* dialog = Open();
        for (int tick = 0; dialog != nullptr && tick < 100 && dialog->IsOpening(); ++tick) {
            Tick(*dialog);
        }
        EXPECT_TRUE(dialog != nullptr && !dialog->IsOpening());
        return dialog;
    }

    // A dialog outside the window tree, grown, for the cases of a table.
    std::unique_ptr<TOptions> Made()
    {
        auto dialog = std::make_unique<TOptions>();
        while (dialog->IsOpening()) {
            Tick(*dialog);
        }
        return dialog;
    }

    void Settle()
    {
        for (int round = 0; round < 4; ++round) {
            manager->ProcessMessages();
            manager->ProcessDeferredDestroys();
        }
    }

    void CloseEverything()
    {
        while (TModalWindow* top = manager->GetTopModal()) {
            if (top->GetName().IsEmpty()) {
                break;
            }
            manager->DoPopModal(top->GetName());
            Settle();
        }
    }

    // A move, press and release at the point, where no control is hit.
    static void Release(TOptions& dialog, const TPoint& at)
    {
        dialog.OnMouseMove(at);
        dialog.OnMouseDown(at);
        dialog.OnMouseUp(at);
    }

    // The press that the registry hands the slider when the button goes down over its rail
    // at the screen point.
    static void Grab(SpriteScrollbar& slider, const TPoint& at)
    {
        slider.OnMouseDown(TVec2(float(at.x - 400), float(at.y - 300)));
    }

    std::size_t SoundsPlaying() const { return sound->GetInstanceCount(); }

    std::unique_ptr<TAssetManager> assets;
};

TEST_F(OptionsTest, SlidersShowTheStoredLevelsAndTheFirstReleaseWritesThemBack)
{
    const int big = std::numeric_limits<int>::max();
    const struct {
        const char* name;
        bool stored;
        int level;
        float fraction;
        float knobX;
        int written;
    } cases[] = {
        {"nothing stored", false, 0, 0.75f, 67.5f, 750},
        {"700, 0.7 held as a float", true, 700, 0.7f, 53.0f, 699},
        {"750", true, 750, 0.75f, 67.5f, 750},
        {"1200, full", true, 1200, 1.0f, 140.0f, 1000},
        {"largest int, full", true, big, 1.0f, 140.0f, 1000},
        {"-5, empty", true, -5, 0.0f, -150.0f, 0},
        {"0", true, 0, 0.0f, -150.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int player = NewBarePlayer();
        if (c.stored) {
            Prefs().SetInt("soundlevel", c.level, player, true);
            Prefs().SetInt("musiclevel", c.level, player, true);
        }
        const std::unique_ptr<TOptions> dialog = Made();
        for (const std::shared_ptr<SpriteScrollbar>& slider : {dialog->GetSoundSlider(), dialog->GetMusicSlider()}) {
            EXPECT_FLOAT_EQ(slider->GetFraction(), c.fraction);
            EXPECT_NEAR(slider->GetSpritePosition().x, c.knobX, 0.01f);
        }
        EXPECT_FLOAT_EQ(dialog->GetSoundSlider()->GetSpritePosition().y, -80.0f);
        EXPECT_FLOAT_EQ(dialog->GetMusicSlider()->GetSpritePosition().y, -20.0f);

        // A release over empty panel space writes both.
        Release(*dialog, kEmptyPanel);
        EXPECT_EQ(Stored("soundlevel", player), c.written);
        EXPECT_EQ(Stored("musiclevel", player), c.written);
    }
    // A stored level settles after a release or two.
    EXPECT_EQ(TOptions::FractionToLevel(TOptions::LevelToFraction(900)), 899);
    EXPECT_EQ(TOptions::FractionToLevel(TOptions::LevelToFraction(899)), 898);
}

TEST_F(OptionsTest, TheVolumesAreReadFromAndWrittenToTheCurrentPlayersRow)
{
    Prefs().SetInt("soundlevel", 200, 0, true);
    Prefs().SetInt("musiclevel", 300, 0, true);
    GameApplication::GetInstance()->CreateNewUser("Bo");
    Prefs().SetInt("soundlevel", 500, 1, true);
    Prefs().SetInt("musiclevel", 250, 1, true);
    TOptions* dialog = OpenGrown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->GetSoundSlider()->GetFraction(), 0.5f);
    EXPECT_FLOAT_EQ(dialog->GetMusicSlider()->GetFraction(), 0.25f);
    dialog->GetMusicSlider()->SetFraction(0.125f);
    Release(*dialog, kEmptyPanel);
    EXPECT_EQ(Stored("soundlevel", 1), 500);
    EXPECT_EQ(Stored("musiclevel", 1), 125);
    EXPECT_EQ(Stored("soundlevel", 0), 200);
    EXPECT_EQ(Stored("musiclevel", 0), 300);
}

TEST_F(OptionsTest, ASliderReleasedOverItselfAppliesItsVolumeAndPlaysItsCue)
{
    TOptions* dialog = OpenGrown();
    ASSERT_NE(dialog, nullptr);
    const std::size_t before = SoundsPlaying();
    dialog->GetSoundSlider()->SetFraction(0.5f);
    dialog->RunClick(dialog->GetSoundSlider());
    EXPECT_FLOAT_EQ(sound->GetGroupVolume(TOptions::kEffectsGroup), 0.5f);
    EXPECT_FLOAT_EQ(sound->GetGroupVolume(TOptions::kMusicGroup), 0.75f);
    EXPECT_EQ(SoundsPlaying(), before + 1);

    dialog->GetMusicSlider()->SetFraction(0.25f);
    dialog->RunClick(dialog->GetMusicSlider());
    EXPECT_FLOAT_EQ(sound->GetGroupVolume(TOptions::kMusicGroup), 0.25f);
    EXPECT_FLOAT_EQ(sound->GetGroupVolume(MusicManager::kMusicGroup), 0.25f);
    EXPECT_FLOAT_EQ(sound->GetGroupVolume(TOptions::kEffectsGroup), 0.5f);
    EXPECT_EQ(SoundsPlaying(), before + 2);
}

TEST_F(OptionsTest, ADragReleasedOffItsSliderAppliesNothingButTheKnobsValueIsWritten)
{
    TOptions* dialog = OpenGrown();
    ASSERT_NE(dialog, nullptr);
    const float effects = sound->GetGroupVolume(TOptions::kEffectsGroup);
    const std::size_t before = SoundsPlaying();
    SpriteScrollbar& slider = *dialog->GetSoundSlider();

    Grab(slider, kSoundRailMiddle);
    EXPECT_FLOAT_EQ(slider.GetFraction(), 0.5f);
    // The knob follows the pointer's x off the rail too, and the release there ends the
    // drag before the hover is decided.
    dialog->OnMouseMove(TPoint(kSoundRailAt30.x, kEmptyPanel.y));
    EXPECT_FLOAT_EQ(slider.GetFraction(), 0.3f);
    dialog->OnMouseUp(TPoint(kSoundRailAt30.x, kEmptyPanel.y));
    EXPECT_FALSE(slider.IsDragging());
    EXPECT_EQ(sound->GetGroupVolume(TOptions::kEffectsGroup), effects);
    EXPECT_EQ(SoundsPlaying(), before);
    EXPECT_EQ(Stored("soundlevel"), 300);
    EXPECT_EQ(Stored("musiclevel"), 750);
}

TEST_F(OptionsTest, TheGameplayBoxesFlipTheirOptionAndShowTheNewValue)
{
    using BoxOf = const std::shared_ptr<SpriteRadio>& (TOptions::*)() const;
    const struct {
        const char* name;
        BoxOf box;
        bool ProgressRecord::*option;
    } cases[] = {
        {"tutorials", &TOptions::GetTutorialBox, &ProgressRecord::ShowTutorials},
        {"highlight", &TOptions::GetHighlightBox, &ProgressRecord::ShowHighlight},
        {"hard mode", &TOptions::GetHardModeBox, &ProgressRecord::UseHardMode},
        {"click", &TOptions::GetClickBox, &ProgressRecord::UseClick},
    };
    for (const auto& c : cases) {
        for (bool initial : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (initial ? " on" : " off"));
            Record().*c.option = initial;
            const std::unique_ptr<TOptions> dialog = Made();
            const std::shared_ptr<SpriteRadio>& box = (dialog.get()->*c.box)();
            EXPECT_EQ(box->IsChecked(), initial);
            // The box's own release toggles it first, as the registry hands it the release.
            box->OnMouseUp();
            dialog->RunClick(box);
            EXPECT_EQ(Record().*c.option, !initial);
            EXPECT_EQ(box->IsChecked(), !initial);
            dialog->RunClick(box);
            EXPECT_EQ(Record().*c.option, initial);
            EXPECT_EQ(box->IsChecked(), initial);
        }
    }
}

TEST_F(OptionsTest, TutorialsSwitchedOffStopTheRunningTutorialAndOnDoNotRestartIt)
{
    AddFile("tutorials/intro.tut", "Wait\nWait\n");
    Record().ShowTutorials = true;
    auto mode = std::make_unique<GameMode1>();
    mode->GetTutorial().Load("tutorials/intro.tut");
    ASSERT_TRUE(mode->GetTutorial().IsRunning());
    TOptions* dialog = OpenGrown();
    ASSERT_NE(dialog, nullptr);

    dialog->RunClick(dialog->GetTutorialBox());
    EXPECT_FALSE(Record().ShowTutorials);
    EXPECT_FALSE(mode->GetTutorial().IsRunning());
    dialog->RunClick(dialog->GetTutorialBox());
    EXPECT_TRUE(Record().ShowTutorials);
    EXPECT_FALSE(mode->GetTutorial().IsRunning());

    // Switched on, a tutorial that runs also while they are off goes on.
    Record().ShowTutorials = false;
    dialog->GetTutorialBox()->SetChecked(false);
    AddFile("tutorials/shopping.tut", "Wait\n");
    mode->GetTutorial().Load("tutorials/shopping.tut");
    ASSERT_TRUE(mode->GetTutorial().IsRunning());
    dialog->RunClick(dialog->GetTutorialBox());
    EXPECT_TRUE(Record().ShowTutorials);
    EXPECT_TRUE(dialog->GetTutorialBox()->IsChecked());
    EXPECT_TRUE(mode->GetTutorial().IsRunning());
    CloseEverything();
    mode.reset();
}

TEST_F(OptionsTest, AFailedDisplaySwitchShowsTheMessageAndTheBoxShowsTheRealMode)
{
    data->fullScreen = false;
    TOptions* dialog = OpenGrown();
    ASSERT_NE(dialog, nullptr);
    const std::shared_ptr<SpriteRadio>& box = dialog->GetFullScreenBox();
    EXPECT_FALSE(box->IsChecked());

    dialog->RunClick(box);
    EXPECT_TRUE(data->fullScreen);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(Prefs().GetInt("fullscreen", -99, TPrefsDB::kGlobalPrefs), 1);
    EXPECT_NE(TopNamed("optionsmenu"), nullptr);

    data->modeChanges = false;
    box->OnMouseUp(); // the box's own toggle
    dialog->RunClick(box);
    EXPECT_TRUE(data->fullScreen);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(Prefs().GetInt("fullscreen", -99, TPrefsDB::kGlobalPrefs), 1);
    TModalWindow* message = TopNamed("ok");
    ASSERT_NE(message, nullptr);
    auto* body = KindCast<TText>(message->FindChild("ok_body", -1));
    auto* title = KindCast<TText>(message->FindChild("ok_title", -1));
    ASSERT_TRUE(body != nullptr && title != nullptr);
    EXPECT_STREQ(body->GetLabel().c_str(), "screenswitchfailed");
    EXPECT_STREQ(title->GetLabel().c_str(), "veltgrove");

    // The message closes back onto the dialog, which goes on working.
    manager->DoPopModal("ok");
    Settle();
    EXPECT_NE(TopNamed("optionsmenu"), nullptr);
    data->modeChanges = true;
    dialog->RunClick(box);
    EXPECT_FALSE(data->fullScreen);
    EXPECT_FALSE(box->IsChecked());
}

TEST_F(OptionsTest, MuteFollowsTheGameStateAfterTheToggle)
{
    TOptions* dialog = OpenGrown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->GetMuteBox()->IsChecked());
    dialog->RunClick(dialog->GetMuteBox());
    EXPECT_EQ(GetState("mute"), TString("1"));
    EXPECT_EQ(Prefs().GetInt("soundoff", -99, 0), 1);
    EXPECT_TRUE(dialog->GetMuteBox()->IsChecked());

    // A dialog made again shows the state.
    const std::unique_ptr<TOptions> again = Made();
    EXPECT_TRUE(again->GetMuteBox()->IsChecked());
    again->RunClick(again->GetMuteBox());
    EXPECT_EQ(GetState("mute"), TString("0"));
    EXPECT_EQ(Prefs().GetInt("soundoff", -99, 0), 0);
    EXPECT_FALSE(again->GetMuteBox()->IsChecked());
}

TEST_F(OptionsTest, TextsShowOnlyOnceGrownAndBackWritesAndClosesHalfASecondLater)
{
    TOptions* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::shared_ptr<TextPackage>> texts = {
        dialog->GetTitle(), dialog->GetSoundLabel(), dialog->GetMusicLabel()};
    const std::shared_ptr<SpriteButton> controls[] = {dialog->GetFullScreenBox(), dialog->GetMuteBox(),
        dialog->GetTutorialBox(), dialog->GetHighlightBox(), dialog->GetHardModeBox(), dialog->GetClickBox(),
        dialog->GetBackButton(), dialog->GetCreditsButton(), dialog->GetHelpButton()};
    for (const std::shared_ptr<SpriteButton>& control : controls) {
        texts.push_back(control->GetLabelPackage());
    }
    auto shown = [&] {
        int count = 0;
        for (const std::shared_ptr<TextPackage>& text : texts) {
            count += text->IsVisible() ? 1 : 0;
        }
        return count;
    };
    EXPECT_FLOAT_EQ(dialog->GetPanelScale().x, 0.01f);
    for (int tick = 0; tick < 24; ++tick) {
        Tick(*dialog);
        EXPECT_EQ(shown(), 0) << tick;
    }
    Tick(*dialog);
    Tick(*dialog);
    EXPECT_FLOAT_EQ(dialog->GetPanelScale().x, 1.0f);
    EXPECT_EQ(shown(), 12);
    EXPECT_EQ(dialog->GetTitle()->GetText(), TString("Options"));
    EXPECT_EQ(dialog->GetBackButton()->GetLabel(), TString("Back"));

    dialog->GetSoundSlider()->SetFraction(0.5f);
    dialog->RunClick(dialog->GetBackButton());
    Release(*dialog, kEmptyPanel);
    EXPECT_TRUE(dialog->IsClosing());
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(Stored("soundlevel"), 500);
    // Closed on the tick that ends the 0.5 s shrink.
    for (int tick = 0; tick < 24; ++tick) {
        Tick(*dialog);
        EXPECT_EQ(shown(), 0) << tick;
        ASSERT_NE(TopNamed("optionsmenu"), nullptr) << tick;
    }
    Tick(*dialog);
    EXPECT_FLOAT_EQ(dialog->GetPanelScale().x, 0.1f);
    EXPECT_EQ(shown(), 0);
    Settle();
    EXPECT_EQ(TopNamed("optionsmenu"), nullptr);
    EXPECT_EQ(Lua().GetGlobalString("closed"), TString("yes"));
}

TEST_F(OptionsTest, APressBeforeAnyMoveActsAtThePanelCentre)
{
    TOptions* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetLastPointer().x, 0);
    EXPECT_EQ(dialog->GetLastPointer().y, 0);
    // A dragged slider is hit anywhere: the press places its knob where the dialog says the
    // pointer is, the centre, not at the event's point at the rail's end.
    SpriteScrollbar& slider = *dialog->GetSoundSlider();
    Grab(slider, TPoint(540, 220));
    EXPECT_FLOAT_EQ(slider.GetFraction(), 1.0f);
    dialog->OnMouseDown(TPoint(540, 220));
    EXPECT_FLOAT_EQ(slider.GetFraction(), 150.0f / 290.0f);
    dialog->OnMouseUp(TPoint(540, 220));
    EXPECT_EQ(Stored("soundlevel"), 517);

    // Moves are taken relative to the centre whatever the panel's scale.
    ASSERT_TRUE(dialog->IsOpening());
    dialog->OnMouseMove(TPoint(259, 360));
    EXPECT_EQ(dialog->GetLastPointer().x, -141);
    EXPECT_EQ(dialog->GetLastPointer().y, 60);
}

TEST_F(OptionsTest, CreditsAndHelpOpenOverTheDialogAndLeaveItAsItWas)
{
    AddStrings({{"ok", "OK"}, {"help_title", "How to play"}});
    TOptions* dialog = OpenGrown();
    ASSERT_NE(dialog, nullptr);
    const struct {
        std::shared_ptr<SpriteButton> button;
        const char* dialogName;
    } cases[] = {{dialog->GetCreditsButton(), "credits"}, {dialog->GetHelpButton(), "help"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialogName);
        dialog->RunClick(c.button);
        ASSERT_NE(TopNamed(c.dialogName), nullptr);
        manager->DoPopModal(c.dialogName);
        Settle();
        EXPECT_NE(TopNamed("optionsmenu"), nullptr);
        EXPECT_FALSE(dialog->IsClosing());
    }
}

} // namespace
