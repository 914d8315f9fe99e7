/*
 * Composes one shop picture for each upgrade number from the game's own pictures and a few shapes
 * drawn here. PaintAll runs through the numbers, PaintUpgrade makes the canvas and saves it, and
 * PaintSubject picks the motif whose method places the parts from back to front. Pictures come
 * through Load, which keeps each one it has read in m_pictures for later upgrades and adds to
 * m_missing when a read fails. PaintUpgrade clears that count before drawing and checks it
 * afterwards, so an upgrade with a missing part is reported and not written.
 */
#include "tools/widgets/TUpgradePainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/TRoomFurniturePainter.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cstdio>
#include <utility>

namespace VgArt {

namespace {

// Dividing by 2.0 keeps the half pixel if the width is odd.
constexpr double kMiddle = TUpgradePainter::kWidth / 2.0;

// The groomers' second uniforms, as the staff pictures wear them.
constexpr TRgb kHeroUniform = Shade(kMarigold, 0.4);
constexpr TRgb kMivoWhiteUniform = Shade(kCornflower, 0.2);
constexpr TRgb kMivoUniform = Shade(kRose, 0.25);
constexpr TRgb kDornelUniform = Shade(kMint, -0.25);

// A stopwatch of the radius: its crown, its face and its hand nearly round.
void Stopwatch(cairo_t* cairo, double x, double y, double radius)
{
    // The crown reaches from 1.38 to 0.98 radii above the centre, so the face drawn next covers
    // its lower edge and the two look joined.
    RoundedRectangle(cairo, x - radius * 0.22, y - radius * 1.38, radius * 0.44, radius * 0.4, 2);
    FillAndOutline(cairo, kChrome, kThinOutline);
    cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
    FillAndOutline(cairo, kButter, kThinOutline);
    cairo_arc(cairo, x, y, radius * 0.72, 0, 2 * kPi);
    SetColour(cairo, kWhite);
    cairo_fill(cairo);
    // The quarter already run, then the hand.
    cairo_move_to(cairo, x, y);
    // Cairo's angles run clockwise on the canvas, so this goes from twelve o'clock to 0.2 radians
    // past three o'clock. The arc is joined by a line to the centre set just before, and closing
    // the path makes a slice of it.
    cairo_arc(cairo, x, y, radius * 0.72, -kPi / 2, 0.2);
    cairo_close_path(cairo);
    SetColour(cairo, kRose, 0.55);
    cairo_fill(cairo);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cairo, x, y);
    // 0.98 and 0.2 are about the cosine and sine of the slice's end angle, 0.2, so the hand lies
    // along the slice's edge; change them together. At radius 16 the hand is about 9.9 long,
    // inside the white dial's 11.5.
    cairo_line_to(cairo, x + radius * 0.62 * 0.98, y + radius * 0.62 * 0.2);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2.5);
    cairo_stroke(cairo);
}

// Speed lines trailing to the left of x, spread over the height round y.
void SpeedLines(cairo_t* cairo, double x, double y, double height, double length)
{
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (int line = 0; line < 3; ++line) {
        // With y 80 and height 36 the lines lie at 62, 80 and 98; at length 20 the outer two are
        // 14 long and the middle one 20.
        const double lineY = y - height / 2 + line * height / 2;
        const double lineLength = length * (line == 1 ? 1.0 : 0.7);
        cairo_move_to(cairo, x, lineY);
        cairo_line_to(cairo, x - lineLength, lineY);
        SetColour(cairo, kOutline);
        cairo_set_line_width(cairo, 7);
        cairo_stroke(cairo);
        // The same line is stroked again at half the width, which leaves 1.75 of the dark stroke
        // showing on either side.
        cairo_move_to(cairo, x, lineY);
        cairo_line_to(cairo, x - lineLength, lineY);
        SetColour(cairo, kWhite);
        cairo_set_line_width(cairo, 3.5);
        cairo_stroke(cairo);
    }
}

void Sparkle(cairo_t* cairo, double x, double y, double size)
{
    StarPath(cairo, x, y, size, size * 0.42, 0);
    // Round joins keep the outline from running out into long spikes at the star's sharp points.
    // The setting stays on the canvas for later shapes.
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    FillAndOutline(cairo, Shade(kMarigold, 0.35), 1.5);
}

