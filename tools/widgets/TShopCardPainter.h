#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the upgrade shop's frames with Cairo under "shopping/": the three card backgrounds
// ("shopping_buy.png" soft blue, "shopping_purchased.png" green, "shopping_unavailable.png"
// grey, kCardWidth x kCardHeight), the banner behind the screen's title
// ("shopping_title.png", centred on (400, 43)), the scroll bar's trough
// ("shopping_scroll.png", centred on (765, 340), its groove running from y 120 to 560) and
// the question-mark tag shown for an upgrade not yet offered ("question.png", a multiple of
// the 71 x 125 picture box). The shop centres a card on its anchor and lays its parts out
// from that centre: the name left-aligned from x -130 on a header band centred on y -75, the
// description from (-140, -50), 175 wide, on the calm body, the upgrade's picture in an
// inset frame centred on (+85, -10) and the buy button or the status text on a calm foot
// centred on (0, +80); the card keeps those areas free of pattern, in tones under which the
// shop's text colours for that state read. All shapes are fixed, so every build draws the
// same pictures. A file that cannot be written is reported on stderr and counted.
// Single-threaded.
class TShopCardPainter {
public:
    explicit TShopCardPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kCardWidth = 360;
    static constexpr int kCardHeight = 230;
    static constexpr int kTitleWidth = 520;
    static constexpr int kTitleHeight = 70;
    static constexpr int kScrollWidth = 40;
    static constexpr int kScrollHeight = 470;
    static constexpr int kQuestionWidth = 142;
    static constexpr int kQuestionHeight = 250;

    // The tones of one card state.
    struct TCardLook {
        TRgb bodyTop;
        TRgb bodyBottom;
        TRgb band;
        TRgb border;
    };

private:
    bool PaintCard(const char* name, const TCardLook& look);
    bool PaintTitle(const char* name);
    bool PaintScroll(const char* name);
    bool PaintQuestion(const char* name);
    bool Write(cairo_t* cairo, const char* name);

    std::string m_folder;
};

} // namespace VgArt
