/*
 * Checks how a collation module is found, loaded and used by TString comparisons. The loading
 * tests pass a folder and look at what the returned handler answers; those on the CollateFolder
 * fixture first copy differently built modules into a scratch folder or its assets subfolder, to
 * see which one is picked. The last test installs a handler for the string class as a whole, so it
 * has to uninstall it again before the handler dies.
 */
#include "core/foundation/TDllCollateHandler.h"
#include "core/foundation/TString.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using namespace Velt;

namespace fs = std::filesystem;

namespace {

const char* const kModuleFolder = VG_TEST_COLLATE_FOLDER; // holds the test module (reverse byte order)

// Reduces a result to -1, 0 or 1, so that only its direction is compared: 5 gives 1 - 0 = 1 and -5
// gives 0 - 1 = -1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// A scratch folder of this test's own, removed afterwards.
class CollateFolder : public ::testing::Test {
protected:
    // Makes assets as well as the folder above it, both without a module, so each test decides
    // what can be found.
    void SetUp() override { fs::create_directories(m_folder / "assets"); }

    void CopyModuleTo(const fs::path& target, const char* from = kModuleFolder)
    {
        fs::copy_file(fs::path(from) / "vglocale.dll", target, fs::copy_options::overwrite_existing);
    }

    const VeltTest::TempFolder m_temp;
    // Initialised from m_temp, so it must stay declared after it.
    const fs::path m_folder = m_temp.Path();
};

} // namespace

TEST(Collate, NoModuleBesideTheProgramMeansNone)
{
    EXPECT_EQ(nullptr, LoadCollateHandler());
    EXPECT_LT(TString("a").Compare("b"), 0); // plain byte order
}

TEST(Collate, RelativeFoldersAreRefused)
{
    EXPECT_EQ(nullptr, LoadCollateHandlerFromFolder("collate_module"));
    EXPECT_EQ(nullptr, LoadCollateHandlerFromFolder(""));
    EXPECT_EQ(nullptr, LoadCollateHandlerFromFolder(nullptr));
}

TEST(Collate, ModuleInTheFolderIsLoadedAndCalled)
{
    const std::unique_ptr<TDllCollateHandler> handler = LoadCollateHandlerFromFolder(kModuleFolder);
    ASSERT_NE(nullptr, handler);
    EXPECT_GT(handler->Collate("a", "b"), 0);
    EXPECT_LT(handler->Collate("b", "a"), 0);
    EXPECT_EQ(0, handler->Collate("same", "same"));
    EXPECT_GT(handler->Collate(nullptr, "a"), 0); // a null text reads as empty (and the order is reversed)
}

TEST_F(CollateFolder, AssetsFolderIsTheFallback)
{
    // Finding nothing first shows that the handler loaded below can only come from the copy in
    // assets.
    EXPECT_EQ(nullptr, LoadCollateHandlerFromFolder(m_folder.c_str()));
    CopyModuleTo(m_folder / "assets" / "vglocale.dll");
    const std::unique_ptr<TDllCollateHandler> handler = LoadCollateHandlerFromFolder(m_folder.c_str());
    ASSERT_NE(nullptr, handler);
    EXPECT_GT(handler->Collate("a", "b"), 0);
}

TEST_F(CollateFolder, TheProgramFolderWinsOverTheAssetsFolder)
{
    CopyModuleTo(m_folder / "assets" / "vglocale.dll");
    CopyModuleTo(m_folder / "vglocale.dll", VG_TEST_COLLATE_CONSTANT_FOLDER);
    const std::unique_ptr<TDllCollateHandler> handler = LoadCollateHandlerFromFolder(m_folder.c_str());
    ASSERT_NE(nullptr, handler);
    // The reverse-order module also answers above zero for this pair, so a check of the sign could
    // not tell which module was loaded.
    EXPECT_EQ(7, handler->Collate("a", "b"));
}

TEST_F(CollateFolder, ModuleWithoutTheExportIsDroppedAndTheFallbackTried)
{
    CopyModuleTo(m_folder / "vglocale.dll", VG_TEST_COLLATE_NO_EXPORT_FOLDER);
    // With assets still empty, the module lacking the export must not yield a handler.
    EXPECT_EQ(nullptr, LoadCollateHandlerFromFolder(m_folder.c_str()));
    CopyModuleTo(m_folder / "assets" / "vglocale.dll");
    const std::unique_ptr<TDllCollateHandler> handler = LoadCollateHandlerFromFolder(m_folder.c_str());
    ASSERT_NE(nullptr, handler);
    EXPECT_GT(handler->Collate("a", "b"), 0);
}

TEST(Collate, MovingAHandlerHandsTheModuleOver)
{
    std::unique_ptr<TDllCollateHandler> first = LoadCollateHandlerFromFolder(kModuleFolder);
    ASSERT_NE(nullptr, first);
    // The unique_ptr still owns the moved-from handler, so the reset below runs its destructor
    // while second is in use.
    TDllCollateHandler second(std::move(*first));
    first.reset(); // must not close the module the second one now holds
    EXPECT_GT(second.Collate("a", "b"), 0);
}

TEST_F(CollateFolder, BrokenModuleIsRefusedAndTheFallbackStillTried)
{
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load.
    std::ofstream(m_folder / "vglocale.dll") << "not a shared object";
    EXPECT_EQ(nullptr, LoadCollateHandlerFromFolder(m_folder.c_str()));
    CopyModuleTo(m_folder / "assets" / "vglocale.dll");
    EXPECT_NE(nullptr, LoadCollateHandlerFromFolder(m_folder.c_str()));
}

TEST(Collate, ComparisonsFollowTheModuleInBothForms)
{
    const std::unique_ptr<TDllCollateHandler> handler = LoadCollateHandlerFromFolder(kModuleFolder);
    ASSERT_NE(nullptr, handler);
    // Only a raw pointer is passed; the unique_ptr remains the owner.
    InstallCollateHandler(handler.get());

    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Reverse byte order, for the case-sensitive and the case-insensitive form alike.
    const Case cases[] = {{"a", "b", 1}, {"b", "a", -1}, {"A", "a", 1}, {"abc", "abc", 0}, {"ab", "abc", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.sign, Sign(TString(c.a).Compare(c.b))) << c.a << " vs " << c.b;
        EXPECT_EQ(c.sign, Sign(TString(c.a).Compare(c.b, TStringSearchFlags::kNoCase)))
            << c.a << " vs " << c.b;
    }
    // Empty texts stay below everything whatever the module says.
    EXPECT_LT(TString().Compare("a"), 0);
    EXPECT_EQ(0, TString("").Compare(TString()));

    // The map sorts its keys while the handler is installed: c, b, a, then B, whose byte value is
    // the lowest. It must not be searched after the handler is removed, because its order would no
    // longer match the comparison.
    std::map<TString, int> ordered = {{"a", 1}, {"c", 3}, {"b", 2}, {"B", 0}};
    std::string keys;
    for (const auto& entry : ordered) {
        keys += entry.first.c_str();
    }
    EXPECT_EQ("cbaB", keys);

    // Restores the built-in order for later tests and drops the pointer before handler is
    // destroyed. "A" and "a" are then equal without case, where the module gave 1.
    InstallCollateHandler(nullptr);
    EXPECT_LT(TString("a").Compare("b"), 0);
    EXPECT_EQ(0, TString("A").Compare("a", TStringSearchFlags::kNoCase));
}
