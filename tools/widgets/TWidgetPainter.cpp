#include "tools/widgets/TWidgetPainter.h"

#include "tools/widgets/AnimationSheet.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace VgArt {

namespace {

// The push button's deep blue face: the screens write light labels on it (most of them the
// pale blue with a blue outline), and they need a dark face to be read.
const TRgb kButtonFace{0.12, 0.30, 0.50};
const int kButtonWidth = 160;
// Low enough that a button placed 30 below a large title (the minigame menu's play button
// under the game's name) leaves the title's letters clear.
const int kButtonHeight = 36;
// The buttons in the top-right corner (the minigames' pause and skip, the newspaper's and
// the level screen's menu, the upgrade shop's done): narrow enough to end inside the screen
// there, and low enough that a kitten or a cat placed in that corner of a game's field shows
// beside them.
const int kCornerButtonWidth = 76;
const int kCornerButtonHeight = 30;
const int kCheckSize = 32;
const int kRailWidth = 16;
const int kRailCapLength = 12;
const int kRailMiddleLength = 8;
const int kKnobSize = 28;

void FillGradient(
    cairo_t* cairo, double x0, double y0, double x1, double y1, const TRgb& from, const TRgb& to)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(gradient, 0.0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1.0, to.r, to.g, to.b);
    cairo_set_source(cairo, gradient);
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(gradient);
}

void Outline(cairo_t* cairo, double width)
{
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, width);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cairo);
}

// A white sheen over the upper part of the shape that is the current path; the path stays.
void Sheen(cairo_t* cairo, double x, double y, double width, double height, double alpha)
{
    cairo_path_t* shape = cairo_copy_path(cairo);
    cairo_save(cairo);
    cairo_clip_preserve(cairo);
    // Only the band is washed: the gradient pads its first colour above the band.
    cairo_new_path(cairo);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y, 0, y + height);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cairo, gradient);
    cairo_rectangle(cairo, x, y, width, height);
    cairo_fill(cairo);
    cairo_pattern_destroy(gradient);
    cairo_restore(cairo);
    // The shape stays the current path, for the outline.
    cairo_new_path(cairo);
    cairo_append_path(cairo, shape);
    cairo_path_destroy(shape);
}

// A surface of the size, drawn by the painter and written as PNG.
template <typename Paint>
bool WritePicture(const std::string& path, int width, int height, Paint paint)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_BEST);
    paint(cairo);
    cairo_destroy(cairo);
    return WriteSurfacePng(surface, path);
}

// The animated dialogs' panel: the yes/no buttons sit 102 pixels below its centre. Its header
// band ends 82 pixels above the centre, so that the titles written on it lie wholly on the
// band and the texts under them on the cream card, at least 3 pixels from its edge: the
// script dialogs' 30-pixel titles centred 117 above the centre and their texts from 79 above,
// and a minigame's result title hanging from 105 above.
const TWidgetPainter::TPanelSize kDialog{440, 310, 69};
// The same card for the tutorial's dialog box, whose title is centred 95 above the centre and
// whose text starts 78 above: the titles' descenders ("Shop tips", "Catnip!") reach 83 above
// and the longest texts' letters begin 78 above (their line box three rows higher): the band
// ends 80 above, between the two.
const TWidgetPainter::TPanelSize kTutorialDialog{440, 310, 72};
// The same card for the pause dialog, whose 35-pixel title is centred 80 above the centre
// and whose first buttons' tops lie 26 above the centre: the band ends 56 above, under the title's
// descenders and clear of the buttons.
const TWidgetPainter::TPanelSize kPauseDialog{440, 310, 95};
// The large panel of the options dialog, whose controls lie from 160 pixels left to 160
// right of its centre and from its title 175 above to its help button 175 below.
const TWidgetPainter::TPanelSize kLargeDialog{460, 480, 92};
const int kDialogShadow = 6;
// The full-screen dialog (the credits): a card over the whole 800 x 600 screen whose header
// band holds the title centred 125 pixels down and whose foot holds the buttons 505 down.
const int kScreenWidth = 800;
const int kScreenHeight = 600;
const TWidgetPainter::TPanelSize kFullScreenCard{752, 510, 96};
const double kFullScreenCardTop = 75;
// The name dialog's text field: a sunken white box round its 340 x 36 field.
const int kTextBoxWidth = 360;
const int kTextBoxHeight = 48;

