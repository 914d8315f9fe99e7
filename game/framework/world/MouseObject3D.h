#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TMat4.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "game/framework/app/WordList.h"
#include "game/framework/world/TileFootprint.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

namespace Velt {
class T3dAnimationInstance;
class TDrawSpec;
class TModelInstance;
class TTexture;
} // namespace Velt

class FloorGrid;
class MouseObjectNames;

// A skinned 3D model placed in screen space that the player can point at: the pets and
// the 3D figures of menus and story scenes. Its world matrix is scale, then the yaw-pitch-
// roll rotation, then the draw position (screen x, y and depth z: the anchor plus an
// offset). It stands on a floor-grid tile like a tile actor, so walkers see it as an
// occupant (it registers in the tiles' 3D lists). It plays a queue of named animations, each
// bringing its own model instance unless one instance is set to play them all (a costume
// worn over the same skeleton); a duration of -1 plays until something replaces it. It
// draws its current instance with one skin texture on every mesh and the renderer effect's
// lights, and answers the mouse through a fixed rectangle around its screen position. It
// is not a MouseObject: the registry keeps it in a map of its own.
//
// Always held by a shared pointer. The hover flag and the name are written by the registry
// only. Names that were never added are ignored when queued and skipped when they come up.
// Main thread only.
class MouseObject3D : public std::enable_shared_from_this<MouseObject3D> {
public:
    VG_DECLARE_ROOT_CLASS(MouseObject3D);

    static const std::uint32_t kDefaultPriority = 10;
    // Plays until replaced.
    static constexpr float kUntilReplaced = -1.0f;

    // Scale 100, rotated half a turn about x, drawn at depth 500, with the default skin.
    MouseObject3D();
    MouseObject3D(const MouseObject3D&) = delete;
    MouseObject3D& operator=(const MouseObject3D&) = delete;
    virtual ~MouseObject3D() = default;

    // Runs after the object moved to another tile.
    virtual void OnTileChanged();
    // Recomputes the depth (the draw position's y) when it is due.
    virtual void Refresh();
    // Advances the front animation; ends it when its duration has passed.
    virtual void Update(float dt);
    // Inside a 3D block: nothing when inactive, without a model instance or when the
    // renderer's effect is not a 3D effect; otherwise puts the skin and the renderer's
    // lights on every mesh and draws the instance under the world matrix.
    virtual void Draw();
    // 2D additions of subclasses, drawn after the model.
    virtual void DrawOverlay();
    virtual bool IsActive() const;
    // IsActive.
    virtual bool IsMouseEnabled();
    virtual bool CapturesMouse();
    virtual void OnMouseEnter(bool buttonDown);
    virtual void OnMouseMove(const Velt::TPoint& point);
    virtual void OnMouseLeave();
    virtual void OnMouseDown(const Velt::TPoint& point);
    virtual void OnMouseUp();
    // Only the point counts: it hits when it lies in the hit rectangle around the draw
    // position truncated to whole pixels (left and top inside, right and bottom outside).
    virtual bool HitTest(
        const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer);
    virtual void HandleMessage(Velt::TString message);
    // Reads a definition block from its front word to "end": "Hit_Area" left top right
    // bottom, "Handle" name; other words are skipped and a list that ends early ends it.
    virtual void SetDefinition(WordList& words);

