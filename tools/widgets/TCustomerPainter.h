#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the shop's customers with Cairo: nine pet owners of different ages, builds, hair
// and clothes ("customers/customer_1/" to "customers/customer_9/") and the dog catcher in
// his uniform and cap with his net ("customers/dog_catcher/"), each in three poses: seen
// from behind at the counter ("back.png"), walking to the left ("side_l.png") and
// delighted, arms up ("happy.png"). Every picture is kWidth x kHeight with the person's
// feet near its bottom edge and a soft shadow under them; adults stand about 85 pixels
// tall, the child about 68. All shapes are fixed, so every build draws the same pictures.
// A file that cannot be written is reported on stderr and counted. Single-threaded.
class TCustomerPainter {
public:
    explicit TCustomerPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kWidth = 80;
    static constexpr int kHeight = 104;

    enum class THair { kLong, kBob, kBun, kPigtails, kAfroPuff, kSpiky, kShort, kSidePart, kBald, kCap };
    enum class TBuild { kAdult, kTall, kTeen, kElder, kChild };
    enum class TView { kBack, kSide, kHappy };

    struct TCustomer {
        const char* folder;
        TBuild build;
        TRgb skin;
        TRgb hair;
        THair hairStyle;
        TRgb top;
        TRgb bottom;
        bool skirt;
        TRgb shoes;
        TRgb accent; // the tie, scarf or handbag, where there is one
        bool glasses = false;
        bool moustache = false;
        bool beard = false;
        bool tie = false;
        bool scarf = false;
        bool handbag = false;
        bool dogCatcher = false; // badge, belt, stern brows and the net
    };

private:
    bool Paint(const TCustomer& customer, TView view, const char* file);

    std::string m_folder;
};

} // namespace VgArt
