// Turns a TrueType font into the engine's ".mvec" vector font through FreeType.
//
//   vg_mvec_convert <font.ttf> <out.mvec>          writes the font file
//   vg_mvec_convert --cpp <font.ttf> <out.cpp>     writes the same image as the C++ source of
//                                                  the engine's built-in default font
//   vg_mvec_convert --segments <out.mvec>          writes the LED display face of
//                                                  TSegmentGlyphs, made of straight segments
//
// Every outline is read unscaled and mapped so that one em is 100 font units (stored in
// 1/128 units, y pointing down). Each contour becomes a move, straight lines and quadratic
// curves; cubic segments (not found in TrueType fonts) are split into two quadratics. The
// engine fills outlines even-odd: a glyph whose contours overlap (a ring or accent touching
// its letter) is written as the union of its contours, in straight lines, so that it draws
// whole. The glyph set is ASCII, Latin-1, Latin Extended-A (the letters a player's name may
// carry), the common punctuation, currency and letter-like symbols, whichever of them the
// font has (a symbol font's from its symbol character map). A bitmap font, which has no
// outlines, is refused, and so is a font that would lose most of its characters: one of
// whose mapped characters (counted up to the size of the glyph set) fewer than half convert,
// such as a dingbat or a Greek symbol font. Exit code 1 with a message on any failure.

#include "tools/fonts/TOutlineUnion.h"
#include "tools/fonts/TSegmentGlyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kUnitsPerEm = 100.0;
constexpr int kFixedPoint = 128;
constexpr size_t kHeaderBytes = 12;
constexpr size_t kRecordBytes = 18;

enum Command : uint8_t {
    kLeftFill = 2,
    kMove = 4,
    kLine = 5,
    kCurve = 6,
    kEnd = 8,
};

struct CodeRange {
    uint32_t first;
    uint32_t last;
};

const CodeRange kRanges[] = {
    {0x20, 0x7E},
    {0xA0, 0xFF},
    {0x100, 0x17F},
    {0x2C6, 0x2C6},
    {0x2DC, 0x2DC},
    {0x2010, 0x2027},
    {0x2030, 0x203A},
    {0x20AC, 0x20AC},
    {0x2122, 0x2122},
    // The record player's back and forward buttons show the media triangles.
    {0x25B6, 0x25B6},
    {0x25C0, 0x25C0},
};

struct Glyph {
    uint32_t code = 0;
    int16_t left = 0;
    int16_t right = 0;
    int16_t top = 0;
    int16_t bottom = 0;
    int16_t advance = 0;
    std::vector<uint8_t> program;
};

// Collects one glyph's outline program while FreeType walks the outline.
struct OutlineWriter {
    double scale = 1.0;
    std::vector<uint8_t>* program = nullptr;
    bool firstMove = true;
    double lastX = 0.0;
    double lastY = 0.0;
    double startX = 0.0;
    double startY = 0.0;
    bool open = false;

    static int16_t Fixed(double v)
    {
        const long value = std::lround(v * kFixedPoint);
        return int16_t(value < -32768 ? -32768 : (value > 32767 ? 32767 : value));
    }
    void Coord(double x, double y)
    {
        const int16_t fx = Fixed(x * scale);
        const int16_t fy = Fixed(-y * scale);
        program->push_back(uint8_t(fx & 0xFF));
        program->push_back(uint8_t((fx >> 8) & 0xFF));
        program->push_back(uint8_t(fy & 0xFF));
        program->push_back(uint8_t((fy >> 8) & 0xFF));
    }
    void Close()
    {
        if (open && (lastX != startX || lastY != startY)) {
            program->push_back(kLine);
            Coord(startX, startY);
        }
        open = false;
    }
    void Move(double x, double y)
    {
        Close();
        program->push_back(kMove);
        Coord(x, y);
        if (firstMove) {
            program->push_back(kLeftFill);
            program->push_back(1);
            firstMove = false;
        }
        startX = lastX = x;
        startY = lastY = y;
        open = true;
    }
    void Line(double x, double y)
    {
        program->push_back(kLine);
        Coord(x, y);
        lastX = x;
        lastY = y;
    }
    void Curve(double cx, double cy, double x, double y)
    {
        program->push_back(kCurve);
        Coord(cx, cy);
        Coord(x, y);
        lastX = x;
        lastY = y;
    }
};

// The contours of an outline as straight polygons, each quadratic flattened into the three
// pieces the engine's rasteriser draws it with (t = 1/3, 2/3, 1), so that the union of
// overlapping contours follows exactly the edges the engine would fill.
struct ContourCollector {
    std::vector<VeltTools::TOutlineUnion::Contour> contours;
    double lastX = 0.0;
    double lastY = 0.0;