// The roll-over frames, in rows of kRolloverColumns on the sheet: one calm pulse of 0.8 s at
// the 20 frames a second the buttons play it with.
const int kRolloverFrames = 16;
const int kRolloverColumns = 8;
const int kRolloverRows = (kRolloverFrames + kRolloverColumns - 1) / kRolloverColumns;
const int kRolloverFrameMilliseconds = 50;

// A push button filling pictureWidth x pictureHeight: a rounded face over its shadow; when
// hovered the face lightens and a ring shows inside its edge, both as strong as glow (0 to
// 1) says.
void DrawButton(cairo_t* cairo, TWidgetPainter::TLook look, double glow, int pictureWidth = kButtonWidth,
    int pictureHeight = kButtonHeight)
{
    using Look = TWidgetPainter::TLook;
    const double inset = kOutlineWidth / 2 + 1;
    const double width = pictureWidth - 2 * inset;
    const double height = pictureHeight - 2 * inset - 3;
    const double radius = std::min(14.0, height / 2);
    // Pressed, the face sinks onto its shadow.
    const double drop = look == Look::kDown ? 3 : 0;
    RoundedRectangle(cairo, inset, inset + 3, width, height, radius);
    SetColour(cairo, Shade(kButtonFace, -0.5), 0.55);
    cairo_fill(cairo);

    RoundedRectangle(cairo, inset, inset + drop, width, height, radius);
    const TRgb base = look == Look::kOver ? Shade(kButtonFace, 0.06 + 0.06 * glow) : kButtonFace;
    if (look == Look::kDown) {
        FillGradient(cairo, 0, inset, 0, inset + height, Shade(kButtonFace, -0.25), Shade(kButtonFace, -0.05));
    } else {
        FillGradient(cairo, 0, inset, 0, inset + height, Shade(base, 0.1), Shade(base, -0.15));
    }
    Sheen(cairo, inset, inset + drop, width, height * 0.5, look == Look::kDown ? 0.05 : 0.1);
    Outline(cairo, kOutlineWidth);
    if (look == Look::kOver) {
        RoundedRectangle(cairo, inset + 3, inset + 3, width - 6, height - 6, radius - 3);
        SetColour(cairo, kButter, 0.3 + 0.6 * glow);
        cairo_set_line_width(cairo, 0.8 + 1.2 * glow);
        cairo_stroke(cairo);
    }
}

// A white, half-clear soap bubble with a bright rim.
void SoapBubble(cairo_t* cairo, double x, double y, double radius)
{
    cairo_new_path(cairo);
    cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
    SetColour(cairo, kWhite, 0.35);
    cairo_fill_preserve(cairo);
    SetColour(cairo, kWhite, 0.8);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
}

// The animated dialogs' card of the size at the origin: a cream card with a sky header band,
// a soft drop shadow and a dark outline.
void DrawDialogPanel(cairo_t* cairo, const TWidgetPainter::TPanelSize& size)
{
    const double header = size.headerHeight;
    const double inset = kOutlineWidth / 2 + 2;
    const double width = size.width - 2 * inset;
    const double height = size.height - 2 * inset - kDialogShadow;
    const double radius = 26;
    RoundedRectangle(cairo, inset, inset + kDialogShadow, width, height, radius);
    SetColour(cairo, Shade(kLavender, -0.5), 0.45);
    cairo_fill(cairo);

    RoundedRectangle(cairo, inset, inset, width, height, radius);
    FillGradient(cairo, 0, inset, 0, inset + height, Shade(kCream, 0.5), kCream);
    // The header band behind the title, clipped to the card: a deep blue, so that the light
    // titles the dialogs write on it read.
    constexpr TRgb kHeader{0.12, 0.28, 0.5};
    cairo_save(cairo);
    cairo_clip_preserve(cairo);
    cairo_new_path(cairo);
    cairo_rectangle(cairo, inset, inset, width, header);
    FillGradient(cairo, 0, inset, 0, inset + header, Shade(kHeader, 0.08), kHeader);
    cairo_new_path(cairo);
    cairo_move_to(cairo, inset, inset + header);
    cairo_line_to(cairo, inset + width, inset + header);
    SetColour(cairo, Shade(kHeader, -0.3));
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    // A few soap bubbles rising at the header's right end.
    const double bubbles[][3] = {{0.86, 0.55, 9}, {0.93, 0.3, 6}, {0.8, 0.25, 4}};
    for (const auto& bubble : bubbles) {
        SoapBubble(cairo, inset + width * bubble[0], inset + header * bubble[1], bubble[2]);
    }
    cairo_restore(cairo);

    RoundedRectangle(cairo, inset, inset, width, height, radius);
    // The sheen lies on the card under the header band, whose titles it would pale.
    Sheen(cairo, inset, inset + header, width, height * 0.2, 0.35);
    Outline(cairo, kOutlineWidth);
}