void Heart(cairo_t* cairo, double x, double y, double size)
{
    HeartPath(cairo, x, y, size);
    FillAndOutline(cairo, kRose, kThinOutline);
    // The highlight scales with the heart: at size 30 it sits 6 left of and 4.5 above the given
    // point.
    Ellipse(cairo, x - size * 0.2, y - size * 0.15, size * 0.1, size * 0.07);
    SetColour(cairo, kWhite, 0.8);
    cairo_fill(cairo);
}

// A prize rosette: pleated rim, two ribbon tails and a star in the middle.
void Rosette(cairo_t* cairo, double x, double y, double radius, const TRgb& colour)
{
    // The tails come first so that the rim hides their upper ends. Mirroring by side gives the
    // pair, and the last corner crosses to the other side of the middle, so the two overlap behind
    // the rosette.
    for (int tail = 0; tail < 2; ++tail) {
        const double side = tail == 0 ? -1 : 1;
        cairo_move_to(cairo, x + side * radius * 0.2, y);
        cairo_line_to(cairo, x + side * radius * 0.85, y + radius * 1.7);
        cairo_line_to(cairo, x + side * radius * 0.5, y + radius * 1.5);
        cairo_line_to(cairo, x + side * radius * 0.3, y + radius * 1.85);
        cairo_line_to(cairo, x - side * radius * 0.25, y + radius * 0.2);
        cairo_close_path(cairo);
        cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
        FillAndOutline(cairo, Shade(colour, -0.15), kThinOutline);
    }
    StarPath(cairo, x, y, radius, radius * 0.82, 0);
    cairo_new_sub_path(cairo);
    FillAndOutline(cairo, colour, kThinOutline);
    // Twelve circles, 30 degrees apart, make the pleats. Their centres are about 0.48 radii apart
    // and each is 0.52 wide, so neighbours overlap and leave no gap in the ring. At radius 20 the
    // rim reaches 18.4 + 5.2 = 23.6.
    for (int point = 0; point < 12; ++point) {
        const double angle = point * kPi / 6;
        // Without a new sub-path cairo_arc would draw a line from the end of the last circle to
        // the start of this one.
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, x + radius * 0.92 * std::cos(angle), y + radius * 0.92 * std::sin(angle), radius * 0.26, 0,
            2 * kPi);
    }
    FillAndOutline(cairo, colour, kThinOutline);
    // At 0.68 radii the disc just covers the inner edges of the pleats, which come in to 0.66.
    cairo_arc(cairo, x, y, radius * 0.68, 0, 2 * kPi);
    FillAndOutline(cairo, Shade(colour, 0.45), kThinOutline);
    StarPath(cairo, x, y, radius * 0.45, radius * 0.2, 0);
    SetColour(cairo, kMarigold);
    cairo_fill(cairo);
}

// A short belt seen from the side: rollers at both ends under a band with slats.
void BeltBody(cairo_t* cairo, double y)
{
    // The band's top edge is y and its bottom y + 34; the shadow reaches 4 lower. Half the height
    // as corner radius makes the ends full half circles, and the rollers are centred on the same x
    // as those.
    const double left = 8, right = TUpgradePainter::kWidth - 8, height = 34;
    RoundedRectangle(cairo, left, y + 4, right - left, height, height / 2);
    SetColour(cairo, kOutline, 0.25);
    cairo_fill(cairo);
    RoundedRectangle(cairo, left, y, right - left, height, height / 2);
    FillAndOutline(cairo, Shade(kLavender, -0.45));
    RoundedRectangle(cairo, left + 5, y + 4, right - left - 10, 9, 4.5);
    SetColour(cairo, Shade(kLavender, -0.1));
    cairo_fill(cairo);
    // The slats gather in one path that is stroked once after the loop. They begin 20 from the
    // left end and stop 14 short of the right one, so their number follows the picture's width.
    for (double slat = left + 20; slat < right - 14; slat += 14) {
        cairo_move_to(cairo, slat, y + 5);
        cairo_line_to(cairo, slat - 3, y + 12);
    }
    SetColour(cairo, Shade(kLavender, -0.55));
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    for (double roller : {left + height / 2, right - height / 2}) {
        cairo_arc(cairo, roller, y + height / 2 + 2, 9, 0, 2 * kPi);
        FillAndOutline(cairo, kChrome, kThinOutline);
        cairo_arc(cairo, roller, y + height / 2 + 2, 2.5, 0, 2 * kPi);
        SetColour(cairo, kOutline);
        cairo_fill(cairo);
    }
}