    void Move(double x, double y)
    {
        contours.emplace_back();
        Line(x, y);
    }
    void Line(double x, double y)
    {
        if (!contours.empty()) {
            contours.back().push_back({x, y});
        }
        lastX = x;
        lastY = y;
    }
    void Curve(double cx, double cy, double x, double y)
    {
        const double x0 = lastX, y0 = lastY;
        for (const double t : {1.0 / 3.0, 2.0 / 3.0}) {
            const double u = 1.0 - t;
            Line(u * u * x0 + 2 * u * t * cx + t * t * x, u * u * y0 + 2 * u * t * cy + t * t * y);
        }
        Line(x, y);
    }
};

template <class Writer>
int OnMove(const FT_Vector* to, void* user)
{
    static_cast<Writer*>(user)->Move(to->x, to->y);
    return 0;
}

template <class Writer>
int OnLine(const FT_Vector* to, void* user)
{
    static_cast<Writer*>(user)->Line(to->x, to->y);
    return 0;
}

template <class Writer>
int OnConic(const FT_Vector* control, const FT_Vector* to, void* user)
{
    static_cast<Writer*>(user)->Curve(control->x, control->y, to->x, to->y);
    return 0;
}

// A cubic split at its middle, each half approximated by the quadratic whose control point
// is (3 (c1 + c2) - p0 - p3) / 4 of that half.
template <class Writer>
int OnCubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    auto* writer = static_cast<Writer*>(user);
    const double p[4][2] = {{writer->lastX, writer->lastY}, {double(c1->x), double(c1->y)},
        {double(c2->x), double(c2->y)}, {double(to->x), double(to->y)}};
    double halves[2][4][2];
    for (int axis = 0; axis < 2; ++axis) {
        const double a = (p[0][axis] + p[1][axis]) / 2, b = (p[1][axis] + p[2][axis]) / 2;
        const double c = (p[2][axis] + p[3][axis]) / 2, ab = (a + b) / 2, bc = (b + c) / 2;
        const double mid = (ab + bc) / 2;
        const double first[4] = {p[0][axis], a, ab, mid};
        const double second[4] = {mid, bc, c, p[3][axis]};
        for (int k = 0; k < 4; ++k) {
            halves[0][k][axis] = first[k];
            halves[1][k][axis] = second[k];
        }
    }
    for (const auto& half : halves) {
        const double cx = (3 * (half[1][0] + half[2][0]) - half[0][0] - half[3][0]) / 4;
        const double cy = (3 * (half[1][1] + half[2][1]) - half[0][1] - half[3][1]) / 4;
        writer->Curve(cx, cy, half[3][0], half[3][1]);
    }
    return 0;
}

template <class Writer>
bool Decompose(FT_Outline& outline, Writer& writer)
{
    FT_Outline_Funcs funcs = {};
    funcs.move_to = OnMove<Writer>;
    funcs.line_to = OnLine<Writer>;
    funcs.conic_to = OnConic<Writer>;
    funcs.cubic_to = OnCubic<Writer>;
    return FT_Outline_Decompose(&outline, &funcs, &writer) == 0;
}

// Writes the union of overlapping contours as straight lines.
void WriteUnion(const std::vector<VeltTools::TOutlineUnion::Contour>& paths, OutlineWriter& writer)
{
    for (const VeltTools::TOutlineUnion::Contour& path : paths) {
        writer.Move(path[0].x, path[0].y);
        for (size_t i = 1; i < path.size(); ++i) {
            writer.Line(path[i].x, path[i].y);
        }
    }
}

// The glyph index of a character. A symbol font (one with only a Microsoft symbol
// character map) keeps its characters at U+F000 plus their one-byte code.
FT_UInt GlyphIndex(FT_Face face, uint32_t code)
{
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index != 0 || face->charmap == nullptr || face->charmap->encoding != FT_ENCODING_MS_SYMBOL || code > 0xFF) {
        return index;
    }
    return FT_Get_Char_Index(face, 0xF000 + code);
}

// Chooses the Unicode character map, else a symbol map; false when the font has neither.
bool SelectCharacterMap(FT_Face face)
{
    return FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0 || FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0;
}

// The number of characters the selected character map maps to a glyph.
size_t MappedCharacterCount(FT_Face face)
{
    size_t count = 0;
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0; code = FT_Get_Next_Char(face, code, &index)) {
        ++count;
    }
    return count;
}

