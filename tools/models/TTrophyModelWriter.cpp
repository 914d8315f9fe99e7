#include "tools/models/TTrophyModelWriter.h"

#include "tools/common/Palette.h"
#include "tools/models/ColladaText.h"

#include <array>
#include <cmath>
#include <iterator>
#include <sstream>
#include <vector>

namespace VeltTools {

namespace {

constexpr float kTurn = 6.2831853f;
// Segments round the cup's outline.
constexpr int kLatheSegments = 16;

// Triangles of one material: positions, one normal per position, three indices a triangle.
struct TTrophyPart {
    std::vector<TVec> positions;
    std::vector<TVec> normals;
    std::vector<int> corners;

    int Add(const TVec& position, const TVec& normal)
    {
        positions.push_back(position);
        normals.push_back(normal);
        return int(positions.size()) - 1;
    }

    // An axis-aligned box, flat-shaded: four corners of its own per face.
    void AddBox(TVec low, TVec high)
    {
        struct TFace {
            TVec normal;
            std::array<TVec, 4> corners;
        };
        const TFace faces[6] = {
            {{1, 0, 0},
                {{{high.x, low.y, low.z}, {high.x, high.y, low.z}, {high.x, high.y, high.z},
                    {high.x, low.y, high.z}}}},
            {{-1, 0, 0},
                {{{low.x, low.y, high.z}, {low.x, high.y, high.z}, {low.x, high.y, low.z},
                    {low.x, low.y, low.z}}}},
            {{0, 1, 0},
                {{{low.x, high.y, low.z}, {low.x, high.y, high.z}, {high.x, high.y, high.z},
                    {high.x, high.y, low.z}}}},
            {{0, -1, 0},
                {{{low.x, low.y, low.z}, {high.x, low.y, low.z}, {high.x, low.y, high.z},
                    {low.x, low.y, high.z}}}},
            {{0, 0, 1},
                {{{low.x, low.y, high.z}, {high.x, low.y, high.z}, {high.x, high.y, high.z},
                    {low.x, high.y, high.z}}}},
            {{0, 0, -1},
                {{{high.x, low.y, low.z}, {low.x, low.y, low.z}, {low.x, high.y, low.z},
                    {high.x, high.y, low.z}}}},
        };
        for (const TFace& face : faces) {
            int index[4];
            for (int c = 0; c < 4; ++c)
                index[c] = Add(face.corners[size_t(c)], face.normal);
            for (int k : {0, 1, 2, 0, 2, 3})
                corners.push_back(index[k]);
        }
    }

    // The surface swept by revolving the outline (radius, height pairs, bottom to top) about
    // the y axis at (x, z); normals lie across the outline, pointing outwards.
    void AddLathe(float x, float z, const std::vector<std::array<float, 2>>& outline)
    {
        const int rows = int(outline.size());
        const int first = int(positions.size());
        for (int row = 0; row < rows; ++row) {
            const int below = row > 0 ? row - 1 : row;
            const int above = row + 1 < rows ? row + 1 : row;
            const float dr = outline[size_t(above)][0] - outline[size_t(below)][0];
            const float dy = outline[size_t(above)][1] - outline[size_t(below)][1];
            const float length = std::sqrt(dr * dr + dy * dy);
            const float across = length > 0 ? dy / length : 1.0f;
            const float up = length > 0 ? -dr / length : 0.0f;
            for (int segment = 0; segment <= kLatheSegments; ++segment) {
                const float angle = kTurn * float(segment) / kLatheSegments;
                const float c = std::cos(angle), s = std::sin(angle);
                const float radius = outline[size_t(row)][0];
                Add({x + radius * c, outline[size_t(row)][1], z + radius * s}, {across * c, up, across * s});
            }
        }
        const int stride = kLatheSegments + 1;
        for (int row = 0; row + 1 < rows; ++row) {
            for (int segment = 0; segment < kLatheSegments; ++segment) {
                const int a = first + row * stride + segment;
                const int b = a + stride;
                for (int k : {a, b, a + 1, a + 1, b, b + 1})
                    corners.push_back(k);
            }
        }
    }

