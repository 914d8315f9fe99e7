#pragma once

#include "core/ui/TWindow.h"

#include <vector>

namespace Velt {

// A window whose children are sorted into numbered layers of which one is shown at a time
// (a child may stand in several). Children added join the selected layer, or every layer
// while -1 ("all layers") is selected. Main thread only.
class TLayeredWindow : public TWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TLayeredWindow);

    explicit TLayeredWindow(int layerCount);
    ~TLayeredWindow() override;

    bool AddChild(TWindow* child, bool activate) override;
    bool RemoveChild(TWindow* child) override;

    // Shows the children of the layer (layer 0 for -1) and hides the other children. A
    // layer below -1 or beyond the count is refused with a log line.
    void SelectLayer(int layer);
    int GetSelectedLayer() const { return m_selectedLayer; }
    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }
    bool IsInLayer(const TWindow* child, int layer) const;

private:
    int m_selectedLayer = 0;
    std::vector<TChildList> m_layers;
};

} // namespace Velt
