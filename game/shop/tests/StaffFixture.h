#pragma once

// What the employee tests add to the shop fixture: employee definitions served as the
// database's one data file, pictures that note their draws found by name in the game's
// asset map, and the beating-heart animation.

#include "ShopFixture.h"

#include "game/framework/tests/PixelTexture.h"

#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/app/Database.h"
#include "game/shop/staff/Employee.h"

#include <memory>
#include <string>

namespace ShopTest {

class StaffFixture : public ShopFixture {
protected:
    // The text becomes the data file "employees.dat", the only one of the database.
    void Define(const std::string& objects)
    {
        AddFile("database/manifest.dat", "employees.dat");
        AddFile("database/employees.dat", objects + "\nend_file\n");
        Database& database = Game().GetDatabase();
        database.ReadManifest();
        for (int guard = 0; database.HasFilesToLoad() && guard < 10; ++guard) {
            database.LoadFile();
        }
    }

    // A picture found by that name in the game's asset map; its draws are noted.
    std::shared_ptr<PixelTexture> Picture(const char* name)
    {
        auto picture = std::make_shared<PixelTexture>(8, 8, name);
        Game().GetGameAssets().AddAsset(name, picture, true);
        return picture;
    }

    // The still pose pictures of a picture folder.
    void PosePictures(const std::string& folder)
    {
        for (const char* still : {"at_line.png", "on_mouse.png", "at_station.png", "hand_raised_line.png",
                 "hand_raised_station.png"}) {
            Picture((folder + still).c_str());
        }
    }

    // The heart pop-up's animation, without frames.
    void ProvideHeartAnimation()
    {
        auto heart = std::make_shared<Velt::TAnimatedTexture>("speech/heart");
        heart->SetLoadState(Velt::TAsset::kLoaded);
        Game().GetGameAssets().AddAsset("speech/heart.xml", heart, true);
    }

    std::shared_ptr<Employee> Hire(const char* definition)
    {
        auto employee = std::make_shared<Employee>();
        employee->SetDefinition(definition);
        return employee;
    }
};

} // namespace ShopTest
