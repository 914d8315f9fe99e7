/*
 * Keeps the list of pets for a level: they enter through CreatePet, which Load calls for each pet
 * entry, and the removal methods all go through RemoveAt. Both ends tell the running game mode and
 * mark the runner cache stale, so its raw pointers are gathered again before the next runner
 * search reads them. UpdateAll removes marked pets only after its loop over the list has ended.
 */
#include "game/shop/pets/CatManager.h"

#include "core/foundation/TString.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(CatManager);

namespace {

CatManager* g_catManager = nullptr;

// The source a section read on its own is reported under.
const char* const kSectionName = "Cat_Manager section";

} // namespace

CatManager::CatManager()
{
    g_catManager = this;
}

CatManager::~CatManager()
{
    // Only its own registration is cleared, so a list constructed later stays the instance.
    if (g_catManager == this) {
        g_catManager = nullptr;
    }
}

CatManager* CatManager::GetInstance()
{
    return g_catManager;
}

std::shared_ptr<Cat> CatManager::CreatePet(LevelWordReader& words)
{
    auto pet = std::make_shared<Cat>();
    pet->ReadRecord(words);
    if (GameMode1* mode = GameMode1::GetRunning()) {
        mode->Add3DObject(TString::Format("cat_%d", m_nameCounter), pet);
    }
    m_pets.push_back(pet);
    m_runnersStale = true;
    ++m_nameCounter;
    return pet;
}

void CatManager::Load(LevelWordReader& words)
{
    // CreatePet consumes a pet's record with the record's own "end", so the "end" tested here
    // closes the section.
    for (TString word = words.NextWord(); word != "end"; word = words.NextWord()) {
        if (word == "Cat") {
            CreatePet(words);
        }
    }
}

void CatManager::Save(WordList& words) const
{
    words.push_back("Cat_Manager");
    for (const std::shared_ptr<Cat>& pet : m_pets) {
        pet->Save(words);
    }
    words.push_back("end");
}

void CatManager::RemoveAt(int index)
{
    if (index < 0 || index >= int(m_pets.size())) {
        return;
    }
    const auto entry = m_pets.begin() + index;
    // The mode is told first, while the entry still holds the pet; the erase invalidates the
    // iterator.
    if (GameMode1* mode = GameMode1::GetRunning()) {
        mode->Remove3DObject(*entry);
    }
    m_pets.erase(entry);
    m_runnersStale = true;
}

void CatManager::Remove(const std::shared_ptr<Cat>& pet)
{
    RemoveWhere([&pet](const Cat& entry) { return &entry == pet.get(); });
}

void CatManager::Clear()
{
    while (!m_pets.empty()) {
        RemoveAt(0);
    }
}

void CatManager::UpdateAll(float dt)
{
    // By index: an update may add pets to the list.
    for (std::size_t i = 0; i < m_pets.size(); ++i) {
        // The copy keeps the pet alive and stays valid if an update grows the vector and moves its
        // storage. The size is read anew each round, so a pet added meanwhile is updated in the
        // same tick.
        const std::shared_ptr<Cat> pet = m_pets[i];
        pet->Update(dt);
    }
    RemoveWhere([](const Cat& entry) { return entry.IsMarkedForRemoval(); });
}

void CatManager::RemoveWhere(const std::function<bool(const Cat&)>& matches)
{
    // The entry that moves into a removed place is looked at too.
    for (int i = 0; i < int(m_pets.size());) {
        if (matches(*m_pets[std::size_t(i)])) {
            RemoveAt(i);
        } else {
            ++i;
        }
    }
}

std::vector<std::shared_ptr<Cat>> CatManager::FindWithin(const TVec2& point, float radius) const
{
    std::vector<std::shared_ptr<Cat>> found;
    if (radius <= 0.0f) {
        return found;
    }
    for (const std::shared_ptr<Cat>& pet : m_pets) {
        if ((pet->GetDrawPositionXY() - point).Length() <= radius) {
            found.push_back(pet);
        }
    }
    return found;
}

bool CatManager::AnyRunnerWithin(
    const TVec2& point, float radius, const std::function<bool(const Cat&)>& scares)
{
    if (radius <= 0.0f) {
        return false;
    }
    for (const Cat* runner : GetRunners()) {
        // Distance is tested first, so scares is asked only about runners within reach.
        if ((runner->GetDrawPositionXY() - point).Length() <= radius && scares(*runner)) {
            return true;
        }
    }
    return false;
}

const std::vector<const Cat*>& CatManager::GetRunners()
{
    if (m_runnersStale) {
        m_runners.clear();
        for (const std::shared_ptr<Cat>& pet : m_pets) {
            if (pet->IsRunner()) {
                m_runners.push_back(pet.get());
            }
        }
        m_runnersStale = false;
    }
    return m_runners;
}

void CatManager::RestoreAllHealth()
{
    for (const std::shared_ptr<Cat>& pet : m_pets) {
        pet->RestoreFullHealth();
    }
}

int ReadCatManagerSection(WordList& words)
{
    CatManager pets;
    LevelWordReader reader(words, kSectionName);
    pets.Load(reader);
    const int made = int(pets.GetPets().size());
    // Clear unregisters the pets from a running mode, which the destructor would not do; the count
    // is taken before the list is emptied.
    pets.Clear();
    return made;
}