size_t GlyphSetSize()
{
    size_t size = 0;
    for (const CodeRange& range : kRanges) {
        size += range.last - range.first + 1;
    }
    return size;
}

// A conversion keeps too little when fewer than half of the characters it could keep
// convert: the font's mapped characters, or the glyph set's size when the font maps more
// (a font covering many scripts keeps only the glyph set's part of them, by design).
bool KeepsTooLittle(size_t converted, size_t mapped)
{
    const size_t reachable = std::min(mapped, GlyphSetSize());
    return converted * 2 < reachable;
}

bool ReadGlyph(FT_Face face, uint32_t code, double scale, Glyph& glyph)
{
    const FT_UInt index = GlyphIndex(face, code);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0
        || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return false;
    }
    glyph.code = code;
    OutlineWriter writer;
    writer.scale = scale;
    writer.program = &glyph.program;
    ContourCollector contours;
    if (!Decompose(face->glyph->outline, contours)) {
        return false;
    }
    // The engine fills even-odd: contours that overlap are written as their union, or the
    // overlaps would show as holes.
    if (VeltTools::TOutlineUnion::FillsAlikeEvenOdd(contours.contours)) {
        if (!Decompose(face->glyph->outline, writer)) {
            return false;
        }
    } else {
        WriteUnion(VeltTools::TOutlineUnion::Union(contours.contours), writer);
    }
    writer.Close();
    glyph.program.push_back(kEnd);

    FT_BBox box = {};
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    if (face->glyph->outline.n_points > 0) {
        glyph.left = OutlineWriter::Fixed(box.xMin * scale);
        glyph.right = OutlineWriter::Fixed(box.xMax * scale);
        glyph.top = OutlineWriter::Fixed(-box.yMax * scale);
        glyph.bottom = OutlineWriter::Fixed(-box.yMin * scale);
    }
    glyph.advance = OutlineWriter::Fixed(face->glyph->metrics.horiAdvance * scale);
    return true;
}

// The engine takes a font's line height from its 'W'. A font without one (a symbol font
// may lack it) gets an empty 'W' as tall as the font's ascender, which draws nothing.
void AddLineHeightGlyph(FT_Face face, double scale, std::vector<Glyph>& glyphs)
{
    const auto at = std::lower_bound(
        glyphs.begin(), glyphs.end(), uint32_t('W'), [](const Glyph& glyph, uint32_t code) { return glyph.code < code; });
    if (at != glyphs.end() && at->code == 'W') {
        return;
    }
    Glyph glyph;
    glyph.code = 'W';
    glyph.top = OutlineWriter::Fixed(-face->ascender * scale);
    glyph.program.push_back(kEnd);
    glyphs.insert(at, std::move(glyph));
}

bool SegmentGlyph(uint32_t code, Glyph& glyph)
{
    std::vector<VeltTools::TSegmentGlyphs::Polygon> polygons;
    if (!VeltTools::TSegmentGlyphs::Shape(code, polygons)) {
        return false;
    }
    glyph.code = code;
    OutlineWriter writer;
    writer.program = &glyph.program;
    double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;
    bool first = true;
    for (const VeltTools::TSegmentGlyphs::Polygon& polygon : polygons) {
        for (size_t corner = 0; corner < polygon.size(); ++corner) {
            const VeltTools::TSegmentGlyphs::Point& point = polygon[corner];
            if (corner == 0) {
                writer.Move(point.x, point.y);
            } else {
                writer.Line(point.x, point.y);
            }
            left = first ? point.x : std::min(left, point.x);
            right = first ? point.x : std::max(right, point.x);
            bottom = first ? point.y : std::min(bottom, point.y);
            top = first ? point.y : std::max(top, point.y);
            first = false;
        }
    }
    writer.Close();
    glyph.program.push_back(kEnd);
    glyph.left = OutlineWriter::Fixed(left);
    glyph.right = OutlineWriter::Fixed(right);
    glyph.top = OutlineWriter::Fixed(-top);
    glyph.bottom = OutlineWriter::Fixed(-bottom);
    glyph.advance = OutlineWriter::Fixed(VeltTools::TSegmentGlyphs::Advance());
    return true;
}

std::vector<Glyph> SegmentGlyphs()
{
    std::vector<Glyph> glyphs;
    for (const CodeRange& range : kRanges) {
        for (uint32_t code = range.first; code <= range.last; ++code) {
            Glyph glyph;
            if (SegmentGlyph(code, glyph)) {
                glyphs.push_back(std::move(glyph));
            }
        }
    }
    return glyphs;
}

