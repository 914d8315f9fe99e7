/*
 * Builds a unit sphere and a two-pass effect once, then draws them with a given turn in a 3D
 * block. The toon pass takes its shades from a painted ramp texture and the ink pass follows it. A
 * task in the device-reset list calls PaintTextures again, so the object must stay at its address
 * while that task is listed.
 */
#include "demo/DemoToonSphere.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TMat4.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TTask.h"
#include "core/foundation/TTaskList.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/effects/TInkingEffect.h"
#include "core/graphics/effects/TLight.h"
#include "core/graphics/effects/TMaterial.h"
#include "core/graphics/effects/TToonShadingEffect.h"
#include "demo/DemoToon.h"

#include <cmath>

using namespace Velt;

namespace {

constexpr int kRings = 16;
constexpr int kSegments = 24;
constexpr uint32_t kRampSize = 64;

// The ramp is read along its diagonal, so its bands only need to change across x.
uint32_t RampTexel(uint32_t x)
{
    // Runs from 0 at the first column to 1 at the last. Columns 0 to 18 come out dark, 19 to 44 in
    // the middle grey and 45 to 63 white.
    const float lit = float(x) / float(kRampSize - 1);
    const uint32_t level = lit < 0.3f ? 0x66 : (lit < 0.7f ? 0xBF : 0xFF);
    return 0xFF000000u | level << 16 | level << 8 | level;
}

} // namespace

TDemoToonSphere::TDemoToonSphere(float screenWidth, float screenHeight) : m_aspect(screenWidth / screenHeight)
{
    BuildMesh();
    BuildEffects();
}

TDemoToonSphere::~TDemoToonSphere()
{
    // The task refers to this object, so it must leave the list before the object goes. It is
    // deleted here only when Remove reports that it was still listed; otherwise the pointer is
    // left alone.
    if (TPlatform::GetInstance()->GetDeviceResetTaskList()->Remove(m_repaint)) {
        delete m_repaint;
    }
}

void TDemoToonSphere::PaintTextures()
{
    if (m_ramp != nullptr) {
        FillTexture(*m_ramp, &RampTexel);
    }
    if (m_white != nullptr) {
        FillTexture(*m_white, &WhiteTexel);
    }
}

void TDemoToonSphere::BuildMesh()
{
    // Both loops include their end value, giving 17 by 25 = 425 vertices. The last column repeats
    // the first one's positions with u at 1 instead of 0, so the texture does not run backwards
    // across the seam.
    for (int ring = 0; ring <= kRings; ++ring) {
        const float polar = kPi * float(ring) / kRings;
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float around = 2.0f * kPi * float(segment) / kSegments;
            TMeshVertex vertex;
            vertex.normal = TVec3(
                std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
            // On a unit sphere around the origin, position and normal are the same vector.
            vertex.position = vertex.normal;
            vertex.u = float(segment) / kSegments;
            vertex.v = float(ring) / kRings;
            m_vertices.push_back(vertex);
        }
    }
    // Clockwise seen from outside: the front faces of a left-handed view.
    const int row = kSegments + 1;
    for (int ring = 0; ring < kRings; ++ring) {
        for (int segment = 0; segment < kSegments; ++segment) {
            // Corners a and b lie on one ring, c and d below them on the next. The first cell
            // gives 0, 1, 25 and 1, 26, 25; the highest index is 424, well within 16 bits.
            const uint16_t a = uint16_t(ring * row + segment);
            const uint16_t b = uint16_t(a + 1);
            const uint16_t c = uint16_t(a + row);
            const uint16_t d = uint16_t(c + 1);
            m_indices.insert(m_indices.end(), {a, b, c, b, d, c});
        }
    }
}

void TDemoToonSphere::BuildEffects()
{
    m_ramp = TTexture::CreateBlank(int(kRampSize), int(kRampSize), false, 0);
    m_white = TTexture::CreateBlank(4, 4, false, 0);
    PaintTextures();
    m_repaint = new TRepaintAfterReset<TDemoToonSphere>(*this);
    TPlatform::GetInstance()->GetDeviceResetTaskList()->Add(m_repaint);

    auto toon = std::static_pointer_cast<TToonShadingEffect>(TToonShadingEffect::Create());
    toon->SetTexture(m_white);
    toon->SetRampTexture(m_ramp);
    TMaterial material;
    material.diffuse = TColor(1.0f, 0.6f, 0.2f, 1.0f);
    toon->SetMaterial(material);
    TLight light;
    light.direction = TVec3(0.5f, -0.6f, 0.6f);
    light.direction.Normalize();
    toon->SetLight(0, light);

    auto ink = std::static_pointer_cast<TInkingEffect>(TInkingEffect::Create());
    ink->SetInkColour(TColor(0.0f, 0.0f, 0.0f, 1.0f));
    ink->SetLineWidth(3.0f);
    // Chained behind the toon pass, so setting the one effect in Draw brings the outline along.
    toon->SetNextPass(ink);
    m_effect = toon;
}

void TDemoToonSphere::Draw(TRenderer& renderer, float turn)
{
    // When the block does not open, nothing is drawn and End3d is not called.
    if (!renderer.Begin3d()) {
        return;
    }
    // Depth left by earlier drawing could otherwise hide parts of the sphere.
    renderer.ClearDepth(1.0f);
    TMat4 projection;
    projection.SetPerspective(1.0f, 20.0f, 0.8f, m_aspect);
    TMat4 view;
    // The eye is 6 units from the centre, so the sphere's surface lies between 5 and 7 units away.
    view.SetLookAt(TVec3(0.0f, 0.0f, -6.0f), TVec3(0.0f, 0.0f, 0.0f), TVec3(0.0f, 1.0f, 0.0f));
    TMat4 world;
    world.Rotate(turn, 0.3f, 0.0f);
    renderer.SetProjection(projection);
    renderer.SetViewTransform(view);
    renderer.SetWorldTransform(world);
    renderer.SetEffect(m_effect);
    renderer.DrawIndexedVertices(kTriangleList,
        TVertexArray::FromMeshVertices(m_vertices.data(), uint32_t(m_vertices.size())), m_indices.data(),
        uint32_t(m_indices.size()));
    renderer.End3d();
}
