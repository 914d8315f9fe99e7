#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TVec2.h"
#include "core/graphics/assets/TAssetMap.h"

#include <memory>
#include <vector>

namespace Velt {
class TDrawSpec;
class TTexture;
} // namespace Velt

class Cat;
class Draw3DManager;
class MouseObject;
class MouseObjectRegistry;
class PaperAnimation;

// The animated scene behind the start menu: rising bubbles over the whole screen, a
// conveyor belt whose five frames turn every 0.15 s, a turning disco ball (registered in
// the menu's registry as "disco"), a star decoration, the shop owner's picture that slides
// in from the right edge in one second and then blinks (one tick in 50, for 0.4 s), and a
// pet that comes walking down the belt every 9 s, growing as it nears, until it leaves the
// screen on the left.
//
// The menu owns it and advances it with the clamped frame time of its tick; the random
// choices (blink, pet type, pet animation) use the platform generator, so a seeded
// generator and a fixed step replay the same scene. Its pictures come from its own asset
// map; a missing one leaves that object blank. The pets are in the registry and the 3D draw
// list exactly while they are in the pet list. Main thread only.
class StartMenuBackdrop final {
public:
    VG_DECLARE_ROOT_CLASS(StartMenuBackdrop);

    static constexpr int kBeltFrames = 5;
    static constexpr float kBeltCycleSeconds = 0.75f;
    static constexpr float kPetSpawnSeconds = 9.0f;
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kBlinkSeconds = 0.4f;
    static constexpr int kBlinkChance = 50;
    static constexpr int kPetHoverPriority = 20;

    // Loads the assets, builds the objects and registers the disco ball in the registry,
    // which must outlive the backdrop.
    explicit StartMenuBackdrop(MouseObjectRegistry& registry);
    ~StartMenuBackdrop();
    StartMenuBackdrop(const StartMenuBackdrop&) = delete;
    StartMenuBackdrop& operator=(const StartMenuBackdrop&) = delete;

    // One tick of dt seconds: bubbles, disco ball, draw order, picture, pets, belt.
    void Update(float dt);

    // Inside a 2D block: the bubble layer, the belt's base, the belt, the disco ball, the stars.
    void DrawBehindMenu(const Velt::TDrawSpec& spec);
    // Outside a 2D block: the pets through the 3D draw list. The first call also draws a
    // pet out of sight, so that the renderer readies its way of drawing pets (on a software
    // renderer a first pet costs a frame about 10 ms) here and not on a shop day's first
    // frames; it leaves no pixel and takes nothing from the random generator.
    void DrawPets();
    // Inside a 2D block: the owner's picture and, while she blinks, her eyes closing.
    void DrawPicture(const Velt::TDrawSpec& spec);

    // The disco ball's tint (the menu reddens it for the players who reached the last level).
    void SetDiscoTint(const Velt::TColor& tint);
    const std::shared_ptr<PaperAnimation>& GetDiscoBall() const { return mDiscoBall; }
    const std::shared_ptr<MouseObject>& GetBelt() const { return mBelt; }
    const std::shared_ptr<MouseObject>& GetPicture() const { return mPicture; }
    const std::vector<std::shared_ptr<Velt::TTexture>>& GetBeltFrames() const { return mBeltFrames; }
    int GetShownFrame() const { return mShownFrame; }
    float GetBeltPhase() const { return mBeltPhase; }
    bool IsBlinking() const { return mBlinking; }
    float GetBubbleScroll() const { return mBubbleScroll; }
    void SetBubbleScroll(float scroll) { mBubbleScroll = scroll; }
    const std::vector<std::shared_ptr<Cat>>& GetPets() const { return mPets; }
    const Draw3DManager& GetDrawList() const { return *mDrawList; }
    float GetSpawnTimer() const { return mSpawnTimer; }

private:
    void LoadAssets();
    void BuildObjects();
    void UpdatePicture(float dt);
    void UpdateSpawnTimer(float dt);
    void SpawnPet();
    void WalkPets(float dt);
    void TurnBelt(float dt);
    void DrawBubbles();
    void DrawPetOutOfSight();

    MouseObjectRegistry& mRegistry;
    std::shared_ptr<MouseObject> mBeltBase;
    std::shared_ptr<MouseObject> mBelt;
    std::vector<std::shared_ptr<Velt::TTexture>> mBeltFrames;
    float mBeltPhase = 0.0f;
    int mShownFrame = 0;
    std::shared_ptr<PaperAnimation> mDiscoBall;
    std::shared_ptr<PaperAnimation> mBlink;
    std::shared_ptr<MouseObject> mPicture;
    bool mBlinking = false;
    float mBlinkLeft = 0.0f;
    float mSlideLeft = kSlideSeconds;
    std::shared_ptr<MouseObject> mStars;
    std::shared_ptr<Velt::TTexture> mBubbles;
    float mBubbleScroll = 0.0f;
    Velt::TAssetMap mAssets;
    std::vector<std::shared_ptr<Cat>> mPets;
    std::shared_ptr<Draw3DManager> mDrawList;
    float mSpawnTimer = kPetSpawnSeconds;
    bool mPetDrawnOutOfSight = false;
};
