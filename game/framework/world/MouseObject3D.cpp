/*
 * Places a model on screen and on the floor grid, runs its queue of timed animations and draws it.
 * The placement setters store their values and mark the world matrix stale; GetWorld rebuilds it
 * when Draw asks. The front of m_animationQueue is the animation that plays: QueueAnimation starts
 * the first one, Update runs its clock, and AdvanceAnimation drops it and starts the next, so
 * between calls m_playing is true exactly while the queue holds something. Each start puts the
 * clip on m_currentInstance, the one instance Draw shows.
 */
#include "game/framework/world/MouseObject3D.h"

#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/effects/RenderModes.h"
#include "core/graphics/effects/T3dEffect.h"
#include "core/model/TModelInstance.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/MouseObjectNames.h"

#include <algorithm>
#include <cmath>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(MouseObject3D);

namespace {

const char* const kDefaultSkin = "cats/textures/bwcat.png";
const float kAnimationFramesPerSecond = 30.0f;

// Only the emissive colour of the old material survives; its alpha and all other values are fixed.
// Running it again on its own result changes nothing, so it can be applied at every draw.
TMaterial MeshMaterial(const TMaterial& old)
{
    TMaterial material;
    material.diffuse = TColor(1.0f, 1.0f, 1.0f, 1.0f);
    material.ambient = TColor(0.2f, 0.2f, 0.2f, 1.0f);
    material.specular = TColor(0.2f, 0.2f, 0.2f, 1.0f);
    material.emissive = TColor(old.emissive.r, old.emissive.g, old.emissive.b, 0.75f);
    material.power = 0.01f;
    return material;
}

void SetTextureIfChanged(TBasicEffect& effect, const std::shared_ptr<TTexture>& texture)
{
    if (effect.GetTexture() != texture) {
        effect.SetTexture(texture);
    }
}

} // namespace

MouseObject3D::MouseObject3D() : skin(TTexture::Get(kDefaultSkin)), m_rotation(float(kPi), 0.0f, 0.0f)
{}

void MouseObject3D::OnTileChanged()
{}

bool MouseObject3D::IsActive() const
{
    return m_active;
}

bool MouseObject3D::IsMouseEnabled()
{
    return IsActive();
}

bool MouseObject3D::CapturesMouse()
{
    return false;
}

void MouseObject3D::OnMouseEnter(bool /*buttonDown*/)
{}

void MouseObject3D::OnMouseMove(const TPoint& /*point*/)
{}

void MouseObject3D::OnMouseLeave()
{}

void MouseObject3D::OnMouseDown(const TPoint& /*point*/)
{}

void MouseObject3D::OnMouseUp()
{}

void MouseObject3D::HandleMessage(TString /*message*/)
{}

void MouseObject3D::DrawOverlay()
{}

bool MouseObject3D::HitTest(
    const TPoint& point, const TDrawSpec& /*spec*/, int /*alphaThreshold*/, int /*layer*/)
{
    // Positions beyond int's range hit nothing.
    if (!(std::fabs(m_drawPosition.x) < 1.0e9f && std::fabs(m_drawPosition.y) < 1.0e9f)) {
        return false;
    }
    // With the default area (-27, -70, 27, 30) and a draw position of (100.7, 200.2), the corner
    // is taken from (100, 200), and x from 73 to 126 and y from 130 to 229 hit.
    const int x = static_cast<int>(m_drawPosition.x);
    const int y = static_cast<int>(m_drawPosition.y);
    return x + m_hitArea.left <= point.x && point.x < x + m_hitArea.right && y + m_hitArea.top <= point.y
        && point.y < y + m_hitArea.bottom;
}