// Draws a tortoise facing right, with x at the shell's middle and y near its lower rim. The feet
// and head come first so that the shell overlaps them; the feet reach down to y + 10, which is
// what a caller needs to stand it on something.
void Tortoise(cairo_t* cairo, double x, double y)
{
    const TRgb skin = Shade(kMint, -0.2);
    for (double foot : {-24.0, 18.0}) {
        RoundedRectangle(cairo, x + foot, y - 6, 12, 16, 5);
        FillAndOutline(cairo, skin, kThinOutline);
    }
    Ellipse(cairo, x + 40, y - 16, 13, 11);
    FillAndOutline(cairo, skin, kThinOutline);
    cairo_arc(cairo, x + 44, y - 19, 2.2, 0, 2 * kPi);
    SetColour(cairo, kOutline);
    cairo_fill(cairo);
    // The shell: a dome with a rim and a few plates.
    cairo_new_sub_path(cairo);
    // From pi to 2 pi is the upper half of the circle on a canvas whose y grows downward. The flat
    // base this leaves at y - 4 is covered by the rim, which spans y - 8 to y + 1.
    cairo_arc(cairo, x, y - 4, 36, kPi, 2 * kPi);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(kButter, -0.15));
    for (double plate : {-18.0, 0.0, 18.0}) {
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, x + plate, y - 18, 8, 0, 2 * kPi);
    }
    SetColour(cairo, Shade(kPeach, -0.2));
    cairo_fill(cairo);
    RoundedRectangle(cairo, x - 40, y - 8, 80, 9, 4.5);
    FillAndOutline(cairo, Shade(kButter, -0.3), kThinOutline);
}

// A chevron pointing right, centred on (x, y).
void Chevron(cairo_t* cairo, double x, double y, double size, const TRgb& colour)
{
    cairo_move_to(cairo, x - size * 0.5, y - size);
    cairo_line_to(cairo, x + size * 0.5, y);
    cairo_line_to(cairo, x - size * 0.5, y + size);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    SetColour(cairo, kOutline);
    // The wider dark stroke goes under the coloured one and shows kThinOutline on each side. At
    // size 30 the coloured stroke is 16.5 wide. The path has to be preserved for the second
    // stroke.
    cairo_set_line_width(cairo, size * 0.55 + 2 * kThinOutline);
    cairo_stroke_preserve(cairo);
    SetColour(cairo, colour);
    cairo_set_line_width(cairo, size * 0.55);
    cairo_stroke(cairo);
}

// A rocket flying up and to the right, its flame behind it.
void Rocket(cairo_t* cairo, double x, double y)
{
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    // The rocket is drawn upright, nose at (0, -48), and turned an eighth clockwise, which puts
    // the nose about 34 right of and 34 above (x, y). The save and restore round it keep the turn
    // from reaching later shapes.
    cairo_rotate(cairo, kPi / 4);
    // Flame.
    cairo_move_to(cairo, -12, 30);
    cairo_curve_to(cairo, -14, 52, -4, 60, 0, 74);
    cairo_curve_to(cairo, 4, 60, 14, 52, 12, 30);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kMarigold, kThinOutline);
    // The inner flame is left open at its base; cairo_fill closes it with a straight edge at 30,
    // which the body, reaching down to 32, later hides.
    cairo_move_to(cairo, -6, 30);
    cairo_curve_to(cairo, -6, 44, 0, 50, 0, 56);
    cairo_curve_to(cairo, 0, 50, 6, 44, 6, 30);
    SetColour(cairo, kRose);
    cairo_fill(cairo);
    // Fins, then the body with its window.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cairo, side * 14, 4);
        cairo_line_to(cairo, side * 28, 30);
        cairo_line_to(cairo, side * 12, 30);
        cairo_close_path(cairo);
        FillAndOutline(cairo, kRose, kThinOutline);
    }
    cairo_move_to(cairo, 0, -48);
    cairo_curve_to(cairo, 22, -30, 18, 10, 14, 32);
    cairo_line_to(cairo, -14, 32);
    cairo_curve_to(cairo, -18, 10, -22, -30, 0, -48);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kCream);
    cairo_arc(cairo, 0, -12, 8, 0, 2 * kPi);
    FillAndOutline(cairo, kSky, kThinOutline);
    cairo_restore(cairo);
}

} // namespace

