#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TString.h"

#include <utility>
#include <vector>

// A developer overlay listing named numeric values over a game window. It is created
// hidden; the backquote key hides it, nothing shows it, and nothing draws it: the windows
// that own one keep it for their developer builds. At most one lives at a time, reachable
// through GetInstance. Main thread.
class DebugPanel {
public:
    static constexpr unsigned int kToggleKey = 96; // '`'

    // How the value list's label is written: white text with a black outline of width 1,
    // size 16, in a box 750 wide.
    struct LabelStyle {
        Velt::TColor textColor = Velt::TColor(1, 1, 1, 1);
        int outlineWidth = 1;
        Velt::TColor outlineColor = Velt::TColor(0, 0, 0, 1);
        bool hexOutlineColor = false;
        int size = 16;
        int boxWidth = 750;
    };

    DebugPanel();
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    // Null while none lives.
    static DebugPanel* GetInstance();

    // Appends the pair, also when the name is listed already.
    void AddValue(const Velt::TString& name, float value);
    // The backquote key hides the panel; never consumes the key.
    bool OnKey(unsigned int key);

    bool IsVisible() const { return m_visible; }
    const std::vector<std::pair<Velt::TString, float>>& GetValues() const { return m_values; }
    const LabelStyle& GetLabelStyle() const { return m_label; }

private:
    std::vector<std::pair<Velt::TString, float>> m_values;
    LabelStyle m_label;
    int m_left = 10;
    int m_top = 10;
    int m_indent = 0;
    int m_lineHeight = 25;
    float m_scroll = 0.0f;
    bool m_visible = false;
    Velt::TString m_title;
    Velt::TString m_text;
};
