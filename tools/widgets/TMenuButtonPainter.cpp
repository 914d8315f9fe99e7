#include "tools/widgets/TMenuButtonPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WallDecor.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

using TLook = TMenuButtonPainter::TLook;

// How far a face stands above its shadow; pressed, it sinks onto it.
constexpr double kLift = 4;

struct TFace {
    double x;
    double y;
    double width;
    double height;
    double radius;
};

// The face's colour in a look: lighter when hovered, darker when pressed.
TRgb FaceColour(const TRgb& colour, TLook look)
{
    return look == TLook::kOver ? Shade(colour, 0.3) : look == TLook::kDown ? Shade(colour, -0.12) : colour;
}

// How a face is lit: its top lightened by washLight, washing down to the plain colour at
// washEnd of its height (plain below), and a white sheen from 14% of its height, sheenHeight
// of the height tall.
struct TFaceLight {
    double washLight = 0.45;
    double washEnd = 1.0;
    double sheenHeight = 0.32;
};

// A rounded face over its shadow with a sheen on its upper half, outlined; the face sinks by
// kLift when pressed. Returns the face as drawn.
TFace RaisedFace(cairo_t* cairo, TFace face, const TRgb& colour, TLook look, const TFaceLight& light = {})
{
    RoundedRectangle(cairo, face.x, face.y + kLift, face.width, face.height, face.radius);
    SetColour(cairo, kOutline, 0.35);
    cairo_fill(cairo);
    if (look == TLook::kDown)
        face.y += kLift - 1;
    const TRgb base = FaceColour(colour, look);
    RoundedRectangle(cairo, face.x, face.y, face.width, face.height, face.radius);
    VerticalWash(cairo, face.y, face.y + face.height * light.washEnd, Shade(base, light.washLight), base);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    const double inset = face.height * 0.14;
    if (light.sheenHeight > 0) {
        RoundedRectangle(cairo, face.x + face.radius * 0.6, face.y + inset, face.width - face.radius * 1.2,
            face.height * light.sheenHeight, face.height * light.sheenHeight / 2);
        SetColour(cairo, kWhite, look == TLook::kDown ? 0.15 : 0.4);
        cairo_fill(cairo);
    }
    return face;
}

// A butter glow ring round a hovered face.
void HoverRing(cairo_t* cairo, const TFace& face)
{
    RoundedRectangle(cairo, face.x + 4, face.y + 4, face.width - 8, face.height - 8, face.radius - 4);
    SetColour(cairo, kMarigold, 0.8);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
}

} // namespace

TMenuButtonPainter::TMenuButtonPainter(std::string folder) : m_folder(std::move(folder))
{}

int TMenuButtonPainter::PaintAll()
{
    const std::pair<TLook, const char*> buttonLooks[] = {
        {TLook::kUp, "up"}, {TLook::kOver, "over"}, {TLook::kDown, "down"}};
    const std::pair<TLook, const char*> tagLooks[] = {{TLook::kUp, "n"}, {TLook::kOver, "h"}, {TLook::kDown, "d"}};
    int failed = 0;
    for (const auto& look : buttonLooks) {
        failed += PaintPlayButton(std::string("buttons/play_button_") + look.second + ".png", look.first) ? 0 : 1;
        failed += PaintMainButton(std::string("buttons/main_button_") + look.second + ".png", look.first) ? 0 : 1;
    }
    for (const auto& look : tagLooks)
        failed += PaintNameTag(std::string("buttons/player_nametag_") + look.second + ".png", look.first) ? 0 : 1;
    return failed;
}

// A big butter pill with a rose band inside its rim and a paw print at either end.
bool TMenuButtonPainter::PaintPlayButton(const std::string& name, TLook look)
{
    cairo_t* cairo = NewCanvas(kPlayWidth, kPlayHeight);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    const double height = kPlayHeight - 2 * kLift - 4;
    const TFace face = RaisedFace(cairo, {3, 2 + kLift / 2, kPlayWidth - 6.0, height, height / 2}, kButter, look);
    RoundedRectangle(cairo, face.x + 6, face.y + 6, face.width - 12, face.height - 12, face.radius - 6);
    SetColour(cairo, kRose, look == TLook::kOver ? 0.9 : 0.6);
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
    for (const double x : {face.x + 28, face.x + face.width - 28})
        PawPrint(cairo, x, face.y + face.height / 2 + 6, kRose, 0.75);
    if (look == TLook::kOver)
        HoverRing(cairo, {face.x + 6, face.y + 6, face.width - 12, face.height - 12, face.radius - 6});
    return Write(cairo, name);
}

// A leaf-green pill, its face 3 pixels above the picture's centre. The menu shows its black
// label on it, and a locked button shows a grey copy (each pixel the average of its channels)
// with a light grey (210) label: a deep green is light for the eye (strong green) yet dark in
// that average, so both labels read. The face is nearly flat, without a sheen: a light band
// behind the letters would take from both.
bool TMenuButtonPainter::PaintMainButton(const std::string& name, TLook look)
{
    cairo_t* cairo = NewCanvas(kMainWidth, kMainHeight);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    const double height = kMainHeight - kLift - 6;
    constexpr TRgb kLeaf{0.12, 0.55, 0.16};
    const TFaceLight light{0.15, 0.3, 0.0};
    const TFace face = RaisedFace(cairo, {2.5, 2.0, kMainWidth - 5.0, height, 14}, kLeaf, look, light);
    if (look == TLook::kOver)
        HoverRing(cairo, face);
    return Write(cairo, name);
}

// A luggage-style tag: a rounded face with a punched ring at its left end; the chosen one is
// mint with a heart in place of the ring, the hovered one lighter and ringed.
bool TMenuButtonPainter::PaintNameTag(const std::string& name, TLook look)
{
    cairo_t* cairo = NewCanvas(kTagWidth, kTagHeight);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    const TRgb colour = look == TLook::kDown ? kMint : look == TLook::kOver ? kButter : kCream;
    const double height = kTagHeight - kLift - 4;
    const TFace face = RaisedFace(cairo, {2, 2, kTagWidth - 6.0, height, 10}, colour,
        look == TLook::kDown ? TLook::kUp : look);
    if (look == TLook::kDown) {
        HeartPath(cairo, face.x + 16, face.y + face.height / 2, 14);
        FillAndOutline(cairo, kRose, 1.5);
    } else {
        cairo_arc(cairo, face.x + 15, face.y + face.height / 2, 5, 0, 2 * kPi);
        FillAndOutline(cairo, Shade(colour, -0.25), 1.5);
    }
    if (look == TLook::kOver)
        HoverRing(cairo, face);
    return Write(cairo, name);
}

bool TMenuButtonPainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
