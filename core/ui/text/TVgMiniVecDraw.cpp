/*
 * Turns small vector outline programs into anti-aliased horizontal runs of pixels and sends them
 * to a locked texture, a run sink or the screen. A program is first turned into scaled edges
 * sorted into buckets by sub-scanline. Scan conversion then walks those buckets with a sorted list
 * of active edges and adds quarter-pixel coverage into per-colour rows of cells. Every fourth
 * sub-scanline the rows are resolved into runs, which wait in a fixed queue. Glyph runs are also
 * recorded, so that a later draw with the same key replays them without rasterising. Drawing
 * belongs between Begin, which sets origin and target, and End, which flushes the queue and
 * unlocks the target.
 */
#include "core/ui/text/TVgMiniVecDraw.h"

#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/effects/TBasicEffect.h"
#include "core/ui/text/TMiniVecFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace Velt {

namespace {

TVgMiniVecDraw* s_instance = nullptr;

// Coordinates beyond this many quarter pixels are clipped before any integer conversion.
constexpr float kCoordinateLimit = 1.0e6f;
// Vertical room per whole step of scale, in sub-scanlines. Half of the total lies above the
// outline's y = 0 and half below.
constexpr int kBucketsPerScale = 1024;
// Layers 0 and 1 hold the pen strokes, so a program's own layers start at 2. Layers from 3 upwards
// are folded into kTopLayer when an edge is added.
constexpr int kPenLayerCount = 2;
constexpr int kTopLayer = 3;

// The opcode byte is followed by its operands: one byte for a fill, three for a colour, one 16-bit
// pair for a move or line, two pairs for a curve, and none for a new layer or the end.
enum TOutlineCommand : uint8_t {
    kNewLayer = 1,
    kLeftFill = 2,
    kRightFill = 3,
    kMove = 4,
    kLine = 5,
    kCurve = 6,
    kColour = 7,
    kEnd = 8,
};

// Pen shapes: half-circles of unit vectors around the start and the end of a segment.
struct TPenShape {
    int count;
    float points[7][2];
};

const TPenShape kPenShapes[3] = {
    {3, {{0, 1}, {-1, 0}, {0, -1}}},
    {5, {{0, 1}, {-0.7071f, 0.7071f}, {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}}},
    {7, {{0, 1}, {-0.5f, 0.866f}, {-0.866f, 0.5f}, {-1, 0}, {-0.866f, -0.5f}, {-0.5f, -0.866f}, {0, -1}}},
};

// The bound keeps the later float to int conversions in range. Below 2^20 a float still resolves
// sixteenths, so quarter-pixel work keeps its precision.
float Clip(float v)
{
    if (!(v > -kCoordinateLimit)) {
        return -kCoordinateLimit; // NaN ends here too
    }
    return v < kCoordinateLimit ? v : kCoordinateLimit;
}

// Of a clipped coordinate.
int FloorToInt(float v)
{
    // The cast truncates towards zero, which is one too high for negative fractions: -2.5 gives
    // -2, and the comparison lowers it to -3, while -2.0 stays -2.
    const int truncated = int(v);
    return truncated - (v < float(truncated) ? 1 : 0);
}

// Reads the program's operands, never past its end.
class TProgramReader {
public:
    // A null program gets size 0, so the first Has fails and nothing is read.
    TProgramReader(const uint8_t* program, size_t size) : m_program(program), m_size(program ? size : 0) {}
    // Byte and Coordinate do no checking of their own, so callers ask here first. That also keeps
    // m_at at or below m_size, so the subtraction cannot wrap.
    bool Has(size_t bytes) const { return m_size - m_at >= bytes; }
    uint8_t Byte() { return m_program[m_at++]; }
    float Coordinate()
    {
        // Low byte first, two's complement: the bytes 00 FF form 0xFF00, which is -256 before the
        // division by the fixed-point factor.
        const int16_t value = int16_t(uint16_t(m_program[m_at] | (m_program[m_at + 1] << 8)));
        m_at += 2;
        return float(value) / TMiniVecFont::kFixedPoint;
    }

private:
    const uint8_t* m_program;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace

// Every value that shapes the recorded spans takes part. Colour is left out because a span stores
// a colour row and a level, and Replay looks the colour up when it draws. A new setting that
// changes the geometry must be added here and to the hash.
bool TVgMiniVecDraw::CacheKey::operator==(const CacheKey& other) const
{
    return font == other.font && glyph == other.glyph && quarterX == other.quarterX
        && quarterY == other.quarterY && italic == other.italic && scaleX == other.scaleX
        && scaleY == other.scaleY && pen0 == other.pen0 && pen1 == other.pen1 && cosine == other.cosine
        && sine == other.sine;
}

size_t TVgMiniVecDraw::CacheKeyHash::operator()(const CacheKey& key) const
{
    size_t hash = std::hash<uint64_t>()(key.font);
    const auto mix
        = [&hash](size_t value) { hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2); };
    mix(std::hash<int32_t>()(key.glyph));
    mix(size_t(key.quarterX) | (size_t(key.quarterY) << 8) | (size_t(key.italic) << 16));
    for (float value : {key.scaleX, key.scaleY, key.pen0, key.pen1, key.cosine, key.sine}) {
        mix(std::hash<float>()(value));
    }
    return hash;
}

// The first call creates the object. The pointer is tested and set without a lock, so calls must
// not race.
TVgMiniVecDraw* TVgMiniVecDraw::GetInstance()
{
    if (s_instance == nullptr) {
        s_instance = new TVgMiniVecDraw();
    }
    return s_instance;
}

// Clearing the pointer makes HasInstance report false and lets a later GetInstance create a fresh
// object.
void TVgMiniVecDraw::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

bool TVgMiniVecDraw::HasInstance()
{
    return s_instance != nullptr;
}

TVgMiniVecDraw::TVgMiniVecDraw()
{
    std::memset(m_cells, 0, sizeof m_cells);
    m_edges.reserve(512);
    // -1 marks an empty bucket. 4096 buckets are enough while the vertical scale is below 4;
    // Rasterise grows the table for larger ones.
    m_buckets.assign(4096, -1);
    CalibrateText();
}

TVgMiniVecDraw::~TVgMiniVecDraw()
{
    ReleaseTarget();
}

void TVgMiniVecDraw::SetScale(float x, float y)
{
    m_scaleX = x;
    m_scaleY = y;
}

void TVgMiniVecDraw::SetRotation(float cosine, float sine)
{
    m_cos = cosine;
    m_sin = sine;
}

// Other pen indices are ignored. Segment stops at the first pen whose radius is zero, so pen 1 has
// an effect only while pen 0 is set.
void TVgMiniVecDraw::SetPenRadius(int pen, float radius)
{
    if (pen == 0 || pen == 1) {
        m_pen[pen] = radius;
    }
}

void TVgMiniVecDraw::CalibrateText()
{}

// Both containers must be emptied together, since the cache maps a key to an index into m_spans.
void TVgMiniVecDraw::ForgetFonts()
{
    m_cache.clear();
    m_spans.clear();
    ++m_fontGeneration;
}

// The runs already hold device positions and final colours, so they skip rasterising and the
// origin plays no part. Begin with a null target first ends any texture target still open.
void TVgMiniVecDraw::DrawRuns(const std::vector<Run>& runs)
{
    Begin(0.0f, 0.0f, nullptr);
    for (const Run& run : runs) {
        QueueRun(run.start, run.end, run.row, run.colour);
    }
    End();
}

// Maps 256 colour slots to four coverage rows. The two pens and slot 1 have a row each; all other
// slots share row 2, where the colour set last applies to the whole row.
int TVgMiniVecDraw::RowOfSlot(int slot)
{
    switch (slot) {
    case 255:
        return 0;
    case 254:
        return 1;
    case 1:
        return 3;
    default:
        return 2;
    }
}

// ---- begin, colours, end -----------------------------------------------------------------

bool TVgMiniVecDraw::Begin(float x, float y, std::shared_ptr<TTexture> target)
{
    // Queued runs go to whatever target is current when they are flushed, so the old target is
    // finished before it is replaced. Passing the same target again keeps its lock and its queue.
    if (m_target != nullptr && m_target != target) {
        End();
    }
    // The position is split into whole pixels and a quarter-pixel remainder: 5.75 becomes 23,
    // giving origin 5 and remainder 3. Negative values truncate in both parts, so -1.25 becomes
    // -5, giving -1 and -1, and the parts still add up.
    const int quarterX = int(Clip(x * 4.0f));
    const int quarterY = int(Clip(y * 4.0f));
    m_originX = quarterX / 4;
    m_originY = quarterY / 4;
    m_remainderX = quarterX % 4;
    m_remainderY = quarterY % 4;
    if (target == nullptr) {
        if (TRenderer* renderer = TRenderer::GetInstance(); renderer->IsIn2d()) {
            static_cast<TBasicEffect&>(*renderer->Get2dEffect()).SetTexture(nullptr);
        }
    } else if (m_target != target) {
        m_target = std::move(target);
        m_targetWidth = m_target->GetWidth();
        m_targetHeight = m_target->GetHeight();
        // If the lock fails the target stays set but its pixels are null: WriteRunsToTarget then
        // discards the runs and ReleaseTarget skips the unlock.
        if (!m_target->Lock(m_targetPixels, m_targetPitch, TTexture::kLockReadWrite)) {
            m_targetPixels = nullptr;
        }
    }
    return true;
}

// Precomputes the slot's colour at each coverage level, so that drawing a run is a table lookup.
void TVgMiniVecDraw::SetColour(int slot, const TColor& colour, float alpha)
{
    if (slot < 0 || slot > 255) {
        return;
    }
    const TColor32 bytes(colour);
    const float scaled = alpha * float(bytes.GetAlpha());
    // The test sends negative and NaN products to 0, and the cap keeps the alpha within a byte.
    const int a = scaled > 0.0f ? int(std::min(scaled, 255.0f)) : 0;
    TColor32* levels = m_rowColours[RowOfSlot(slot)];
    for (int i = 0; i < kLevelCount; ++i) {
        // Level i stands for i + 1 covered samples out of 16. With alpha 128, level 3 has weight
        // 64 and gives 128 * 64 >> 8 = 32; level 15 has weight 256 and keeps the full 128.
        const int weight = i <= 15 ? 16 * (i + 1) : 255;
        levels[i] = TColor32(bytes.GetRed(), bytes.GetGreen(), bytes.GetBlue(), uint8_t((a * weight) >> 8));
    }
}

// The flush has to come first, because writing the runs needs the target's locked pixels.
void TVgMiniVecDraw::End()
{
    FlushRuns();
    ReleaseTarget();
}

void TVgMiniVecDraw::ReleaseTarget()
{
    if (m_target != nullptr && m_targetPixels != nullptr) {
        m_target->Unlock();
    }
    m_target.reset();
    m_targetPixels = nullptr;
}

// ---- glyphs ------------------------------------------------------------------------------

void TVgMiniVecDraw::DrawGlyph(const TMiniVecFont& font, int glyph, int x, int y)
{
    const uint8_t* program = font.GetOutline(glyph);
    if (program == nullptr) {
        return;
    }
    // Positions here are in quarter pixels. The shift rounds down and the mask keeps the rest, for
    // negative values too: -1 gives column -1 and phase 3.
    const int qx = x + m_remainderX;
    const int qy = y + m_remainderY;
    m_glyphColumn = (qx >> 2) + m_originX;
    m_glyphRow = (qy >> 2) + m_originY;
    // Only the sub-pixel phase of the position enters the key, so one recording serves the glyph
    // at any whole-pixel position.
    const CacheKey key{font.GetSerial(), glyph, uint8_t(qx & 3), uint8_t(qy & 3), uint8_t(m_italic), m_scaleX,
        m_scaleY, m_pen[0], m_pen[1], m_cos, m_sin};
    const auto found = m_cache.find(key);
    if (found != m_cache.end()) {
        ++m_replayed;
        Replay(found->second);
        return;
    }
    // The entry points at the index the first recorded span is about to take, so it has to be
    // stored before Rasterise appends spans.
    m_cache.emplace(key, uint32_t(m_spans.size()));
    m_recording = true;
    // The column's whole part is already in m_glyphColumn, so only the phase is passed. The row is
    // passed whole, because ScanConvert derives m_pixelRow from it.
    Rasterise(program, font.GetOutlineSize(glyph), qx & 3, qy);
    // The end mark stops Replay before the next glyph's spans. A glyph that covers nothing is
    // recorded as this mark alone.
    m_spans.push_back(SpanRecord{0, 0, 0, kEndOfGlyph, 0});
    m_recording = false;
}

// Draws a program without the cache: m_recording stays off, so no spans are stored and each call
// rasterises again.
void TVgMiniVecDraw::DrawOutline(const uint8_t* program, size_t size, int x, int y)
{
    const int qx = x + m_remainderX;
    const int qy = y + m_remainderY;
    m_glyphColumn = (qx >> 2) + m_originX;
    m_glyphRow = (qy >> 2) + m_originY;
    Rasterise(program, size, qx & 3, qy);
}

// Builds a small program on the stack and draws it like any other. Fill 1 resolves to slot 1, so
// the rectangle takes the colour last set for that slot.
void TVgMiniVecDraw::FillRectOutline(int x0, int y0, int x1, int y1, int x, int y)
{
    uint8_t program[3 + 5 * 5 + 1];
    size_t at = 0;
    program[at++] = kLeftFill;
    program[at++] = 1;
    // The first corner is repeated because a program's contours are not closed automatically.
    const int corners[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    for (int i = 0; i < 5; ++i) {
        program[at++] = i == 0 ? kMove : kLine;
        for (int value : corners[i]) {
            // Clamped to 16 bits, since a larger value would wrap to the opposite side when split
            // into two bytes.
            const int fixed = std::clamp(value * int(TMiniVecFont::kFixedPoint), -32768, 32767);
            program[at++] = uint8_t(fixed & 0xFF);
            program[at++] = uint8_t((fixed >> 8) & 0xFF);
        }
    }
    program[at++] = kEnd;
    DrawOutline(program, at, x, y);
}

void TVgMiniVecDraw::Rasterise(const uint8_t* program, size_t size, int quarterX, int quarterY)
{
    ++m_rasterised;
    const float rows = std::clamp(m_scaleY + 1.0f, 1.0f, 64.0f);
    m_bucketCount = int(rows) * kBucketsPerScale;
    // Every bucket is empty here: scan conversion empties each one that an edge went into.
    if (int(m_buckets.size()) < m_bucketCount) {
        m_buckets.resize(size_t(m_bucketCount), -1);
    }
    // Puts y = 0 in the middle of the table. A vertical scale of 1.5 gives 2 * 1024 buckets and
    // offset 1024, which covers sub-scanlines -1024 to 1023.
    m_bucketOffset = m_bucketCount / 2;
    RunProgram(program, size);
    ScanConvert(quarterX, quarterY);
}

// Interprets the program once, keeping a current point, two fills and a layer, and emits edges for
// ScanConvert.
void TVgMiniVecDraw::RunProgram(const uint8_t* program, size_t size)
{
    m_edges.clear();
    // Slot 0 shares its row with the program's second and later colours, so that row starts
    // transparent. Slot 1 has its own row and keeps the caller's colour until a colour command
    // replaces it.
    SetColour(0, TColor(0, 0, 0, 0), 1.0f);
    m_colourCount = 0;
    int colourBase = 0;
    int layer = 2;
    uint8_t fillA = 0;
    uint8_t fillB = 0;
    // The empty range, with minimum above maximum, makes ScanConvert's loop do nothing when no
    // edge is added.
    m_minBucket = m_bucketCount;
    m_maxBucket = -1;
    // -1 means no edge yet, a positive value is the one slot used so far, and 0 means mixed
    // content that needs the full layer walk.
    m_singleFill = -1;
    float x = 0.0f;
    float y = 0.0f;
    TProgramReader reader(program, size);
    while (reader.Has(1)) {
        const uint8_t command = reader.Byte();
        if (command == kNewLayer) {
            layer = std::min(layer + 1, 255);
            // Fill numbers in the new layer count from the colours defined after this point: with
            // two colours already defined, fill 1 means slot 3.
            colourBase = m_colourCount;
            fillA = fillB = 0;
        } else if ((command == kLeftFill || command == kRightFill) && reader.Has(1)) {
            // Fill 0 means no fill and is not shifted by the layer's colour base.
            const uint8_t n = reader.Byte();
            (command == kLeftFill ? fillA : fillB) = n == 0 ? 0 : uint8_t(n + colourBase);
        } else if ((command == kMove || command == kLine) && reader.Has(4)) {
            const float nx = reader.Coordinate();
            const float ny = reader.Coordinate();
            if (command == kLine) {
                Segment(x, y, nx, ny, fillA, fillB, uint8_t(layer));
            }
            x = nx;
            y = ny;
        } else if (command == kCurve && reader.Has(8)) {
            const float cx = reader.Coordinate();
            const float cy = reader.Coordinate();
            const float ex = reader.Coordinate();
            const float ey = reader.Coordinate();
            float px = x;
            float py = y;
            // The quadratic curve becomes three chords, ending at t = 1/3, 2/3 and 1. With x = 0,
            // cx = 3 and ex = 0 the first ends at 2 - 6/9 = 1.33.
            for (int k = 1; k <= 3; ++k) {
                const float t = float(k) / 3.0f;
                const float bx = x + t * 2.0f * (cx - x) + t * t * (ex - 2.0f * cx + x);
                const float by = y + t * 2.0f * (cy - y) + t * t * (ey - 2.0f * cy + y);
                Segment(px, py, bx, by, fillA, fillB, uint8_t(layer));
                px = bx;
                py = by;
            }
            // Continues from the stored end point, so rounding in the curve sum does not carry
            // into later segments.
            x = ex;
            y = ey;
        } else if (command == kColour && reader.Has(3)) {
            // The operands are read even when the colour table is full, so the next opcode is
            // still found in the right place.
            const uint8_t r = reader.Byte();
            const uint8_t g = reader.Byte();
            const uint8_t b = reader.Byte();
            if (m_colourCount < 255) {
                ++m_colourCount;
                TColor colour;
                colour.SetBytes(r, g, b, 255);
                SetColour(m_colourCount, colour, 1.0f);
            }
        } else {
            break; // the end command, an unknown command or a cut-off operand
        }
    }
}

// Sends one segment to the pen layers as strokes and to the current layer as a fill edge.
void TVgMiniVecDraw::Segment(
    float x0, float y0, float x1, float y1, uint8_t fillA, uint8_t fillB, uint8_t layer)
{
    for (int pen = 0; pen < kPenLayerCount && m_pen[pen] != 0.0f; ++pen) {
        StrokeSegment(x0, y0, x1, y1, pen);
    }
    AddEdge(x0, y0, x1, y1, fillA, fillB, layer);
}

// Surrounds the segment with a closed polygon: a half-circle behind its start and the mirrored one
// beyond its end.
void TVgMiniVecDraw::StrokeSegment(float x0, float y0, float x1, float y1, int pen)
{
    const float w = m_pen[pen];
    const float length = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    if (!(length > 0.0f) || m_scaleX == 0.0f || m_scaleY == 0.0f) {
        return; // a point has no direction to stroke along
    }
    // Converts the radius from pixels to outline units, so that scaling brings it back. With w = 1
    // and scale 2, a horizontal segment gets 2 units, which become 4 quarter pixels, or 1 pixel.
    const float ux = 4.0f * w / m_scaleX * (x1 - x0) / length;
    const float uy = 4.0f * w / m_scaleY * (y1 - y0) / length;
    // Wider pens use more points for a rounder end. The widest shape has 7, which fills the 14
    // places of the points array.
    const TPenShape& shape = kPenShapes[w <= 2.0f ? 0 : (w <= 4.0f ? 1 : 2)];
    float points[14][2];
    int count = 0;
    for (int half = 0; half < 2; ++half) {
        const float cx = half == 0 ? x0 : x1;
        const float cy = half == 0 ? y0 : y1;
        const float sign = half == 0 ? 1.0f : -1.0f;
        for (int k = 0; k < shape.count; ++k) {
            const float a = sign * shape.points[k][0];
            const float b = sign * shape.points[k][1];
            points[count][0] = cx + a * ux + b * uy;
            points[count][1] = cy - b * ux + a * uy;
            ++count;
        }
    }
    for (int k = 0; k < count; ++k) {
        const int next = (k + 1) % count;
        // In a pen layer AddEdge replaces the fill by the edge's direction, so only the layer
        // number matters here.
        AddEdge(points[k][0], points[k][1], points[next][0], points[next][1], 1, 0, uint8_t(pen));
    }
}

void TVgMiniVecDraw::AddEdge(
    float x0, float y0, float x1, float y1, uint8_t fillA, uint8_t fillB, uint8_t layer)
{
    // The slant is applied before scaling and rotation, so it follows the glyph's own axes: a
    // point at y = -300 moves 100 units to the right.
    if (m_italic) {
        x0 -= y0 / 3.0f;
        x1 -= y1 / 3.0f;
    }
    x0 *= m_scaleX;
    x1 *= m_scaleX;
    y0 *= m_scaleY;
    y1 *= m_scaleY;
    if (m_sin != 0.0f) {
        const float rx0 = x0 * m_cos - y0 * m_sin;
        const float ry0 = x0 * m_sin + y0 * m_cos;
        const float rx1 = x1 * m_cos - y1 * m_sin;
        const float ry1 = x1 * m_sin + y1 * m_cos;
        x0 = rx0, y0 = ry0, x1 = rx1, y1 = ry1;
    }
    x0 = Clip(x0), y0 = Clip(y0), x1 = Clip(x1), y1 = Clip(y1);
    // Edges are stored with y0 as the smaller end. The original direction is remembered because
    // the pens' winding count needs it.
    bool upward = false;
    if (y1 < y0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        upward = true;
    }
    const uint8_t colour = layer < kPenLayerCount ? uint8_t(upward ? 1 : 0) : (fillA != 0 ? fillA : fillB);
    // The sub-scanlines at or above each end (an end exactly on a negative sub-scanline is
    // its own bucket, so that the scan reaches an edge's last sub-scanline).
    const int first = FloorToInt(y0) + m_bucketOffset;
    const int last = FloorToInt(y1) + m_bucketOffset;
    // Equal floors mean that no whole sub-scanline lies in the half-open range after y0 up to y1:
    // from 2.2 to 2.8 nothing is crossed. Dropping these edges also ensures a nonzero height for
    // the slope division.
    if (first == last || last < 0 || first >= m_bucketCount) {
        return; // crosses no sub-scanline of the glyph's range
    }
    const int bucket = std::max(first, 0);
    // The quick walk works only for one nonzero slot on layer 2. Once this becomes 0 it stays 0
    // for the rest of the program.
    if (layer != 2 || colour == 0 || (m_singleFill != -1 && m_singleFill != colour)) {
        m_singleFill = 0;
    } else if (m_singleFill == -1) {
        m_singleFill = colour;
    }
    // Filled in place: a copy of a record built field by field stalls the store buffer.
    Edge& edge = m_edges.emplace_back();
    edge.x0 = x0;
    edge.y0 = y0;
    edge.x1 = x1;
    edge.y1 = y1;
    // Each bucket is a linked list through indices, with the newest edge first. Indices stay valid
    // when m_edges grows, where pointers would not.
    edge.nextInBucket = m_buckets[size_t(bucket)];
    edge.colour = colour;
    edge.layer = uint8_t(std::min<int>(layer, kTopLayer));
    m_buckets[size_t(bucket)] = int(m_edges.size()) - 1;
    m_minBucket = std::min(m_minBucket, bucket);
    m_maxBucket = std::max(m_maxBucket, std::min(last, m_bucketCount - 1));
}

// ---- scan conversion ---------------------------------------------------------------------

void TVgMiniVecDraw::ScanConvert(int quarterX, int quarterY)
{
    m_active.clear();
    for (int b = m_minBucket; b <= m_maxBucket; ++b) {
        const float ys = float(b - m_bucketOffset);
        const int absolute = b - m_bucketOffset + quarterY;
        m_pixelRow = (absolute >> 2) + m_originY;
        // An edge counts after its start up to and including its end. One from 2.3 to 5.0 joins at
        // 2 after the walk, is counted at 3, 4 and 5 and is dropped at 6, so a neighbour starting
        // at 5.0 does not count twice.
        AdvanceActiveEdges(ys);
        // An edge counts from the first sub-scanline below its start: the edges of this
        // bucket join after the walk, except those clipped at the top of the range.
        ActivateBucket(b, ys, quarterX, true);
        WalkActiveEdges();
        ActivateBucket(b, ys, quarterX, false);
        m_buckets[size_t(b)] = -1;
        // The row's fourth sub-scanline is done, so its coverage is complete. The call after the
        // loop handles a glyph that ends partway through a pixel row.
        if ((absolute & 3) == 3) {
            ResolveRows();
        }
    }
    ResolveRows();
    m_edges.clear();
}

void TVgMiniVecDraw::ActivateBucket(int bucket, float ys, int quarterX, bool startedAbove)
{
    for (int index = m_buckets[size_t(bucket)]; index >= 0;) {
        const Edge& edge = m_edges[size_t(index)];
        // The next index is taken before the test below, so skipping an edge does not break the
        // list walk.
        index = edge.nextInBucket;
        if ((edge.y0 < ys) != startedAbove) {
            continue;
        }
        const float slope = (edge.x1 - edge.x0) / (edge.y1 - edge.y0);
        // Evaluates the edge at this sub-scanline, even when it starts slightly below, so that
        // each later step only adds the slope.
        const float x = edge.x0 + (ys - edge.y0) * slope + float(quarterX);
        size_t place = 0;
        while (place < m_active.size() && m_active[place].x < x) {
            ++place;
        }
        m_active.emplace_back();
        for (size_t i = m_active.size() - 1; i > place; --i) {
            m_active[i] = m_active[i - 1];
        }
        ActiveEdge& active = m_active[place];
        active.x = x;
        active.slope = slope;
        active.y1 = edge.y1;
        active.colour = edge.colour;
        active.layer = edge.layer;
    }
}

void TVgMiniVecDraw::AdvanceActiveEdges(float ys)
{
    size_t kept = 0;
    for (const ActiveEdge& edge : m_active) {
        if (!(edge.y1 < ys)) {
            // Compacts in place: kept does not pass the position being read, so no unread edge is
            // overwritten.
            m_active[kept] = edge;
            m_active[kept].x += edge.slope;
            ++kept;
        }
    }
    m_active.resize(kept);
    // Edges cross rarely between sub-scanlines: an insertion pass keeps the list sorted.
    for (size_t i = 1; i < m_active.size(); ++i) {
        if (m_active[i].x < m_active[i - 1].x) {
            const ActiveEdge moving = m_active[i];
            size_t j = i;
            for (; j > 0 && moving.x < m_active[j - 1].x; --j) {
                m_active[j] = m_active[j - 1];
            }
            m_active[j] = moving;
        }
    }
}

void TVgMiniVecDraw::WalkActiveEdges()
{
    if (m_singleFill != 0) {
        // One colour on one layer, no pens: the runs lie between the edges taken in pairs.
        m_currentRow = RowOfSlot(m_singleFill);
        // Even-odd filling: each pair of neighbours in x order bounds one run, and rounding is to
        // the nearest quarter column.
        for (size_t i = 0; i + 1 < m_active.size(); i += 2) {
            const float left = m_active[i].x;
            const float right = m_active[i + 1].x;
            const int start = int(left < 0.0f ? left - 0.5f : left + 0.5f);
            const int end = int(right < 0.0f ? right - 0.5f : right + 0.5f);
            if (start != end) {
                AddSpan(start, end);
            }
        }
        return;
    }
    // The slot filling each layer just left of the current edge, with 0 for empty. Higher layers
    // hide lower ones, so program fills cover pen strokes.
    int state[kTopLayer + 1] = {};
    int winding[kPenLayerCount] = {};
    int start = 0;
    int current = 0;
    int previousSlot = 0;
    for (const ActiveEdge& edge : m_active) {
        int region = 0;
        for (int layer = kTopLayer; layer >= 0 && region == 0; --layer) {
            region = state[layer];
        }
        // Edge ends are clipped when added, so x is always in range here.
        const int column = int(edge.x < 0.0f ? edge.x - 0.5f : edge.x + 0.5f);
        if (region == 0) {
            if (start != current) {
                AddSpan(start, current);
            }
            start = current = column;
        } else {
            // A span closes only when the visible slot changes. With slot 1 from 0 to 8 on layer 2
            // and slot 2 from 4 to 6 on layer 3, the walk adds 0 to 4, 4 to 6 and 6 to 8.
            if (region != previousSlot) {
                if (start != current) {
                    AddSpan(start, current);
                }
                start = current;
                m_currentRow = RowOfSlot(region);
                previousSlot = region;
            }
            current = column;
        }
        if (edge.layer < kPenLayerCount) {
            // Pen layers use nonzero winding, so overlapping strokes merge instead of cancelling.
            // Fill layers below toggle, and the edge's colour matters only when it opens a region.
            winding[edge.layer] += edge.colour == 1 ? 1 : -1;
            state[edge.layer] = winding[edge.layer] != 0 ? kOutlineSlot - edge.layer : 0;
        } else {
            state[edge.layer] = state[edge.layer] == 0 ? edge.colour : 0;
        }
    }
    if (start != current) {
        AddSpan(start, current);
    }
}

// Stores changes in coverage rather than coverage, so a span of any length touches at most four
// cells. The span includes quarter column x1: from 2 to 8, relative to a cell boundary, the
// changes are +2, +2, -3, -1, which sum to 2, 4, 1, 0.
void TVgMiniVecDraw::AddSpan(int x0, int x1)
{
    const int a = x0 + 4 * kCellOrigin;
    const int e = x1 + 4 * kCellOrigin + 1;
    const int c0 = std::max(a >> 2, 0);
    const int c1 = std::min(e >> 2, kCellCount - 1);
    if (c1 < 0 || c0 >= kCellCount) {
        return;
    }
    uint8_t* cells = m_cells[m_currentRow];
    // Clipped ends add whole cells, so that the row still sums to zero past the span.
    const int aPart = (a >> 2) < 0 ? 0 : (a & 3);
    const int ePart = (e >> 2) > kCellCount - 1 ? 0 : (e & 3);
    // Bytes wrap modulo 256, so the negative changes cancel correctly once summed.
    cells[c0] = uint8_t(cells[c0] + 4 - aPart);
    cells[c0 + 1] = uint8_t(cells[c0 + 1] + aPart);
    cells[c1] = uint8_t(cells[c1] + ePart - 4);
    cells[c1 + 1] = uint8_t(cells[c1 + 1] - ePart);
    m_rowDirty[m_currentRow] = true;
    m_minCell = std::min(m_minCell, c0);
    m_maxCell = std::max(m_maxCell, c1 + 1);
}

void TVgMiniVecDraw::ResolveRows()
{
    for (int row = 0; row < kRowCount; ++row) {
        if (!m_rowDirty[row]) {
            continue;
        }
        m_rowDirty[row] = false;
        uint8_t* cells = m_cells[row];
        // Starting at -1 turns a coverage sum directly into a level: 16 samples give level 15, and
        // 0xFF means nothing is covered.
        uint8_t sum = 0xFF;
        int runStart = m_minCell;
        for (int c = m_minCell; c <= std::min(m_maxCell + 1, kCellCount); ++c) {
            const uint8_t change = cells[c];
            // Cleared while reading, so the cells are ready for the next pixel row.
            cells[c] = 0;
            if (change == 0) {
                continue;
            }
            if (sum != 0xFF) {
                OutputRun(runStart, c, sum, row);
            }
            sum = uint8_t(sum + change);
            runStart = c;
        }
    }
    // The bounds are shared by all rows, so they are reset only after the last one.
    m_minCell = kCellCount - 1;
    m_maxCell = 0;
}

void TVgMiniVecDraw::OutputRun(int startCell, int endCell, int level, int row)
{
    const int cellZeroColumn = m_glyphColumn - kCellOrigin;
    // Overlapping slots of one row can sum past full coverage: they draw at full alpha.
    const int clamped = std::min(level, kLevelCount - 1);
    // Positions are stored relative to the glyph's pixel, so Replay can add a different one.
    if (m_recording) {
        m_spans.push_back(SpanRecord{startCell - kCellOrigin, endCell - kCellOrigin, m_pixelRow - m_glyphRow,
            uint8_t(clamped), uint8_t(row)});
    }
    QueueRun(cellZeroColumn + startCell, cellZeroColumn + endCell, m_pixelRow, m_rowColours[row][clamped]);
}

void TVgMiniVecDraw::Replay(uint32_t first)
{
    for (size_t i = first; i < m_spans.size() && m_spans[i].level != kEndOfGlyph; ++i) {
        const SpanRecord& span = m_spans[i];
        QueueRun(m_glyphColumn + span.start, m_glyphColumn + span.end, m_glyphRow + span.row,
            m_rowColours[span.coverageRow][span.level]);
    }
}

// ---- output ------------------------------------------------------------------------------

void TVgMiniVecDraw::QueueRun(int32_t start, int32_t end, int32_t row, TColor32 colour)
{
    // The queue is flushed as soon as it fills, so there is a free place on every entry.
    m_runs[m_runCount++] = Run{start, end, row, colour};
    if (m_runCount == kRunCapacity) {
        FlushRuns();
    }
}

void TVgMiniVecDraw::FlushRuns()
{
    if (m_runCount == 0) {
        return;
    }
    // A texture target takes precedence over the run sink, and the screen is used when neither is
    // set.
    if (m_target != nullptr) {
        WriteRunsToTarget();
    } else if (m_runSink != nullptr) {
        m_runSink->insert(m_runSink->end(), m_runs, m_runs + m_runCount);
    } else {
        DrawRunsOnScreen();
    }
    m_runCount = 0;
}

void TVgMiniVecDraw::DrawRunsOnScreen()
{
    // Device pixel centres lie on whole coordinates: a quad from column - 0.5 to end - 0.5
    // lights exactly the pixels start..end-1 of its row.
    m_vertices.resize(size_t(m_runCount) * 6);
    TScreenVertex* vertex = m_vertices.data();
    for (int i = 0; i < m_runCount; ++i) {
        const Run& run = m_runs[i];
        const float left = float(run.start) - 0.5f;
        const float right = float(run.end) - 0.5f;
        const float top = float(run.row) - 0.5f;
        const float bottom = float(run.row) + 0.5f;
        // Two triangles per run. Columns 10 to 14 on row 3 give x from 9.5 to 13.5 and y from 2.5
        // to 3.5, lighting pixels 10 to 13.
        const float corners[6][2]
            = {{left, top}, {right, top}, {right, bottom}, {left, top}, {right, bottom}, {left, bottom}};
        for (const auto& corner : corners) {
            vertex->x = corner[0];
            vertex->y = corner[1];
            vertex->z = 0.1f;
            vertex->rhw = 0.5f;
            vertex->color = run.colour;
            ++vertex;
        }
    }
    TRenderer::GetInstance()->DrawVertices(
        kTriangleList, TVertexArray::FromScreenVertices(m_vertices.data(), uint32_t(m_vertices.size())));
}

// Normal blending of one pixel: each colour channel := (channel (255 - a) + colour a) / 255,
// red and blue side by side in one word; the alpha stays.
static uint32_t BlendOver(uint32_t pixel, uint32_t colour, uint32_t a)
{
    // Divides two 16-bit lanes by 255 at once. The largest lane is 255 * 255 = 65025; adding 1 and
    // 254 gives 65280, which does not carry into the other lane and shifts down to 255.
    const auto divide255 = [](uint32_t lanes) {
        return ((lanes + 0x00010001u + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    const uint32_t keep = 255 - a;
    const uint32_t redBlue = divide255((pixel & 0x00FF00FFu) * keep + (colour & 0x00FF00FFu) * a);
    const uint32_t green = divide255(((pixel >> 8) & 0xFFu) * keep + ((colour >> 8) & 0xFFu) * a);
    return (pixel & 0xFF000000u) | redBlue | (green << 8);
}

// Accumulation: colours weighted by the pixel's and the run's alpha, the alphas added.
static uint32_t Accumulate(uint32_t pixel, uint32_t colour, uint32_t a)
{
    // The sum is nonzero because the caller skips runs with zero alpha in this mode. Alphas 64 and
    // 192 with channels 100 and 200 give 44800 / 256 = 175, and the alpha sum is capped at 255.
    const uint32_t d = pixel >> 24;
    const uint32_t s = d + a;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t mixed = (((pixel >> shift) & 0xFF) * d + ((colour >> shift) & 0xFF) * a) / s;
        out |= mixed << shift;
    }
    return out | (std::min<uint32_t>(s, 255) << 24);
}

void TVgMiniVecDraw::WriteRunsToTarget()
{
    if (m_targetPixels == nullptr) {
        return;
    }
    for (int i = 0; i < m_runCount; ++i) {
        const Run& run = m_runs[i];
        const uint32_t colour = run.colour.GetValue();
        const uint32_t a = colour >> 24;
        // Fully transparent runs are skipped except in replace mode, where they overwrite pixels
        // with their own value.
        if (run.row < 0 || uint32_t(run.row) >= m_targetHeight || (!m_replace && a == 0)) {
            continue;
        }
        const int32_t first = std::max(run.start, 0);
        const int32_t end = int32_t(std::min<int64_t>(run.end, m_targetWidth));
        uint32_t* row = m_targetPixels + size_t(run.row) * m_targetPitch;
        if (m_replace) {
            // For a run wholly outside the target the end can lie before the start; taking the
            // smaller makes the range empty.
            std::fill(row + std::min(first, end), row + end, colour);
        } else if (m_accumulate) {
            for (int32_t x = first; x < end; ++x) {
                row[x] = Accumulate(row[x], colour, a);
            }
        } else if (a == 255) {
            // With alpha 255 blending would return the colour itself, so it is copied and the
            // pixel's alpha kept.
            for (int32_t x = first; x < end; ++x) {
                row[x] = (row[x] & 0xFF000000u) | (colour & 0x00FFFFFFu);
            }
        } else {
            for (int32_t x = first; x < end; ++x) {
                row[x] = BlendOver(row[x], colour, a);
            }
        }
    }
}

} // namespace Velt
