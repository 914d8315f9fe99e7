// How a pet looks: the particles of its wanted service, the wrapped model once its burrito is
// done, when its model shows, and its 2D overlay of bubble, hearts, texts and pop-up.
#include "game/shop/pets/Cat.h"

#include "core/foundation/TColor.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/model/TModel.h"
#include "core/model/TModelInstance.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/customers/Customer.h"
#include "game/shop/pets/CatAssetNames.h"
#include "game/shop/pets/ShopChance.h"
#include "game/shop/stations/Station.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstdint>

using namespace Velt;

namespace {

const char* const kBurritoModel = "cats/models/cat_burrito_3_combined.x";
const char* const kBurritoPicture = "cats/misc/burrito.png";
const char* const kEmptyHeart = "speech/heart_outline.png";

// The particles of one look; every look spawns one particle at a time.
struct ParticleLook {
    const char* texture;
    float spawnRate;
    float lifeTime;
    float xSpread;
    float ySpread;
    float scale;
};

const ParticleLook kFleaLook = {"cats/misc/flea.png", 10.0f, 0.5f, 5.0f, 2.5f, 1.0f};
const ParticleLook kDropletLook = {"cats/misc/dropletnew.png", 6.0f, 0.5f, 5.0f, 2.5f, 0.125f};
const ParticleLook kHairLook = {"cats/misc/hair.png", 15.0f, 1.0f, 10.0f, 5.0f, 0.125f};

const TVec3 kDropletVelocity(0.0f, 50.0f, 0.0f);
const TVec3 kHairVelocity(0.0f, 20.0f, 0.0f);
// Loose hair swings to either side as it falls: (life fraction, radians).
const ParticleCurve::Key kHairSwing[] = {
    {0.0f, 0.0f}, {0.25f, 0.959931f}, {0.5f, 0.0f}, {0.75f, -0.959931f}, {1.0f, 0.0f}};

constexpr int kFleaVelocityCount = 360;
constexpr std::uint32_t kFleaDirections = 360;
constexpr std::uint32_t kFleaTopSpeed = 25;

// The bubble sits this far below the pet, or above it while carried.
constexpr float kBubbleDrop = 10.0f;
// A full heart for this much health or less pulses while the blink phase is on.
constexpr float kPulsingHealth = 5.0f;
constexpr float kPetPulsingHeartScale = 1.25f;
constexpr float kPetHeartSpacing = 15.0f;
const TVec2 kPetHeartRowOffset(-20.0f, -20.0f);
const TVec2 kCarriedPetHeartRowOffset(-20.0f, -40.0f);
// Full hearts turn red while the burrito wrap waits to be done.
const TColor kBurritoHeartColour(1.0f, 0.0f, 0.0f, 1.0f);

// What a picture drawn centred on the point covers; empty without a picture.
TRect PictureArea(TTexture* picture, const TVec2& centre)
{
    if (picture == nullptr) {
        return TRect();
    }
    const float halfWidth = float(picture->GetWidth()) / 2.0f;
    const float halfHeight = float(picture->GetHeight()) / 2.0f;
    return TRect(int(std::floor(centre.x - halfWidth)), int(std::floor(centre.y - halfHeight)),
        int(std::ceil(centre.x + halfWidth)), int(std::ceil(centre.y + halfHeight)));
}

// Both areas; an empty one adds nothing.
TRect Covering(const TRect& a, const TRect& b)
{
    if (a.left >= a.right || a.top >= a.bottom) {
        return b;
    }
    if (b.left >= b.right || b.top >= b.bottom) {
        return a;
    }
    return TRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom));
}

// The place as a station whose job runs; empty for anything else.
std::shared_ptr<Station> RunningStationOf(const std::shared_ptr<GSActor>& place)
{
    if (place == nullptr || !place->IsKindOf(&Station::ClassId)) {
        return nullptr;
    }
    const auto station = std::static_pointer_cast<Station>(place);
    return station->IsWorking() ? station : nullptr;
}

