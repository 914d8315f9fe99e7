/*
 * Carries out the script commands for 3D images: skin, model, animation, placement and timed
 * effects. Each command first takes the entry's name and does nothing if no 3D image has it.
 * Models and clips come from the game's asset map by file name. The entry keeps its plain model in
 * baseInstance beside the one on show, which is how stopping an animation can bring it back.
 * Angles are given in degrees and handed on in radians.
 */
#include "game/screens/story/AnimatedStory.h"

#include "core/graphics/TTexture.h"
#include "core/graphics/animation/AnimationFromContainer.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/animation/TAnimation.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/model/TModel.h"
#include "core/model/TModelInstance.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/world/ModelFileAssets.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/screens/story/StoryArguments.h"

using namespace Velt;
using namespace StoryArguments;

namespace {

// The map belongs to the game; callers only borrow the pointer, which is null while there is no
// game.
TAssetMap* StoryAssets()
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr ? &game->GetGameAssets() : nullptr;
}

// Passes a null entry through as a null model, so the result of TakeEntry can be tested in a
// single condition.
MouseObject3D* StoryModel(StoryObject* entry)
{
    return entry != nullptr ? entry->model.get() : nullptr;
}

} // namespace

// ---- 3D images ----

void AnimatedStory::VerbImage3DTexture(TString& arguments)
{
    if (MouseObject3D* model = StoryModel(TakeEntry(arguments, StoryObject::kImage3D))) {
        model->skin = TTexture::Get(Word(arguments));
    }
}

void AnimatedStory::VerbImage3DModel(TString& arguments)
{
    StoryObject* entry = TakeEntry(arguments, StoryObject::kImage3D);
    TAssetMap* assets = StoryAssets();
    if (entry == nullptr || assets == nullptr) {
        return;
    }
    std::shared_ptr<TModelInstance> instance = InstanceOfModelFile(*assets, Word(arguments));
    // A file that gives no instance leaves the current model on show.
    if (instance == nullptr) {
        return;
    }
    // Stored before the move below, which empties the local pointer; the other way round,
    // VerbImage3DStopAnimation would have nothing to go back to.
    entry->baseInstance = instance;
    entry->model->SetModelInstance(std::move(instance));
}

void AnimatedStory::VerbImage3DAnimation(TString& arguments)
{
    StoryObject* entry = TakeEntry(arguments, StoryObject::kImage3D);
    TAssetMap* assets = StoryAssets();
    if (entry == nullptr || assets == nullptr) {
        return;
    }
    const TString file = Word(arguments);
    const float speed = Float(arguments);
    std::shared_ptr<TModelInstance> instance = InstanceOfModelFile(*assets, file);
    // The clip is only looked for once the file has given an instance, so the one null test below
    // covers both failures, and the old animation then carries on.
    const std::shared_ptr<TAnimation> clip = instance != nullptr ? FindModelFileClip(*assets, file) : nullptr;
    if (clip == nullptr) {
        return;
    }
    // The file name doubles as the name of the animation. The queue is cleared before the new one
    // goes in, so it doesn't wait behind earlier animations. baseInstance is not touched.
    entry->model->AddAnimation(file, Create3dAnimationInstance(clip, 0, 0.0f, 1.0f, nullptr), std::move(instance));
    entry->model->ClearAnimationQueue();
    entry->model->QueueAnimation(file, speed);
}

void AnimatedStory::VerbImage3DStopAnimation(TString& arguments)
{
    if (StoryObject* entry = TakeEntry(arguments, StoryObject::kImage3D)) {
        entry->model->ClearAnimationQueue();
        entry->model->SetModelInstance(entry->baseInstance);
    }
}

void AnimatedStory::VerbImage3DPosition(TString& arguments)
{
    if (MouseObject3D* model = StoryModel(TakeEntry(arguments, StoryObject::kImage3D))) {
        model->SetOffset(Vec3(arguments));
    }
}

void AnimatedStory::VerbImage3DScale(TString& arguments)
{
    if (MouseObject3D* model = StoryModel(TakeEntry(arguments, StoryObject::kImage3D))) {
        model->SetScale(Vec3(arguments));
    }
}

void AnimatedStory::VerbImage3DRotation(TString& arguments)
{
    if (MouseObject3D* model = StoryModel(TakeEntry(arguments, StoryObject::kImage3D))) {
        // A script value of 90 becomes about 1.571.
        model->SetRotation(Vec3(arguments) * kRadiansPerDegree);
    }
}

void AnimatedStory::VerbImage3DAlpha(TString& arguments)
{
    if (MouseObject3D* model = StoryModel(TakeEntry(arguments, StoryObject::kImage3D))) {
        model->SetAlpha(Float(arguments));
    }
}

void AnimatedStory::VerbImage3DEffect(TString& arguments)
{
    StoryObject* entry = TakeEntry(arguments, StoryObject::kImage3D);
    if (entry == nullptr) {
        return;
    }
    const int kind = Int(arguments);
    const float duration = Float(arguments);
    // Everything outside this range is dropped before it reaches an effect. The test relies on
    // kOffset being the lowest kind and kAlphaSwing the highest.
    if (kind < ImageEffect3D::kOffset || kind > ImageEffect3D::kAlphaSwing) {
        return;
    }
    // The alpha kinds read one number as their end value, all others read three, so the kind has
    // to be known before the rest of the arguments is taken.
    if (kind == ImageEffect3D::kAlpha || kind == ImageEffect3D::kAlphaSwing) {
        mEffects3D.push_back(ImageEffect3D::FromCurrentValue(kind, entry->model, duration, Float(arguments)));
        return;
    }
    TVec3 end = Vec3(arguments);
    if (kind == ImageEffect3D::kRotation || kind == ImageEffect3D::kRotationSwing) {
        // Converted as in VerbImage3DRotation, so that the effect's end and the model's rotation
        // use the same unit: 180 becomes about 3.142.
        end = end * kRadiansPerDegree;
    }
    mEffects3D.push_back(ImageEffect3D::FromCurrentVector(kind, entry->model, duration, end));
}
