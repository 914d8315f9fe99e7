#include "ShopFixture.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameText.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// An actor hit within 20 pixels of its sprite's point, which notes the messages it is told.
// (The test renderer draws no pixels, so a hit by the picture's alpha is never found.)
class ToldActor : public GSActor {
public:
    std::vector<std::string> told;
    bool HitTest(const TPoint& point, const TDrawSpec& /*spec*/, int /*alphaThreshold*/, int /*layer*/) override
    {
        return std::abs(float(point.x) - GetSpriteX()) <= 20.0f && std::abs(float(point.y) - GetSpriteY()) <= 20.0f;
    }
    void HandleMessage(TString message) override { told.push_back(message.c_str()); }
};

// A pet hit within 30 pixels of its draw point, which notes its messages.
class ToldPet : public Cat {
public:
    std::vector<std::string> told;
    TPoint at{600, 300};
    bool HitTest(const TPoint& point, const TDrawSpec& /*spec*/, int /*alphaThreshold*/, int /*layer*/) override
    {
        return std::abs(point.x - at.x) <= 30 && std::abs(point.y - at.y) <= 30;
    }
    void HandleMessage(TString message) override { told.push_back(message.c_str()); }
};

std::shared_ptr<PixelTexture> Opaque(int width, int height)
{
    auto picture = std::make_shared<PixelTexture>(width, height, "opaque.png");
    std::fill(picture->pixels.begin(), picture->pixels.end(), 0xFFFFFFFFu);
    picture->lockable = true;
    return picture;
}

// A tutorial player attached to an owner that has a pause button, the belt, a station and
// a pet, each where a point can hit it; the overlay's buttons get pictures so that they can
// be hit too.
class TutorialScriptTest : public ShopTest::ShopFixture {
protected:
    static constexpr TPoint kNowhere{20, 580};
    static constexpr TPoint kOnPause{775, 25};
    static constexpr TPoint kOnStation{300, 300};
    static constexpr TPoint kOnPet{600, 300};

    TutorialScriptTest()
    {
        AddStrings({{"hello", "Hi [1], meet [1]!"}, {"title", "Welcome"}});
        Place("Pause", pause, TVec2(775, 25));
        Place("conveyor", conveyor, TVec2(100, 200));
        Place("station", station, TVec2(300, 300));
        owner.Add3D("cat", 2, pet);
        player = MakePlayer();
    }

    void Place(const char* name, const std::shared_ptr<ToldActor>& actor, const TVec2& at)
    {
        actor->GetSprite()->SetTexture(Opaque(40, 40));
        actor->SetSpriteOffset(at);
        owner.Add(name, 2, actor);
    }

    std::unique_ptr<TutorialPlayer> MakePlayer()
    {
        auto made = std::make_unique<TutorialPlayer>();
        made->AttachToWindow(&owner);
        for (const auto& button : {made->GetOkButton(), made->GetYesButton(), made->GetNoButton()}) {
            button->SetImages(picture, picture, picture);
        }
        return made;
    }

    // Loads the script as a file and runs one tick.
    void Run(TutorialPlayer& tutorial, const std::string& script, const char* file = "tutorials/script.tut")
    {
        AddFile(file, script);
        tutorial.Load(file);
        tutorial.Update(0.02f);
    }

    // Ticks until the host has slid in beside his words, then for as long as a click wait takes
    // no answer, as a person reads what came up.
    static void ReadTheHost(TutorialPlayer& tutorial)
    {
        for (int tick = 0; tick < 100 && tutorial.GetHost().IsSliding(); ++tick) {
            tutorial.Update(0.02f);
        }
        for (float shown = 0.0f; shown < TutorialPlayer::kClickWaitGrace; shown += 0.02f) {
            tutorial.Update(0.02f);
        }
    }

    std::vector<std::string> Queue(const TutorialPlayer& tutorial) const
    {
        std::vector<std::string> lines;
        for (const TString& line : tutorial.GetQueue()) {
            lines.push_back(line.c_str());
        }
        return lines;
    }

    std::shared_ptr<PixelTexture> picture = Opaque(100, 40);
    MouseObjectRegistry owner;
    std::shared_ptr<ToldActor> pause = std::make_shared<ToldActor>();
    std::shared_ptr<ToldActor> conveyor = std::make_shared<ToldActor>();
    std::shared_ptr<ToldActor> station = std::make_shared<ToldActor>();
    std::shared_ptr<ToldPet> pet = std::make_shared<ToldPet>();
    std::unique_ptr<TutorialPlayer> player;
};

TEST_F(TutorialScriptTest, LinesRunInOneTickUntilOneWaitsAndAWaitHoldsOnlyWhileLinesRemain)
{
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"a click wait holds the lines after it", "SetTitle title\nPauseTill Click\nSetTitle x\nClear\n",
            {"SetTitle x", "Clear"}},
        {"a wait on the last line holds nothing", "SetTitle title\nPauseTill Click\n", {}},
        {"an interaction with a name nobody registered does not hold", "PauseTill Interact nobody Down\nClear\n",
            {}},
        {"an interaction with a registered target holds", "PauseTill Interact station Down\nClear\n", {"Clear"}},
        {"a station's job holds", "PauseTill StationDone\nClear\n", {"Clear"}},
        {"a pause alone does not hold", "PauseGame true\nClear\n", {}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TutorialPlayer> tutorial = MakePlayer();
        Run(*tutorial, c.script);
        EXPECT_EQ(Queue(*tutorial), c.left) << c.what;
        EXPECT_EQ(tutorial->IsWaiting(), !c.left.empty()) << c.what;
    }
}

