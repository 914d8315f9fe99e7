/*
 * Ties an animation task to its window, clearing the window's back pointer on deletion unless
 * ForgetWindow ran first.
 */
#include "core/ui/TWindowAnim.h"

#include "core/ui/TWindow.h"

namespace Velt {

TWindowAnim::TWindowAnim(TWindow* window) : TAnimTask(nullptr), m_window(window)
{}

TWindowAnim::~TWindowAnim()
{
    if (m_window != nullptr) {
        m_window->m_animation = nullptr;
    }
}

bool TWindowAnim::Tick()
{
    return m_window != nullptr && m_window->Animate();
}

} // namespace Velt
