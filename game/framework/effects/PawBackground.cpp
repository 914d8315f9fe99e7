/*
 * Draws a tinted, textured quad whose pattern drifts in a direction set by the style. Update moves
 * only the texture coordinates, in the same way for every style, while SetStyle moves the corners,
 * so turning the quad turns the drift with it. The constructor picks tint and style and fills in
 * the four vertices that the later calls adjust.
 */
#include "game/framework/effects/PawBackground.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TPlatform.h"
#include "core/graphics/TTexture.h"
#include "game/framework/widgets/Polygon.h"

using namespace Velt;

namespace {

const int kTints[PawBackground::kStyleCount][3] = {
    {0, 169, 200},
    {191, 99, 9},
    {191, 9, 9},
    {200, 184, 0},
    {142, 0, 201},
    {0, 169, 20},
    {0, 14, 200},
    {255, 4, 193},
};

// The corners of vertices 0 to 3 for each style.
const float kCorners[PawBackground::kStyleCount][4][2] = {
    {{-512, -512}, {512, -512}, {512, 512}, {-512, 512}},
    {{-768, 0}, {0, -768}, {768, 0}, {0, 768}},
    {{-512, 512}, {-512, -512}, {512, -512}, {512, 512}},
    {{0, 768}, {-768, 0}, {0, -768}, {768, 0}},
    {{512, 512}, {-512, 512}, {-512, -512}, {512, -512}},
    {{768, 0}, {0, 768}, {-768, 0}, {0, -768}},
    {{512, -512}, {512, 512}, {-512, 512}, {-512, -512}},
    {{0, -768}, {768, 0}, {0, 768}, {-768, 0}},
};

// Gives 0 to count - 1, or 0 without a platform, which selects the first tint and style. The count
// must be above 0.
int RandomBelow(int count)
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr ? int(platform->Random() % std::uint32_t(count)) : 0;
}

} // namespace

PawBackground::PawBackground() : m_polygon(std::make_shared<Polygon>())
{
    const int* tint = kTints[RandomBelow(kStyleCount)];
    m_texture = TTexture::Get("backgrounds/paws_bg_white.png");
    m_style = RandomBelow(kStyleCount);
    m_polygon->SetVertexCount(4);
    m_polygon->SetPosition(TVec2(400.0f, 300.0f));
    const TVec2 uvs[4] = {TVec2(0, 0), TVec2(1, 0), TVec2(1, 1), TVec2(0, 1)};
    for (int i = 0; i < 4; ++i) {
        m_polygon->SetTexCoord(i, uvs[i]);
        m_polygon->SetVertexColor(i, tint[0] / 255.0f, tint[1] / 255.0f, tint[2] / 255.0f, 1.0f);
    }
    m_polygon->SetTexture(m_texture);
    SetStyle(m_style);
    m_scroll = 0.0f;
}

PawBackground::~PawBackground() = default;

void PawBackground::Update(float seconds)
{
    m_scroll += seconds * kScrollPerSecond;
    // Whole texture heights are dropped to keep the value small: 0.98 plus 0.5 s x 0.05 is 1.005,
    // which becomes 0.005. The loop also handles a long update that passes several heights.
    while (m_scroll > 1.0f) {
        m_scroll -= 1.0f;
    }
    m_polygon->SetTexCoord(0, TVec2(0.0f, m_scroll));
    m_polygon->SetTexCoord(1, TVec2(1.0f, m_scroll));
    m_polygon->SetTexCoord(2, TVec2(1.0f, m_scroll + 1.0f));
    m_polygon->SetTexCoord(3, TVec2(0.0f, m_scroll + 1.0f));
}

void PawBackground::SetAlpha(float alpha)
{
    const TColor tint = m_polygon->GetVertex(0).colour;
    for (int i = 0; i < m_polygon->GetVertexCount(); ++i) {
        m_polygon->SetVertexColor(i, tint.r, tint.g, tint.b, alpha);
    }
}

void PawBackground::SetStyle(int style)
{
    m_style = style;
    if (style < 0 || style >= kStyleCount) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // Unscaled, both shapes cover the 800 x 600 screen: the square reaches 512 where 400 and
        // 300 are needed, and the diamond holds points with |x| + |y| up to 768, where a screen
        // corner has 400 + 300 = 700.
        m_polygon->SetVertexPosition(i, TVec2(kCorners[style][i][0], kCorners[style][i][1]));
    }
}

void PawBackground::Draw(const TDrawSpec& spec)
{
    m_polygon->Draw(spec);
}
