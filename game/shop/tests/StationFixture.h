#pragma once

// The shop test kit for furniture: a data-object database filled from the test's own
// definition text, a fake conveyor that records where stations are attached, and the sample
// data files of the game's asset folder.

#include "ShopFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/Database.h"
#include "game/shop/stations/Station.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ShopTest {

// Stands in for a conveyor belt: takes every station it is asked to hold, records the tray
// point and, as the belt does, flips the pictures of stations held at points 0 to 3.
class FakeConveyor final : public Station {
public:
    bool AttachStation(const std::shared_ptr<Station>& station, int trayPoint) override
    {
        attached.emplace_back(station->GetName(), trayPoint);
        if (trayPoint < 4) {
            station->GetSprite()->GetSpec().flags |= Velt::TDrawSpec::kFlipHorizontal;
        }
        return true;
    }

    std::vector<std::pair<Velt::TString, int>> attached;
};

class StationFixture : public ShopFixture {
protected:
    // The game object first: its own database would otherwise replace the test's.
    StationFixture()
    {
        Game();
        log.Take();
    }
    ~StationFixture() override { database.reset(); }

    // Serves the text as the only data file of a fresh database and loads it.
    void Define(const std::string& text)
    {
        database.reset();
        AddFile("database/manifest.dat", "test.dat");
        AddFile("database/test.dat", text + "\nend_file\n");
        database = std::make_unique<Database>();
        database->ReadManifest();
        while (database->HasFilesToLoad()) {
            database->LoadFile();
        }
    }

    // The game's own data files, served as they are.
    void DefineFromSampleData(const std::vector<std::string>& files)
    {
        std::string manifest;
        for (const std::string& file : files) {
            std::ifstream in(std::string(VG_GAME_SOURCE_ASSETS) + "/database/" + file);
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_FALSE(text.str().empty()) << file;
            AddFile("database/" + file, text.str());
            manifest += file + "\n";
        }
        database.reset();
        AddFile("database/manifest.dat", manifest);
        database = std::make_unique<Database>();
        database->ReadManifest();
        while (database->HasFilesToLoad()) {
            database->LoadFile();
        }
    }

    std::unique_ptr<Database> database;
};

} // namespace ShopTest
