#include "core/ui/text/TMiniVecFont.h"
#include "testing/TempFolder.h"
#include "tools/fonts/TOutlineUnion.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using VeltTools::TOutlineUnion;

namespace {

using Contour = TOutlineUnion::Contour;
using Contours = std::vector<Contour>;

// A rectangle, counter-clockwise (y up) unless clockwise is asked for.
Contour Box(double left, double bottom, double right, double top, bool clockwise = false)
{
    Contour box = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    if (clockwise) {
        box = {box[0], box[3], box[2], box[1]};
    }
    return box;
}

bool FilledEvenOdd(const Contours& contours, TOutlineUnion::Point point)
{
    return TOutlineUnion::Winding(contours, point) % 2 != 0;
}

// The union fills under even-odd what the contours fill under non-zero, on a grid of points
// that lie on no edge.
TEST(TOutlineUnion, TheUnionFillsEvenOddWhatTheContoursFillNonZero)
{
    struct Case {
        const char* name;
        Contours contours;
        bool alike; // already fills alike under both rules
    };
    const Case cases[] = {
        {"one box", {Box(0, 0, 10, 10)}, true},
        {"box with a hole", {Box(0, 0, 10, 10), Box(3, 3, 7, 7, true)}, true},
        {"two apart", {Box(0, 0, 4, 4), Box(6, 6, 10, 10)}, true},
        {"two overlapping", {Box(0, 0, 6, 6), Box(4, 4, 10, 10)}, false},
        {"overlapping clockwise", {Box(0, 0, 6, 6, true), Box(4, 4, 10, 10, true)}, false},
        {"one inside another", {Box(0, 0, 10, 10), Box(3, 3, 7, 7)}, false},
        {"sharing an edge", {Box(0, 0, 5, 10), Box(5, 0, 10, 10)}, false},
        {"ring over a letter", {{{0, 0}, {10, 0}, {5, 8}}, Box(3, 6, 7, 10), Box(4, 7, 6, 9, true)}, false},
        {"three over one spot", {Box(0, 0, 6, 6), Box(4, 0, 10, 6), Box(2, 4, 8, 10)}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TOutlineUnion::FillsAlikeEvenOdd(c.contours), c.alike) << c.name;
        const Contours made = TOutlineUnion::Union(c.contours);
        for (double y = -0.63; y < 11; y += 0.5) {
            for (double x = -0.71; x < 11; x += 0.5) {
                const bool filled = TOutlineUnion::Winding(c.contours, {x, y}) != 0;
                ASSERT_EQ(FilledEvenOdd(made, {x, y}), filled) << c.name << " at " << x << ", " << y;
            }
        }
    }
}

// ---- A TrueType font written for the tests: simple glyphs of straight contours. ----

void Put16(std::string& out, int value)
{
    out += char((value >> 8) & 0xFF);
    out += char(value & 0xFF);
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, int(value >> 16));
    Put16(out, int(value & 0xFFFF));
}

struct TestGlyph {
    uint32_t code;
    std::vector<std::vector<std::pair<int, int>>> contours; // font units, y up, clockwise outside
};

std::string GlyphData(const TestGlyph& glyph)
{
    std::string data;
    if (glyph.contours.empty()) {
        return data;
    }
    int xMin = 1 << 20, yMin = 1 << 20, xMax = -(1 << 20), yMax = -(1 << 20);
    int points = 0;
    for (const auto& contour : glyph.contours) {
        for (const auto& point : contour) {
            xMin = std::min(xMin, point.first);
            xMax = std::max(xMax, point.first);
            yMin = std::min(yMin, point.second);
            yMax = std::max(yMax, point.second);
            ++points;
        }
    }
    Put16(data, int(glyph.contours.size()));
    Put16(data, xMin);
    Put16(data, yMin);
    Put16(data, xMax);
    Put16(data, yMax);
    int end = -1;
    for (const auto& contour : glyph.contours) {
        end += int(contour.size());
        Put16(data, end);
    }
    Put16(data, 0); // no instructions
    data.append(size_t(points), char(1)); // every point on the curve, coordinates as 16-bit deltas
    for (const bool yAxis : {false, true}) {
        int last = 0;
        for (const auto& contour : glyph.contours) {
            for (const auto& point : contour) {
                const int value = yAxis ? point.second : point.first;
                Put16(data, value - last);
                last = value;
            }
        }
    }
    while (data.size() % 4 != 0) {
        data += '\0';
    }
    return data;
}

