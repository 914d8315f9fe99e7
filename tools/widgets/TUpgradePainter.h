#pragma once

#include "tools/common/Palette.h"

#include <map>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace VgArt {

// Draws the upgrade shop's 33 pictures with Cairo, "shopping/up_1.png" to "up_33.png", the
// number being that of the upgrade's name label: the jukebox, the disco ball, the catnip pots,
// the coffee table and its bigger pot, the calmer pets, the quicker staffed stations (the
// station with its service's icon and a stopwatch), the new wallpapers and floors (swatches of
// the room's own pictures), the trained groomers (each in the second uniform with a rosette in
// its colour), the belt controls (a belt with a tortoise, double arrows or a rocket) and the
// robot stations, new or faster. Each picture is kWidth x kHeight, twice the shop's 71 x 125
// picture box so that it scales down by exactly one half, clear round its subject. The
// pictures are put together from the shop's own pictures already drawn into the game's asset
// folder and from the credits pages' cats in the widget folder, so the painter runs after the
// tools that draw them. A picture whose parts are missing or that cannot be written is
// reported on stderr and counted. Single-threaded.
class TUpgradePainter {
public:
    TUpgradePainter(std::string gameFolder, std::string widgetFolder);
    ~TUpgradePainter();
    TUpgradePainter(const TUpgradePainter&) = delete;
    TUpgradePainter& operator=(const TUpgradePainter&) = delete;

    // The number of pictures that failed.
    int PaintAll();

    static constexpr int kWidth = 142;
    static constexpr int kHeight = 250;
    static constexpr int kCount = 33;

private:
    // The robot stations' sheets, whose first frame shows the robot.
    enum class TRobotSpeed { kNew, kFaster };

    bool PaintUpgrade(int number);
    void PaintSubject(cairo_t* cairo, int number);

    // The picture (or the frame of a sheet starting at (left, top) with the size) centred on
    // (x, y) at the scale. Names starting "credits/" come from the widget folder.
    void Place(cairo_t* cairo, const char* name, double x, double y, double scale);
    void PlaceFrame(cairo_t* cairo, const char* name, int left, int top, int width, int height, double x, double y,
        double scale);
    // Fills the current path with the picture at the scale, its point (left, top) on the
    // canvas's (x, y); keeps the path.
    void FillWithPicture(cairo_t* cairo, const char* name, double left, double top, double x, double y, double scale);
    cairo_surface_t* Load(const char* name);

    void Jukebox(cairo_t* cairo);
    void DiscoBall(cairo_t* cairo);
    void FlowerPot(cairo_t* cairo, double x, double y, double scale);
    void CoffeeTable(cairo_t* cairo);
    void BiggerCoffeePot(cairo_t* cairo);
    void CalmPet(cairo_t* cairo, const char* cat, bool second);
    void QuickerStation(cairo_t* cairo, const char* icon);
    void Wallpaper(cairo_t* cairo, const char* wall);
    void Floor(cairo_t* cairo, const char* floor);
    void TrainedGroomer(cairo_t* cairo, const char* still, const TRgb& ribbon);
    void Belt(cairo_t* cairo, int speed);
    void Robot(cairo_t* cairo, const char* sheet, TRobotSpeed speed);

    std::string m_gameFolder;
    std::string m_widgetFolder;
    std::map<std::string, cairo_surface_t*> m_pictures; // read once, released by the destructor
    int m_missing = 0;                                  // pictures of the current upgrade not read
};

} // namespace VgArt