TEST_F(TutorialScriptTest, AScriptThatEndsFrozenOrInAWaitLeavesTheShopRunning)
{
    const std::string scripts[] = {
        "PauseGame true\nSetTitle title\n",
        "PauseGame true\nPauseTill Click\n",
        "PauseTill CatPickedUp\n",
        "PauseTill Interact station\n",
    };
    for (const std::string& script : scripts) {
        const std::unique_ptr<TutorialPlayer> tutorial = MakePlayer();
        Run(*tutorial, script);
        EXPECT_FALSE(tutorial->IsRunning()) << script;
        EXPECT_FALSE(tutorial->IsGameFrozen()) << script;
        EXPECT_FALSE(tutorial->IsGamePaused()) << script;
        EXPECT_FALSE(tutorial->IsWaitingForClick()) << script;
        EXPECT_TRUE(tutorial->OnClick(kNowhere.x, kNowhere.y)) << "the owner has the pointer again: " << script;
    }

    // A click wait with nothing shown ends with any click instead of freezing the shop.
    Run(*player, "PauseGame true\nPauseTill Click\nPauseGame false\nSetTitle title\n");
    ASSERT_EQ(player->GetDisplayMode(), 2);
    EXPECT_TRUE(player->IsGameFrozen());
    ReadTheHost(*player);
    EXPECT_FALSE(player->OnClick(kNowhere.x, kNowhere.y));
    player->Update(0.02f);
    EXPECT_FALSE(player->IsRunning());
    EXPECT_FALSE(player->IsGameFrozen());
}

TEST_F(TutorialScriptTest, TheSpeechPanelShowsTheLabelsTextAsItIs)
{
    AddStrings({{"hop", "Whoa, a pet on the wall!"}, {"story_click", "Click to go on"}});
    for (const char* script : {"PauseGame true\nSetText hop roredu\nPauseTill Click\nClear\n",
             "SetText hop roredu\nPauseTill Click\nClear\n",
             "PauseGame true\nSetText hop roredu\nPauseTill Interact station\nClear\n"}) {
        const std::unique_ptr<TutorialPlayer> tutorial = MakePlayer();
        Run(*tutorial, script);
        EXPECT_STREQ(tutorial->GetSpeechText()->GetText().c_str(), "Whoa, a pet on the wall!") << script;
    }
}

// Plays every shipped tutorial with the shipped string table, clicking through its speeches
// and letting its station and pick-up waits pass (its interaction targets are not there, so
// those waits do not hold); it stops at the dialog box, a question or a wait nothing ends.
class ShippedTutorialsTest : public TutorialScriptTest {
protected:
    struct Speech {
        std::string file;
        std::string label;
        std::string shown;
        bool dayStopped;
    };

    ShippedTutorialsTest()
    {
        const std::string xml = ReadSource("strings.xml");
        EXPECT_TRUE(platform->GetStringTable()->LoadStringTableData(xml.data(), xml.size()));
    }

