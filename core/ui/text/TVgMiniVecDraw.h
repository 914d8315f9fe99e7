#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TColor32.h"
#include "core/graphics/TVertexArray.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Velt {

class TMiniVecFont;
class TTexture;

// The vector outline rasteriser: turns glyph outline programs (lines and quadratic curves,
// see TMiniVecFont) into anti-aliased pixels with 4 x 4 sub-samples per pixel. Filled
// layers use the even-odd rule; two round pens stroke the outline with the non-zero rule
// (text outlines and synthetic bold). Each pixel row of a glyph becomes horizontal runs of
// constant coverage, drawn as one-pixel-high quads of screen vertices (batched, at most
// kRunCapacity runs a draw) or written into a locked texture.
//
// Glyphs drawn with DrawGlyph are cached by font load (its serial), glyph, quarter-pixel
// phase and drawing parameters: drawing the same glyph again at a whole-pixel offset
// replays its runs with no scan conversion. The cache only grows; ForgetFonts empties it
// (the font cache calls it when it deletes its fonts). Outline programs handed to
// DrawOutline (the cursor and underline rectangles among them) are never cached.
//
// Calling order for one text: Begin, then per glyph the parameters, SetColour for the
// slots in use and DrawGlyph, then End; inside a renderer 2D block when drawing to the
// screen. One instance for the process; main thread only. Bad outline data never reads
// past the program size given, and coordinates far outside the glyph are clipped.
class TVgMiniVecDraw {
public:
    static constexpr int kRunCapacity = 256;
    // The colour slot of pen 0; pen 1 draws in the slot below it.
    static constexpr int kOutlineSlot = 255;

    // One run of constant colour: pixels start..end-1 of a row.
    struct Run {
        int32_t start;
        int32_t end;
        int32_t row;
        TColor32 colour;
    };

    static TVgMiniVecDraw* GetInstance();
    static void DestroyInstance();
    // True when the instance exists (without making it).
    static bool HasInstance();

    TVgMiniVecDraw();
    virtual ~TVgMiniVecDraw();
    TVgMiniVecDraw(const TVgMiniVecDraw&) = delete;
    TVgMiniVecDraw& operator=(const TVgMiniVecDraw&) = delete;

    // Drawing parameters, kept until changed.
    void SetScale(float x, float y);
    void SetRotation(float cosine, float sine);
    // Pen radii in pixels; 0 switches a pen off (pen 1 only draws when pen 0 does).
    void SetPenRadius(int pen, float radius);
    void SetItalic(bool italic) { m_italic = italic; }
    // Only for texture targets: write colours as they are, or blend by alpha weight.
    void SetReplaceMode(bool replace) { m_replace = replace; }
    void SetAccumulateMode(bool accumulate) { m_accumulate = accumulate; }

    // Sets the origin (pixels, kept to a quarter pixel) and the target: null draws to the
    // current renderer target untextured, a texture is locked for writing until End.
    // Always true.
    bool Begin(float x, float y, std::shared_ptr<TTexture> target);
    // Colour of a slot: 1 the text colour, 254 and 255 the pens, others outline colours.
    void SetColour(int slot, const TColor& colour, float alpha);
    // Draws one glyph of a font whose origin lies x and y quarter pixels from the origin.
    void DrawGlyph(const TMiniVecFont& font, int glyph, int x, int y);
    // Draws an outline program of at most size bytes, uncached.
    void DrawOutline(const uint8_t* program, size_t size, int x, int y);
    // A filled rectangle in whole font units (cursor, underline), uncached.
    void FillRectOutline(int x0, int y0, int x1, int y1, int x, int y);
    // Draws the queued runs and releases a texture target.
    void End();
    // Runs as quads light exactly the pixels they cover on every device, so there is
    // nothing to measure: the call keeps the platform's device-reset sequence and does
    // nothing.
    void CalibrateText();

    // While a sink is set, runs meant for the screen are appended to it instead of drawn
    // (null draws again). Not owned.
    void SetRunSink(std::vector<Run>* sink) { m_runSink = sink; }
    // Draws runs to the current renderer target, as drawing their glyphs would.
    void DrawRuns(const std::vector<Run>& runs);

