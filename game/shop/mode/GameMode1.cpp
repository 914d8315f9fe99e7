#include "game/shop/mode/GameMode1.h"

#include "core/graphics/TSprite.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/world/Draw3DEntry.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/GSTileActor.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/PaperAnimation.h"

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(GameMode1, BaseWindow, TWindow);

namespace {

GameMode1* g_running = nullptr;

// A taken name gets the first free "<name>_<n>" from this number up.
constexpr int kFirstNameSuffix = 2;

// The object as an actor when it is one.
std::shared_ptr<GSActor> AsActor(const std::shared_ptr<MouseObject>& object)
{
    if (object == nullptr || !object->IsKindOf(&GSActor::ClassId)) {
        return nullptr;
    }
    return std::static_pointer_cast<GSActor>(object);
}

} // namespace

GameMode1::GameMode1()
{
    g_running = this;
}

GameMode1::~GameMode1()
{
    // The lists let go of their objects while the game mode they are registered with lives.
    mFloorGrids.Clear();
    mEmployees.Clear();
    mStations.Clear();
    mCats.Clear();
    mCustomers.Clear();
    if (g_running == this) {
        g_running = nullptr;
    }
}

GameMode1* GameMode1::GetRunning()
{
    return g_running;
}

TString GameMode1::AddObject(const TString& name, const std::shared_ptr<MouseObject>& object)
{
    if (object == nullptr) {
        return TString();
    }
    TString used = name;
    if (name.IsEmpty()) {
        mObjects.AddUnnamed(object);
        used = mObjects.FindName(object.get());
    } else {
        used = mObjects.Add(name, kFirstNameSuffix, object);
    }
    if (std::shared_ptr<GSActor> actor = AsActor(object)) {
        mDraw3D.Add(Draw3DEntry::Of(actor));
    }
    return used;
}

TString GameMode1::Add3DObject(const TString& name, const std::shared_ptr<MouseObject3D>& object)
{
    if (object == nullptr) {
        return TString();
    }
    TString used = name;
    if (name.IsEmpty()) {
        mObjects.AddUnnamed3D(object);
        used = mObjects.FindName3D(object.get());
    } else {
        used = mObjects.Add3D(name, kFirstNameSuffix, object);
    }
    mDraw3D.Add(Draw3DEntry::Of(object));
    return used;
}

void GameMode1::RemoveObject(const std::shared_ptr<MouseObject>& object)
{
    if (std::shared_ptr<GSActor> actor = AsActor(object)) {
        mDraw3D.Remove(Draw3DEntry::Of(actor));
    }
    mObjects.Remove(object);
}

void GameMode1::Remove3DObject(const std::shared_ptr<MouseObject3D>& object)
{
    if (object != nullptr) {
        mDraw3D.Remove(Draw3DEntry::Of(object));
    }
    mObjects.Remove3D(object);
}

std::shared_ptr<GSActor> GameMode1::FindActor(const TString& name)
{
    return AsActor(mObjects.Get(name).lock());
}
