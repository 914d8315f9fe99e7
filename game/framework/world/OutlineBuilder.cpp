/*
 * Turns a picture's alphas into a white outline texture in stages that Step runs in turn: Make
 * creates the texture and sizes two grids, MaskBand copies the strong alphas into one of them,
 * GrowBand widens them pass by pass, and WriteBand stores the result as the outline's alpha. The
 * stages share m_row, the next row to work on, which starts from 0 for each stage and pass. A
 * failed lock or texture creation goes straight to kDone, so a caller simply repeats Step until it
 * returns true.
 */
#include "game/framework/world/OutlineBuilder.h"

#include "core/foundation/Log.h"
#include "core/foundation/TString.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/TTexture.h"

#include <algorithm>
#include <utility>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(OutlineBuilder);

namespace OutlineBuilderLook {

// Mask alphas below this do not enter the outline.
constexpr std::uint32_t kMaskThreshold = 128;
// A corner neighbour adds what it holds above this.
constexpr int kCornerFloor = 102;
constexpr int kFullAlpha = 255;
// Each pass spreads alpha by one cell, so three passes reach exactly as far as the kMargin of 3
// pixels around the source.
constexpr int kGrowingPasses = 3;
constexpr std::uint32_t kWhite = 0x00FFFFFFu;

// A corner at 255 adds 153 and one at 102 or less adds nothing, so alpha spreads more weakly along
// diagonals than across edges.
int AboveCornerFloor(int value)
{
    return std::max(0, value - kCornerFloor);
}

// Rows [first, end) of one growing pass: each cell becomes itself plus its edge neighbours
// plus what its corner neighbours hold above kCornerFloor, capped at full alpha.
void Grow(const OutlineBuilder::Grid& from, OutlineBuilder::Grid& to, int first, int end)
{
    // The two grids must be different ones: each cell needs its neighbours' values from before the
    // pass, and this also keeps the result the same however the rows are split into bands.
    for (int y = first; y < end; ++y) {
        const std::uint8_t* above = from.Row(y - 1);
        const std::uint8_t* row = from.Row(y);
        const std::uint8_t* below = from.Row(y + 1);
        std::uint8_t* target = to.Row(y);
        for (int x = 0; x < from.Width(); ++x) {
            const int edges = row[x] + above[x] + below[x] + row[x - 1] + row[x + 1];
            const int corners = AboveCornerFloor(above[x - 1]) + AboveCornerFloor(above[x + 1])
                + AboveCornerFloor(below[x - 1]) + AboveCornerFloor(below[x + 1]);
            // The sum can reach 5 * 255 + 4 * 153 = 1887, so it is capped before it is narrowed to
            // a byte.
            target[x] = std::uint8_t(std::min(edges + corners, kFullAlpha));
        }
    }
}

bool IsInDrawBlock()
{
    const TRenderer* renderer = TRenderer::GetInstance();
    return renderer != nullptr && renderer->IsInDrawBlock();
}

} // namespace OutlineBuilderLook

void OutlineBuilder::Grid::Reset(int width, int height)
{
    m_width = width;
    m_height = height;
    // The two extra rows and columns are the zero border; assign also overwrites what an earlier
    // outline left in a reused grid.
    m_cells.assign(std::size_t(width + 2) * std::size_t(height + 2), 0);
}

OutlineBuilder::OutlineBuilder(std::shared_ptr<TTexture> source)
    : OutlineBuilder(std::move(source), m_ownMask, m_ownSpare)
{
}

OutlineBuilder::OutlineBuilder(std::shared_ptr<TTexture> source, Grid& mask, Grid& spare)
    : m_source(std::move(source)), m_mask(&mask), m_spare(&spare)
{
    if (m_source == nullptr) {
        m_stage = Stage::kDone;
    }
}

OutlineBuilder::~OutlineBuilder() = default;

std::shared_ptr<TTexture> OutlineBuilder::GetOutline() const
{
    return IsDone() ? m_outline : nullptr;
}

bool OutlineBuilder::Step(std::size_t cells)
{
    if (IsDone() || OutlineBuilderLook::IsInDrawBlock()) {
        return IsDone();
    }
    std::size_t done = 0;
    // The test comes last, so even a request for 0 cells runs one stage call.
    do {
        switch (m_stage) {
        case Stage::kMake:
            done += Make();
            break;
        case Stage::kMask:
            // A band gets what is left of the request: with 1000 cells asked for and 400 done,
            // 600.
            done += MaskBand(cells - std::min(cells, done));
            break;
        case Stage::kGrow:
            done += GrowBand(cells - std::min(cells, done));
            break;
        case Stage::kWrite:
            done += WriteBand(cells - std::min(cells, done));
            break;
        case Stage::kDone:
            break;
        }
    } while (!IsDone() && done < cells);
    return IsDone();
}

int OutlineBuilder::BandRows(std::size_t cells, int width, int rows) const
{
    const std::size_t wanted = cells / std::size_t(std::max(width, 1));
    // At least one row, so a small request still makes progress, and at most the rows left: 35
    // cells at width 10 give 3 rows. The inner max keeps the upper bound of clamp from dropping
    // below 1 when there are no rows.
    return int(std::clamp<std::size_t>(wanted, 1, std::size_t(std::max(rows - m_row, 1))));
}

