/*
 * Keeps one list of weakly held actors and 3D objects, sorts it, and draws it by alternating 2D
 * and 3D blocks. SortEntries compares neighbours with EntryLess, which uses the actors' own rule
 * for two actors and shared keys otherwise. DrawEntries draws actors in a 2D block and hands each
 * 3D object to DrawObject, which loads camera and lights through ApplyState and leaves a 2D block
 * open for whatever follows. Drawing takes the list as it stands, so SortEntries has to run first
 * for the order to hold.
 */
#include "game/framework/world/Draw3DManager.h"

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/effects/T3dEffect.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject3D.h"

#include <algorithm>
#include <utility>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(Draw3DManager);

namespace {

const TColor kSceneAmbient(0.5f, 0.5f, 0.5f, 0.0f);

TLight ScenePointLight(const TVec3& position, const TVec3& direction)
{
    TLight light;
    light.type = TLight::kPoint;
    light.diffuse = TColor(1.0f, 1.0f, 1.0f, 1.0f);
    light.specular = TColor(0.2f, 0.2f, 0.2f, 0.2f);
    light.ambient = TColor(1.0f, 1.0f, 1.0f, 0.5f);
    light.position = position;
    light.direction = direction;
    light.range = 1500.0f;
    // With the usual constant, linear and quadratic terms, 1, 0, 0 keeps the light at full
    // strength at any distance within its range.
    light.attenuation0 = 1.0f;
    light.attenuation1 = 0.0f;
    light.attenuation2 = 0.0f;
    light.theta = 0.0f;
    light.phi = 0.0f;
    light.enabled = 1;
    return light;
}

// The keys that order entries across kinds: depth, then screen y, then screen x.
struct OrderKeys {
    float depth;
    float y;
    float x;
};

// Refresh runs before the getters, so comparing an actor with a 3D object can update the actor;
// such a sort is not a read-only pass.
OrderKeys KeysOf(GSActor& actor)
{
    actor.Refresh();
    return {actor.GetDepth(), actor.GetSpriteY(), actor.GetSpriteX()};
}

OrderKeys KeysOf(MouseObject3D& object)
{
    object.Refresh();
    const TVec2 at = object.GetDrawPositionXY();
    return {object.GetDepth(), at.y, at.x};
}

// A later key counts only on a tie: at equal depth, y 300 precedes y 400 whatever the x values
// are.
bool KeysLess(const OrderKeys& a, const OrderKeys& b)
{
    if (a.depth != b.depth) {
        return a.depth < b.depth;
    }
    if (a.y != b.y) {
        return a.y < b.y;
    }
    return a.x < b.x;
}

// The order keys of the entry's live object; false when it has gone.
bool LiveKeys(const Draw3DEntry& entry, OrderKeys& keys)
{
    if (entry.kind == Draw3DEntry::kObject3D) {
        const std::shared_ptr<MouseObject3D> object = entry.object3d.lock();
        if (object == nullptr) {
            return false;
        }
        keys = KeysOf(*object);
        return true;
    }
    const std::shared_ptr<GSActor> actor = entry.object2d.lock();
    if (actor == nullptr) {
        return false;
    }
    keys = KeysOf(*actor);
    return true;
}

} // namespace

Draw3DManager::Draw3DManager()
    : m_lights{ScenePointLight(TVec3(500.0f, 450.0f, 500.0f), TVec3(0.0f, 0.0f, 1.0f)),
          ScenePointLight(TVec3(100.0f, 450.0f, 500.0f), TVec3(0.0f, 0.0f, 1.0f)),
          ScenePointLight(TVec3(0.0f, 600.0f, 1450.0f), TVec3(0.0f, 0.0f, -1.0f))}
{}

void Draw3DManager::Add(const Draw3DEntry& entry)
{
    if (std::find(m_entries.begin(), m_entries.end(), entry) == m_entries.end()) {
        m_entries.push_back(entry);
    }
}