void MouseObject3D::SetDefinition(WordList& words)
{
    TString word;
    bool more = TakeWord(words, word);
    while (more && word != "end") {
        if (word == "Hit_Area") {
            // The numbers are taken into locals one by one because C++ does not fix the order in
            // which call arguments are evaluated. Only the last may be read inside the call, when
            // the other three are already known.
            const int left = TakeInt(words);
            const int top = TakeInt(words);
            const int right = TakeInt(words);
            SetHitArea(left, top, right, TakeInt(words));
        } else if (word == "Handle") {
            TakeWord(words, m_name);
        }
        more = TakeWord(words, word);
    }
}

void MouseObject3D::SetScale(const TVec3& scale)
{
    m_scale = scale;
    m_transformDirty = true;
}

void MouseObject3D::SetRotation(const TVec3& rotation)
{
    m_rotation = rotation;
    m_transformDirty = true;
}

void MouseObject3D::SetRotationX(float radians)
{
    m_rotation.x = radians;
    m_transformDirty = true;
}

void MouseObject3D::SetRotationY(float radians)
{
    m_rotation.y = radians;
    m_transformDirty = true;
}

void MouseObject3D::SetPosition(const TVec3& position)
{
    // Adding the anchor's movement keeps the offset: anchor x 10 with draw x 15, moved to anchor x
    // 100, gives draw x 105. m_position must be overwritten only after the three differences are
    // taken.
    m_drawPosition.x += position.x - m_position.x;
    m_drawPosition.y += position.y - m_position.y;
    m_drawPosition.z += position.z - m_position.z;
    m_position = position;
    m_transformDirty = true;
}

void MouseObject3D::SetOffset(const TVec3& offset)
{
    m_drawPosition = TVec3(m_position.x + offset.x, m_position.y + offset.y, m_position.z + offset.z);
    m_transformDirty = true;
}

void MouseObject3D::SetOffset2D(float dx, float dy)
{
    m_drawPosition.x = m_position.x + dx;
    m_drawPosition.y = m_position.y + dy;
    m_transformDirty = true;
}

const TMat4& MouseObject3D::GetWorld()
{
    if (m_transformDirty) {
        TMat4 world;
        world.Scale(m_scale.x, m_scale.y, m_scale.z);
        world.Rotate(m_rotation.y, m_rotation.x, m_rotation.z);
        // The translation row is set after scaling and rotating, so the draw position is in plain
        // screen units and is not scaled with the model.
        world.m[3] = TVec4(m_drawPosition.x, m_drawPosition.y, m_drawPosition.z, 1.0f);
        m_world = world;
        m_transformDirty = false;
    }
    return m_world;
}

void MouseObject3D::Refresh()
{
    if (m_depthDirty) {
        m_depthDirty = false;
        m_depth = m_drawPosition.y;
    }
}

float MouseObject3D::GetDepth()
{
    Refresh();
    return m_depth;
}

void MouseObject3D::SetFloorTile(const std::weak_ptr<FloorGrid>& floor, int x, int y)
{
    // MoveTo answers whether the tile changed, and only then does the subclass hook run.
    if (m_footprint.MoveTo(*this, floor, x, y)) {
        OnTileChanged();
    }
}

void MouseObject3D::SetFloor(const std::weak_ptr<FloorGrid>& floor)
{
    m_footprint.MoveToFloor(*this, floor);
}

void MouseObject3D::ClaimTiles()
{
    // Clamping comes first so that the cells visited and the centre taken below belong to the
    // corrected tile.
    ClampToFloor();
    const std::shared_ptr<FloorGrid> grid = m_footprint.floor.lock();
    if (grid == nullptr) {
        return;
    }
    // The weak pointer is empty while no shared pointer owns the object, for example in a
    // constructor. The cells are then still visited for their sums, but nothing is registered in
    // them.
    const std::weak_ptr<MouseObject3D> self = WeakSelf();
    const TileFootprint::CellSums sums = m_footprint.VisitCells(*grid, [&self](FloorTile& tile) {
        if (!self.expired()) {
            tile.AddObject3D(self);
        }
    });
    const TVec2 centre = grid->GetAreaCenter(m_footprint.x, m_footprint.y, m_footprint.w, m_footprint.h);
    // On a floor the anchor works as a shift from the footprint's centre: anchor (0, -10) and
    // centre (320, 240) stand the model at (320, 230). This replaces an offset set earlier.
    m_drawPosition.x = m_position.x + centre.x;
    m_drawPosition.y = m_position.y + centre.y;
    m_transformDirty = true;
    // The depth is the mean y of the counted cells, so two cells at y 100 and 140 give 120.
    // Clearing the flag keeps Refresh from replacing it with the draw position's y. With no cell
    // counted the division is skipped and the old depth stays.
    if (sums.count > 0) {
        m_depth = sums.positionSum.y / float(sums.count);
        m_depthDirty = false;
    }
}