// A format 4 character map, one segment per character.
std::string CharacterMap(const std::map<uint32_t, int>& glyphOfCode, int encoding)
{
    const int segments = int(glyphOfCode.size()) + 1;
    std::string table;
    Put16(table, 4);
    Put16(table, 16 + 8 * segments);
    Put16(table, 0);
    Put16(table, 2 * segments);
    int power = 1;
    int log2 = 0;
    while (power * 2 <= segments) {
        power *= 2;
        ++log2;
    }
    Put16(table, 2 * power);
    Put16(table, log2);
    Put16(table, 2 * segments - 2 * power);
    for (const auto& entry : glyphOfCode) {
        Put16(table, int(entry.first));
    }
    Put16(table, 0xFFFF);
    Put16(table, 0);
    for (const auto& entry : glyphOfCode) {
        Put16(table, int(entry.first));
    }
    Put16(table, 0xFFFF);
    for (const auto& entry : glyphOfCode) {
        Put16(table, (entry.second - int(entry.first)) & 0xFFFF);
    }
    Put16(table, 1);
    for (int i = 0; i < segments; ++i) {
        Put16(table, 0);
    }
    std::string cmap;
    Put16(cmap, 0);
    Put16(cmap, 1);
    Put16(cmap, 3);
    Put16(cmap, encoding);
    Put32(cmap, 12);
    return cmap + table;
}

// A TrueType font of 1,000 units per em. With symbol set, its one character map is a
// Microsoft symbol map holding each character at U+F000 plus its code.
std::string TrueTypeFont(const std::vector<TestGlyph>& glyphs, bool symbol)
{
    const int count = int(glyphs.size()) + 1; // glyph 0 is .notdef, empty
    std::string glyf;
    std::string loca;
    std::string hmtx;
    Put32(loca, 0); // glyph 0 starts and ends at 0
    Put32(loca, 0);
    Put16(hmtx, 500);
    Put16(hmtx, 0);
    std::map<uint32_t, int> glyphOfCode;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        glyf += GlyphData(glyphs[i]);
        Put32(loca, uint32_t(glyf.size()));
        Put16(hmtx, 1000);
        // The left side bearing is the glyph's smallest x, as FreeType places outlines by it.
        int left = 1 << 20;
        for (const auto& contour : glyphs[i].contours) {
            for (const auto& point : contour) {
                left = std::min(left, point.first);
            }
        }
        Put16(hmtx, glyphs[i].contours.empty() ? 0 : left);
        glyphOfCode[symbol ? 0xF000 + glyphs[i].code : glyphs[i].code] = int(i) + 1;
    }
    std::string head;
    Put32(head, 0x00010000);
    Put32(head, 0x00010000);
    Put32(head, 0);
    Put32(head, 0x5F0F3CF5);
    Put16(head, 0);
    Put16(head, 1000);
    head.append(16, '\0');
    for (const int value : {0, -200, 1000, 1000, 0, 8, 2, 1, 0}) {
        Put16(head, value);
    }
    std::string hhea;
    Put32(hhea, 0x00010000);
    for (const int value : {800, -200, 0, 1000, 0, 0, 1000, 1, 0, 0, 0, 0, 0, 0, 0, count}) {
        Put16(hhea, value);
    }
    std::string maxp;
    Put32(maxp, 0x00010000);
    for (const int value : {count, 64, 8, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}) {
        Put16(maxp, value);
    }
    std::string post;
    Put32(post, 0x00030000);
    post.append(28, '\0');
    std::string name;
    Put16(name, 0);
    Put16(name, 0);
    Put16(name, 6);
    const std::map<std::string, std::string> tables = {{"cmap", CharacterMap(glyphOfCode, symbol ? 0 : 1)},
        {"glyf", glyf}, {"head", head}, {"hhea", hhea}, {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp},
        {"name", name}, {"post", post}};
    std::string font;
    Put32(font, 0x00010000);
    Put16(font, int(tables.size()));
    for (const int value : {128, 3, int(tables.size()) * 16 - 128}) {
        Put16(font, value);
    }
    uint32_t offset = uint32_t(12 + 16 * tables.size());
    std::string data;
    for (const auto& table : tables) {
        font += table.first;
        Put32(font, 0);
        Put32(font, offset + uint32_t(data.size()));
        Put32(font, uint32_t(table.second.size()));
        data += table.second;
        while (data.size() % 4 != 0) {
            data += '\0';
        }
    }
    return font + data;
}

