/*
 * Checks how the asset manager turns a requested name into a live asset. It looks for a file with
 * a standard extension, hands the completed name to the creator for that extension and registers
 * the result under the request and its shorter forms. The registry does not keep assets alive, so
 * tests hold on to those they want to find again. Creators, the sub-object lookup and memory files
 * are static state, which the fixture clears after each test. Further tests cover sub-objects,
 * device loss, loads from the loader thread and life without a manager.
 */
#include "LoaderFixture.h"

#include "core/foundation/files/FileLayer.h"

#include <map>

using namespace Velt;

namespace {

using Names = std::vector<std::string>;

// An asset that counts the device calls it gets.
class DeviceAsset : public TestAsset {
public:
    using TestAsset::TestAsset;
    void ReleaseDeviceObjects() override { ++released; }
    void RestoreDeviceObjects() override { ++restored; }
    int released = 0;
    int restored = 0;
};

// Memory files that exist for the test's lifetime, and creators that make device assets
// the way the asset types do: found under the name they were given, else made and
// registered under it.
class AssetManagerTest : public LoaderTest {
protected:
    // The creators capture the fixture, so they must be gone before its members are destroyed. An
    // extension newly used with InstallCreator has to join the list here.
    ~AssetManagerTest() override
    {
        for (const std::string& name : m_files) {
            // Null data with size 0 removes the file.
            RegisterMemoryFile(name.c_str(), nullptr, 0);
        }
        for (const char* extension : {"png", "jpg", "xml", "p3d"}) {
            TAssetManager::RegisterCreator(extension, nullptr);
        }
        // A test's lookup may capture its locals by reference and must not outlive them.
        TAssetManager::SetContainedAssetLookup(nullptr);
    }

    void AddFile(const std::string& name)
    {
        // The content is static, so the pointer stays valid for as long as the file is registered.
        RegisterMemoryFile(name.c_str(), kContent, 1);
        m_files.push_back(name);
    }

    // The name stays in the list, so the destructor removes it a second time.
    void RemoveFile(const std::string& name) { RegisterMemoryFile(name.c_str(), nullptr, 0); }

    // With makesNothing the creator is still called and recorded but returns null, which stands
    // for a file that gives no asset.
    void InstallCreator(const char* extension, bool makesNothing = false)
    {
        ASSERT_TRUE(TAssetManager::RegisterCreator(extension, [this, makesNothing](const TString& name) {
            // Recorded before any return, so the list counts creator calls, not assets made.
            createdFor.push_back(name.c_str());
            if (makesNothing) {
                return std::shared_ptr<TAsset>();
            }
            if (std::shared_ptr<TAsset> found = manager->FindAsset(name)) {
                return found;
            }
            auto asset = std::make_shared<DeviceAsset>(journal, name.c_str());
            // The false registers this one exact name. The shorter forms are left to the manager.
            manager->RegisterAsset(name, asset, false);
            return std::static_pointer_cast<TAsset>(asset);
        }));
    }

