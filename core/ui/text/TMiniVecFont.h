#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velt {

// The glyph table of one ".mvec" vector font, built over the whole file image, which it
// owns. Glyphs are found by character code; metrics are in font units (the file stores
// 1/128 units, y pointing down). Every count and offset of the image is checked against
// its size when it is loaded: an image that is not an "MVC4" image, whose record table
// runs past its end, whose codes are not ascending or whose outline offsets point outside
// it loads as an empty table (no glyphs, ascent and descent 0), so no accessor ever reads
// outside the image. An outline program may still lack its end command: its readers stop
// at GetOutlineSize bytes. Immutable after Load; main thread only.
class TMiniVecFont {
public:
    static constexpr float kTopMarginFraction = 0.15f;
    static constexpr float kBottomMarginFraction = 0.05f;
    static constexpr float kBodyFraction = 0.8f;
    // The image stores metrics and outline coordinates in 1/kFixedPoint font units.
    static constexpr float kFixedPoint = 128.0f;

    TMiniVecFont() = default;
    TMiniVecFont(const TMiniVecFont&) = delete;
    TMiniVecFont& operator=(const TMiniVecFont&) = delete;

    // Builds the table over the image; null when it loaded, else why it cannot be read (an
    // empty image, one that is not an "MVC4" image, a damaged record table or no glyph at
    // all), the table then empty.
    const char* Load(std::vector<uint8_t> image);

    int GetGlyphCount() const { return int(m_codes.size()); }
    // The glyph index of a character code, -1 when the font has none.
    int FindGlyph(uint32_t code) const;

    // Metrics of a glyph index in font units; 0 for an index out of range.
    float GetAdvance(int glyph) const { return Metric(glyph, kAdvanceField); }
    float GetLeft(int glyph) const { return Metric(glyph, kLeftField); }
    float GetRight(int glyph) const { return Metric(glyph, kRightField); }
    float GetTop(int glyph) const { return Metric(glyph, kTopField); }
    float GetBottom(int glyph) const { return Metric(glyph, kBottomField); }
    // The glyph's outline program (null out of range) and the bytes from it to the end of
    // the image. The program stays at this address as long as the table lives.
    const uint8_t* GetOutline(int glyph) const;
    size_t GetOutlineSize(int glyph) const;
    // The vertical squeeze that keeps a tall glyph inside the line box; 1 out of range.
    float GetFitScale(int glyph) const;

    float GetAscent() const { return m_ascent; }
    float GetDescent() const { return m_descent; }
    // The room above (top) or below the ascent and descent inside a line box.
    float GetMargin(bool top) const;
    float GetBodyFraction() const { return kBodyFraction; }
    // A number no other load in this process has: what caches of glyph drawings key on.
    uint64_t GetSerial() const { return m_serial; }

private:
    static constexpr size_t kHeaderBytes = 12;
    static constexpr size_t kRecordBytes = 18;
    static constexpr size_t kLeftField = 4;
    static constexpr size_t kRightField = 6;
    static constexpr size_t kTopField = 8;
    static constexpr size_t kBottomField = 10;
    static constexpr size_t kAdvanceField = 12;
    static constexpr size_t kOutlineField = 14;

    // Null when the records are sound, else what is wrong with them.
    const char* ReadRecords();
    void MeasureLineBox();
    void Clear();
    float Metric(int glyph, size_t field) const;
    uint32_t OutlineOffset(int glyph) const;

    std::vector<uint8_t> m_image;
    std::vector<uint32_t> m_codes;
    std::vector<float> m_fitScales;
    float m_ascent = 0.0f;
    float m_descent = 0.0f;
    uint64_t m_serial = 0;
};

} // namespace Velt