void MouseObject3D::ReleaseTiles()
{
    if (const std::shared_ptr<FloorGrid> grid = m_footprint.floor.lock()) {
        grid->RemoveObject3D(WeakSelf());
    }
}

void MouseObject3D::AddAnimation(
    const TString& name, std::shared_ptr<T3dAnimationInstance> animation, std::shared_ptr<TModelInstance> model)
{
    if (m_animations.count(name) != 0) {
        return;
    }
    m_animations[name] = std::move(animation);
    m_animationModels[name] = std::move(model);
}

std::shared_ptr<TModelInstance> MouseObject3D::InstanceForAnimation(const TString& name)
{
    // The map's operator[] would insert a null instance for an unknown name, so callers make sure
    // that the name is in m_animations first.
    return m_sharedAnimationModel != nullptr ? m_sharedAnimationModel : m_animationModels[name];
}

bool MouseObject3D::StartAnimation(const TString& name)
{
    const auto animation = m_animations.find(name);
    if (animation == m_animations.end()) {
        return false;
    }
    m_playing = true;
    m_currentInstance = InstanceForAnimation(name);
    // An animation added without a model still plays: its clock runs and its duration ends it, but
    // Draw shows nothing meanwhile. Clips already on the instance are not removed here;
    // AdvanceAnimation does that before it starts the next one.
    if (m_currentInstance != nullptr) {
        m_currentInstance->GetAnimations().PushBack(animation->second);
    }
    m_animationTime = 0.0f;
    m_animationFrame = 0;
    return true;
}

void MouseObject3D::QueueAnimation(const TString& name, float duration)
{
    if (m_animations.count(name) == 0) {
        return;
    }
    m_animationQueue.push_back(QueuedAnimation{duration, name});
    if (!m_playing) {
        StartAnimation(name);
    }
}

void MouseObject3D::PlayAnimationsOn(std::shared_ptr<TModelInstance> instance)
{
    // Must run while m_currentInstance is still the old instance, or the clip would stay on that
    // one as well.
    ClearCurrentAnimations();
    m_sharedAnimationModel = std::move(instance);
    m_currentInstance = m_sharedAnimationModel;
    if (!m_playing || m_animationQueue.empty()) {
        return;
    }
    // The clip itself moves, so the animation goes on from where it was.
    const TString& name = m_animationQueue.front().name;
    m_currentInstance = InstanceForAnimation(name);
    if (m_currentInstance != nullptr) {
        m_currentInstance->GetAnimations().PushBack(m_animations[name]);
    }
}

void MouseObject3D::ClearCurrentAnimations()
{
    if (m_currentInstance != nullptr) {
        m_currentInstance->GetAnimations().Clear();
    }
}

void MouseObject3D::AdvanceAnimation()
{
    // A loop rather than the recursion of "advance again": a long run of names that were
    // never added must not deepen the stack.
    if (!m_animationQueue.empty()) {
        // The finished entry goes first, and its clip is taken off before StartAnimation changes
        // m_currentInstance. Otherwise an instance shared by both animations would carry two
        // clips.
        m_animationQueue.pop_front();
        ClearCurrentAnimations();
    }
    while (!m_animationQueue.empty()) {
        if (StartAnimation(m_animationQueue.front().name)) {
            return;
        }
        m_animationQueue.pop_front();
    }
    m_currentInstance.reset();
    m_playing = false;
}

