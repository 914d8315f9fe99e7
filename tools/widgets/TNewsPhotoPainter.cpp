#include "tools/widgets/TNewsPhotoPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace VgArt {

namespace {

// Newsprint: the darkest ink and the paper the photo is printed on.
constexpr TRgb kInk{0.22, 0.16, 0.11};
constexpr TRgb kPaper{0.97, 0.92, 0.80};

// Turns the opaque canvas into a printed photo: every pixel's brightness, a little harder,
// between ink and paper, a fixed grain, corners darkened, and a thin ink rule round the edge.
void PrintAsNewsPhoto(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    std::uint32_t grain = 12345u;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            const double r = ((pixel >> 16) & 0xFF) / 255.0, g = ((pixel >> 8) & 0xFF) / 255.0,
                         b = (pixel & 0xFF) / 255.0;
            double light = 0.3 * r + 0.59 * g + 0.11 * b;
            light = std::clamp((light - 0.55) * 1.4 + 0.55, 0.0, 1.0);
            grain = grain * 1664525u + 1013904223u;
            light += ((grain >> 24) / 255.0 - 0.5) * 0.08;
            const double dx = (x - width / 2.0) / (width / 2.0), dy = (y - height / 2.0) / (height / 2.0);
            light *= 1.0 - 0.22 * std::pow(std::min(1.0, (dx * dx + dy * dy) / 2.0), 1.5);
            const bool rule = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const TRgb tone = Mix(kInk, kPaper, rule ? 0.0 : std::clamp(light, 0.0, 1.0));
            row[x] = 0xFF000000u | std::uint32_t(tone.r * 255 + 0.5) << 16 | std::uint32_t(tone.g * 255 + 0.5) << 8
                | std::uint32_t(tone.b * 255 + 0.5);
        }
    }
    cairo_surface_mark_dirty(surface);
}

// A plain wall with a skirting board: the backdrop of a close-up.
void PlainWall(cairo_t* cairo, const TRgb& wall, double floorLine)
{
    cairo_rectangle(cairo, 0, 0, TNewsPhotoPainter::kWidth, floorLine);
    SetColour(cairo, wall);
    cairo_fill(cairo);
    cairo_rectangle(cairo, 0, floorLine, TNewsPhotoPainter::kWidth, TNewsPhotoPainter::kHeight - floorLine);
    SetColour(cairo, Shade(kLavender, -0.2));
    cairo_fill(cairo);
    cairo_rectangle(cairo, 0, floorLine - 6, TNewsPhotoPainter::kWidth, 6);
    FillAndOutline(cairo, kCream, 1.5);
}

// Music notes floating up from (x, y).
void Notes(cairo_t* cairo, double x, double y, int count)
{
    for (int i = 0; i < count; ++i) {
        const double nx = x + i * 18, ny = y - (i % 2) * 14;
        Ellipse(cairo, nx, ny, 5, 4);
        SetColour(cairo, kOutline);
        cairo_fill(cairo);
        cairo_set_line_width(cairo, 2);
        cairo_move_to(cairo, nx + 4.5, ny);
        cairo_line_to(cairo, nx + 4.5, ny - 16);
        cairo_line_to(cairo, nx + 10, ny - 12);
        cairo_stroke(cairo);
    }
}

// A balloon on its string, tied off at (x, y + size * 2.4).
void Balloon(cairo_t* cairo, double x, double y, double size, const TRgb& colour)
{
    cairo_set_line_width(cairo, 1.2);
    SetColour(cairo, kOutline);
    cairo_move_to(cairo, x, y + size * 1.2);
    cairo_curve_to(cairo, x - size * 0.4, y + size * 1.7, x + size * 0.4, y + size * 2.0, x, y + size * 2.4);
    cairo_stroke(cairo);
    Ellipse(cairo, x, y, size * 0.85, size * 1.1);
    FillAndOutline(cairo, colour, 2);
}

// A small grey mouse looking to the right, centred at (x, y).
void Mouse(cairo_t* cairo, double x, double y, double size)
{
    const TRgb fur = Shade(kLavender, -0.3);
    Ellipse(cairo, x - size * 0.5, y - size * 0.7, size * 0.35, size * 0.35);
    FillAndOutline(cairo, kPeach, 1.5);
    Ellipse(cairo, x, y, size, size * 0.7);
    FillAndOutline(cairo, fur, 1.5);
    Ellipse(cairo, x + size * 0.5, y - size * 0.1, size * 0.08, size * 0.1);
    SetColour(cairo, kOutline);
    cairo_fill(cairo);
}