void Draw3DManager::Remove(const Draw3DEntry& entry)
{
    // Gone objects lock to null, so passing an entry whose object has expired removes every
    // expired entry of that kind.
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), entry), m_entries.end());
}

bool Draw3DManager::EntryLess(const Draw3DEntry& a, const Draw3DEntry& b)
{
    if (a.kind != Draw3DEntry::kObject3D && b.kind != Draw3DEntry::kObject3D) {
        const std::shared_ptr<GSActor> first = a.object2d.lock();
        const std::shared_ptr<GSActor> second = b.object2d.lock();
        return first != nullptr && second != nullptr && GSActor::DrawsBefore(first, second);
    }
    OrderKeys first;
    OrderKeys second;
    // A missing object on either side gives false in both directions, so the pair counts as equal
    // and is not swapped.
    if (!LiveKeys(a, first) || !LiveKeys(b, second)) {
        return false;
    }
    return KeysLess(first, second);
}

void Draw3DManager::SortEntries(float /*elapsedSeconds*/)
{
    // Insertion sort: each entry moves towards the front only while it compares before its
    // neighbour, so the sort ends within n * n / 2 comparisons and stays inside the list
    // whatever the comparisons answer, and entries that compare equal keep their order.
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        for (std::size_t j = i; j > 0 && EntryLess(m_entries[j], m_entries[j - 1]); --j) {
            std::swap(m_entries[j], m_entries[j - 1]);
        }
    }
}

void Draw3DManager::ApplyState()
{
    const std::shared_ptr<T3dEffect>& effect = m_camera.GetEffect();
    for (int i = 0; i < kSceneLightCount; ++i) {
        // The effect flags itself as changed only when a light differs.
        effect->SetLight(i, m_lights[i]);
    }
    TRenderer& renderer = *TRenderer::GetInstance();
    renderer.SetEffect(effect);
    renderer.SetProjection(m_camera.GetProjection());
    renderer.SetViewTransform(m_camera.GetView());
    for (int i = 0; i < kSceneLightCount; ++i) {
        renderer.SetLight(std::uint32_t(i), &m_lights[i]);
    }
    renderer.SetAmbientLight(kSceneAmbient);
    // Starts each object from an identity world, whatever transform was set before it.
    renderer.SetWorldTransform(TMat4());
}

// On a true result the 2D block is still open, and the caller must end it or go on drawing in it.
bool Draw3DManager::DrawObject(MouseObject3D& object)
{
    TRenderer& renderer = *TRenderer::GetInstance();
    const bool in3d = renderer.Begin3d();
    ApplyState();
    object.Draw();
    if (in3d) {
        renderer.End3d();
    }
    const bool in2d = renderer.Begin2d();
    object.DrawOverlay();
    return in2d;
}

void Draw3DManager::DrawEntries()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    bool in2d = renderer->Begin2d();
    const TDrawSpec placeItself(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    // By index with the size read again each time: an object's draw may change the list.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // A copy, not a reference: a draw that adds entries may reallocate the vector.
        const Draw3DEntry entry = m_entries[i];
        if (entry.kind == Draw3DEntry::kObject3D) {
            const std::shared_ptr<MouseObject3D> object = entry.object3d.lock();
            if (object == nullptr) {
                continue;
            }
            // The open 2D block has to end before DrawObject begins its 3D block.
            if (in2d) {
                renderer->End2d();
            }
            // Takes over the overlay's 2D block, so for actor, object, actor the second actor is
            // drawn in it without another Begin2d.
            in2d = DrawObject(*object);
        } else if (const std::shared_ptr<GSActor> actor = entry.object2d.lock()) {
            actor->Draw(placeItself);
        }
    }
    if (in2d) {
        renderer->End2d();
    }
}

void Draw3DManager::Draw3D(const std::shared_ptr<MouseObject3D>& object)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (object == nullptr || renderer == nullptr) {
        return;
    }
    // No entries follow here, so the overlay's 2D block is ended at once.
    if (DrawObject(*object)) {
        renderer->End2d();
    }
}
