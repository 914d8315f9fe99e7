#pragma once

#include "core/foundation/TPoint.h"
#include "core/graphics/TTexture.h"
#include "core/ui/text/FontCache.h"
#include "core/ui/text/TMiniVecFont.h"
#include "core/ui/text/TVgMiniVecDraw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

// Builders of small ".mvec" images for the text tests, and a pixel texture the rasteriser
// can write into.
namespace TextTest {

// One glyph of a test font: metrics in whole font units and its outline program.
struct GlyphSpec {
    uint32_t code;
    int left;
    int right;
    int top;
    int bottom;
    int advance;
    std::vector<uint8_t> program;
};

inline void PutU16(std::vector<uint8_t>& out, size_t at, int v)
{
    out[at] = uint8_t(v & 0xFF);
    out[at + 1] = uint8_t((v >> 8) & 0xFF);
}

inline void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    PutU16(out, at, int(v & 0xFFFF));
    PutU16(out, at + 2, int(v >> 16));
}

// Program commands with coordinates in font units.
inline void Op(std::vector<uint8_t>& program, uint8_t command, std::initializer_list<int> coordinates)
{
    program.push_back(command);
    for (int c : coordinates) {
        const int fixed = c * 128;
        program.push_back(uint8_t(fixed & 0xFF));
        program.push_back(uint8_t((fixed >> 8) & 0xFF));
    }
}

// A filled rectangle from (x0, y0) to (x1, y1), y down.
inline std::vector<uint8_t> BoxProgram(int x0, int y0, int x1, int y1)
{
    std::vector<uint8_t> program = {2, 1};
    Op(program, 4, {x0, y0});
    Op(program, 5, {x1, y0});
    Op(program, 5, {x1, y1});
    Op(program, 5, {x0, y1});
    Op(program, 5, {x0, y0});
    program.push_back(8);
    return program;
}

inline std::vector<uint8_t> EmptyProgram()
{
    return {8};
}

// An image of the glyphs, sorted by the caller.
inline std::vector<uint8_t> BuildImage(const std::vector<GlyphSpec>& glyphs)
{
    std::vector<uint8_t> image(12 + 18 * glyphs.size(), 0);
    std::memcpy(image.data(), "MVC4", 4);
    PutU16(image, 4, int(glyphs.size()));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphSpec& g = glyphs[i];
        const size_t record = 12 + 18 * i;
        PutU32(image, record, g.code);
        PutU16(image, record + 4, g.left * 128);
        PutU16(image, record + 6, g.right * 128);
        PutU16(image, record + 8, g.top * 128);
        PutU16(image, record + 10, g.bottom * 128);
        PutU16(image, record + 12, g.advance * 128);
        PutU32(image, record + 14, uint32_t(image.size()));
        image.insert(image.end(), g.program.begin(), g.program.end());
    }
    return image;
}

// A monospaced font of boxes: ascent 10 ('W'), descent 2 ('g'), every glyph 8 units wide
// with an advance of 10; the space advances 5 and draws nothing; the soft hyphen is a
// 6-unit dash. At size 15 one font unit is one pixel (scale 4 quarter pixels a unit).
inline std::vector<uint8_t> BoxFontImage(std::initializer_list<uint32_t> extraCodes = {})
{
    std::vector<uint32_t> codes
        = {' ', '-', '<', 'W', '\\', '_', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'x', 'y', 'z', 0xAD};
    codes.insert(codes.end(), extraCodes.begin(), extraCodes.end());
    std::sort(codes.begin(), codes.end());
    std::vector<GlyphSpec> glyphs;
    for (uint32_t code : codes) {
        if (code == ' ') {
            glyphs.push_back({code, 0, 0, 0, 0, 5, EmptyProgram()});
        } else if (code == 0xAD) {
            glyphs.push_back({code, 0, 6, -5, -4, 6, BoxProgram(0, -5, 6, -4)});
        } else if (code == 'g') {
            glyphs.push_back({code, 0, 8, -10, 2, 10, BoxProgram(0, -10, 8, 2)});
        } else {
            glyphs.push_back({code, 0, 8, -10, 0, 10, BoxProgram(0, -10, 8, 0)});
        }
    }
    return BuildImage(glyphs);
}

// A texture of plain pixels that the rasteriser can lock and write into.
class PixelTexture : public Velt::TTexture {
public:
    PixelTexture(uint32_t width, uint32_t height) : width(width), height(height), pixels(width * height, 0)
    {
        SetLoadState(kLoaded);
    }

    void DrawSprite(const Velt::TDrawSpec&) override {}
    void CopyTo(int32_t, int32_t, const Velt::TRect*, std::shared_ptr<Velt::TTexture>) override {}
    bool Lock(uint32_t*& out, uint32_t& pitch, int) override
    {
        ++locks;
        out = pixels.data();
        pitch = width;
        return lockable;
    }
    void Unlock() override { ++unlocks; }
    uint32_t GetWidth() override { return width; }
    uint32_t GetHeight() override { return height; }
    Velt::TString GetFileName() override { return "pixels"; }
    bool IsSlow() override { return false; }
    bool IsRenderTarget() override { return false; }
    bool HasAlpha() override { return true; }
    void Clear() override { std::fill(pixels.begin(), pixels.end(), 0u); }
    bool Save(const Velt::TString&, float) override { return false; }
    bool GetUvRect(float*, bool&) override { return false; }

    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + size_t(x)]; }
    int Alpha(int x, int y) const { return int(At(x, y) >> 24); }

    uint32_t width;
    uint32_t height;
    std::vector<uint32_t> pixels;
    bool lockable = true;
    int locks = 0;
    int unlocks = 0;
};

// A pointer position in pixels.
inline Velt::TPoint At(int x, int y)
{
    Velt::TPoint p;
    p.x = x;
    p.y = y;
    return p;
}

} // namespace TextTest
