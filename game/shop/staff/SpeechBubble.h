#pragma once

#include "game/framework/world/MouseObject.h"

#include <memory>
#include <vector>

namespace Velt {
class TSprite;
class TTexture;
} // namespace Velt

// A picture balloon over a shop worker's head that shows one icon at a time. The object's
// sprite is the balloon's back ("speech/bubble_back.png", tinted grey, drawn at alpha 0.9)
// with an untinted copy of the picture laid over it; icons become children of the back, so
// moving the bubble moves them too. The owner moves the bubble, adds and removes icons and
// forwards its update, draw and hit test.
//
// Visibility is decided on Update only: the back (with its overlay) and the first icon show
// while the list holds exactly one icon, nothing shows while it is empty. A removed icon is
// hidden at once; an added one waits for the next Update. With two or more icons the choice
// of the last update stands. Owned by its owner through a shared pointer; main thread only.
class SpeechBubble : public MouseObject {
public:
    VG_DECLARE_CLASS(SpeechBubble);

    SpeechBubble();
    ~SpeechBubble() override;

    // Icons and overlay are children of the back: nothing else follows a move.
    void Invalidate() override;
    // The back with its visible children, when active inside a draw block.
    void Draw(const Velt::TDrawSpec& spec) override;
    // Brings the visibility of back and icons up to date after a change of the icon list.
    virtual void Update(float dt);

    // Appends the icon, hidden and placed at (0, -2) on the back; an icon already held
    // changes nothing. The flag is kept with the icon and read by nobody.
    void AddIcon(bool flag, const std::shared_ptr<Velt::TSprite>& icon);
    // Takes every entry of that icon out of the list and off the back, hidden.
    void RemoveIcon(const std::shared_ptr<Velt::TSprite>& icon);
    // Another picture for the back (the overlay keeps its own).
    void SetBackTexture(const std::shared_ptr<Velt::TTexture>& texture);

    int GetIconCount() const { return int(m_icons.size()); }
    bool HoldsIcon(const std::shared_ptr<Velt::TSprite>& icon) const;
    // -1 for none.
    int GetCurrentIcon() const { return m_currentIcon; }
    const std::shared_ptr<Velt::TSprite>& GetOverlay() const { return m_overlay; }

private:
    struct IconEntry {
        std::shared_ptr<Velt::TSprite> sprite;
        bool flag = false;
    };

    void ShowCurrentIcon();

    std::vector<IconEntry> m_icons;
    std::shared_ptr<Velt::TSprite> m_overlay;
    int m_currentIcon = -1;
    bool m_changed = false;
};
