#pragma once

// What the fuzz targets of the shop and the newspaper stand on, made once for the whole run:
// the engine on the recording device over a clock that only the target moves, the labels
// the shop's board, results panel and newspaper look up (the easy difficulty's folder among
// them), the game object, and a data-object database holding the game's own data files
// (stations, staff, floors, goals), read from the source tree's asset folder and served from
// memory, and the pets' models and clips preloaded into the game's asset map. A target
// serves its input as further files and takes them back after the input. Main thread only.

#include "core/foundation/TRand15.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTextureTracker.h"
#include "core/ui/TWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/text/FontCache.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/audio/AssetPreloader.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/PreloadList.h"
#include "game/framework/tests/EngineOnRecordingDevice.h"
#include "testing/platform/SteppedClockPlatformData.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ShopFuzz {

class ShopFuzzEnvironment : public GameTest::EngineOnRecordingDevice {
public:
    static constexpr std::uint32_t kTickMs = 20;

    ShopFuzzEnvironment() : ShopFuzzEnvironment(new SteppedClockPlatformData("shopfuzz")) {}
    ~ShopFuzzEnvironment() override
    {
        database.reset();
        game.reset();
    }

    // The same random sequences and a fresh record for every input, the clock moved on.
    void StartInput()
    {
        clock->GetRandom().Seed(1);
        Velt::TRand15::GetInstance().Seed(1);
        game->GetRecord() = freshRecord;
        game->ClearQueue();
        clock->now += 1000;
    }

    // One 20 ms tick of the window on the clock.
    void Tick(Velt::TWindow& window)
    {
        clock->now += kTickMs;
        window.Animate();
    }

    // The ticks, then one frame.
    void TickThenDraw(Velt::TWindow& window, int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick) {
            Tick(window);
        }
        DrawFrame(window);
    }

    // One frame of the window on the recording device, whose record is then dropped.
    void DrawFrame(Velt::TWindow& window)
    {
        Velt::TRenderer& renderer = *Velt::TRenderer::GetInstance();
        if (renderer.BeginDraw()) {
            window.Draw();
            renderer.EndDraw(false);
        }
        device.ClearRecord();
    }

    // Serves the bytes as the file until EndInput; the caller keeps them alive as long.
    void Serve(const Velt::TString& name, const void* data, std::size_t size)
    {
        Velt::RegisterMemoryFile(name, data, int(size));
        served.push_back(name);
    }

    // Leaves only the screen on the window stack, lets the window script delete the Lua values
    // it holds for deletion at its next entry, and takes back the served files. A dialog that
    // an input's shop opened (the one of a day that cannot start, say) would otherwise stay
    // over every later input, each frame and hit test going through it; and an input that
    // ends with more allocations than releases is run again by libFuzzer under the leak
    // checker, which scans the whole heap.
    void EndInput()
    {
        while (manager->GetModalCount() > 1) {
            manager->PopTopModal();
        }
        manager->ProcessDeferredDestroys();
        manager->GetScript()->ReleasePendingObjects();
        TakeBackFiles();
    }


    // A file of the game's asset folder in the source tree; aborts when it cannot be read.
    static std::string ReadSourceFile(const std::string& name)
    {
        return ReadFile(std::string(VG_FUZZ_GAME_ASSETS) + "/" + name);
    }

    // A whole file; aborts when it cannot be read.
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::abort();
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    SteppedClockPlatformData* clock;
    std::unique_ptr<GameBase> game;
    std::unique_ptr<Database> database;