// Soft soap bubbles drifting over the full-screen dialog's backdrop, larger towards the foot.
void DrawBackdropBubbles(cairo_t* cairo)
{
    const double bubbles[][3] = {{0.03, 0.08, 14}, {0.08, 0.35, 9}, {0.02, 0.62, 18}, {0.07, 0.9, 11},
        {0.97, 0.1, 10}, {0.93, 0.42, 16}, {0.98, 0.7, 8}, {0.94, 0.93, 13}, {0.22, 0.05, 7}, {0.5, 0.04, 9},
        {0.78, 0.06, 6}, {0.35, 0.985, 8}, {0.65, 0.98, 10}};
    for (const auto& bubble : bubbles) {
        SoapBubble(cairo, kScreenWidth * bubble[0], kScreenHeight * bubble[1], bubble[2]);
    }
}

} // namespace

TWidgetPainter::TWidgetPainter(std::string folder) : m_folder(std::move(folder))
{}

int TWidgetPainter::PaintAll()
{
    int failed = 0;
    failed += PaintButton("buttons/buttonup.png", TLook::kUp) ? 0 : 1;
    failed += PaintButton("buttons/buttondown.png", TLook::kDown) ? 0 : 1;
    failed += PaintButton("buttons/buttonrollover.png", TLook::kOver) ? 0 : 1;
    failed += PaintCornerButton("buttons/cornerbuttonup.png", TLook::kUp) ? 0 : 1;
    failed += PaintCornerButton("buttons/cornerbuttondown.png", TLook::kDown) ? 0 : 1;
    failed += PaintCornerButton("buttons/cornerbuttonrollover.png", TLook::kOver) ? 0 : 1;
    failed
        += PaintRolloverAnimation("buttons/buttonrollover_sheet.png", "buttons/buttonrollover.xml") ? 0 : 1;
    failed += PaintCheckBox("buttons/checkup.png", false, false) ? 0 : 1;
    failed += PaintCheckBox("buttons/checkdown.png", true, false) ? 0 : 1;
    failed += PaintCheckBox("buttons/checkover.png", false, true) ? 0 : 1;
    failed += PaintCheckBox("buttons/checkdownover.png", true, true) ? 0 : 1;
    failed += PaintRail("slider/sliderrailtop.png", TRailPiece::kTop, false) ? 0 : 1;
    failed += PaintRail("slider/sliderrailmid.png", TRailPiece::kMiddle, false) ? 0 : 1;
    failed += PaintRail("slider/sliderrailbot.png", TRailPiece::kBottom, false) ? 0 : 1;
    failed += PaintRail("slider/sliderrailtophor.png", TRailPiece::kTop, true) ? 0 : 1;
    failed += PaintRail("slider/sliderrailmidhor.png", TRailPiece::kMiddle, true) ? 0 : 1;
    failed += PaintRail("slider/sliderrailbothor.png", TRailPiece::kBottom, true) ? 0 : 1;
    failed += PaintKnob("slider/sliderknob.png", false) ? 0 : 1;
    failed += PaintKnob("slider/sliderknobover.png", true) ? 0 : 1;
    failed += PaintDialogPanel("backgrounds/dialog.png", kDialog) ? 0 : 1;
    failed += PaintDialogPanel("backgrounds/tutorialdialog.png", kTutorialDialog) ? 0 : 1;
    failed += PaintDialogPanel("backgrounds/pausedialog.png", kPauseDialog) ? 0 : 1;
    failed += PaintDialogPanel("backgrounds/largedialog.png", kLargeDialog) ? 0 : 1;
    failed += PaintFullScreenDialog("backgrounds/fullscreendialog.png") ? 0 : 1;
    failed += PaintTextBox("backgrounds/textbox.png") ? 0 : 1;
    return failed;
}

