#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

struct TAnimationSheet;

// Draws the shop's furniture with Cairo for the 800 x 600 shop screen: the staffed grooming
// station, the low plinth of an empty place on the belt's ring and the burrito station under
// "stations/", the four robot stations at work and the clouds shown over a pet while a station
// works (frame sheets with their animation descriptions; the robots' foam stands higher over
// their pet place), the plate under a station's name, the drop-off and pick-up counters under "counter/", the soft shadows
// under "shadows/" and the job timer's filling clock "timer/timer" (frame k of nine filled
// k/8).
// Every picture is drawn about its centre, where the game anchors it; a station stands about
// 100 pixels high so that its timer, 100 pixels above its centre, floats over the pet. All
// shapes are fixed, so every build draws the same pictures. A file that cannot be written is
// reported on stderr and counted. Single-threaded.
class TStationPainter {
public:
    explicit TStationPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kStationWidth = 128;
    static constexpr int kStationHeight = 112;

    enum class TRobot { kWash, kDry, kFinish, kClip };

    struct TCloudPlace {
        int right;
        int rise;
        double scale;
    };

private:
    bool PaintGroomingStation(const char* name);
    // An empty place of the belt's ring, kept low so the stations behind it show.
    bool PaintEmptyPlace(const char* name);
    bool PaintBurritoStation(const char* name);
    bool PaintRobot(const char* name, TRobot robot);
    // The cloud over a working station's pet, drawn at the place's scale about its middle,
    // which stands right and rise pixels from the point it is drawn at (the pet's place).
    bool PaintWorkCloud(const char* name, const TCloudPlace& place);
    bool PaintBubbleCloud(const char* name);
    bool PaintCounter(const char* name, bool pickUp);
    bool PaintShadow(const char* name, int width, int height);
    bool PaintTimer(const char* name);
    // The dark rounded plate a station's name is written on: LED letters in yellow and in
    // brown both stand out on it. The game keeps its ends, each half its height wide, and
    // stretches its middle to the name's length.
    bool PaintLabelPlate(const char* name);
    bool WriteSheet(cairo_t* cairo, const char* name, const TAnimationSheet& sheet);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