// A square, clockwise as TrueType's outer contours are.
std::vector<std::pair<int, int>> Square(int left, int bottom, int right, int top)
{
    return {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
}

class FontToolTest : public ::testing::Test {
protected:
    // Runs the converter on the file; its exit status, with its error output in `errors`.
    int Convert(const std::string& font, const std::string& input, std::string& errors)
    {
        std::ofstream(folder.Path() + "/" + input, std::ios::binary) << font;
        return ConvertFile(folder.Path() + "/" + input, errors);
    }

    int ConvertFile(const std::string& path, std::string& errors)
    {
        const std::string command = std::string(VG_MVEC_CONVERT) + " '" + path + "' '" + Output() + "' 2> '"
            + folder.Path() + "/errors.txt'";
        const int status = std::system(command.c_str());
        std::ifstream stream(folder.Path() + "/errors.txt");
        errors.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Output() const { return folder.Path() + "/out.mvec"; }

    bool LoadOutput(Velt::TMiniVecFont& font) const
    {
        std::ifstream stream(Output(), std::ios::binary);
        std::vector<uint8_t> image{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        if (image.empty()) {
            return false;
        }
        font.Load(std::move(image));
        return font.GetGlyphCount() > 0;
    }

    VeltTest::TempFolder folder;
};

// The edges of a glyph's outline program as the engine draws them (curves in three pieces),
// in font units of the file (100 to the em, y down), each as a pair of points.
Contours ProgramEdges(const Velt::TMiniVecFont& font, int glyph)
{
    const uint8_t* program = font.GetOutline(glyph);
    const size_t size = font.GetOutlineSize(glyph);
    auto coordinate = [&](size_t at) { return double(int16_t(program[at] | (program[at + 1] << 8))) / 128.0; };
    Contours edges;
    TOutlineUnion::Point current = {0, 0};
    for (size_t at = 0; at < size;) {
        const uint8_t command = program[at];
        if (command == 4 || command == 5) {
            const TOutlineUnion::Point to = {coordinate(at + 1), coordinate(at + 3)};
            if (command == 5) {
                edges.push_back({current, to});
            }
            current = to;
            at += 5;
        } else if (command == 6) {
            const TOutlineUnion::Point control = {coordinate(at + 1), coordinate(at + 3)};
            const TOutlineUnion::Point to = {coordinate(at + 5), coordinate(at + 7)};
            TOutlineUnion::Point from = current;
            for (const double t : {1.0 / 3.0, 2.0 / 3.0, 1.0}) {
                const double u = 1 - t;
                const TOutlineUnion::Point next = {u * u * current.x + 2 * u * t * control.x + t * t * to.x,
                    u * u * current.y + 2 * u * t * control.y + t * t * to.y};
                edges.push_back({from, next});
                from = next;
            }
            current = to;
            at += 9;
        } else if (command == 2 || command == 3) {
            at += 2;
        } else if (command == 7) {
            at += 4;
        } else if (command == 1) {
            at += 1;
        } else {
            break;
        }
    }
    return edges;
}

// Whether the engine's even-odd fill covers a point (font units of the test font, y up):
// an odd number of the glyph's edges cross the ray from it to the right.
bool DrawnAt(const Velt::TMiniVecFont& font, uint32_t code, double x, double y)
{
    const int glyph = font.FindGlyph(code);
    if (glyph < 0) {
        return false;
    }
    const TOutlineUnion::Point point = {x / 10.0, -y / 10.0};
    bool inside = false;
    for (const Contour& edge : ProgramEdges(font, glyph)) {
        const TOutlineUnion::Point a = edge[0];
        const TOutlineUnion::Point b = edge[1];
        if ((a.y > point.y) != (b.y > point.y)
            && point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

// A glyph whose contours overlap (an 'A' with a box over its top) draws whole, its overlap
// too, under the engine's even-odd fill; one whose contours do not overlap keeps its hole.
TEST_F(FontToolTest, OverlappingContoursDrawWhole)
{
    const std::vector<TestGlyph> glyphs = {
        {'A', {Square(100, 0, 600, 600), Square(400, 400, 900, 1000)}},
        {'O', {Square(100, 0, 900, 800), {{300, 200}, {700, 200}, {700, 600}, {300, 600}}}},
        {'W', {Square(0, 0, 1000, 700)}},
    };
    std::string errors;
    ASSERT_EQ(Convert(TrueTypeFont(glyphs, false), "overlap.ttf", errors), 0) << errors;
    Velt::TMiniVecFont font;
    ASSERT_TRUE(LoadOutput(font));
    struct Probe {
        uint32_t code;
        double x, y; // font units of the test font, y up
        bool drawn;
    };
    const Probe probes[] = {
        {'A', 200, 100, true}, {'A', 500, 500, true}, {'A', 800, 900, true}, {'A', 800, 100, false},
        {'A', 200, 900, false}, {'O', 200, 400, true}, {'O', 500, 400, false}, {'W', 500, 350, true},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(DrawnAt(font, probe.code, probe.x, probe.y), probe.drawn)
            << char(probe.code) << " at " << probe.x << ", " << probe.y;
    }
}

// A symbol font keeps its characters in its symbol map; they convert under their own codes,
// and its 'W' gives the line its height.
TEST_F(FontToolTest, ASymbolFontConvertsWithItsLineHeight)
{
    const std::vector<TestGlyph> glyphs = {
        {'A', {Square(100, 0, 600, 600)}}, {'W', {Square(0, -100, 1000, 700)}}};
    std::string errors;
    ASSERT_EQ(Convert(TrueTypeFont(glyphs, true), "symbol.ttf", errors), 0) << errors;
    Velt::TMiniVecFont font;
    ASSERT_TRUE(LoadOutput(font));
    EXPECT_GE(font.FindGlyph('A'), 0);
    EXPECT_NEAR(font.GetAscent(), 70.0f, 0.01f);
    EXPECT_NEAR(font.GetDescent(), 10.0f, 0.01f);

    // A font without 'W' still gets a line height: its ascender's.
    ASSERT_EQ(Convert(TrueTypeFont({glyphs[0]}, true), "symbol-no-w.ttf", errors), 0) << errors;
    Velt::TMiniVecFont withoutW;
    ASSERT_TRUE(LoadOutput(withoutW));
    EXPECT_NEAR(withoutW.GetAscent(), 80.0f, 0.01f);
    EXPECT_EQ(withoutW.GetAdvance(withoutW.FindGlyph('W')), 0.0f);
}

// A font of bitmaps alone has no outlines to convert and is refused with a message.
TEST_F(FontToolTest, ABitmapFontIsRefused)
{
    std::string bitmapFont = "STARTFONT 2.1\nFONT -test-dots-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
                             "SIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 8\n"
                             "FONT_DESCENT 0\nENDPROPERTIES\nCHARS 1\nSTARTCHAR W\nENCODING 87\nSWIDTH 1000 0\n"
                             "DWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\n";
    for (int row = 0; row < 8; ++row) {
        bitmapFont += "FF\n";
    }
    bitmapFont += "ENDCHAR\nENDFONT\n";
    std::string errors;
    EXPECT_EQ(Convert(bitmapFont, "dots.bdf", errors), 1);
    EXPECT_NE(errors.find("dots.bdf is a bitmap font without outlines"), std::string::npos) << errors;
    EXPECT_FALSE(std::ifstream(Output()).good());
}

} // namespace

// A font whose characters lie mostly outside the converted set would come out as a handful
// of glyphs; the conversion fails with a message instead, and writes nothing.
TEST_F(FontToolTest, AFontThatLosesMostOfItsCharactersIsRefused)
{
    std::vector<TestGlyph> dingbats = {{' ', {}}, {'W', {Square(0, 0, 1000, 700)}}};
    for (uint32_t code = 0x2701; code <= 0x2705; ++code) {
        dingbats.push_back({code, {Square(100, 0, 900, 800)}});
    }
    std::string errors;
    EXPECT_EQ(Convert(TrueTypeFont(dingbats, false), "dingbats.ttf", errors), 1);
    EXPECT_NE(errors.find("dingbats.ttf: only 2 of its 7 mapped characters convert"), std::string::npos) << errors;
    EXPECT_FALSE(std::ifstream(Output()).good());

    // Half of them converting is enough.
    dingbats.resize(4);
    ASSERT_EQ(Convert(TrueTypeFont(dingbats, false), "half.ttf", errors), 0) << errors;
}

// Debian's Type 1 fonts: the dingbats and the symbol font are refused, a Latin text face
// converts with the letters of players' names.
TEST_F(FontToolTest, InstalledType1FontsConvertOrAreRefused)
{
    const std::string type1 = "/usr/share/fonts/type1/urw-base35/";
    if (!std::ifstream(type1 + "D050000L.t1").good() || !std::ifstream(type1 + "NimbusSans-Regular.t1").good()) {
        GTEST_SKIP() << "fonts-urw-base35 is not installed";
    }
    for (const char* refused : {"D050000L.t1", "StandardSymbolsPS.t1"}) {
        std::string errors;
        EXPECT_EQ(ConvertFile(type1 + refused, errors), 1) << refused;
        EXPECT_NE(errors.find("fewer than half"), std::string::npos) << errors;
    }
    std::string errors;
    ASSERT_EQ(ConvertFile(type1 + "NimbusSans-Regular.t1", errors), 0) << errors;
    Velt::TMiniVecFont font;
    ASSERT_TRUE(LoadOutput(font));
    for (const uint32_t code : {uint32_t('A'), 0xEBu, 0x141u, 0x15Au}) { // A, ë, Ł, Ś
        EXPECT_GE(font.FindGlyph(code), 0) << std::hex << code;
    }
}

// Every font the game draws a player's name with has every Latin letter a name may carry:
// those of Latin-1 and of Latin Extended-A ("Łukasz", "Zoë-Ünal", "Şükrü").
TEST(SampleFonts, HoldEveryLetterOfLatin1AndLatinExtendedA)
{
    for (const char* name : {"default", "arial", "advert", "keepontruckin"}) {
        std::ifstream stream(std::string(VG_SAMPLE_FONT_FOLDER) + "/fonts/" + name + ".mvec", std::ios::binary);
        std::vector<uint8_t> image{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(image.empty()) << name;
        Velt::TMiniVecFont font;
        font.Load(std::move(image));
        std::string missing;
        for (uint32_t code = 0xC0; code <= 0x17F; ++code) {
            if (code != 0xD7 && code != 0xF7 && font.FindGlyph(code) < 0) {
                char hex[16];
                std::snprintf(hex, sizeof hex, " U+%04X", unsigned(code));
                missing += hex;
            }
        }
        EXPECT_EQ(missing, "") << name << " lacks letters";
    }
}