// An umbrella over (x, y), its canopy the size wide.
void Umbrella(cairo_t* cairo, double x, double y, double size, const TRgb& colour)
{
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_move_to(cairo, x, y);
    cairo_line_to(cairo, x, y + size * 0.9);
    cairo_stroke(cairo);
    cairo_arc(cairo, x, y, size / 2, kPi, 2 * kPi);
    cairo_close_path(cairo);
    FillAndOutline(cairo, colour, 2);
}

// The best day's prize: a gold rosette with a ribbon, 96 x 128 at scale 1, centred on (x, y).
void PrizeRosette(cairo_t* cairo, double x, double y, double scale)
{
    cairo_save(cairo);
    cairo_translate(cairo, x - 48 * scale, y - 64 * scale);
    cairo_scale(cairo, scale, scale);
    for (int side : {-1, 1}) {
        cairo_move_to(cairo, 48 + side * 6, 60);
        cairo_line_to(cairo, 48 + side * 26, 122);
        cairo_line_to(cairo, 48 + side * 14, 112);
        cairo_line_to(cairo, 48 + side * 2, 124);
        cairo_close_path(cairo);
        FillAndOutline(cairo, kRose, kThinOutline);
    }
    cairo_new_sub_path(cairo);
    for (int point = 0; point < 32; ++point) {
        const double radius = point % 2 == 0 ? 44 : 38;
        const double a = point * kPi / 16;
        cairo_line_to(cairo, 48 + radius * std::cos(a), 48 + radius * std::sin(a));
    }
    cairo_close_path(cairo);
    FillAndOutline(cairo, kButter);
    cairo_arc(cairo, 48, 48, 28, 0, 2 * kPi);
    FillAndOutline(cairo, kMarigold, kThinOutline);
    StarPath(cairo, 48, 49, 16, 7, 0);
    FillAndOutline(cairo, kWhite, kThinOutline);
    cairo_restore(cairo);
}

} // namespace

TNewsPhotoPainter::TNewsPhotoPainter(std::string gameFolder, std::string widgetFolder)
    : m_gameFolder(std::move(gameFolder)), m_widgetFolder(std::move(widgetFolder))
{}

int TNewsPhotoPainter::PaintAll()
{
    const TPhoto photos[] = {
        {"inshop", &TNewsPhotoPainter::InShop},
        {"station_1", &TNewsPhotoPainter::Station},
        {"mivo", &TNewsPhotoPainter::Mivo},
        {"dornel", &TNewsPhotoPainter::Dornel},
        {"slots", &TNewsPhotoPainter::Slots},
        {"cat_1", &TNewsPhotoPainter::CatSitting},
        {"cat_2", &TNewsPhotoPainter::CatPair},
        {"cat_3", &TNewsPhotoPainter::CatOnTheBelt},
        {"cat_4", &TNewsPhotoPainter::CatWithToys},
        {"roredu1", &TNewsPhotoPainter::CustomerWithDog},
        {"hpc", &TNewsPhotoPainter::CatchingKitten},
        {"party", &TNewsPhotoPainter::Party},
        {"jukebox", &TNewsPhotoPainter::Jukebox},
        {"pilgrims", &TNewsPhotoPainter::Pilgrims},
        {"rain", &TNewsPhotoPainter::Rain},
        {"pella", &TNewsPhotoPainter::Pella},
        {"whackmouse", &TNewsPhotoPainter::WhackMouse},
        {"comp", &TNewsPhotoPainter::CatShow},
        {"catmemory", &TNewsPhotoPainter::CatMemory},
        {"cat-dance", &TNewsPhotoPainter::CatDance},
        {"catnsneak", &TNewsPhotoPainter::CatSneak},
        {"crazy", &TNewsPhotoPainter::CrazyDay},
        {"record", &TNewsPhotoPainter::Record},
    };
    int failed = 0;
    std::string contents;
    for (const TPhoto& photo : photos) {
        m_placed.clear();
        failed += PaintPhoto(photo) ? 0 : 1;
        contents += photo.name;
        for (const std::string& name : m_placed)
            contents += " " + name;
        contents += "\n";
    }
    return failed + (WriteContents(contents) ? 0 : 1);
}

