/*
 * Draws a freely shaped textured quad; corners and texture coordinates pair up by index, so both
 * arrays must keep the same corner order.
 */
#include "game/screens/startmenu/StarQuad.h"

#include "game/framework/app/GameDraw.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(StarQuad);

namespace {

constexpr int kClampAddressing = 0;

} // namespace

StarQuad::StarQuad()
    : m_uvs{TVec2(0.0f, 0.0f), TVec2(0.0f, 1.0f), TVec2(1.0f, 1.0f), TVec2(1.0f, 0.0f)}
{}

void StarQuad::Draw() const
{
    if (m_texture == nullptr || !IsRendererDrawing()) {
        return;
    }
    DrawTexturedQuad(m_corners.data(), m_uvs.data(), m_color, m_texture, kClampAddressing);
}
