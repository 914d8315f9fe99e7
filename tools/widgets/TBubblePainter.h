#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws a pet's want bubble with Cairo into a folder, under "speech/": the bubble's back
// ("bubble_back.png", a kBubbleWidth x kBubbleHeight picture of a cream balloon 40 pixels
// across with its tail pointing down to the pet, and "pink_speech_bubble.png", the same in
// pink) and the kIconWidth x kIconHeight icons shown in it: the grooming services
// ("fluff.png" shampoo, "wash.png", "dry.png", "clipping.png", "nails.png" brushing,
// "finishing.png", "burrito.png"), "depository.png" (all done: take me to the pick-up
// counter), "attitude.png" (cross), "smelly.png" and "teeth.png" (the runners). The game draws
// the bubble and its icon centred on one point above the pet; the balloon and the icon stand
// kBalloonShift pixels right of their pictures' middles, so that a pet's bubble rises beside
// the pet straight above it (on the belt's far run, or the counter's back row) and leaves most
// of that pet in view, its tail pointing back down to its own pet. Rounded shapes in the
// shared palette with dark outlines on a transparent ground. The same pictures on every run;
// a file already holding its picture is not written again. A file that cannot be written is
// reported on stderr and counted. The icons the host's tutorial shows beside its speech
// ("wash", "dry" and "depository") are also drawn on their own, in the middle of a
// kHostIconSize square, as "tutorials/icon_<name>.png", and so is a pet's heart
// ("tutorials/icon_heart.png", of the same size), which no bubble shows: the tutorial
// centres its pictures in their places. Single-threaded.
class TBubblePainter {
public:
    static constexpr int kBalloonShift = 16;
    static constexpr int kBubbleWidth = 64 + 2 * kBalloonShift;
    static constexpr int kBubbleHeight = 64;
    static constexpr int kIconWidth = 40 + 2 * kBalloonShift;
    static constexpr int kIconHeight = 40;
    static constexpr int kHostIconSize = 40;

    explicit TBubblePainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

private:
    using TIconDrawing = void (*)(cairo_t*);

    bool PaintBubble(const char* name, bool pink);
    bool PaintIcon(const char* name, TIconDrawing drawing);
    // The icon alone, centred in a kHostIconSize square, as "tutorials/icon_<name>.png".
    bool PaintHostIcon(const char* name, TIconDrawing drawing);

    std::string m_folder;
};

} // namespace VgArt
