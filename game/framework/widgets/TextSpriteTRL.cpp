#include "game/framework/widgets/TextSpriteTRL.h"

#include "game/framework/widgets/TextSpritePackage.h"

bool TextSpriteTRL::Run()
{
    // Locking keeps the owner alive for the whole render.
    const std::shared_ptr<MouseObject> alive = m_owner->weak_from_this().lock();
    if (alive != nullptr) {
        m_owner->Render(true);
    }
    return true;
}
