#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the shop owner who greets the player on the start menu, under "main_menu/": a friendly
// woman seen from the front from the waist up, waving, her hair in a bun, in a lavender blouse
// and a mint apron ("pella.png", kWidth x kHeight, transparent round her, centred at
// (691, 472) on the screen, so that her lower edge lies below the screen's), and her blink
// ("blink" sheet and description: kBlinkFrames frames of 0.1 s, each kBlinkWidth x
// kBlinkHeight and centred on the middle between her eyes, at (kEyesX, kEyesY) of her
// picture, which is (692, 422) on the screen: the lids half down, shut, half up and open
// again, on a patch of her flat skin colour that hides the eyes beneath). All shapes are
// fixed, so every build draws the same pictures. A file that cannot be written is reported
// on stderr and counted. Single-threaded.
class TPellaPainter {
public:
    explicit TPellaPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kWidth = 300;
    static constexpr int kHeight = 360;
    static constexpr int kEyesX = kWidth / 2 + 1;
    static constexpr int kEyesY = kHeight / 2 - 50;
    static constexpr int kBlinkWidth = 96;
    static constexpr int kBlinkHeight = 40;
    static constexpr int kBlinkFrames = 4;

private:
    bool PaintOwner(const char* name);
    bool PaintBlink(const char* name);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
