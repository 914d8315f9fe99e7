/*
 * Builds the menu's scene once, then moves it on in Update and paints it in three separate draw
 * steps that the menu calls. The assets are loaded before the objects are built, because the
 * builders look their pictures up in the asset map. A pet enters the pet list, the 3D draw list
 * and the menu's registry together, and leaves all three together once it has walked off the left
 * edge. The registry belongs to someone else and lives longer, so the destructor takes out of it
 * whatever the backdrop still has there.
 */
#include "game/screens/startmenu/StartMenuBackdrop.h"

#include "core/foundation/TPlatform.h"
#include "core/foundation/TVec3.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/world/Draw3DEntry.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatModelsByType.h"

#include <algorithm>
#include <iterator>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(StartMenuBackdrop);

namespace {

const char kBeltBaseImage[] = "main_menu/conveyer_base.png";
const char* const kBeltFrameImages[StartMenuBackdrop::kBeltFrames] = {"main_menu/conveyer/conveyer_01.png",
    "main_menu/conveyer/conveyer_02.png", "main_menu/conveyer/conveyer_03.png",
    "main_menu/conveyer/conveyer_04.png", "main_menu/conveyer/conveyer_05.png"};
const char kDiscoAnimation[] = "main_menu/ball.xml";
const char kBlinkAnimation[] = "main_menu/blink.xml";
const char kPictureImage[] = "main_menu/pella.png";
const char kStarsImage[] = "main_menu/stars.png";
const char kBubblesImage[] = "main_menu/bubbles.png";

const TVec2 kBeltPosition(400.0f, 412.0f);
const TVec2 kDiscoPosition(684.0f, 84.0f);
const TVec2 kBlinkPosition(692.0f, 422.0f);
const TVec2 kPictureStart(909.0f, 472.0f);
const TVec2 kPictureRest(691.0f, 472.0f);
const TVec2 kStarsPosition(168.0f, 253.0f);
constexpr float kAnimationFrameSeconds = 0.1f;

// Picture heights per second: one full repeat takes 20 s, which is 512 x 0.05 = 25.6 pixels a
// second.
constexpr float kBubbleRise = 0.05f;
// The bubble picture is 512 pixels square and repeats over the 800 x 600 screen.
constexpr float kBubbleRepeatsAcross = 800.0f / 512.0f;
constexpr float kBubbleRepeatsDown = 600.0f / 512.0f;
constexpr float kBubbleLayerWidth = 800.0f;
constexpr float kBubbleLayerHeight = 600.0f;
constexpr int kWrapAddressing = 1;

// Pets come in at the top right of the belt, turned to walk down it towards the viewer.
constexpr int kMenuPetTypes = 5;
const TVec2 kPetEntry(800.0f, 250.0f);
// Radians: half a turn, then -50 and 30 degrees.
const TVec3 kPetTurn(3.14159265f, -0.87266463f, 0.52359879f);
constexpr float kPetStartScale = 100.0f;
// Pixels per second. From x = 800 a pet crosses the left edge after 800 / 90, about 8.9 s, so it
// is normally gone before the next one comes at 9 s. By then it has dropped to about y = 610 and
// grown from scale 100 to about 189.
const TVec2 kPetWalk(-90.0f, 40.5f);
constexpr float kPetGrowth = 10.0f;
constexpr int kNoServiceLook = 8;
const char* const kPetAnimations[] = {"Walking", "Sit_Idle_01", "Sit_Idle_02", "Stretch", "OnBack"};
// Far outside the view: every triangle of a pet drawn there is clipped away.
const TVec2 kOutOfSight(-20000.0f, -20000.0f);

// Without a platform each draw is 0: pets are then of type 0 and play "Walking", and the blink
// test succeeds on every try.
std::uint32_t NextRandom()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr ? platform->Random() : 0u;
}

// A pet of the type at the place, turned to walk down the belt at its starting size, playing
// the animation, without the shop's overlay.
std::shared_ptr<Cat> MakeMenuPet(int type, const TVec2& place, const char* animation)
{
    auto pet = std::make_shared<Cat>();
    CatModelsByType(*pet, type);
    pet->StartServiceEffect(kNoServiceLook);
    pet->SetRotation(kPetTurn);
    // Only x and y come from the place; z stays as the new pet has it.
    pet->SetPosition(TVec3(place.x, place.y, pet->GetPosition().z));
    pet->SetUniformScale(kPetStartScale);
    pet->SetOverlayOff(true);
    pet->QueueAnimation(animation, MouseObject3D::kUntilReplaced);
    return pet;
}

std::shared_ptr<MouseObject> MakePictureObject(const std::shared_ptr<TTexture>& texture, const TVec2& position)
{
    // A missing texture is not set, but the object still exists and has its place, so callers need
    // no null check.
    auto object = std::make_shared<MouseObject>();
    if (texture != nullptr) {
        object->GetSprite()->SetTexture(texture);
    }
    object->SetSpriteOffset(position);
    return object;
}

} // namespace

