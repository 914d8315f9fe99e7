/*
 * Draws the bench with an optional hover outline beneath its sprite; SetTexture rebuilds that
 * outline, since it is derived from the picture.
 */
#include "game/shop/mode/Bench.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/shop/mode/GameMode1.h"

using namespace Velt;

VG_DEFINE_CLASS_KINDS(Bench, GSActor, MouseObject);

Bench::Bench() = default;

Bench::~Bench() = default;

void Bench::SetTexture(const std::shared_ptr<TTexture>& texture)
{
    GetSprite()->SetTexture(texture);
    MarkOutlineDirty();
    UpdateOutline();
}

void Bench::Draw(const TDrawSpec& spec)
{
    if (!IsActive() || !IsRendererDrawing()) {
        return;
    }
    const TDrawSpec scaled = ScaledSpec(spec);
    ApplyTransform();
    // The alpha test keeps an outline that still has some colour on screen after the pointer has
    // left, but losing the selected employee hides it at once.
    if (IsEmployeeSelected() && (IsHovered() || GetOutlineColour().a > 0.0f)) {
        DrawOutline(scaled);
    }
    GetSprite()->Draw(scaled, -1);
}

bool Bench::IsEmployeeSelected()
{
    const GameMode1* mode = GameMode1::GetRunning();
    return mode != nullptr && mode->GetHeldEmployee() != nullptr;
}
