#pragma once

namespace Velt {
class TDrawSpec;
} // namespace Velt

// The end-of-day results panel of the game mode, as the game mode's draw sees it: a panel
// that first fades in over the shop and then covers it.
//
// Owned by the game mode. Main thread only.
class ResultsPanel {
public:

    // 1 while the panel still fades in over the shop, else 0.
    float IsFadingIn() const { return 0.0f; }
    void Draw(const Velt::TDrawSpec& /*spec*/) {}
};
