/*
 * Carries out the script commands for particle emitters. Each one takes the emitter's name from
 * the arguments, finds the entry through TakeEntry and then sets a field or calls the emitter with
 * the values that follow; a name that is unknown or of another kind makes the command do nothing.
 * Apart from the burst, which spawns at once, the commands only change settings, and UpdateObjects
 * later runs the emitter with them. The follow commands take a second name and tie the emitter to
 * another scene object.
 */
#include "game/screens/story/AnimatedStory.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/screens/story/StoryArguments.h"

#include <algorithm>

using namespace Velt;
using namespace StoryArguments;

namespace {

// A burst larger than this is a typing slip; it is cut down rather than exhausting memory.
constexpr int kLargestStoryBurst = 10000;

// The entry keeps ownership of the emitter. A null entry gives a null emitter, so each command
// needs just one test.
ParticleEffect* StoryEmitter(StoryObject* entry)
{
    return entry != nullptr ? entry->emitter.get() : nullptr;
}

} // namespace

// ---- particles ----

void AnimatedStory::VerbParticleBurst(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        const int count = Int(arguments);
        // Negative counts are sorted out before the conversion, since -1 as unsigned would be a
        // huge number. A count of 25000 is cut to 10000.
        if (count >= 0) {
            emitter->Spawn(unsigned(std::min(count, kLargestStoryBurst)));
        }
    }
}

void AnimatedStory::VerbParticleSpawnRate(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        // Assigned, not added: a rate of 50 followed by a rate of 10 leaves 10. The other plain
        // fields set in this way behave alike.
        emitter->spawnRate = Float(arguments);
    }
}

void AnimatedStory::VerbParticleStartAge(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        emitter->startAge = Float(arguments);
    }
}

void AnimatedStory::VerbParticleOrigin(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        // Only the two position values come from the script; the rest of the spec is fixed, so
        // size is changed through VerbParticleScale instead.
        emitter->SetOrigin(TDrawSpec(Vec2(arguments), 1.0f, 1.0f, 0));
    }
}

void AnimatedStory::VerbParticleXVariance(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        emitter->xVariance = Float(arguments);
    }
}

void AnimatedStory::VerbParticleYVariance(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        emitter->yVariance = Float(arguments);
    }
}

void AnimatedStory::VerbParticleAddTexture(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        // The emitter is given the texture's name, not a texture looked up here as
        // VerbAddLightingTexture does.
        emitter->AddTexture(Word(arguments));
    }
}

void AnimatedStory::VerbParticleClearTextures(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        emitter->ClearTextures();
    }
}

void AnimatedStory::VerbParticleTint(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        // Read into locals one at a time because C++ doesn't fix the order in which constructor
        // arguments are evaluated; reading inside the call could mix up the colour channels.
        const float r = Float(arguments);
        const float g = Float(arguments);
        const float b = Float(arguments);
        const float a = Float(arguments);
        emitter->tint = TColor(r, g, b, a);
    }
}

void AnimatedStory::VerbParticleScale(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        emitter->scale = Float(arguments);
    }
}

void AnimatedStory::VerbParticleLifeTime(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        emitter->lifeTime = Float(arguments);
    }
}

void AnimatedStory::VerbParticleVelocity(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        // Goes through AddVelocity, whereas gravity below is a plain assignment that replaces the
        // earlier value.
        emitter->AddVelocity(Vec3(arguments));
    }
}

void AnimatedStory::VerbParticleBurstCount(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        emitter->numberToSpawn = unsigned(Int(arguments));
    }
}

void AnimatedStory::VerbParticleFollow2D(TString& arguments)
{
    ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles));
    // The second name is only read once the emitter is found, and it has to belong to a 2D image.
    // If either lookup fails, the emitter keeps following whatever it followed before.
    StoryObject* target = emitter != nullptr ? TakeEntry(arguments, StoryObject::kImage) : nullptr;
    if (target != nullptr) {
        // The emitter gets the sprite of the picture the entry holds now. If the entry is given
        // another picture later, as StartFlash does with the lighting layer, the emitter isn't
        // told.
        emitter->SetFollow2D(target->image->GetSprite());
    }
}

void AnimatedStory::VerbParticleFollow3D(TString& arguments)
{
    ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles));
    StoryObject* target = emitter != nullptr ? TakeEntry(arguments, StoryObject::kImage3D) : nullptr;
    if (target != nullptr) {
        // Hands over the model object itself. VerbImage3DModel swaps the instance inside that same
        // object, so a change of model file needs no new follow command.
        emitter->SetFollow3D(target->model);
    }
}

void AnimatedStory::VerbParticleGravity(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        emitter->gravity = Vec3(arguments);
    }
}

void AnimatedStory::VerbParticleFollowOffset(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        // A separate setting from the target, so it can be changed without naming the followed
        // object again.
        emitter->SetFollowOffset(Vec3(arguments));
    }
}

void AnimatedStory::VerbParticleRandomVelocity(TString& arguments)
{
    if (ParticleEffect* emitter = StoryEmitter(TakeEntry(arguments, StoryObject::kParticles))) {
        emitter->randomVelocity = Flag(arguments);
    }
}