TUpgradePainter::TUpgradePainter(std::string gameFolder, std::string widgetFolder)
    : m_gameFolder(std::move(gameFolder)), m_widgetFolder(std::move(widgetFolder))
{}

// The painter owns the surfaces that Load has stored. Failed reads are never stored, so each entry
// holds a surface that was read successfully.
TUpgradePainter::~TUpgradePainter()
{
    for (auto& picture : m_pictures)
        cairo_surface_destroy(picture.second);
}

// A failed upgrade is counted and the next one is still painted. Numbers start at 1, matching the
// cases in PaintSubject and the file names.
int TUpgradePainter::PaintAll()
{
    int failed = 0;
    for (int number = 1; number <= kCount; ++number)
        failed += PaintUpgrade(number) ? 0 : 1;
    return failed;
}

bool TUpgradePainter::PaintUpgrade(int number)
{
    // The count has to start afresh here, or one upgrade's missing picture would make every later
    // one fail.
    m_missing = 0;
    cairo_t* cairo = NewCanvas(kWidth, kHeight);
    PaintSubject(cairo, number);
    const std::string path = m_gameFolder + "/shopping/up_" + std::to_string(number) + ".png";
    // Drawing carries on past a missing picture, so by now each failed read has been reported by
    // Load. The canvas is released here because WriteCanvasPng, which takes it over otherwise, is
    // not reached; no file is written.
    if (m_missing > 0) {
        cairo_destroy(cairo);
        std::fprintf(stderr, "cannot draw %s: %d of its pictures are missing\n", path.c_str(), m_missing);
        return false;
    }
    return WriteCanvasPng(cairo, path);
}

void TUpgradePainter::PaintSubject(cairo_t* cairo, int number)
{
    // Returning the void call ends each case without a break. A number's case decides the content
    // of its up_ file, so moving a case changes which upgrade shows the motif.
    switch (number) {
    case 1: return Jukebox(cairo);
    case 2: return DiscoBall(cairo);
    case 3: return FlowerPot(cairo, kMiddle, 196, 3.0);
    case 4: return CoffeeTable(cairo);
    case 5: return CalmPet(cairo, "credits/bwcat_sit.png", false);
    case 6: return QuickerStation(cairo, "speech/wash.png");
    case 7: return QuickerStation(cairo, "speech/dry.png");
    case 8: return QuickerStation(cairo, "speech/clipping.png");
    case 9: return Wallpaper(cairo, "floor/wall_up_1.png");
    case 10: return Floor(cairo, "floor/floor_up_1.png");
    case 11: return QuickerStation(cairo, "speech/fluff.png");
    case 12: return CalmPet(cairo, "credits/manx_sit.png", true);
    case 13: return TrainedGroomer(cairo, "employees/mivo/type2/at_station.png", kMivoUniform);
    case 14: return Belt(cairo, 4);
    case 15: return Belt(cairo, 0);
    case 16: return QuickerStation(cairo, "speech/nails.png");
    case 17:
        // The pot higher up is drawn first, so the lower one stands in front wherever they
        // overlap.
        FlowerPot(cairo, 98, 172, 2.0);
        return FlowerPot(cairo, 46, 208, 2.0);
    case 18: return Wallpaper(cairo, "floor/wall_up_2.png");
    case 19: return QuickerStation(cairo, "speech/finishing.png");
    case 20: return Floor(cairo, "floor/floor_up_2.png");
    case 21: return TrainedGroomer(cairo, "employees/mivo_white/type2/at_station.png", kMivoWhiteUniform);
    case 22: return TrainedGroomer(cairo, "employees/dornel/type2/at_station.png", kDornelUniform);
    case 23: return TrainedGroomer(cairo, "employees/hero/type2/at_station.png", kHeroUniform);
    case 24: return BiggerCoffeePot(cairo);
    case 25: return Robot(cairo, "stations/auto_wash.png", TRobotSpeed::kFaster);
    case 26: return Robot(cairo, "stations/auto_dry.png", TRobotSpeed::kFaster);
    case 27: return Robot(cairo, "stations/auto_clip.png", TRobotSpeed::kFaster);
    // The finishing robot's spinning brush stands for the brushing robot.
    case 28: return Robot(cairo, "stations/auto_finish.png", TRobotSpeed::kFaster);
    case 29: return Belt(cairo, 8);
    case 30: return Robot(cairo, "stations/auto_wash.png", TRobotSpeed::kNew);
    case 31: return Robot(cairo, "stations/auto_dry.png", TRobotSpeed::kNew);
    case 32: return Robot(cairo, "stations/auto_clip.png", TRobotSpeed::kNew);
    case 33: return Robot(cairo, "stations/auto_finish.png", TRobotSpeed::kNew);
    // A number with no motif counts as a missing picture, so PaintUpgrade reports it instead of
    // saving an empty canvas.
    default: ++m_missing;
    }
}

