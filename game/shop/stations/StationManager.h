#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"
#include "game/framework/app/WordList.h"

#include <memory>
#include <vector>

class LevelWordReader;
class Station;

// The stations of the running level (plain stations, counters, conveyors and dance
// floors), in creation order. It builds them from the level file's "Station_Manager" section
// (a type word, "Station", "Counter", "Conveyor" or "FloorStation", and a definition name per
// station, "end" closing; other words are skipped one at a time), registers each with the
// running game mode and hands its shadow, when the shadow has a picture, to the game mode's
// shadow list; it updates them once per tick, finds them by name and writes the section back
// (each station writes its own record: plain stations, counters and conveyors write none, a
// dance floor its type word and definition name, so that reading the section rebuilds it).
//
// Owns its stations through shared pointers. One lives at a time, with the game mode: the
// constructor makes it the instance (GetInstance) and the destructor clears that; removing
// a station takes it and its shadow out of the running game mode, while the destructor
// releases what is left without telling the game mode. Main thread only.
class StationManager final {
public:
    VG_DECLARE_ROOT_CLASS(StationManager);

    StationManager();
    ~StationManager();
    StationManager(const StationManager&) = delete;
    StationManager& operator=(const StationManager&) = delete;

    // The live station list; null when none lives.
    static StationManager* GetInstance();

    // Reads the section after its keyword, up to and including its "end"; a type word whose
    // definition name is missing because the words ran out makes nothing.
    void LoadFromLevel(LevelWordReader& words);
    // Whether the word of the level's station section names a kind of station, whose
    // definition name follows it.
    static bool IsStationKind(const Velt::TString& word);
    // Appends "Station_Manager", every station's own record and "end".
    void SaveToLevel(WordList& words) const;

    // A station made from the definition named by the next word: its definition applied,
    // registered with the running game mode, appended. Null when the words ran out.
    std::shared_ptr<Station> LoadStation(LevelWordReader& words);
    std::shared_ptr<Station> LoadCounter(LevelWordReader& words);
    std::shared_ptr<Station> LoadConveyor(LevelWordReader& words);
    std::shared_ptr<Station> LoadFloorStation(LevelWordReader& words);
    // The creation of any kind of station from the section: the definition named by the
    // next word applied to the new station, which is registered with the running game mode
    // (its shadow too when that has a picture) and appended. Null, with nothing appended,
    // when the words ran out before the name.
    std::shared_ptr<Station> AddFromLevel(const std::shared_ptr<Station>& station, LevelWordReader& words);

    // A new plain station appended to the list, without definition or registration.
    std::shared_ptr<Station> CreateStation();
    // The first station whose name is exactly the handle; empty for the empty handle.
    std::shared_ptr<Station> FindStation(const Velt::TString& handle) const;
    // Every station's Update in list order; stations added meanwhile are updated too.
    void UpdateAll(float dt);
    // Ends the game mode's highlight of stations: every outline colour becomes transparent.
    void ClearHighlights();
    // Takes the first station and its shadow out of the running game mode and drops it;
    // nothing for an empty list.
    void RemoveFirst();
    void Clear();

    const std::vector<std::shared_ptr<Station>>& GetStations() const { return m_stations; }

private:
    using StationLoader = std::shared_ptr<Station> (StationManager::*)(LevelWordReader& words);
    // The loader of the kind of station the section's word names; null for any other word.
    static StationLoader LoaderOf(const Velt::TString& word);

    std::vector<std::shared_ptr<Station>> m_stations;
};

// Reads one "Station_Manager" section (the words after the keyword) into a station list of
// its own, as a level load does, and answers how many stations it made; they are dropped
// afterwards. For checks of the reader on arbitrary input; call it only while no station list
// lives.
int ReadStationManagerSection(LevelWordReader& words);