bool TNewsPhotoPainter::WriteContents(const std::string& contents) const
{
    const std::string path = m_gameFolder + "/news/" + kContentsName;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    return std::fclose(file) == 0 && written;
}

bool TNewsPhotoPainter::PaintPhoto(const TPhoto& photo)
{
    m_missing = 0;
    cairo_t* cairo = NewCanvas(kWidth, kHeight);
    SetColour(cairo, kCream);
    cairo_paint(cairo);
    (this->*photo.scene)(cairo);
    cairo_surface_t* surface = cairo_surface_reference(cairo_get_target(cairo));
    cairo_destroy(cairo);
    PrintAsNewsPhoto(surface);
    if (m_missing > 0) {
        cairo_surface_destroy(surface);
        return false;
    }
    return WriteSurfacePng(surface, m_gameFolder + "/news/" + photo.name + ".png");
}

cairo_surface_t* TNewsPhotoPainter::Load(const char* name)
{
    const std::string file = name;
    const std::string path
        = (file.rfind("credits/", 0) == 0 ? m_widgetFolder : m_gameFolder) + "/" + file;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), cairo_status_to_string(cairo_surface_status(picture)));
        cairo_surface_destroy(picture);
        ++m_missing;
        return nullptr;
    }
    return picture;
}

void TNewsPhotoPainter::Place(cairo_t* cairo, const char* name, double x, double y, double scale, bool mirror)
{
    cairo_surface_t* picture = Load(name);
    if (picture == nullptr)
        return;
    const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
    cairo_surface_destroy(picture);
    PlaceFrame(cairo, name, 0, 0, width, height, x, y, scale, mirror);
}

void TNewsPhotoPainter::PlaceFrame(cairo_t* cairo, const char* name, int left, int top, int width, int height,
    double x, double y, double scale, bool mirror)
{
    cairo_surface_t* picture = Load(name);
    if (picture == nullptr)
        return;
    if (std::find(m_placed.begin(), m_placed.end(), name) == m_placed.end())
        m_placed.emplace_back(name);
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    cairo_scale(cairo, mirror ? -scale : scale, scale);
    cairo_translate(cairo, -width / 2.0, -height / 2.0);
    cairo_rectangle(cairo, 0, 0, width, height);
    cairo_clip(cairo);
    cairo_set_source_surface(cairo, picture, -left, -top);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
    cairo_paint(cairo);
    cairo_restore(cairo);
    cairo_surface_destroy(picture);
}

void TNewsPhotoPainter::Room(cairo_t* cairo, double x, double y, double scale, int season)
{
    // The outside scene lies behind the window, centred on (270, 150) of the 800 x 600 room.
    if (season > 0) {
        const std::string outside = "seasons/season" + std::to_string(season) + ".png";
        Place(cairo, outside.c_str(), x + 270 * scale, y + 150 * scale, scale);
    } else {
        cairo_rectangle(cairo, x, y, 800 * scale, 300 * scale);
        VerticalWash(cairo, y, y + 300 * scale, Shade(kSky, 0.2), kCream);
        cairo_new_path(cairo);
    }
    Place(cairo, "floor/wall.png", x + 400 * scale, y + 300 * scale, scale);
    Place(cairo, "floor/floor.png", x + 400 * scale, y + 300 * scale, scale);
}

// The whole shop at work: the counter with a customer and her cat, the belt and a groomer at
// a station. The window shows a plain sky, as the photo stands for days of every season.
void TNewsPhotoPainter::InShop(cairo_t* cairo)
{
    Room(cairo, -70, -40, 0.5, 0);
    Place(cairo, "counter/conveyor.png", 150, 70, 0.5);
    Place(cairo, "stations/station_1.png", 200, 118, 0.55);
    Place(cairo, "employees/mivo/at_station.png", 232, 122, 0.55);
    Place(cairo, "counter/counter.png", 62, 140, 0.5);
    Place(cairo, "credits/bwcat_sit.png", 62, 116, 0.16);
    Place(cairo, "customers/customer_2/back.png", 40, 165, 0.75);
    Place(cairo, "customers/customer_5/back.png", 100, 172, 0.7);
}

