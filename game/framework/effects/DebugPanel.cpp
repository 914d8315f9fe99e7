/*
 * Keeps a global pointer to the most recently constructed panel and collects its values.
 */
#include "game/framework/effects/DebugPanel.h"

namespace {

DebugPanel* g_debugPanel = nullptr;

} // namespace

DebugPanel::DebugPanel()
{
    g_debugPanel = this;
}

DebugPanel::~DebugPanel()
{
    // A panel that is no longer the registered one leaves the pointer alone.
    if (g_debugPanel == this) {
        g_debugPanel = nullptr;
    }
}

DebugPanel* DebugPanel::GetInstance()
{
    return g_debugPanel;
}

void DebugPanel::AddValue(const Velt::TString& name, float value)
{
    m_values.emplace_back(name, value);
}

bool DebugPanel::OnKey(unsigned int key)
{
    if (key == kToggleKey) {
        m_visible = false;
    }
    return false;
}