    std::vector<std::string> createdFor;

private:
    static constexpr char kContent[1] = {'x'};
    std::vector<std::string> m_files;
};

TEST_F(AssetManagerTest, StandardExtensionsAreTriedInTheirOrder)
{
    for (const char* name : {"pic.xml", "pic.anm", "pic.jpg", "pic.jp2", "pic.png", "pic.pvr"}) {
        AddFile(name);
    }
    // Each round removes the file just found, so the next extension in the order has to come up.
    // After the last round nothing is left and the result is empty.
    for (const char* expected : {"pic.xml", "pic.anm", "pic.jpg", "pic.jp2", "pic.png", "pic.pvr"}) {
        EXPECT_STREQ(expected, TAssetManager::FindWithStandardExtension("pic").c_str());
        RemoveFile(expected);
    }
    EXPECT_STREQ("", TAssetManager::FindWithStandardExtension("pic").c_str());

    AddFile("sound.ogg");
    EXPECT_STREQ("sound.ogg", TAssetManager::FindWithStandardExtension("sound.ogg").c_str());
    // A given extension is not swapped for another one, although sound.ogg exists.
    EXPECT_STREQ("", TAssetManager::FindWithStandardExtension("sound.png").c_str());
}

TEST_F(AssetManagerTest, RequestsAreRegisteredUnderTheirShortForms)
{
    AddFile("ui/button.png");
    InstallCreator("png");

    // The second argument asks to wait until the asset is loaded, the third keeps a failure out of
    // the log.
    std::shared_ptr<TAsset> withOptions = manager->LoadAsset("ui/button?slow", false, false);
    ASSERT_NE(nullptr, withOptions);
    // The extension goes in front of the options, not at the end of the whole request.
    EXPECT_EQ(Names{"ui/button.png?slow"}, createdFor);
    EXPECT_EQ(withOptions, manager->FindAsset("ui/button?slow"));
    EXPECT_EQ(withOptions, manager->FindAsset("ui/button"));
    // The keys so far are the request, the request without options, and the creator's own
    // "ui/button.png?slow". The file name without options is none of them.
    EXPECT_EQ(nullptr, manager->FindAsset("ui/button.png"));

    // The bare name now finds the same asset without asking the creator again.
    EXPECT_EQ(withOptions, manager->LoadAsset("ui/button", false, false));
    EXPECT_EQ(1u, createdFor.size());

    // Since "ui/button.png" is no key yet, the creator is asked again, finds nothing under that
    // name and makes a second asset.
    std::shared_ptr<TAsset> withExtension = manager->LoadAsset("ui/button.png", false, false);
    ASSERT_NE(nullptr, withExtension);
    EXPECT_EQ(withExtension, manager->FindAsset("ui/button.png"));
    EXPECT_EQ(withExtension, manager->FindAsset("ui/button")) << "a new registration overwrites the key";
}

TEST_F(AssetManagerTest, RegisteredKeysFollowTheNameShape)
{
    auto asset = MakeAsset("asset");
    // With true, up to three keys are made: the full name, the name up to the first question mark,
    // and that without its last extension.
    manager->RegisterAsset("a/b.c.png?x?y", asset, true);
    for (const char* key : {"a/b.c.png?x?y", "a/b.c.png", "a/b.c"}) {
        EXPECT_EQ(asset, manager->FindAsset(key)) << key;
    }
    // Only the last extension is cut, so "a/b.c" is the shortest key.
    EXPECT_EQ(nullptr, manager->FindAsset("a/b"));

    auto frame = MakeAsset("frame");
    manager->RegisterAsset("walk.anm[2]", frame, true);
    EXPECT_EQ(frame, manager->FindAsset("walk.anm[2]"));
    EXPECT_EQ(nullptr, manager->FindAsset("walk")) << "a name ending with ] keeps its extension";

    auto exact = MakeAsset("exact");
    manager->RegisterAsset("only.png", exact, false);
    EXPECT_EQ(nullptr, manager->FindAsset("only"));
    // The result is the number of entries removed, hence 0 the second time.
    EXPECT_EQ(1, manager->UnregisterAsset("only.png"));
    EXPECT_EQ(0, manager->UnregisterAsset("only.png"));
    EXPECT_EQ(nullptr, manager->FindAsset("only.png"));
}

TEST_F(AssetManagerTest, TheSameNameGivesTheSameAssetOnlyWhileItLives)
{
    AddFile("cat.jpg");
    InstallCreator("jpg");
    std::shared_ptr<TAsset> first = manager->LoadAsset("cat", false, false);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, manager->LoadAsset("cat", false, false));
    EXPECT_EQ(1u, createdFor.size());

    // This was the only owner. The entry alone does not keep the asset alive, so the next load has
    // to call the creator again.
    first.reset();
    EXPECT_EQ(nullptr, manager->FindAsset("cat"));
    std::shared_ptr<TAsset> second = manager->LoadAsset("cat", false, false);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(2u, createdFor.size());
}

