#pragma once

#include "core/foundation/ClassIdentity.h"

#include <memory>

namespace Velt {
class TModelInstance;
}

class MouseObject;
class MouseObject3D;
class ParticleEffect;
class TextPackage;

// One named object of a story scene: a 2D image, a 3D image, a particle emitter or a text.
// Only the pointer of its kind is set; the others stay empty. A 3D image also keeps the model
// instance its last model verb made, its base pose, so that stopping an animation can show
// it again. A value record; copies share the objects. Main thread only.
class StoryObject {
public:
    VG_DECLARE_ROOT_CLASS(StoryObject);

    enum Kind { kImage = 0, kImage3D = 1, kParticles = 2, kText = 3 };

    static StoryObject MakeImage();
    static StoryObject MakeImage3D();
    static StoryObject MakeParticles();
    // Placement flags 1: the wrap width is the block that centres every line.
    static StoryObject MakeText();

    StoryObject() = default;
    virtual ~StoryObject() = default;
    StoryObject(const StoryObject&) = default;
    StoryObject& operator=(const StoryObject&) = default;

    int kind = kImage;
    std::shared_ptr<MouseObject> image;
    std::shared_ptr<MouseObject3D> model;
    std::shared_ptr<ParticleEffect> emitter;
    std::shared_ptr<TextPackage> text;
    std::shared_ptr<Velt::TModelInstance> baseInstance;
};