// Fleas hop off in every direction: a whole number of degrees and a speed of 1 to 25 each,
// drawn in that order.
std::vector<TVec3> MakeFleaVelocities()
{
    std::vector<TVec3> velocities;
    velocities.reserve(kFleaVelocityCount);
    for (int i = 0; i < kFleaVelocityCount; ++i) {
        const float degrees = float(ShopChance::Draw() % kFleaDirections);
        const float speed = float(ShopChance::Draw() % kFleaTopSpeed + 1);
        const float radians = degrees * float(kPi) / 180.0f;
        velocities.emplace_back(speed * std::cos(radians), speed * std::sin(radians), 0.0f);
    }
    return velocities;
}

} // namespace

// ---- service effects ----

void Cat::StartServiceEffect(int service)
{
    m_particles->spawnRate = 0.0f;
    m_particles->ClearTextures();
    if (IsWantDone(kServiceBurrito)) {
        WearBurritoWrap();
    }
    StartParticleLook(service);
}

void Cat::WearBurritoWrap()
{
    TAssetMap* assets = GetGameAssetMap();
    const std::shared_ptr<TModel> wrap = assets != nullptr ? assets->GetModel(kBurritoModel) : nullptr;
    if (wrap != nullptr) {
        // The wrap is built on the cat's skeleton: every clip of the pet plays on it, so the
        // pet stays wrapped whatever it plays next.
        PlayAnimationsOn(CreateModelInstance(wrap));
    }
    // The wrap's own picture is loaded with it; the pet keeps the skin of its kind.
    skin = TTexture::Get(kBurritoPicture);
    skin = GetSkinTexture(m_petType);
    QueueAnimation(CatAssetNames::kIdleAnimation, kUntilReplaced);
}

void Cat::StartParticleLook(int service)
{
    const ParticleLook* look = nullptr;
    if (service == kServiceShampoo) {
        look = &kFleaLook;
        m_particles->SetVelocities(MakeFleaVelocities());
    } else if (service == kServiceDry) {
        look = &kDropletLook;
        m_particles->AddVelocity(kDropletVelocity);
    } else if (service == kServiceBrushing) {
        look = &kHairLook;
        m_particles->AddVelocity(kHairVelocity);
        for (const ParticleCurve::Key& key : kHairSwing) {
            m_particles->rotationCurve.AddKey(key.time, key.value);
        }
    } else {
        return;
    }
    m_particles->SetFollow3D(weak_from_this().lock());
    m_particles->spawnRate = look->spawnRate;
    m_particles->numberToSpawn = 1;
    m_particles->lifeTime = look->lifeTime;
    m_particles->SetTexture(look->texture);
    m_particles->xVariance = look->xSpread;
    m_particles->yVariance = look->ySpread;
    m_particles->scale = look->scale;
}

// ---- the model ----

bool Cat::IsShownWithOwner() const
{
    const std::shared_ptr<Customer> owner = m_owner.lock();
    return owner != nullptr && owner->IsReactionDone();
}

void Cat::Draw()
{
    if (!IsActive()) {
        return;
    }
    if (m_state == kStateWithOwner && !IsShownWithOwner()) {
        return;
    }
    if (m_state == kStateInStation) {
        const std::shared_ptr<Station> station = RunningStationOf(GetPlace());
        if (station != nullptr && !station->NeedsEmployee()) {
            return;
        }
    }
    MouseObject3D::Draw();
}

// ---- the overlay ----

void Cat::DrawOverlay()
{
    if (!IsActive() || m_state == kStateWithOwner || m_overlayOff) {
        return;
    }
    const std::shared_ptr<Station> station = RunningStationOf(GetPlace());
    const TDrawSpec faded(TVec2(0.0f, 0.0f), GetAlpha(), 1.0f, 0);
    if (m_state == kStateInStation && station != nullptr) {
        station->DrawEffects(faded);
        return;
    }
    m_particles->Draw(IdentitySpec());
    DrawBubble(TDrawSpec(GetBubblePlace(), GetAlpha(), 1.0f, 0));
    DrawHeartMeter();
    if (station != nullptr) {
        station->DrawEffects(faded);
    }
    if (m_cashTextShown) {
        m_cashText->Draw(0, 0, 1.0f, 1.0f);
    }
    if (m_heartPopupTimer > 0.0f) {
        m_heartPopupText->Draw(0, 0, 1.0f, 1.0f);
        m_heartPopupIcon->Draw(IdentitySpec());
    }
}

