#include "game/shop/ShopWindowClasses.h"

const std::vector<GameWindowClass>& GetShopWindowClasses()
{
    static const std::vector<GameWindowClass> kClasses;
    return kClasses;
}