void PutU16(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    out[at] = uint8_t(v & 0xFF);
    out[at + 1] = uint8_t((v >> 8) & 0xFF);
}

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    PutU16(out, at, v & 0xFFFF);
    PutU16(out, at + 2, v >> 16);
}

std::vector<uint8_t> BuildImage(const std::vector<Glyph>& glyphs)
{
    std::vector<uint8_t> image(kHeaderBytes + kRecordBytes * glyphs.size(), 0);
    std::memcpy(image.data(), "MVC4", 4);
    PutU16(image, 4, uint32_t(glyphs.size()));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& glyph = glyphs[i];
        const size_t record = kHeaderBytes + kRecordBytes * i;
        PutU32(image, record, glyph.code);
        PutU16(image, record + 4, uint16_t(glyph.left));
        PutU16(image, record + 6, uint16_t(glyph.right));
        PutU16(image, record + 8, uint16_t(glyph.top));
        PutU16(image, record + 10, uint16_t(glyph.bottom));
        PutU16(image, record + 12, uint16_t(glyph.advance));
        PutU32(image, record + 14, uint32_t(image.size()));
        image.insert(image.end(), glyph.program.begin(), glyph.program.end());
    }
    return image;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::remove(temporary.c_str());
        return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

std::string AsCppSource(const std::vector<uint8_t>& image)
{
    std::string text = "// Generated by tools/fonts/MvecConvert.cpp from DejaVu Sans. Do not edit.\n"
                       "#include \"core/ui/text/BuiltInFont.h\"\n\n"
                       "namespace Velt {\n\nconst unsigned char kBuiltInFontImage[] = {\n";
    char number[8];
    for (size_t i = 0; i < image.size(); ++i) {
        std::snprintf(number, sizeof number, "%u,", unsigned(image[i]));
        text += number;
        text += (i % 24 == 23) ? "\n" : "";
    }
    text += "\n};\n\nconst unsigned int kBuiltInFontImageSize = sizeof kBuiltInFontImage;\n\n} // namespace "
            "Velt\n";
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--segments") == 0) {
        const std::vector<uint8_t> image = BuildImage(SegmentGlyphs());
        if (!WriteFile(argv[2], std::string(image.begin(), image.end()))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
            return 1;
        }
        return 0;
    }
    const bool cpp = argc == 4 && std::strcmp(argv[1], "--cpp") == 0;
    if (argc != 3 && !cpp) {
        std::fprintf(stderr, "usage: %s [--cpp] <font.ttf> <out> | --segments <out>\n", argv[0]);
        return 1;
    }
    const char* input = argv[cpp ? 2 : 1];
    const char* output = argv[cpp ? 3 : 2];
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, input, 0, &face) != 0) {
        std::fprintf(stderr, "%s: cannot read the font %s\n", argv[0], input);
        return 1;
    }
    // A bitmap font has no outlines to convert, and no units per em to scale them by.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        std::fprintf(stderr, "%s: %s is a bitmap font without outlines; only outline fonts (TrueType, OpenType) convert\n",
            argv[0], input);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return 1;
    }
    if (!SelectCharacterMap(face)) {
        std::fprintf(stderr, "%s: %s maps no Unicode or symbol characters to its glyphs\n", argv[0], input);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return 1;
    }
    const double scale = kUnitsPerEm / face->units_per_EM;
    std::vector<Glyph> glyphs;
    for (const CodeRange& range : kRanges) {
        for (uint32_t code = range.first; code <= range.last; ++code) {
            Glyph glyph;
            if (ReadGlyph(face, code, scale, glyph)) {
                glyphs.push_back(std::move(glyph));
            }
        }
    }
    const size_t mapped = MappedCharacterCount(face);
    if (KeepsTooLittle(glyphs.size(), mapped)) {
        std::fprintf(stderr,
            "%s: %s: only %zu of its %zu mapped characters convert (fewer than half); its characters lie "
            "mostly outside the converted set (ASCII, Latin-1, Latin Extended-A, punctuation, currency, "
            "letter-like symbols, the media triangles)\n",
            argv[0], input, glyphs.size(), mapped);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return 1;
    }
    AddLineHeightGlyph(face, scale, glyphs);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    const std::vector<uint8_t> image = BuildImage(glyphs);
    const std::string bytes = cpp ? AsCppSource(image) : std::string(image.begin(), image.end());
    if (!WriteFile(output, bytes)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], output);
        return 1;
    }
    return 0;
}