bool TWidgetPainter::PaintButton(const char* name, TLook look)
{
    return WritePicture(m_folder + "/" + name, kButtonWidth, kButtonHeight,
        [look](cairo_t* cairo) { DrawButton(cairo, look, 1.0); });
}

bool TWidgetPainter::PaintCornerButton(const char* name, TLook look)
{
    return WritePicture(m_folder + "/" + name, kCornerButtonWidth, kCornerButtonHeight,
        [look](cairo_t* cairo) { DrawButton(cairo, look, 1.0, kCornerButtonWidth, kCornerButtonHeight); });
}

bool TWidgetPainter::PaintRolloverAnimation(const char* sheetName, const char* descriptionName)
{
    // The hovered button with its glow swelling and fading once per loop of the frames.
    const bool painted = WritePicture(m_folder + "/" + sheetName, kButtonWidth * kRolloverColumns,
        kButtonHeight * kRolloverRows, [](cairo_t* cairo) {
            for (int frame = 0; frame < kRolloverFrames; ++frame) {
                cairo_save(cairo);
                cairo_translate(
                    cairo, frame % kRolloverColumns * kButtonWidth, frame / kRolloverColumns * kButtonHeight);
                const double phase = 2 * kPi * frame / kRolloverFrames;
                DrawButton(cairo, TLook::kOver, 0.5 - 0.5 * std::cos(phase));
                cairo_restore(cairo);
            }
        });
    const TAnimationSheet sheet{
        kButtonWidth, kButtonHeight, kRolloverColumns, kRolloverFrames, kRolloverFrameMilliseconds};
    return painted
        && WriteAnimationDescription(m_folder + "/" + descriptionName, m_folder + "/" + sheetName, sheet);
}

bool TWidgetPainter::PaintCheckBox(const char* name, bool checked, bool over)
{
    return WritePicture(m_folder + "/" + name, kCheckSize, kCheckSize, [checked, over](cairo_t* cairo) {
        const double inset = kOutlineWidth / 2 + 1;
        const double size = kCheckSize - 2 * inset;
        RoundedRectangle(cairo, inset, inset, size, size, 7);
        const TRgb face = over ? Shade(kButter, 0.35) : kCream;
        FillGradient(cairo, 0, inset, 0, inset + size, Shade(face, 0.5), Shade(face, -0.06));
        Outline(cairo, kOutlineWidth);
        if (!checked) {
            return;
        }
        cairo_move_to(cairo, 8, 16.5);
        cairo_line_to(cairo, 13.5, 22.5);
        cairo_line_to(cairo, 24.5, 9);
        cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
        SetColour(cairo, kOutline);
        cairo_set_line_width(cairo, 7.0);
        cairo_stroke_preserve(cairo);
        SetColour(cairo, Shade(kMint, -0.2));
        cairo_set_line_width(cairo, 3.5);
        cairo_stroke(cairo);
    });
}

bool TWidgetPainter::PaintRail(const char* name, TRailPiece piece, bool horizontal)
{
    const int length = piece == TRailPiece::kMiddle ? kRailMiddleLength : kRailCapLength;
    const int width = horizontal ? length : kRailWidth;
    const int height = horizontal ? kRailWidth : length;
    return WritePicture(m_folder + "/" + name, width, height, [piece, horizontal, length](cairo_t* cairo) {
        if (horizontal) {
            // The horizontal pieces are the vertical ones mirrored about the diagonal.
            cairo_matrix_t mirror;
            cairo_matrix_init(&mirror, 0, 1, 1, 0, 0, 0);
            cairo_transform(cairo, &mirror);
        }
        // A tube 10 pixels wide centred in the 16: the caps close it with a half circle, the
        // middle is straight so that it stretches cleanly.
        const double left = 3;
        const double tube = 10;
        const double radius = tube / 2;
        cairo_new_path(cairo);
        if (piece == TRailPiece::kTop) {
            cairo_move_to(cairo, left, length + 1.0);
            cairo_arc(cairo, left + radius, radius + 1.5, radius, kPi, 2 * kPi);
            cairo_line_to(cairo, left + tube, length + 1.0);
        } else if (piece == TRailPiece::kBottom) {
            cairo_move_to(cairo, left + tube, -1.0);
            cairo_arc(cairo, left + radius, length - radius - 1.5, radius, 0, kPi);
            cairo_line_to(cairo, left, -1.0);
        } else {
            cairo_rectangle(cairo, left, -1.0, tube, length + 2.0);
        }
        FillGradient(cairo, left, 0, left + tube, 0, Shade(kLavender, -0.25), Shade(kLavender, 0.35));
        cairo_new_path(cairo);
        // Only the sides and caps are outlined, so the pieces join without seams.
        cairo_set_line_width(cairo, kThinOutline);
        SetColour(cairo, kOutline);
        if (piece == TRailPiece::kMiddle) {
            cairo_move_to(cairo, left, -1.0);
            cairo_line_to(cairo, left, length + 1.0);
            cairo_move_to(cairo, left + tube, -1.0);
            cairo_line_to(cairo, left + tube, length + 1.0);
        } else if (piece == TRailPiece::kTop) {
            cairo_move_to(cairo, left, length + 1.0);
            cairo_arc(cairo, left + radius, radius + 1.5, radius, kPi, 2 * kPi);
            cairo_line_to(cairo, left + tube, length + 1.0);
        } else {
            cairo_move_to(cairo, left + tube, -1.0);
            cairo_arc(cairo, left + radius, length - radius - 1.5, radius, 0, kPi);
            cairo_line_to(cairo, left, -1.0);
        }
        cairo_stroke(cairo);
    });
}

