// Writes the shop's animals into the game's asset folder given as the only argument: for
// each family its base model (the scene "MaxScene" only) and one file per clip (the scene
// and its clip "animation"), under "cats/models/" (the cat), "cats/dogs/" (the Doberman,
// the German shepherd and the pug) and "cats/others/" (the mouse, the rabbit and the skunk),
// and the cat wrapped in its towel ("cats/models/cat_burrito_3_combined.dae").
// A file whose text has not changed is left as it is.
#include "tools/models/TPetModelWriter.h"
#include "tools/models/WriteWholeFile.h"

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using VeltTools::TPetMotion;
using VgArt::TPetFamily;

struct TClipFile {
    const char* name;
    TPetMotion motion;
};

struct TFamilyFiles {
    TPetFamily family;
    const char* folder;
    const char* prefix;
    size_t triangles;
    VeltTools::TModelPlacement placement;
    std::vector<TClipFile> clips;
};

// The shop draws its pets at scale 100 (a model unit is 100 screen pixels) and puts over each
// pet's draw point a row of hearts 20 pixels up and its want bubble above that, and answers
// clicks on a pet from 70 pixels above its draw point to 30 below it; a pet's places
// (counters, trays, stations) hold its draw point. So every shop animal has the foot of its
// outline kShopFeetDrop below its origin, just inside that reach, and is scaled to be seen
// and told apart at a glance: standing or sitting, a dog is at least 36 pixels tall and a
// cat or a rabbit at least 30, with its head about level with the hearts.
constexpr float kShopFeetDrop = 0.28f;
// A rabbit rolled on its back reaches lower than its feet: it stands a little higher.
constexpr float kRabbitFeetDrop = 0.24f;

VeltTools::TModelPlacement ShopPlacement(float scale, float feetDrop = kShopFeetDrop)
{
    return {scale, feetDrop - VeltTools::TPetModelWriter::kRimWidth};
}

const VeltTools::TModelPlacement kCatPlacement = ShopPlacement(0.43f);

// A dog has one clip for the hand, the wall and its owner's arms on the pick-up counter,
// where its bubble and hearts stay over it: it is held up level, as a cat is picked up, not
// hung from its scruff far below the point it is drawn at.
const std::vector<TClipFile> kDogClips = {{"dragging", TPetMotion::kDragging}, {"idle", TPetMotion::kStand},
    {"jump", TPetMotion::kJump}, {"landing", TPetMotion::kLanding}, {"on_mouse", TPetMotion::kPickUp},
    {"sit_idle", TPetMotion::kSitIdle}, {"sit_scratch", TPetMotion::kSitScratch}, {"toung", TPetMotion::kPant},
    {"walk", TPetMotion::kWalk}};

