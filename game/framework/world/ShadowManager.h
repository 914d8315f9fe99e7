#pragma once

#include "core/foundation/ClassIdentity.h"

#include <memory>
#include <vector>

namespace Velt {
class TDrawSpec;
}

class MouseObject;

// The drop shadows of a shop level, drawn together in one pass: a list of clickable objects
// that carry a shadow picture, in the order they came. The list never keeps a shadow alive:
// a shadow whose owner has gone is skipped when drawing, and its entry stays until removed.
// A member of the level's game mode; main thread only.
class ShadowManager : public std::enable_shared_from_this<ShadowManager> {
public:
    VG_DECLARE_ROOT_CLASS(ShadowManager);

    ShadowManager() = default;
    ShadowManager(const ShadowManager&) = delete;
    ShadowManager& operator=(const ShadowManager&) = delete;
    virtual ~ShadowManager() = default;

    // Appends unless an entry already refers to the same object.
    void Add(const std::shared_ptr<MouseObject>& shadow);
    // Erases every entry that refers to the object; entries of gone objects stay.
    void Remove(const std::shared_ptr<MouseObject>& shadow);
    // Draws every shadow that is still alive, in order, with the same draw spec.
    void Draw(const Velt::TDrawSpec& spec);

    std::size_t GetCount() const { return m_shadows.size(); }

private:
    std::vector<std::weak_ptr<MouseObject>> m_shadows;
};
