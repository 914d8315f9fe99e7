/*
 * Turns the words of a level section into live stations and keeps them in one vector, in creation
 * order, for ticking, lookup, saving and removal. A type word selects a loader through a table,
 * the loader constructs the matching class, and one shared routine applies the definition,
 * registers the station and appends it. The game mode holds registrations of its own, so stations
 * leave through the removal methods, which undo both sides, before the list is destroyed.
 */
#include "game/shop/stations/StationManager.h"

#include "core/foundation/TColor.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/Station.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(StationManager);

namespace {

StationManager* g_stationManager = nullptr;

} // namespace

StationManager::StationManager()
{
    g_stationManager = this;
}

StationManager::~StationManager()
{
    // A list constructed later has taken over the pointer; destroying the older one must not clear
    // it.
    if (g_stationManager == this) {
        g_stationManager = nullptr;
    }
}

StationManager* StationManager::GetInstance()
{
    return g_stationManager;
}

void StationManager::LoadFromLevel(LevelWordReader& words)
{
    // The words "Station a x Counter b end" make two stations: each loader consumes the name after
    // its type word, and "x" matches no loader and is passed over. A definition name is never
    // compared with "end".
    for (TString word = words.NextWord(); word != "end"; word = words.NextWord()) {
        if (const StationLoader load = LoaderOf(word)) {
            (this->*load)(words);
        }
    }
}

StationManager::StationLoader StationManager::LoaderOf(const TString& word)
{
    // Loading and IsStationKind both go through this table, so a new kind needs just one row here.
    static const struct {
        const char* word;
        StationLoader load;
    } kKinds[] = {{"Station", &StationManager::LoadStation}, {"Counter", &StationManager::LoadCounter},
        {"Conveyor", &StationManager::LoadConveyor}, {"FloorStation", &StationManager::LoadFloorStation}};
    for (const auto& kind : kKinds) {
        if (word == kind.word) {
            return kind.load;
        }
    }
    return nullptr;
}

bool StationManager::IsStationKind(const TString& word)
{
    return LoaderOf(word) != nullptr;
}

void StationManager::SaveToLevel(WordList& words) const
{
    words.push_back("Station_Manager");
    for (const std::shared_ptr<Station>& station : m_stations) {
        station->Save(words);
    }
    words.push_back("end");
}

std::shared_ptr<Station> StationManager::LoadStation(LevelWordReader& words)
{
    return AddFromLevel(std::make_shared<Station>(), words);
}

std::shared_ptr<Station> StationManager::LoadCounter(LevelWordReader& words)
{
    return AddFromLevel(std::make_shared<Counter>(), words);
}

std::shared_ptr<Station> StationManager::LoadFloorStation(LevelWordReader& words)
{
    return AddFromLevel(std::make_shared<FloorStation>(), words);
}

std::shared_ptr<Station> StationManager::LoadConveyor(LevelWordReader& words)
{
    return AddFromLevel(std::make_shared<Conveyor>(), words);
}

std::shared_ptr<Station> StationManager::AddFromLevel(
    const std::shared_ptr<Station>& station, LevelWordReader& words)
{
    const TString definition = words.NextWord();
    // Checked after the read, because it is this read that may have run out of words.
    if (words.EndedEarly()) {
        return nullptr;
    }
    // Must come before registration, which uses the name and the shadow picture that the
    // definition sets.
    station->SetDefinition(definition);
    if (GameMode1* mode = GameMode1::GetRunning()) {
        mode->AddObject(station->GetName(), station);
        if (station->GetShadow()->GetSprite()->GetTexture() != nullptr) {
            mode->GetShadows().Add(station->GetShadow());
        }
    }
    m_stations.push_back(station);
    return station;
}

std::shared_ptr<Station> StationManager::CreateStation()
{
    m_stations.push_back(std::make_shared<Station>());
    return m_stations.back();
}

std::shared_ptr<Station> StationManager::FindStation(const TString& handle) const
{
    if (handle.IsEmpty()) {
        return nullptr;
    }
    for (const std::shared_ptr<Station>& station : m_stations) {
        if (station->GetName() == handle) {
            return station;
        }
    }
    return nullptr;
}

void StationManager::UpdateAll(float dt)
{
    // Indexed, since a station appended during an Update may reallocate the vector and invalidate
    // iterators.
    for (std::size_t i = 0; i < m_stations.size(); ++i) {
        // The copied pointer keeps the station alive until its Update returns, even if it leaves
        // the list meanwhile.
        const std::shared_ptr<Station> station = m_stations[i];
        station->Update(dt);
    }
}

void StationManager::ClearHighlights()
{
    for (const std::shared_ptr<Station>& station : m_stations) {
        TColor colour = station->GetOutlineColour();
        // Only alpha changes; red, green and blue stay as they were.
        colour.a = 0.0f;
        station->SetOutlineColour(colour);
    }
}

void StationManager::RemoveFirst()
{
    if (m_stations.empty()) {
        return;
    }
    // Holds the station past the erase, so it is released only after the list has dropped it.
    const std::shared_ptr<Station> first = m_stations.front();
    if (GameMode1* mode = GameMode1::GetRunning()) {
        mode->GetShadows().Remove(first->GetShadow());
        mode->RemoveObject(first);
    }
    m_stations.erase(m_stations.begin());
}

void StationManager::Clear()
{
    while (!m_stations.empty()) {
        RemoveFirst();
    }
}

int ReadStationManagerSection(LevelWordReader& words)
{
    StationManager stations;
    stations.LoadFromLevel(words);
    // Counted before Clear empties the list.
    const int made = int(stations.GetStations().size());
    stations.Clear();
    return made;
}
