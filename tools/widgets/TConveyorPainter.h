#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the belt conveyor of the shop and the roundabout it feeds, for the sample floor of
// the 800 x 600 shop screen (tile steps (24, 12) and (-24, 12)):
// - "counter/conveyor.png", the belt's frame: a loop of two lanes along the floor's x axis
//   on legs, with its speed console standing behind the head of the loop (the console's
//   display window and button wells lie where the conveyor places its speed label and
//   buttons);
// - "counter/conveyor_anim/conveyor0.png" .. "conveyor4.png", the moving chain of shallow
//   trays laid over the frame's lanes (drawn 20 pixels above the frame's centre); the
//   conveyor plays them backwards, so each lower frame shows the trays a fifth of a tray
//   further along the loop, the front lane running down-right and the back lane up-left;
// - "counter/roundabout.png" and its turntable "counter/round_anim/round0.png" ..
//   "round4.png" (drawn 3 pixels left of and 1 below the roundabout's centre), played
//   forwards, turning anticlockwise on the screen as its trays do;
// - their soft shadows under "shadows/", and the speed buttons "buttons/conv_button_up.png",
//   "conv_button_over.png" and "conv_button_down.png", an arrow pointing left (the faster
//   button shows it mirrored), and "conv_button_off.png", the same greyed and faded, shown
//   by a button at its limit.
// The geometry matches the sample data of the entries "conveyor" and "roundabout": a tray
// point lies on the middle of a lane or of the turntable's rim, a few pixels above the tray
// surface, where a pet's feet go. Every picture is drawn about its centre, where the game
// anchors it. Fixed shapes, so every run
// draws the same files. A file that cannot be written is reported on stderr and counted.
// Single-threaded.
class TConveyorPainter {
public:
    explicit TConveyorPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kBeltFrames = 5;
    static constexpr int kConveyorWidth = 560;
    static constexpr int kConveyorHeight = 800;
    static constexpr int kRoundaboutWidth = 176;
    static constexpr int kRoundaboutHeight = 120;
    static constexpr int kTurntableWidth = 132;
    static constexpr int kTurntableHeight = 68;
    static constexpr int kButtonWidth = 34;
    static constexpr int kButtonHeight = 28;

    enum class TButtonLook { kUp, kOver, kDown, kOff };

private:
    bool PaintConveyor(const char* name);
    bool PaintBelt(const std::string& name, int frame);
    bool PaintBeltShadow(const char* name);
    bool PaintRoundabout(const char* name);
    bool PaintTurntable(const std::string& name, int frame);
    bool PaintRoundaboutShadow(const char* name);
    bool PaintSpeedButton(const char* name, TButtonLook look);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
