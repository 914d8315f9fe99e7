// Pet kinds: the model file of every animation name of every family, the skins, the first
// meetings of the rare kinds, and dressing a pet from the game's real cat files.
#include "PetFixture.h"

#include "core/foundation/files/FileLayer.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/animation/AnimationFromContainer.h"
#include "core/graphics/animation/TAnimation.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/model/ContainerFiles.h"
#include "core/model/TModel.h"
#include "game/framework/audio/AssetPreloader.h"
#include "game/framework/root/PreloadList.h"
#include "game/shop/pets/CatModelsByType.h"
#include "testing/ScopedMemoryFile.h"
#include "testing/ScopedWorkingFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;
using namespace ShopTest;

namespace {

class CatModelsByTypeTest : public PetFixture {};

struct FamilyFiles {
    std::vector<int> types;
    const char* base;
    // In the order FlyingCat, Idle, OnBack, On_Mouse, OnWall, CustomerPickup, Sit_Idle_01,
    // Sit_Idle_02, Stretch, Walking.
    std::array<const char*, kPetAnimationCount> files;
};

TEST_F(CatModelsByTypeTest, EveryTypePlaysEachNameFromItsFamilysFile)
{
    const FamilyFiles families[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7}, "cats/models/cat_base.dae",
            {"cats/models/cat_flying.dae", "cats/models/cat_sitting_down.dae", "cats/models/cat_idle_on_back.dae",
                "cats/models/cat_on_mouse.dae", "cats/models/cat_on_wall.dae", "cats/models/cat_pick_up.dae",
                "cats/models/cat_sitting_idle.dae", "cats/models/cat_sitting_preen.dae",
                "cats/models/cat_stretch.dae", "cats/models/cat_walk.dae"}},
        {{8, 9}, "cats/dogs/dog_dob_base.dae",
            {"cats/dogs/dog_dob_walk.dae", "cats/dogs/dog_dob_dragging.dae", "cats/dogs/dog_dob_idle.dae",
                "cats/dogs/dog_dob_on_mouse.dae", "cats/dogs/dog_dob_on_mouse.dae", "cats/dogs/dog_dob_on_mouse.dae",
                "cats/dogs/dog_dob_sit_idle.dae", "cats/dogs/dog_dob_sit_scratch.dae", "cats/dogs/dog_dob_toung.dae",
                "cats/dogs/dog_dob_walk.dae"}},
        {{10, 11}, "cats/dogs/dog_ger_base.dae",
            {"cats/dogs/dog_ger_walk.dae", "cats/dogs/dog_ger_dragging.dae", "cats/dogs/dog_ger_idle.dae",
                "cats/dogs/dog_ger_on_mouse.dae", "cats/dogs/dog_ger_on_mouse.dae", "cats/dogs/dog_ger_on_mouse.dae",
                "cats/dogs/dog_ger_sit_idle.dae", "cats/dogs/dog_ger_sit_scratch.dae", "cats/dogs/dog_ger_toung.dae",
                "cats/dogs/dog_ger_walk.dae"}},
        {{12}, "cats/dogs/dog_pug_base.dae",
            {"cats/dogs/dog_pug_walk.dae", "cats/dogs/dog_pug_idle.dae", "cats/dogs/dog_pug_idle.dae",
                "cats/dogs/dog_pug_on_mouse.dae", "cats/dogs/dog_pug_on_mouse.dae", "cats/dogs/dog_pug_on_mouse.dae",
                "cats/dogs/dog_pug_sit_idle.dae", "cats/dogs/dog_pug_sit_scratch.dae", "cats/dogs/dog_pug_toung.dae",
                "cats/dogs/dog_pug_walk.dae"}},
        {{13, 14, 15}, "cats/others/rabbit_base.dae",
            {"cats/others/rabbit_flying.dae", "cats/others/rabbit_sit_down.dae",
                "cats/others/rabbit_idle_on_back.dae", "cats/others/rabbit_on_mouse.dae",
                "cats/others/rabbit_on_wall.dae", "cats/others/rabbit_pick_up.dae", "cats/others/rabbit_sit_idle.dae",
                "cats/others/rabbit_sit_preen.dae", "cats/others/rabbit_stretch.dae", "cats/others/rabbit_walk.dae"}},
        {{16}, "cats/others/skunk_base.dae",
            {"cats/others/skunk_walk.dae", "cats/others/skunk_sit_down.dae", "cats/others/skunk_walk.dae",
                "cats/others/skunk_on_mouse.dae", "cats/others/skunk_on_wall.dae", "cats/others/skunk_pick_up.dae",
                "cats/others/skunk_sit_idle.dae", "cats/others/skunk_sit_preen.dae", "cats/others/skunk_walk.dae",
                "cats/others/skunk_walking.dae"}},
        // The second shepherd shares the shepherd's files with another assignment.
        {{17}, "cats/dogs/dog_ger_base.dae",
            {"cats/dogs/dog_ger_walk.dae", "cats/dogs/dog_ger_sit_idle.dae", "cats/dogs/dog_ger_dragging.dae",
                "cats/dogs/dog_ger_on_mouse.dae", "cats/dogs/dog_ger_on_mouse.dae", "cats/dogs/dog_ger_on_mouse.dae",
                "cats/dogs/dog_ger_dragging.dae", "cats/dogs/dog_ger_sit_scratch.dae", "cats/dogs/dog_ger_toung.dae",
                "cats/dogs/dog_ger_walk.dae"}},
    };
    const char* const names[kPetAnimationCount] = {"FlyingCat", "Idle", "OnBack", "On_Mouse", "OnWall",
        "CustomerPickup", "Sit_Idle_01", "Sit_Idle_02", "Stretch", "Walking"};
    int typesSeen = 0;
    for (const FamilyFiles& family : families) {
        for (int type : family.types) {
            ++typesSeen;
            EXPECT_STREQ(GetPetBaseModelFile(type).c_str(), family.base) << type;
            for (int i = 0; i < kPetAnimationCount; ++i) {
                EXPECT_STREQ(kPetAnimationNames[i], names[i]);
                EXPECT_STREQ(GetPetAnimationFile(type, names[i]).c_str(), family.files[std::size_t(i)])
                    << type << " " << names[i];
            }
        }
    }
    EXPECT_EQ(typesSeen, kPetTypeCount);
    for (int type : {-1, 18}) {
        EXPECT_STREQ(GetPetBaseModelFile(type).c_str(), "") << type;
        EXPECT_STREQ(GetPetAnimationFile(type, "Walking").c_str(), "") << type;
    }
    EXPECT_STREQ(GetPetAnimationFile(0, "walking").c_str(), "");
}