const std::vector<TFamilyFiles> kFamilies = {
    {TPetFamily::kCat, "cats/models", "cat_", 1200, kCatPlacement,
        {{"walk", TPetMotion::kWalk}, {"idle", TPetMotion::kStand}, {"flying", TPetMotion::kFlying},
            {"idle_on_back", TPetMotion::kOnBack}, {"jump", TPetMotion::kJump},
            {"landing", TPetMotion::kLanding}, {"lie_down", TPetMotion::kLieDown},
            {"mouse_to_fall", TPetMotion::kMouseToFall}, {"on_mouse", TPetMotion::kOnMouse},
            {"on_wall", TPetMotion::kOnWall}, {"pick_up", TPetMotion::kPickUp},
            {"rollover", TPetMotion::kRollover}, {"sharpen_claws", TPetMotion::kSharpenClaws},
            {"sitting_down", TPetMotion::kSitDown}, {"sitting_idle", TPetMotion::kSitIdle},
            {"sitting_preen", TPetMotion::kSitPreen}, {"standing_up", TPetMotion::kStandUp},
            {"stretch", TPetMotion::kStretch}}},
    {TPetFamily::kDoberman, "cats/dogs", "dog_dob_", 1200, ShopPlacement(0.37f), kDogClips},
    {TPetFamily::kShepherd, "cats/dogs", "dog_ger_", 1200, ShopPlacement(0.355f), kDogClips},
    {TPetFamily::kPug, "cats/dogs", "dog_pug_", 1100, ShopPlacement(0.54f), kDogClips},
    // The mice play in the minigames only, at the size they were made.
    {TPetFamily::kMouse, "cats/others", "mouse_", 800, {},
        {{"jump", TPetMotion::kJump}, {"landing", TPetMotion::kLanding},
            {"mouse_to_fall", TPetMotion::kMouseToFall}, {"on_mouse", TPetMotion::kOnMouse},
            {"on_mouse_paws", TPetMotion::kOnMousePaws}, {"on_mouse_walk", TPetMotion::kOnMouseWalk},
            {"pick_up", TPetMotion::kPickUp}, {"sitting_down", TPetMotion::kSitDown},
            {"sitting_idle", TPetMotion::kSitIdle}, {"sitting_preen", TPetMotion::kSitPreen},
            {"standing_up", TPetMotion::kStandUp}, {"walk", TPetMotion::kWalk}}},
    {TPetFamily::kRabbit, "cats/others", "rabbit_", 1100, ShopPlacement(0.45f, kRabbitFeetDrop),
        {{"flying", TPetMotion::kFlying}, {"idle_on_back", TPetMotion::kOnBack}, {"jump", TPetMotion::kJump},
            {"landing", TPetMotion::kLanding}, {"lie_down", TPetMotion::kLieDown},
            {"mouse_to_fall", TPetMotion::kMouseToFall}, {"on_mouse", TPetMotion::kOnMouse},
            {"on_wall", TPetMotion::kOnWall}, {"pick_up", TPetMotion::kPickUp},
            {"roll_over", TPetMotion::kRollover}, {"sharpen_claws", TPetMotion::kSharpenClaws},
            {"sit_down", TPetMotion::kSitDown}, {"sit_idle", TPetMotion::kSitIdle},
            {"sit_preen", TPetMotion::kSitPreen}, {"sit_up", TPetMotion::kSitUp},
            {"stretch", TPetMotion::kStretch}, {"walk", TPetMotion::kWalk}}},
    {TPetFamily::kSkunk, "cats/others", "skunk_", 1100, ShopPlacement(0.48f),
        {{"jump", TPetMotion::kJump}, {"landing", TPetMotion::kLanding},
            {"mouse_to_fall", TPetMotion::kMouseToFall}, {"on_mouse", TPetMotion::kOnMouse},
            {"on_mouse_paws", TPetMotion::kOnMousePaws}, {"on_mouse_walk", TPetMotion::kOnMouseWalk},
            {"pick_up", TPetMotion::kPickUp}, {"sitting_down", TPetMotion::kSitDown},
            {"sitting_idle", TPetMotion::kSitIdle}, {"sitting_preen", TPetMotion::kSitPreen},
            {"standing_up", TPetMotion::kStandUp}, {"walking", TPetMotion::kWalk},
            {"walk", TPetMotion::kWalk}, {"sit_down", TPetMotion::kSitDown}, {"on_wall", TPetMotion::kOnWall},
            {"sit_idle", TPetMotion::kSitIdle}, {"sit_preen", TPetMotion::kSitPreen}}},
};

bool WriteFamily(const std::string& root, const TFamilyFiles& files)
{
    const std::string stem = root + "/" + files.folder + "/" + files.prefix;
    const VeltTools::TPetModelWriter writer(files.family, false, files.triangles, files.placement);
    // Panting shows the tongue: those clips have a skin of their own.
    std::unique_ptr<VeltTools::TPetModelWriter> panting;
    bool written = VeltTools::WriteWholeFile(stem + "base.dae", writer.ModelDocument());
    for (const TClipFile& clip : files.clips) {
        if (clip.motion == TPetMotion::kPant && panting == nullptr)
            panting = std::make_unique<VeltTools::TPetModelWriter>(
                files.family, true, files.triangles, files.placement);
        const VeltTools::TPetModelWriter& source = clip.motion == TPetMotion::kPant ? *panting : writer;
        written = VeltTools::WriteWholeFile(stem + clip.name + ".dae", source.ClipDocument(clip.motion)) && written;
    }
    return written;
}

// The cat rolled up in a towel, the look of a finished burrito wrap: the cat's skeleton, so
// that every cat clip moves it, and an idle clip of its own.
bool WriteCatInTowel(const std::string& root)
{
    const VeltTools::TPetModelWriter writer(VgArt::TPetAnatomy::CatInTowel(), 1200, kCatPlacement);
    return VeltTools::WriteWholeFile(
        root + "/cats/models/cat_burrito_3_combined.dae", writer.ClipDocument(TPetMotion::kStand));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_pets <asset folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    for (const char* sub : {"", "/cats", "/cats/models", "/cats/dogs", "/cats/others"})
        mkdir((root + sub).c_str(), 0755);
    bool written = true;
    for (const TFamilyFiles& files : kFamilies)
        written = WriteFamily(root, files) && written;
    written = WriteCatInTowel(root) && written;
    if (!written) {
        std::fprintf(stderr, "vg_make_pets: cannot write into %s\n", root.c_str());
        return 1;
    }
    return 0;
}
