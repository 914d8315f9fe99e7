/*
 * Runs a push button whose mouse events choose one of four states, while drawing settles whatever
 * work has been marked since the last draw. The state number indexes the image, animation and
 * state-text arrays alike, so it decides picture, playback and wording together. A state change
 * marks image, label and overlay, and refreshing the image also rewinds the animations. Drawing
 * does not advance animations; that takes calls to UpdateAnimation with the elapsed seconds.
 */
#include "game/framework/widgets/SpriteButton.h"

#include "core/foundation/TColor.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/sound/TSound.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/widgets/TextPackage.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_CLASS(SpriteButton, MouseObject);

namespace {

const char* const kDefaultImages[SpriteButton::kStateCount] = {
    "buttons/buttonup.png", "buttons/buttondown.png", "buttons/buttonrollover.png", "buttons/buttondown.png"};
const char* const kClickSound = "audio/sfx/buttonclick.ogg";
const char* const kLabelFont = "fonts/arial.mvec";
const int kLabelSize = 18;

// The kind check is what makes the static cast valid. Null or a plain texture gives null, which
// UpdateAnimation treats as nothing to play.
std::shared_ptr<TAnimatedTexture> AsAnimated(const std::shared_ptr<TTexture>& texture)
{
    if (texture == nullptr || !texture->IsKindOf(&TAnimatedTexture::ClassId)) {
        return nullptr;
    }
    return std::static_pointer_cast<TAnimatedTexture>(texture);
}

int WidthOf(const std::shared_ptr<TTexture>& texture)
{
    return texture != nullptr ? int(texture->GetWidth()) : 0;
}

} // namespace

SpriteButton::SpriteButton()
    : m_label(std::make_shared<TextPackage>()),
      m_overlay(TSprite::Create(0, nullptr)),
      m_rolloverSound(TSound::Get(kClickSound, true)),
      m_clickSound(TSound::Get(kClickSound, true))
{
    for (int state = 0; state < kStateCount; ++state) {
        m_images[std::size_t(state)] = TTexture::Get(kDefaultImages[state]);
    }
    m_label->SetFont(kLabelFont);
    m_label->SetSize(kLabelSize);
    m_label->SetWidth(WidthOf(m_images[kUp]));
    m_label->SetColor(TColor(0, 0, 0, 1));
    // As a child of the button's sprite, the overlay is drawn with that sprite, so DrawButton
    // makes no separate call for it.
    GetSprite()->AddChild(m_overlay, false);
    // Gives the sprite a picture at once, so a hit test before the first draw already has an image
    // to work on.
    if (m_images[kUp] != nullptr) {
        GetSprite()->SetTexture(m_images[kUp]);
    }
}

SpriteButton::~SpriteButton() = default;

void SpriteButton::Invalidate()
{
    // Of the three marked jobs only the label's reads the sprite's position; the image and the
    // overlay's scale do not depend on it.
    m_labelDirty = true;
}

void SpriteButton::Draw(const TDrawSpec& spec)
{
    DrawButton(spec, false);
}

void SpriteButton::DrawWithStateLabel(const TDrawSpec& spec)
{
    DrawButton(spec, true);
}

void SpriteButton::DrawButton(const TDrawSpec& spec, bool useStateLabel)
{
    if (!IsActive() || !IsRendererDrawing()) {
        return;
    }
    UpdateImage();
    ApplyTransform();
    // Must come before UpdateLabel: UseStateLabel acts only while the label is marked, and
    // UpdateLabel clears that mark.
    if (useStateLabel) {
        UseStateLabel();
    }
    UpdateLabel();
    UpdateOverlay();
    GetSprite()->Draw(spec, -1);
    // The label is outside the sprite tree, so it is drawn last, over the picture. It receives
    // only the place where the transform puts the origin, cut to whole numbers: (10.7, 5.2)
    // becomes (10, 5).
    const TVec2 origin = TransformPoint(0, 0, spec.transform);
    m_label->Draw(int(origin.x), int(origin.y), 1.0f, 1.0f);
}

bool SpriteButton::IsMouseEnabled()
{
    return IsActive() && m_enabled;
}

void SpriteButton::OnMouseEnter(bool buttonDown)
{
    SetHoverState(buttonDown);
    PlayOnce(m_rolloverSound);
}

void SpriteButton::OnMouseLeave()
{
    SetState(IsHovered() ? kOver : kUp);
}

void SpriteButton::OnMouseDown(const TVec2& /*localPoint*/)
{
    SetState(IsHovered() ? kDown : kUp);
    PlayOnce(m_clickSound);
}

void SpriteButton::OnMouseUp()
{
    SetState(IsHovered() ? kOver : kUp);
}

bool SpriteButton::HitTest(const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer)
{
    // The button's own threshold wins when it is 0 or more; a negative one defers to the caller's.
    const int threshold = GetHitThreshold() >= 0 ? GetHitThreshold() : alphaThreshold;
    if (!m_hitAllImages) {
        return GetSprite()->HitTest(point, spec, threshold, layer);
    }
    return HitAnyImage(point, spec, threshold, layer);
}

