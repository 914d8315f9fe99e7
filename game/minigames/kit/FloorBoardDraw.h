#pragma once

#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/effects/PawBackground.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/MouseObject.h"

#include <memory>
#include <vector>

// The first pass of a floor-board minigame's draw (whack-a-mouse, kitten memory, cat
// counting): in one 2D block the paw backdrop, the board picture and each square's object
// (the member named by object), then the game's actors through its draw list, which draws
// them in 3D over the board. Main thread, inside the game's Draw.
template <class Square>
void DrawFloorBoardPass(PawBackground& backdrop, Velt::TSprite& board, const std::vector<Square>& squares,
    std::shared_ptr<MouseObject> Square::*object, Draw3DManager& actors, const Velt::TDrawSpec& spec)
{
    {
        Scoped2dBlock block(Velt::TRenderer::GetInstance());
        backdrop.Draw(spec);
        board.Draw(spec, -1);
        for (const Square& square : squares) {
            (square.*object)->Draw(spec);
        }
    }
    actors.DrawEntries();
}
