/*
 * Ties a loader's registration to this object's life; the destructor compares pointers first, so a
 * loader registered later by someone else is not cleared.
 */
#include "game/shop/mode/ShopLevelLoaderSlot.h"

#include "game/framework/root/GameBase.h"

VG_DEFINE_ROOT_CLASS(ShopLevelLoaderSlot);

ShopLevelLoaderSlot::ShopLevelLoaderSlot(ShopLevelLoader* loader) : m_loader(loader)
{
    if (GameBase* game = GameBase::GetInstance()) {
        game->SetShopLevelLoader(m_loader);
    }
}

ShopLevelLoaderSlot::~ShopLevelLoaderSlot()
{
    GameBase* game = GameBase::GetInstance();
    if (game != nullptr && game->GetShopLevelLoader() == m_loader) {
        game->SetShopLevelLoader(nullptr);
    }
}
