#include "tools/fonts/TSegmentGlyphs.h"

#include <cmath>
#include <cstring>
#include <string>

namespace VeltTools {

namespace {

// The cell: the left, middle and right columns and the bottom, middle and top rows; narrow
// enough that a title of a dozen characters keeps to one line of a text box.
constexpr double kLeft = 6;
constexpr double kCentre = 27;
constexpr double kRight = 48;
constexpr double kBottom = 0;
constexpr double kMiddle = 35;
constexpr double kTop = 70;
constexpr double kAdvance = 60;
// A segment's thickness and the gap that keeps it apart from its neighbours.
constexpr double kThickness = 10;
constexpr double kGap = 2;
constexpr double kDot = 9;

struct Segment {
    char name[3];
    TSegmentGlyphs::Point from;
    TSegmentGlyphs::Point to;
};

const Segment kSegments[] = {
    {"a1", {kLeft, kTop}, {kCentre, kTop}},
    {"a2", {kCentre, kTop}, {kRight, kTop}},
    {"b", {kRight, kTop}, {kRight, kMiddle}},
    {"c", {kRight, kMiddle}, {kRight, kBottom}},
    {"d2", {kCentre, kBottom}, {kRight, kBottom}},
    {"d1", {kLeft, kBottom}, {kCentre, kBottom}},
    {"e", {kLeft, kMiddle}, {kLeft, kBottom}},
    {"f", {kLeft, kTop}, {kLeft, kMiddle}},
    {"g1", {kLeft, kMiddle}, {kCentre, kMiddle}},
    {"g2", {kCentre, kMiddle}, {kRight, kMiddle}},
    {"h", {kLeft, kTop}, {kCentre, kMiddle}},
    {"i", {kCentre, kTop}, {kCentre, kMiddle}},
    {"j", {kRight, kTop}, {kCentre, kMiddle}},
    {"k", {kCentre, kMiddle}, {kLeft, kBottom}},
    {"l", {kCentre, kMiddle}, {kCentre, kBottom}},
    {"m", {kCentre, kMiddle}, {kRight, kBottom}},
};

// The lit segments of each character, by name; a "." lights a dot on the baseline, ":" two
// dots, one in each half, "'" the upper of these and "," a tail below the baseline. The tail
// is the face's only descent: the engine sizes a font by its height above and below the
// baseline, so it keeps the face at the size of the other fonts.
struct Lit {
    char code;
    const char* segments;
};

const Lit kCharacters[] = {
    {' ', ""},
    {'!', "i ."},
    {'"', "f i"},
    {'#', "b c g1 g2 i l d1 d2"},
    {'$', "a1 a2 f g1 g2 c d1 d2 i l"},
    {'%', "a1 f g1 i j k l d2 c g2"},
    {'&', "a1 h i g1 e d1 d2 m"},
    {'\'', "i"},
    {'(', "j m"},
    {')', "h k"},
    {'*', "g1 g2 h i j k l m"},
    {'+', "g1 g2 i l"},
    {',', ","},
    {'-', "g1 g2"},
    {'.', "."},
    {'/', "j k"},
    {'0', "a1 a2 b c d1 d2 e f"},
    {'1', "b c j"},
    {'2', "a1 a2 b g1 g2 e d1 d2"},
    {'3', "a1 a2 b g2 c d1 d2"},
    {'4', "f g1 g2 b c"},
    {'5', "a1 a2 f g1 g2 c d1 d2"},
    {'6', "a1 a2 f e d1 d2 c g1 g2"},
    {'7', "a1 a2 b c"},
    {'8', "a1 a2 b c d1 d2 e f g1 g2"},
    {'9', "a1 a2 b c d1 d2 f g1 g2"},
    {':', ":"},
    {';', "' ,"},
    {'<', "j m"},
    {'=', "g1 g2 d1 d2"},
    {'>', "h k"},
    {'?', "a1 a2 b g2 l"},
    {'@', "a1 a2 b c d1 d2 e f g2 i"},
    {'A', "a1 a2 b c e f g1 g2"},
    {'B', "a1 a2 b c d1 d2 i l g2"},
    {'C', "a1 a2 f e d1 d2"},
    {'D', "a1 a2 b c d1 d2 i l"},
    {'E', "a1 a2 f e d1 d2 g1"},
    {'F', "a1 a2 f e g1"},
    {'G', "a1 a2 f e d1 d2 c g2"},
    {'H', "f e b c g1 g2"},
    {'I', "a1 a2 i l d1 d2"},
    {'J', "b c d1 d2 e"},
    {'K', "f e g1 j m"},
    {'L', "f e d1 d2"},
    {'M', "f e b c h j"},
    {'N', "f e b c h m"},
    {'O', "a1 a2 b c d1 d2 e f"},
    {'P', "a1 a2 b f e g1 g2"},
    {'Q', "a1 a2 b c d1 d2 e f m"},
    {'R', "a1 a2 b f e g1 g2 m"},
    {'S', "a1 a2 f g1 g2 c d1 d2"},
    {'T', "a1 a2 i l"},
    {'U', "f e d1 d2 c b"},
    {'V', "f e k j"},
    {'W', "f e b c k m"},
    {'X', "h j k m"},
    {'Y', "h j l"},
    {'Z', "a1 a2 j k d1 d2"},
    {'[', "a2 i l d2"},
    {'\\', "h m"},
    {']', "a1 i l d1"},
    {'^', "k m"},
    {'_', "d1 d2"},
    {'`', "h"},
    {'{', "a2 i g1 l d2"},
    {'|', "i l"},
    {'}', "a1 i g2 l d1"},
    {'~', "g1 j"},
};

// A segment drawn as a bar with pointed ends, shortened by the gap at both ends.
TSegmentGlyphs::Polygon Bar(const TSegmentGlyphs::Point& from, const TSegmentGlyphs::Point& to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / length;
    const double uy = dy / length;
    // The left of the direction, so the outline runs clockwise.
    const double nx = -uy;
    const double ny = ux;
    const double half = kThickness / 2;
    const double tip = kGap;
    const double shoulder = kGap + half;
    auto at = [&](double along, double across) {
        return TSegmentGlyphs::Point{from.x + ux * along + nx * across, from.y + uy * along + ny * across};
    };
    return {at(tip, 0), at(shoulder, half), at(length - shoulder, half), at(length - tip, 0),
        at(length - shoulder, -half), at(shoulder, -half)};
}

TSegmentGlyphs::Polygon Dot(double x, double y)
{
    const double half = kDot / 2;
    return {{x - half, y - half}, {x - half, y + half}, {x + half, y + half}, {x + half, y - half}};
}

void AddLit(const std::string& name, std::vector<TSegmentGlyphs::Polygon>& polygons)
{
    if (name == ".") {
        polygons.push_back(Dot(kCentre, kDot / 2));
        return;
    }
    if (name == ",") {
        polygons.push_back(Bar({kCentre + 2, kDot}, {kCentre - 6, kBottom - 22}));
        return;
    }
    if (name == "'") {
        polygons.push_back(Dot(kCentre, kMiddle * 1.55));
        return;
    }
    if (name == ":") {
        polygons.push_back(Dot(kCentre, kMiddle * 0.45));
        polygons.push_back(Dot(kCentre, kMiddle * 1.55));
        return;
    }
    for (const Segment& segment : kSegments) {
        if (name == segment.name) {
            polygons.push_back(Bar(segment.from, segment.to));
        }
    }
}

} // namespace

bool TSegmentGlyphs::Shape(uint32_t code, std::vector<Polygon>& polygons)
{
    polygons.clear();
    const uint32_t capital = code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
    for (const Lit& lit : kCharacters) {
        if (uint32_t(static_cast<unsigned char>(lit.code)) != capital) {
            continue;
        }
        const char* names = lit.segments;
        while (*names != '\0') {
            const size_t length = std::strcspn(names, " ");
            AddLit(std::string(names, length), polygons);
            names += length;
            names += *names == ' ' ? 1 : 0;
        }
        return true;
    }
    return false;
}

double TSegmentGlyphs::Advance()
{
    return kAdvance;
}

} // namespace VeltTools
