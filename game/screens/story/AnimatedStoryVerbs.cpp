/*
 * Turns the text of a due story event into a call on the story. RunTimedEvent splits off the first
 * word, looks it up in the table and passes the rest to the matching method, which takes its
 * arguments from the front of that string one by one, so the order of the reads is the order in
 * the script. Scene objects live in mScene under a name chosen by the script, and they have to be
 * created before a later command can find them. The screen effect commands mostly set switches and
 * lists that the update and draw code acts on afterwards.
 */
#include "game/screens/story/AnimatedStory.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/audio/SoundEffect.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/story/StoryArguments.h"

using namespace Velt;
using namespace StoryArguments;

namespace {

// The middle of the 800 by 600 area that Draw fills with black.
const TVec2 kLightingCentre(400.0f, 300.0f);

} // namespace

// Maps each script word to the method that carries it out. The keys have to match the words in the
// scripts letter for letter, odd spellings such as "Possition" and "Spaw" included: a key changed
// here alone would turn the old command into an unknown one, which RunTimedEvent ignores without a
// message.
const std::map<TString, AnimatedStory::Verb>& AnimatedStory::Verbs()
{
    // Built once, on the first call, and shared by all stories; the entries are member pointers,
    // so they hold no story of their own.
    static const std::map<TString, Verb> kVerbs = {
        {"quit", &AnimatedStory::VerbQuit},
        {"enable_replay", &AnimatedStory::VerbEnableReplay},
        {"Pause_Till", &AnimatedStory::VerbPauseTill},
        {"Cancel_All_Effects", &AnimatedStory::VerbCancelAllEffects},
        {"Use_Flicker_Effect", &AnimatedStory::VerbUseFlicker},
        {"Use_Lighting_Effect", &AnimatedStory::VerbUseLighting},
        {"Add_Lighting_Texture", &AnimatedStory::VerbAddLightingTexture},
        {"Clear_Lighting_Texture", &AnimatedStory::VerbClearLightingTexture},
        {"Set_Lighting_Layer", &AnimatedStory::VerbSetLightingLayer},
        {"Use_Rain_Effect", &AnimatedStory::VerbUseRain},
        {"Play_Sound", &AnimatedStory::VerbPlaySound},
        {"Play_Music", &AnimatedStory::VerbPlayMusic},
        {"Pause_Music", &AnimatedStory::VerbPauseMusic},
        {"Resume_Music", &AnimatedStory::VerbResumeMusic},
        {"Stop_Music", &AnimatedStory::VerbStopMusic},
        {"Create_Image", &AnimatedStory::VerbCreateImage},
        {"Create_Image_3D", &AnimatedStory::VerbCreateImage3D},
        {"Create_Particle", &AnimatedStory::VerbCreateParticle},
        {"Create_Text", &AnimatedStory::VerbCreateText},
        {"Destroy_Image", &AnimatedStory::VerbDestroy},
        {"Destroy_Image_3D", &AnimatedStory::VerbDestroy},
        {"Destroy_Particle", &AnimatedStory::VerbDestroy},
        {"Destroy_Text", &AnimatedStory::VerbDestroy},
        {"Set_Text_Label", &AnimatedStory::VerbTextLabel},
        {"Set_Text_Possition", &AnimatedStory::VerbTextPosition},
        {"Set_Text_Width", &AnimatedStory::VerbTextWidth},
        {"Set_Text_Font_Size", &AnimatedStory::VerbTextFontSize},
        {"Set_Text_Font", &AnimatedStory::VerbTextFont},
        {"Set_Text_Color", &AnimatedStory::VerbTextColor},
        {"Set_Text_Outline_Width", &AnimatedStory::VerbTextOutlineWidth},
        {"Set_Text_Outline_Color", &AnimatedStory::VerbTextOutlineColor},
        {"Set_Text_Outline_Color_Hex", &AnimatedStory::VerbTextOutlineColorHex},
        {"Set_Text_Rotation", &AnimatedStory::VerbTextRotation},
        {"Set_Text_Visibility", &AnimatedStory::VerbTextVisibility},
        {"Set_Image_Texture", &AnimatedStory::VerbImageTexture},
        {"Set_Image_Animated_Texture", &AnimatedStory::VerbImageAnimatedTexture},
        {"Set_Image_Possition", &AnimatedStory::VerbImagePosition},
        {"Set_Image_Scale", &AnimatedStory::VerbImageScale},
        {"Set_Image_Rotation", &AnimatedStory::VerbImageRotation},
        {"Set_Image_Alpha", &AnimatedStory::VerbImageAlpha},
        {"Set_Image_Animate", &AnimatedStory::VerbImageAnimate},
        {"Set_Image_Effect", &AnimatedStory::VerbImageEffect},
        {"Set_Image_3D_Texture", &AnimatedStory::VerbImage3DTexture},
        {"Set_Image_3D_Model", &AnimatedStory::VerbImage3DModel},
        {"Set_Image_3D_Animation", &AnimatedStory::VerbImage3DAnimation},
        {"Stop_Image_3D_Animation", &AnimatedStory::VerbImage3DStopAnimation},
        {"Set_Image_3D_Possition", &AnimatedStory::VerbImage3DPosition},
        {"Set_Image_3D_Scale", &AnimatedStory::VerbImage3DScale},
        {"Set_Image_3D_Rotation", &AnimatedStory::VerbImage3DRotation},
        {"Set_Image_3D_Alpha", &AnimatedStory::VerbImage3DAlpha},
        {"Set_Image_3D_Effect", &AnimatedStory::VerbImage3DEffect},
        {"Spaw_Particle_Burst", &AnimatedStory::VerbParticleBurst},
        {"Set_Particle_Spawn_Rate", &AnimatedStory::VerbParticleSpawnRate},
        {"Set_Particle_Start_Age", &AnimatedStory::VerbParticleStartAge},
        {"Set_Particle_Set_Origin", &AnimatedStory::VerbParticleOrigin},
        {"Set_Particle_X_Variance", &AnimatedStory::VerbParticleXVariance},
        {"Set_Particle_Y_Variance", &AnimatedStory::VerbParticleYVariance},
        {"Set_Particle_Add_Texture", &AnimatedStory::VerbParticleAddTexture},
        {"Set_Particle_Clear_Texture_List", &AnimatedStory::VerbParticleClearTextures},
        {"Set_Particle_Set_Tinting", &AnimatedStory::VerbParticleTint},
        {"Set_Particle_Scale", &AnimatedStory::VerbParticleScale},
        {"Set_Particle_Life_Time", &AnimatedStory::VerbParticleLifeTime},
        {"Set_Particle_Velocitty", &AnimatedStory::VerbParticleVelocity},
        {"Set_Particle_Num_T0_Spawn", &AnimatedStory::VerbParticleBurstCount},
        {"Set_Particle_Follow_2D", &AnimatedStory::VerbParticleFollow2D},
        {"Set_Particle_Follow_3D", &AnimatedStory::VerbParticleFollow3D},
        {"Set_Particle_Gravity", &AnimatedStory::VerbParticleGravity},
        {"Set_Particle_Follow_Offset", &AnimatedStory::VerbParticleFollowOffset},
        {"Set_Particle_Random_Velocity", &AnimatedStory::VerbParticleRandomVelocity},
    };
    return kVerbs;
}

