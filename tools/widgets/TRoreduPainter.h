#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the tutorial's host with Cairo under "roredu/": a friendly, round-faced shop owner
// seen from the front, his head and shoulders rising from the bottom edge of the picture,
// centred, in its lower part (the upper part stays clear), in layers that the game lays exactly over one
// another on one quad: the head with eyes, nose, hair, ears and shoulders ("roredu_base.png"), the round
// glasses
// ("roredu_glasses.png"), his left and right eyebrow as the viewer sees them
// ("roredu_brow1.png", "roredu_brow2.png") and five mouths: closed, two talking shapes, a
// grin and a smile ("roredu_mouth_*.png"). Every layer is kSize x kSize and transparent
// outside its drawing, and every layer but the head lies on the head. All shapes are fixed,
// so every build draws the same pictures. A file that cannot be written is reported on
// stderr and counted. Single-threaded.
class TRoreduPainter {
public:
    explicit TRoreduPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kSize = 512;

private:
    bool Write(cairo_t* cairo, const char* layer);

    std::string m_folder;
};

} // namespace VgArt