void SpriteButton::SetLabel(const TString& text)
{
    m_label->SetText(text);
}

TString SpriteButton::GetLabel() const
{
    return m_label->GetText();
}

void SpriteButton::SetStateLabel(int state, const TString& text)
{
    if (IsValidState(state)) {
        m_stateLabels[std::size_t(state)] = text;
        m_labelDirty = true;
    }
}

void SpriteButton::UseStateLabel()
{
    // A state without a text of its own leaves the label alone, so wording taken from an earlier
    // state stays until something replaces it.
    if (m_labelDirty && IsValidState(m_state) && !m_stateLabels[std::size_t(m_state)].IsEmpty()) {
        m_label->SetText(m_stateLabels[std::size_t(m_state)]);
    }
}

bool SpriteButton::HitTestWithLabel(const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer)
{
    // Pending placement is settled first, because the bounds are read from the label as last
    // placed.
    UpdateLabel();
    TRect bounds;
    m_label->GetBounds(bounds);
    // Left and top edges count as inside, right and bottom do not: a box from 10 to 50 takes x =
    // 10 but not x = 50.
    if (point.x >= bounds.left && point.x < bounds.right && point.y >= bounds.top && point.y < bounds.bottom) {
        return true;
    }
    return HitTest(point, spec, alphaThreshold, layer);
}

void SpriteButton::SetLabelOffset(int x, int y)
{
    m_labelOffsetX = x;
    m_labelOffsetY = y;
    m_labelDirty = true;
}

void SpriteButton::SetImages(
    const std::shared_ptr<TTexture>& up, const std::shared_ptr<TTexture>& over, const std::shared_ptr<TTexture>& down)
{
    m_images[kUp] = up;
    m_images[kOver] = over;
    m_images[kDown] = down;
    // The spare state shares the pressed picture until a caller such as SpriteRadio sets another.
    m_images[kSpare] = down;
    ResetAnimations();
}

void SpriteButton::UseCornerImages()
{
    SetImages(TTexture::Get("buttons/cornerbuttonup.png"), TTexture::Get("buttons/cornerbuttonrollover.png"),
        TTexture::Get("buttons/cornerbuttondown.png"));
}

void SpriteButton::SetStateImage(int state, const std::shared_ptr<TTexture>& image)
{
    if (!IsValidState(state)) {
        return;
    }
    m_images[std::size_t(state)] = image;
    // Fresh settings switch animation off for this state, so a still image never inherits the
    // speed or looping of the one before.
    m_animations[std::size_t(state)] = StateAnimation();
    MarkAllDirty();
}

std::shared_ptr<TTexture> SpriteButton::GetStateImage(int state) const
{
    return IsValidState(state) ? m_images[std::size_t(state)] : nullptr;
}

void SpriteButton::SetAnimatedImage(
    int state, const std::shared_ptr<TAnimatedTexture>& image, float speed, bool looping)
{
    if (!IsValidState(state)) {
        return;
    }
    m_images[std::size_t(state)] = image;
    StateAnimation& animation = m_animations[std::size_t(state)];
    // Clearing the whole record first also drops the old frame and finished flag, so playback
    // starts from 0.
    animation = StateAnimation();
    animation.animated = true;
    animation.speed = speed;
    animation.looping = looping;
    MarkAllDirty();
}

void SpriteButton::SetOverlayTexture(const std::shared_ptr<TTexture>& texture)
{
    m_overlay->SetTexture(texture);
    m_overlayDirty = true;
}

std::shared_ptr<TTexture> SpriteButton::GetOverlayTexture() const
{
    return m_overlay->GetTexture();
}

void SpriteButton::SetHoverState(bool buttonDown)
{
    if (!IsHovered()) {
        SetState(kUp);
    } else {
        SetState(buttonDown ? kDown : kOver);
    }
}

void SpriteButton::UpdateAnimation(float seconds)
{
    StateAnimation& animation = m_animations[std::size_t(m_state)];
    if (!animation.animated || !m_fitLabelWidth) {
        return;
    }
    const std::shared_ptr<TAnimatedTexture> image = AsAnimated(m_images[std::size_t(m_state)]);
    if (image == nullptr) {
        return;
    }
    const int frames = image->GetFrameCount();
    // An image without frames has nothing to advance through (and a looping one would
    // never leave the wrap below).
    if (frames <= 0) {
        return;
    }
    const int old = int(animation.frame);
    animation.frame += animation.speed * seconds;
    // With 3 frames, moving from 1.0 at speed 10 over 0.25 seconds gives 3.5. A looping animation
    // subtracts 3 and goes on at 0.5, keeping the fraction; one that does not loop is set to 2 and
    // marked finished, which also ends this loop.
    while (animation.frame >= float(frames)) {
        if (animation.looping) {
            animation.frame -= float(frames);
        } else {
            animation.finished = true;
            animation.frame = float(frames - 1);
        }
    }
    // Only a change of the whole frame number is visible, so going from 2.1 to 2.6 neither touches
    // the sprite nor asks the window for a redraw.
    if (int(animation.frame) != old) {
        GetSprite()->SetFrame(int(animation.frame));
        if (TWindowManager* manager = GetWindowManager()) {
            manager->SetDirty();
        }
    }
}

