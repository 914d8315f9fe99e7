#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the pictures of the newspaper page and of the day's report on it: the page itself
// ("backgrounds/change_play_background.png", 800 x 600: a cream newspaper sheet with its
// masthead, rules and columns of small print, the printed box of the front-page photo, the
// paw backdrop showing round it, and room left free where the screens put their headings,
// story, goals and buttons), the frame round the shop's photo ("photo/border.png", 1050 x 600
// centred where the report draws it, so that it lies on the screen pixel for pixel: a white
// mount with a clear window of kPhotoWidth x kPhotoHeight less its lip, the rest clear), the
// report's paper ("backgrounds/report_paper.png": the same sheet with the two dark fields,
// rounded and ruled inside, that the report writes its goal stamp and its verdict on), the
// light dust and scratches laid over that photo ("photo/zu_dustnscratches.png", the
// photo's size, mostly clear) and the soft round sparkle of the page's particles
// ("misc/particle.png", 32 x 32). All shapes are fixed, so every build draws the same
// pictures. A picture that cannot be written is reported on stderr and counted.
// Single-threaded.
class TNewsPagePainter {
public:
    explicit TNewsPagePainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    // The shop's photo as the report shows it: the 800 x 600 capture at 0.25 across, 0.34 down.
    static constexpr int kPhotoWidth = 200;
    static constexpr int kPhotoHeight = 204;
    // How far the mount reaches out beyond the photo, and over its edge.
    static constexpr int kMountWidth = 16;
    static constexpr int kMountLip = 3;
    static constexpr int kSparkleSize = 32;
    // The report's stamp and verdict, pale grey or gold centred on x = 160, need a dark
    // ground to read on the paper. Each field leaves a bare row of paper to the line above
    // and the line below and stays clear of the sheet's edge and the photo's mount.
    static constexpr int kFieldCentreX = 160;
    static constexpr int kStampFieldCentreY = 257, kStampFieldWidth = 168, kStampFieldHeight = 32;
    static constexpr int kVerdictFieldCentreY = 355, kVerdictFieldWidth = 248, kVerdictFieldHeight = 40;

private:
    bool PaintPage(const char* name);
    bool PaintBorder(const char* name);
    bool PaintReportPaper(const char* name);
    bool PaintDust(const char* name);
    bool PaintSparkle(const char* name);
    bool Write(cairo_t* cairo, const char* name);

    std::string m_folder;
};

} // namespace VgArt
