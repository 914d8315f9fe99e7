#pragma once

// A pet for the shop's tests: full health 30, the wants in order, showing the first.

#include "game/shop/pets/Cat.h"

#include <initializer_list>
#include <memory>

namespace ShopTest {

inline std::shared_ptr<Cat> PetWithWants(std::initializer_list<int> wants)
{
    auto pet = std::make_shared<Cat>();
    pet->SetHealthAndMaximum(30.0f);
    for (int want : wants) {
        pet->AddWant(want);
    }
    pet->HandleMessage("Reset_Look");
    return pet;
}

} // namespace ShopTest
