/*
 * Finds textures by name and sends flat quads and polygons to the renderer as triangle fans.
 * Look-ups try the game-wide asset map first and fall back to the engine's own, so they also work
 * while no map is set. Both draws first put their texture and wrap mode on the shared 2D effect,
 * then build sprite vertices and submit them. These settings stay on the effect afterwards, so
 * each draw sets them all anew.
 */
#include "game/framework/app/GameDraw.h"

#include "core/foundation/TColor32.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/graphics/effects/TBasicEffect.h"

#include <vector>

using namespace Velt;

namespace {

constexpr float kQuadDepth = 1.0f;
constexpr int kPolygonWrapMode = 1;

// Not owned: whoever sets it must clear it before the map is destroyed, or the look-ups below
// would follow a dangling pointer.
TAssetMap* g_gameAssetMap = nullptr;

// The renderer's shared 2D effect with its texture and wrap settings; null without one.
TBasicEffect* Prepare2dEffect(TRenderer& renderer, const std::shared_ptr<TTexture>& texture, int wrapMode)
{
    std::shared_ptr<TEffect> effect = renderer.Get2dEffect();
    // The class test has to come before the static_cast, which would accept another kind of effect
    // unchecked.
    if (effect == nullptr || !effect->IsKindOf(&TBasicEffect::ClassId)) {
        return nullptr;
    }
    auto* basic = static_cast<TBasicEffect*>(effect.get());
    basic->SetTexture(texture);
    basic->SetAddressU(wrapMode);
    basic->SetAddressV(wrapMode);
    return basic;
}

} // namespace

void SetGameAssetMap(TAssetMap* map)
{
    g_gameAssetMap = map;
}

TAssetMap* GetGameAssetMap()
{
    return g_gameAssetMap;
}

std::shared_ptr<TTexture> GetGameTexture(const TString& name)
{
    if (g_gameAssetMap != nullptr) {
        // A name that the map lacks falls through to the engine look-up, so an entry of the map
        // hides an engine texture of the same name.
        if (std::shared_ptr<TTexture> texture = g_gameAssetMap->GetTexture(name)) {
            return texture;
        }
    }
    return TTexture::Get(name);
}

std::shared_ptr<TAnimatedTexture> GetGameAnimatedTexture(const TString& name)
{
    if (g_gameAssetMap != nullptr) {
        if (std::shared_ptr<TAnimatedTexture> texture = g_gameAssetMap->GetAnimatedTexture(name)) {
            return texture;
        }
    }
    return TAnimatedTexture::Get(name, false);
}

void DrawTexturedQuad(const TVec3 corners[4], const TVec2 uvs[4], const TColor& color,
    const std::shared_ptr<TTexture>& texture, int wrapMode)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr || Prepare2dEffect(*renderer, texture, wrapMode) == nullptr) {
        return;
    }
    const TColor32 packed(color);
    TSpriteVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i].x = corners[i].x;
        quad[i].y = corners[i].y;
        // The z of the corners is ignored; only x and y place the quad.
        quad[i].z = kQuadDepth;
        quad[i].color = packed;
        quad[i].u = uvs[i].x;
        quad[i].v = uvs[i].y;
    }
    // The fan makes triangles 0-1-2 and 0-2-3, so the corners must run around the quad; row by row
    // they would give a folded shape.
    renderer->DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(quad, 4));
}

void DrawColoredPolygon(const TVec3* points, int count, const TColor& color)
{
    TRenderer* renderer = TRenderer::GetInstance();
    // The count is tested before it becomes a vector size, where a negative one would turn huge,
    // and before the shared effect is touched.
    if (points == nullptr || count < 3 || renderer == nullptr
        || Prepare2dEffect(*renderer, nullptr, kPolygonWrapMode) == nullptr) {
        return;
    }
    const TColor32 packed(color);
    std::vector<TSpriteVertex> fan(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        fan[std::size_t(i)].x = points[i].x;
        fan[std::size_t(i)].y = points[i].y;
        fan[std::size_t(i)].z = points[i].z;
        fan[std::size_t(i)].color = packed;
    }
    // A fan of n points makes n - 2 triangles, all sharing the first point: five points give
    // three.
    renderer->DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(fan.data(), uint32_t(count)));
}

bool IsRendererDrawing()
{
    TRenderer* renderer = TRenderer::GetInstance();
    return renderer != nullptr && renderer->IsInDrawBlock();
}

TDrawSpec IdentitySpec()
{
    return TDrawSpec(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
}
