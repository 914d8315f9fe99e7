/*
 * Builds the list of asset names by joining prefixes, middle parts and suffixes; nothing is loaded
 * here. GetPreloadNames owns the vector and hands it by reference to the helpers, which append to
 * its end, so the order of the calls and of the words in them is the load order. Names are neither
 * compared with each other nor checked against the files, so an entry reaches the caller just as
 * it is spelled here.
 */
#include "game/framework/root/PreloadList.h"

#include <initializer_list>

using namespace Velt;

namespace {

using Names = std::vector<TString>;
using Words = std::initializer_list<const char*>;

// The two suffixes differ only in the item after ".dae", so a motion that has both stands in the
// list twice under one file name.
const char kScene[] = ".dae<MaxScene>";
const char kAnimation[] = ".dae<animation>";

// A 3D family: its base model (scene only), then each motion as its scene and its
// animation, except the motions given as scene only.
void AddModelFamily(Names& names, const char* prefix, Words motions, Words sceneOnly = {})
{
    // The base gets no animation name. A family of nine motions with none marked as scene only
    // therefore gives 1 + 9 * 2 = 19 names.
    names.push_back(TString::Format("%sbase%s", prefix, kScene));
    for (const char* motion : motions) {
        names.push_back(TString::Format("%s%s%s", prefix, motion, kScene));
        bool hasAnimation = true;
        for (const char* only : sceneOnly) {
            // One side is made a TString so that the texts are compared; two plain pointers would
            // compare addresses. Once a match has made the flag false, the && keeps it false for
            // the remaining words.
            hasAnimation = hasAnimation && TString(only) != motion;
        }
        if (hasAnimation) {
            names.push_back(TString::Format("%s%s%s", prefix, motion, kAnimation));
        }
    }
}

// The extension may come from the suffix, when the words share one, or from the words themselves
// with an empty suffix, when a group mixes pictures and xml files.
void AddEach(Names& names, const char* prefix, Words middles, const char* suffix)
{
    for (const char* middle : middles) {
        names.push_back(TString::Format("%s%s%s", prefix, middle, suffix));
    }
}

void AddNumbered(Names& names, const char* prefix, int first, int last, const char* suffix)
{
    for (int number = first; number <= last; ++number) {
        names.push_back(TString::Format("%s%d%s", prefix, number, suffix));
    }
}

// The motion words are parts of file names and differ between the families, such as "rollover" for
// the cat and "roll_over" for the rabbit, so one family's list does not fit another.
void AddPets(Names& names)
{
    // "flying" is listed twice on purpose: the first list adds its scene, the second holds back
    // its animation. That makes 1 + 17 * 2 - 1 = 34 names.
    AddModelFamily(names, "cats/models/cat_",
        {"walk", "flying", "idle_on_back", "jump", "landing", "lie_down", "mouse_to_fall", "on_mouse",
            "on_wall", "pick_up", "rollover", "sharpen_claws", "sitting_down", "sitting_idle",
            "sitting_preen", "standing_up", "stretch"},
        {"flying"});
    // The three dogs share one motion list, so a motion added here needs files for all three
    // prefixes.
    for (const char* dog : {"cats/dogs/dog_dob_", "cats/dogs/dog_ger_", "cats/dogs/dog_pug_"}) {
        AddModelFamily(names, dog,
            {"dragging", "idle", "jump", "landing", "on_mouse", "sit_idle", "sit_scratch", "toung", "walk"});
    }
    AddModelFamily(names, "cats/others/mouse_",
        {"jump", "landing", "mouse_to_fall", "on_mouse", "on_mouse_paws", "on_mouse_walk", "pick_up",
            "sitting_down", "sitting_idle", "sitting_preen", "standing_up", "walk"});
    AddModelFamily(names, "cats/others/rabbit_",
        {"flying", "idle_on_back", "jump", "landing", "lie_down", "mouse_to_fall", "on_mouse", "on_wall",
            "pick_up", "roll_over", "sharpen_claws", "sit_down", "sit_idle", "sit_preen", "sit_up", "stretch",
            "walk"});
    AddModelFamily(names, "cats/others/skunk_",
        {"jump", "landing", "mouse_to_fall", "on_mouse", "on_mouse_paws", "on_mouse_walk", "pick_up",
            "sitting_down", "sitting_idle", "sitting_preen", "standing_up", "walking"});
}

void AddSounds(Names& names)
{
    // The words carry neither folder nor extension: "click1" becomes audio/sfx/click1.ogg.
    AddEach(names, "audio/sfx/",
        {"buttonclick", "checkbox", "sfx_typing_01", "sfx_typing_02", "sfx_typing_03", "sfx_typing_04",
            "customer_pickup_1", "customer_pickup_2", "customer_pickup_3", "customer_dropoff_1",
            "customer_dropoff_2", "customer_dropoff_3", "station_start", "station_stop", "employee_dropoff",
            "kitten_cry", "kitten_happy", "kitten_mad", "kitten_meow", "kitten_pickup", "kitten_replace",
            "puppy_happy", "skunk_happy", "rabbit_bounce", "mouse_whack", "expert_level", "win_level",
            "ccr_good", "coffee_cue", "cash_register", "click1"},
        ".ogg");
}

void AddEmployees(Names& names)
{
    // The empty variant stands for the employee's own folder and "type2/" for the one inside it,
    // with its slash included: employees/hero/wash.xml and employees/hero/type2/wash.xml. Two
    // variants, four employees and six files give 48 names.
    for (const char* variant : {"", "type2/"}) {
        for (const char* employee : {"mivo", "mivo_white", "dornel", "hero"}) {
            const TString folder = TString::Format("employees/%s/%s", employee, variant);
            AddEach(names, folder.c_str(),
                {"wash.xml", "sit_idle.xml", "station_idle.xml", "at_line.png", "at_station.png",
                    "on_mouse.png"},
                "");
        }
    }
}

void AddShop(Names& names)
{
    names.push_back("customers/customer_1/back.png");
    names.push_back("seasons/season1.png");
    AddEach(names, "speech/",
        {"bubble_back.png", "clipping.png", "dry.png", "finishing.png", "fluff.png", "nails.png", "wash.png",
            "depository.png", "heart.xml", "attitude.png", "coffee.png", "smelly.png", "teeth.png",
            "heart_outline.png"},
        "");
    AddEach(names, "counter/",
        {"counter.png", "conveyor.png", "depository.png", "attitude.png", "roundabout.png"}, "");
    AddNumbered(names, "counter/conveyor_anim/conveyor", 0, 4, ".png");
    AddNumbered(names, "counter/round_anim/round", 0, 4, ".png");
    AddEach(names, "stations/",
        {"station_1.png", "burrito_station.png", "station_work.xml", "bubble_cloud.xml", "auto_wash.xml",
            "auto_dry.xml", "auto_finish.xml", "auto_clip.xml"},
        "");
    // The suffix holds the end of the file name as well as the extension, so "counter" becomes
    // shadows/counter_shadow.png.
    AddEach(names, "shadows/", {"conveyor", "counter", "deposit", "firstaid", "jukebox", "roundabout"},
        "_shadow.png");
    // Each colour adds its off and on pictures side by side, 18 names for the nine colours.
    for (const char* colour :
        {"beige", "blue", "green", "ltblue_left", "ltblue_right", "orange", "pink", "purple", "yellow"}) {
        names.push_back(TString::Format("disco_floor/%s_off.png", colour));
        names.push_back(TString::Format("disco_floor/%s_on.png", colour));
    }
}

} // namespace