TEST_F(CatModelsByTypeTest, EachTypeWearsItsSkinAndOtherNumbersThePlainCat)
{
    const char* const skins[] = {"catuvw", "solidorangecat", "catuvw", "persiancat", "bwcat", "manx",
        "solidbrowncat", "solidwhitecat", "dog_dober", "dog_dober", "dog_ger_shep", "dog_ger_shep", "dog_pug",
        "rabbit_black", "rabbit_white", "rabbit_brown", "skunk", "dog"};
    for (const char* skin : skins) {
        AddFile(std::string("cats/textures/") + skin + ".png", "served, not read");
    }
    for (int type = 0; type < kPetTypeCount; ++type) {
        const std::string expected = std::string("cats/textures/") + skins[type] + ".png";
        const auto pet = std::make_shared<Cat>();
        CatModelsByType(*pet, type);
        EXPECT_EQ(pet->GetPetType(), type);
        ASSERT_NE(pet->skin, nullptr) << type;
        EXPECT_EQ(pet->skin->GetFileName().c_str(), expected) << type;
    }
    for (int type : {18, -1, 1000}) {
        ASSERT_NE(Cat::GetSkinTexture(type), nullptr) << type;
        EXPECT_STREQ(Cat::GetSkinTexture(type)->GetFileName().c_str(), "cats/textures/catuvw.png") << type;
        // Outside 0 to 17 only the stored number changes.
        const auto pet = std::make_shared<Cat>();
        const std::shared_ptr<TTexture> skin = pet->skin;
        CatModelsByType(*pet, type);
        EXPECT_EQ(pet->GetPetType(), type);
        EXPECT_EQ(pet->skin, skin);
    }
}

