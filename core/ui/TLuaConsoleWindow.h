#pragma once

#include "core/ui/TModalWindow.h"

#include <memory>

namespace Velt {

class TTextGraphic;

// The developer console's panel: a half-transparent black box of a fixed size showing the
// console's output text (default font, size 18, white) from its top; its input line is a
// child. Lives as a window manager overlay, which owns it. Main thread only.
class TLuaConsoleWindow : public TModalWindow {
public:
    TLuaConsoleWindow(int width, int height);
    ~TLuaConsoleWindow() override;

    void Draw() override;

    TTextGraphic& GetOutput() { return *m_output; }

private:
    std::unique_ptr<TTextGraphic> m_output;
    int m_width;
    int m_height;
};

} // namespace Velt