private:
    explicit ShopFuzzEnvironment(SteppedClockPlatformData* platformData)
        : EngineOnRecordingDevice(platformData), clock(platformData)
    {
        device.SetRecordingLines(false);
        LoadStrings(Labels());
        game = std::make_unique<GameBase>();
        PreloadGameModels();
        freshRecord = game->GetRecord();
        // Made after the game object, so that it is the database the shop reads.
        database = std::make_unique<Database>();
        LoadGameData();
    }

    // What the game's loading screen does before its first screen, for the pets' models and
    // clips of its preload list: each loaded into the game's asset map, from the asset folder
    // the build makes for the game, whose model files stay served. Without them every pet a
    // customer brings would look each clip up under every file type, and miss.
    void PreloadGameModels()
    {
        AssetPreloader preloader(GetGameAssetMap());
        for (const Velt::TString& name : GetPreloadNames()) {
            const int item = name.Find("<");
            if (name.Find(".dae") < 0 || item < 0) {
                continue;
            }
            const Velt::TString file = name.Mid(0, item);
            if (modelFiles.count(file.c_str()) == 0) {
                const std::string& bytes = modelFiles[file.c_str()]
                    = ReadFile(std::string(VG_FUZZ_GAME_PROGRAM_ASSETS) + "/" + file.c_str());
                Velt::RegisterMemoryFile(file, bytes.data(), int(bytes.size()));
            }
            preloader.Add(name);
        }
        while (preloader.LoadNext()) {
        }
    }

    void TakeBackFiles()
    {
        for (const Velt::TString& name : served) {
            Velt::RegisterMemoryFile(name, nullptr, 0);
        }
        served.clear();
    }

    static StringRows Labels()
    {
        StringRows rows = {{"easy_path", "easy/"}, {"cur_cash_title", "CASH"}, {"goal_title", "GOAL"},
            {"level_title", "LEVEL"}, {"cats_served", "SERVED"}, {"hurry_up", "Hurry up!"}, {"closed", "CLOSED"},
            {"normal_goal_achived", "Goal reached!"}, {"bonus_title", "BONUS"},
            {"bonus_goal_achived", "Bonus goal reached!"}, {"news_level", "Day [1]"},
            {"report_norm_goal", "Goal: [1]"}, {"report_exp_goal", "Expert goal: [1]"}, {"goal_complete", "MET"},
            {"store_comp_earned", "Earned: [1]"}, {"total_cash", "Total: [1]"}, {"total_cash1", "Total now: [1]"},
            {"continue", "Continue"}, {"restart", "Restart"}, {"quit", "Quit"}, {"highscores", "Shop"},
            {"ok", "OK"}, {"yes_tut", "Yes"}, {"no_tut", "No"}, {"todays_goal", "Goal:"},
            {"news_normal", "Pass $[1]"}, {"news_expert", "Expert $[1]"}, {"start_level", "Start"},
            {"menu", "Menu"}};
        return rows;
    }

    // The data files the game's database manifest names, served for the whole run.
    void LoadGameData()
    {
        const std::string manifest = ReadSourceFile("database/manifest.dat");
        dataFiles.push_back(manifest);
        Velt::RegisterMemoryFile("database/manifest.dat", dataFiles.back().data(), int(manifest.size()));
        std::istringstream names(manifest);
        for (std::string name; names >> name;) {
            dataFiles.push_back(ReadSourceFile("database/" + name));
            const std::string& text = dataFiles.back();
            Velt::RegisterMemoryFile(("database/" + name).c_str(), text.data(), int(text.size()));
        }
        database->ReadManifest();
        while (database->HasFilesToLoad()) {
            database->LoadFile();
        }
    }

    ProgressRecord freshRecord;
    std::list<std::string> dataFiles;
    std::map<std::string, std::string> modelFiles;
    std::vector<Velt::TString> served;
};

// Made once for the process, by the first input or, under libFuzzer, before it
// (LLVMFuzzerInitialize), so that the leak check of the first input does not take the
// engine's own start for a leak. Its renderer clears the texture tracker and its platform
// data the font tables when they go at exit, so both (statics of their own) are made first
// and therefore destroyed last.
inline ShopFuzzEnvironment& Environment()
{
    static ShopFuzzEnvironment& environment = []() -> ShopFuzzEnvironment& {
        Velt::TTextureTracker::GetInstance();
        Velt::DeleteFontTables();
        static ShopFuzzEnvironment made;
        return made;
    }();
    return environment;
}

} // namespace ShopFuzz

// The script bindings live in userdata on LuaJIT's heap, which LuaJIT maps for itself and
// the leak checker does not scan: the checker that an input with more allocations than
// releases sets off (a texture kept by the game's asset map is enough) would take each
// binding for a leak. They go with the script state at exit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:Velt::LuaThunks::PushFunction\n";
}

// libFuzzer calls this once before the first input.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    ShopFuzz::Environment();
    return 0;
}