    // ---- placement ----
    void SetScale(const Velt::TVec3& scale);
    void SetUniformScale(float scale) { SetScale(Velt::TVec3(scale, scale, scale)); }
    // Euler angles in radians about x, y and z.
    void SetRotation(const Velt::TVec3& rotation);
    void SetRotationX(float radians);
    void SetRotationY(float radians);
    // Moves the anchor and keeps the offset of the draw position.
    void SetPosition(const Velt::TVec3& position);
    // Draw position = anchor + offset.
    void SetOffset(const Velt::TVec3& offset);
    // x and y of the draw position = those of the anchor plus (dx, dy); z kept.
    void SetOffset2D(float dx, float dy);
    Velt::TVec3 GetScale() const { return m_scale; }
    Velt::TVec3 GetRotation() const { return m_rotation; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    float GetAlpha() const { return m_alpha; }
    Velt::TVec3 GetPosition() const { return m_position; }
    Velt::TVec3 GetDrawPosition() const { return m_drawPosition; }
    Velt::TVec2 GetDrawPositionXY() const { return Velt::TVec2(m_drawPosition.x, m_drawPosition.y); }
    // Rebuilds the world matrix when it is due.
    const Velt::TMat4& GetWorld();
    // Refresh, then the depth.
    float GetDepth();

    // ---- floor ----
    // As for tile actors: nothing when unchanged, else release, store, claim, and
    // OnTileChanged (not for SetFloor).
    void SetFloorTile(const std::weak_ptr<FloorGrid>& floor, int x, int y);
    void SetFloor(const std::weak_ptr<FloorGrid>& floor);
    // Clamps, registers in every counted cell's 3D list, stands the draw position's x and y
    // at the footprint's centre plus the anchor, and takes the depth from the cells.
    void ClaimTiles();
    void ReleaseTiles();
    void ClampToFloor() { m_footprint.ClampToFloor(); }
    std::weak_ptr<FloorGrid> GetFloor() const { return m_footprint.floor; }
    Velt::TPoint GetTileXY() const { return Velt::TPoint(m_footprint.x, m_footprint.y); }
    int GetGroup() const { return m_footprint.group; }
    void SetGroup(int group) { m_footprint.group = group; }
    void AddAreaExemption(int dx, int dy) { m_footprint.AddAreaExemption(dx, dy); }
    bool IsAreaExemption(int dx, int dy) const { return m_footprint.IsAreaExemption(dx, dy); }
    void AddApproachOffset(int dx, int dy) { m_footprint.AddApproachOffset(dx, dy); }
    void ClearApproachOffsets() { m_footprint.ClearApproachOffsets(); }
    TileRef GetApproachTile() const { return m_footprint.GetApproachTile(); }

    // ---- animations ----
    // Keeps the first instances given under a name.
    void AddAnimation(const Velt::TString& name, std::shared_ptr<Velt::T3dAnimationInstance> animation,
        std::shared_ptr<Velt::TModelInstance> model);
    void QueueAnimation(const Velt::TString& name, float duration);
    // Empties the queue; the object has no model instance until the next is queued.
    void ClearAnimationQueue();
    // Every animation started after the call plays on this instance, whatever instance it
    // was added with, and the instance is shown at once; the animation playing at the call
    // moves onto it and keeps its time. A clip moves its bones by name, so a model built on the skeleton of the
    // added models plays their clips as they are. Null gives every animation its own
    // instance back (the one playing at the call included).
    void PlayAnimationsOn(std::shared_ptr<Velt::TModelInstance> instance);
    void SetModelInstance(std::shared_ptr<Velt::TModelInstance> instance) { m_currentInstance = std::move(instance); }
    const std::shared_ptr<Velt::TModelInstance>& GetModelInstance() const { return m_currentInstance; }
    bool IsPlaying() const { return m_playing; }
    // The front animation's name; empty when none plays.
    Velt::TString GetCurrentAnimation() const;
    float GetAnimationTime() const { return m_animationTime; }
    int GetAnimationFrame() const { return m_animationFrame; }

    // The texture put on every mesh at the next draw; owners swap it freely.
    std::shared_ptr<Velt::TTexture> skin;

    // ---- mouse ----
    // Pixels relative to the draw position.
    void SetHitArea(int left, int top, int right, int bottom)
    {
        m_hitArea = Velt::TRect(left, top, right, bottom);
    }
    Velt::TRect GetHitArea() const { return m_hitArea; }
    void SetActive(bool active) { m_active = active; }
    std::uint32_t GetPriority() const { return m_priority; }
    void SetPriority(std::uint32_t priority) { m_priority = priority; }
    bool IsHovered() const { return m_hovered; }
    // For the registry.
    void SetHovered(bool hovered) { m_hovered = hovered; }

    Velt::TString GetName() const { return m_name; }
    // The name becomes the first name under which the registry holds this object, unless
    // that is empty.
    void UpdateNameFromRegistry(const MouseObjectNames* registry);

protected:
    // For subclasses whose draw order follows rules of their own: the depth is set and no
    // longer due for recomputation.
    void SetDepth(float depth)
    {
        m_depth = depth;
        m_depthDirty = false;
    }

private:
    struct QueuedAnimation {
        float duration;
        Velt::TString name;
    };

    // Makes the named animation current; false for a name never added.
    bool StartAnimation(const Velt::TString& name);
    // The instance the named animation plays on.
    std::shared_ptr<Velt::TModelInstance> InstanceForAnimation(const Velt::TString& name);
    void AdvanceAnimation();
    void ClearCurrentAnimations();
    void ApplySkinAndLights();
    std::weak_ptr<MouseObject3D> WeakSelf() { return weak_from_this(); }

    Velt::TVec3 m_scale = Velt::TVec3(100.0f, 100.0f, 100.0f);
    Velt::TVec3 m_rotation;
    Velt::TVec3 m_drawPosition = Velt::TVec3(0.0f, 0.0f, 500.0f);
    float m_alpha = 1.0f;
    Velt::TVec3 m_position;
    Velt::TMat4 m_world;
    bool m_transformDirty = true;
    Velt::TRect m_hitArea = Velt::TRect(-27, -70, 27, 30);
    TileFootprint m_footprint;
    std::shared_ptr<Velt::TModelInstance> m_currentInstance;
    Velt::TString m_name;
    float m_depth = 0.0f;
    bool m_depthDirty = true;
    bool m_playing = false;
    std::deque<QueuedAnimation> m_animationQueue;
    std::map<Velt::TString, std::shared_ptr<Velt::T3dAnimationInstance>> m_animations;
    std::map<Velt::TString, std::shared_ptr<Velt::TModelInstance>> m_animationModels;
    // Set: every animation plays on it.
    std::shared_ptr<Velt::TModelInstance> m_sharedAnimationModel;
    float m_animationTime = 0.0f;
    int m_animationFrame = 0;
    bool m_hovered = false;
    bool m_active = true;
    std::uint32_t m_priority = kDefaultPriority;
};
