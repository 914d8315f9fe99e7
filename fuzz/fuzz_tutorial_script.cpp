// Loads arbitrary bytes as a tutorial file and runs the tutorial player over them for a
// bounded number of ticks, against an owner whose registry has a pause button and named 2D
// and 3D objects: carriage returns, comments, very long lines, unknown commands and
// conditions, names nobody registered, questions without files. Presses and clicks on the
// objects and beside them answer the waits on the way. Once the script's lines are gone the
// shop must not be frozen and no wait may be left.
#include "core/foundation/files/FileLayer.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

const char kFuzzTutorial[] = "tutorials/fuzz.tut";
constexpr int kTicks = 64;

// The points the player's hand goes to in turn: a 2D object, a 3D object, the pause button,
// the dialog's OK button and empty floor.
const int kPoints[][2] = {{300, 300}, {600, 300}, {775, 25}, {400, 400}, {20, 580}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16) {
        return 0;
    }
    Velt::RegisterMemoryFile(kFuzzTutorial, reinterpret_cast<const char*>(data), int(size));
    {
        MouseObjectRegistry owner;
        for (const char* name : {"Pause", "conveyor", "station", "counter"}) {
            auto actor = std::make_shared<GSActor>();
            actor->SetSpriteOffset(Velt::TVec2(300.0f, 300.0f));
            owner.Add(name, 2, actor);
        }
        for (const char* name : {"cat", "cat_2", "emp"}) {
            owner.Add3D(name, 2, std::make_shared<MouseObject3D>());
        }
        TutorialPlayer tutorial;
        tutorial.AttachToWindow(&owner);
        tutorial.SetSpecialTarget(owner.Get("station"));
        tutorial.SetSpecialTarget3D(owner.Get3D("cat"));
        tutorial.Load(kFuzzTutorial);
        for (int tick = 0; tick < kTicks && tutorial.IsRunning(); ++tick) {
            tutorial.Update(0.017f);
            const int* point = kPoints[tick % 5];
            tutorial.OnMouseMove(point[0], point[1]);
            tutorial.OnMouseDown(point[0], point[1]);
            tutorial.OnClick(point[0], point[1]);
            if (tick % 7 == 6) {
                tutorial.ClearStationDoneWait();
                tutorial.ClearCatPickedUpWait();
            }
        }
        if (!tutorial.IsRunning() && (tutorial.IsGameFrozen() || tutorial.IsWaitingForClick())) {
            std::abort();
        }
        // A script may wait for ever on what this owner never does; its end is Stop's.
        if (tutorial.IsRunning()) {
            tutorial.Stop();
        }
        tutorial.Update(0.017f);
        if (tutorial.IsGameFrozen() || tutorial.IsWaiting() || tutorial.IsWaitingForClick()) {
            std::abort();
        }
    }
    Velt::RegisterMemoryFile(kFuzzTutorial, nullptr, 0);
    return 0;
}