// For "Set_Image_Alpha sky 0.5" the verb is "Set_Image_Alpha", and the method receives "sky 0.5".
// The command is a copy, so cutting it up leaves the caller's list of due events as it was.
void AnimatedStory::RunTimedEvent(TString command)
{
    TString arguments;
    const TString verb = SplitFirstWord(command, arguments);
    const auto found = Verbs().find(verb);
    if (found != Verbs().end()) {
        (this->*(found->second))(arguments);
    }
}

// Returns null both for an unknown name and for a name that belongs to another kind, so a text
// command can't reach the empty text of an image. The pointer leads into mScene and must not be
// used after that entry is erased.
StoryObject* AnimatedStory::Find(const TString& name, int kind)
{
    const auto found = mScene.find(name);
    return found != mScene.end() && found->second.kind == kind ? &found->second : nullptr;
}

// The name is taken off the arguments even when no entry is found; on success the next read yields
// the first value after the name.
StoryObject* AnimatedStory::TakeEntry(TString& arguments, int kind)
{
    return Find(Word(arguments), kind);
}

// A name that is already in use keeps its object and settings, even if the kinds differ:
// Create_Text on the name of an image adds nothing, and later text commands for that name find no
// entry. The make function runs only for a new name.
void AnimatedStory::Create(TString& arguments, StoryObject (*make)())
{
    const TString name = Word(arguments);
    if (mScene.find(name) == mScene.end()) {
        mScene.emplace(name, make());
    }
}

