/*
 * Supplies a fixed list that pairs a window class name with its ClassId.
 */
#include "game/shop/ShopWindowClasses.h"

#include "game/shop/mode/GameMode1.h"

const std::vector<GameWindowClass>& GetShopWindowClasses()
{
    static const std::vector<GameWindowClass> kClasses{
        {"GameMode1", &GameMode1::ClassId},
    };
    return kClasses;
}
