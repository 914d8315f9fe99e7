/*
 * Turns a font image into a table searched by character code. Load builds it in a fixed order:
 * ReadRecords checks the records and copies out the codes, then MeasureLineBox derives ascent,
 * descent and squeeze factors through FindGlyph and the metric getters, which need those codes.
 * Metrics and outlines are not copied out; they are decoded from the image on request.
 */
#include "core/ui/text/TMiniVecFont.h"

#include <algorithm>
#include <cstring>

namespace Velt {

namespace {

constexpr uint32_t kAscentReference = 'W';
constexpr uint32_t kUnderscore = '_';
constexpr uint32_t kLastDescentCode = 127;

uint32_t ReadU32(const uint8_t* at)
{
    // Put together byte by byte, so neither the host's byte order nor the alignment of the address
    // matters.
    return uint32_t(at[0]) | (uint32_t(at[1]) << 8) | (uint32_t(at[2]) << 16) | (uint32_t(at[3]) << 24);
}

int16_t ReadI16(const uint8_t* at)
{
    return int16_t(uint16_t(at[0] | (at[1] << 8)));
}

} // namespace

const char* TMiniVecFont::Load(std::vector<uint8_t> image)
{
    static uint64_t s_lastSerial = 0;
    Clear();
    // Taken before the image is checked, so even a failed load gets a new serial and drawings
    // cached under the old one no longer match.
    m_serial = ++s_lastSerial;
    m_image = std::move(image);
    const char* failure = nullptr;
    if (m_image.empty()) {
        failure = "it is empty";
    } else if (m_image.size() < kHeaderBytes || std::memcmp(m_image.data(), "MVC4", 4) != 0) {
        failure = "it is not an \"MVC4\" font";
    } else {
        failure = ReadRecords();
    }
    if (failure == nullptr && m_codes.empty()) {
        failure = "it holds no glyphs";
    }
    if (failure != nullptr) {
        // ReadRecords may already have filled m_codes when it fails, so the table is emptied
        // again.
        Clear();
        return failure;
    }
    MeasureLineBox();
    return nullptr;
}

void TMiniVecFont::Clear()
{
    m_image.clear();
    m_codes.clear();
    m_fitScales.clear();
    m_ascent = 0.0f;
    m_descent = 0.0f;
}

const char* TMiniVecFont::ReadRecords()
{
    const size_t count = size_t(m_image[4]) | (size_t(m_image[5]) << 8);
    // With 2 records the table ends at 12 + 18 * 2 = 48, and no outline may start before byte 48.
    const size_t tableEnd = kHeaderBytes + kRecordBytes * count;
    if (tableEnd > m_image.size()) {
        return "its glyph table runs past its end";
    }
    m_codes.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* record = &m_image[kHeaderBytes + kRecordBytes * i];
        m_codes[i] = ReadU32(record);
        const uint32_t outline = ReadU32(record + kOutlineField);
        if (outline < tableEnd || outline >= m_image.size()) {
            return "a glyph's outline lies outside it";
        }
        // The binary search in FindGlyph needs strictly ascending codes, so a duplicate is refused
        // too.
        if (i > 0 && m_codes[i] <= m_codes[i - 1]) {
            return "its glyph codes are out of order";
        }
    }
    m_fitScales.assign(count, 1.0f);
    return nullptr;
}

void TMiniVecFont::MeasureLineBox()
{
    // With y pointing down, the top of 'W' is normally negative; a font without 'W' gets ascent 0.
    m_ascent = -GetTop(FindGlyph(kAscentReference));
    for (uint32_t code = 0; code <= kLastDescentCode; ++code) {
        // The underscore is skipped so that its low stroke does not deepen the descent.
        const int glyph = code == kUnderscore ? -1 : FindGlyph(code);
        if (glyph >= 0) {
            m_descent = std::max(m_descent, GetBottom(glyph));
        }
    }
    const float above = m_ascent + GetMargin(true);
    const float below = m_descent + GetMargin(false);
    if (above <= 0.0f || below <= 0.0f) {
        return; // no usable line box: every glyph keeps its own height
    }
    for (int i = 0; i < GetGlyphCount(); ++i) {
        const float up = -GetTop(i) / above;
        const float down = GetBottom(i) / below;
        if (up > 1.0f || down > 1.0f) {
            // With 10 units above the baseline, a glyph reaching 12 has up = 1.2 and is squeezed
            // to 1 / 1.2, about 0.83.
            m_fitScales[size_t(i)] = 1.0f / std::max(up, down);
        }
    }
}

int TMiniVecFont::FindGlyph(uint32_t code) const
{
    int lo = 0;
    int hi = GetGlyphCount() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (m_codes[size_t(mid)] == code) {
            return mid;
        }
        if (code < m_codes[size_t(mid)]) {
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    return -1;
}

float TMiniVecFont::Metric(int glyph, size_t field) const
{
    if (glyph < 0 || glyph >= GetGlyphCount()) {
        return 0.0f;
    }
    return float(ReadI16(&m_image[kHeaderBytes + kRecordBytes * size_t(glyph) + field])) / kFixedPoint;
}

uint32_t TMiniVecFont::OutlineOffset(int glyph) const
{
    // Does not check the index: the callers do, and ReadRecords has checked the offset.
    return ReadU32(&m_image[kHeaderBytes + kRecordBytes * size_t(glyph) + kOutlineField]);
}

const uint8_t* TMiniVecFont::GetOutline(int glyph) const
{
    if (glyph < 0 || glyph >= GetGlyphCount()) {
        return nullptr;
    }
    return m_image.data() + OutlineOffset(glyph);
}

size_t TMiniVecFont::GetOutlineSize(int glyph) const
{
    if (glyph < 0 || glyph >= GetGlyphCount()) {
        return 0;
    }
    return m_image.size() - OutlineOffset(glyph);
}

float TMiniVecFont::GetFitScale(int glyph) const
{
    if (glyph < 0 || glyph >= GetGlyphCount()) {
        return 1.0f;
    }
    return m_fitScales[size_t(glyph)];
}

float TMiniVecFont::GetMargin(bool top) const
{
    const float height = m_ascent + m_descent;
    // Ascent 12 and descent 4 make a body of 16, which is 0.8 of a 20-unit line box: 3 go above
    // and 1 below.
    return (top ? kTopMarginFraction : kBottomMarginFraction) * height / kBodyFraction;
}

} // namespace Velt