std::size_t OutlineBuilder::Make()
{
    if (m_source->GetLoadState() == TAsset::kNotLoaded) {
        m_source->LoadAndWait();
    }
    const int width = int(m_source->GetWidth()) + 2 * kMargin;
    const int height = int(m_source->GetHeight()) + 2 * kMargin;
    m_outline = TTexture::CreateBlank(width, height, true, TSurfaceTexture::kUsageDynamic);
    if (m_outline == nullptr) {
        m_stage = Stage::kDone;
        return 0;
    }
    // MaskBand writes only the cells that reach the threshold and relies on the others, margin
    // included, being 0 already.
    m_mask->Reset(width, height);
    m_spare->Reset(width, height);
    m_stage = Stage::kMask;
    m_row = 0;
    // Making the texture and its grids is a band's work of its own.
    return std::size_t(width) * std::size_t(height);
}

std::size_t OutlineBuilder::MaskBand(std::size_t cells)
{
    const int sourceWidth = int(m_source->GetWidth());
    const int sourceHeight = int(m_source->GetHeight());
    std::uint32_t* pixels = nullptr;
    std::uint32_t pitch = 0;
    if (sourceHeight > 0 && !m_source->Lock(pixels, pitch, TTexture::kLockReadOnly)) {
        // A picture that cannot be read (its page or file lost) leaves the outline blank.
        LogMessage(TString::Format(
            "TexTrickManager: the pixels of %s cannot be read; its copy stays blank", m_source->GetFileName()));
        GiveUp();
        return 0;
    }
    // pitch counts pixels, not bytes, since it steps a 32-bit pointer; a row is never read beyond
    // it.
    const int rowLength = std::min(sourceWidth, int(pitch));
    const int end = m_row + BandRows(cells, sourceWidth, sourceHeight);
    for (int y = m_row; y < std::min(end, sourceHeight); ++y) {
        const std::uint32_t* from = pixels + std::size_t(y) * pitch;
        // Source pixel (0, 0) lands in cell (3, 3), which leaves the margin free for growing.
        std::uint8_t* to = m_mask->Row(y + kMargin) + kMargin;
        for (int x = 0; x < rowLength; ++x) {
            const std::uint32_t alpha = from[x] >> 24;
            if (alpha >= OutlineBuilderLook::kMaskThreshold) {
                to[x] = std::uint8_t(alpha);
            }
        }
    }
    if (sourceHeight > 0) {
        m_source->Unlock();
    }
    const std::size_t done = std::size_t(end - m_row) * std::size_t(std::max(sourceWidth, 1));
    m_row = end;
    if (m_row >= sourceHeight) {
        m_stage = Stage::kGrow;
        m_pass = 0;
        m_row = 0;
    }
    return done;
}

std::size_t OutlineBuilder::GrowBand(std::size_t cells)
{
    const int width = m_mask->Width();
    const int height = m_mask->Height();
    const int end = m_row + BandRows(cells, width, height);
    OutlineBuilderLook::Grow(*m_mask, *m_spare, m_row, end);
    const std::size_t done = std::size_t(end - m_row) * std::size_t(width);
    m_row = end;
    if (m_row >= height) {
        // Swapped only after the last row, as later bands still read the old values. The grown
        // grid then feeds the next pass or, after the third, WriteBand.
        std::swap(m_mask, m_spare);
        m_row = 0;
        if (++m_pass == OutlineBuilderLook::kGrowingPasses) {
            m_stage = Stage::kWrite;
        }
    }
    return done;
}

std::size_t OutlineBuilder::WriteBand(std::size_t cells)
{
    const int width = m_mask->Width();
    const int height = m_mask->Height();
    std::uint32_t* pixels = nullptr;
    std::uint32_t pitch = 0;
    if (!m_outline->Lock(pixels, pitch, TTexture::kLockReadWrite)) {
        GiveUp();
        return 0;
    }
    const int end = m_row + BandRows(cells, width, height);
    for (int y = m_row; y < end; ++y) {
        const std::uint8_t* alphas = m_mask->Row(y);
        std::uint32_t* to = pixels + std::size_t(y) * pitch;
        for (int x = 0; x < width; ++x) {
            // The colour is white even where alpha is 0; an alpha of 128 gives 0x80FFFFFF.
            to[x] = std::uint32_t(alphas[x]) << 24 | OutlineBuilderLook::kWhite;
        }
    }
    m_outline->Unlock();
    const std::size_t done = std::size_t(end - m_row) * std::size_t(width);
    m_row = end;
    if (m_row >= height) {
        m_stage = Stage::kDone;
    }
    return done;
}

// Called only after Make has created m_outline, so the pointer is set; GetOutline then returns the
// cleared texture, not null.
void OutlineBuilder::GiveUp()
{
    m_outline->Clear();
    m_stage = Stage::kDone;
}
