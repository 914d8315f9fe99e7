#pragma once

#include "game/framework/widgets/TextSpriteTRL.h"
#include "game/framework/world/MouseObject.h"

#include <memory>

namespace Velt {
class TTexture;
} // namespace Velt

class TextPackage;

// A clickable object whose sprite shows its own text package rendered into a texture,
// optionally recoloured through a fill texture (every pixel not of exactly the text colour
// takes the fill's colour). The owner calls Refresh every tick; the render is redone only
// when the package changed. After a device reset the embedded listener renders the text
// again; it is registered for the object's whole life and leaves the device-reset list
// before anything else of the object is released.
//
// Held by shared pointers; main thread only.
class TextSpritePackage : public MouseObject, private DeviceResetTask::Owner {
public:
    VG_DECLARE_CLASS(TextSpritePackage);

    TextSpritePackage();
    ~TextSpritePackage() override;

    // A null texture is ignored: the fill stays as it was.
    void SetFill(const std::shared_ptr<Velt::TTexture>& fill);
    const std::shared_ptr<Velt::TTexture>& GetFill() const { return m_fill; }
    bool IsFillOn() const { return m_useFill; }
    const std::shared_ptr<TextPackage>& GetPackage() const { return m_package; }

    // Hands the sprite a new render when the package changed since the last one.
    void Refresh();
    // Renders the text (filled when the fill is on), forced or only when stale, and hands
    // the result to the sprite. Nothing for an empty text.
    void Render(bool force);

private:
    // After a device reset: the text is rendered again while a shared pointer holds the
    // sprite.
    void OnDeviceReset() override;

    bool m_useFill = false;
    std::shared_ptr<Velt::TTexture> m_fill;
    std::shared_ptr<TextPackage> m_package;
    // Last, so that it is destroyed first and leaves the device-reset list before the
    // package and the textures go.
    TextSpriteTRL m_resetListener;
};
