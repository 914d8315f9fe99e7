#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TVec2.h"
#include "game/framework/app/WordList.h"

#include <functional>
#include <memory>
#include <vector>

class Cat;
class LevelWordReader;

// The pets of the running level, in creation order. It makes pets from pet records (from its
// own "Cat_Manager" section or from customer records), names them "cat_<n>" from one counter
// that every pet made counts in, registers them with the running game mode, updates them once
// per tick, removes those that are done after updating all of them, finds pets near a point
// and reads and writes its section ("Cat_Manager", pet entries "Cat" plus a record, "end";
// other words between entries are skipped, and a list that runs out ends the section).
//
// Owns its pets through shared pointers. One lives at a time, with the game mode: the
// constructor makes it the instance (GetInstance) and the destructor clears that; the
// destructor releases the pets without telling the game mode. Main thread only.
class CatManager final {
public:
    VG_DECLARE_ROOT_CLASS(CatManager);

    CatManager();
    ~CatManager();
    CatManager(const CatManager&) = delete;
    CatManager& operator=(const CatManager&) = delete;

    // The live pet list; null when none lives.
    static CatManager* GetInstance();

    // A new pet that reads its record from the front of the list; registered with the
    // running game mode (when one runs) as "cat_<n>", appended, and the counter counts on.
    std::shared_ptr<Cat> CreatePet(LevelWordReader& words);
    // Reads the section after its keyword, up to and including its "end".
    void Load(LevelWordReader& words);
    // Appends "Cat_Manager", what each pet saves (nothing) and "end".
    void Save(WordList& words) const;

    // Unregisters the pet at the index from the running game mode and drops it; an index
    // outside the list changes nothing.
    void RemoveAt(int index);
    // Removes every entry that holds the pet.
    void Remove(const std::shared_ptr<Cat>& pet);
    void Clear();

    // Every pet's Update in list order, then the removal of every pet marked for it.
    void UpdateAll(float dt);
    // The pets, in list order, whose draw position lies within the radius of the point
    // (the radius included); none for a radius of 0 or less.
    std::vector<std::shared_ptr<Cat>> FindWithin(const Velt::TVec2& point, float radius) const;
    // Whether scares(runner) holds for a runner of the list (a pet that MakeRunner has marked)
    // whose draw position lies within the radius of the point, the radius included; false
    // for a radius of 0 or less. Only the runners are visited, without copying the list, so
    // every pet may ask once per tick at little cost.
    bool AnyRunnerWithin(const Velt::TVec2& point, float radius, const std::function<bool(const Cat&)>& scares);
    // A pet became a runner: the next look for runners finds it.
    void NoteNewRunner() { m_runnersStale = true; }
    // Every pet's health becomes its maximum.
    void RestoreAllHealth();

    const std::vector<std::shared_ptr<Cat>>& GetPets() const { return m_pets; }
    int GetNameCounter() const { return m_nameCounter; }

private:
    // RemoveAt for every entry that matches, in one pass.
    void RemoveWhere(const std::function<bool(const Cat&)>& matches);

    // The runners of m_pets in list order, gathered again after the list or a pet's runner
    // mark changes; the pointers are into m_pets.
    const std::vector<const Cat*>& GetRunners();

    std::vector<std::shared_ptr<Cat>> m_pets;
    int m_nameCounter = 0;
    std::vector<const Cat*> m_runners;
    bool m_runnersStale = true;
};

// Reads one "Cat_Manager" section (the words after the keyword) into a pet list of its own,
// as a level load does, and answers how many pets it made; the pets are dropped afterwards.
// For checks of the reader on arbitrary input; call it only while no pet list lives.
int ReadCatManagerSection(WordList& words);