// The second groomer, Mivo in white, washing a cat at the station, suds flying.
void TNewsPhotoPainter::Station(cairo_t* cairo)
{
    PlainWall(cairo, kMint, 150);
    Place(cairo, "stations/station_1.png", 110, 112, 1.2);
    Place(cairo, "credits/manx_sit.png", 110, 62, 0.22);
    PlaceFrame(cairo, "employees/mivo_white/wash.png", 0, 0, 100, 140, 200, 110, 1.05);
    SoapBubble(cairo, 70, 30, 9, 1);
    SoapBubble(cairo, 150, 22, 7, 1);
    SoapBubble(cairo, 130, 44, 5, 1);
}

// The groomer Mivo beside the burrito station, a cat snug in its wrap.
void TNewsPhotoPainter::Mivo(cairo_t* cairo)
{
    PlainWall(cairo, kPeach, 140);
    Place(cairo, "stations/burrito_station.png", 90, 130, 1.25);
    Place(cairo, "credits/bwcat_sit.png", 90, 72, 0.3);
    // The wrap rolled round the cat up to its chin, striped like the station's blanket.
    RoundedRectangle(cairo, 58, 72, 64, 34, 15);
    FillAndOutline(cairo, kRose, 2);
    SetColour(cairo, kButter);
    for (int stripe = 0; stripe < 3; ++stripe) {
        cairo_rectangle(cairo, 70 + stripe * 16, 74, 7, 30);
        cairo_fill(cairo);
    }
    RoundedRectangle(cairo, 58, 72, 64, 34, 15);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    Place(cairo, "employees/mivo/hand_raised_station.png", 190, 100, 1.3);
}

// The groomer Dornel at the station with a customer's dog waiting.
void TNewsPhotoPainter::Dornel(cairo_t* cairo)
{
    PlainWall(cairo, kSky, 145);
    Place(cairo, "stations/station_1.png", 80, 120, 1.0);
    Place(cairo, "employees/dornel/at_station.png", 150, 100, 1.3);
    PlaceFrame(cairo, "cats/misc/dog_walk.png", 0, 0, 72, 56, 220, 160, 1.0, true);
}

// The slot machine of the minigame, three cats in a row on its reels.
void TNewsPhotoPainter::Slots(cairo_t* cairo)
{
    PlainWall(cairo, kLavender, 170);
    RoundedRectangle(cairo, 58, 20, 140, 160, 16);
    FillAndOutline(cairo, kRose);
    RoundedRectangle(cairo, 70, 58, 116, 56, 6);
    FillAndOutline(cairo, kCream);
    for (int reel = 0; reel < 3; ++reel)
        Place(cairo, "credits/bwcat_sit.png", 89 + reel * 39, 86, 0.19);
    RoundedRectangle(cairo, 80, 28, 96, 22, 8);
    FillAndOutline(cairo, kButter);
    StarPath(cairo, 128, 39, 9, 4, 0);
    FillAndOutline(cairo, kMarigold, 1.5);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 5);
    cairo_move_to(cairo, 198, 90);
    cairo_line_to(cairo, 220, 90);
    cairo_line_to(cairo, 220, 50);
    cairo_stroke(cairo);
    cairo_arc(cairo, 220, 46, 9, 0, 2 * kPi);
    FillAndOutline(cairo, kRose);
    RoundedRectangle(cairo, 84, 130, 88, 30, 6);
    FillAndOutline(cairo, Shade(kButter, -0.2));
}

// A cat sitting pretty after its grooming.
void TNewsPhotoPainter::CatSitting(cairo_t* cairo)
{
    PlainWall(cairo, kButter, 150);
    Place(cairo, "credits/persian_walk.png", 128, 100, 0.7);
    StarPath(cairo, 60, 40, 12, 5, 0.2);
    FillAndOutline(cairo, kWhite, 1.5);
    StarPath(cairo, 200, 55, 9, 4, -0.2);
    FillAndOutline(cairo, kWhite, 1.5);
}

// A cat and a dog side by side on the counter.
void TNewsPhotoPainter::CatPair(cairo_t* cairo)
{
    PlainWall(cairo, kMint, 130);
    Place(cairo, "counter/counter.png", 128, 150, 1.1);
    Place(cairo, "credits/bwcat_sit.png", 85, 70, 0.45);
    PlaceFrame(cairo, "cats/misc/dog_walk.png", 0, 0, 72, 56, 178, 86, 1.55, true);
}