    // A flat disc facing up at height y, of the radius.
    void AddDisc(float x, float z, float y, float radius)
    {
        const int centre = Add({x, y, z}, {0, 1, 0});
        for (int segment = 0; segment <= kLatheSegments; ++segment) {
            const float angle = kTurn * float(segment) / kLatheSegments;
            Add({x + radius * std::cos(angle), y, z + radius * std::sin(angle)}, {0, 1, 0});
        }
        for (int segment = 0; segment < kLatheSegments; ++segment) {
            for (int k : {centre, centre + segment + 2, centre + segment + 1})
                corners.push_back(k);
        }
    }
};

// The plinth: a square block 0.3 wide and 0.14 high; the cup stands on it.
constexpr float kPlinthHalf = 0.15f;
constexpr float kPlinthHeight = 0.14f;

// Block digits of seven segments, as the bits a..g (top, top right, bottom right,
// bottom, bottom left, top left, middle).
const int kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// One digit of the given height on the plinth's front (+z), its lower left corner at (x, y).
void AddDigit(TTrophyPart& part, int digit, float x, float y, float height)
{
    const float width = height * 0.55f;
    const float bar = height * 0.16f;
    const float front = kPlinthHalf;
    const float depth = 0.006f;
    const float half = height / 2;
    // Each segment as (left, bottom, right, top) in the digit's own square.
    const std::array<float, 4> segments[7] = {
        {0, height - bar, width, height},
        {width - bar, half, width, height},
        {width - bar, 0, width, half},
        {0, 0, width, bar},
        {0, 0, bar, half},
        {0, half, bar, height},
        {0, half - bar / 2, width, half + bar / 2},
    };
    for (int segment = 0; segment < 7; ++segment) {
        if ((kDigitSegments[digit] & (1 << segment)) == 0)
            continue;
        const std::array<float, 4>& s = segments[segment];
        part.AddBox({x + s[0], y + s[1], front - 0.001f}, {x + s[2], y + s[3], front + depth});
    }
}

// The cup's outlines, radius against height above the plinth, foot to rim.
const std::vector<std::array<float, 2>> kCupOutlines[3] = {
    // A round bowl on a short stem.
    {{0.07f, 0.0f}, {0.07f, 0.015f}, {0.02f, 0.03f}, {0.018f, 0.09f}, {0.05f, 0.11f}, {0.085f, 0.15f},
        {0.095f, 0.2f}, {0.09f, 0.24f}},
    // A tulip flaring to its rim.
    {{0.065f, 0.0f}, {0.06f, 0.02f}, {0.016f, 0.04f}, {0.016f, 0.12f}, {0.045f, 0.14f}, {0.06f, 0.19f},
        {0.09f, 0.26f}, {0.105f, 0.28f}},
    // A tall beaker.
    {{0.075f, 0.0f}, {0.07f, 0.02f}, {0.025f, 0.035f}, {0.02f, 0.07f}, {0.06f, 0.09f}, {0.065f, 0.2f},
        {0.07f, 0.27f}},
};

// Handles: none, a loop on each side, or a swept wing on each side, about the cup's middle.
void AddHandles(TTrophyPart& cup, int style, float base, float top, float radius)
{
    if (style == 0)
        return;
    const float middle = base + (top - base) * 0.6f;
    for (float side : {-1.0f, 1.0f}) {
        const float inner = side * (radius - 0.01f);
        const float outer = side * (radius + 0.05f);
        const float thick = 0.012f;
        auto box = [&](float x0, float y0, float x1, float y1) {
            cup.AddBox({std::fmin(x0, x1), y0, -thick}, {std::fmax(x0, x1), y1, thick});
        };
        if (style == 1) {
            box(inner, middle + 0.04f, outer, middle + 0.04f + thick * 2);
            box(outer - side * thick * 2, middle - 0.04f, outer, middle + 0.04f + thick * 2);
            box(inner, middle - 0.04f, outer, middle - 0.04f + thick * 2);
        } else {
            box(inner, middle - 0.02f, outer, middle + 0.01f);
            box(outer - side * thick * 2, middle - 0.02f, outer, middle + 0.08f);
        }
    }
}

struct TTrophyLook {
    int outline;
    int handles;
    TMaterialColour metal;
    TMaterialColour band;
};

TTrophyLook LookOf(int number)
{
    const TMaterialColour metals[3] = {
        {"Metal", float(VgArt::kMarigold.r), float(VgArt::kMarigold.g), float(VgArt::kMarigold.b)},
        {"Metal", 0.84f, 0.87f, 0.92f},
        {"Metal", 0.86f, 0.6f, 0.42f},
    };
    const VgArt::TRgb bands[6]
        = {VgArt::kRose, VgArt::kSky, VgArt::kMint, VgArt::kLavender, VgArt::kPeach, VgArt::kCornflower};
    const VgArt::TRgb& band = bands[(number - 1) % 6];
    const int index = number - 1;
    return {index % 3, (index / 3) % 3, metals[(index / 2) % 3],
        {"Band", float(band.r), float(band.g), float(band.b)}};
}

// The cabinet shows a trophy at 2500 times its size, turned a quarter about x: stored z-up
// with its front (the number) towards -y, a trophy of 0.42 units stands about 170 pixels tall
// there at this scale.
constexpr float kCabinetScale = 0.16f;

void StandForTheCabinet(TTrophyPart& part)
{
    for (TVec& position : part.positions)
        position = {position.x * kCabinetScale, -position.z * kCabinetScale, position.y * kCabinetScale};
    for (TVec& normal : part.normals)
        normal = {normal.x, -normal.z, normal.y};
}

void WriteGeometry(
    std::ostringstream& out, const std::string& id, const char* material, const TTrophyPart& part)
{
    out << "<geometry id=\"" << id << "\"><mesh>\n";
    WriteVectorSource(out, id + "-positions", part.positions);
    WriteVectorSource(out, id + "-normals", part.normals);
    out << "<vertices id=\"" << id << "-vertices\"><input semantic=\"POSITION\" source=\"#" << id
        << "-positions\"/></vertices>\n<triangles material=\"" << material << "\" count=\""
        << part.corners.size() / 3 << "\"><input semantic=\"VERTEX\" source=\"#" << id
        << "-vertices\" offset=\"0\"/><input semantic=\"NORMAL\" source=\"#" << id
        << "-normals\" offset=\"1\"/><p>";
    for (size_t c = 0; c < part.corners.size(); ++c)
        out << (c == 0 ? "" : " ") << part.corners[c] << ' ' << part.corners[c];
    out << "</p></triangles>\n</mesh></geometry>\n";
}

} // namespace

std::string TTrophyModelWriter::Document(int number) const
{
    const TTrophyLook look = LookOf(number);
    TTrophyPart metal, plinth, band, digits;
    // The plinth, its band a little proud of it, and the number on its front.
    plinth.AddBox({-kPlinthHalf, 0, -kPlinthHalf}, {kPlinthHalf, kPlinthHeight, kPlinthHalf});
    band.AddBox({-kPlinthHalf - 0.004f, kPlinthHeight - 0.035f, -kPlinthHalf - 0.004f},
        {kPlinthHalf + 0.004f, kPlinthHeight - 0.015f, kPlinthHalf + 0.004f});
    const float digitHeight = 0.07f;
    const float digitWidth = digitHeight * 0.55f;
    const int tens = number / 10, ones = number % 10;
    const float gap = 0.015f;
    const float start = tens > 0 ? -(2 * digitWidth + gap) / 2 : -digitWidth / 2;
    if (tens > 0)
        AddDigit(digits, tens, start, 0.02f, digitHeight);
    AddDigit(digits, ones, tens > 0 ? start + digitWidth + gap : start, 0.02f, digitHeight);
    // The cup on top, its inside shown by a disc just below the rim.
    std::vector<std::array<float, 2>> outline = kCupOutlines[look.outline];
    for (std::array<float, 2>& point : outline)
        point[1] += kPlinthHeight;
    metal.AddLathe(0, 0, outline);
    const std::array<float, 2>& rim = outline.back();
    metal.AddDisc(0, 0, rim[1] - 0.01f, rim[0] * 0.92f);
    AddHandles(metal, look.handles, outline[3][1], rim[1], outline[outline.size() - 2][0]);

    const TMaterialColour plinthColour = {"Plinth", float(VgArt::kOutline.r) + 0.15f,
        float(VgArt::kOutline.g) + 0.12f, float(VgArt::kOutline.b) + 0.15f};
    const TMaterialColour digitColour
        = {"Number", float(VgArt::kCream.r), float(VgArt::kCream.g), float(VgArt::kCream.b)};
    const TMaterialColour* colours[4] = {&look.metal, &plinthColour, &look.band, &digitColour};
    TTrophyPart* parts[4] = {&metal, &plinth, &band, &digits};
    for (TTrophyPart* part : parts)
        StandForTheCabinet(*part);

    std::ostringstream out;
    out << ColladaHeader("Z_UP");
    WriteMaterialLibraries(out, {std::begin(colours), std::end(colours)});
    out << "<library_geometries>\n";
    for (int p = 0; p < 4; ++p)
        WriteGeometry(out, std::string("Trophy") + colours[p]->id, colours[p]->id, *parts[p]);
    out << "</library_geometries>\n<library_visual_scenes><visual_scene id=\"MaxScene\" name=\"MaxScene\">\n"
        << "<node id=\"Trophy\" name=\"Trophy\">\n";
    for (const TMaterialColour* colour : colours) {
        out << "<instance_geometry url=\"#Trophy" << colour->id << "\"><bind_material><technique_common>"
            << "<instance_material symbol=\"" << colour->id << "\" target=\"#" << colour->id
            << "-material\"/></technique_common></bind_material></instance_geometry>\n";
    }
    out << "</node>\n</visual_scene></library_visual_scenes>\n"
        << "<scene><instance_visual_scene url=\"#MaxScene\"/></scene>\n</COLLADA>\n";
    return out.str();
}

} // namespace VeltTools
