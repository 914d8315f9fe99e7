#pragma once

#include "core/foundation/TPoint.h"
#include "core/foundation/TString.h"
#include "game/framework/world/MouseObjectNames.h"

#include <functional>
#include <map>
#include <memory>

namespace Velt {
class TDrawSpec;
}

class MouseObject;
class MouseObject3D;

// The clickable objects of one game window, by name, in two maps (2D objects and 3D
// objects), and the one object under the mouse. The window feeds it its left-button and
// move events with the point in window coordinates and the draw spec its objects
// are drawn with; the registry hit-tests, keeps the hover flags, calls the objects'
// handlers and lets a pressed object that captures the mouse keep it until the release.
//
// The hover choice: the object already hovered keeps a tie; from nothing the first in name
// order wins; an object with a smaller priority takes the hover; an actor with the ordering
// flag gives way to an actor drawn in front of it; between the 2D and the 3D winner the
// smaller priority wins and a tie goes to the 2D object. The losing kind's object has its
// flag cleared without a leave call. Names are compared case-sensitively byte by byte.
// The window's front rule, when set, has the last word on the 2D winner at the point (an object
// of its own drawn in front of the chosen one, which the priorities rank below it); its
// front-of-3D rule, when set, may give the point to the 2D winner over a 3D winner that the
// priorities rank first (the window draws the 2D one in front of it there).
//
// The registry holds owning pointers. An entry may hold an empty pointer (left by Get for an
// unknown name); the next hover update erases it. Handlers may add or remove objects.
// Main thread only.
class MouseObjectRegistry : public MouseObjectNames {
public:
    MouseObjectRegistry() = default;
    MouseObjectRegistry(const MouseObjectRegistry&) = delete;
    MouseObjectRegistry& operator=(const MouseObjectRegistry&) = delete;
    ~MouseObjectRegistry();

    // Registers the object under the name, or, when the name is taken, under
    // "<name>_<n>" with the first free n from firstSuffix up; returns the name used. An empty
    // object registers nothing and gives "".
    Velt::TString Add(const Velt::TString& name, int firstSuffix, std::shared_ptr<MouseObject> object);
    Velt::TString Add3D(const Velt::TString& name, int firstSuffix, std::shared_ptr<MouseObject3D> object);
    // Registers under the next free default name "mouseobject_<n>"; the counter is shared by
    // both maps and survives Clear. True when registered.
    bool AddUnnamed(std::shared_ptr<MouseObject> object);
    bool AddUnnamed3D(std::shared_ptr<MouseObject3D> object);

    // The object under the name; an unknown name gives an empty pointer and leaves an empty
    // entry under it until the next hover update.
    std::weak_ptr<MouseObject> Get(const Velt::TString& name);
    std::weak_ptr<MouseObject3D> Get3D(const Velt::TString& name);
    // The first name in name order that holds the object; "" when none.
    Velt::TString FindName(const MouseObject* object) const override;
    Velt::TString FindName3D(const MouseObject3D* object) const override;
    // The object of the index-th 2D entry in name order (empty entries count); empty when the
    // index is out of range.
    std::shared_ptr<MouseObject> GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_objects.size()); }
    // True when an entry of either map holds an object (empty entries do not count).
    bool HoldsAnyObject() const;

    // Erases every entry that holds the object. The hovered object loses its flag and the
    // capture ends, without a leave call.
    void Remove(const std::shared_ptr<MouseObject>& object);
    void Remove3D(const std::shared_ptr<MouseObject3D>& object);
    // Empties both maps and the hover; the default-name counter keeps its value.
    void Clear();

    // Called with the point and the 2D object the hover rules chose; returns the object to hover
    // instead (never empty), or the chosen one. Applies to hover, press, release and PeekHover.
    using FrontRule =
        std::function<std::shared_ptr<MouseObject>(const Velt::TPoint&, const std::shared_ptr<MouseObject>&)>;
    void SetFrontRule(FrontRule rule) { m_frontRule = std::move(rule); }
    // Called with both winners at a point when the 3D one ranks first by priority; true gives the
    // 2D one the point instead. Applies wherever the front rule does.
    using FrontOf3DRule
        = std::function<bool(const std::shared_ptr<MouseObject>&, const std::shared_ptr<MouseObject3D>&)>;
    void SetFrontOf3DRule(FrontOf3DRule rule) { m_frontOf3DRule = std::move(rule); }

    std::shared_ptr<MouseObject> GetHovered() const { return m_hovered; }
    std::shared_ptr<MouseObject3D> GetHovered3D() const { return m_hovered3D; }
    // A pressed object holds the mouse and something is hovered.
    bool IsDragging() const { return m_captured && (m_hovered != nullptr || m_hovered3D != nullptr); }

    // The hover decision; nothing while an object holds the mouse.
    void UpdateHover(const Velt::TPoint& point, const Velt::TDrawSpec& spec, bool buttonDown);
    // Where the hover would go at the point from nothing hovered, with no hover flag or
    // handler touched: the object that shows on top there. At most one of the two is set.
    void PeekHover(const Velt::TPoint& point, const Velt::TDrawSpec& spec, std::shared_ptr<MouseObject>& top,
        std::shared_ptr<MouseObject3D>& top3D);
    void OnMouseDown(const Velt::TPoint& point, const Velt::TDrawSpec& spec);
    void OnMouseMove(const Velt::TPoint& point, const Velt::TDrawSpec& spec, bool buttonDown);
    void OnMouseUp(const Velt::TPoint& point, const Velt::TDrawSpec& spec);

private:
    using ObjectMap = std::map<Velt::TString, std::shared_ptr<MouseObject>>;
    using ObjectMap3D = std::map<Velt::TString, std::shared_ptr<MouseObject3D>>;

    // Registers the object under a free name of the map and updates its name.
    template <typename Map, typename Object>
    Velt::TString AddTo(
        Map& map, const Velt::TString& name, int firstSuffix, const std::shared_ptr<Object>& object);
    Velt::TString NextDefaultName(bool in3DMap);
    std::shared_ptr<MouseObject> Choose2D(const Velt::TPoint& point, const Velt::TDrawSpec& spec);
    std::shared_ptr<MouseObject> ApplyFrontRule(const Velt::TPoint& point, std::shared_ptr<MouseObject> chosen) const;
    std::shared_ptr<MouseObject3D> Choose3D(const Velt::TPoint& point, const Velt::TDrawSpec& spec);
    // Which of the two winners at a point takes it: true for the 2D one.
    bool TwoDimensionalTakes(
        const std::shared_ptr<MouseObject>& candidate, const std::shared_ptr<MouseObject3D>& candidate3D) const;

    ObjectMap m_objects;
    ObjectMap3D m_objects3D;
    std::shared_ptr<MouseObject> m_hovered;
    std::shared_ptr<MouseObject3D> m_hovered3D;
    FrontRule m_frontRule;
    FrontOf3DRule m_frontOf3DRule;
    bool m_captured = false;
    int m_nextDefaultIndex = 0;
};
