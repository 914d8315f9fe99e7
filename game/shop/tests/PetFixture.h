#pragma once

// The shop test kit for pets: pets made from record texts, and the names of the textures
// their bubble parts show.

#include "ShopFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "game/framework/tests/WordListTexts.h"
#include "game/framework/world/MouseObject.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/stations/Station.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ShopTest {

// The file name of the texture the object's sprite shows; "-" for none.
inline std::string SpriteTextureName(const MouseObject& object)
{
    const std::shared_ptr<Velt::TTexture>& texture = object.GetSprite()->GetTexture();
    return texture != nullptr ? texture->GetFileName().c_str() : "-";
}

// Euler angles compared within 1e-5 radians each.
inline void ExpectRotation(const Velt::TVec3& actual, const Velt::TVec3& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// A station whose name and depth the test sets rather than a definition and its sprite.
class NamedStation final : public Station {
public:
    using Station::SetDepth;
    using Station::SetName;
};

class PetFixture : public ShopFixture {
protected:
    // The bubble pictures are served (never decoded), so that the pets' bubble parts hold
    // textures of these names.
    PetFixture()
    {
        for (const char* name : {"bubble_back.png", "pink_speech_bubble.png", "fluff.png", "wash.png", "dry.png",
                 "clipping.png", "nails.png", "finishing.png", "burrito.png", "depository.png", "smelly.png",
                 "teeth.png"}) {
            AddFile(std::string("speech/") + name, "served, not read");
        }
    }

    // A pet that has read the record text (its words up to and including "end").
    std::shared_ptr<Cat> PetFromRecord(const std::string& record)
    {
        auto pet = std::make_shared<Cat>();
        WordList words = Words(record);
        pet->SetDefinition(words);
        return pet;
    }

    // The animation names that placing, carrying and the wall queue, as bare clips without a
    // model, so that what a pet queues can be read back without loading model files.
    static void GiveAnimationNames(Cat& pet)
    {
        for (const char* name : {"Walking", "FlyingCat", "OnWall", "On_Mouse", "Idle"}) {
            pet.AddAnimation(name,
                Velt::Create3dAnimationInstance(nullptr, Velt::T3dAnimationInstance::kLoop, 0.0f, 1.0f, nullptr),
                nullptr);
        }
    }
};

} // namespace ShopTest
