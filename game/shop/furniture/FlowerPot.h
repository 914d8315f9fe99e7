#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/world/GSTileActor.h"

#include <memory>
#include <vector>

namespace Velt {
class TSprite;
} // namespace Velt

// A catnip plant in a pot on the shop floor. After it is made the plant grows for 25 s: the
// stem rises out of the pot (its picture shown from the bottom up, always ending 11 pixels
// above the pot's centre), the bud swells and climbs to the stem's top, and leaf i unfolds
// while the growth's share t runs from (16 + 4i) / 54 to (32 + 4i) / 54. Until then the pot
// ignores the mouse. Then a press plucks a full leaf (the one under the pointer, else the
// lowest-numbered full one), the leaf follows the pointer once the registry reports a drag,
// and the game mode either hands it to a pet (ConsumeLeaf: it shrinks to nothing and
// regrows over 16 s) or the release puts it back full, also after a press without a move.
//
// The pot picture is the actor's own sprite; stem, bud and the leaves on the pot are its
// children and draw with it. A plucked leaf is off the pot and drawn by the game mode
// (DrawDetachedLeaf) in screen coordinates. The game mode registers the pot under its
// definition's "handle" and updates it every tick; it is never written to a level file.
// Elapsed times that are not finite or below 0 are taken as no time. Main thread only.
class FlowerPot : public GSTileActor {
public:
    VG_DECLARE_CLASS(FlowerPot);

    static constexpr float kGrowSeconds = 25.0f;
    static constexpr float kRegrowSeconds = 16.0f;
    static constexpr std::uint32_t kHoverPriority = 11;
    // More leaves than fit on any stem; a larger count in a definition or block is cut to it.
    static constexpr int kMaxLeaves = 64;
    // No leaf is picked.
    static constexpr int kNoLeaf = -1;

    FlowerPot();
    ~FlowerPot() override;

    // Hoverable only once grown, then while active.
    bool IsMouseEnabled() override;
    // Keeps the mouse from a press on once grown.
    bool CapturesMouse() override;
    // The picked leaf follows the point once the drag has begun.
    void OnMouseMove(const Velt::TVec2& localPoint) override;
    // Plucks a full leaf once grown; nothing while every leaf regrows.
    void OnMouseDown(const Velt::TVec2& localPoint) override;
    // Puts a picked leaf back on the pot, full, whether it was dragged or not.
    void OnMouseUp() override;
    // The pot with its plant, or the picked leaf, under the arguments.
    bool HitTest(
        const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer) override;
    // Growth, then regrowth, then the outline.
    void Update(float dt) override;
    // Writes nothing: the pot lives for the running level only.
    void Save(WordList& words) override;
    // Reads words up to "end", or to the end of the list: "TileActor" hands the list to the
    // tile-actor block, "Num_Leafs" n builds the leaves anew, other words are skipped.
    void Load(WordList& words) override;

    // Reads the data-object entry of the name; a missing entry changes nothing, and so does
    // each missing key: "Num_Leafs" (the leaves built anew), "handle" (the name),
    // "imageOffset" (the position), "size" (the footprint), "floorpos" (the tile; one naming
    // no tile of the current floor grids leaves the tile with a "Warning:" log line).
    void SetDefinition(const Velt::TString& name);

    // Hands the dragged leaf to a pet: it goes back on the pot with no growth and regrows.
    // False, changing nothing, unless a leaf is being dragged.
    bool ConsumeLeaf();
    // Draws the picked leaf, if any, under the spec.
    void DrawDetachedLeaf(const Velt::TDrawSpec& spec);

    // Empties the leaves and builds n full ones (n below 0 builds none).
    void BuildLeaves(int count);
    // The scale of leaf i while the plant grows, at the growth's share t from 0 to 1.
    static float LeafGrowthScale(int index, float t);

    float GetGrowth() const { return m_growth; }
    bool IsGrown() const { return m_growth >= kGrowSeconds; }
    bool IsDragging() const { return m_dragging; }
    int GetPickedLeaf() const { return m_pickedLeaf; }
    const std::vector<std::shared_ptr<Velt::TSprite>>& GetLeaves() const { return m_leaves; }
    const std::vector<float>& GetRegrowthTimers() const { return m_regrowth; }
    const std::shared_ptr<Velt::TSprite>& GetStem() const { return m_stem; }
    const std::shared_ptr<Velt::TSprite>& GetBud() const { return m_bud; }

protected:
    // Whether the running game mode's registry reports a drag; false without a game mode.
    virtual bool IsPointerDragging() const;

private:
    bool HasPickedLeaf() const;
    int ChooseLeafToPluck(const Velt::TVec2& point) const;
    void PutPickedLeafBack();
    void Grow(float dt);
    void Regrow(float dt);
    void ApplyFloorPosition(const Velt::TVec3& place, const Velt::TString& name);

    std::shared_ptr<Velt::TSprite> m_stem;
    std::shared_ptr<Velt::TSprite> m_bud;
    std::vector<std::shared_ptr<Velt::TSprite>> m_leaves;
    bool m_dragging = false;
    int m_pickedLeaf = kNoLeaf;
    Velt::TDrawSpec m_savedPlacement = Velt::TDrawSpec(Velt::TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    std::vector<float> m_regrowth;
    float m_growth = 0.0f;
};
