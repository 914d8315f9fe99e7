#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the start menu's buttons and the player choice dialog's name tags under "buttons/",
// each in its three looks, with room for the label the game writes on them in black: the big
// play button ("play_button_up", "_over", "_down", kPlayWidth x kPlayHeight, its face centred
// where the label sits), the other menu buttons ("main_button_*", kMainWidth x kMainHeight,
// short enough for the menu's 45-pixel rows and narrow enough to stand at (105, 55); its face
// centred 3 pixels above the picture's centre, where the label sits) and the name tags
// ("player_nametag_n" plain, "_h" hovered, "_d" chosen; kTagWidth x kTagHeight, fitting the
// dialog's 40-pixel rows and 250-pixel columns). A pressed button sinks onto its shadow. All
// shapes are fixed, so every build draws the same pictures. A file that cannot be written is
// reported on stderr and counted. Single-threaded.
class TMenuButtonPainter {
public:
    explicit TMenuButtonPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    enum class TLook { kUp, kOver, kDown };

    static constexpr int kPlayWidth = 260;
    static constexpr int kPlayHeight = 80;
    static constexpr int kMainWidth = 200;
    static constexpr int kMainHeight = 42;
    static constexpr int kTagWidth = 220;
    static constexpr int kTagHeight = 36;

private:
    bool PaintPlayButton(const std::string& name, TLook look);
    bool PaintMainButton(const std::string& name, TLook look);
    bool PaintNameTag(const std::string& name, TLook look);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
