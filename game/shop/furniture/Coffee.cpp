/*
 * Counts the cups in a pot the player can drag and refills it on a timer that runs whether or not
 * cups are missing. A change of the count is followed by UpdatePotImage, which picks the matching
 * picture, and both Serve and a mouse release bring the pot back through SendPotHome. The home is
 * worked out in Invalidate, so that has to run before a drag can end in the right place.
 */
#include "game/shop/furniture/Coffee.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSprite.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/audio/SoundEffect.h"
#include "game/framework/root/GameBase.h"
#include "game/shop/furniture/SpritePlacement.h"
#include "game/shop/mode/GameMode1.h"

#include <cmath>

using namespace Velt;

VG_DEFINE_CLASS_KINDS(Coffee, GSTileActor, GSActor, MouseObject);

namespace {

const char* const kTablePicture = "coffee/table.png";
const char* const kBottomPicture = "coffee/coffee_bottom.png";
const char* const kTopPicture = "coffee/coffee_top.png";
const char* const kRefillCue = "audio/sfx/coffee_cue.ogg";
const char* const kCoffeeName = "Coffee";

// The parts' places relative to the table picture.
const TVec2 kBottomOffset(0.0f, -60.0f);
const TVec2 kTopOffset(6.0f, -75.0f);
const TVec2 kPotHomeOffset(5.0f, -55.0f);

// Pot pictures by cups, 0 to 4, for the large pot and the small one; more cups show empty.
const char* const kLargePotPictures[] = {"coffee/coffepot_empty.png", "coffee/coffe_1-4.png",
    "coffee/coffe_optimistic.png", "coffee/coffe_3-4.png", "coffee/coffepot_full.png"};
const char* const kSmallPotPictures[] = {"coffee/coffepot_empty.png", "coffee/coffe_optimistic.png",
    "coffee/coffepot_full.png"};

} // namespace

Coffee::Coffee()
    : m_bottomPart(TSprite::Create(0, GetGameTexture(kBottomPicture)))
    , m_topPart(TSprite::Create(0, GetGameTexture(kTopPicture)))
    , m_pot(std::make_shared<MouseObject>())
    , m_cups(FullPotCups())
{
    GetSprite()->SetTexture(GetGameTexture(kTablePicture));
    SetName(kCoffeeName);
    SetPriority(kHoverPriority);
    UpdatePotImage();
}

Coffee::~Coffee() = default;

std::uint32_t Coffee::FullPotCups()
{
    // The upgrade is looked up on each call and not kept, so a purchase takes effect at once: 2
    // cups that filled the small pot no longer count as full, and the next refill brings 4.
    const GameBase* game = GameBase::GetInstance();
    return game != nullptr && game->IsUpgradeBought(kLargePotUpgrade) ? kLargePot : kSmallPot;
}

const char* Coffee::PotImageName(std::uint32_t cups, bool largePot)
{
    if (largePot) {
        return cups < std::size(kLargePotPictures) ? kLargePotPictures[cups] : kLargePotPictures[0];
    }
    return cups < std::size(kSmallPotPictures) ? kSmallPotPictures[cups] : kSmallPotPictures[0];
}

void Coffee::UpdatePotImage()
{
    m_pot->GetSprite()->SetTexture(GetGameTexture(PotImageName(m_cups, FullPotCups() == kLargePot)));
}

void Coffee::Invalidate()
{
    GSTileActor::Invalidate();
    const TVec2 table = GetSpritePosition();
    PlaceSprite(*m_bottomPart, table + kBottomOffset);
    PlaceSprite(*m_topPart, table + kTopOffset);
    m_potHome = table + kPotHomeOffset;
    // A dragged pot stays where the pointer put it; only its home moves, and SendPotHome uses the
    // new one later.
    if (!m_potDragged) {
        m_pot->SetSpriteOffset(m_potHome);
    }
}

void Coffee::Draw(const TDrawSpec& spec)
{
    const GameMode1* mode = GameMode1::GetRunning();
    DrawWithEmployeeHeld(spec, mode != nullptr && mode->GetHeldEmployee() != nullptr);
}

void Coffee::DrawWithEmployeeHeld(const TDrawSpec& spec, bool employeeHeld)
{
    if (!IsActive() || !IsRendererDrawing()) {
        return;
    }
    const TDrawSpec scaled = ScaledSpec(spec);
    ApplyTransform();
    if (employeeHeld && (IsHovered() || GetOutlineColour().a > 0.0f)) {
        DrawOutline(scaled);
    }
    GetSprite()->Draw(scaled, -1);
    m_bottomPart->Draw(scaled, -1);
    m_pot->Draw(scaled);
    m_topPart->Draw(scaled, -1);
}

bool Coffee::IsMouseEnabled()
{
    // False during a drag, while CapturesMouse stays true because lifting the pot takes no cup.
    return m_cups > 0 && !m_potDragged;
}

bool Coffee::CapturesMouse()
{
    return m_cups > 0;
}

void Coffee::OnMouseMove(const TVec2& localPoint)
{
    if (m_potDragged) {
        m_pot->SetSpriteOffset(localPoint);
    }
}

void Coffee::OnMouseDown(const TVec2&)
{
    if (m_cups > 0) {
        m_potDragged = true;
    }
}

void Coffee::OnMouseUp()
{
    SendPotHome();
}

bool Coffee::HitTest(const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer)
{
    const int threshold = GetHitThreshold() >= 0 ? GetHitThreshold() : alphaThreshold;
    TDrawSpec scaled = ScaledSpec(spec);
    // The pot and the two parts are not children of the table's sprite, so the placement of that
    // sprite's parent reaches them only through this spec.
    if (const TSprite* parent = GetSprite()->GetParent()) {
        scaled = parent->GetSpec().Concat(scaled);
    }
    return m_pot->HitTest(point, scaled, threshold, layer) || m_bottomPart->HitTest(point, scaled, threshold, layer)
        || m_topPart->HitTest(point, scaled, threshold, layer) || GetSprite()->HitTest(point, scaled, threshold, layer);
}

void Coffee::Update(float dt)
{
    UpdateOutline();
    // A NaN let through would stay in the timer, and since NaN <= 0 is false the pot would never
    // refill again.
    if (!std::isfinite(dt) || dt < 0.0f) {
        return;
    }
    m_refillTimer -= dt;
    if (m_refillTimer <= 0.0f) {
        // The overshoot is dropped and one tick gives one refill at most: with 0.5 s left, a tick
        // of 2 s refills now and the next refill is a full 30 s away.
        m_refillTimer = kRefillSeconds;
        m_cups = FullPotCups();
        PlayRefillCue();
        UpdatePotImage();
    }
}

bool Coffee::Serve()
{
    if (m_cups == 0) {
        return false;
    }
    // Has to be tested before the cup is taken. In a small pot the first pour goes from 2 to 1 and
    // sets the timer to 30; the second goes from 1 to 0 and leaves it running, so an empty pot
    // refills 30 s after the first pour, not the second.
    if (m_cups == FullPotCups()) {
        m_refillTimer = kRefillSeconds;
    }
    --m_cups;
    UpdatePotImage();
    SendPotHome();
    if (GameBase* game = GameBase::GetInstance()) {
        game->IncrementMetric(kCupsServedMetric);
    }
    return true;
}

void Coffee::PlayRefillCue()
{
    PlaySoundEffect(kRefillCue, false);
}

void Coffee::SendPotHome()
{
    m_potDragged = false;
    m_pot->SetSpriteOffset(m_potHome);
}
