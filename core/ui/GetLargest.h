#pragma once

#include "core/ui/TWindowSpider.h"

namespace Velt {

// Keeps the largest right and bottom edge of the children it visits, starting from the
// values given.
class GetLargest : public TWindowSpider {
public:
    GetLargest(int right, int bottom) : m_right(right), m_bottom(bottom) {}

    bool Visit(TWindow* window) override;

    int GetRight() const { return m_right; }
    int GetBottom() const { return m_bottom; }

private:
    int m_right;
    int m_bottom;
};

} // namespace Velt