TEST_F(AssetManagerTest, MissingFilesAndUnknownTypesGiveNothing)
{
    // Empties the log, so that the comparison below sees only the messages of this load.
    log.Take();
    EXPECT_EQ(nullptr, manager->LoadAsset("ghost?slow", false, false));
    EXPECT_EQ(
        Names{"TAssetManager::LoadAsset: Failed to find assetName ghost?slow with any standard extension "
              "(jpg/jp2/png/anm/xml/ogg/mod/p3d/dae)"},
        log.Take());
    EXPECT_EQ(nullptr, manager->LoadAsset("ghost", false, true));
    EXPECT_TRUE(log.Take().empty()) << "quiet";

    // A file type whose creator is not registered, and one outside the creator table.
    AddFile("walk.xml");
    AddFile("tree.mesh");
    // Neither of these two loads logs anything, even though quiet is false. The message above is
    // for names without a file.
    EXPECT_EQ(nullptr, manager->LoadAsset("walk", false, false));
    EXPECT_EQ(nullptr, manager->LoadAsset("tree", false, false));
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(nullptr, manager->FindAsset("walk"));

    InstallCreator("xml", true);
    // A null from the creator is passed on, and no entry is registered for it.
    EXPECT_EQ(nullptr, manager->LoadAsset("walk", false, false));
    EXPECT_EQ(Names{"walk.xml"}, createdFor);
    EXPECT_EQ(nullptr, manager->FindAsset("walk"));
}

TEST_F(AssetManagerTest, OnlyTheCreatorTableTakesCreators)
{
    auto none = [](const TString&) { return std::shared_ptr<TAsset>(); };
    // The extension must match the table exactly, in lower case and without the dot.
    EXPECT_FALSE(TAssetManager::RegisterCreator("mesh", none));
    EXPECT_FALSE(TAssetManager::RegisterCreator("PNG", none));
    EXPECT_FALSE(TAssetManager::RegisterCreator(".png", none));
    EXPECT_TRUE(TAssetManager::RegisterCreator("png", none));
}

TEST_F(AssetManagerTest, WaitingLoadsANewAssetButNotAFinishedOne)
{
    AddFile("cat.png");
    InstallCreator("png");
    std::shared_ptr<TAsset> asset = manager->LoadAsset("cat", true, false);
    ASSERT_NE(nullptr, asset);
    EXPECT_EQ(TAsset::kLoaded, asset->GetLoadState());

    auto failed = MakeAsset("failed");
    failed->SetLoadState(TAsset::kLoadFailed);
    manager->RegisterAsset("failed", failed, false);
    // An asset whose load has failed counts as finished: it is returned as it is, without another
    // attempt.
    EXPECT_EQ(failed, manager->LoadAsset("failed", true, false));
    EXPECT_EQ(TAsset::kLoadFailed, failed->GetLoadState());

    RunThrough("marker");
    // The failed asset has no entry here, which shows that it was not loaded again.
    EXPECT_EQ((Names{"cat.png", "marker"}), journal.Get());
}

TEST_F(AssetManagerTest, SubObjectsComeFromTheirContainer)
{
    AddFile("scene.p3d");
    InstallCreator("p3d");
    auto mesh = MakeAsset("mesh");
    std::vector<std::string> asked;
    bool registeredFirst = false;
    TAssetManager::SetContainedAssetLookup(
        [&](const std::shared_ptr<TAsset>& container, const TString& subObject) {
            asked.push_back(subObject.c_str());
            // Asked from inside the lookup, because the request key has to lead to the container
            // before the sub-object is searched.
            registeredFirst = manager->FindAsset("scene.p3d<Mesh>?x") == container;
            return std::static_pointer_cast<TAsset>(mesh);
        });
    // The request is split in two: the creator gets the name and the options without the bracketed
    // part, the lookup gets "<Mesh>" with its brackets and no options.
    EXPECT_EQ(mesh, manager->LoadAsset("scene.p3d<Mesh>?x", false, false));
    EXPECT_EQ(Names{"<Mesh>"}, asked);
    EXPECT_EQ(Names{"scene.p3d?x"}, createdFor);
    EXPECT_TRUE(registeredFirst) << "the container is registered under the request";

    TAssetManager::SetContainedAssetLookup(nullptr);
    EXPECT_EQ(nullptr, manager->LoadAsset("scene<Camera>", false, false)) << "no container type installed";
}

