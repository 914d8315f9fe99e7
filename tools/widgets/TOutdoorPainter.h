#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

struct TAnimationSheet;

// Draws what the shop window shows (see RoomGeometry.h) with Cairo: for each of the story's
// four seasons (spring, summer, autumn, winter: "seasons/season1.png" to "season4.png") the
// outside scene (sky, houses, the street the cars drive along and the pavement the pets walk
// on) and its front layer "seasons/seasonN_front.png" (bushes and lamp posts between the
// street and the pavement, clear elsewhere), both of the outside picture's size and placed
// where the game centres them; the seasons share the street and change the sky, the greens,
// the blossom and what falls from the sky; the six cars "cars/car_1" to "car_6" driving right
// with turning wheels, and the dog, the skunk and the rabbit walking left under
// "cats/misc/" (frame sheets with their animation descriptions). A car's picture has its
// wheels on its bottom edge, where the game anchors it. All shapes are fixed, so every build
// draws the same pictures. A file that cannot be written is reported on stderr and counted.
// Single-threaded.
class TOutdoorPainter {
public:
    explicit TOutdoorPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kCarWidth = 104;
    static constexpr int kCarHeight = 56;
    static constexpr int kWalkerWidth = 72;
    static constexpr int kWalkerHeight = 56;

    enum class TBody { kSedan, kVan, kBubble, kPickup, kTaxi, kBus };
    enum class TAnimal { kDog, kSkunk, kRabbit };
    enum class TSeason { kSpring, kSummer, kAutumn, kWinter };

private:
    bool PaintOutside(const std::string& name, TSeason season);
    bool PaintOutsideFront(const std::string& name, TSeason season);
    bool PaintCar(const std::string& name, TBody body, const TRgb& colour);
    bool PaintWalker(const char* name, TAnimal animal);
    bool WriteSheet(cairo_t* cairo, const std::string& name, const TAnimationSheet& sheet);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