TEST_F(CatModelsByTypeTest, TheFirstSkunkAndTheFirstSecondShepherdStartTheirTutorials)
{
    AddFile("tutorials/skunk_tut.tut", "Say skunk\n");
    AddFile("tutorials/dog_tut.tut", "Say dog\nSay more\n");
    Game();
    const auto mode = std::make_unique<GameMode1>();
    const std::deque<TString>& queue = mode->GetTutorial().GetQueue();
    const auto pet = std::make_shared<Cat>();

    CatModelsByType(*pet, kSkunkType);
    EXPECT_EQ(Game().GetIntMetric(34), 1);
    EXPECT_EQ(queue.size(), 1u);
    CatModelsByType(*std::make_shared<Cat>(), kSkunkType);
    EXPECT_EQ(Game().GetIntMetric(34), 2);
    EXPECT_EQ(queue.size(), 1u);

    CatModelsByType(*pet, kSecondShepherdType);
    EXPECT_EQ(Game().GetIntMetric(35), 1);
    EXPECT_EQ(queue.size(), 3u);
    CatModelsByType(*pet, kSecondShepherdType);
    EXPECT_EQ(Game().GetIntMetric(35), 2);
    EXPECT_EQ(queue.size(), 3u);
    // The other kinds count nothing.
    CatModelsByType(*pet, 10);
    EXPECT_EQ(Game().GetIntMetric(34), 2);
    EXPECT_EQ(Game().GetIntMetric(35), 2);
}

TEST_F(CatModelsByTypeTest, ARareKindMetOutsideALevelCountsWithoutATutorial)
{
    AddFile("tutorials/skunk_tut.tut", "Say skunk\n");
    // Without a game object nothing is counted, and nothing breaks.
    CatModelsByType(*std::make_shared<Cat>(), kSkunkType);
    Game();
    CatModelsByType(*std::make_shared<Cat>(), kSkunkType);
    CatModelsByType(*std::make_shared<Cat>(), kSecondShepherdType);
    EXPECT_EQ(Game().GetIntMetric(34), 1);
    EXPECT_EQ(Game().GetIntMetric(35), 1);
    // The first meeting is over: a skunk in a level later starts nothing.
    const auto mode = std::make_unique<GameMode1>();
    CatModelsByType(*std::make_shared<Cat>(), kSkunkType);
    EXPECT_EQ(Game().GetIntMetric(34), 2);
    EXPECT_TRUE(mode->GetTutorial().GetQueue().empty());
}

// The game's own cat files, loaded on this thread. The sample cat has a base model and a
// walk clip; the asset map is given them under the names of the files that a cat and a
// shepherd walk with, as the preload list would.
class CatModelFilesTest : public PetFixture {
protected:
    CatModelFilesTest() : m_programFolder(VG_GAME_PROGRAM_FOLDER)
    {
        RegisterFolderFiles("assets", "");
        RegisterContainerAssetCreators();
        AddFile("cats/textures/dog_ger_shep.png", "served, not read");
        TAssetMap& assets = Game().GetGameAssets();
        const std::shared_ptr<TModel> model = assets.GetModel("cats/models/cat_base.dae<MaxScene>");
        const std::shared_ptr<TAnimation> walk
            = GetAnimationFromContainer("cats/models/cat_walk.dae<animation>", true);
        for (const char* file : {"cats/models/cat_walk.dae", "cats/dogs/dog_ger_walk.dae"}) {
            assets.AddAsset(TString(file) + "<MaxScene>", model, true);
            assets.AddAsset(TString(file) + "<animation>", walk, true);
        }
        loaded = model != nullptr && walk != nullptr;
    }

