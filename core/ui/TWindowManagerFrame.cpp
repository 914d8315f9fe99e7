// The frame passes of TWindowManager: update and draw.

#include "core/foundation/SoonerDelay.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TPlatformDataInterface.h"
#include "core/graphics/TRenderer.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TScreen.h"
#include "core/ui/TWindowManager.h"

#include <vector>

namespace Velt {

// The platform's tasks and the message handlers may change the modal stack, so the top modal is
// looked up only after both. Deferred destruction comes last, once the tasks and handlers of this
// pass that may still use a window have returned.
bool TWindowManager::Update(float /*elapsedSeconds*/)
{
    TPlatform* platform = TPlatform::GetInstance();
    if (platform == nullptr) {
        return false;
    }
    platform->GetTaskList()->Run(0);
    ProcessMessages();
    if (TModalWindow* top = GetTopModal()) {
        top->RunTasks(0);
    }
    ProcessDeferredDestroys();
    return true;
}

// Looks only at the two task lists that Update runs, so a task of a modal below the top does not
// count.
unsigned TWindowManager::GetMillisecondsUntilNextTask() const
{
    unsigned nearest = 0;
    TPlatform* platform = TPlatform::GetInstance();
    if (platform != nullptr) {
        nearest = platform->GetTaskList()->GetMillisecondsUntilNextDue();
    }
    if (const TModalWindow* top = GetTopModal()) {
        nearest = SoonerDelay(nearest, top->GetMillisecondsUntilNextTask());
    }
    return nearest;
}

bool TWindowManager::RunDrawTasks()
{
    m_modalChanged = false;
    if (GetTopModal() == nullptr) {
        return false;
    }
    TPlatform* platform = TPlatform::GetInstance();
    if (platform != nullptr && platform->IsDeviceReady()) {
        platform->GetTaskList()->Run(1);
        if (TModalWindow* top = GetTopModal()) {
            top->RunTasks(1);
        }
        // A draw task may have set the flag. No layer has been drawn yet in this pass, so it is
        // cleared again; left set, it would make DrawModalLayers return without drawing.
        m_modalChanged = false;
    }
    return true;
}

void TWindowManager::Draw()
{
    if (!RunDrawTasks()) {
        return;
    }
    TRenderer& renderer = *TRenderer::GetInstance();
    if (!renderer.BeginDraw()) {
        return;
    }
    renderer.ClearDepth(1.0f);
    // Reset before the drawing, so a SetDirty call made by a window while it draws survives for
    // the next frame. When BeginDraw fails, the flag keeps its value.
    m_changed = false;
    DrawModalLayers(0);
    int left = m_overlays.Size();
    for (auto it = m_overlays.Begin(); left > 0; ++it, --left) {
        (*it)->DrawTree();
    }
    renderer.EndDraw(true);
}

// Needs both the covering flag and a rectangle that contains the screen's. Null, also returned
// without a screen, means that no layer can be left out.
TModalWindow* TWindowManager::FindFirstCoveringLayer() const
{
    if (m_screen == nullptr) {
        return nullptr;
    }
    const TRect screenRect = m_screen->GetScreenRect();
    int left = m_modalStack.Size();
    for (auto it = m_modalStack.Begin(); left > 0; ++it, --left) {
        TModalWindow* modal = *it;
        if (modal->HasFlags(TWindow::kFlagCovers) && modal->GetScreenRect().Contains(screenRect)) {
            return modal;
        }
    }
    return nullptr;
}

void TWindowManager::DrawModalLayers(int mode)
{
    TPlatform* platform = TPlatform::GetInstance();
    if (m_modalChanged || platform == nullptr || platform->GetPlatformData() == nullptr
        || m_modalStack.IsEmpty() || !IsRenderDeviceReady()) {
        return;
    }
    if (mode == 2 || m_topModalOnly) {
        GetTopModal()->DrawTree();
        return;
    }
    // The stack from the top down to the topmost layer that covers the whole screen.
    std::vector<TModalWindow*> layers;
    const TModalWindow* covering = FindFirstCoveringLayer();
    int left = m_modalStack.Size();
    for (auto it = m_modalStack.Begin(); left > 0; ++it, --left) {
        layers.push_back(*it);
        if (*it == covering) {
            break;
        }
    }
    // Layers are stored top first, so counting down draws from the back. With A on top, B covering
    // the screen and C below, the list holds A and B: B is drawn, then A, and C is left out. Mode
    // 1 skips index 0, here A.
    for (std::size_t i = layers.size(); i-- > 0;) {
        if (!IsRenderDeviceReady()) {
            return;
        }
        if (mode != 0 && i == 0) {
            continue;
        }
        layers[i]->DrawTree();
        // Once the stack has changed during drawing, the collected layers are out of date, so the
        // pass stops.
        if (m_modalChanged) {
            return;
        }
    }
}

} // namespace Velt
