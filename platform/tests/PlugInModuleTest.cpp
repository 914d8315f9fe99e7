/*
 * Exercises plug-in loading from the module's file name to the handler's answers and back to
 * unloading. The fixture enters the program's folder and registers the asset folder, so modules
 * can be loaded by registered name. The tests then call through the wrapper or the game state and
 * ask the dynamic loader, by full path, whether the module is still in the process. Valid modules
 * copied to a user folder show that a module's place decides, not its content.
 */
#include "core/foundation/PlugInModules.h"
#include "core/foundation/TDllGameState.h"
#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "platform/TPlatformData.h"
#include "testing/ScopedWorkingFolder.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

using namespace Velt;
using namespace VeltTest;

namespace {

// Planted modules lie outside the program's folder, which holds the test area.
constexpr TempFolder::Place kAwayFromTheProgram = TempFolder::Place::kShortSystemPath;

// The test modules are built into the asset folder beside the test program, where the
// engine takes plug-ins from; the tests run with the program's folder as working folder,
// as an installed game does.
class PlugInModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        programFolder = GetProgramFolder().c_str();
        // Must come before the registration below, since "assets" is a relative path and is looked
        // up from the working folder.
        m_workingFolder = std::make_unique<ScopedWorkingFolder>(programFolder);
        RegisterFolderFiles("assets", "");
    }

    void TearDown() override
    {
        // The game state goes first because it can hold loaded modules; the working folder is put
        // back last, after the clean-up that ran inside it.
        DestroyGameState();
        ClearFileRegistry();
        ClearSettings();
        m_workingFolder.reset();
    }

    // Relies on programFolder ending in "/", as no separator is added here.
    std::string ModulePath(const char* name) const { return programFolder + "assets/" + name; }

    static bool IsLoaded(const std::string& path)
    {
        // RTLD_NOLOAD gives a handle just for a module that is already in the process, so the
        // question itself does not load it.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle == nullptr) {
            return false;
        }
        // The successful dlopen above added a reference. Without this release the check would keep
        // the module loaded and later checks for unloading would fail.
        dlclose(handle);
        return true;
    }

    std::string programFolder;

private:
    std::unique_ptr<ScopedWorkingFolder> m_workingFolder;
};

TEST_F(PlugInModuleTest, AModuleOfTheAssetFolderAnswersThroughItsWrapper)
{
    auto module = std::make_unique<TDllGameState>();
    ASSERT_TRUE(module->Load("testhandler.vgmod"));
    EXPECT_TRUE(IsLoaded(ModulePath("testhandler.vgmod")));
    EXPECT_TRUE(module->OnSetState("plugin", "1"));
    EXPECT_FALSE(module->OnSetState("other", "1"));
    EXPECT_STREQ("filtered by module", module->FilterState("plugin-filter", "x"));
    EXPECT_STREQ("x", module->FilterState("other", "x"));
    EXPECT_FALSE(module->QueryRestartMode());
    // The handler answers true for the key "plugin" alone, so the result here would be false; the
    // effect shows in the query that follows.
    module->OnSetState("restart", "1");
    EXPECT_TRUE(module->QueryRestartMode());
    EXPECT_FALSE(module->QueryJumpToMenu());
    EXPECT_FALSE(module->QueryMuteGame());
    EXPECT_FALSE(module->QueryFourth());

    // The handler lives in the module, so it gets the flag's address as "%p" text, reads it back
    // with sscanf and sets the bool in its destructor. The flag has to outlive the module object.
    bool destroyed = false;
    char address[32];
    std::snprintf(address, sizeof(address), "%p", static_cast<void*>(&destroyed));
    module->OnSetState("destroyflag", address);
    // Shutdown marks the wrapper but leaves the handler alive; the handler goes with the wrapper
    // at reset, and the module is unloaded after it.
    module->Shutdown();
    EXPECT_TRUE(module->shutDown);
    EXPECT_FALSE(destroyed);
    module.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(IsLoaded(ModulePath("testhandler.vgmod")));
}

