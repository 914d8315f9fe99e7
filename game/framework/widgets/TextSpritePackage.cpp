/*
 * Keeps a sprite's texture in step with its text package: Refresh renders only when the package
 * reports a stale image, while a device reset forces a render even if nothing changed.
 */
#include "game/framework/widgets/TextSpritePackage.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/widgets/TextPackage.h"

using namespace Velt;

VG_DEFINE_CLASS(TextSpritePackage, MouseObject);

TextSpritePackage::TextSpritePackage() : m_package(std::make_shared<TextPackage>()), m_resetListener(this)
{}

TextSpritePackage::~TextSpritePackage() = default;

void TextSpritePackage::OnDeviceReset()
{
    // Locking keeps the sprite alive for the whole render.
    const std::shared_ptr<MouseObject> alive = weak_from_this().lock();
    if (alive != nullptr) {
        Render(true);
    }
}

void TextSpritePackage::SetFill(const std::shared_ptr<TTexture>& fill)
{
    if (fill == nullptr) {
        return;
    }
    m_fill = fill;
    m_useFill = true;
}

void TextSpritePackage::Refresh()
{
    // Asking brings the package up to date first.
    if (m_package->IsTextureDirty()) {
        Render(false);
    }
}

void TextSpritePackage::Render(bool force)
{
    // Returning here leaves the sprite with its last texture, since the package would answer null
    // for an empty markup.
    if (m_package->GetText().IsEmpty()) {
        return;
    }
    // The flag is set together with a non-null fill and is not cleared again.
    const bool filled = m_useFill && m_fill != nullptr;
    GetSprite()->SetTexture(filled ? m_package->RenderFilled(force, m_fill) : m_package->RenderToTexture(force));
}
