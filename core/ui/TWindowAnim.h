#pragma once

#include "core/foundation/TAnimTask.h"

namespace Velt {

class TWindow;

// The animation task of one window: each run calls the window's Animate, and a false result
// (or a window that has gone) ends the task. The task list of the window's modal owns the
// task; the window only points at it, and the task clears that pointer when it is deleted.
class TWindowAnim : public TAnimTask {
public:
    explicit TWindowAnim(TWindow* window);
    ~TWindowAnim() override;

    bool Tick() override;

    TWindow* GetWindow() const { return m_window; }
    // The window stops animating: the task ends at its next run.
    void ForgetWindow() { m_window = nullptr; }

private:
    TWindow* m_window;
};

} // namespace Velt