// ---- control and screen effects ----

void AnimatedStory::VerbQuit(TString&)
{
    PopParentModal(this);
}

void AnimatedStory::VerbEnableReplay(TString&)
{
    mSkipButton->SetActive(false);
    mReplayButton->SetActive(true);
}

// Once mWaiting is set, AdvanceClock returns early, so story time stands still and later events
// are held back. Events collected in the same tick still run. A word other than "Next" changes
// nothing.
void AnimatedStory::VerbPauseTill(TString& arguments)
{
    if (Word(arguments) == "Next") {
        mWaiting = true;
    }
}

// The effects get no further Update, so one that is half way through is dropped there instead of
// being run to its end. Scene objects and their emitters stay.
void AnimatedStory::VerbCancelAllEffects(TString&)
{
    mEffects2D.clear();
    mEffects3D.clear();
}

void AnimatedStory::VerbUseFlicker(TString& arguments)
{
    mFlickerOn = Flag(arguments);
}

// Switching off keeps the pictures and the layer name, so a later switch on needs no new setup.
void AnimatedStory::VerbUseLighting(TString& arguments)
{
    mLightingOn = Flag(arguments);
}

// Duplicates are kept, and StartFlash picks by index, so a picture added twice beside one added
// once comes up in about two flashes out of three.
void AnimatedStory::VerbAddLightingTexture(TString& arguments)
{
    auto flash = std::make_shared<MouseObject>();
    flash->SetSpriteOffset(kLightingCentre);
    flash->GetSprite()->SetTexture(TTexture::Get(Word(arguments)));
    mLightingObjects.push_back(flash);
}

void AnimatedStory::VerbClearLightingTexture(TString&)
{
    // The layer entry may share this picture and would keep it alive after the list is cleared, so
    // it is made invisible first. This has to come before the clear, while the index still leads
    // to it.
    if (mLightingIndex >= 0 && mLightingIndex < int(mLightingObjects.size())) {
        mLightingObjects[std::size_t(mLightingIndex)]->SetAlpha(0.0f);
    }
    mLightingObjects.clear();
    mFlashAlpha = 0.0f;
    mLightingIndex = 0;
}

// Takes effect in StartFlash, so a named entry gets its picture only when the next flash begins.
// An empty name makes Draw paint the flash over the whole scene.
void AnimatedStory::VerbSetLightingLayer(TString& arguments)
{
    mLightingLayer = Word(arguments);
}

// The frame and timer are left alone, so rain that is switched on again goes on from the frame
// where it stopped.
void AnimatedStory::VerbUseRain(TString& arguments)
{
    mRainOn = Flag(arguments);
}

// ---- sound and music ----

void AnimatedStory::VerbPlaySound(TString& arguments)
{
    PlaySoundEffect(Word(arguments), false);
}

void AnimatedStory::VerbPlayMusic(TString& arguments)
{
    // The loop flag stands before the track name in the script, so these two reads can't change
    // places. Both are done before the check for a music manager, without which the command does
    // nothing.
    const bool loop = Flag(arguments);
    const TString track = Word(arguments);
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->PlayNamed(track, 0, loop);
    }
}

void AnimatedStory::VerbPauseMusic(TString&)
{
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->SetPaused(true);
    }
}

void AnimatedStory::VerbResumeMusic(TString&)
{
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->SetPaused(false);
    }
}

void AnimatedStory::VerbStopMusic(TString&)
{
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->StopMusic();
    }
}

// ---- creation and destruction ----

void AnimatedStory::VerbCreateImage(TString& arguments)
{
    Create(arguments, &StoryObject::MakeImage);
}

void AnimatedStory::VerbCreateImage3D(TString& arguments)
{
    Create(arguments, &StoryObject::MakeImage3D);
}

void AnimatedStory::VerbCreateParticle(TString& arguments)
{
    Create(arguments, &StoryObject::MakeParticles);
}

void AnimatedStory::VerbCreateText(TString& arguments)
{
    Create(arguments, &StoryObject::MakeText);
}

// Serves all four Destroy commands and goes by name alone, so Destroy_Text on the name of an image
// removes the image. An unknown name erases nothing.
void AnimatedStory::VerbDestroy(TString& arguments)
{
    mScene.erase(Word(arguments));
}
