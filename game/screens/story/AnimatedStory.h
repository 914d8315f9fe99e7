#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVec3.h"
#include "game/framework/app/BaseWindow.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/app/WordList.h"
#include "game/framework/effects/TimedEventQueue.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/screens/story/ImageEffect.h"
#include "game/screens/story/ImageEffect3D.h"
#include "game/screens/story/StoryObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Velt {
class TLuaGlobalBindings;
class TSprite;
class TTexture;
} // namespace Velt

class MouseObject;
class SpriteButton;

// The window that plays one comic cut-scene from a story script: a background picture and a
// list of (time, command) events read from a word file. A story clock in seconds runs on the
// 20 ms tick (each tick counts the real time, at most 0.05 s); the events whose time falls in
// (previous, now] run in file order, collected before the first runs. The commands build a
// scene of named images, 3D images, particle emitters and texts, drawn in the byte order of
// their names, start timed effects on images, switch a flickering veil, lightning flashes and
// rain, play sound and music, wait for a click ("Pause_Till Next", the clock stands still
// while effects go on), offer the replay button and end the story ("quit" pops the dialog).
//
// The skip button ends the story at any time until the script offers the replay button,
// which then replaces it and restarts the events from time 0. The scene is not clickable.
//
// Scripts create it by the class name "AnimatedStory" inside a dialog of their own
// (scripts/animstory.lua); Init reads the game object's story request and loads its script
// when the file exists and the number is above 0 (otherwise the screen stays black with the
// skip button). Init binds the Lua global "OnGameMessage" to RunTimedEvent; the destructor
// releases the binding, leaving a global another window bound since. Bad scripts never fail:
// the reader stops at the end of the words, unknown verbs and names change nothing.
// Identity: factory ClassId; IsKindOf true for AnimatedStory, BaseWindow and TWindow. Main
// thread only.
class AnimatedStory final : public BaseWindow {
public:
    VG_DECLARE_FACTORY_CLASS(AnimatedStory);

    static constexpr int kTickMs = 20;
    using Scene = std::map<Velt::TString, StoryObject>;

    AnimatedStory();
    ~AnimatedStory() override;

    // Reads a whole story file from the words (consumed): an empty list changes nothing;
    // otherwise the events are emptied, the window restarts, and "Background", "Timed_Events"
    // and the closing "end" are read. Running out of words counts as "end" at every level; a
    // cut-off event that has a command is kept, and one warning names the file.
    static void LoadScript(WordList& words, AnimatedStory& story, const Velt::TString& fileName = "");
    // One event section after "Timed_Events", up to its "end"; false when the words ran out.
    static bool ReadTimedEvents(WordList& words, AnimatedStory& story);

    // Binds "OnGameMessage", starts the tick, takes the focus and loads the requested story.
    void Init(Velt::TWindowStyle& style) override;
    // One tick: the clock and its due events, the effects, objects and screen effects.
    bool Animate() override;
    // The same tick with the given frame time.
    void Advance(float dt);
    void Draw() override;
    bool OnMessage(Velt::TMessage* message) override;
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseButton(const Velt::TPoint& point, int code) override;
    bool OnMouseMove(const Velt::TPoint& point) override;
    // Skip ends the story, replay restarts it, anywhere else ends a wait.
    bool OnMouseUp(const Velt::TPoint& point) override;
    // The action of a release that ended on the object (null: on nothing).
    void OnRelease(const std::shared_ptr<MouseObject>& released);
    void OnDeviceReset() override;
    // The story opens no pause dialog: every key is taken and ignored.
    bool OnKeyPress(std::uint32_t key, std::uint32_t modifiers);

    // Empties the scene, the effects and the wait, switches the screen effects off, shows the
    // skip button and sets the clock to 0; keeps the events, background, layer name and music.
    void Reset();
    // Runs one story command (its first word is the verb); unknown verbs do nothing.
    void RunTimedEvent(Velt::TString command);