std::vector<TString> GetPreloadNames()
{
    // The pets give 176 names, the trophies 24, the sounds 31 and the rest 148, which makes the
    // 379 that the header states; a change to any list changes that total.
    Names names;
    AddPets(names);
    // Scenes only, model_1 to model_24, with no animation names.
    AddNumbered(names, "trophies/models/model_", 1, 24, kScene);
    AddSounds(names);
    // With prefix and suffix both empty, the words are the full names.
    AddEach(names, "", {"menu_logo.png", "logo_pow_2.png"}, "");
    AddEach(names, "cats/textures/",
        {"solidwhitecat", "solidorangecat", "solidgraycat", "solidbrowncat", "catuvw", "skunk", "dog",
            "persiancat", "bwcat", "manx"},
        ".png");
    AddEach(names, "cats/misc/", {"dog_walk.xml", "skunk_walk.xml", "rabbit_walk.xml"}, "");
    AddEach(names, "flowers/", {"bud", "left_leaf", "right_leaf", "stem", "temp_pot"}, ".png");
    AddEmployees(names);
    AddShop(names);
    AddEach(names, "progress/", {"player.png", "glass.png", "record.png"}, "");
    AddEach(names, "misc/", {"stars.png", "disco.xml", "jukebox.xml", "bench.png"}, "");
    AddNumbered(names, "cars/car_", 1, 6, ".xml");
    AddEach(names, "roredu/",
        {"roredu_base.png", "roredu_glasses.png", "roredu_brow1.png", "roredu_brow2.png"}, "");
    return names;
}
