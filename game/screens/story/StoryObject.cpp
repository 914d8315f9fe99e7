/*
 * Each factory sets the kind and creates the one object that belongs to it, so code that has
 * checked kind can use the matching pointer. The objects are made here because the header only
 * forward-declares their classes, and make_shared needs the complete types.
 */
#include "game/screens/story/StoryObject.h"

#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"

VG_DEFINE_ROOT_CLASS(StoryObject);

StoryObject StoryObject::MakeImage()
{
    StoryObject object;
    object.kind = kImage;
    object.image = std::make_shared<MouseObject>();
    return object;
}

StoryObject StoryObject::MakeImage3D()
{
    StoryObject object;
    object.kind = kImage3D;
    object.model = std::make_shared<MouseObject3D>();
    return object;
}

StoryObject StoryObject::MakeParticles()
{
    StoryObject object;
    object.kind = kParticles;
    object.emitter = std::make_shared<ParticleEffect>();
    return object;
}

StoryObject StoryObject::MakeText()
{
    StoryObject object;
    object.kind = kText;
    object.text = std::make_shared<TextPackage>();
    object.text->SetLayoutFlags(1);
    return object;
}
