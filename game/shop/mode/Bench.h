#pragma once

#include "game/framework/world/GSActor.h"

#include <memory>

namespace Velt {
class TDrawSpec;
class TTexture;
} // namespace Velt

// The waiting bench of the shop floor: a fixed actor that the game mode places, registers
// as "bench", updates and draws. A click on it sends the selected employee to the waiting
// line; the game mode's pointer handlers decide that. The bench itself only tells the player
// so: it shows its hover outline while the running game mode has an employee selected, and
// never otherwise, even while hovered. Messages to it are ignored, and it belongs to no
// level-file section.
//
// Always held by a shared pointer. Main thread only.
class Bench : public GSActor {
public:
    VG_DECLARE_CLASS(Bench);

    Bench();
    ~Bench() override;

    // The sprite shows the texture, and the hover outline is built again for it (when a
    // texture-trick manager exists; otherwise on a later Update).
    void SetTexture(const std::shared_ptr<Velt::TTexture>& texture);
    // Nothing while inactive or outside a draw block; otherwise the outline first when an
    // employee is selected and the bench is hovered or has an outline colour, then the sprite.
    void Draw(const Velt::TDrawSpec& spec) override;

private:
    static bool IsEmployeeSelected();
};
