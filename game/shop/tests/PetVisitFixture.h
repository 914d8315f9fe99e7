#pragma once

// The shop test kit for a pet's visit: a running level (the job kit's), pets made in the
// level's own pet list from record texts and answering to every animation name, seats
// whose speed factor the test sets, an owner that notes the orders it receives, the heart
// animation, and the tutorials a pet starts.

#include "JobFixture.h"
#include "PetFixture.h"

#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/GSActor.h"
#include "game/shop/customers/Customer.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/CatModelsByType.h"
#include "game/shop/stations/Station.h"

#include <memory>
#include <string>
#include <vector>

namespace ShopTest {

// Stands in for a pet's owner: notes every order.
class RecordingOwner final : public Customer {
public:
    void HandleMessage(Velt::TString message) override { orders.push_back(message.c_str()); }

    std::vector<std::string> orders;
};

// A place with the name and speed factor the test gives it (a fast belt runs above 1).
class SpeedSeat final : public Station {
public:
    float GetSpeedFactor() override { return speed; }
    using Station::SetName;

    float speed = 1.0f;
};

class PetVisitFixture : public JobFixture {
protected:
    PetVisitFixture()
    {
        AddFile("tutorials/hearts_cat_tut.tut", "mad\n");
        AddFile("tutorials/tut_cat_jump.tut", "wall\n");
        for (const char* icon : {"wash.png", "dry.png", "clipping.png", "depository.png", "attitude.png"}) {
            AddFile(std::string("speech/") + icon, "served, not read");
        }
        grid = mode->GetFloorGrids().GetGrid(0);
    }

    // A pet of the level's pet list that has read the record text (up to its "end").
    std::shared_ptr<Cat> Listed(const std::string& record)
    {
        WordList words = Words(record);
        LevelWordReader reader(words, "test record");
        const std::shared_ptr<Cat> pet = mode->GetCats().CreatePet(reader);
        GiveEveryAnimationName(*pet);
        return pet;
    }

    // The ten animation names and "CustomerPickup", as bare clips, so that what a pet queues
    // can be read back.
    static void GiveEveryAnimationName(Cat& pet)
    {
        std::vector<const char*> names(std::begin(kPetAnimationNames), std::end(kPetAnimationNames));
        names.push_back("CustomerPickup");
        for (const char* name : names) {
            pet.AddAnimation(name,
                Velt::Create3dAnimationInstance(nullptr, Velt::T3dAnimationInstance::kLoop, 0.0f, 1.0f, nullptr),
                nullptr);
        }
    }

    // A seat whose sprite stands at the point; the fixture keeps it, as the station list does.
    std::shared_ptr<SpeedSeat> Seat(const char* name, const Velt::TVec2& at, float speed = 1.0f)
    {
        auto seat = std::make_shared<SpeedSeat>();
        seat->SetName(name);
        seat->SetSpriteOffset(at);
        seat->speed = speed;
        seats.push_back(seat);
        return seat;
    }

    // The pet sits on the seat in the state.
    static void Sit(Cat& pet, const std::shared_ptr<Station>& seat, int state)
    {
        ASSERT_TRUE(pet.PlaceOnStation(seat));
        pet.SetState(state);
    }

    // The heart-loss animation, without frames (so that it keeps its remaining time).
    void ProvidePetHeartAnimation()
    {
        auto heart = std::make_shared<Velt::TAnimatedTexture>("speech/heart");
        heart->SetLoadState(Velt::TAsset::kLoaded);
        Game().GetGameAssets().AddAsset("speech/heart.xml", heart, true);
    }

    std::shared_ptr<FloorGrid> grid;
    std::vector<std::shared_ptr<Station>> seats;
};

} // namespace ShopTest