    ~CatModelFilesTest() override
    {
        TAssetManager::RegisterCreator("p3d", nullptr);
        TAssetManager::RegisterCreator("dae", nullptr);
        TAssetManager::SetContainedAssetLookup(nullptr);
    }

    TAssetManager m_assets; // no loader thread
    VeltTest::ScopedWorkingFolder m_programFolder;
    bool loaded = false;
};

TEST_F(CatModelFilesTest, ADressedPetPlaysItsWalkAndKeepsItsFirstFilesWhenDressedAgain)
{
    ASSERT_TRUE(loaded);
    const auto pet = std::make_shared<Cat>();
    ASSERT_NE(pet->GetRestModel(), nullptr) << "the cat base model";
    CatModelsByType(*pet, 4);
    const std::shared_ptr<TModelInstance> catBase = pet->GetRestModel();
    ASSERT_NE(catBase, nullptr);
    EXPECT_EQ(pet->GetModelInstance(), catBase);

    pet->QueueAnimation("Walking", MouseObject3D::kUntilReplaced);
    EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), "Walking");
    const std::shared_ptr<TModelInstance> catWalk = pet->GetModelInstance();
    ASSERT_NE(catWalk, nullptr);
    EXPECT_NE(catWalk, catBase);
    pet->ClearAnimationQueue();

    // Dressed as a shepherd, the pet changes its skin, but "Walking" still plays the cat's
    // file; a fresh pet dressed as a shepherd plays the shepherd's.
    CatModelsByType(*pet, 10);
    ASSERT_NE(pet->skin, nullptr);
    EXPECT_STREQ(pet->skin->GetFileName().c_str(), "cats/textures/dog_ger_shep.png");
    pet->QueueAnimation("Walking", MouseObject3D::kUntilReplaced);
    EXPECT_EQ(pet->GetModelInstance(), catWalk);

    const auto shepherd = std::make_shared<Cat>();
    CatModelsByType(*shepherd, 10);
    shepherd->QueueAnimation("Walking", MouseObject3D::kUntilReplaced);
    EXPECT_STREQ(shepherd->GetCurrentAnimation().c_str(), "Walking");
    EXPECT_NE(shepherd->GetModelInstance(), nullptr);
    EXPECT_NE(shepherd->GetModelInstance(), catWalk);
}

// The loading screen's own list of cat models, preloaded from the game's files, which are
// then taken away: a pet made afterwards must find every model and clip in the game's map,
// since any file it opened again would be missing.
class PreloadedCatTest : public PetFixture {
protected:
    PreloadedCatTest()
    {
        RegisterContainerAssetCreators();
        for (const TString& name : GetPreloadNames()) {
            const std::string file(name.Mid(0, name.FindChar('<')).c_str());
            if (file.rfind("cats/models/", 0) == 0 && ServeGameFile(file)) {
                preloaded.push_back(name.c_str());
            }
        }
        AssetPreloader preloader(&Game().GetGameAssets());
        for (const std::string& name : preloaded) {
            preloader.Add(name.c_str());
        }
        while (preloader.LoadNext()) {
        }
        m_files.clear();
    }

    ~PreloadedCatTest() override
    {
        TAssetManager::RegisterCreator("p3d", nullptr);
        TAssetManager::RegisterCreator("dae", nullptr);
        TAssetManager::SetContainedAssetLookup(nullptr);
    }

    // Serves the game's file from memory, once; false when the build has no such file.
    bool ServeGameFile(const std::string& file)
    {
        if (m_bytes.count(file) != 0) {
            return true;
        }
        std::ifstream in(std::string(VG_GAME_PROGRAM_FOLDER) + "/assets/" + file, std::ios::binary);
        if (!in) {
            return false;
        }
        m_bytes[file].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return ServeAgain(file);
    }

