#pragma once

#include "core/foundation/TPoint.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <memory>
#include <vector>

// A panel that lives inside a game window's picture rather than in the window tree: the
// object's own sprite is the panel's background, and a list of child objects is drawn over it
// placed relative to the panel. The children follow the panel's position but neither its
// scale nor its rotation, so a panel that grows or turns keeps its children's size.
//
// The panel keeps a registry of its own clickable objects and a map of its own pictures,
// both filled by the owner; the owner feeds the registry the pointer events and forwards
// Update and HandleCommand. Unlike a plain object, the panel is drawn while inactive.
// Held by a shared pointer; main thread only.
class MouseWindow : public MouseObject {
public:
    VG_DECLARE_CLASS(MouseWindow);

    MouseWindow();
    ~MouseWindow() override;

    // The panel's sprite with its own transform, then every child in list order under the
    // panel's position (inside a renderer draw block only).
    void Draw(const Velt::TDrawSpec& spec) override;
    // The pointer's last place and the drag that a press starts and a release ends.
    void OnMouseMove(const Velt::TVec2& localPoint) override;
    void OnMouseDown(const Velt::TVec2& localPoint) override;
    void OnMouseUp() override;
    // Advances the panel's animation; nothing here.
    virtual void Update(float dt);
    // Answers the handled flag the owner set; the command is not looked at.
    virtual bool HandleCommand(Velt::TString command);

    // (x, y) relative to the object's sprite position, each truncated towards zero.
    static Velt::TPoint ToLocal(const MouseObject& object, int x, int y);
    // Half the sprite picture's size times the object's scale; (0, 0) without a picture.
    static Velt::TVec2 GetHalfSize(const MouseObject& object);
    // The sprite picture's width (height) times the object's scale, truncated towards zero.
    static int GetScaledWidth(const MouseObject& object);
    static int GetScaledHeight(const MouseObject& object);
    // The registry's hovered object; empty when nothing is hovered.
    std::shared_ptr<MouseObject> GetHoveredChild() const;

    // ---- what the owner fills ----
    void AddChild(const std::shared_ptr<MouseObject>& child) { m_children.push_back(child); }
    const std::vector<std::shared_ptr<MouseObject>>& GetChildren() const { return m_children; }
    MouseObjectRegistry& GetRegistry() { return m_registry; }
    Velt::TAssetMap& GetAssets() { return m_assets; }
    void SetHandled(bool handled) { m_handled = handled; }

    bool IsDragging() const { return m_dragging; }
    Velt::TVec2 GetLastPoint() const { return m_lastPoint; }

private:
    // The sprite's draw spec with the linear part of its matrix reset to the identity.
    Velt::TDrawSpec GetChildTransform() const;

    bool m_dragging = false;
    Velt::TVec2 m_lastPoint;
    std::vector<std::shared_ptr<MouseObject>> m_children;
    MouseObjectRegistry m_registry;
    Velt::TAssetMap m_assets;
    bool m_handled = false;
};