StartMenuBackdrop::StartMenuBackdrop(MouseObjectRegistry& registry)
    : mRegistry(registry), mDrawList(std::make_shared<Draw3DManager>())
{
    LoadAssets();
    BuildObjects();
}

StartMenuBackdrop::~StartMenuBackdrop()
{
    // Pets still on the belt would otherwise stay registered after their scene is gone.
    for (const std::shared_ptr<Cat>& pet : mPets) {
        mRegistry.Remove3D(pet);
    }
    mRegistry.Remove(mDiscoBall);
}

void StartMenuBackdrop::LoadAssets()
{
    mAssets.AddAsset(kBeltBaseImage, nullptr, false);
    for (const char* frame : kBeltFrameImages) {
        mAssets.AddAsset(frame, nullptr, false);
    }
    for (const char* name : {kDiscoAnimation, kBlinkAnimation, kPictureImage, kStarsImage, kBubblesImage}) {
        mAssets.AddAsset(name, nullptr, false);
    }
}

void StartMenuBackdrop::BuildObjects()
{
    mBeltBase = MakePictureObject(mAssets.GetTexture(kBeltBaseImage), kBeltPosition);
    for (const char* frame : kBeltFrameImages) {
        mBeltFrames.push_back(mAssets.GetTexture(frame));
    }
    // The first frame matches mShownFrame's starting value of 0, so TurnBelt need not set a
    // texture until the frame changes.
    mBelt = MakePictureObject(mBeltFrames.front(), kBeltPosition);
    mDiscoBall = std::make_shared<PaperAnimation>();
    mDiscoBall->SetSpriteOffset(kDiscoPosition);
    mDiscoBall->Play(kAnimationFrameSeconds, PaperAnimation::kForever, mAssets.GetAnimatedTexture(kDiscoAnimation));
    mRegistry.Add("disco", 0, mDiscoBall);
    // The blink gets no animation yet; UpdatePicture starts it for each blink.
    mBlink = std::make_shared<PaperAnimation>();
    mBlink->SetSpriteOffset(kBlinkPosition);
    mPicture = MakePictureObject(mAssets.GetTexture(kPictureImage), kPictureStart);
    mStars = MakePictureObject(mAssets.GetTexture(kStarsImage), kStarsPosition);
    mBubbles = mAssets.GetTexture(kBubblesImage);
}

void StartMenuBackdrop::SetDiscoTint(const TColor& tint)
{
    mDiscoBall->GetSprite()->GetSpec().color = tint;
}

void StartMenuBackdrop::Update(float dt)
{
    mBubbleScroll += kBubbleRise * dt;
    mDiscoBall->Update(dt);
    // Sorting comes before spawning, so a pet that appears in this tick joins the list after the
    // sort.
    mDrawList->SortEntries(dt);
    UpdatePicture(dt);
    UpdateSpawnTimer(dt);
    WalkPets(dt);
    TurnBelt(dt);
}

void StartMenuBackdrop::UpdatePicture(float dt)
{
    // Slide, blink and waiting exclude each other: each of the first two returns early. A random
    // number is therefore drawn only while the picture rests with open eyes, which fixes how many
    // numbers a replay uses.
    if (mSlideLeft > 0.0f) {
        mSlideLeft = std::max(0.0f, mSlideLeft - dt);
        // The elapsed seconds serve directly as the 0 to 1 fraction, which holds only because
        // kSlideSeconds is 1. After 0.25 s, x is 909 - 218 x 0.25 = 854.5. The clamp above makes
        // the last step land exactly on the rest position.
        mPicture->SetSpriteOffset(LerpVec2(kSlideSeconds - mSlideLeft, kPictureStart, kPictureRest));
        return;
    }
    if (mBlinking) {
        mBlinkLeft -= dt;
        mBlink->Update(dt);
        mBlinking = mBlinkLeft > 0.0f;
        return;
    }
    if (NextRandom() % kBlinkChance == 0) {
        mBlinkLeft = kBlinkSeconds;
        mBlinking = true;
        mBlink->Play(kAnimationFrameSeconds, PaperAnimation::kForever, mAssets.GetAnimatedTexture(kBlinkAnimation));
    }
}

void StartMenuBackdrop::UpdateSpawnTimer(float dt)
{
    mSpawnTimer -= dt;
    if (mSpawnTimer > 0.0f) {
        return;
    }
    // The timer restarts at the full 9 s and drops any overshoot, so one tick brings at most one
    // pet, however long it was. The first pet also waits the full time.
    mSpawnTimer = kPetSpawnSeconds;
    SpawnPet();
}