TEST_F(AssetManagerTest, DeviceLossReachesEveryLiveAssetOncePerKey)
{
    auto twice = std::make_shared<DeviceAsset>(journal, "twice");
    auto once = std::make_shared<DeviceAsset>(journal, "once");
    manager->RegisterAsset("a.png?x", twice, true); // three keys
    manager->RegisterAsset("b", once, false);
    {
        // Dies at the end of this block and leaves an entry behind that no longer leads to an
        // asset.
        auto gone = std::make_shared<DeviceAsset>(journal, "gone");
        manager->RegisterAsset("c", gone, false);
    }

    manager->ReleaseDeviceObjects();
    // The calls go out per key and not per asset, so an asset has to cope with repeated release
    // and restore.
    EXPECT_EQ(3, twice->released);
    EXPECT_EQ(1, once->released);
    EXPECT_EQ(0, manager->UnregisterAsset("c")) << "dead entries are pruned";

    manager->RestoreDeviceObjects();
    EXPECT_EQ(3, twice->restored);
    EXPECT_EQ(1, once->restored);
}

// An asset that unregisters its name from its own release, as a texture without a file
// name does when it dies.
TEST_F(AssetManagerTest, AssetsMayUseTheRegistryFromTheirDeviceCalls)
{
    class SelfRemoving : public DeviceAsset {
    public:
        SelfRemoving(Journal& journal, TAssetManager& manager)
            : DeviceAsset(journal, "self"), m_manager(manager)
        {}
        // Removes and adds entries while the manager is passing the release on to its assets, so
        // that pass must not depend on an unchanged registry.
        void ReleaseDeviceObjects() override
        {
            DeviceAsset::ReleaseDeviceObjects();
            m_manager.UnregisterAsset("self");
            // Works only because the test creates the object with make_shared.
            m_manager.RegisterAsset("self again", shared_from_this(), false);
        }

    private:
        TAssetManager& m_manager;
    };
    auto asset = std::make_shared<SelfRemoving>(journal, *manager);
    manager->RegisterAsset("self", asset, false);
    manager->ReleaseDeviceObjects();
    // Exactly one call: the key added during the pass is not visited in the same pass.
    EXPECT_EQ(1, asset->released);
    EXPECT_EQ(nullptr, manager->FindAsset("self"));
    EXPECT_EQ(asset, manager->FindAsset("self again"));
}

TEST_F(AssetManagerTest, LoadsOnTheLoaderThreadUseTheSameRegistry)
{
    AddFile("inner.png");
    AddFile("outer.jpg");
    InstallCreator("png");
    InstallCreator("jpg");
    // Holds the asset after the job ends. Otherwise the load further down would make a new one.
    std::shared_ptr<TAsset> inner;
    auto job = MakeAsset("job");
    job->during = [&] { inner = manager->LoadAsset("inner", false, false); };
    loader->QueueJob(job, false);
    // Runs on the test thread while the job may be loading "inner" on the loader thread.
    std::shared_ptr<TAsset> outer = manager->LoadAsset("outer", false, false);
    // Waits for the job, so that "inner" is set before it is read.
    job->processed.Acquire();
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(inner, manager->LoadAsset("inner", false, false));
    EXPECT_NE(nullptr, outer);
}

// Does without the fixture, whose own manager would already be the current one.
TEST(AssetManager, ThereIsOneManagerAtATime)
{
    EXPECT_EQ(nullptr, GetAssetManager());
    {
        TAssetManager manager;
        EXPECT_EQ(&manager, GetAssetManager());
        EXPECT_EQ(nullptr, manager.GetLoader());
        manager.QueueLoad(std::make_shared<TAsset>(), true); // no loader yet: nothing happens
    }
    EXPECT_EQ(nullptr, GetAssetManager());
}

TEST(AssetManager, LoadWithoutManagerOrOwnerIsLogged)
{
    VeltTest::LogCapture log;
    auto asset = std::make_shared<TAsset>();
    asset->SetLoadState(TAsset::kLoaded);
    // The load cannot start without a manager, and the state falls back from loaded to not loaded.
    asset->Load(false);
    EXPECT_EQ(TAsset::kNotLoaded, asset->GetLoadState());
    // Lives on the stack, so no shared pointer to it can be had for the load.
    TAsset unowned;
    unowned.LoadAndWait();
    EXPECT_EQ((Names{"TAsset::Load: no asset manager for TAsset",
                  "TAsset::Load: TAsset is not owned by a shared pointer"}),
        log.Take());
}

} // namespace
