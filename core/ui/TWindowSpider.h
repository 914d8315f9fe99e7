#pragma once

namespace Velt {

class TWindow;

// A visitor over the direct children of a window (TWindow::Walk). Walks do not descend by
// themselves: a spider that wants the whole subtree walks each child again.
class TWindowSpider {
public:
    TWindowSpider() = default;
    TWindowSpider(const TWindowSpider&) = delete;
    TWindowSpider& operator=(const TWindowSpider&) = delete;
    virtual ~TWindowSpider() = default;

    // Visits one child; false stops the walk.
    virtual bool Visit(TWindow* window) = 0;
};

} // namespace Velt