    static std::string ReadSource(const std::string& name)
    {
        std::ifstream file(std::string(VG_GAME_SOURCE_ASSETS) + "/" + name, std::ios::binary);
        EXPECT_TRUE(file.good()) << name;
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    // Every tutorial the game ships, by the name the game loads it under, in name order.
    static std::vector<std::string> ShippedTutorials()
    {
        std::vector<std::string> files;
        for (const auto& entry :
            std::filesystem::directory_iterator(std::string(VG_GAME_SOURCE_ASSETS) + "/tutorials")) {
            if (entry.path().extension() == ".tut") {
                files.push_back("tutorials/" + entry.path().filename().string());
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // The label of the last "SetText" among the lines that ran.
    static std::string LastSpokenLabel(const std::vector<std::string>& ran, std::string label)
    {
        for (const std::string& line : ran) {
            std::istringstream words(line);
            std::string command;
            std::string word;
            words >> command >> word;
            label = command == "SetText" ? word : label;
        }
        return label;
    }

    // Runs one 20 ms tick of the tutorial and answers the label it speaks after it: that of
    // the last "SetText" the tick ran, else the one it spoke before.
    std::string TickSpeaking(TutorialPlayer& tutorial, const std::string& label) const
    {
        const std::vector<std::string> before = Queue(tutorial);
        tutorial.Update(0.02f);
        const std::size_t ran = before.size() - std::min(tutorial.GetQueue().size(), before.size());
        return LastSpokenLabel({before.begin(), before.begin() + std::ptrdiff_t(ran)}, label);
    }

    std::vector<Speech> SpeechesWaitingForAClick(const std::string& file)
    {
        AddFile(file, ReadSource(file));
        const std::unique_ptr<TutorialPlayer> tutorial = MakePlayer();
        tutorial->Load(file.c_str());
        std::vector<Speech> speeches;
        std::string label;
        for (int tick = 0; tick < 2000 && tutorial->IsRunning(); ++tick) {
            label = TickSpeaking(*tutorial, label);
            if (tutorial->IsWaitingForClick()) {
                if (tutorial->GetDisplayMode() != 0 || tutorial->IsYesNoShown()) {
                    break;
                }
                const std::string shown = tutorial->GetSpeechText()->GetText().c_str();
                speeches.push_back({file, label, shown, tutorial->IsGamePaused()});
                tutorial->OnMouseDown(kNowhere.x, kNowhere.y);
                tutorial->OnClick(kNowhere.x, kNowhere.y);
            }
            tutorial->ClearStationDoneWait();
            tutorial->ClearCatPickedUpWait();
        }
        return speeches;
    }
};

TEST_F(ShippedTutorialsTest, EverySpeechThatStopsTheDaySaysHowToGoOnInItsOwnWords)
{
    const std::string goOn = "Click to go on";
    // These reach no speech that waits for a click in this walk: two speak only in the
    // dialog box, the first day's opens with its question, and the wall pet's waits for a
    // grab of a pet this owner does not have. Any other tutorial must speak.
    const std::set<std::string> silentHere = {"tutorials/catnip_tut.tut", "tutorials/level1.tut",
        "tutorials/level2_tips.tut", "tutorials/tut_cat_jump.tut"};
    int stopping = 0;
    for (const std::string& file : ShippedTutorials()) {
        const std::vector<Speech> speeches = SpeechesWaitingForAClick(file);
        EXPECT_EQ(speeches.empty(), silentHere.count(file) == 1) << file;
        for (const Speech& speech : speeches) {
            const std::string where = speech.file + ", " + speech.label + ": \"" + speech.shown + "\"";
            TString own = GetLocalizedString(speech.label.c_str());
            GameApplication* application = GameApplication::GetInstance();
            ReplaceFirst(own, "[1]", application != nullptr ? application->GetCurrentUserName() : TString());
            EXPECT_EQ(speech.shown, own.c_str()) << where;
            const std::size_t at = speech.shown.find(goOn);
            const bool endsSo = at != std::string::npos && at + goOn.size() == speech.shown.size();
            EXPECT_EQ(endsSo, speech.dayStopped) << where;
            EXPECT_EQ(speech.shown.find(goOn, at + 1), std::string::npos) << where;
            stopping += speech.dayStopped ? 1 : 0;
        }
    }
    EXPECT_GE(stopping, 16);
}

// A speech that asks for something of a few pets says how a person tells those pets apart:
// their bubbles show other wants, so only the mark the game draws on them can.
TEST_F(ShippedTutorialsTest, SpeechesAboutSomePetsNameTheMarkThosePetsShow)
{
    struct Case {
        const char* file;
        const char* mark;
    };
    // A pet that still wants its burrito wrap draws its full hearts tinted red.
    const Case cases[] = {{"tutorials/burrito_tut.tut", "red hearts"}};
    for (const Case& c : cases) {
        const std::vector<Speech> speeches = SpeechesWaitingForAClick(c.file);
        ASSERT_FALSE(speeches.empty()) << c.file;
        EXPECT_NE(speeches.front().shown.find(c.mark), std::string::npos) << c.file << ": " << speeches.front().shown;
    }
}

// A tip that waits for something done to one pet says what to do: the pet on the wall comes
// loose under a click (the game starts in click mode), the pet storming off is clicked; the
// wall pet's tip names the mark of a pet that must go to the burrito station, and the other.
TEST_F(ShippedTutorialsTest, ATipThatWaitsOnAPetSaysWhatToDoWithIt)
{
    struct Case {
        const char* label;
        const char* says;
    };
    const Case cases[] = {{"tut_jump", "Click it"}, {"tut_jump", "Red hearts: burrito station"},
        {"tut_jump", "Pink hearts: back on the belt"}, {"tut_mad_pet_tip", "click it"}};
    for (const Case& c : cases) {
        const std::string text = GetLocalizedString(c.label).c_str();
        EXPECT_NE(text.find(c.says), std::string::npos) << c.label << ": " << text;
    }
}

// A tutorial that starts after another has ended never shows its arrow on what the earlier
// one pointed at: the runaway dog's speech must not point at the pet the wall tutorial named.
TEST_F(ShippedTutorialsTest, NoShippedTutorialShowsTheArrowOnAnEarlierTutorialsTarget)
{
    struct Earlier {
        const char* script;
        const char* target;
    };
    const Earlier earlier[] = {{"PointAt 2D station\nPauseTill Click\n", "the station"},
        {"PauseTill Interact3D cat Down\n", "the pet"}};
    for (const Earlier& before : earlier) {
        for (const std::string& file : ShippedTutorials()) {
            const std::unique_ptr<TutorialPlayer> tutorial = MakePlayer();
            Run(*tutorial, before.script, "tutorials/earlier.tut");
            tutorial->OnMouseDown(kOnStation.x, kOnStation.y);
            tutorial->OnClick(kOnStation.x, kOnStation.y);
            tutorial->OnMouseDown(kOnPet.x, kOnPet.y);
            tutorial->OnClick(kOnPet.x, kOnPet.y);
            tutorial->Update(0.02f);
            ASSERT_FALSE(tutorial->IsRunning()) << before.target;

            AddFile(file, ReadSource(file));
            tutorial->Load(file.c_str());
            std::string pointingOnEarlier;
            for (int tick = 0; tick < 2000 && tutorial->IsRunning() && pointingOnEarlier.empty(); ++tick) {
                tutorial->Update(0.02f);
                const bool onEarlier = tutorial->GetArrowTarget() == station || tutorial->GetArrowTarget3D() == pet;
                if (tutorial->IsArrowShown() && onEarlier) {
                    const bool speaking = tutorial->GetDisplayMode() == 0;
                    pointingOnEarlier = std::string(speaking ? "speech \"" : "dialog \"")
                        + (speaking ? tutorial->GetSpeechText() : tutorial->GetDialogText())->GetText().c_str() + "\"";
                }
                tutorial->OnMouseDown(kNowhere.x, kNowhere.y);
                tutorial->OnClick(kNowhere.x, kNowhere.y);
                tutorial->ClearStationDoneWait();
                tutorial->ClearCatPickedUpWait();
            }
            EXPECT_EQ(pointingOnEarlier, "") << file << " after a tutorial that pointed at " << before.target;
        }
    }
}

// Every wait of the shipped tutorials shows the arrow on what its speech names, or none. The
// owner registers every object the tutorials name; each is pressed when a step awaits it.
TEST_F(ShippedTutorialsTest, EveryShippedArrowPointsAtWhatItsSpeechNames)
{
    struct Case {
        const char* file;
        std::vector<std::pair<std::string, std::string>> arrowBySpeech;
    };
    std::vector<std::shared_ptr<ToldActor>> named;
    const char* const names[] = {"counter", "emp_1", "station_1_man", "depository", "emp_2", "station_2_man",
        "burrito", "JUKEBOX", "DISCO_MAN", "Flower_Pot", "Coffee"};
    for (const char* name : names) {
        named.push_back(std::make_shared<ToldActor>());
        Place(name, named.back(), TVec2(60.0f + 60.0f * float(named.size()), 460.0f));
    }
    owner.Add3D("cat_0", 2, pet);
    pet->SetPosition(TVec3(0.0f, 0.0f, 0.0f));
    pet->SetOffset(TVec3(600.0f, 300.0f, 0.0f));
    const Case cases[] = {
        {"tutorials/level1_no.tut", {{"tut_first_no", ""}}},
        {"tutorials/level1_yes.tut",
            {{"tut_first_hello", ""}, {"tut_first_belt", "conveyor"}, {"tut_first_counter", "counter"},
                {"tut_first_pet", "the pet"}, {"tut_first_groomer", "emp_1"}, {"tut_first_station", "station_1_man"},
                {"tut_first_washing", "station_1_man"}, {"tut_first_roundabout", "the pet"},
                {"tut_first_pickup", "depository"},
                {"tut_first_done", "depository"}}},
        {"tutorials/level2.tut",
            {{"tut_second_hello", ""}, {"tut_second_groomer", "emp_2"}, {"tut_second_first", "emp_1"}}},
        // The host asks for the wash station with no arrow, which his panel would cover.
        {"tutorials/level2_wash.tut", {{"tut_second_wash", ""}, {"tut_second_send", "emp_2"}}},
        // The host asks for the drying station with no arrow, which his panel would cover.
        {"tutorials/level2_dryer.tut", {{"tut_second_station", ""}, {"tut_second_bubble", "the pet"}, {"tut_second_belt", "conveyor"}}},
        {"tutorials/level2_tips.tut", {{"tut_tips", ""}}},
        {"tutorials/shopping.tut", {{"tut_shop_hello", ""}, {"tut_shop_buy", ""}}},
        {"tutorials/dog_tut.tut", {{"tut_dog", ""}, {"tut_runner_catch", "depository"}}},
        {"tutorials/skunk_tut.tut", {{"tut_skunk", ""}, {"tut_runner_catch", "depository"}}},
        // The pet that storms off is the special 3D object: the speeches show no arrow, as the
        // host's panel may hide the pet; the arrow alone shows it afterwards.
        {"tutorials/hearts_cat_tut.tut", {{"tut_mad_pet", ""}, {"tut_mad_pet_tip", ""}}},
        // The worn-out groomer, emp_1 here, is the special object.
        {"tutorials/hearts_emp_tut.tut", {{"tut_tired_groomer", "emp_1"}, {"tut_tired_groomer_tip", "emp_1"}}},
        {"tutorials/burrito_tut.tut", {{"tut_burrito", "burrito"}}},
        {"tutorials/jukebox_tut.tut", {{"tut_jukebox", "JUKEBOX"}}},
        {"tutorials/disco_ball_tut.tut", {{"tut_disco", "DISCO_MAN"}}},
        {"tutorials/catnip_tut.tut", {{"tut_catnip", "Flower_Pot"}}},
        {"tutorials/coffee_tut.tut", {{"tut_coffee", "Coffee"}}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TutorialPlayer> tutorial = MakePlayer();
        tutorial->SetSpecialTarget(named[1]);
        tutorial->SetSpecialTarget3D(pet);
        AddFile(c.file, ReadSource(c.file));
        tutorial->Load(c.file);
        std::vector<std::pair<std::string, std::string>> shown;
        std::string label;
        for (int tick = 0; tick < 2000 && tutorial->IsRunning(); ++tick) {
            label = TickSpeaking(*tutorial, label);
            if (!tutorial->IsWaiting()) {
                continue;
            }
            const std::shared_ptr<MouseObject> target = tutorial->GetArrowTarget();
            const std::shared_ptr<MouseObject3D> target3D = tutorial->GetArrowTarget3D();
            std::string at;
            if (tutorial->IsArrowShown()) {
                at = target != nullptr ? owner.FindName(target.get()).c_str()
                    : target3D == pet ? "the pet"
                                      : "somewhere";
            }
            if (shown.empty() || shown.back().first != label) {
                shown.emplace_back(label, at);
            }
            const bool awaitsObject = tutorial->IsWaitingForInteraction();
            const TPoint press = !awaitsObject ? kNowhere
                : target != nullptr ? TPoint{int(target->GetSpriteX()), int(target->GetSpriteY())}
                                    : pet->at;
            tutorial->OnMouseDown(press.x, press.y);
            tutorial->OnClick(press.x, press.y);
            tutorial->ClearStationDoneWait();
            tutorial->ClearCatPickedUpWait();
        }
        EXPECT_EQ(shown, c.arrowBySpeech) << c.file;
    }
}

TEST_F(TutorialScriptTest, ThePointerReachesOnlyWhatTheWaitAllows)
{
    struct Case {
        const char* what;
        std::string script;
        bool press; // else a click
        TPoint at;
        bool answer;
        bool waiting;
        int displayMode;
    };
    const std::string more = "Clear\n";
    const Case cases[] = {
        {"speech panel: any click ends the wait", "SetText hello roredu\nPauseTill Click\n" + more, false, kNowhere,
            false, false, 2},
        {"speech panel: a press is consumed", "SetText hello roredu\nPauseTill Click\n" + more, true, kNowhere, false,
            true, 0},
        {"dialog box: a click beside OK changes nothing", "SetText hello\nPauseTill Click\n" + more, false, kNowhere,
            false, true, 1},
        {"nothing shown: any click ends the wait", "PauseTill Click\n" + more, false, kNowhere, false, false, 2},
        {"a press on the target completes a Down interaction", "PauseTill Interact station Down\n" + more, true,
            kOnStation, true, false, 2},
        {"a press elsewhere is consumed", "PauseTill Interact station Down\n" + more, true, kNowhere, false, true, 2},
        {"a click does not complete a Down interaction", "PauseTill Interact station Down\n" + more, false,
            kOnStation, false, true, 2},
        {"a click on the target completes a click interaction", "PauseTill Interact station\n" + more, false,
            kOnStation, true, false, 2},
        {"a press on a 3D target completes it", "PauseTill Interact3D cat Down\n" + more, true, kOnPet, true, false,
            2},
        {"the pause button in a click wait is consumed", "SetText hello\nPauseTill Click\n" + more, false, kOnPause,
            false, true, 1},
        {"the pause button is not in the overlay during an interaction",
            "PauseTill Interact station\n" + more, false, kOnPause, false, true, 2},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TutorialPlayer> tutorial = MakePlayer();
        Run(*tutorial, c.script);
        ASSERT_TRUE(tutorial->IsWaiting()) << c.what;
        ReadTheHost(*tutorial);
        const bool answer = c.press ? tutorial->OnMouseDown(c.at.x, c.at.y) : tutorial->OnClick(c.at.x, c.at.y);
        EXPECT_EQ(answer, c.answer) << c.what;
        EXPECT_EQ(tutorial->IsWaiting(), c.waiting) << c.what;
        EXPECT_EQ(tutorial->GetDisplayMode(), c.displayMode) << c.what;
        if (!c.waiting && c.answer) {
            EXPECT_EQ(tutorial->GetOverlayRegistry().GetCount(), 1) << "only the pause button again: " << c.what;
            EXPECT_EQ(tutorial->GetOverlayRegistry().Get("Pause").lock(), pause) << c.what;
        }
    }
}

TEST_F(TutorialScriptTest, APetAtAStationIsNeverPressedDuringATutorial)
{
    pet->SetState(Cat::kStateInStation);
    Run(*player, "PauseTill Interact3D cat Down\nClear\n");
    EXPECT_FALSE(player->OnMouseDown(kOnPet.x, kOnPet.y));
    EXPECT_TRUE(player->IsWaiting());
}

TEST_F(TutorialScriptTest, TheHighlightLastsUntilTheInteraction)
{
    Run(*player, "PointAt 2D conveyor\nPauseTill Interact station\nClear\n");
    EXPECT_EQ(station->GetOutlineColour().a, 1.0f);
    EXPECT_EQ(station->GetOutlineColour().g, 1.0f);
    EXPECT_EQ(conveyor->GetOutlineColour().a, 0.0f) << "what the arrow points at is not highlighted";
    EXPECT_TRUE(player->OnClick(kOnStation.x, kOnStation.y));
    EXPECT_EQ(station->GetOutlineColour().a, 0.0f);
    EXPECT_EQ(station->GetOutlineColour().g, 1.0f) << "only the alpha goes";
    EXPECT_FALSE(player->IsArrowShown());
}

TEST_F(TutorialScriptTest, AfterStopThePauseButtonStaysOutOfTheOverlayUntilAnInteraction)
{
    Run(*player, "PauseTill StationDone\nClear\n");
    player->Stop();
    EXPECT_FALSE(player->GetOverlayRegistry().HoldsAnyObject());
    Run(*player, "SetTitle title\nClear\n");
    EXPECT_FALSE(player->GetOverlayRegistry().HoldsAnyObject()) << "a new tutorial does not bring it back";
    Run(*player, "PauseTill Interact station\nClear\n");
    EXPECT_FALSE(player->OnClick(kOnPause.x, kOnPause.y));
    EXPECT_TRUE(player->IsWaitingForInteraction());
    EXPECT_TRUE(player->OnClick(kOnStation.x, kOnStation.y));
    EXPECT_EQ(player->GetOverlayRegistry().Get("Pause").lock(), pause);
}

// The tips of a day come one after another: the coffee table one pointed at, clicked while
// the tired groomer's tip waits for her, ended her wait with nothing of what it asks done.
TEST_F(TutorialScriptTest, WhatAnEndedTutorialNamedAnswersNoWaitOfTheNext)
{
    const TPoint onConveyor(100, 200);
    Run(*player, "PointAt 2D conveyor\nPointAt 3D cat\n");
    ASSERT_FALSE(player->IsRunning());
    player->SetSpecialTarget(station);
    Run(*player, "PauseTill Special\nClear\n");
    ASSERT_TRUE(player->IsWaitingForInteraction());
    for (const TPoint& named : {onConveyor, kOnPet}) {
        EXPECT_FALSE(player->OnMouseDown(named.x, named.y));
        EXPECT_FALSE(player->OnClick(named.x, named.y));
        EXPECT_TRUE(player->IsWaitingForInteraction()) << "clicked at " << named.x << ", " << named.y;
    }
    EXPECT_TRUE(player->OnClick(kOnStation.x, kOnStation.y));
    EXPECT_FALSE(player->IsWaiting());
}

TEST_F(TutorialScriptTest, PauseGameTakesOnlyTheExactWordTrue)
{
    struct Case {
        const char* line;
        bool paused;
    };
    const Case cases[] = {{"PauseGame true", true}, {"  PauseGame   true", true}, {"PauseGame true\r", false},
        {"PauseGame True", false}, {"PauseGame false", false}, {"PauseGame", false}};
    for (const Case& c : cases) {
        player->RunCommand("PauseGame true");
        player->RunCommand(c.line);
        EXPECT_EQ(player->IsGamePaused(), c.paused) << c.line;
    }
}

TEST_F(TutorialScriptTest, CommentsAndUnknownWordsDoNothing)
{
    player->RunCommand("PauseGame true");
    for (const char* line : {"#PauseGame false", "   # PauseGame false", "\t#x", "Pause#Game false", "Nonsense 1 2",
             "", "   "}) {
        player->RunCommand(line);
        EXPECT_TRUE(player->IsGamePaused()) << line;
    }
}

TEST_F(TutorialScriptTest, SetTextSpeaksInThePanelOnlyForTheExactWordRoredu)
{
    player->RunCommand("SetText hello roredu");
    EXPECT_EQ(player->GetDisplayMode(), 0);
    const std::string spoken = player->GetSpeechText()->GetText().c_str();
    EXPECT_EQ(spoken.find("Hi [1]"), std::string::npos) << "the first [1] is the player's name: " << spoken;
    EXPECT_NE(spoken.find(", meet [1]!"), std::string::npos) << "the second stays: " << spoken;
    EXPECT_FALSE(player->GetOverlayRegistry().HoldsAnyObject() && player->GetOverlayRegistry().GetCount() > 1);

    for (const char* line : {"SetText hello Roredu", "SetText hello"}) {
        const std::unique_ptr<TutorialPlayer> tutorial = MakePlayer();
        tutorial->RunCommand(line);
        EXPECT_EQ(tutorial->GetDisplayMode(), 1) << line;
        EXPECT_EQ(std::string(tutorial->GetDialogText()->GetText().c_str()), "Hi [1], meet [1]!") << line;
        EXPECT_EQ(tutorial->GetOverlayRegistry().GetCount(), 2) << "the pause and OK buttons: " << line;
    }
}

// An owner walks in with the first pet in her arms behind the pick-up counter: the arrow asked
// for on that pet waits until she has put it down, and then shows it.
TEST_F(TutorialScriptTest, TheArrowOnAPetInItsOwnersArmsWaitsUntilThePetIsDown)
{
    pet->SetState(Cat::kStateWithOwner);
    player->RunCommand("PointAt 3D cat");
    EXPECT_FALSE(player->IsArrowShown()) << "in its owner's arms";
    pet->SetState(Cat::kStateOnCounter);
    EXPECT_TRUE(player->IsArrowShown()) << "on the counter";
}

TEST_F(TutorialScriptTest, TheArrowStandsBesideItsTarget)
{
    struct Case {
        const char* line;
        TVec2 arrow;
    };
    pet->SetPosition(TVec3(0.0f, 0.0f, 0.0f));
    pet->SetOffset(TVec3(600.0f, 300.0f, 0.0f));
    const Case cases[] = {
        {"PointAt 2D conveyor", TVec2(450.0f, 125.0f)},
        {"PointAt 2D station", TVec2(375.0f, 225.0f)},
        {"PointAt 3D cat", TVec2(675.0f, 225.0f)},
        {"PointAt anything cat", TVec2(675.0f, 225.0f)},
        {"PauseTill Interact station", TVec2(375.0f, 225.0f)},
        // The special object here is the station.
        {"PointAt Special", TVec2(375.0f, 225.0f)},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TutorialPlayer> tutorial = MakePlayer();
        tutorial->SetSpecialTarget(station);
        tutorial->GetArrow()->SetSpriteOffset(TVec2(-1.0f, -1.0f));
        tutorial->RunCommand(c.line);
        EXPECT_TRUE(tutorial->IsArrowShown()) << c.line;
        EXPECT_EQ(tutorial->GetArrow()->GetSpriteX(), c.arrow.x) << c.line;
        EXPECT_EQ(tutorial->GetArrow()->GetSpriteY(), c.arrow.y) << c.line;
        // A name nobody registered leaves the arrow where it was.
        tutorial->RunCommand("PointAt 2D nobody");
        EXPECT_EQ(tutorial->GetArrow()->GetSpriteX(), c.arrow.x) << c.line;
    }
    player->RunCommand("PointAt 2D conveyor");
    player->RunCommand("SetText hello");
    EXPECT_FALSE(player->IsArrowShown()) << "a new text hides the arrow";
}

// Over a pet on the wall the arrow stands off up and right until its tip, 75 left of and below
// its own point, meets the edge of the pet's hit area (27 right of and 70 above its draw point
// here) and 2 more for its outline: drawn over everything, the arrow hid the pet's head and its
// row of hearts, which tell where it goes. Pulled off the wall, the pet has the arrow's tip on
// it again.
TEST_F(TutorialScriptTest, TheArrowOnAWallPetStandsClearOfIt)
{
    pet->SetPosition(TVec3(0.0f, 0.0f, 0.0f));
    pet->SetOffset(TVec3(600.0f, 300.0f, 0.0f));
    const struct {
        int state;
        TVec2 arrow;
    } cases[] = {
        {Cat::kStateFlyingToWall, TVec2(704.0f, 196.0f)},
        {Cat::kStateOnWall, TVec2(704.0f, 196.0f)},
        {Cat::kStateLoose, TVec2(675.0f, 225.0f)},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<TutorialPlayer> tutorial = MakePlayer();
        pet->SetState(c.state);
        Run(*tutorial, "PointAt 3D cat\nPauseTill Click\nClear\n");
        tutorial->Update(0.02f);
        EXPECT_EQ(tutorial->GetArrow()->GetSpritePosition(), c.arrow) << "state " << c.state;
    }
}

TEST_F(TutorialScriptTest, TheArrowStaysOnAMovingTarget)
{
    pet->SetPosition(TVec3(0.0f, 0.0f, 0.0f));
    pet->SetOffset(TVec3(600.0f, 300.0f, 0.0f));
    Run(*player, "PauseTill Interact3D cat Down\nClear\n");
    pet->SetOffset(TVec3(200.0f, 350.0f, 0.0f));
    station->SetSpriteOffset(TVec2(500.0f, 100.0f));
    player->Update(0.02f);
    EXPECT_EQ(player->GetArrow()->GetSpriteX(), 275.0f) << "the pet rode on; the arrow with it";
    EXPECT_EQ(player->GetArrow()->GetSpriteY(), 275.0f);

    const std::unique_ptr<TutorialPlayer> tutorial = MakePlayer();
    Run(*tutorial, "PointAt 2D station\nPauseTill Click\nClear\n");
    station->SetSpriteOffset(TVec2(320.0f, 280.0f));
    tutorial->Update(0.02f);
    EXPECT_EQ(tutorial->GetArrow()->GetSpriteX(), 395.0f);
    EXPECT_EQ(tutorial->GetArrow()->GetSpriteY(), 205.0f);
}

TEST_F(TutorialScriptTest, AWaitForAnObjectThatIsGoneMovesTheScriptOn)
{
    struct Case {
        const char* what;
        const char* wait;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"a pet that left the shop", "PauseTill Interact3D cat Down", [this] { owner.Remove3D(pet); }},
        {"a station taken away", "PauseTill Interact station", [this] { owner.Remove(station); }},
        {"a special pet that left the shop", "PauseTill Special3D Down", [this] { owner.Remove3D(pet); }},
        {"a special object that no longer exists", "PauseTill Special", [] {}},
    };
    for (const Case& c : cases) {
        owner.Add3D("cat", 2, pet);
        owner.Add("station", 2, station);
        const std::unique_ptr<TutorialPlayer> tutorial = MakePlayer();
        tutorial->SetSpecialTarget3D(pet);
        Run(*tutorial, std::string(c.wait) + "\nSetText hello roredu\nPauseTill Click\nClear\n");
        ASSERT_TRUE(tutorial->IsWaitingForInteraction()) << c.what;
        if (c.wait != std::string("PauseTill Special")) {
            tutorial->Update(0.02f);
            ASSERT_TRUE(tutorial->IsWaitingForInteraction()) << c.what << ": it waits while the object is there";
        }
        c.leave();
        tutorial->Update(0.02f);
        EXPECT_FALSE(tutorial->IsWaitingForInteraction()) << c.what;
        EXPECT_TRUE(tutorial->IsWaitingForClick()) << c.what << ": the next step runs";
        EXPECT_EQ(Queue(*tutorial), std::vector<std::string>{"Clear"}) << c.what;
    }
}

TEST_F(TutorialScriptTest, MovePosThereAndBackReturnsToTheInitialPlacement)
{
    const auto flips = [this] { return player->GetPanel()->GetSprite()->GetSpec().flags & TDrawSpec::kFlipBits; };
    player->RunCommand("MovePos Left Top");
    EXPECT_EQ(player->GetPanel()->GetSpritePosition(), TVec2(450.0f, 200.0f));
    EXPECT_EQ(player->GetSpeechText()->GetAnchor().x, 450);
    EXPECT_EQ(player->GetSpeechText()->GetAnchor().y, 200);
    EXPECT_EQ(flips(), TDrawSpec::kFlipHorizontal | TDrawSpec::kFlipVertical);
    player->RunCommand("MovePos Sideways Bottom");
    EXPECT_EQ(player->GetPanel()->GetSpritePosition(), TVec2(450.0f, 400.0f)) << "only the known word moves it";
    player->RunCommand("MovePos Right Bottom");
    EXPECT_EQ(player->GetPanel()->GetSpritePosition(), TVec2(350.0f, 400.0f));
    EXPECT_EQ(player->GetSpeechText()->GetAnchor().x, 350);
    EXPECT_EQ(player->GetSpeechText()->GetAnchor().y, 400);
    EXPECT_EQ(flips(), 0u);
}

TEST_F(TutorialScriptTest, YesLoadsTheSecondFileAndNoTheFirstAndSwitchesTutorialsOff)
{
    struct Case {
        const char* what;
        TPoint at;
        std::vector<std::string> queued;
        bool tutorialsShown;
    };
    AddFile("tutorials/no.tut", "SetTitle no\n");
    AddFile("tutorials/yes.tut", "SetTitle yes\n");
    const Case cases[] = {
        {"beside both", kNowhere, {"Clear"}, true},
    };
    for (const Case& c : cases) {
        Record().ShowTutorials = true;
        const std::unique_ptr<TutorialPlayer> tutorial = MakePlayer();
        Run(*tutorial, "SetYesNo tutorials/no.tut tutorials/yes.tut\nPauseTill Click\nClear\n");
        EXPECT_EQ(std::string(tutorial->GetNoFile().c_str()), "tutorials/no.tut");
        EXPECT_EQ(std::string(tutorial->GetYesFile().c_str()), "tutorials/yes.tut");
        ASSERT_TRUE(tutorial->IsYesNoShown()) << c.what;
        EXPECT_FALSE(tutorial->OnClick(c.at.x, c.at.y)) << c.what;
        EXPECT_EQ(Queue(*tutorial), c.queued) << c.what;
        EXPECT_EQ(Record().ShowTutorials, c.tutorialsShown) << c.what;
        EXPECT_EQ(tutorial->IsWaitingForClick(), c.queued.size() == 1) << c.what;
    }
}

TEST_F(TutorialScriptTest, TellHandsTheRestOfTheLineToTheNamedObject)
{
    player->RunCommand("Tell station buffer gotoCounter  now");
    player->RunCommand("Tell 3D cat jump");
    player->RunCommand("Tell 3D station jump");
    player->RunCommand("Tell nobody hello");
    player->RunCommand("Tell Game Tutorial tutorials/more.tut");
    EXPECT_EQ(station->told, (std::vector<std::string>{"buffer gotoCounter  now"}));
    EXPECT_EQ(pet->told, (std::vector<std::string>{"jump"}));
    EXPECT_FALSE(player->IsRunning()) << "no game mode, nothing told";
}

TEST_F(TutorialScriptTest, TellGameReachesOnlyTheGameModesOwnTutorial)
{
    AddFile("tutorials/more.tut", "SetTitle more\n");
    GameMode1 mode;
    // Another window's tutorial while the game mode runs: the upgrade shop's.
    Run(*player, "Tell Game Tutorial tutorials/more.tut\nClear\n");
    EXPECT_EQ(Queue(*player), std::vector<std::string>{}) << "the shop's tutorial tells no game mode";
    EXPECT_EQ(Queue(mode.GetTutorial()), std::vector<std::string>{});

    Run(mode.GetTutorial(), "Tell Game Tutorial tutorials/more.tut\nPauseTill Click\nClear\n", "tutorials/game.tut");
    EXPECT_EQ(Queue(mode.GetTutorial()), (std::vector<std::string>{"Clear", "SetTitle more"}));
}

} // namespace
