#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the pictures of the credits pages and the trophy pop-up with Cairo: sitting,
// walking and dancing cats, round badges for the team and the tools, two groomers side by
// side (under "credits/"), and the rounded frame of the trophy pop-up and of the trophy and
// progress screens' buttons, kTrophyFrameSize square, as it rests, hovered and pressed
// ("trophies/trophy_button_up.png", "_hover.png", "_down.png"; a 48-pixel icon sits inside
// it, and the cabinet's frames stand 72 pixels apart). All shapes are fixed, so every build
// draws the same pictures. A picture that cannot be
// written is reported on stderr and counted. Single-threaded.
class TCreditsPainter {
public:
    explicit TCreditsPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kTrophyFrameSize = 66;

private:
    bool PaintCat(const char* name, const TRgb& fur, double lean, bool raisedPaw);
    bool PaintBadge(const char* name, const char* title, const TRgb& colour);
    bool PaintGroomers(const char* name);
    enum class TFrameLook { kUp, kHover, kDown };

    bool PaintTrophyFrame(const char* name, TFrameLook look);
    bool Write(cairo_t* cairo, const char* name);

    std::string m_folder;
};

} // namespace VgArt
