#pragma once

#include "core/foundation/ClassIdentity.h"

class ShopLevelLoader;

// Holds a level loader's place with the game object: the loader given to the constructor
// becomes the game object's shop level loader, when a game object lives, and the destructor
// takes it back out while that game object still lives and still has it registered. Made
// as a member of its loader, it spans the loader's life. Main thread only.
class ShopLevelLoaderSlot final {
public:
    VG_DECLARE_ROOT_CLASS(ShopLevelLoaderSlot);

    explicit ShopLevelLoaderSlot(ShopLevelLoader* loader);
    virtual ~ShopLevelLoaderSlot();
    ShopLevelLoaderSlot(const ShopLevelLoaderSlot&) = delete;
    ShopLevelLoaderSlot& operator=(const ShopLevelLoaderSlot&) = delete;

private:
    ShopLevelLoader* m_loader;
};
