// Packs rectangles of sizes taken from the input (negative and zero sizes included) into a
// page of a size taken from the input, and aborts when a placed rectangle leaves the page,
// touches another one or changed its size, when an image that did not fit was changed, or
// when the fit test disagrees with packing an image alone.
#include "core/graphics/atlas/AtlasPacker.h"
#include "core/graphics/atlas/TImageInfo.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

using namespace Velt;

namespace {

// Enough images for deep trees while a run stays quick (packing is quadratic).
constexpr std::size_t kMaxImages = 400;
constexpr std::size_t kBytesPerImage = 5;

class Reader {
public:
    Reader(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t Left() const { return m_size - m_offset; }
    uint8_t Byte() { return m_offset < m_size ? m_data[m_offset++] : 0; }
    uint16_t Word()
    {
        const uint16_t low = Byte();
        return uint16_t(low | (Byte() << 8));
    }

private:
    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

// A side from -64 to 2239: mostly page-sized values, some beyond the largest page.
int32_t SideFrom(uint16_t word)
{
    return int32_t(word % 2304) - 64;
}

int32_t WidthOf(const TRect& r)
{
    return r.right - r.left;
}

int32_t HeightOf(const TRect& r)
{
    return r.bottom - r.top;
}

bool Same(const TRect& a, const TRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Apart(const TRect& a, const TRect& b)
{
    return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
}

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Reader reader(data, size);
    const int32_t left = int32_t(reader.Byte()) - 128;
    const int32_t top = int32_t(reader.Byte()) - 128;
    const TRect page(left, top, left + SideFrom(reader.Word()), top + SideFrom(reader.Word()));

    std::vector<TImageInfo> images;
    images.reserve(kMaxImages);
    while (reader.Left() >= kBytesPerImage && images.size() < kMaxImages) {
        const int32_t w = SideFrom(reader.Word());
        const int32_t h = SideFrom(reader.Word());
        const bool noRotate = (reader.Byte() & 1) != 0;
        images.emplace_back(TRect(0, 0, w, h), noRotate);
    }
    const std::vector<TImageInfo> before = images;
    std::vector<TImageInfo*> list;
    for (TImageInfo& image : images) {
        list.push_back(&image);
    }

    const unsigned placed = PackAtlasRects(page, list);
    // An inverted page counts as an empty one, where only images without area can go.
    const TRect area(page.left, page.top, std::max(page.left, page.right), std::max(page.top, page.bottom));

    Check(placed <= list.size() && list.size() == images.size());
    Check(std::set<TImageInfo*>(list.begin(), list.end()).size() == list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TImageInfo& image = *list[i];
        const TImageInfo& original = before[std::size_t(&image - images.data())];
        if (i >= placed) {
            Check(Same(image.placement, original.placement) && image.rotated == original.rotated);
            continue;
        }
        Check(area.Contains(image.placement));
        const bool turned = image.rotated;
        Check(!(turned && image.noRotate));
        const int32_t w = WidthOf(original.placement);
        const int32_t h = HeightOf(original.placement);
        Check(WidthOf(image.placement) == (turned ? h : w) && HeightOf(image.placement) == (turned ? w : h));
        for (std::size_t j = i + 1; j < placed; ++j) {
            Check(Apart(image.placement, list[j]->placement));
        }
    }

    if (!before.empty()) {
        TImageInfo alone = before[0];
        std::vector<TImageInfo*> single{&alone};
        Check((PackAtlasRects(page, single) == 1) == AtlasRectFitsPage(page, before[0]));
    }
    return 0;
}
