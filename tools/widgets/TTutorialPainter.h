#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the tutorial overlay's pictures with Cairo, each about its centre where the tutorial
// player places it: the speech panel "tutorials/tut_speech.png" (centred on the host's text,
// its tail reaching toward the host's mouth at the bottom right; the game mirrors it for the
// other placements), the large panel "tutorials/tut_speech_large.png" (room for a question
// and the yes and no buttons 65 pixels below its centre), and the pointing arrow
// "tutorials/tut_arrow" (a frame sheet with its animation description: the arrow points down
// and to the left, at a target 75 pixels left of and below its centre, and bobs until its tip
// touches it).
// All shapes are fixed, so every build draws the same pictures. A file that cannot be
// written is reported on stderr and counted. Single-threaded.
class TTutorialPainter {
public:
    explicit TTutorialPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kSpeechWidth = 480;
    static constexpr int kSpeechHeight = 190;
    static constexpr int kLargeWidth = 520;
    static constexpr int kLargeHeight = 300;
    static constexpr int kArrowFrameSize = 200;
    static constexpr int kArrowFrames = 8;
    // The target stands this far left of and below the arrow frame's centre.
    static constexpr int kTargetOffset = 75;

private:
    bool PaintPanel(const char* name, int width, int height);
    bool PaintArrow(const char* name);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
