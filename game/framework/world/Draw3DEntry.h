#pragma once

#include <memory>

class GSActor;
class MouseObject3D;

// One entry of a 3D draw list: a 2D actor (kind 0) or a 3D object (kind 1), held weakly.
// Plain value.
struct Draw3DEntry {
    static constexpr int kActor = 0;
    static constexpr int kObject3D = 1;

    int kind = kActor;
    std::weak_ptr<MouseObject3D> object3d;
    std::weak_ptr<GSActor> object2d;

    static Draw3DEntry Of(const std::shared_ptr<GSActor>& actor);
    static Draw3DEntry Of(const std::shared_ptr<MouseObject3D>& object);
};

// Equal kinds and the same live object of that kind; two entries whose objects have both
// gone compare equal.
bool operator==(const Draw3DEntry& a, const Draw3DEntry& b);
inline bool operator!=(const Draw3DEntry& a, const Draw3DEntry& b)
{
    return !(a == b);
}