    // Serves the kept bytes of a game file (again, after the preload had them taken away);
    // false when none are kept.
    bool ServeAgain(const std::string& file)
    {
        const auto bytes = m_bytes.find(file);
        if (bytes == m_bytes.end()) {
            return false;
        }
        m_files.push_back(std::make_unique<VeltTest::ScopedMemoryFile>(file.c_str(),
            reinterpret_cast<const std::uint8_t*>(bytes->second.data()), bytes->second.size()));
        return true;
    }

    std::vector<std::string> preloaded;

private:
    TAssetManager m_assets; // no loader thread
    std::map<std::string, std::string> m_bytes;
    std::vector<std::unique_ptr<VeltTest::ScopedMemoryFile>> m_files;
};

TEST_F(PreloadedCatTest, APetMadeAfterThePreloadFindsEveryPreloadedClipWithoutOpeningAFile)
{
    ASSERT_GE(preloaded.size(), 2u * kPetAnimationCount) << "the game's cat files were not built";
    const auto pet = std::make_shared<Cat>();
    CatModelsByType(*pet, 0);
    const std::vector<std::string> lines = log.Take();
    int clipsPreloaded = 0;
    for (const char* animation : kPetAnimationNames) {
        const std::string clip = std::string(GetPetAnimationFile(0, animation).c_str()) + "<animation>";
        if (std::find(preloaded.begin(), preloaded.end(), clip) == preloaded.end()) {
            continue;
        }
        ++clipsPreloaded;
        pet->QueueAnimation(animation, MouseObject3D::kUntilReplaced);
        EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), animation);
        EXPECT_NE(pet->GetModelInstance(), nullptr) << animation;
        pet->ClearAnimationQueue();
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find(clip), std::string::npos) << line;
        }
    }
    EXPECT_EQ(clipsPreloaded, kPetAnimationCount - 1) << "all but the flying motion";
}

// The clip the preload leaves out is no miss when its file has it: the first pet reads it
// without a word. Only a clip that its file cannot give is reported, once per pet set-up.
TEST_F(PreloadedCatTest, OnlyAClipThatCannotBeReadIsLoggedAsMissing)
{
    const std::string flying = std::string(GetPetAnimationFile(0, "FlyingCat").c_str());
    struct Case {
        bool fileServed;
        size_t missLines;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        if (c.fileServed) {
            ASSERT_TRUE(ServeAgain(flying)) << "the game's cat files were not built";
        }
        log.Take();
        const auto pet = std::make_shared<Cat>();
        CatModelsByType(*pet, 0);
        size_t missLines = 0;
        for (const std::string& line : log.Take()) {
            if (line.find("Animation asset not found") != std::string::npos) {
                EXPECT_NE(line.find(flying + "<animation>"), std::string::npos) << line;
                ++missLines;
            }
        }
        EXPECT_EQ(missLines, c.missLines) << "file served: " << c.fileServed;
    }
}

// The one clip the preload leaves out is read from its file by the first pet, and the next
// pet finds it in the map: no pet after the first asks for a clip in vain.
TEST_F(PreloadedCatTest, APetAfterTheFirstFindsEvenTheClipThePreloadLeftOut)
{
    const std::string flying = std::string(GetPetAnimationFile(0, "FlyingCat").c_str());
    ASSERT_TRUE(ServeAgain(flying)) << "the game's cat files were not built";
    CatModelsByType(*std::make_shared<Cat>(), 0);
    log.Take();
    const auto second = std::make_shared<Cat>();
    CatModelsByType(*second, 0);
    for (const std::string& line : log.Take()) {
        EXPECT_EQ(line.find("Animation asset not found"), std::string::npos) << line;
    }
    second->QueueAnimation("FlyingCat", MouseObject3D::kUntilReplaced);
    EXPECT_STREQ(second->GetCurrentAnimation().c_str(), "FlyingCat");
}

} // namespace