// Returns the named picture, or null after reporting and counting a failed read. The surface still
// belongs to m_pictures, so callers must not destroy it. A failure is not remembered: asking again
// for the same name tries the file again and adds to the count again.
cairo_surface_t* TUpgradePainter::Load(const char* name)
{
    const auto known = m_pictures.find(name);
    if (known != m_pictures.end())
        return known->second;
    const std::string file = name;
    // rfind from position 0 tests for a prefix: "credits/manx_sit.png" is read from the widget
    // folder, "speech/wash.png" from the game folder.
    const std::string path = (file.rfind("credits/", 0) == 0 ? m_widgetFolder : m_gameFolder) + "/" + file;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed read through the surface's status and not through a null pointer, and
    // the error surface is released like any other.
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), cairo_status_to_string(cairo_surface_status(picture)));
        cairo_surface_destroy(picture);
        ++m_missing;
        return nullptr;
    }
    m_pictures.emplace(file, picture);
    return picture;
}

// Centres the whole picture on (x, y). Load runs here to learn the size and again in PlaceFrame,
// where it finds the stored surface; after a failure PlaceFrame is not called, so the miss is
// counted once.
void TUpgradePainter::Place(cairo_t* cairo, const char* name, double x, double y, double scale)
{
    cairo_surface_t* picture = Load(name);
    if (picture != nullptr) {
        PlaceFrame(cairo, name, 0, 0, cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture),
            x, y, scale);
    }
}

// Cuts the width by height frame at (left, top) out of a sheet and draws it scaled with its middle
// on (x, y). A 128 square frame at scale 1.05 covers about 134 pixels each way.
void TUpgradePainter::PlaceFrame(cairo_t* cairo, const char* name, int left, int top, int width, int height, double x,
    double y, double scale)
{
    cairo_surface_t* picture = Load(name);
    if (picture == nullptr)
        return;
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    cairo_scale(cairo, scale, scale);
    // This shift is in the picture's own pixels because it follows the scaling, so half the
    // frame's size centres it at any scale.
    cairo_translate(cairo, -width / 2.0, -height / 2.0);
    cairo_rectangle(cairo, 0, 0, width, height);
    cairo_clip(cairo);
    // The negative offset brings the frame's corner to the origin, and the clip holds back the
    // rest of the sheet. The filter belongs to the source pattern, so it can only be set after
    // this call.
    cairo_set_source_surface(cairo, picture, -left, -top);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
    cairo_paint(cairo);
    cairo_restore(cairo);
}

// Fills the current path with a part of the picture and keeps the path, so that the caller can
// shade or outline the same shape. If the picture cannot be loaded the path is left unfilled.
void TUpgradePainter::FillWithPicture(
    cairo_t* cairo, const char* name, double left, double top, double x, double y, double scale)
{
    cairo_surface_t* picture = Load(name);
    if (picture == nullptr)
        return;
    // The pattern maps the canvas's (x, y) to the picture's (left, top).
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture);
    cairo_matrix_t toPicture;
    // Cairo applies the step added last first: a canvas point is taken relative to (x, y), divided
    // by the scale, then moved to (left, top). With left 660, top 0, x 24, y 60 and scale 1,
    // canvas (34, 70) reads picture (670, 10).
    cairo_matrix_init_translate(&toPicture, left, top);
    cairo_matrix_scale(&toPicture, 1 / scale, 1 / scale);
    cairo_matrix_translate(&toPicture, -x, -y);
    cairo_pattern_set_matrix(pattern, &toPicture);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_set_source(cairo, pattern);
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(pattern);
}

