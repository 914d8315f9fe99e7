/*
 * Keeps one list per layer beside the base class's child list, all referring to the same windows,
 * and shows a layer by switching visibility flags. AddChild files a child under the layer selected
 * at that moment, so a caller selects first and adds afterwards.
 */
#include "core/ui/TLayeredWindow.h"

#include "core/foundation/Log.h"
#include "core/ui/TWindowClearFlags.h"
#include "core/ui/TWindowManager.h"

namespace Velt {

namespace {

bool EraseWindow(TWindow::TChildList& list, const TWindow* window)
{
    int left = list.Size();
    for (auto it = list.Begin(); left > 0; ++it, --left) {
        if (*it == window) {
            // Returning at once means the iterator is not advanced after its element is gone.
            list.Erase(it);
            return true;
        }
    }
    return false;
}

} // namespace

VG_DEFINE_UNCREATABLE_CLASS(TLayeredWindow, TWindow);

TLayeredWindow::TLayeredWindow(int layerCount)
    : m_layers(static_cast<std::size_t>(layerCount > 0 ? layerCount : 0))
{}

TLayeredWindow::~TLayeredWindow() = default;

bool TLayeredWindow::AddChild(TWindow* child, bool activate)
{
    // The base class decides first; a refused child must not enter a layer list.
    if (!TWindow::AddChild(child, activate)) {
        return false;
    }
    if (m_selectedLayer == -1) {
        for (TChildList& layer : m_layers) {
            layer.PushFront(child);
        }
    } else {
        m_layers[static_cast<std::size_t>(m_selectedLayer)].PushFront(child);
    }
    return true;
}

bool TLayeredWindow::RemoveChild(TWindow* child)
{
    bool removed = TWindow::RemoveChild(child);
    for (TChildList& layer : m_layers) {
        // EraseWindow stands left of the || so that it runs for every layer; the other way round,
        // the first success would leave stale pointers in the remaining layers.
        removed = EraseWindow(layer, child) || removed;
    }
    return removed;
}

bool TLayeredWindow::IsInLayer(const TWindow* child, int layer) const
{
    if (layer < 0 || layer >= GetLayerCount()) {
        return false;
    }
    const TChildList& list = m_layers[static_cast<std::size_t>(layer)];
    int left = list.Size();
    for (auto it = list.Begin(); left > 0; ++it, --left) {
        if (*it == child) {
            return true;
        }
    }
    return false;
}

void TLayeredWindow::SelectLayer(int layer)
{
    if (layer < -1 || layer >= GetLayerCount()) {
        LogMessage(TString::Format("TLayeredWindow[%p:%s]::SelectLayer: there is no layer %d",
            static_cast<const void*>(this), GetName(), layer));
        return;
    }
    if (layer == m_selectedLayer) {
        return;
    }
    m_selectedLayer = layer;
    // Hiding all children before showing one list gives the right result for a child that stands
    // in both the old and the new layer.
    TWindowClearFlags hide(~std::uint32_t(kFlagVisible), false);
    Walk(hide, false);
    const TChildList& shown = m_layers[static_cast<std::size_t>(layer == -1 ? 0 : layer)];
    int left = shown.Size();
    for (auto it = shown.Begin(); left > 0; ++it, --left) {
        (*it)->SetFlags((*it)->GetFlags() | kFlagVisible);
    }
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
}

} // namespace Velt
