#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "game/framework/app/WordList.h"
#include "game/framework/world/ActorTRL.h"
#include "game/framework/world/MouseObject.h"

#include <memory>

namespace Velt {
class TTexture;
}

// A clickable sprite that stands in a scene and is drawn in depth order: it keeps a drawing
// depth (the sprite's y unless a subclass places it on a floor grid), a floor placement and
// orientation used to order actors, a draw scale applied to the translation of the window's
// draw spec, and a glow outline (yellow while hovered, else the outline colour when
// that is not transparent) fetched from the texture-trick manager. It reads and writes its
// "actor" block of a level file.
//
// The outline is fetched again on the next Update after a device reset (its embedded
// listener sits in the platform's device-reset list from construction to destruction when a
// platform exists at construction; the actor must be destroyed before the platform). The
// outline shows only while the game's highlight option is on. Main thread only.
class GSActor : public MouseObject, private DeviceResetTask::Owner {
public:
    VG_DECLARE_CLASS(GSActor);

    // The orientations besides 0 (neither), by which DrawsBefore orders actors on the floor.
    static constexpr int kOrientationTall = 1;
    static constexpr int kOrientationWide = 2;

    GSActor();
    ~GSActor() override;

    // Sets the placement-dirty flag.
    void Invalidate() override;
    // With the draw scale applied to spec's translation: the outline (when hovered or
    // coloured), then the sprite.
    void Draw(const Velt::TDrawSpec& spec) override;
    bool HitTest(
        const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer) override;

    // Recomputes the depth from the sprite's y when the placement changed.
    virtual void Refresh();
    virtual void MarkOutlineDirty();
    // Fetches the outline when it is due; dt is not used here.
    virtual void Update(float dt);
    // Commands of the actor's owner; none here.
    virtual void HandleMessage(Velt::TString message);
    // Appends the "actor" block: "actor", "image" <texture name>, "imageOffset" x y,
    // "position" x y (the sprite relative to the anchor), "handle" <name>, "end"; numbers
    // "%f". The image and handle pairs are left out when their word would be empty.
    virtual void Save(WordList& words);
    // Reads a block from its keyword (the front word) to "end": unknown words are skipped, a
    // missing number reads 0, and a list that ends before "end" ends the reading.
    virtual void Load(WordList& words);

    // True when a is drawn before (behind) b: across orientations 1 and 2 by the floor
    // position, else by depth, then the sprite's y, then its x. False for an empty pointer.
    static bool DrawsBefore(const std::shared_ptr<GSActor>& a, const std::shared_ptr<GSActor>& b);

    // The player option that shows actor outlines; on until the game says otherwise.
    static void SetHighlightShown(bool shown);
    static bool IsHighlightShown();

    // Refresh, then the depth.
    float GetDepth();
    int GetOrientation() const { return m_orientation; }
    Velt::TVec2 GetFloorPosition() const { return m_floorPosition; }

    void SetDrawScale(const Velt::TVec2& scale) { m_drawScale = scale; }
    Velt::TVec2 GetDrawScale() const { return m_drawScale; }
    // An alpha of 0 shows no outline while the actor is not hovered.
    void SetOutlineColour(const Velt::TColor& colour) { m_outlineColour = colour; }
    const Velt::TColor& GetOutlineColour() const { return m_outlineColour; }
    void SetOutlineOffset(const Velt::TVec3& offset) { m_outlineOffset = offset; }
    // Lets the registry's hover choice give way to actors drawn in front of this one.
    void SetOrderingFlag(bool on) { m_orderingFlag = on; }
    bool HasOrderingFlag() const { return m_orderingFlag; }
    const std::shared_ptr<Velt::TTexture>& GetOutline() const { return m_outline; }
    bool IsOutlineDirty() const { return m_outlineDirty; }

protected:
    // Fetches the outline of the sprite's texture when it is due and there is a texture and
    // exactly one texture-trick manager; otherwise it stays due.
    void UpdateOutline();
    void DrawOutline(const Velt::TDrawSpec& spec);
    // For an actor whose outline is not that of its own sprite; null shows none.
    void SetOutlineTexture(const std::shared_ptr<Velt::TTexture>& outline) { m_outline = outline; }

    void SetDepth(float depth) { m_depth = depth; }
    void SetOrientation(int orientation) { m_orientation = orientation; }
    void SetFloorPosition(const Velt::TVec2& position) { m_floorPosition = position; }
    bool IsPlacementDirty() const { return m_placementDirty; }
    void SetPlacementDirty(bool dirty) { m_placementDirty = dirty; }

    // spec with its translation's x and y multiplied by the draw scale.
    Velt::TDrawSpec ScaledSpec(const Velt::TDrawSpec& spec) const;

private:
    float m_depth = 0.0f;
    int m_orientation = 0;
    Velt::TVec2 m_floorPosition = Velt::TVec2(-1.0f, -1.0f);
    bool m_placementDirty = true;
    Velt::TVec2 m_drawScale = Velt::TVec2(1.0f, 1.0f);
    std::shared_ptr<Velt::TTexture> m_outline;
    Velt::TVec3 m_outlineOffset = Velt::TVec3(-1.0f, 0.0f, 0.0f);
    std::shared_ptr<Velt::TTexture> m_outlineSource;
    // After a device reset: the outline is fetched again.
    void OnDeviceReset() override { MarkOutlineDirty(); }

    ActorTRL m_resetListener;
    bool m_outlineDirty = true;
    Velt::TColor m_outlineColour = Velt::TColor(0.0f, 0.0f, 0.0f, 0.0f);
    bool m_orderingFlag = false;
};