    // ---- state, for the screen's tests ----
    const TimedEventQueue& GetEvents() const { return mEvents; }
    float GetStoryTime() const { return mStoryTime; }
    float GetPreviousStoryTime() const { return mPreviousStoryTime; }
    bool IsWaiting() const { return mWaiting; }
    const Scene& GetScene() const { return mScene; }
    const StoryObject* FindObject(const Velt::TString& name) const;
    const std::vector<ImageEffect>& GetEffects2D() const { return mEffects2D; }
    const std::vector<ImageEffect3D>& GetEffects3D() const { return mEffects3D; }
    const std::shared_ptr<Velt::TSprite>& GetBackground() const { return mBackground; }
    const std::shared_ptr<SpriteButton>& GetSkipButton() const { return mSkipButton; }
    const std::shared_ptr<SpriteButton>& GetReplayButton() const { return mReplayButton; }
    bool IsFlickerOn() const { return mFlickerOn; }
    float GetVeilAlpha() const { return mVeilAlpha; }
    bool IsLightingOn() const { return mLightingOn; }
    float GetFlashAlpha() const { return mFlashAlpha; }
    int GetLightingIndex() const { return mLightingIndex; }
    const std::vector<std::shared_ptr<MouseObject>>& GetLightingObjects() const { return mLightingObjects; }
    const Velt::TString& GetLightingLayer() const { return mLightingLayer; }
    bool IsRainOn() const { return mRainOn; }
    int GetRainFrame() const { return mRainFrame; }
    float GetRainTimer() const { return mRainTimer; }
    const std::vector<std::shared_ptr<Velt::TTexture>>& GetRainFrames() const { return mRainFrames; }

private:
    using Verb = void (AnimatedStory::*)(Velt::TString& arguments);
    static const std::map<Velt::TString, Verb>& Verbs();

    void BuildButtons();
    void LoadRequestedStory();
    void AdvanceClock(float dt);
    void UpdateEffects(float dt);
    void UpdateObjects(float dt);
    void UpdateLightning(float dt);
    void StartFlash();
    void UpdateRain(float dt);
    void DrawScene();
    void DrawFlicker();

    // The entry of the name when it is of the kind; null otherwise.
    StoryObject* Find(const Velt::TString& name, int kind);
    StoryObject* TakeEntry(Velt::TString& arguments, int kind);
    void Create(Velt::TString& arguments, StoryObject (*make)());