TEST_F(PlugInModuleTest, BrokenModulesAreRefusedAndUnloaded)
{
    // The first module has no "DestroyHandler", the second returns null from "CreateHandler".
    // After either refusal the wrapper must still answer calls with neutral values: false, or the
    // state value unchanged.
    for (const char* name : {"createonly.vgmod", "nullhandler.vgmod"}) {
        auto module = std::make_unique<TDllGameState>();
        EXPECT_FALSE(module->Load(name)) << name;
        EXPECT_FALSE(module->OnSetState("plugin", "1"));
        EXPECT_STREQ("v", module->FilterState("plugin-filter", "v"));
        EXPECT_FALSE(module->QueryRestartMode());
        module.reset();
        EXPECT_FALSE(IsLoaded(ModulePath(name))) << name;
    }
    TDllGameState missing;
    EXPECT_FALSE(missing.Load("missing.vgmod"));
}

TEST_F(PlugInModuleTest, CodeIsOnlyTakenFromTheProgramsAssetFolder)
{
    TempFolder user(kAwayFromTheProgram);
    std::string planted = user.Path() + "/planted.vgmod";
    // The copies are working modules, so a refusal comes from where they lie and not from a load
    // error.
    std::filesystem::copy_file(ModulePath("testhandler.vgmod"), planted);
    std::filesystem::copy_file(ModulePath("testhandler.vgmod"), user.Path() + "/module.so");
    RegisterFolderFiles(user.Path().c_str(), "user:");

    // These cover a user-folder module under two file endings, direct paths behind "::" to the
    // user folder and to the program folder outside "assets", and a wrong ending on a known name.
    const std::string refused[] = {
        "user:planted.vgmod",
        "user:module.so",
        "::" + planted,
        "::" + programFolder + "vgHarness.so",
        "testhandler.vgmod.txt",
    };
    for (const std::string& name : refused) {
        TDllGameState module;
        EXPECT_FALSE(module.Load(name.c_str())) << name;
    }
    EXPECT_FALSE(IsLoaded(planted));

    // The asset folder reached through the working folder is still the program's own.
    TDllGameState throughWorkingFolder;
    EXPECT_TRUE(throughWorkingFolder.Load("::assets/testhandler.vgmod"));
}

TEST_F(PlugInModuleTest, StartUpWalkRegistersOnlyTheAssetFolderModules)
{
    TempFolder user(kAwayFromTheProgram);
    std::filesystem::copy_file(ModulePath("testhandler.vgmod"), user.Path() + "/planted.vgmod");
    RegisterFolderFiles(user.Path().c_str(), "user:");

    TPlatform platform(new TPlatformData("game", 0, true));
    // The facade's start-up rebuilt the registry from the working folder; the user
    // folder of this test is added again.
    RegisterFolderFiles(user.Path().c_str(), "user:");

    // testhandler.vgmod only: vistrel.vgmod is the setting's business, createonly and
    // nullhandler do not load, planted.vgmod is a user file.
    EXPECT_EQ(1, LoadPlugInModules());
    TGameState* state = TGameState::Instance();
    ASSERT_NE(nullptr, state);
    // "plugin-filter" is not set here, so the text read back can come from nowhere but the
    // module's filter.
    state->SetState("plugin", "x");
    EXPECT_EQ("filtered by module", GetState("plugin-filter"));
    EXPECT_FALSE(QueryRestartMode());
    state->SetState("restart", "1");
    EXPECT_TRUE(QueryRestartMode());
    // Done here and not left to TearDown, so that the unloading can be checked inside the test.
    DestroyGameState();
    EXPECT_FALSE(IsLoaded(ModulePath("testhandler.vgmod")));
}

TEST(TestHarnessHook, TheHarnessBesideTheProgramMayReplaceTheCommandLine)
{
    // The hook gets the address of this pointer and redirects it to other text; the characters of
    // the literal stay as they are.
    const char* commandLine = "game -x";
    EXPECT_TRUE(CallTestHarnessHook(&commandLine));
    EXPECT_STREQ("--multiple -harness", commandLine);
}

} // namespace