void TUpgradePainter::Jukebox(cairo_t* cairo)
{
    // The crop comes from the furniture painter's own constants, so it follows any change to where
    // the jukebox lies in its picture.
    PlaceFrame(cairo, "misc/jukebox.png", TRoomFurniturePainter::kJukeboxDrawnLeft,
        TRoomFurniturePainter::kJukeboxDrawnTop, TRoomFurniturePainter::kJukeboxDrawnWidth,
        TRoomFurniturePainter::kJukeboxDrawnHeight, kMiddle, 150, 1.6);
    Heart(cairo, 40, 56, 30);
    Heart(cairo, 96, 40, 22);
}

void TUpgradePainter::DiscoBall(cairo_t* cairo)
{
    // The 80 by 100 frame at the sheet's top left becomes 124 by 155, from y 34.5 to 189.5.
    PlaceFrame(cairo, "misc/disco.png", 0, 0, 80, 100, kMiddle, 112, 1.55);
    Sparkle(cairo, 22, 196, 14);
    Sparkle(cairo, 118, 172, 11);
    Sparkle(cairo, 112, 226, 8);
    Sparkle(cairo, 30, 232, 7);
}

// The catnip plant grown in its pot, as the shop stands its parts round the pot's centre.
void TUpgradePainter::FlowerPot(cairo_t* cairo, double x, double y, double scale)
{
    // The offsets are in unscaled pixels from the pot's centre and grow with the scale: at scale 3
    // and y 196 the bud is centred at 196 - 156 = 40. The pot comes last and covers whatever of
    // the stem reaches into it.
    Place(cairo, "flowers/stem.png", x, y - (11 + 18) * scale, scale);
    Place(cairo, "flowers/left_leaf.png", x - 11 * scale, y - 35 * scale, scale);
    Place(cairo, "flowers/right_leaf.png", x + 11 * scale, y - 27 * scale, scale);
    Place(cairo, "flowers/bud.png", x, y - 52 * scale, scale);
    Place(cairo, "flowers/temp_pot.png", x, y, scale);
}

// The table with the machine and a full pot on it, as the shop stands them round the table.
void TUpgradePainter::CoffeeTable(cairo_t* cairo)
{
    const double scale = 1.15, x = kMiddle, y = 160;
    // The order matters: the pot goes between the machine's lower and upper parts, so that it
    // looks set into the machine.
    Place(cairo, "coffee/table.png", x, y, scale);
    Place(cairo, "coffee/coffee_bottom.png", x, y - 60 * scale, scale);
    Place(cairo, "coffee/coffepot_full.png", x + 5 * scale, y - 55 * scale, scale);
    Place(cairo, "coffee/coffee_top.png", x + 6 * scale, y - 75 * scale, scale);
}

void TUpgradePainter::BiggerCoffeePot(cairo_t* cairo)
{
    Place(cairo, "coffee/coffepot_full.png", kMiddle, 104, 2.6);
    // The cups stand at x 24, 55.5, 87 and 118.5, the second and fourth 10 lower, and each
    // overlaps the one before it where they touch.
    for (int cup = 0; cup < 4; ++cup)
        Place(cairo, "speech/coffee.png", 24 + cup * 31.5, cup % 2 == 0 ? 196 : 206, 1.15);
}

void TUpgradePainter::CalmPet(cairo_t* cairo, const char* cat, bool second)
{
    Place(cairo, cat, kMiddle, 172, 0.52);
    Heart(cairo, 34, 62, 30);
    Heart(cairo, 100, 46, 24);
    Heart(cairo, 72, 28, 16);
    if (second) {
        // A green cross for the health the pets win back.
        cairo_arc(cairo, 112, 98, 16, 0, 2 * kPi);
        FillAndOutline(cairo, kWhite, kThinOutline);
        // Both bars are centred on (112, 98) like the disc. They run the same way round in one
        // path, so the square where they cross is filled too.
        cairo_rectangle(cairo, 109, 88, 6, 20);
        cairo_rectangle(cairo, 102, 95, 20, 6);
        SetColour(cairo, Shade(kMint, -0.35));
        cairo_fill(cairo);
    }
}