bool Cat::ShowsBubble() const
{
    if (!IsActive() || m_state == kStateWithOwner || m_overlayOff) {
        return false;
    }
    if (m_state == kStateInStation && RunningStationOf(GetPlace()) != nullptr) {
        return false;
    }
    if (m_heartLoss->IsPlaying()) {
        return true;
    }
    return !(m_fleeing || (!m_runner && m_heartBlinkOn && m_health <= Cat::kHealthPerHeart));
}

TVec2 Cat::GetBubblePlace() const
{
    const TVec2 drawn = GetDrawPositionXY();
    return TVec2(drawn.x, drawn.y + (m_carried ? -kBubbleDrop : kBubbleDrop));
}

TRect Cat::GetOverlayReach() const
{
    const TVec2 bubbleDrop(0.0f, kBubbleDrop);
    TRect reach = PictureArea(m_bubbleBackground->GetSprite()->GetTexture().get(),
        bubbleDrop + m_bubbleBackground->GetSpritePosition());
    const std::size_t hearts = GetHeartRow(m_maxHealth, m_maxHealth, true).size();
    if (m_runner || hearts == 0) {
        return reach;
    }
    TTexture* const heart = GetGameAnimatedTexture(CatAssetNames::kHeartAnimation).get();
    const TRect first = PictureArea(heart, kPetHeartRowOffset);
    const int rowLength = int(kPetHeartSpacing * float(hearts - 1));
    return Covering(reach, TRect(first.left, first.top, first.right + rowLength, first.bottom));
}

void Cat::DrawBubble(const TDrawSpec& spec)
{
    if (m_heartLoss->IsPlaying()) {
        m_bubbleBackground->Draw(spec);
        m_heartLoss->Draw(spec);
        return;
    }
    // The bubble of a pet low on health blinks against its full hearts.
    if (m_fleeing || (!m_runner && m_heartBlinkOn && m_health <= Cat::kHealthPerHeart)) {
        return;
    }
    m_bubbleBackground->Draw(spec);
    m_wantIcon->Draw(spec);
}

std::vector<Cat::HeartMark> Cat::GetHeartRow(float health, float maxHealth, bool blinkOn)
{
    std::vector<HeartMark> row;
    const bool low = health <= Cat::kHealthPerHeart;
    if (!low || blinkOn) {
        for (float left = health; left > 0.0f && int(row.size()) < kMaxHeartMarks; left -= Cat::kHealthPerHeart) {
            const bool pulsing = blinkOn && left <= kPulsingHealth;
            row.push_back(HeartMark{true, pulsing ? kPetPulsingHeartScale : 1.0f});
        }
    }
    float missing = maxHealth - std::max(health, 0.0f);
    if (low && !blinkOn) {
        missing += Cat::kHealthPerHeart;
    }
    for (; missing >= Cat::kHealthPerHeart && int(row.size()) < kMaxHeartMarks; missing -= Cat::kHealthPerHeart) {
        row.push_back(HeartMark{false, 1.0f});
    }
    return row;
}

void Cat::DrawHeartMeter()
{
    if (m_runner) {
        return;
    }
    const std::vector<HeartMark> row = GetHeartRow(m_health, m_maxHealth, m_heartBlinkOn);
    if (row.empty()) {
        return;
    }
    const std::shared_ptr<TAnimatedTexture> fullHeart = GetGameAnimatedTexture(CatAssetNames::kHeartAnimation);
    const std::shared_ptr<TTexture> emptyHeart = GetGameTexture(kEmptyHeart);
    const bool burritoWaits = HasWant(kServiceBurrito) && !IsWantDone(kServiceBurrito);
    // The full hearts come first and all show the animation's first frame; the shared
    // animation is set to it once for the row, and nothing in the row's draws moves it.
    if (row.front().full && fullHeart != nullptr) {
        fullHeart->SetFrame(0);
    }
    const float alpha = GetAlpha();
    TVec2 place = GetDrawPositionXY() + (m_carried ? kCarriedPetHeartRowOffset : kPetHeartRowOffset);
    for (const HeartMark& mark : row) {
        TTexture* texture = mark.full ? static_cast<TTexture*>(fullHeart.get()) : emptyHeart.get();
        if (texture != nullptr) {
            TDrawSpec spec(place, alpha, mark.scale, 0);
            if (mark.full && burritoWaits) {
                spec.color = kBurritoHeartColour;
            }
            texture->DrawSprite(spec);
        }
        place.x += kPetHeartSpacing;
    }
}
