/*
 * A named window of given size that draws through a plain function pointer; null draws nothing.
 */
#include "demo/DemoSceneWindow.h"

namespace Velt {

DemoSceneWindow::DemoSceneWindow(int width, int height, TDrawFunction draw) : m_draw(draw)
{
    SetName("scene");
    SetSize(width, height);
}

void DemoSceneWindow::Draw()
{
    if (m_draw != nullptr) {
        m_draw();
    }
}

} // namespace Velt
