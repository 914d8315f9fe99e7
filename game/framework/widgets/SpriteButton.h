#pragma once

#include "game/framework/world/MouseObject.h"

#include "core/foundation/TString.h"

#include <array>
#include <memory>

namespace Velt {
class TAnimatedTexture;
class TSound;
class TSprite;
class TTexture;
} // namespace Velt

class TextPackage;

// The push button of the game's own screens: a clickable object whose sprite shows one of
// four state images (0 up, 1 pressed, 2 hovered, 3 a spare state that subclasses use; the
// pressed image by default), with a text label drawn over it, an optional overlay picture
// scaled to fit inside the button, optional frame animation per state, and a sound played
// on hover and on press.
//
// The button sends no message: the owning window asks the registry which object is hovered
// and reads the button's state itself. Setters only mark what they change (image, label,
// overlay); the work is done at the next draw. A missing image keeps the sprite's current
// one, a missing sound is skipped. Held by shared pointers from its owner and the
// registry; main thread only.
class SpriteButton : public MouseObject {
public:
    VG_DECLARE_CLASS(SpriteButton);

    static constexpr int kStateCount = 4;
    enum State { kUp = 0, kDown = 1, kOver = 2, kSpare = 3 };

    SpriteButton();
    ~SpriteButton() override;

    void Invalidate() override;
    // Nothing while inactive or outside a draw block; otherwise brings image, label and
    // overlay up to date and draws the sprite tree, then the label.
    void Draw(const Velt::TDrawSpec& spec) override;
    bool IsMouseEnabled() override;
    void OnMouseEnter(bool buttonDown) override;
    void OnMouseLeave() override;
    void OnMouseDown(const Velt::TVec2& localPoint) override;
    void OnMouseUp() override;
    // With hit-all-images the point hits when it lies on any state's image, so a button
    // whose images differ in shape keeps one stable hit area.
    bool HitTest(const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer) override;

    void SetLabel(const Velt::TString& text);
    Velt::TString GetLabel() const;
    // A label text for one state (an empty text: none), taken by UseStateLabel.
    void SetStateLabel(int state, const Velt::TString& text);
    // While the label is marked, the current state's label text, when it has one, becomes
    // the label.
    void UseStateLabel();
    // Draw with UseStateLabel before the label is brought up to date.
    void DrawWithStateLabel(const Velt::TDrawSpec& spec);
    // True when the point lies inside the laid-out label text; otherwise HitTest.
    bool HitTestWithLabel(const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer);
    // The label package itself, for styling (font, colour, outline, visibility).
    const std::shared_ptr<TextPackage>& GetLabelPackage() const { return m_label; }
    void SetLabelOffset(int x, int y);

    // Up for state 0, over for 2, down for 1 and 3; every animation is switched off.
    void SetImages(const std::shared_ptr<Velt::TTexture>& up, const std::shared_ptr<Velt::TTexture>& over,
        const std::shared_ptr<Velt::TTexture>& down);
    // The small corner pictures ("buttons/cornerbutton*.png") in place of the default ones,
    // for a button standing by the screen's top-right corner: the default picture, wide
    // enough for the longest labels, would run past the screen's right edge there.
    void UseCornerImages();
    void SetStateImage(int state, const std::shared_ptr<Velt::TTexture>& image);
    std::shared_ptr<Velt::TTexture> GetStateImage(int state) const;
    // The state shows the texture's frames at speed frames per second, from frame 0.
    void SetAnimatedImage(
        int state, const std::shared_ptr<Velt::TAnimatedTexture>& image, float speed, bool looping);
    void SetOverlayTexture(const std::shared_ptr<Velt::TTexture>& texture);
    std::shared_ptr<Velt::TTexture> GetOverlayTexture() const;
    const std::shared_ptr<Velt::TSprite>& GetOverlaySprite() const { return m_overlay; }

    // The hover rule of OnMouseEnter without its sound.
    void SetHoverState(bool buttonDown);
    // Advances the current state's animation; a state that does not loop holds its last
    // frame and reports finished.
    void UpdateAnimation(float seconds);
    // Takes over the other's label, images (with their animation settings) and overlay.
    void CopyFrom(const SpriteButton& other);

    int GetState() const { return m_state; }
    float GetFrame(int state) const;
    bool IsFinished(int state) const;
    bool IsImageDirty() const { return m_imageDirty; }
    bool IsLabelDirty() const { return m_labelDirty; }
    bool IsOverlayDirty() const { return m_overlayDirty; }

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    // Whoever changes the fit flag or the offset marks the label: both setters do.
    void SetFitLabelWidth(bool fit);
    bool IsFitLabelWidth() const { return m_fitLabelWidth; }
    void SetHitAllImages(bool all) { m_hitAllImages = all; }
    void SetRolloverSound(const std::shared_ptr<Velt::TSound>& sound) { m_rolloverSound = sound; }
    void SetClickSound(const std::shared_ptr<Velt::TSound>& sound) { m_clickSound = sound; }

protected:
    // A new state; a change marks image, label and overlay.
    void SetState(int state);
    void MarkAllDirty();
    // The state image and all animation settings reset, for SetImages of the subclasses.
    void ResetAnimations();
    // Brings the sprite's image up to date with the state.
    void UpdateImage();

private:
    struct StateAnimation {
        bool animated = false;
        float speed = 0.0f;
        float frame = 0.0f;
        bool looping = false;
        bool finished = false;
    };

    void DrawButton(const Velt::TDrawSpec& spec, bool useStateLabel);
    void UpdateLabel();
    void UpdateOverlay();
    bool HitAnyImage(const Velt::TPoint& point, const Velt::TDrawSpec& spec, int threshold, int layer);
    static void PlayOnce(const std::shared_ptr<Velt::TSound>& sound);
    bool IsValidState(int state) const { return state >= 0 && state < kStateCount; }

    bool m_enabled = true;
    std::shared_ptr<TextPackage> m_label;
    int m_state = kUp;
    std::array<std::shared_ptr<Velt::TTexture>, kStateCount> m_images;
    bool m_imageDirty = true;
    bool m_labelDirty = true;
    bool m_overlayDirty = true;
    std::array<StateAnimation, kStateCount> m_animations;
    std::array<Velt::TString, kStateCount> m_stateLabels;
    bool m_fitLabelWidth = true;
    int m_labelOffsetX = 0;
    int m_labelOffsetY = 0;
    std::shared_ptr<Velt::TSprite> m_overlay;
    std::shared_ptr<Velt::TSound> m_rolloverSound;
    std::shared_ptr<Velt::TSound> m_clickSound;
    bool m_hitAllImages = false;
};
