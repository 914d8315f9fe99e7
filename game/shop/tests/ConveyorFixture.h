#pragma once

// The shop test kit for conveyors: a twelve-point belt, a four-point roundabout and unmanned
// stations attached to the belt, all from the test's own definitions, with ways to load them
// into the running level's station list, tick them and watch pets ride.
//
// The belt (handle "conveyor") runs clockwise round a 400 x 200 rectangle: points 0 to 4
// along the top, 5 on the right, 6 to 10 along the bottom, 11 on the left. Its corners are
// the points 0, 4, 6 and 10, which trays hop over, so trays stop at 1, 2, 3, 5, 7, 8, 9 and
// 11. The roundabout (handle "roundabout") is attached at belt point 11; "washer" (wash) and
// "dryer" (dry) are unmanned stations attached at belt points 2 and 8 on play level 0.

#include "JobFixture.h"

#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/mode/LevelWordReader.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ShopTest {

struct BeltPoint {
    float x;
    float y;
};

inline const std::vector<BeltPoint>& BeltPoints()
{
    static const std::vector<BeltPoint> points = {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {400, 100},
        {400, 200}, {300, 200}, {200, 200}, {100, 200}, {0, 200}, {0, 100}};
    return points;
}

// The definition of a conveyor named name with the handle and the points; extra keys go
// before the end of the entry.
inline std::string ConveyorDefinition(const std::string& name, const std::string& handle,
    const std::vector<BeltPoint>& points, const std::string& extra = "")
{
    std::ostringstream text;
    text << "New_DataObject " << name << " string handle " << handle << " int NumTrayPathPoints "
         << points.size();
    for (std::size_t n = 0; n < points.size(); ++n) {
        text << " TVec2 TPP_" << n << "_pos " << points[n].x << " " << points[n].y;
        text << " TPoint TPP_" << n << "_tile " << n % 4 << " " << n % 8;
        text << " TVec2 TPP_" << n << "_offset " << points[n].x + 5 << " " << points[n].y - 40;
    }
    text << " " << extra << " end_object\n";
    return text.str();
}

inline std::string ConveyorDefinitions()
{
    const std::string noOtherLevel = "_0_0_0_0_0_0_0_0_0_0_0";
    return std::string(kJobDefinitions) + ConveyorDefinition("belt", "conveyor", BeltPoints())
        + ConveyorDefinition("rb", "roundabout", {{600, 100}, {650, 150}, {600, 200}, {550, 150}},
            "string Attatch_To_Conveyor conveyor_0" + noOtherLevel)
        + "New_DataObject washer string handle wash_1 bool Need_Emp false int StationJob 1 "
          "string Attatch_To_Conveyor conveyor_4"
        + noOtherLevel + " end_object\n"
        + "New_DataObject dryer string handle dry_1 bool Need_Emp false int StationJob 2 "
          "string Attatch_To_Conveyor conveyor_128"
        + noOtherLevel + " end_object\n";
}

class ConveyorFixture : public JobFixture {
protected:
    explicit ConveyorFixture(const std::string& extraDefinitions = "")
        : JobFixture(ConveyorDefinitions() + extraDefinitions)
    {
        SetPlayLevel(0);
        // Hit tests by alpha and outlines read textures back in the device's formats.
        EXPECT_TRUE(Velt::TDxTextureData::ChooseTextureFormats(device));
        for (const char* state : {"up", "over", "down", "off"}) {
            Picture((std::string("buttons/conv_button_") + state + ".png").c_str(), 20);
        }
    }

    // A transparent picture found by that name in the game's asset map.
    std::shared_ptr<PixelTexture> Picture(const char* name, int side = 8)
    {
        auto picture = std::make_shared<PixelTexture>(side, side, name);
        Game().GetGameAssets().AddAsset(name, picture, true);
        return picture;
    }

    // The conveyor of the definition as the player first sees it: drawn once, which puts
    // the speed buttons' pictures on their sprites.
    static std::shared_ptr<Conveyor> MakeShownConveyor(const char* definition)
    {
        const std::shared_ptr<Conveyor> conveyor = MakeConveyor(definition);
        DrawOnce(*conveyor);
        return conveyor;
    }

    static void DrawOnce(Conveyor& conveyor)
    {
        Velt::TRenderer& renderer = *Velt::TRenderer::GetInstance();
        EXPECT_TRUE(renderer.BeginDraw());
        EXPECT_TRUE(renderer.Begin2d());
        conveyor.Draw(IdentitySpec());
        renderer.End2d();
        renderer.EndDraw(false);
    }

    // The middle of a speed button where the conveyor's mouse handlers see it.
    static Velt::TVec2 ButtonMiddle(const Conveyor& conveyor, const SpriteButton& button)
    {
        Velt::TDrawSpec frame = IdentitySpec();
        frame.transform = conveyor.GetSprite()->GetSpec().transform;
        Velt::TRect bounds;
        button.GetSprite()->GetBounds(bounds, frame, -1);
        return Velt::TVec2(
            float(bounds.left + bounds.right) / 2.0f, float(bounds.top + bounds.bottom) / 2.0f);
    }

    // A click on the button: press and release.
    static void Click(Conveyor& conveyor, const SpriteButton& button)
    {
        conveyor.OnMouseDown(ButtonMiddle(conveyor, button));
        conveyor.OnMouseUp();
    }

    // Reads the words as the running level's "Station_Manager" section (after its keyword).
    void LoadStations(const std::string& section)
    {
        WordList words = Words(section);
        LevelWordReader reader(words, "test.lvl");
        mode->GetStations().LoadFromLevel(reader);
    }

    std::shared_ptr<Conveyor> FindConveyor(const char* handle)
    {
        return CastToConveyor(mode->GetStations().FindStation(handle).get());
    }

    static std::shared_ptr<Conveyor> MakeConveyor(const char* definition)
    {
        auto conveyor = std::make_shared<Conveyor>();
        conveyor->SetDefinition(definition);
        return conveyor;
    }

    // The game's tick for the stations: every station of the level, at 1/50 s.
    void TickStations(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            mode->GetStations().UpdateAll(kTick);
        }
    }

    static void Tick(Conveyor& conveyor, int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            conveyor.Update(kTick);
        }
    }

    // The position of a belt point on the screen.
    static Velt::TVec2 BeltPoint(int point)
    {
        return Velt::TVec2(BeltPoints()[std::size_t(point)].x, BeltPoints()[std::size_t(point)].y);
    }

    // The index of the tray that carries the pet; -1 when none does.
    static int TrayOf(const Conveyor& conveyor, const std::shared_ptr<Cat>& pet)
    {
        for (std::size_t k = 0; k < conveyor.GetTrays().size(); ++k) {
            if (conveyor.GetTrays()[k].GetPet() == pet) {
                return int(k);
            }
        }
        return -1;
    }

    // The name of the pet's place; "-" for none.
    static std::string PlaceName(const Cat& pet)
    {
        const std::shared_ptr<GSActor> place = pet.GetPlace();
        return place != nullptr ? place->GetName().c_str() : "-";
    }

    static constexpr float kTick = 0.02f;
};

} // namespace ShopTest