void TUpgradePainter::QuickerStation(cairo_t* cairo, const char* icon)
{
    Place(cairo, "stations/station_1.png", kMiddle, 188, 1.05);
    // The white disc goes over the station and under the icon, and shares the icon's centre; move
    // the two together.
    cairo_arc(cairo, kMiddle + 6, 80, 40, 0, 2 * kPi);
    FillAndOutline(cairo, kWhite);
    Place(cairo, icon, kMiddle + 6, 80, 1.6);
    SpeedLines(cairo, 30, 80, 36, 20);
    Stopwatch(cairo, 114, 36, 16);
}

void TUpgradePainter::Wallpaper(cairo_t* cairo, const char* wall)
{
    // An unrolled length of the paper hanging from its roll.
    const double left = 24, top = 60, width = 94, height = 168;
    RoundedRectangle(cairo, left + 4, top + 6, width, height, 8);
    SetColour(cairo, kOutline, 0.22);
    cairo_fill(cairo);
    RoundedRectangle(cairo, left, top, width, height, 8);
    // The length samples the wall picture from x 660 to 754 and y 0 to 168. A picture that ends
    // sooner would leave the rest of the shape unfilled.
    FillWithPicture(cairo, wall, 660, 0, left, top, 1.0);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    // The roll spans y 38 to 68 and is drawn after the paper, so it hides the paper's top edge at
    // 60 and the paper seems to come out from under it.
    RoundedRectangle(cairo, 14, 38, kWidth - 28, 30, 15);
    FillWithPicture(cairo, wall, 650, 10, 14, 38, 1.0);
    // White fading out by the middle and a dark tint growing below it make the flat strip look
    // round. It is laid over the same path that FillWithPicture kept, which the outline then uses
    // once more.
    cairo_pattern_t* roundness = cairo_pattern_create_linear(0, 38, 0, 68);
    cairo_pattern_add_color_stop_rgba(roundness, 0.0, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(roundness, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(roundness, 1.0, kOutline.r, kOutline.g, kOutline.b, 0.3);
    cairo_set_source(cairo, roundness);
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(roundness);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    Sparkle(cairo, 116, 30, 11);
}

void TUpgradePainter::Floor(cairo_t* cairo, const char* floor)
{
    // The whole floor picture is shrunk to fit, not cropped.
    Place(cairo, floor, kMiddle + 1, 150, 0.19);
    Sparkle(cairo, 30, 82, 13);
    Sparkle(cairo, 108, 70, 10);
    Sparkle(cairo, 116, 210, 8);
}

void TUpgradePainter::TrainedGroomer(cairo_t* cairo, const char* still, const TRgb& ribbon)
{
    Place(cairo, still, kMiddle - 6, 146, 1.4);
    // At radius 20 the ribbon tails hang 37 below the centre, to y 95. The rosette comes after the
    // groomer so that it lies on top.
    Rosette(cairo, 110, 58, 20, ribbon);
}

// The speed only selects the motif above the belt: 0 gives the tortoise, 4 the double chevron, and
// anything else, such as the 8 that PaintSubject passes, the rocket.
void TUpgradePainter::Belt(cairo_t* cairo, int speed)
{
    BeltBody(cairo, 184);
    if (speed == 0) {
        // At y 176 the feet end at 186, two pixels below the belt's top edge at 184, so the
        // tortoise stands on the belt without a gap.
        Tortoise(cairo, kMiddle - 8, 176);
        Chevron(cairo, kMiddle, 84, 14, kMint);
    } else if (speed == 4) {
        Chevron(cairo, kMiddle - 22, 118, 30, kCornflower);
        Chevron(cairo, kMiddle + 22, 118, 30, kCornflower);
    } else {
        SpeedLines(cairo, 44, 150, 40, 30);
        Rocket(cairo, kMiddle + 4, 104);
    }
}

void TUpgradePainter::Robot(cairo_t* cairo, const char* sheet, TRobotSpeed speed)
{
    // Only the sheet's first frame is used. It starts at about y 109, so the stopwatch or the
    // sparkles above it stay clear of the robot.
    PlaceFrame(cairo, sheet, 0, 0, 128, 128, kMiddle, 176, 1.05);
    if (speed == TRobotSpeed::kFaster) {
        Stopwatch(cairo, kMiddle + 14, 58, 26);
        SpeedLines(cairo, kMiddle - 22, 58, 36, 26);
    } else {
        Sparkle(cairo, kMiddle, 52, 24);
        Sparkle(cairo, 30, 84, 12);
        Sparkle(cairo, 112, 80, 14);
    }
}

} // namespace VgArt