void StartMenuBackdrop::SpawnPet()
{
    // The type is drawn before the animation; swapping the two changes what a seeded generator
    // replays. The remainder of an unsigned number keeps both inside their ranges.
    const int type = static_cast<int>(NextRandom() % kMenuPetTypes);
    const int animation = static_cast<int>(NextRandom() % std::size(kPetAnimations));
    std::shared_ptr<Cat> pet = MakeMenuPet(type, kPetEntry, kPetAnimations[animation]);
    pet->SetPriority(kPetHoverPriority);
    mPets.push_back(pet);
    mDrawList->Add(Draw3DEntry::Of(std::static_pointer_cast<MouseObject3D>(pet)));
    mRegistry.AddUnnamed3D(pet);
}

void StartMenuBackdrop::WalkPets(float dt)
{
    for (std::size_t i = 0; i < mPets.size();) {
        // A copy, not a reference: it keeps the pet alive and valid while the code below takes it
        // out of all its containers.
        const std::shared_ptr<Cat> pet = mPets[i];
        pet->Update(dt);
        const TVec3 position = pet->GetPosition();
        pet->SetPosition(TVec3(position.x + kPetWalk.x * dt, position.y + kPetWalk.y * dt, position.z));
        pet->SetScale(pet->GetScale() + TVec3(kPetGrowth, kPetGrowth, kPetGrowth) * dt);
        if (pet->GetPosition().x < 0.0f) {
            // The entry is built anew from the same pet as in SpawnPet.
            mDrawList->Remove(Draw3DEntry::Of(std::static_pointer_cast<MouseObject3D>(pet)));
            mRegistry.Remove3D(pet);
            mPets.erase(mPets.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // The index moves on only when nothing was erased, since erasing shifts the next pet
            // into this slot.
            ++i;
        }
    }
}

void StartMenuBackdrop::TurnBelt(float dt)
{
    mBeltPhase += dt;
    // Whole cycles are taken off, so a long tick keeps the belt in step instead of restarting it.
    while (mBeltPhase >= kBeltCycleSeconds) {
        mBeltPhase -= kBeltCycleSeconds;
    }
    // A phase of 0.4 s gives 0.4 / 0.75 x 5 = 2.67, so frame 2. The cap keeps a phase rounded up
    // to the cycle's very end from indexing past the last frame.
    const int frame = std::min(kBeltFrames - 1, static_cast<int>(mBeltPhase / kBeltCycleSeconds * kBeltFrames));
    if (frame == mShownFrame) {
        return;
    }
    mShownFrame = frame;
    // If a frame's picture is missing, the belt keeps showing the previous one while the count
    // goes on.
    if (mBeltFrames[std::size_t(frame)] != nullptr) {
        mBelt->GetSprite()->SetTexture(mBeltFrames[std::size_t(frame)]);
    }
}

void StartMenuBackdrop::DrawBehindMenu(const TDrawSpec& spec)
{
    DrawBubbles();
    mBeltBase->Draw(spec);
    mBelt->Draw(spec);
    mDiscoBall->Draw(spec);
    mStars->Draw(spec);
}

void StartMenuBackdrop::DrawBubbles()
{
    // The scroll grows freely in Update and is brought back to 0 to 1 here, so 2.25 becomes 0.25.
    // Whole repeats look the same, so the wrap does not show; it only keeps the number small.
    while (mBubbleScroll > 1.0f) {
        mBubbleScroll -= 1.0f;
    }
    while (mBubbleScroll < 0.0f) {
        mBubbleScroll += 1.0f;
    }
    const float top = mBubbleScroll;
    const TVec3 corners[4] = {TVec3(0.0f, 0.0f, 1.0f), TVec3(kBubbleLayerWidth, 0.0f, 1.0f),
        TVec3(kBubbleLayerWidth, kBubbleLayerHeight, 1.0f), TVec3(0.0f, kBubbleLayerHeight, 1.0f)};
    // The coordinates run past 1, to 1.5625 across and about 1.17 below the top, so the quad needs
    // wrap addressing to repeat the picture. A growing top value moves the bubbles up.
    const TVec2 uvs[4] = {TVec2(0.0f, top), TVec2(kBubbleRepeatsAcross, top),
        TVec2(kBubbleRepeatsAcross, top + kBubbleRepeatsDown), TVec2(0.0f, top + kBubbleRepeatsDown)};
    DrawTexturedQuad(corners, uvs, TColor(1.0f, 1.0f, 1.0f, 1.0f), mBubbles, kWrapAddressing);
}

void StartMenuBackdrop::DrawPets()
{
    if (!mPetDrawnOutOfSight) {
        mPetDrawnOutOfSight = true;
        DrawPetOutOfSight();
    }
    mDrawList->DrawEntries();
}

void StartMenuBackdrop::DrawPetOutOfSight()
{
    // This pet enters neither the pet list nor the registry, so it never walks and cannot be
    // hovered.
    mDrawList->Draw3D(MakeMenuPet(0, kOutOfSight, kPetAnimations[0]));
}

void StartMenuBackdrop::DrawPicture(const TDrawSpec& spec)
{
    mPicture->Draw(spec);
    // The blink lies over the picture, so it is drawn second.
    if (mBlinking) {
        mBlink->Draw(spec);
    }
}
