#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the comic page viewer's pictures with Cairo: the page backdrop
// ("backgrounds/background2.png", the 800 x 600 screen: paper with soft panel frames and
// plain panels that leave room for the speech bubbles, its foot clear for the two arrow
// buttons at (50, 575) and (750, 575)); the arrow button in three looks
// ("buttons/arrowleft_up.png", "_over.png" lighter, "_down.png" pressed; kArrowWidth x
// kArrowHeight, pointing left, its body calm for the label; the viewer mirrors it for
// "next"); and the speech bubble ("story/bubble.png" and the wider "story/bubble_wide.png",
// white with a soft outline and no tail, filling their pictures so that the viewer can
// stretch them round a text) with its tail ("story/pointer.png", kPointerSize square, in the
// same white and outline, reaching down and left from the picture's centre, which sits on the
// bubble's edge; the part past the centre lies under the bubble). All shapes are fixed, so
// every build draws the same pictures. A file that cannot be written is reported on stderr
// and counted. Single-threaded.
class TComicViewerPainter {
public:
    explicit TComicViewerPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kPageWidth = 800;
    static constexpr int kPageHeight = 600;
    static constexpr int kArrowWidth = 80;
    static constexpr int kArrowHeight = 50;
    static constexpr int kBubbleWidth = 128;
    static constexpr int kWideBubbleWidth = 256;
    static constexpr int kBubbleHeight = 96;
    static constexpr int kPointerSize = 48;

    enum class TArrowLook { kUp, kOver, kDown };

private:
    bool PaintPage(const char* name);
    bool PaintArrow(const char* name, TArrowLook look);
    bool PaintBubble(const char* name, int width);
    bool PaintPointer(const char* name);
    bool Write(cairo_t* cairo, const char* name);

    std::string m_folder;
};

} // namespace VgArt