// A cat riding the belt past the roundabout, a summer day outside.
void TNewsPhotoPainter::CatOnTheBelt(cairo_t* cairo)
{
    Room(cairo, -260, -280, 0.95, 2);
    Place(cairo, "counter/roundabout.png", 150, 120, 1.3);
    Place(cairo, "credits/manx_sit.png", 150, 88, 0.33);
}

// A cat with its toys on the shop floor, snow outside.
void TNewsPhotoPainter::CatWithToys(cairo_t* cairo)
{
    Room(cairo, -300, -330, 1.1, 4);
    Place(cairo, "credits/dancen_cat_1.png", 110, 100, 0.6);
    Place(cairo, "misc/cat_toy_1.png", 200, 150, 1.2);
    Place(cairo, "misc/cat_toy_2.png", 215, 105, 1.0);
}

// A customer walking her dog to the shop past its wall; no season shows, as the photo stands
// for days of several.
void TNewsPhotoPainter::CustomerWithDog(cairo_t* cairo)
{
    PlainWall(cairo, kSky, 120);
    for (int brick = 0; brick < 6; ++brick) {
        cairo_rectangle(cairo, brick * 46 - 10, 40 + (brick % 2) * 18, 40, 16);
        FillAndOutline(cairo, Shade(kSky, -0.15), 1.5);
    }
    Place(cairo, "customers/customer_7/side_l.png", 150, 120, 1.5);
    PlaceFrame(cairo, "cats/misc/dog_walk.png", 72, 0, 72, 56, 70, 160, 1.2);
}

// The hungry kittens: four kittens in the corners of a walled field snapping at bouncing balls.
void TNewsPhotoPainter::CatchingKitten(cairo_t* cairo)
{
    cairo_rectangle(cairo, 0, 0, kWidth, kHeight);
    SetColour(cairo, Shade(kMint, -0.1));
    cairo_fill(cairo);
    RoundedRectangle(cairo, 16, 12, kWidth - 32, kHeight - 24, 10);
    FillAndOutline(cairo, kCream, 3);
    const double corners[][3] = {{48, 44, 0}, {208, 44, 1}, {48, 150, 0}, {208, 150, 1}};
    for (const auto& corner : corners)
        Place(cairo, "credits/dancen_cat_1.png", corner[0], corner[1], 0.22, corner[2] > 0);
    const TRgb colours[] = {kRose, kButter, kSky, kPeach, kLavender};
    const double balls[][2] = {{100, 60}, {128, 100}, {160, 70}, {110, 135}, {150, 125}, {128, 40}, {180, 100}};
    for (int i = 0; i < 7; ++i) {
        cairo_arc(cairo, balls[i][0], balls[i][1], 7, 0, 2 * kPi);
        FillAndOutline(cairo, colours[i % 5], 1.5);
    }
}

// The shop's party on its dance floor: balloons overhead and cats dancing under them.
void TNewsPhotoPainter::Party(cairo_t* cairo)
{
    PlainWall(cairo, kLavender, 110);
    const TRgb colours[] = {kRose, kButter, kMint, kSky, kPeach};
    for (int i = 0; i < 5; ++i)
        Balloon(cairo, 30 + i * 50, 26 + (i % 2) * 14, 13, colours[i]);
    Place(cairo, "counter/attitude.png", 128, 150, 0.4);
    Place(cairo, "credits/dancen_cat_1.png", 95, 128, 0.26);
    Place(cairo, "credits/dancen_cat_1.png", 165, 132, 0.26, true);
    Notes(cairo, 190, 70, 3);
}

// The belt running full: pets riding its trays to the groomer at the station.
void TNewsPhotoPainter::Jukebox(cairo_t* cairo)
{
    PlainWall(cairo, kPeach, 100);
    cairo_move_to(cairo, -10, 175);
    cairo_line_to(cairo, 200, 95);
    cairo_line_to(cairo, 230, 115);
    cairo_line_to(cairo, 20, 200);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(kLavender, -0.35), 2);
    const double trays[][2] = {{40, 158}, {100, 135}, {160, 112}};
    for (const auto& tray : trays) {
        Ellipse(cairo, tray[0], tray[1] + 6, 24, 9);
        FillAndOutline(cairo, kCream, 1.5);
    }
    Place(cairo, "credits/bwcat_sit.png", 40, 138, 0.2);
    PlaceFrame(cairo, "cats/misc/dog_walk.png", 0, 0, 72, 56, 100, 122, 0.9, true);
    Place(cairo, "credits/persian_walk.png", 160, 96, 0.2);
    Place(cairo, "stations/station_1.png", 215, 80, 0.6);
    Place(cairo, "employees/mivo/at_station.png", 228, 70, 0.7);
}