void MouseObject3D::ClearAnimationQueue()
{
    // The first pass already takes off the clips and drops the instance; later passes only empty
    // the queue. When the queue is empty from the start, the loop does not run and an instance set
    // through SetModelInstance stays.
    while (!m_animationQueue.empty()) {
        m_animationQueue.pop_front();
        ClearCurrentAnimations();
        m_currentInstance.reset();
    }
    m_playing = false;
}

TString MouseObject3D::GetCurrentAnimation() const
{
    return m_playing && !m_animationQueue.empty() ? m_animationQueue.front().name : TString();
}

void MouseObject3D::Update(float dt)
{
    if (!m_playing || m_animationQueue.empty()) {
        return;
    }
    m_animationTime += dt;
    const float duration = m_animationQueue.front().duration;
    // Time left over is not carried on: at 0.9 of a 1.0 second animation, a step of 0.3 ends it
    // and the next one starts at 0, not at 0.2.
    if (duration != kUntilReplaced && duration <= m_animationTime) {
        AdvanceAnimation();
        return;
    }
    const float frame = std::trunc(m_animationTime * kAnimationFramesPerSecond);
    // Half a second gives frame 15. The frame only moves forward until the next start resets it,
    // and the upper bound keeps the conversion to int in range.
    if (frame > float(m_animationFrame) && frame < 2.0e9f) {
        m_animationFrame = int(frame);
    }
}

// Draw must have checked that the renderer's effect is a T3dEffect and that there is a current
// instance; the cast and the mesh loop rely on both.
void MouseObject3D::ApplySkinAndLights()
{
    TRenderer* renderer = TRenderer::GetInstance();
    const std::shared_ptr<TEffect> current = renderer != nullptr ? renderer->GetEffect() : nullptr;
    const auto scene = std::static_pointer_cast<T3dEffect>(current);
    SetTextureIfChanged(*scene, skin);
    scene->SetAddressU(kAddressClamp);
    scene->SetAddressV(kAddressClamp);
    TModel::TMeshDataList& parts = m_currentInstance->GetMeshData();
    for (auto part = parts.Begin(); part != parts.End(); ++part) {
        const std::shared_ptr<TEffect>& effect = (*part).effect;
        if (effect == nullptr || !effect->IsKindOf(&T3dEffect::ClassId)) {
            continue;
        }
        T3dEffect& mesh = static_cast<T3dEffect&>(*effect);
        for (int i = 0; i < 3; ++i) {
            mesh.SetLight(i, scene->GetLight(i));
        }
        // Lights 0 to 2 come from the renderer's effect. The fourth is copied from the mesh
        // itself, so switching it off leaves its other settings as they were.
        TLight off = mesh.GetLight(3);
        off.enabled = 0;
        mesh.SetLight(3, off);
        SetTextureIfChanged(mesh, skin);
        mesh.SetCullMode(kCullClockwise);
        mesh.SetMaterial(MeshMaterial(mesh.GetMaterial()));
    }
}

void MouseObject3D::Draw()
{
    if (!m_active || m_currentInstance == nullptr) {
        return;
    }
    const TMat4& world = GetWorld();
    TRenderer* renderer = TRenderer::GetInstance();
    const std::shared_ptr<TEffect> current = renderer != nullptr ? renderer->GetEffect() : nullptr;
    if (current == nullptr || !current->IsKindOf(&T3dEffect::ClassId)) {
        return;
    }
    ApplySkinAndLights();
    // The instance can be swapped while the matrix stays the same, so the transform is copied at
    // every draw and not only after a rebuild.
    m_currentInstance->GetTransform() = world;
    m_currentInstance->Draw();
}

void MouseObject3D::UpdateNameFromRegistry(const MouseObjectNames* registry)
{
    if (registry == nullptr) {
        return;
    }
    const TString name = registry->FindName3D(this);
    if (!name.IsEmpty()) {
        m_name = name;
    }
}