    // Control and screen effects.
    void VerbQuit(Velt::TString& arguments);
    void VerbEnableReplay(Velt::TString& arguments);
    void VerbPauseTill(Velt::TString& arguments);
    void VerbCancelAllEffects(Velt::TString& arguments);
    void VerbUseFlicker(Velt::TString& arguments);
    void VerbUseLighting(Velt::TString& arguments);
    void VerbAddLightingTexture(Velt::TString& arguments);
    void VerbClearLightingTexture(Velt::TString& arguments);
    void VerbSetLightingLayer(Velt::TString& arguments);
    void VerbUseRain(Velt::TString& arguments);
    // Sound and music.
    void VerbPlaySound(Velt::TString& arguments);
    void VerbPlayMusic(Velt::TString& arguments);
    void VerbPauseMusic(Velt::TString& arguments);
    void VerbResumeMusic(Velt::TString& arguments);
    void VerbStopMusic(Velt::TString& arguments);
    // Creation and destruction.
    void VerbCreateImage(Velt::TString& arguments);
    void VerbCreateImage3D(Velt::TString& arguments);
    void VerbCreateParticle(Velt::TString& arguments);
    void VerbCreateText(Velt::TString& arguments);
    void VerbDestroy(Velt::TString& arguments);
    // Texts.
    void VerbTextLabel(Velt::TString& arguments);
    void VerbTextPosition(Velt::TString& arguments);
    void VerbTextWidth(Velt::TString& arguments);
    void VerbTextFontSize(Velt::TString& arguments);
    void VerbTextFont(Velt::TString& arguments);
    void VerbTextColor(Velt::TString& arguments);
    void VerbTextOutlineWidth(Velt::TString& arguments);
    void VerbTextOutlineColor(Velt::TString& arguments);
    void VerbTextOutlineColorHex(Velt::TString& arguments);
    void VerbTextRotation(Velt::TString& arguments);
    void VerbTextVisibility(Velt::TString& arguments);
    // Images.
    void VerbImageTexture(Velt::TString& arguments);
    void VerbImageAnimatedTexture(Velt::TString& arguments);
    void VerbImagePosition(Velt::TString& arguments);
    void VerbImageScale(Velt::TString& arguments);
    void VerbImageRotation(Velt::TString& arguments);
    void VerbImageAlpha(Velt::TString& arguments);
    void VerbImageAnimate(Velt::TString& arguments);
    void VerbImageEffect(Velt::TString& arguments);
    // 3D images.
    void VerbImage3DTexture(Velt::TString& arguments);
    void VerbImage3DModel(Velt::TString& arguments);
    void VerbImage3DAnimation(Velt::TString& arguments);
    void VerbImage3DStopAnimation(Velt::TString& arguments);
    void VerbImage3DPosition(Velt::TString& arguments);
    void VerbImage3DScale(Velt::TString& arguments);
    void VerbImage3DRotation(Velt::TString& arguments);
    void VerbImage3DAlpha(Velt::TString& arguments);
    void VerbImage3DEffect(Velt::TString& arguments);
    // Particles.
    void VerbParticleBurst(Velt::TString& arguments);
    void VerbParticleSpawnRate(Velt::TString& arguments);
    void VerbParticleStartAge(Velt::TString& arguments);
    void VerbParticleOrigin(Velt::TString& arguments);
    void VerbParticleXVariance(Velt::TString& arguments);
    void VerbParticleYVariance(Velt::TString& arguments);
    void VerbParticleAddTexture(Velt::TString& arguments);
    void VerbParticleClearTextures(Velt::TString& arguments);
    void VerbParticleTint(Velt::TString& arguments);
    void VerbParticleScale(Velt::TString& arguments);
    void VerbParticleLifeTime(Velt::TString& arguments);
    void VerbParticleVelocity(Velt::TString& arguments);
    void VerbParticleBurstCount(Velt::TString& arguments);
    void VerbParticleFollow2D(Velt::TString& arguments);
    void VerbParticleFollow3D(Velt::TString& arguments);
    void VerbParticleGravity(Velt::TString& arguments);
    void VerbParticleFollowOffset(Velt::TString& arguments);
    void VerbParticleRandomVelocity(Velt::TString& arguments);

    MouseObjectRegistry mObjects;
    bool mButtonDown = false;
    int mPointerX = 0;
    int mPointerY = 0;
    std::shared_ptr<Velt::TSprite> mBackground;
    float mStoryTime = 0.0f;
    float mPreviousStoryTime = 0.0f;
    TimedEventQueue mEvents;
    FrameTimer mFrameClock;
    Scene mScene;
    std::vector<ImageEffect> mEffects2D;
    std::vector<ImageEffect3D> mEffects3D;
    Draw3DManager mDraw3D;
    bool mWaiting = false;
    std::shared_ptr<SpriteButton> mSkipButton;
    std::shared_ptr<SpriteButton> mReplayButton;
    bool mFlickerOn = false;
    float mVeilAlpha = 0.35f;
    Velt::TVec3 mVeilCorners[4];
    std::vector<std::shared_ptr<MouseObject>> mLightingObjects;
    bool mLightingOn = false;
    float mFlashAlpha = 0.0f;
    int mLightingIndex = 0;
    Velt::TString mLightingLayer;
    std::vector<std::shared_ptr<Velt::TTexture>> mRainFrames;
    bool mRainOn = false;
    float mRainTimer = 0.125f;
    int mRainFrame = 0;
    std::unique_ptr<Velt::TLuaGlobalBindings> mBindings;
};
