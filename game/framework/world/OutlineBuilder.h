#pragma once

#include "core/foundation/ClassIdentity.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {
class TTexture;
}

// Builds the outline of a picture (TexTrickManager::BuildOutlineTexture tells its look) a
// band of rows at a time, so that a large picture's outline can be spread over several
// frames with the same pixels as when built at once. The first step loads the source when
// it has not loaded and makes the blank outline texture; the next steps read the source's
// alphas, grow them and write the outline, each a band of rows of about the cells asked
// for. The source is locked for reading only while a band reads it, and the outline only
// while a band writes it, so nothing stays locked between steps. A source whose pixels
// cannot be read, or an outline that cannot be locked, leaves the outline clear (logged);
// an outline texture that cannot be made gives none. Steps inside a renderer draw block do
// nothing, since no texture can be locked there. Main thread only.
class OutlineBuilder final {
public:
    VG_DECLARE_ROOT_CLASS(OutlineBuilder);

    // The outline's margin on every side, in pixels.
    static constexpr int kMargin = 3;

    // A W x H byte grid, row-major, reading 0 outside: a border of one zero cell on every
    // side lets a growing pass read each cell's neighbours without testing the edges. Its
    // memory stays from size to size, so that a builder that reuses grids does not fault
    // fresh pages in for each outline.
    class Grid {
    public:
        // All zeros at the new size.
        void Reset(int width, int height);
        int Width() const { return m_width; }
        int Height() const { return m_height; }
        // Row y from its column 0; columns -1 and Width() are the border's zeros, and so are
        // the rows -1 and Height().
        const std::uint8_t* Row(int y) const { return m_cells.data() + Offset(y); }
        std::uint8_t* Row(int y) { return m_cells.data() + Offset(y); }

    private:
        std::size_t Offset(int y) const { return std::size_t(y + 1) * std::size_t(m_width + 2) + 1; }

        int m_width = 0;
        int m_height = 0;
        std::vector<std::uint8_t> m_cells;
    };

    // The builder of source's outline (null gives none), with grids of its own.
    explicit OutlineBuilder(std::shared_ptr<Velt::TTexture> source);
    // The same with the caller's grids, which nothing else may use until the builder is done.
    OutlineBuilder(std::shared_ptr<Velt::TTexture> source, Grid& mask, Grid& spare);
    OutlineBuilder(const OutlineBuilder&) = delete;
    OutlineBuilder& operator=(const OutlineBuilder&) = delete;
    ~OutlineBuilder();

    // Works through bands until about cells grid cells are done (at least one band; the
    // first step only makes the texture); true once the outline is built or given up.
    bool Step(std::size_t cells);
    bool IsDone() const { return m_stage == Stage::kDone; }
    // The outline once done; null before, and when none could be made.
    std::shared_ptr<Velt::TTexture> GetOutline() const;

private:
    enum class Stage { kMake, kMask, kGrow, kWrite, kDone };

    // Each makes one band from m_row on of about cells cells and answers the cells done.
    std::size_t Make();
    std::size_t MaskBand(std::size_t cells);
    std::size_t GrowBand(std::size_t cells);
    std::size_t WriteBand(std::size_t cells);
    // The rows of a band of about cells cells of a width, within the rows left.
    int BandRows(std::size_t cells, int width, int rows) const;
    // The outline is left clear and done.
    void GiveUp();

    std::shared_ptr<Velt::TTexture> m_source;
    std::shared_ptr<Velt::TTexture> m_outline;
    Grid m_ownMask;
    Grid m_ownSpare;
    Grid* m_mask;
    Grid* m_spare;
    Stage m_stage = Stage::kMake;
    int m_pass = 0;
    int m_row = 0;
};