void SpriteButton::CopyFrom(const SpriteButton& other)
{
    m_label->CopyFrom(other.m_label);
    m_label->SetText(other.m_label->GetText());
    // Going through the setters marks this button for refresh and copies the settings but not the
    // progress, so the copy starts at frame 0 even when the other is halfway through.
    for (int state = 0; state < kStateCount; ++state) {
        const StateAnimation& theirs = other.m_animations[std::size_t(state)];
        const std::shared_ptr<TTexture>& image = other.m_images[std::size_t(state)];
        if (theirs.animated) {
            SetAnimatedImage(state, AsAnimated(image), theirs.speed, theirs.looping);
        } else {
            SetStateImage(state, image);
        }
    }
    SetOverlayTexture(other.GetOverlayTexture());
}

float SpriteButton::GetFrame(int state) const
{
    return IsValidState(state) ? m_animations[std::size_t(state)].frame : 0.0f;
}

bool SpriteButton::IsFinished(int state) const
{
    return IsValidState(state) && m_animations[std::size_t(state)].finished;
}

void SpriteButton::SetFitLabelWidth(bool fit)
{
    m_fitLabelWidth = fit;
    m_labelDirty = true;
}

void SpriteButton::SetState(int state)
{
    // Repeated events for the same state stop here; marking again would rewind a running animation
    // at the next draw. The value is not range-checked, and it later indexes the arrays, so
    // callers must pass 0 to 3.
    if (state == m_state) {
        return;
    }
    m_state = state;
    MarkAllDirty();
}

void SpriteButton::MarkAllDirty()
{
    m_imageDirty = true;
    m_labelDirty = true;
    m_overlayDirty = true;
}

void SpriteButton::ResetAnimations()
{
    m_animations.fill(StateAnimation());
    MarkAllDirty();
}

void SpriteButton::UpdateImage()
{
    if (!m_imageDirty) {
        return;
    }
    const std::shared_ptr<TTexture>& image = m_images[std::size_t(m_state)];
    if (image != nullptr) {
        GetSprite()->SetTexture(image);
    }
    // All states rewind, not just the shown one, so a state entered again plays from its beginning
    // and no longer reports finished.
    for (StateAnimation& animation : m_animations) {
        animation.frame = 0.0f;
        animation.finished = false;
    }
    m_imageDirty = false;
}

void SpriteButton::UpdateLabel()
{
    if (!m_labelDirty) {
        return;
    }
    // With fitting off, the width set on the label package by its owner survives.
    if (m_fitLabelWidth) {
        m_label->SetWidth(WidthOf(m_images[kUp]));
    }
    // Reading both alignments back and passing them in again changes only the position, keeping
    // the styling chosen through the label package.
    m_label->SetPlacement(int(GetSpriteX()) + m_labelOffsetX, int(GetSpriteY()) + m_labelOffsetY,
        m_label->GetVerticalAlignment(), m_label->GetHorizontalAlignment());
    m_labelDirty = false;
}

void SpriteButton::UpdateOverlay()
{
    if (!m_overlayDirty) {
        return;
    }
    // The scale is measured against the picture the sprite holds, so a pending state image has to
    // be in place first.
    UpdateImage();
    const std::shared_ptr<TTexture>& overlay = m_overlay->GetTexture();
    const std::shared_ptr<TTexture>& button = GetSprite()->GetTexture();
    if (overlay != nullptr && button != nullptr && overlay->GetWidth() > 0 && overlay->GetHeight() > 0) {
        // The smaller ratio fits the whole overlay inside without distortion: a 100 by 100 overlay
        // on a 200 by 50 button gets min(2, 0.5) = 0.5 and covers 50 by 50.
        const float scale = std::min(float(button->GetWidth()) / float(overlay->GetWidth()),
            float(button->GetHeight()) / float(overlay->GetHeight()));
        TMat3& transform = m_overlay->GetSpec().transform;
        transform.m[0] = TVec3(scale, 0.0f, 0.0f);
        transform.m[1] = TVec3(0.0f, scale, 0.0f);
    }
    m_overlayDirty = false;
}

bool SpriteButton::HitAnyImage(const TPoint& point, const TDrawSpec& spec, int threshold, int layer)
{
    const std::shared_ptr<TAnimatedSprite>& sprite = GetSprite();
    // Held as its own shared pointer, since the loop replaces the sprite's texture and the shown
    // one must be put back afterwards.
    const std::shared_ptr<TTexture> shown = sprite->GetTexture();
    bool hit = false;
    for (const std::shared_ptr<TTexture>& image : m_images) {
        if (image == nullptr) {
            continue;
        }
        sprite->SetTexture(image);
        if (sprite->HitTest(point, spec, threshold, layer)) {
            hit = true;
            // Leaves only the loop, not the method, so the shown texture is restored after a hit
            // as well.
            break;
        }
    }
    sprite->SetTexture(shown);
    return hit;
}

void SpriteButton::PlayOnce(const std::shared_ptr<TSound>& sound)
{
    if (sound != nullptr) {
        sound->Play(false, 0.0f);
    }
}