// The road-laying game: a ring of road round a field, a flag planted on it, and the
// travellers walking the road.
void TNewsPhotoPainter::Pilgrims(cairo_t* cairo)
{
    cairo_rectangle(cairo, 0, 0, kWidth, kHeight);
    SetColour(cairo, Shade(kMint, -0.05));
    cairo_fill(cairo);
    for (int corner = 0; corner < 6; ++corner) {
        const double a = corner * kPi / 3;
        cairo_line_to(cairo, 128 + 78 * std::cos(a), 100 + 62 * std::sin(a));
    }
    cairo_close_path(cairo);
    SetColour(cairo, Shade(kButter, -0.1));
    cairo_fill_preserve(cairo);
    cairo_set_line_width(cairo, 9);
    SetColour(cairo, Shade(kPeach, -0.45));
    cairo_stroke(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_move_to(cairo, 128, 104);
    cairo_line_to(cairo, 128, 64);
    cairo_stroke(cairo);
    cairo_move_to(cairo, 128, 64);
    cairo_line_to(cairo, 150, 71);
    cairo_line_to(cairo, 128, 78);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kRose, 1.5);
    const char* const walkers[] = {"customers/customer_1/side_l.png", "customers/customer_4/side_l.png",
        "customers/customer_6/side_l.png"};
    for (int i = 0; i < 3; ++i)
        Place(cairo, walkers[i], 60 + i * 62, 160 - i * 4, 0.75);
}

// The street on a summer day of rain, a customer under her umbrella.
void TNewsPhotoPainter::Rain(cairo_t* cairo)
{
    Place(cairo, "seasons/season2.png", 128, 60, 0.9);
    cairo_rectangle(cairo, 0, 0, kWidth, kHeight);
    SetColour(cairo, kOutline, 0.25);
    cairo_fill(cairo);
    Place(cairo, "customers/customer_4/side_l.png", 130, 130, 1.3);
    Umbrella(cairo, 134, 96, 84, kSky);
    SetColour(cairo, kWhite, 0.7);
    cairo_set_line_width(cairo, 1.2);
    for (int i = 0; i < 60; ++i) {
        const double x = (i * 37) % kWidth, y = (i * 53) % kHeight;
        cairo_move_to(cairo, x, y);
        cairo_line_to(cairo, x - 4, y + 12);
    }
    cairo_stroke(cairo);
}

// A delighted customer and her groomed cat.
void TNewsPhotoPainter::Pella(cairo_t* cairo)
{
    PlainWall(cairo, kSky, 150);
    Place(cairo, "customers/customer_3/happy.png", 90, 96, 1.7);
    Place(cairo, "credits/persian_walk.png", 185, 125, 0.42);
    HeartPath(cairo, 190, 40, 22);
    FillAndOutline(cairo, kRose, 2);
}

// The mouse-whacking game: nine coloured floor squares, mice popping up on some of them.
void TNewsPhotoPainter::WhackMouse(cairo_t* cairo)
{
    cairo_rectangle(cairo, 0, 0, kWidth, kHeight);
    SetColour(cairo, Shade(kLavender, -0.5));
    cairo_fill(cairo);
    const TRgb colours[] = {kRose, kButter, kMint, kSky, kPeach, kLavender};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const double x = 62 + column * 66, y = 38 + row * 58;
            RoundedRectangle(cairo, x - 28, y - 24, 56, 48, 6);
            FillAndOutline(cairo, colours[(row * 3 + column) % 6], 2);
            if ((row + 2 * column) % 3 == 0)
                Mouse(cairo, x, y + 4, 13);
        }
    }
}

// The cat show: the winner on the podium with its rosette.
void TNewsPhotoPainter::CatShow(cairo_t* cairo)
{
    PlainWall(cairo, kLavender, 165);
    const double steps[][3] = {{128, 120, 50}, {70, 140, 30}, {186, 145, 25}};
    for (const auto& step : steps) {
        cairo_rectangle(cairo, step[0] - 30, step[1], 60, step[2] + 40);
        FillAndOutline(cairo, kCream, 2);
    }
    Place(cairo, "credits/persian_walk.png", 128, 90, 0.3);
    Place(cairo, "credits/bwcat_sit.png", 70, 112, 0.24);
    Place(cairo, "credits/manx_sit.png", 186, 118, 0.22);
    PrizeRosette(cairo, 40, 50, 0.5);
}