bool TWidgetPainter::PaintKnob(const char* name, bool over)
{
    return WritePicture(m_folder + "/" + name, kKnobSize, kKnobSize, [over](cairo_t* cairo) {
        const double centre = kKnobSize / 2.0;
        const double radius = centre - kOutlineWidth / 2 - 1;
        cairo_arc(cairo, centre, centre + 1.5, radius - 1, 0, 2 * kPi);
        SetColour(cairo, Shade(kPeach, -0.5), 0.45);
        cairo_fill(cairo);
        cairo_arc(cairo, centre, centre, radius, 0, 2 * kPi);
        const TRgb face = over ? Shade(kPeach, 0.25) : kPeach;
        FillGradient(cairo, 0, centre - radius, 0, centre + radius, Shade(face, 0.5), Shade(face, -0.12));
        Sheen(cairo, 0, centre - radius, kKnobSize, radius, 0.55);
        Outline(cairo, kOutlineWidth);
        if (over) {
            cairo_arc(cairo, centre, centre, radius - 3.5, 0, 2 * kPi);
            SetColour(cairo, kButter, 0.95);
            cairo_set_line_width(cairo, 2.0);
            cairo_stroke(cairo);
        }
    });
}

bool TWidgetPainter::PaintDialogPanel(const char* name, const TPanelSize& size)
{
    return WritePicture(m_folder + "/" + name, size.width, size.height,
        [size](cairo_t* cairo) { DrawDialogPanel(cairo, size); });
}

bool TWidgetPainter::PaintTextBox(const char* name)
{
    return WritePicture(m_folder + "/" + name, kTextBoxWidth, kTextBoxHeight, [](cairo_t* cairo) {
        const double inset = kOutlineWidth / 2 + 1;
        const double width = kTextBoxWidth - 2 * inset;
        const double height = kTextBoxHeight - 2 * inset;
        RoundedRectangle(cairo, inset, inset, width, height, 12);
        // Sunken: a faint shade at the top edge fading into white.
        FillGradient(cairo, 0, inset, 0, inset + height, Shade(kLavender, 0.55), kWhite);
        Outline(cairo, kThinOutline);
    });
}

bool TWidgetPainter::PaintFullScreenDialog(const char* name)
{
    return WritePicture(m_folder + "/" + name, kScreenWidth, kScreenHeight, [](cairo_t* cairo) {
        // The screen under the card: a calm lavender-to-sky wash, so nothing behind shows through.
        cairo_rectangle(cairo, 0, 0, kScreenWidth, kScreenHeight);
        FillGradient(cairo, 0, 0, 0, kScreenHeight, Shade(kLavender, 0.3), Shade(kSky, 0.2));
        DrawBackdropBubbles(cairo);
        cairo_translate(cairo, (kScreenWidth - kFullScreenCard.width) / 2.0, kFullScreenCardTop - 2);
        DrawDialogPanel(cairo, kFullScreenCard);
    });
}

} // namespace VgArt