    // Empties the span cache.
    void ForgetFonts();
    // Changes whenever glyphs may be drawn differently (ForgetFonts).
    uint32_t GetFontGeneration() const { return m_fontGeneration; }
    // For tests and statistics: glyphs scan-converted and replayed since construction.
    uint32_t GetRasterisedCount() const { return m_rasterised; }
    uint32_t GetReplayedCount() const { return m_replayed; }

private:
    static constexpr int kCellCount = 3200;
    static constexpr int kCellOrigin = 1600;
    static constexpr int kRowCount = 4;
    static constexpr int kLevelCount = 32;
    static constexpr uint8_t kEndOfGlyph = 0xFF;

    struct Edge {
        float x0, y0, x1, y1;
        int nextInBucket;
        uint8_t colour;
        uint8_t layer;
    };
    // An edge crossing the current sub-scanline, kept by value for a tight scan loop.
    struct ActiveEdge {
        float x;
        float slope;
        float y1;
        uint8_t colour;
        uint8_t layer;
    };
    struct SpanRecord {
        int32_t start;
        int32_t end;
        int32_t row;
        uint8_t level;
        uint8_t coverageRow;
    };
    struct CacheKey {
        uint64_t font;
        int32_t glyph;
        uint8_t quarterX;
        uint8_t quarterY;
        uint8_t italic;
        float scaleX, scaleY, pen0, pen1, cosine, sine;
        bool operator==(const CacheKey& other) const;
    };
    struct CacheKeyHash {
        size_t operator()(const CacheKey& key) const;
    };

    static int RowOfSlot(int slot);

    void Rasterise(const uint8_t* program, size_t size, int quarterX, int quarterY);
    void RunProgram(const uint8_t* program, size_t size);
    void Segment(float x0, float y0, float x1, float y1, uint8_t fillA, uint8_t fillB, uint8_t layer);
    void StrokeSegment(float x0, float y0, float x1, float y1, int pen);
    void AddEdge(float x0, float y0, float x1, float y1, uint8_t fillA, uint8_t fillB, uint8_t layer);
    void ScanConvert(int quarterX, int quarterY);
    // Moves the edges of a bucket into the x-sorted active list: those that started above
    // the sub-scanline ys, or the others.
    void ActivateBucket(int bucket, float ys, int quarterX, bool startedAbove);
    void AdvanceActiveEdges(float ys);
    void WalkActiveEdges();
    void AddSpan(int x0, int x1);
    void ResolveRows();
    void OutputRun(int startCell, int endCell, int level, int row);
    void Replay(uint32_t first);
    void QueueRun(int32_t start, int32_t end, int32_t row, TColor32 colour);
    void FlushRuns();
    void DrawRunsOnScreen();
    void WriteRunsToTarget();
    void ReleaseTarget();

    // Drawing parameters.
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_cos = 1.0f;
    float m_sin = 0.0f;
    float m_pen[2] = {0.0f, 0.0f};
    bool m_italic = false;
    bool m_replace = false;
    bool m_accumulate = false;

    // Origin set by Begin, and the glyph being drawn.
    int m_originX = 0;
    int m_originY = 0;
    int m_remainderX = 0;
    int m_remainderY = 0;
    int m_glyphColumn = 0;
    int m_glyphRow = 0;

    TColor32 m_rowColours[kRowCount][kLevelCount];
    uint8_t m_cells[kRowCount][kCellCount + 1];
    bool m_rowDirty[kRowCount] = {};
    int m_minCell = kCellCount - 1;
    int m_maxCell = 0;
    int m_currentRow = 0;
    int m_pixelRow = 0;

    std::vector<Edge> m_edges;
    std::vector<int> m_buckets;
    std::vector<ActiveEdge> m_active;
    int m_bucketCount = 0;
    int m_bucketOffset = 0;
    int m_minBucket = 0;
    int m_maxBucket = 0;
    int m_colourCount = 0;
    // The one fill colour of a glyph whose edges all fill layer 2 with it (no pens); 0
    // when there are others, -1 before the first edge.
    int m_singleFill = -1;

    std::unordered_map<CacheKey, uint32_t, CacheKeyHash> m_cache;
    std::vector<SpanRecord> m_spans;
    bool m_recording = false;
    uint32_t m_rasterised = 0;
    uint32_t m_replayed = 0;
    uint32_t m_fontGeneration = 0;
    std::vector<Run>* m_runSink = nullptr;

    Run m_runs[kRunCapacity];
    int m_runCount = 0;
    std::vector<TScreenVertex> m_vertices;
    std::shared_ptr<TTexture> m_target;
    uint32_t* m_targetPixels = nullptr;
    uint32_t m_targetWidth = 0;
    uint32_t m_targetHeight = 0;
    uint32_t m_targetPitch = 0;
};

} // namespace Velt
