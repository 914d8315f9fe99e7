/*
 * Draws the console in two steps inside one 2D pass: a black quad at half opacity, then the output
 * text over it. The text graphic is created with the window, and the console fills it through
 * GetOutput.
 */
#include "core/ui/TLuaConsoleWindow.h"

#include "core/foundation/TMat3.h"
#include "core/foundation/TVec2.h"
#include "core/graphics/SpriteQuad.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TVertexArray.h"
#include "core/ui/text/TTextGraphic.h"

namespace Velt {

namespace {

const int kOutputSize = 18;
const float kPanelOpacity = 0.5f;

} // namespace

TLuaConsoleWindow::TLuaConsoleWindow(int width, int height)
    : m_output(TTextGraphic::Create(
        "Lua Console", width, height, 0, TString(), kOutputSize, TColor(1.0f, 1.0f, 1.0f, 1.0f))),
      m_width(width),
      m_height(height)
{}

TLuaConsoleWindow::~TLuaConsoleWindow()
{
    m_output.reset();
}

void TLuaConsoleWindow::Draw()
{
    TRenderer& renderer = *TRenderer::GetInstance();
    const bool began = renderer.Begin2d();
    const float width = float(static_cast<unsigned>(m_width));
    const float height = float(static_cast<unsigned>(m_height));
    // The corners run around the rectangle in order, as the triangle fan needs; swapping two
    // neighbours would fold the quad over itself.
    TVec2 corners[4] = {TVec2(0.0f, 0.0f), TVec2(width, 0.0f), TVec2(width, height), TVec2(0.0f, height)};
    const float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    TSpriteVertex panel[4];
    BuildTransformedSpriteQuad(
        TVec2(0.0f, 0.0f), panel, corners, uv, TMat3(), kPanelOpacity, TColor(0.0f, 0.0f, 0.0f, 1.0f));
    renderer.DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(panel, 4));
    // Drawn after the panel, or the half-transparent black would dim the text.
    m_output->Draw(TVec2(0.0f, 0.0f), m_height, 1.0f, 1.0f, nullptr);
    if (began) {
        renderer.End2d();
    }
}

} // namespace Velt
