/*
 * Keeps a text's decoded characters and its laid-out lines in step, draws them and answers
 * questions about them. A new text, font, colour or rotation ends in Layout, which runs
 * TTextLayout over the characters and replaces the lines, the block position and the layout count.
 * Draw reads those results: it either runs a TTextDrawPass at once or goes through a TTextImage,
 * whose key holds the layout count, so that a new layout outdates the kept picture. The bounds,
 * link and scrolling queries walk the same lines and lay nothing out.
 */
#include "core/ui/text/TTextGraphic.h"

#include "core/ui/text/FontCache.h"
#include "core/ui/text/TMiniVecFont.h"
#include "core/ui/text/TTextDrawPass.h"
#include "core/ui/text/TTextImage.h"
#include "core/ui/text/TTextLayout.h"

#include <algorithm>
#include <cmath>

namespace Velt {

namespace {

// A sine and cosine this near to those of no rotation count as none, so that 360 degrees, whose
// computed sine is a tiny negative number, compares equal to 0.
constexpr float kRotationSnap = 0.0001f;

// Code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<uint32_t> DecodeText(const TString& text)
{
    std::vector<uint32_t> out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    const int length = text.ByteLength();
    out.reserve(size_t(length));
    for (int i = 0; i < length;) {
        const unsigned char lead = bytes[i];
        // The number of continuation bytes that the lead byte announces. A stray continuation byte
        // (0x80 to 0xBF) gets 0 and fails the validity test below, as do leads from 0xF8 up,
        // although they get 2 here.
        const int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : (lead >= 0xE0 ? 2 : (lead >= 0xC0 ? 1 : 0));
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three further
        // bytes. For C3 A4, 0xC3 & 0x1F is 3, and the loop makes (3 << 6) | 0x24 = 0xE4.
        uint32_t code = extra == 0 ? lead : (lead & (0x3F >> extra));
        bool valid = lead < 0x80 || (extra > 0 && lead < 0xF8 && i + extra < length + 0);
        for (int k = 1; valid && k <= extra; ++k) {
            if (i + k >= length || (bytes[i + k] & 0xC0) != 0x80) {
                valid = false;
            } else {
                code = (code << 6) | (bytes[i + k] & 0x3F);
            }
        }
        // Just one byte is passed over, so the bytes after a broken lead are decoded afresh.
        if (!valid) {
            out.push_back(lead);
            ++i;
            continue;
        }
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

bool SameColour(const TColor& a, const TColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

TTextGraphic::TTextGraphic(const TString& text, int width, int height, int flags, const TString& fontName,
    int size, const TColor& colour)
    : m_text(text),
      m_characters(DecodeText(text)),
      m_width(width),
      m_height(height),
      m_flags(flags),
      m_fontName(fontName.IsEmpty() ? TString(kBuiltInFontName) : fontName),
      m_size(size),
      m_colour(colour)
{
    Layout();
}

std::unique_ptr<TTextGraphic> TTextGraphic::Create(const TString& text, int width, int height, int flags,
    const TString& fontName, int size, const TColor& colour)
{
    return std::make_unique<TTextGraphic>(text, width, height, flags, fontName, size, colour);
}

TTextGraphic::~TTextGraphic() = default;

void TTextGraphic::SetText(const TString& text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    m_characters = DecodeText(text);
    Layout();
}

void TTextGraphic::SetFont(const TString& name)
{
    // Resolved before comparing, so that an empty name and the built-in font's own name are the
    // same font and cause no layout.
    const TString wanted = name.IsEmpty() ? TString(kBuiltInFontName) : name;
    if (wanted.Compare(m_fontName) == 0) {
        return;
    }
    m_fontName = wanted;
    Layout();
}

void TTextGraphic::SetColour(const TColor& colour)
{
    if (SameColour(colour, m_colour)) {
        return;
    }
    m_colour = colour;
    Layout();
}

void TTextGraphic::SetRotation(float degrees, int originX, int originY)
{
    const double radians = double(degrees) * 3.14159265358979323846 / 180.0;
    float cosine = float(std::cos(radians));
    float sine = float(std::sin(radians));
    if (std::fabs(cosine - 1.0f) < kRotationSnap && std::fabs(sine) < kRotationSnap) {
        cosine = 1.0f;
        sine = 0.0f;
    }
    if (cosine == m_cos && sine == m_sin && originX == m_rotationOriginX && originY == m_rotationOriginY) {
        return;
    }
    m_cos = cosine;
    m_sin = sine;
    m_rotationOriginX = originX;
    m_rotationOriginY = originY;
    Layout();
}

void TTextGraphic::Layout()
{
    // Each layout gets a new number even if it yields equal lines, since TTextImage recognises a
    // new layout by this number.
    ++m_layoutCount;
    TLayoutInput input;
    input.characters = &m_characters;
    input.width = m_width;
    input.height = m_height;
    input.flags = m_flags;
    input.fontName = m_fontName;
    input.size = m_size;
    input.colour = m_colour;
    TLayoutResult result = TTextLayout(input, m_state).Build();
    m_lines = std::move(result.lines);
    m_totalHeight = result.totalHeight;
    m_blockOriginY = result.blockOriginY;
    m_blockOffsetY = result.blockOffsetY;
}

void TTextGraphic::Draw(const TVec2& position, int clipHeight, float scale, float opacity,
    const std::shared_ptr<TTexture>& target)
{
    // A texture target and the replace and accumulate modes go straight to the pass, as none of
    // them is part of the image's key.
    if (target != nullptr || m_replace || m_accumulate || !TTextImage::CanServe()) {
        TTextDrawPass(*this, position, clipHeight, scale, opacity, target).Run();
        return;
    }
    DrawToScreenOnce(position, clipHeight, scale, opacity);
}

void TTextGraphic::DrawToScreenOnce(const TVec2& position, int clipHeight, float scale, float opacity)
{
    // A key goes through three stages: its first draw runs the pass directly, the second records
    // the runs and makes the image, and later ones draw the quad. A changed key starts over.
    if (m_image == nullptr) {
        m_image = std::make_unique<TTextImage>();
    }
    const TTextImage::Key key = TTextImage::MakeKey(*this, position, clipHeight, scale, opacity);
    // Must come before IsSteady, which overwrites the key the image belongs to and marks the image
    // outdated.
    if (m_image->DrawIfCurrent(key)) {
        return;
    }
    if (!m_image->IsSteady(key)) {
        TTextDrawPass(*this, position, clipHeight, scale, opacity, nullptr).Run();
        return;
    }
    std::vector<TVgMiniVecDraw::Run> runs;
    TVgMiniVecDraw& draw = *TVgMiniVecDraw::GetInstance();
    draw.SetRunSink(&runs);
    TTextDrawPass(*this, position, clipHeight, scale, opacity, nullptr).Run();
    // Taken out before Build, which may draw the recorded runs through the same object, and before
    // the local vector goes out of scope.
    draw.SetRunSink(nullptr);
    m_image->Build(key, runs);
}

void TTextGraphic::SetFirstVisibleLine(float line)
{
    m_firstVisibleLine = line > 0.0f ? std::min(line, float(m_lines.size())) : 0.0f;
}

// ---- queries -----------------------------------------------------------------------------

void TTextGraphic::GetTextBounds(TRect& rect, float scale) const
{
    // The origin belongs to the box and is not scaled, the offset belongs to the text and is. A 40
    // pixel block in the middle of a 100 pixel box at scale 2 has origin 50 and offset -20: top is
    // 50 - 40 = 10 and bottom 80 + 10 = 90.
    rect.top = m_blockOriginY + int(m_blockOffsetY * scale);
    rect.bottom = int(scale * float(m_totalHeight) + float(rect.top));
    bool any = false;
    int left = 0;
    int right = 0;
    for (size_t i = size_t(m_firstVisibleLine); i < m_lines.size(); ++i) {
        const TTextLine& line = m_lines[i];
        if (line.runs.empty()) {
            continue;
        }
        const int lineLeft = int(float(line.runs.front().x) * scale + float(line.x) + line.xOffset * scale);
        const int lineRight
            = int(float(line.runs.back().xEnd) * scale + float(line.x) + line.xOffset * scale);
        // The first line with runs sets left outright; a minimum taken with the initial 0 would
        // hide an indent shared by the lines.
        left = any ? std::min(left, lineLeft) : lineLeft;
        right = std::max(right, lineRight);
        any = true;
    }
    rect.left = left;
    rect.right = std::max(right, 0);
}

TString TTextGraphic::GetLinkAt(const TPoint& point) const
{
    // Positions are those of scale 1 without rotation, with the first visible line at the top of
    // the block.
    float y = float(m_blockOriginY) + m_blockOffsetY;
    for (size_t i = size_t(m_firstVisibleLine); i < m_lines.size(); ++i) {
        const TTextLine& line = m_lines[i];
        const float px = float(point.x);
        const float py = float(point.y);
        // The spacing above a line counts as part of it, so neighbouring lines leave no gap: with
        // spacing 4 and height 20 the bands are -4 to 20 and 20 to 44.
        if (y - float(m_lineSpacing) <= py && py < y + float(line.height)) {
            for (const TTextRun& run : line.runs) {
                const float start = float(run.x + line.x) + line.xOffset;
                const float end = float(run.xEnd + line.x) + line.xOffset;
                if (start <= px && px < end) {
                    return run.linkId;
                }
            }
        }
        y += float(m_lineSpacing + line.height);
    }
    return TString();
}

bool TTextGraphic::SetHoverPoint(const TPoint* point)
{
    const TString link = point != nullptr ? GetLinkAt(*point) : TString();
    if (link == m_highlightedLink) {
        return false;
    }
    // The highlight is not a layout input but is part of the image's key, so a change shows at the
    // next draw without a new layout.
    m_highlightedLink = link;
    return true;
}

int TTextGraphic::GetFirstLineForEnd(float scale) const
{
    float sum = 0.0f;
    for (int i = int(m_lines.size()) - 1; i >= 0; --i) {
        sum += float(m_lines[size_t(i)].height + m_lineSpacing) * scale;
        if (sum > float(m_height)) {
            return i + 1;
        }
    }
    return 0;
}

bool TTextGraphic::HasGlyph(uint32_t code, bool fallback) const
{
    const TMiniVecFont* font = GetFont(m_fontName);
    if (font != nullptr && font->FindGlyph(code) >= 0) {
        return true;
    }
    const TMiniVecFont* defaultFont = fallback ? GetFont(kDefaultFontName) : nullptr;
    return defaultFont != nullptr && defaultFont->FindGlyph(code) >= 0;
}

} // namespace Velt
