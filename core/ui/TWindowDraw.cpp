// Drawing side of TWindow.

#include "core/graphics/TRenderer.h"
#include "core/ui/TWindow.h"

namespace Velt {

bool TWindow::DrawTree()
{
    if (!HasFlags(kFlagVisible)) {
        return false;
    }
    TRenderer& renderer = *TRenderer::GetInstance();
    const TRect screen = GetScreenRect();
    TRect visible;
    visible.Intersect(renderer.GetClipRect(), screen);
    // A visible window that is clipped away entirely still returns true. Its children are skipped
    // with it, because they are drawn clipped to this same empty area.
    if (visible.left >= visible.right || visible.top >= visible.bottom) {
        return true;
    }
    const bool pushViewport = screen.right != 0;
    if (pushViewport) {
        renderer.PushViewport(screen);
    }
    renderer.PushClipRect(visible);
    Draw();
    if (!m_children->IsEmpty()) {
        TChildList::TIterator it = m_children->End();
        --it;
        for (;;) {
            TWindow* child = *it;
            const bool isFront = it == m_children->Begin();
            // The iterator steps towards the front before the child draws, so the walk does not
            // depend on that child's node surviving its own drawing. The front child has no node
            // before it, hence the separate exit.
            if (!isFront) {
                --it;
            }
            if (!child->HasFlags(kFlagModalRoot)) {
                child->DrawTree();
            }
            if (isFront) {
                break;
            }
        }
    }
    DrawAfterChildren();
    if (pushViewport) {
        renderer.PopViewport();
    }
    renderer.PopClipRect();
    return true;
}

} // namespace Velt
