#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/graphics/effects/TLight.h"
#include "game/framework/world/Draw3DCamera.h"
#include "game/framework/world/Draw3DEntry.h"

#include <memory>
#include <vector>

// Draws a window's 2D actors and 3D objects in one back-to-front order (top of the screen
// first), so a cat standing lower on the screen hides the furniture behind it and the other
// way round. Each 3D object gets a 3D block of its own, drawn through the camera (world x
// and y one to one on the 800 x 600 screen) and lit by three point lights; 2D actors are
// drawn in 2D blocks between them.
//
// The order relation is not a strict weak ordering in every case (the actors' floor rule
// can make three entries compare in a cycle): the sort tolerates that, never reads outside
// the list and always ends, leaving such entries in some order. Entries of objects that
// have gone stay until removed; they are never ordered before another entry and are skipped
// when drawing. A member of its window; main thread only.
class Draw3DManager : public std::enable_shared_from_this<Draw3DManager> {
public:
    VG_DECLARE_ROOT_CLASS(Draw3DManager);

    static constexpr int kSceneLightCount = 3;

    Draw3DManager();
    Draw3DManager(const Draw3DManager&) = delete;
    Draw3DManager& operator=(const Draw3DManager&) = delete;
    virtual ~Draw3DManager() = default;

    // Sorts the list with EntryLess; the elapsed time is not used.
    virtual void SortEntries(float elapsedSeconds);
    // Draws the whole list; call inside the frame's draw block with no 2D or 3D block open.
    virtual void DrawEntries();
    // Draws one object outside the list with the same camera and lights, under the same
    // conditions; nothing for null.
    virtual void Draw3D(const std::shared_ptr<MouseObject3D>& object);

    // Appends unless an equal entry is there.
    void Add(const Draw3DEntry& entry);
    // Removes every equal entry, keeping the order of the others.
    void Remove(const Draw3DEntry& entry);
    const std::vector<Draw3DEntry>& GetEntries() const { return m_entries; }

    // True when a is drawn before b; false when either object has gone.
    static bool EntryLess(const Draw3DEntry& a, const Draw3DEntry& b);

    const Velt::TLight& GetSceneLight(int index) const { return m_lights[index]; }
    Draw3DCamera& GetCamera() { return m_camera; }

private:
    // Lights into the camera's effect, then the effect, matrices, lights, ambient and an
    // identity world into the renderer.
    void ApplyState();
    // One 3D object in a 3D block of its own, then its overlay in a 2D block; returns
    // whether that 2D block began.
    bool DrawObject(MouseObject3D& object);

    Velt::TLight m_lights[kSceneLightCount];
    Draw3DCamera m_camera;
    std::vector<Draw3DEntry> m_entries;
};
