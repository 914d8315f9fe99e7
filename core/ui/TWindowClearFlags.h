#pragma once

#include "core/ui/TWindowSpider.h"

#include <cstdint>

namespace Velt {

// Replaces each visited window's flags by flags AND mask (through TWindow::SetFlags), and
// with recursive set does the same for the window's own children.
class TWindowClearFlags : public TWindowSpider {
public:
    TWindowClearFlags(std::uint32_t mask, bool recursive) : m_mask(mask), m_recursive(recursive) {}

    bool Visit(TWindow* window) override;

private:
    std::uint32_t m_mask;
    bool m_recursive;
};

} // namespace Velt