// The kitten memory game: a 3 x 3 floor of coloured sections, two of them lit, each lit one
// showing its kitten.
void TNewsPhotoPainter::CatMemory(cairo_t* cairo)
{
    cairo_rectangle(cairo, 0, 0, kWidth, kHeight);
    SetColour(cairo, Shade(kLavender, -0.5));
    cairo_fill(cairo);
    const TRgb colours[] = {kRose, kButter, kMint, kSky, kPeach, kLavender};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const double x = 62 + column * 66, y = 38 + row * 58;
            const bool lit = (row == 0 && column == 1) || (row == 2 && column == 0);
            RoundedRectangle(cairo, x - 28, y - 24, 56, 48, 6);
            FillAndOutline(cairo, lit ? Shade(colours[(row * 3 + column) % 6], 0.5) : Shade(colours[(row * 3 + column) % 6], -0.3), 2);
            if (lit)
                Place(cairo, "credits/manx_sit.png", x, y, 0.15);
        }
    }
}

// Cats dancing on the lit disco floor under the mirror balls.
void TNewsPhotoPainter::CatDance(cairo_t* cairo)
{
    cairo_rectangle(cairo, 0, 0, kWidth, kHeight);
    SetColour(cairo, Shade(kLavender, -0.6));
    cairo_fill(cairo);
    const char* const tiles[] = {"disco_floor/pink_on.png", "disco_floor/blue_off.png", "disco_floor/yellow_on.png",
        "disco_floor/green_off.png"};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            Place(cairo, tiles[(row + column) % 4], 30 + column * 70 + (row % 2) * 35, 100 + row * 24, 0.5);
    }
    PlaceFrame(cairo, "misc/disco.png", 0, 0, 80, 100, 60, 20, 0.6);
    PlaceFrame(cairo, "misc/disco.png", 80, 0, 80, 100, 196, 20, 0.6);
    Place(cairo, "credits/dancen_cat_1.png", 95, 110, 0.35);
    Place(cairo, "credits/dancen_cat_1.png", 170, 118, 0.35, true);
}

// A cat peeking out of a box, the sneaking minigame.
void TNewsPhotoPainter::CatSneak(cairo_t* cairo)
{
    PlainWall(cairo, kButter, 150);
    Place(cairo, "credits/bwcat_sit.png", 100, 90, 0.45);
    cairo_rectangle(cairo, 40, 100, 130, 70);
    FillAndOutline(cairo, Shade(kPeach, -0.25));
    cairo_move_to(cairo, 40, 100);
    cairo_line_to(cairo, 20, 80);
    cairo_line_to(cairo, 60, 80);
    cairo_line_to(cairo, 70, 100);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(kPeach, -0.1));
    Place(cairo, "customers/dog_catcher/side_l.png", 215, 115, 1.2);
}

// A crazy winter day: pets and groomers all over the shop, snow outside.
void TNewsPhotoPainter::CrazyDay(cairo_t* cairo)
{
    Room(cairo, -150, -120, 0.7, 4);
    Place(cairo, "employees/hero/on_mouse.png", 70, 70, 0.8);
    Place(cairo, "credits/dancen_cat_1.png", 150, 60, 0.25);
    PlaceFrame(cairo, "cats/misc/dog_walk.png", 144, 0, 72, 56, 190, 150, 1.1);
    PlaceFrame(cairo, "cats/misc/rabbit_walk.png", 0, 0, 72, 56, 90, 160, 1.0, true);
    PlaceFrame(cairo, "cats/misc/skunk_walk.png", 72, 0, 72, 56, 230, 110, 0.9);
    Place(cairo, "employees/mivo_white/hand_raised_station.png", 140, 125, 0.75);
}

// The shop's best day: the rosette, a proud groomer and the cash.
void TNewsPhotoPainter::Record(cairo_t* cairo)
{
    PlainWall(cairo, kMint, 150);
    PrizeRosette(cairo, 70, 90, 1.2);
    Place(cairo, "employees/hero/hand_raised_station.png", 170, 100, 1.25);
}

} // namespace VgArt
