#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

struct TAnimationSheet;

// Draws the shop's groomers with Cairo: for each of the four people ("employees/hero/",
// "employees/mivo/", "employees/mivo_white/", "employees/dornel/") and their second uniform
// (the "type2/" folder below each) the still poses (waiting on the line on a stool, standing
// at a station, carried by the pointer, a hand raised in either place: the groomer in the
// player's hand, ringed in marigold) and the animations
// with their descriptions (idle on the line, idle at a station, washing, and the fast
// fidget of a groomer being scratched, named "station_idl.xml"); and the small pictures over
// their heads under "speech/": the beating heart, the empty heart and the coffee cup (and the
// cup alone, centred, for the host's tutorial as "tutorials/icon_coffee.png"). Every
// groomer picture is kWidth x kHeight with the head near the top so that the hearts and the
// speech bubble sit just above it: the person centred and full-size, except on the line, where
// the sitter is drawn at under half the size in the picture's upper part, narrow enough for
// the line's places a floor tile apart. All shapes are fixed, so every build
// draws the same pictures. A file that cannot be written is reported on stderr and counted.
// Single-threaded.
class TStaffPainter {
public:
    explicit TStaffPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kWidth = 100;
    static constexpr int kHeight = 140;

    enum class THair { kTufty, kPonytail, kBun, kShortWithBeard };

    struct TPerson {
        TRgb skin;
        TRgb hair;
        THair hairStyle;
        TRgb shirt;
        TRgb trousers;
        bool glasses;
        bool badge; // the second uniform carries a star on its chest
    };

    enum class TStance { kStanding, kSitting, kDangling };
    enum class TFace { kSmile, kGrin, kSurprised, kFocused, kOuch };

    // An arm's elbow and hand relative to its shoulder.
    struct TArm {
        double elbowX;
        double elbowY;
        double handX;
        double handY;
    };

    struct TPose {
        TStance stance;
        TArm left;  // the arm on the viewer's left
        TArm right; // the arm on the viewer's right
        TFace face;
        double look = 0;     // eyes and mouth moved sideways, -1 (left) to 1 (right)
        double bob = 0;      // the whole body lowered by this many pixels
        double sway = 0;     // the head moved sideways by this many pixels
        double legSwing = 0; // feet moved sideways (sitting, dangling) or the right foot raised (standing)
        bool blink = false;
        bool suds = false;      // foam on the hands
        bool scratched = false; // scratch marks and a drop of sweat
    };

private:
    bool PaintPerson(const std::string& folder, const TPerson& person);
    bool PaintStill(const std::string& name, const TPerson& person, const TPose& pose);
    bool PaintPicked(const std::string& name, const TPerson& person, const TPose& pose);
    template <typename PoseOfFrame>
    bool PaintAnimation(const std::string& name, const TPerson& person, const TAnimationSheet& sheet,
        PoseOfFrame poseOfFrame);
    bool PaintHeart(const char* sheetName, const char* descriptionName);
    bool PaintHeartOutline(const char* name);
    bool PaintCoffee(const char* name, int shift);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
